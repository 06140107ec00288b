// The application's standard error box.
#include "platform/platform.h"

void ShowErrorBox(std::string_view Message) {
    PlatformMessageBox("Orv", Message);
}
