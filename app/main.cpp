// orv: the game and its editor on a real display with sound.
#include <memory>

#include "app/shell.h"
#include "platform/data_folder.h"
#include "platform/message_box.h"

int main(int argc, char** argv) {
    std::string Error;
    if (!EnterDataFolder({}, Error)) {
        ShowErrorBox(Error);
        return 1;
    }
    auto App = std::make_unique<TfOrv>(); // large: the pictures and the game state
    return RunOrv(*App, std::vector<std::string>(argv + 1, argv + argc));
}
