// The application's standard error box.
#include "platform/message_box.h"

void ShowErrorBox(std::string_view Message) {
    PlatformMessageBox("Orv", Message);
}
