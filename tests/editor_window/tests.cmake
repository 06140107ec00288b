# The editor under Xvfb with xdotool: choose a pattern, place it, Save.
add_test(NAME editor_window
  COMMAND ${CMAKE_CURRENT_LIST_DIR}/run_editor_test.sh $<TARGET_FILE:orv> ${CMAKE_SOURCE_DIR}/data)
set_tests_properties(editor_window PROPERTIES TIMEOUT 120 RUN_SERIAL TRUE SKIP_RETURN_CODE 77)
# Shift-drag an object with the mouse, Ctrl+Z it back.
add_test(NAME editor_window_move
  COMMAND ${CMAKE_CURRENT_LIST_DIR}/run_editor_move_test.sh $<TARGET_FILE:orv> ${CMAKE_SOURCE_DIR}/data)
set_tests_properties(editor_window_move PROPERTIES TIMEOUT 120 RUN_SERIAL TRUE SKIP_RETURN_CODE 77)
# Two editors: a Ctrl-drag selection copied in one, pasted into the other
# through the X clipboard, Ctrl+Z there.
add_test(NAME editor_window_clipboard
  COMMAND ${CMAKE_CURRENT_LIST_DIR}/run_editor_clipboard_test.sh $<TARGET_FILE:orv> ${CMAKE_SOURCE_DIR}/data)
set_tests_properties(editor_window_clipboard PROPERTIES TIMEOUT 120 RUN_SERIAL TRUE SKIP_RETURN_CODE 77)
