// orv: the game and its editor on a real display with sound.
#include <memory>

#include "app/shell.h"

int main(int argc, char** argv) {
    auto App = std::make_unique<TfOrv>(); // large: the pictures and the game state
    return RunOrv(*App, std::vector<std::string>(argv + 1, argv + argc));
}
