// The texts the shell draws: numbers in the general format, the lives screen's
// messages, the HUD and the developer overlay.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <memory>

#include "app/shell.h"
#include "tests/support/support.h"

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

// The HUD's text stays inside the view: where it starts at x 483 it would run
// past the right edge (a long score), it moves left to end 4 px inside.
TEST(Hud, TextEndsInsideTheView) {
    auto World = std::make_unique<TPlayWorld>();
    std::string Error;
    ASSERT_TRUE(SetUpPlayWorld(*World, Error)) << Error;
    TBitmap32& Frame = World->Frame->Bitmap;
    Frame.Font = MakeFont(kShellFontName, kShellFontSize, fsNone, kMonospaceFamily);
    ASSERT_TRUE(Frame.Font->Face) << "no font installed";
    constexpr TColor32 kRed = 0xFFFF0000;
    struct TCase {
        uint32_t Score;
        int32_t Time;
    };
    for (const TCase C : {TCase{0, 300}, TCase{4294967295u, -1}, TCase{123456, 12}}) {
        SCOPED_TRACE(C.Score);
        World->Game.Score = C.Score;
        World->Game.Time = C.Time;
        FillRect(Frame, 0, 0, kViewWidth, kViewHeight, 0xFF000000);
        DrawHud(World->Game, World->Images, Frame);
        int32_t Left = kViewWidth, Right = -1; // of the red text's pixels
        for (int32_t Y = 0; Y < 20; ++Y)
            for (int32_t X = 0; X < kViewWidth; ++X)
                if (Frame.Pixels[Y * kViewWidth + X] == kRed) {
                    Left = std::min(Left, X);
                    Right = std::max(Right, X);
                }
        ASSERT_GE(Right, 0) << "no text drawn";
        const int32_t Width = TextWidth(*Frame.Font, HudText(World->Game));
        EXPECT_LT(Right, kViewWidth - 4);
        EXPECT_EQ(HudTextX(Width), std::min(483, kViewWidth - 4 - Width));
        EXPECT_GE(Left, HudTextX(Width));
        if (483 + Width <= kViewWidth - 4) {
            EXPECT_GE(Left, 483) << "short text starts where it always did";
            // ... on the panel as it always was.
            TBitmap32 Before;
            SetSize(Before, kViewWidth, kViewHeight);
            FillRect(Before, 0, 0, kViewWidth, kViewHeight, 0xFF000000);
            DrawTo(World->Images.GUIBits.Bitmaps.at(0), Before, 480, 0);
            Before.Font = Frame.Font;
            RenderText(Before, 483, 3, HudText(World->Game), kRed, 0);
            EXPECT_TRUE(Before.Pixels == Frame.Pixels);
        } else {
            // A text moved left lies on wood: the panel is widened under it,
            // to 3 px left of it as at its usual place.
            for (int32_t X = HudTextX(Width) - 3; X < kViewWidth; ++X)
                ASSERT_NE(Frame.Pixels[10 * kViewWidth + X], 0xFF000000u) << "no wood at x " << X;
            EXPECT_EQ(Frame.Pixels[10 * kViewWidth + HudTextX(Width) - 4], 0xFF000000u) << "the panel is wider than the text needs";
        }
    }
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
