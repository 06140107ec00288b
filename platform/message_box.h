// platform/message_box — modal message boxes.
#pragma once

#include <string_view>

// ---------------------------------------------------------------------------
// platform_sdl.cpp, headless_platform.cpp (one per implementation)
// ---------------------------------------------------------------------------

// A modal message box with an OK button, owned by no window.
void PlatformMessageBox(std::string_view Caption, std::string_view Text);

// ---------------------------------------------------------------------------
// error_box.cpp
// ---------------------------------------------------------------------------

// The application's standard error box: caption "Orv", the message, OK.
void ShowErrorBox(std::string_view Message);
