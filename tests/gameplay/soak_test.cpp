// Long runs of random play on Level 1: nothing goes wrong (the sanitizer build
// checks memory and conversions) and the sprite and layer tables stay as small
// as what is on screen. Named "Soak" so that the quick test run leaves them to
// the sanitizer run.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <iterator>
#include <random>
#include <string>

#include "app/shell.h"
#include "gameplay/gameplay.h"
#include "platform/headless/headless.h"
#include "tests/gameplay/play_fixture.h"
#include "tools/sim/sim.h"

namespace {

constexpr uint32_t kPassMs = 250;              // a game step on every pass (FT stays 16)
constexpr int kPasses = 3600 * 1000 / kPassMs; // one hour
constexpr size_t kMaxSprites = 48;             // sprites in play at once
constexpr size_t kMaxExtraLayers = 64;         // layers beyond those of the first level start

// Held keys change at random. Right is mostly down and Left mostly up, so
// that the player gets through the level; RETURN comes now and then for the
// title menu.
std::string RandomKeys(uint32_t Seed) {
    std::mt19937 Random(Seed);
    struct {
        uint16_t Key;
        uint32_t DownPercent; // chance that a change of this key holds it
    } const Keys[] = {{VK_RIGHT, 85}, {VK_RIGHT, 85}, {VK_LEFT, 20},     {VK_SPACE, 50},    {VK_SPACE, 50},
                      {VK_SPACE, 50}, {VK_TAB, 50},   {VK_LCONTROL, 50}, {VK_RCONTROL, 50}, {VK_W, 50}};
    std::string Script;
    for (int Pass = 1; Pass < kPasses; Pass += 1 + static_cast<int>(Random() % 12)) {
        const auto& K = Keys[Random() % std::size(Keys)];
        Script += std::to_string(Pass) + (Random() % 100 < K.DownPercent ? " key down " : " key up ") +
                  std::to_string(K.Key) + "\n";
        if (Random() % 40 == 0)
            Script += std::to_string(Pass) + " key down 13\n" + std::to_string(Pass + 1) + " key up 13\n";
    }
    return Script;
}

} // namespace

TEST(GameplaySoak, AnHourOfRandomPlayOnLevel1StaysBounded) {
    TSimOptions Options;
    Options.Session.DataDir = ORV_SOURCE_DIR "/data";
    Options.Passes = kPasses;
    Options.PassMs = kPassMs;
    Options.Seed = 7;
    Options.InputScript = "0 key down 13\n1 key up 13\n" + RandomKeys(20240607);

    size_t Baseline = 0, MaxLayers = 0, MaxSprites = 0;
    int PlayPasses = 0, Failures = 0;
    int32_t FurthestView = 0, BestState = 0;
    Options.Session.OnPass = [&](const TfOrv& App) {
        const TGame& G = App.Game;
        const size_t Layers = App.Image32.Layers.size();
        if (G.Mode == gmPlaying && Baseline == 0)
            Baseline = Layers;
        if (G.Mode != gmPlaying)
            return;
        ++PlayPasses;
        MaxLayers = std::max(MaxLayers, Layers);
        MaxSprites = std::max(MaxSprites, G.Sprites.size());
        FurthestView = std::max(FurthestView, G.LevelXPos);
        BestState = std::max(BestState, G.Player.State);
        const bool Ok = G.ActiveSpritesCount == static_cast<int32_t>(G.Sprites.size()) &&
                        G.Sprites.size() <= kMaxSprites && Layers <= Baseline + kMaxExtraLayers &&
                        std::isfinite(G.Player.X) && std::isfinite(G.Player.Y);
        if (!Ok && Failures++ < 5)
            ADD_FAILURE() << "pass " << PlayPasses << ": sprites " << G.Sprites.size() << " (count "
                          << G.ActiveSpritesCount << "), layers " << Layers << " of " << Baseline;
    };
    const TSessionResult Result = RunSession(SimSession(Options));
    ASSERT_EQ(Result.ExitCode, 0) << Result.Error;
    EXPECT_EQ(Failures, 0);
    EXPECT_GT(PlayPasses, kPasses / 2) << "mostly in play";
    EXPECT_GT(FurthestView, 1000) << "got some way into the level";
    RecordProperty("MaxLayers", static_cast<int>(MaxLayers));
    RecordProperty("MaxSprites", static_cast<int>(MaxSprites));
    std::printf("soak: %d play passes, furthest view %d px, best state %d, at most %zu sprites and %zu layers "
                "(%zu at start)\n",
                PlayPasses, FurthestView, BestState, MaxSprites, MaxLayers, Baseline);
}

// A fire player on Level 1 under random keys for 20,000 steps, restarted
// wherever it dies: fire balls by the hundred, all of them removed again.
TEST_F(Gameplay, SoakFirePlayerOnLevel1) {
    G.Patterns = ShippedCatalogue();
    const std::vector<TLevelObject> Level = ShippedLevel1();
    ASSERT_GT(Level.size(), 100u);

    const auto Restart = [&] {
        Load(Level);
        SetPlayerState(3);
        G.Mode = gmPlaying;
    };
    Restart();
    const size_t Baseline = Image32.Layers.size();
    std::mt19937 Random(99);
    const uint16_t Keys[] = {VK_RIGHT, VK_RIGHT, VK_LEFT, VK_SPACE, VK_SPACE, VK_TAB, VK_LCONTROL, VK_W};
    int Thrown = 0, Lives = 0;
    size_t MaxSprites = 0;
    for (int N = 0; N < 20000; ++N) {
        if (Random() % 6 == 0)
            HeadlessSetKey(Keys[Random() % std::size(Keys)], Random() % 3 != 0);
        const int Before = CountKind(kFireBall);
        Pass();
        Thrown += CountKind(kFireBall) > Before;
        MaxSprites = std::max(MaxSprites, G.Sprites.size());
        ASSERT_LE(G.Sprites.size(), kMaxSprites) << "pass " << N;
        ASSERT_LE(Image32.Layers.size(), Baseline + kMaxExtraLayers) << "pass " << N;
        ASSERT_TRUE(std::isfinite(P.X) && std::isfinite(P.Y)) << "pass " << N;
        if (G.Mode != gmPlaying) {
            ++Lives;
            Restart();
        }
    }
    EXPECT_GT(Thrown, 100);
    std::printf("fire soak: %d balls thrown, %d lives lost, at most %zu sprites\n", Thrown, Lives, MaxSprites);
}
