# Music and sound effects against real audio need the SDL platform, so each is
# a program of its own rather than a part of orv-tests (which runs on the
# headless platform). Each sets SDL's disk audio driver's output file itself.
file(GLOB ORV_SDL_OUTPUT_TESTS ${CMAKE_CURRENT_LIST_DIR}/sdl/*_sdl_test.cpp)
get_target_property(orv_tests_sources orv-tests SOURCES)
list(REMOVE_ITEM orv_tests_sources ${ORV_SDL_OUTPUT_TESTS})
set_property(TARGET orv-tests PROPERTY SOURCES ${orv_tests_sources})

foreach(src IN LISTS ORV_SDL_OUTPUT_TESTS)
  get_filename_component(name ${src} NAME_WE)
  string(REPLACE "_sdl_test" "" what ${name})
  add_executable(orv-sdl-${what}-test ${src})
  target_link_libraries(orv-sdl-${what}-test PRIVATE orv_output orv_platform_sdl GTest::gtest GTest::gtest_main)
  target_compile_definitions(orv-sdl-${what}-test PRIVATE ORV_SOURCE_DIR="${CMAKE_SOURCE_DIR}")
  add_test(NAME sdl_${what} COMMAND orv-sdl-${what}-test WORKING_DIRECTORY ${CMAKE_SOURCE_DIR})
  set_tests_properties(sdl_${what} PROPERTIES TIMEOUT 60
    ENVIRONMENT "SDL_VIDEODRIVER=dummy;SDL_AUDIODRIVER=disk")
endforeach()
