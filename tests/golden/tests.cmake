# Golden traces: each script under scripts/ is an orv-sim run whose trace must
# equal, field by field, the one recorded in NAME.jsonl.gz (see README.md).
file(GLOB GOLDEN_SCRIPTS CONFIGURE_DEPENDS ${CMAKE_CURRENT_LIST_DIR}/scripts/*.txt)
foreach(script IN LISTS GOLDEN_SCRIPTS)
  get_filename_component(run ${script} NAME_WE)
  add_test(NAME golden_${run}
    COMMAND ${Python3_EXECUTABLE} ${CMAKE_CURRENT_LIST_DIR}/golden.py check --sim $<TARGET_FILE:orv-sim> --run ${run})
  set_tests_properties(golden_${run} PROPERTIES TIMEOUT 300)
endforeach()
