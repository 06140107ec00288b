// Shared by the level-data tests: a scratch working directory with the game's
// level folder, the program state with small pattern pictures attached, and
// record and file helpers.
#pragma once

#include <gtest/gtest.h>

#include <sys/resource.h>
#include <unistd.h>

#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "app/shell.h"
#include "platform/headless/headless.h"
#include "tests/support/support.h"

namespace level_data_test {

// Runs the test in a fresh directory holding "Levels/", as the game runs in
// data/; the working directory is restored afterwards.
class TScratchDir {
public:
    TScratchDir() {
        char Template[] = "/tmp/orv-level-data-XXXXXX";
        if (!mkdtemp(Template))
            std::abort();
        Root = Template;
        std::filesystem::create_directories(Root / "Levels");
        OldCwd = std::filesystem::current_path();
        std::filesystem::current_path(Root);
    }
    ~TScratchDir() {
        std::filesystem::current_path(OldCwd);
        std::filesystem::permissions(Root / "Levels", std::filesystem::perms::owner_all,
                                     std::filesystem::perm_options::add);
        std::filesystem::remove_all(Root);
    }
    std::filesystem::path Root;

private:
    std::filesystem::path OldCwd;
};

inline std::vector<uint8_t> ReadBytes(const std::filesystem::path& Path) {
    std::ifstream In(Path, std::ios::binary);
    return std::vector<uint8_t>(std::istreambuf_iterator<char>(In), {});
}

inline void WriteBytes(const std::filesystem::path& Path, const std::vector<uint8_t>& Bytes) {
    std::ofstream(Path, std::ios::binary).write(reinterpret_cast<const char*>(Bytes.data()), Bytes.size());
}

// The texts of the message boxes shown since the last call, as the trace
// quotes them (plain ASCII texts come out unchanged).
inline std::vector<std::string> TakeMessageBoxes() {
    const std::string Key = "\"text\":\"", End = "\"}}";
    std::vector<std::string> Texts;
    for (const std::string& Event : PlatformTakeTrace()) {
        const size_t At = Event.find(Key);
        if (Event.find("\"kind\":\"msgbox\"") != std::string::npos && At != std::string::npos && Event.ends_with(End))
            Texts.push_back(Event.substr(At + Key.size(), Event.size() - At - Key.size() - End.size()));
    }
    return Texts;
}

// Makes every write of this process beyond Bytes fail (EFBIG), as a full disk
// would; works for root too, unlike a read-only directory.
class TFileSizeLimit {
public:
    explicit TFileSizeLimit(rlim_t Bytes) {
        getrlimit(RLIMIT_FSIZE, &Old);
        OldHandler = signal(SIGXFSZ, SIG_IGN);
        rlimit Limit{Bytes, Old.rlim_max};
        setrlimit(RLIMIT_FSIZE, &Limit);
    }
    ~TFileSizeLimit() {
        setrlimit(RLIMIT_FSIZE, &Old);
        signal(SIGXFSZ, OldHandler);
    }

private:
    rlimit Old{};
    void (*OldHandler)(int);
};

// Pattern picture I is a Size x Size square of colour 0xFF000000 + I + 1.
inline void MakeTiles(TBitmap32List& Tiles, int Count, int Size = 35) {
    Tiles.Bitmaps.resize(Count);
    for (int I = 0; I < Count; ++I) {
        SetSize(Tiles.Bitmaps[I], Size, Size);
        FillRect(Tiles.Bitmaps[I], 0, 0, Size, Size, 0xFF000000u + I + 1);
    }
}

// The program state with a 640 x 480 image control and 14 pattern pictures,
// the headless platform reset and the main window shown.
inline std::unique_ptr<TfOrv> MakeApp() {
    HeadlessConfigure(THeadlessConfig{});
    auto App = std::make_unique<TfOrv>();
    SetSize(App->Image32.Bitmap, 640, 480);
    MakeTiles(App->Images.Tiles, 14);
    AttachImages(App->Game, &App->Image32, &App->Images.Tiles);
    WindowShow(TWindowId::Main, true);
    WindowFocus(TWindowId::Selector);
    return App;
}

} // namespace level_data_test
