# cmake --install: the three programs, the game's data, and what a desktop
# needs to offer the game (desktop entry, icons, AppStream metadata, manual
# pages). The installed programs find their data at ../share/orv from bin/,
# so the two destinations below go together.
include(GNUInstallDirs)

set(ORV_APP_ID io.github.orv.Orv) # the desktop entry's id, the icons' and the metadata's name
set(ORV_DIST ${CMAKE_SOURCE_DIR}/dist)

install(TARGETS orv orv-sim orv-level RUNTIME DESTINATION bin)

# The whole data folder, whatever it holds (levels, music, sound effects);
# hidden files (editor back-ups, temporary files) stay behind.
install(DIRECTORY ${CMAKE_SOURCE_DIR}/data/ DESTINATION share/orv
  PATTERN ".*" EXCLUDE)

install(FILES ${ORV_DIST}/${ORV_APP_ID}.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES ${ORV_DIST}/${ORV_APP_ID}.metainfo.xml DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
foreach(size 32 64 128 256)
  install(FILES ${ORV_DIST}/icons/${size}.png
    DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}x${size}/apps
    RENAME ${ORV_APP_ID}.png)
endforeach()
install(FILES ${ORV_DIST}/man/orv.6 ${ORV_DIST}/man/orv-sim.6 DESTINATION ${CMAKE_INSTALL_MANDIR}/man6)
install(FILES ${ORV_DIST}/man/orv-level.1 DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
install(FILES ${CMAKE_SOURCE_DIR}/LICENSE ${CMAKE_SOURCE_DIR}/CREDITS DESTINATION ${CMAKE_INSTALL_DATADIR}/doc/orv)
