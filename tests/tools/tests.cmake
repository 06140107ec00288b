# The file tests run the orv-level program itself.
add_dependencies(orv-tests orv-level)
# The level tools' model of the player's physics, step by step against orv-sim.
add_test(NAME playsim_matches_orv_sim
  COMMAND ${Python3_EXECUTABLE} ${CMAKE_CURRENT_LIST_DIR}/playsim_check.py --sim $<TARGET_FILE:orv-sim>)
set_tests_properties(playsim_matches_orv_sim PROPERTIES TIMEOUT 120)
