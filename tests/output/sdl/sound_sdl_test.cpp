// Sound effects against real audio: SDL2_mixer mixes the effects and the music
// into SDL's disk audio driver, whose output file is read back afterwards. Its
// own program, since it needs the SDL platform.
#include <gtest/gtest.h>

#include <SDL_mixer.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>

#include "output/output.h"

namespace {

constexpr int FullScale = 32767;
const int Ceiling = static_cast<int>(FullScale * std::pow(10.0, -1.0 / 20)); // -1 dBFS
constexpr uint32_t PollMs = 10;
constexpr uint32_t GiveUpMs = 10000; // far beyond the longest effect

int PeakOf(const int16_t* Samples, size_t Count) {
    int Peak = 0;
    for (size_t I = 0; I < Count; ++I)
        Peak = std::max(Peak, std::abs(static_cast<int>(Samples[I])));
    return Peak;
}

// The platform started in data/ with its audio going to a file.
class SdlSound : public testing::Test {
protected:
    void SetUp() override {
        char Template[] = "/tmp/orv-sdl-sound-XXXXXX";
        ASSERT_NE(mkdtemp(Template), nullptr);
        Dir = Template;
        // No window is opened; the driver choices only stand in for a desktop.
        setenv("SDL_VIDEODRIVER", "dummy", 0);
        setenv("SDL_AUDIODRIVER", "disk", 1);
        setenv("SDL_DISKAUDIOFILE", (Dir / "played.raw").c_str(), 1);
        OldCwd = std::filesystem::current_path();
        std::filesystem::current_path(ORV_SOURCE_DIR "/data");
        std::string Error;
        ASSERT_TRUE(PlatformInit(Error)) << Error;
        Up = true;
        int Rate = 0, Channels = 0;
        uint16_t Format = 0;
        ASSERT_TRUE(Mix_QuerySpec(&Rate, &Format, &Channels));
        ASSERT_EQ(Format, AUDIO_S16SYS); // what Played() reads back
        ASSERT_EQ(Channels, 2);
    }
    void TearDown() override {
        FreeSoundEffects(Bank);
        if (Up)
            PlatformShutdown();
        std::filesystem::current_path(OldCwd);
        std::filesystem::remove_all(Dir);
    }

    // Shuts the platform down (which closes the file) and reads back what the
    // device played: interleaved stereo samples.
    std::vector<int16_t> Played() {
        FreeSoundEffects(Bank);
        PlatformShutdown();
        Up = false;
        std::ifstream In(Dir / "played.raw", std::ios::binary);
        std::vector<char> Bytes((std::istreambuf_iterator<char>(In)), {});
        std::vector<int16_t> Samples(Bytes.size() / 2);
        std::memcpy(Samples.data(), Bytes.data(), Samples.size() * 2);
        return Samples;
    }

    static void WaitForEffectsToEnd() {
        const uint32_t Start = PlatformTick();
        while (Mix_Playing(-1) > 0 && PlatformTick() - Start < GiveUpMs)
            PlatformSleep(PollMs);
    }

    std::filesystem::path Dir, OldCwd;
    bool Up = false;
    TSoundEffects Bank;
};

// The worst case of the mix: the loudest music at its peak plus every effect
// channel playing the peakiest effect at its peak, all at the same instant.
// Decoded by SDL2_mixer itself, into the device's format, as it will mix them.
TEST_F(SdlSound, TheMixHasHeadroomForMusicAndEveryChannel) {
    const auto DecodedPeak = [](const std::filesystem::path& Path) {
        Mix_Chunk* Chunk = Mix_LoadWAV(Path.c_str());
        EXPECT_NE(Chunk, nullptr) << Path << ": " << Mix_GetError();
        if (!Chunk)
            return FullScale;
        const int Peak = PeakOf(reinterpret_cast<const int16_t*>(Chunk->abuf), Chunk->alen / 2);
        Mix_FreeChunk(Chunk);
        return Peak;
    };
    int MusicPeak = 0, EffectPeak = 0;
    for (const auto& Entry : std::filesystem::directory_iterator("Audio")) {
        if (Entry.path().extension() == ".mp3")
            MusicPeak = std::max(MusicPeak, DecodedPeak(Entry.path()));
    }
    for (int I = 0; I < kSoundEffectCount; ++I)
        EffectPeak = std::max(
            EffectPeak, DecodedPeak(std::string("Audio/") + SoundEffectName(static_cast<TSoundEffect>(I)) + ".wav"));
    EXPECT_GT(MusicPeak, FullScale / 2); // both were really decoded
    EXPECT_GT(EffectPeak, FullScale / 2);
    const int Worst = MusicPeak * kMusicMixVolume / kSoundMaxVolume +
                      kSoundChannels * (EffectPeak * kEffectMixVolume / kSoundMaxVolume);
    EXPECT_LE(Worst, Ceiling) << "music peak " << MusicPeak << ", effect peak " << EffectPeak;
}

TEST_F(SdlSound, AnEffectReachesTheOutputAsItIsAndTheMixDoesNotClip) {
    testing::internal::CaptureStderr();
    LoadSoundEffects(Bank);
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "");

    // Alone first, so that it can be found sample for sample.
    PlaySoundEffect(Bank, TSoundEffect::Jump);
    WaitForEffectsToEnd();
    PlatformSleep(100);

    // Then the level music with the four peakiest effects at once, and two
    // more that take the place of the oldest.
    TSound Music;
    Music.InitGraph();
    ASSERT_TRUE(Music.Load("Audio\\Level1.mp3"));
    ASSERT_TRUE(Music.Play());
    for (TSoundEffect Effect :
         {TSoundEffect::BrickBreak, TSoundEffect::Stomp, TSoundEffect::Bump, TSoundEffect::FirePower})
        PlaySoundEffect(Bank, Effect);
    PlatformSleep(60);
    PlaySoundEffect(Bank, TSoundEffect::Grow);
    PlaySoundEffect(Bank, TSoundEffect::ExtraLife);
    EXPECT_EQ(Mix_Playing(-1), kSoundChannels);
    WaitForEffectsToEnd();
    PlatformSleep(100);
    Music.Stop();
    const std::vector<int16_t> Out = Played();

    // The jump: every sample of the file, scaled by the effect's mix level the
    // way the mixer scales, on both channels (±2 for the mono-to-stereo conversion).
    std::vector<uint8_t> File;
    TWavSound Jump;
    std::string Error;
    ASSERT_TRUE(LoadSoundFile(ORV_SOURCE_DIR "/data/Audio/Jump.wav", File, Jump, Error)) << Error;
    ASSERT_EQ(Jump.Channels, 1);
    std::vector<int> Expected;
    for (int16_t S : Jump.Samples)
        Expected.push_back(S * kEffectMixVolume / kSoundMaxVolume);
    const auto FirstHeard = std::find_if(Expected.begin(), Expected.end(), [](int S) { return S != 0; });
    const auto FirstPlayed = std::find_if(Out.begin(), Out.end(), [](int16_t S) { return S != 0; });
    ASSERT_NE(FirstPlayed, Out.end()) << "nothing reached the output";
    const ptrdiff_t Offset = (FirstPlayed - Out.begin()) / 2 - (FirstHeard - Expected.begin());
    ASSERT_GE(Offset, 0);
    ASSERT_LE(static_cast<size_t>(Offset + Expected.size()) * 2, Out.size());
    size_t Differing = 0;
    for (size_t I = 0; I < Expected.size(); ++I)
        for (int Channel = 0; Channel < 2; ++Channel)
            Differing += std::abs(Out[(Offset + I) * 2 + Channel] - Expected[I]) > 2;
    EXPECT_EQ(Differing, 0u) << "of " << Expected.size() << " frames";

    // The music and the six effects: heard, and under the ceiling throughout.
    const size_t After = (Offset + Expected.size()) * 2;
    const int Peak = PeakOf(Out.data() + After, Out.size() - After);
    EXPECT_GT(Peak, FullScale / 20);
    EXPECT_LE(PeakOf(Out.data(), Out.size()), Ceiling);
}

} // namespace
