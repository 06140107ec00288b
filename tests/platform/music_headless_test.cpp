// The headless music's length of an MP3, as libmpg123 counts it.
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "platform/headless/headless.h"

namespace {

namespace fs = std::filesystem;

const std::string Tone = ORV_SOURCE_DIR "/tests/data/tone_1500ms.mp3";

double Seconds(const std::string& Path) {
    TMusicStream* Stream = MusicOpen(Path);
    const double Length = Stream ? MusicDuration(Stream) : -1;
    MusicClose(Stream);
    return Length;
}

// Every audio frame counts, the encoder's delay and padding included: the
// test tone's 1.5 s are 59 frames of 1152 samples.
TEST(HeadlessMusic, LengthCountsEveryAudioFrame) {
    HeadlessConfigure({});
    EXPECT_DOUBLE_EQ(Seconds(Tone), 59 * 1152 / 44100.0);
}

TEST(HeadlessMusic, CutOrDamagedFiles) {
    HeadlessConfigure({});
    const fs::path Dir = fs::temp_directory_path() / ("orv-music-" + std::to_string(getpid()));
    fs::create_directories(Dir);
    std::ifstream In(Tone, std::ios::binary);
    const std::string Bytes{std::istreambuf_iterator<char>(In), {}};
    const auto Write = [&](const std::string& Name, const std::string& Data) {
        std::ofstream(Dir / Name, std::ios::binary) << Data;
        return (Dir / Name).string();
    };
    const double Half = Seconds(Write("half.mp3", Bytes.substr(0, Bytes.size() / 2)));
    EXPECT_GT(Half, 0.5);
    EXPECT_LT(Half, 1.0);
    // A tag whose body holds a false frame sync, before the audio.
    const std::string Tag = std::string("ID3\x03\0\0\0\0\x01\x00", 10) + "\xFF\xFB\x90" + std::string(125, '\0');
    EXPECT_DOUBLE_EQ(Seconds(Write("tagged.mp3", Tag + Bytes)), Seconds(Tone));
    EXPECT_EQ(MusicOpen(Write("noise.mp3", std::string(4000, 'U'))), nullptr);
    EXPECT_EQ(MusicOpen(Write("empty.mp3", "")), nullptr);
    EXPECT_EQ(MusicOpen((Dir / "missing.mp3").string()), nullptr);
    fs::remove_all(Dir);
}

} // namespace
