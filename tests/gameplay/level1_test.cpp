// Level 1 as shipped: the enemies on the block mesa wake standing on its top,
// and the committed crossing script takes the player from the start to the
// castle at the level's right end without losing a life.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "gameplay/gameplay.h"
#include "tests/app/sim_fixture.h"
#include "tests/gameplay/play_fixture.h"

namespace {

bool IsNamed(const TLevelObject& O, std::string_view Name) {
    return StrView(O.Name) == Name;
}

} // namespace

// A woken enemy falls in its first steps, before it has been drawn and so
// before it has a height: the upper block of each mesa column must catch it.
TEST_F(Gameplay, Level1MesaEnemiesWakeStandingOnTheMesaTop) {
    G.Patterns = ShippedCatalogue();
    const std::vector<TLevelObject> Level = ShippedLevel1();
    // The mesa's enemies: enemy starts standing on a block.
    std::vector<TLevelObject> OnMesa;
    for (const TLevelObject& E : Level)
        if (E.Collider == 100 && std::any_of(Level.begin(), Level.end(), [&](const TLevelObject& B) {
                return IsNamed(B, "Block") && B.Y1 == E.Y2 && B.X1 == E.X1;
            }))
            OnMesa.push_back(E);
    ASSERT_EQ(OnMesa.size(), 2u);
    const double Top = OnMesa[0].Y2;

    Load(Level);
    // The player waits on the ground left of the mesa, the view over both enemies.
    StandPlayer(OnMesa[0].X1 - 6 * 35);
    G.LevelXPos = static_cast<int32_t>(OnMesa[0].X1) - 320;
    PlaceObjectLayers(G);
    for (int N = 0; N < 40; ++N)
        Pass();

    int Standing = 0;
    for (const TSprite& S : G.Sprites)
        if (IsKind(S, "Enemy1") && S.X > OnMesa[0].X1 - 100 && S.X < OnMesa[1].X2) {
            EXPECT_EQ(S.Y, Top + 3 - S.Height) << "enemy at x " << S.X;
            EXPECT_EQ(S.Height, 35);
            ++Standing;
        }
    EXPECT_EQ(Standing, 2);
}

// tests/gameplay/level1_crossing.txt: New Game, then Right held through the
// level with jumps over pits, pipes and enemies (some stomped), into the yard
// in front of the end walls.
TEST(GameplayLevel1, TheCrossingScriptReachesTheCastleWithoutLosingALife) {
    std::ifstream In(ORV_SOURCE_DIR "/tests/gameplay/level1_crossing.txt");
    const std::string Script{std::istreambuf_iterator<char>(In), std::istreambuf_iterator<char>()};
    ASSERT_FALSE(Script.empty());
    simtest::TDataDir Dir;
    const simtest::TRun Run = simtest::RunGame(Dir, {.Script = Script, .Passes = 1800});
    ASSERT_EQ(Run.Result.ExitCode, 0) << Run.Result.Error;

    double Furthest = 0;
    for (size_t I = 1; I < Run.Passes.size(); ++I) {
        const simtest::TPass& P = Run.Passes[I];
        ASSERT_EQ(P.Mode, gmPlaying) << "pass " << I;
        ASSERT_EQ(P.Lives, 3) << "pass " << I;
        Furthest = std::max(Furthest, P.PlayerX);
    }
    // The level ends in walls of columns behind the castle; the player walks up to them.
    const std::vector<TLevelObject> Level = ShippedLevel1();
    const auto Castle =
        std::find_if(Level.begin(), Level.end(), [](const TLevelObject& O) { return IsNamed(O, "Castle"); });
    ASSERT_NE(Castle, Level.end());
    double EndWall = 1e9;
    for (const TLevelObject& O : Level)
        if (IsNamed(O, "Column") && O.X1 > Castle->X1)
            EndWall = std::min(EndWall, O.X1);
    EXPECT_GE(Furthest + 35, EndWall - 8) << "the player stopped at x " << Furthest;
}

// The fixtures' catalogue stands for the shipped one, byte for byte.
TEST(GameplayLevel1, TheTestsCatalogueIsTheShippedOne) {
    const TPIDs Shipped = ShippedCatalogue(), Ours = GameCatalogue();
    ASSERT_EQ(Shipped.size(), Ours.size());
    for (size_t I = 0; I < Ours.size(); ++I)
        EXPECT_EQ(std::memcmp(&Shipped[I], &Ours[I], sizeof(TPatternRec)), 0) << "pattern " << Ours[I].ID;
}
