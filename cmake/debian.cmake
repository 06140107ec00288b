# The Debian package (cpack -G DEB in a build configured with -DORV_DEBIAN=ON):
# what Debian's policy adds to the install (compressed manual pages, the
# copyright file and the changelog in the package's doc folder) and the
# package's control fields. The dependencies on shared libraries come from
# dpkg-shlibdeps; the font is named, as the programs find it through fontconfig.
set(ORV_DEB_DIR ${CMAKE_SOURCE_DIR}/dist/debian)
set(ORV_DEB_MAINTAINER "The Orv developers <orv@users.noreply.github.com>" CACHE STRING
  "The package's Maintainer field")

# The changelog's latest entry and the metadata's latest release must be this
# version, which names the package.
file(STRINGS ${ORV_DEB_DIR}/changelog ORV_DEB_TOP LIMIT_COUNT 1)
if(NOT ORV_DEB_TOP MATCHES "^orv \\(${PROJECT_VERSION}\\) ")
  message(FATAL_ERROR "dist/debian/changelog starts with \"${ORV_DEB_TOP}\", not version ${PROJECT_VERSION}")
endif()
file(STRINGS ${ORV_DIST}/${ORV_APP_ID}.metainfo.xml ORV_DEB_RELEASE REGEX "<release " LIMIT_COUNT 1)
if(NOT ORV_DEB_RELEASE MATCHES "version=\"${PROJECT_VERSION}\"")
  message(FATAL_ERROR "the metadata's latest release is not ${PROJECT_VERSION}: ${ORV_DEB_RELEASE}")
endif()

# What dh_strip takes out besides the symbols: the compilers' notes.
foreach(program orv orv-sim orv-level)
  add_custom_command(TARGET ${program} POST_BUILD
    COMMAND ${CMAKE_OBJCOPY} --remove-section=.comment --remove-section=.note $<TARGET_FILE:${program}>)
endforeach()

# gzip -n -9: no name or time stamp in the file, so builds are reproducible.
set(ORV_DEB_GZ ${CMAKE_BINARY_DIR}/debian)
set(gz_files)
foreach(src IN LISTS ORV_MAN_PAGES ITEMS changelog)
  if(src STREQUAL "changelog")
    set(in ${ORV_DEB_DIR}/changelog)
  else()
    set(in ${ORV_DIST}/man/${src})
  endif()
  set(out ${ORV_DEB_GZ}/${src}.gz)
  add_custom_command(OUTPUT ${out}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${ORV_DEB_GZ}
    COMMAND gzip -n -9 -c ${in} > ${out}
    DEPENDS ${in} VERBATIM)
  list(APPEND gz_files ${out})
endforeach()
add_custom_target(orv_debian_files ALL DEPENDS ${gz_files})

foreach(page IN LISTS ORV_MAN_PAGES)
  string(REGEX REPLACE ".*\\." "man" section ${page})
  install(FILES ${ORV_DEB_GZ}/${page}.gz DESTINATION ${CMAKE_INSTALL_MANDIR}/${section})
endforeach()
install(FILES ${ORV_DEB_GZ}/changelog.gz ${ORV_DEB_DIR}/copyright ${CMAKE_SOURCE_DIR}/CREDITS
  DESTINATION ${CMAKE_INSTALL_DATADIR}/doc/orv)

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME orv)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT) # orv_VERSION_ARCH.deb
set(CPACK_DEBIAN_PACKAGE_MAINTAINER ${ORV_DEB_MAINTAINER})
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_HOMEPAGE https://github.com/orv/orv)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS fonts-dejavu-core)
set(CPACK_DEBIAN_COMPRESSION_TYPE xz)
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "side-scrolling platform game with a built-in level editor")
set(CPACK_PACKAGE_DESCRIPTION "Orv is a two-dimensional, side-scrolling platform game for one player. Run
and jump through the level, bump item boxes and break bricks, stomp the
walking enemies from above and collect spirits. You have three lives and a
time limit.
.
The level editor is built into the game. The package also holds orv-sim,
which plays the game headless from scripted input, and orv-level, which
turns levels into text, pictures and Tiled maps and back.")
include(CPack)
