# The browser build's libraries, under the names the Linux build finds with
# pkg-config: built by tools/web/build.sh from Debian's source packages into
# ORV_WEB_PREFIX (static libraries and headers), Dear ImGui from its sources
# in ORV_IMGUI_SOURCE. Fonts are files packaged with the page, not fontconfig.
if(NOT ORV_WEB_PREFIX OR NOT ORV_IMGUI_SOURCE)
  message(FATAL_ERROR "The browser build is made by tools/web/build.sh (it sets ORV_WEB_PREFIX and ORV_IMGUI_SOURCE)")
endif()

function(orv_web_library name include)
  add_library(PkgConfig::${name} INTERFACE IMPORTED)
  target_include_directories(PkgConfig::${name} SYSTEM INTERFACE ${ORV_WEB_PREFIX}/include/${include})
  list(TRANSFORM ARGN PREPEND ${ORV_WEB_PREFIX}/lib/)
  target_link_libraries(PkgConfig::${name} INTERFACE ${ARGN})
endfunction()

orv_web_library(SDL2 SDL2 libSDL2.a)
orv_web_library(SDL2_MIXER SDL2 libSDL2_mixer.a libSDL2.a)
orv_web_library(FONTS freetype2 libfreetype.a)
orv_web_library(PNG libpng16 libpng16.a libz.a)
orv_web_library(ZLIB . libz.a)

# Dear ImGui as Debian's libimgui holds it: the library, its C++ string
# helpers and the SDL2 input back end.
add_library(orv_imgui STATIC
  ${ORV_IMGUI_SOURCE}/imgui.cpp ${ORV_IMGUI_SOURCE}/imgui_draw.cpp ${ORV_IMGUI_SOURCE}/imgui_tables.cpp
  ${ORV_IMGUI_SOURCE}/imgui_widgets.cpp ${ORV_IMGUI_SOURCE}/misc/cpp/imgui_stdlib.cpp
  ${ORV_IMGUI_SOURCE}/backends/imgui_impl_sdl.cpp)
target_include_directories(orv_imgui SYSTEM PUBLIC ${ORV_IMGUI_SOURCE} ${ORV_IMGUI_SOURCE}/misc/cpp)
target_link_libraries(orv_imgui PUBLIC PkgConfig::SDL2)
target_compile_options(orv_imgui PRIVATE -w)
add_library(PkgConfig::IMGUI ALIAS orv_imgui)
