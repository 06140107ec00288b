# Music against real audio needs the SDL platform, so it is a program of its
# own rather than a part of orv-tests (which runs on the headless platform).
set(ORV_SDL_MUSIC_TEST ${CMAKE_CURRENT_LIST_DIR}/sdl/music_sdl_test.cpp)
get_target_property(orv_tests_sources orv-tests SOURCES)
list(REMOVE_ITEM orv_tests_sources ${ORV_SDL_MUSIC_TEST})
set_property(TARGET orv-tests PROPERTY SOURCES ${orv_tests_sources})

add_executable(orv-sdl-music-test ${ORV_SDL_MUSIC_TEST})
target_link_libraries(orv-sdl-music-test PRIVATE orv_output orv_platform_sdl GTest::gtest GTest::gtest_main)
add_test(NAME sdl_music COMMAND orv-sdl-music-test WORKING_DIRECTORY ${CMAKE_SOURCE_DIR})
set_tests_properties(sdl_music PROPERTIES TIMEOUT 60
  ENVIRONMENT "SDL_VIDEODRIVER=dummy;SDL_AUDIODRIVER=disk;SDL_DISKAUDIOFILE=/dev/null")
