# The game as a web page: orv.html with orv.js, orv.wasm and orv.data (the
# data folder and the fonts, unpacked into the page's file system at start).
# The SDL back end runs in the browser with the few pieces of platform/web/.
orv_library(orv_platform_web platform/web OBJECT)
target_link_libraries(orv_platform_web PUBLIC orv_platform_sdl)

set(ORV_WEB_FONTS /usr/share/fonts/truetype/dejavu CACHE PATH "Where DejaVu Sans and DejaVu Sans Mono are (fonts-dejavu-core)")
# SHELL: keeps each repeated option with its file.
set(page_files "SHELL:--preload-file ${CMAKE_SOURCE_DIR}/data@/orv")
foreach(face DejaVuSans DejaVuSans-Bold DejaVuSansMono DejaVuSansMono-Bold)
  list(APPEND page_files "SHELL:--preload-file ${ORV_WEB_FONTS}/${face}.ttf@/fonts/${face}.ttf")
endforeach()

add_executable(orv tools/web/main.cpp)
target_include_directories(orv PRIVATE ${CMAKE_SOURCE_DIR})
target_link_libraries(orv PRIVATE orv_app orv_platform_sdl orv_platform_web)
set_target_properties(orv PROPERTIES SUFFIX .html)
file(GLOB page_data CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/data/*/*)
set_property(TARGET orv APPEND PROPERTY LINK_DEPENDS ${CMAKE_SOURCE_DIR}/tools/web/shell.html ${page_data})
target_link_options(orv PRIVATE
  # The game's loop waits as on Linux; Asyncify hands the browser its turn
  # inside each wait.
  -sASYNCIFY -sASYNCIFY_STACK_SIZE=65536 -sALLOW_MEMORY_GROWTH=1 -sINITIAL_MEMORY=67108864
  # Audio is resumed by the first key or click, as browsers ask: SDL's audio
  # calls on these helpers of emscripten's (named in a file, as the names
  # begin with a $ that make and the shell would take).
  -sDEFAULT_LIBRARY_FUNCS_TO_INCLUDE=@${CMAKE_SOURCE_DIR}/tools/web/library_funcs.json
  # ESC ends the game as on Linux, and the page says so (onExit).
  -sEXIT_RUNTIME=1 -lidbfs.js -sMINIFY_HTML=0 "SHELL:--shell-file ${CMAKE_SOURCE_DIR}/tools/web/shell.html" ${page_files})
