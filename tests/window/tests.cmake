# The real program under Xvfb: window shown, ESC ends it; no display, one line.
add_test(NAME window_escape
  COMMAND ${CMAKE_CURRENT_LIST_DIR}/run_window_test.sh $<TARGET_FILE:orv> ${CMAKE_SOURCE_DIR}/data
          ${CMAKE_BINARY_DIR}/window-test)
set_tests_properties(window_escape PROPERTIES TIMEOUT 120 RUN_SERIAL TRUE SKIP_RETURN_CODE 77)
# Window and full screen at whole scales under Xvfb: sizes, screenshots, F11 and
# Alt+Enter, and the settings file they write.
add_test(NAME window_scale
  COMMAND ${CMAKE_CURRENT_LIST_DIR}/run_scale_test.sh $<TARGET_FILE:orv> ${CMAKE_SOURCE_DIR}/data
          ${CMAKE_BINARY_DIR}/window-scale-test)
set_tests_properties(window_scale PROPERTIES TIMEOUT 180 RUN_SERIAL TRUE SKIP_RETURN_CODE 77)
# The program's own message box under Xvfb: drawn in the window, closed by Return.
add_test(NAME window_message_box
  COMMAND ${CMAKE_CURRENT_LIST_DIR}/run_message_box_test.sh $<TARGET_FILE:orv> ${CMAKE_BINARY_DIR}/window-message-box-test)
set_tests_properties(window_message_box PROPERTIES TIMEOUT 120 RUN_SERIAL TRUE SKIP_RETURN_CODE 77)
# Level 1 and the editor played under Xvfb, recorded, and replayed by orv-sim and
# by orv itself with the live trace and saved level; a recording cut by kill -9.
add_test(NAME window_replay
  COMMAND ${CMAKE_CURRENT_LIST_DIR}/run_replay_test.sh $<TARGET_FILE:orv> $<TARGET_FILE:orv-sim> ${CMAKE_SOURCE_DIR}/data)
set_tests_properties(window_replay PROPERTIES TIMEOUT 180 RUN_SERIAL TRUE SKIP_RETURN_CODE 77)
# P tapped for a few milliseconds under Xvfb pauses play and resumes it; the
# recording replays with the same presses.
add_test(NAME window_key_tap
  COMMAND ${CMAKE_CURRENT_LIST_DIR}/run_key_tap_test.sh $<TARGET_FILE:orv> $<TARGET_FILE:orv-sim> ${CMAKE_SOURCE_DIR}/data)
set_tests_properties(window_key_tap PROPERTIES TIMEOUT 120 RUN_SERIAL TRUE SKIP_RETURN_CODE 77)
# The pause menu under Xvfb with SDL's disk audio: shown (screenshot), the music
# turned down and heard going quiet, Jump bound to J and played with, and the
# settings file that the first start wrote keeping both changes.
add_test(NAME window_pause_menu
  COMMAND ${CMAKE_CURRENT_LIST_DIR}/run_pause_menu_test.sh $<TARGET_FILE:orv> ${CMAKE_SOURCE_DIR}/data
          ${CMAKE_BINARY_DIR}/window-pause-menu-test)
set_tests_properties(window_pause_menu PROPERTIES TIMEOUT 120 RUN_SERIAL TRUE SKIP_RETURN_CODE 77)
