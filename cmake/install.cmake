# cmake --install: the three programs, the game's data, and what a desktop
# needs to offer the game (desktop entry, icons, AppStream metadata, manual
# pages). The installed programs find their data from their own folder by
# the path layout.cmake gives them, so ORV_BINDIR and ORV_DATADIR go together.
include(GNUInstallDirs)

set(ORV_APP_ID io.github.orv.Orv) # the desktop entry's id, the icons' and the metadata's name
set(ORV_DIST ${CMAKE_SOURCE_DIR}/dist)
set(CMAKE_INSTALL_DEFAULT_DIRECTORY_PERMISSIONS
  OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)

install(TARGETS orv orv-sim orv-level RUNTIME DESTINATION ${ORV_BINDIR})

# The whole data folder, whatever it holds (levels, music, sound effects);
# hidden files (editor back-ups, temporary files) stay behind.
install(DIRECTORY ${CMAKE_SOURCE_DIR}/data/ DESTINATION ${ORV_DATADIR}
  PATTERN ".*" EXCLUDE)

install(FILES ${ORV_DIST}/${ORV_APP_ID}.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES ${ORV_DIST}/${ORV_APP_ID}.metainfo.xml DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
foreach(size 32 64 128 256)
  install(FILES ${ORV_DIST}/icons/${size}.png
    DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}x${size}/apps
    RENAME ${ORV_APP_ID}.png)
endforeach()

set(ORV_MAN_PAGES orv.6 orv-sim.6 orv-level.1) # in dist/man/, each in the section its extension names
if(ORV_DEBIAN)
  include(${CMAKE_SOURCE_DIR}/cmake/debian.cmake)
else()
  foreach(page IN LISTS ORV_MAN_PAGES)
    string(REGEX REPLACE ".*\\." "man" section ${page})
    install(FILES ${ORV_DIST}/man/${page} DESTINATION ${CMAKE_INSTALL_MANDIR}/${section})
  endforeach()
  install(FILES ${CMAKE_SOURCE_DIR}/LICENSE ${CMAKE_SOURCE_DIR}/CREDITS DESTINATION ${CMAKE_INSTALL_DATADIR}/doc/orv)
endif()
