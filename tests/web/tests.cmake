# The web page (tools/web/build.sh builds it into build/web) played in headless
# Chromium on loopback, against orv-sim's frames; skipped when it is not built.
add_test(NAME web_page
  COMMAND ${Python3_EXECUTABLE} ${CMAKE_CURRENT_LIST_DIR}/page_test.py --page ${CMAKE_BINARY_DIR}/web
          --sim $<TARGET_FILE:orv-sim> --data ${CMAKE_SOURCE_DIR}/data)
set_tests_properties(web_page PROPERTIES TIMEOUT 300 RUN_SERIAL TRUE SKIP_RETURN_CODE 77)
