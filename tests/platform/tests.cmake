# Game controllers against SDL's GameController need SDL, so their test is a
# program of its own: SDL's controller code with the headless platform under
# the game, rather than a part of orv-tests.
set(ORV_SDL_GAMEPAD_TEST ${CMAKE_CURRENT_LIST_DIR}/sdl/gamepad_sdl_test.cpp)
get_target_property(orv_tests_sources orv-tests SOURCES)
list(REMOVE_ITEM orv_tests_sources ${ORV_SDL_GAMEPAD_TEST})
set_property(TARGET orv-tests PROPERTY SOURCES ${orv_tests_sources})

add_executable(orv-sdl-gamepad-test ${ORV_SDL_GAMEPAD_TEST} ${CMAKE_SOURCE_DIR}/platform/sdl/gamepad_sdl.cpp)
target_include_directories(orv-sdl-gamepad-test PRIVATE ${CMAKE_SOURCE_DIR})
target_compile_definitions(orv-sdl-gamepad-test PRIVATE ORV_SOURCE_DIR="${CMAKE_SOURCE_DIR}")
target_link_libraries(orv-sdl-gamepad-test PRIVATE orv_sim_lib orv_test_support orv_platform_headless
  PkgConfig::SDL2 GTest::gtest GTest::gtest_main)
add_test(NAME sdl_gamepad COMMAND orv-sdl-gamepad-test WORKING_DIRECTORY ${CMAKE_SOURCE_DIR})
set_tests_properties(sdl_gamepad PROPERTIES TIMEOUT 120 ENVIRONMENT "SDL_VIDEODRIVER=dummy;SDL_AUDIODRIVER=dummy")
