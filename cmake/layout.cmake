# Where cmake --install puts the programs and the game's data, and the path
# from one to the other that the installed programs look for their data at.
if(ORV_DEBIAN)
  set(ORV_BINDIR games)
  set(ORV_DATADIR share/games/orv)
  # The flags dpkg-buildflags gives a package (hardening: fortify, stack
  # protector, PIE, read-only relocations, immediate binding).
  foreach(flags CPPFLAGS CXXFLAGS LDFLAGS)
    execute_process(COMMAND ${CMAKE_COMMAND} -E env DEB_BUILD_MAINT_OPTIONS=hardening=+all
      dpkg-buildflags --get ${flags} OUTPUT_VARIABLE ORV_DEB_${flags}
      OUTPUT_STRIP_TRAILING_WHITESPACE COMMAND_ERROR_IS_FATAL ANY)
  endforeach()
  set(CMAKE_CXX_FLAGS "${CMAKE_CXX_FLAGS} ${ORV_DEB_CPPFLAGS} ${ORV_DEB_CXXFLAGS}")
  set(CMAKE_EXE_LINKER_FLAGS "${CMAKE_EXE_LINKER_FLAGS} ${ORV_DEB_LDFLAGS}")
  set(CMAKE_POSITION_INDEPENDENT_CODE ON)
else()
  set(ORV_BINDIR bin)
  set(ORV_DATADIR share/orv)
endif()
file(RELATIVE_PATH ORV_INSTALLED_DATA /${ORV_BINDIR} /${ORV_DATADIR})
add_compile_definitions(ORV_INSTALLED_DATA="${ORV_INSTALLED_DATA}")
