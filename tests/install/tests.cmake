# cmake --install into a scratch prefix, checked with the desktop validators,
# and the installed programs run from an empty folder (orv under Xvfb).
add_test(NAME install
  COMMAND ${CMAKE_CURRENT_LIST_DIR}/run_install_test.sh ${CMAKE_BINARY_DIR} ${CMAKE_SOURCE_DIR})
set_tests_properties(install PROPERTIES TIMEOUT 180 RUN_SERIAL TRUE SKIP_RETURN_CODE 77)
