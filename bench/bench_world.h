// What the benchmarks set up alike: a scratch folder, and the program's
// records with the built-in pictures, on the headless platform.
#pragma once

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include "app/shell.h"
#include "platform/headless/headless.h"

// A folder of its own under /tmp, removed with all it holds when the record goes.
struct TScratchFolder {
    std::filesystem::path Root;
    explicit TScratchFolder(const std::string& Prefix) {
        std::string Template = "/tmp/" + Prefix + "-XXXXXX";
        if (!mkdtemp(Template.data()))
            std::abort();
        Root = Template;
    }
    ~TScratchFolder() {
        std::error_code Ignored;
        std::filesystem::remove_all(Root, Ignored);
    }
    TScratchFolder(const TScratchFolder&) = delete;
    TScratchFolder& operator=(const TScratchFolder&) = delete;
};

// The program's records on the headless platform, the built-in pictures
// loaded and attached to the game as the image control and its tiles.
inline std::unique_ptr<TfOrv> BenchProgram() {
    HeadlessConfigure(THeadlessConfig{});
    auto App = std::make_unique<TfOrv>();
    std::string Error;
    if (!LoadImageLists(App->Images, Error))
        std::abort();
    AttachImages(App->Game, &App->Image32, &App->Images.Tiles);
    return App;
}
