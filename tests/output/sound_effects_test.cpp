// The sound effects: the shipped files (short, silent at both ends, under full
// scale) and the bank on the headless platform, which traces what it plays.
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "output/output.h"
#include "platform/headless/headless.h"

namespace {

constexpr double MinSeconds = 0.02, MaxSeconds = 1.5;
constexpr double EndLevel = 0.001;   // of full scale (-60 dBFS): the first and last sample
constexpr double EdgeLevel = 0.1;    // of full scale (-20 dBFS): the first and last 0.25 ms, fading
constexpr double PeakLevel = 0.8913; // of full scale (-1 dBFS)
constexpr int ShippedRate = 44100;   // Hz, the device's: played as they are, never resampled

std::vector<TSoundEffect> AllEffects() {
    std::vector<TSoundEffect> All;
    for (int I = 0; I < kSoundEffectCount; ++I)
        All.push_back(static_cast<TSoundEffect>(I));
    return All;
}

std::string SoundEvent(const char* Name) {
    return std::string(R"({"kind":"sound","detail":{"name":")") + Name + "\"}}";
}

TEST(SoundEffects, ShippedFilesAreShortCleanAndUnderFullScale) {
    for (TSoundEffect Effect : AllEffects()) {
        const std::string Name = SoundEffectName(Effect);
        SCOPED_TRACE(Name);
        std::vector<uint8_t> File;
        TWavSound Wav;
        std::string Error;
        ASSERT_TRUE(LoadSoundFile(ORV_SOURCE_DIR "/data/Audio/" + Name + ".wav", File, Wav, Error)) << Error;
        EXPECT_EQ(Wav.Rate, ShippedRate);
        const size_t Frames = Wav.Samples.size() / Wav.Channels;
        EXPECT_GE(Frames, MinSeconds * Wav.Rate);
        EXPECT_LE(Frames, MaxSeconds * Wav.Rate);

        const auto Level = [&](size_t From, size_t To) { // peak of samples [From, To), of full scale
            int Peak = 0;
            for (size_t I = From; I < To; ++I)
                Peak = std::max(Peak, std::abs(static_cast<int>(Wav.Samples[I])));
            return Peak / 32768.0;
        };
        const size_t N = Wav.Samples.size(), C = Wav.Channels, Edge = Wav.Rate / 4000 * C;
        EXPECT_LE(Level(0, C), EndLevel);
        EXPECT_LE(Level(N - C, N), EndLevel);
        EXPECT_LE(Level(0, Edge), EdgeLevel);
        EXPECT_LE(Level(N - Edge, N), EdgeLevel);
        EXPECT_LT(Level(0, N), PeakLevel);
    }
}

// A working directory like data/ with a copy of the shipped effects.
class SoundEffectsBank : public testing::Test {
protected:
    void SetUp() override {
        char Template[] = "/tmp/orv-sound-effects-XXXXXX";
        ASSERT_NE(mkdtemp(Template), nullptr);
        Root = Template;
        std::filesystem::copy(ORV_SOURCE_DIR "/data/Audio", Root / "Audio");
        for (const auto& Entry : std::filesystem::directory_iterator(Root / "Audio"))
            if (Entry.path().extension() != ".wav")
                std::filesystem::remove(Entry.path());
        OldCwd = std::filesystem::current_path();
        std::filesystem::current_path(Root);
        HeadlessConfigure({});
    }
    void TearDown() override {
        FreeSoundEffects(Bank);
        std::filesystem::current_path(OldCwd);
        std::filesystem::remove_all(Root);
    }

    // Loads the bank; what it wrote on standard error.
    std::string Load() {
        testing::internal::CaptureStderr();
        LoadSoundEffects(Bank);
        return testing::internal::GetCapturedStderr();
    }

    // Plays every effect once; the trace's sound events.
    std::vector<std::string> PlayAll() {
        PlatformTakeTrace();
        for (TSoundEffect Effect : AllEffects())
            PlaySoundEffect(Bank, Effect);
        return PlatformTakeTrace();
    }

    std::filesystem::path Root, OldCwd;
    TSoundEffects Bank;
};

TEST_F(SoundEffectsBank, LoadsEveryEffectAndTracesEachPlay) {
    std::filesystem::rename(Root / "Audio" / "Jump.wav", Root / "Audio" / "JUMP.WAV"); // names match in any case
    EXPECT_EQ(Load(), "");
    std::vector<std::string> Expected;
    for (TSoundEffect Effect : AllEffects())
        Expected.push_back(SoundEvent(SoundEffectName(Effect)));
    EXPECT_EQ(PlayAll(), Expected);

    // The same effect again sounds again, beside the first.
    PlaySoundEffect(Bank, TSoundEffect::Stomp);
    PlaySoundEffect(Bank, TSoundEffect::Stomp);
    EXPECT_EQ(PlatformTakeTrace(), (std::vector<std::string>{SoundEvent("Stomp"), SoundEvent("Stomp")}));

    // The volume: 0 is silence, out-of-range values are held to 0..100.
    for (const auto& [Volume, Heard] : {std::pair{0, false}, {1, true}, {-5, false}, {250, true}}) {
        SCOPED_TRACE(Volume);
        Bank.Volume = Volume;
        PlaySoundEffect(Bank, TSoundEffect::Jump);
        EXPECT_EQ(PlatformTakeTrace().size(), Heard ? 1u : 0u);
    }
    PlaySoundEffect(Bank, TSoundEffect::Count); // not an effect: nothing
    EXPECT_TRUE(PlatformTakeTrace().empty());
}

TEST_F(SoundEffectsBank, BadFilesAreSilentAndReportedOnceEach) {
    const std::filesystem::path Audio = Root / "Audio";
    std::filesystem::remove(Audio / "Jump.wav");
    std::ofstream(Audio / "Stomp.wav", std::ios::trunc).close();
    std::ofstream(Audio / "Bump.wav", std::ios::trunc) << "this is not a sound\n";
    std::filesystem::resize_file(Audio / "Spirit.wav", 30); // cut inside the format chunk
    std::filesystem::remove(Audio / "Grow.wav");
    std::filesystem::create_directory(Audio / "Grow.wav");
    std::filesystem::remove(Audio / "Death.wav");
    ASSERT_EQ(mkfifo((Audio / "Death.wav").c_str(), 0600), 0); // must not wait for a writer

    const std::string Line = std::string(program_invocation_short_name) + ": sound effect ";
    EXPECT_EQ(Load(),
              Line + "Jump is silent: Cannot open \"Audio\\Jump.wav\": No such file or directory\n" + Line +
                  "Stomp is silent: Cannot play \"Audio\\Stomp.wav\": the file is empty\n" + Line +
                  "Bump is silent: Cannot play \"Audio\\Bump.wav\": not a WAV file\n" + Line +
                  "Spirit is silent: Cannot play \"Audio\\Spirit.wav\": "
                  "a damaged WAV file (no format chunk)\n" +
                  Line + "Grow is silent: Cannot read \"Audio\\Grow.wav\": it is a folder, not a regular file\n" +
                  Line + "Death is silent: Cannot read \"Audio\\Death.wav\": it is a FIFO, not a regular file\n");

    // Play goes on: the others sound, the silent ones neither sound nor complain again.
    testing::internal::CaptureStderr();
    std::vector<std::string> Heard;
    for (int Round = 0; Round < 2; ++Round)
        for (const std::string& Event : PlayAll())
            Heard.push_back(Event);
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
    std::vector<std::string> Expected;
    for (const char* Name :
         {"BrickBreak", "ItemRise", "FirePower", "FireBall", "FireBallWall", "ExtraLife", "MenuMove", "MenuChoice"})
        Expected.push_back(SoundEvent(Name));
    const std::vector<std::string> Once = Expected;
    Expected.insert(Expected.end(), Once.begin(), Once.end());
    EXPECT_EQ(Heard, Expected);
}

TEST_F(SoundEffectsBank, WithoutTheAudioFolderEveryEffectIsSilent) {
    std::filesystem::remove_all(Root / "Audio");
    // One line says so, not one for each effect.
    EXPECT_EQ(Load(), std::string(program_invocation_short_name) +
                          ": sound effect Jump is silent: Cannot open \"Audio\\Jump.wav\": No such file or directory"
                          " (and " +
                          std::to_string(kSoundEffectCount - 1) + " more)\n");
    EXPECT_TRUE(PlayAll().empty());
    FreeSoundEffects(Bank);
    FreeSoundEffects(Bank); // twice is harmless
}

} // namespace
