// The texts the shell draws: numbers in the general format, the lives screen's
// messages, the HUD and the developer overlay.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <memory>

#include "app/shell.h"

namespace {

TEST(FormatGeneral, FifteenDigitsNoTrailingZeros) {
    const struct {
        double Value;
        const char* Text;
    } Cases[] = {
        {12.5, "12.5"},
        {10, "10"},
        {-0.5, "-0.5"},
        {0, "0"},
        {0.1 + 0.2, "0.3"},                     // 0.30000000000000004 cut to 15 digits
        {2.0 / 3.0, "0.666666666666667"},       // rounded in the last digit
        {123456789012345, "123456789012345"},   // 15 digits stay fixed
        {1e15, "1E15"},                         // a 16th digit left of the point: scientific
        {-1.5e20, "-1.5E20"},
        {0.00001, "0.00001"},                   // the smallest fixed value
        {0.000001, "1E-6"},
        {1.25e-7, "1.25E-7"},
        {99.99999999999999, "100"},             // rounding carries into a new digit
        {-640, "-640"},
        {1e300, "1E300"},
        {std::numeric_limits<double>::quiet_NaN(), "NAN"},
        {-std::numeric_limits<double>::infinity(), "-INF"},
    };
    for (const auto& C : Cases) {
        SCOPED_TRACE(C.Text);
        EXPECT_EQ(FormatGeneral(C.Value), C.Text);
    }
}

TEST(LivesScreen, MessageForEachCount) {
    const struct {
        int32_t Lives;
        const char* Text;
    } Cases[] = {
        {3, "You Have 3 Lives Remaining"},
        {2, "You Have 2 Lives Remaining"},
        {1, "You Have 1 Life Remaining"},
        {0, "You Have Perished!"},
        {-1, ""},  // two lives lost in one step: nothing is drawn
        {12, "You Have 12 Lives Remaining"},
    };
    for (const auto& C : Cases) {
        SCOPED_TRACE(C.Lives);
        EXPECT_EQ(LivesMessage(C.Lives), C.Text);
    }
}

TEST(Hud, ScoreUnsignedSpiritsAndTimeSigned) {
    TGame G{};
    G.Time = 300;
    EXPECT_EQ(HudText(G), "Score: 0 Spirits: 0 Time: 300");
    G.Score = 4294967295u;
    G.Spirits = 7;
    G.Time = -1; // the frame of the step that ran out of time
    EXPECT_EQ(HudText(G), "Score: 4294967295 Spirits: 7 Time: -1");
}

// The overlay's lines, drawn in this order, for the cases of sprites and
// collision (the collision label appears twice, once under the sprite line).
TEST(DevOverlay, LinesAndPlaces) {
    auto App = std::make_unique<TfOrv>();
    TGame& G = App->Game;
    App->Loop.FPS = 60;
    G.Player.X = 12.5;
    G.Player.Y = 10;
    G.Player.Delta_X = -0.5;
    G.Player.Delta_Y = 18;
    G.Player.State = 2;
    G.LevelXPos = 35;
    G.Score = 100;
    G.FT = 16;
    const std::string Line1 = "[FPS: 60] [Plunket.X: 12.5] [Plunket.Y: 10] [LevelXPos: 35] "
                              "[Driver == DirectX::DirectDraw] [State: 2] [Score: 100] [FT: 16]";
    const std::string Line2 = "[Delta_X: -0.5][Delta_Y: 18]";

    const auto Texts = [&] {
        std::vector<std::string> Out;
        for (const TTextLine& L : OverlayLines(*App))
            Out.push_back(std::to_string(L.X) + "," + std::to_string(L.Y) + " " + L.Text);
        return Out;
    };
    using V = std::vector<std::string>;
    EXPECT_EQ(Texts(), (V{"0,20 " + Line1, "0,30 " + Line2}));

    App->Play.LastCollision = true;
    EXPECT_EQ(Texts(), (V{"0,20 " + Line1, "0,30 " + Line2, "0,40 [Collision: ]", "0,50 [Collision: ]"}));

    G.Sprites.resize(2);
    G.ActiveSpritesCount = 2;
    G.Sprites[1].X = 700.25;
    G.Sprites[1].Delta_X = -1;
    G.Sprites[1].Delta_Y = 0.5;
    App->Play.LastCollision = false;
    EXPECT_EQ(Texts(), (V{"0,20 " + Line1, "0,30 " + Line2,
                          "0,40 [ActiveSpritesCount: 2] [Delta_X: -1] [Delta_Y: 0.5] [X: 700.25]"}));
}

} // namespace
