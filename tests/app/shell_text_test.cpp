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
        {0.1 + 0.2, "0.3"},                   // 0.30000000000000004 cut to 15 digits
        {2.0 / 3.0, "0.666666666666667"},     // rounded in the last digit
        {123456789012345, "123456789012345"}, // 15 digits stay fixed
        {1e15, "1E15"},                       // a 16th digit left of the point: scientific
        {-1.5e20, "-1.5E20"},
        {0.00001, "0.00001"}, // the smallest fixed value
        {0.000001, "1E-6"},
        {1.25e-7, "1.25E-7"},
        {99.99999999999999, "100"}, // rounding carries into a new digit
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
        {-1, ""}, // two lives lost in one step: nothing is drawn
        {12, "You Have 12 Lives Remaining"},
    };
    for (const auto& C : Cases) {
        SCOPED_TRACE(C.Lives);
        EXPECT_EQ(LivesMessage(C.Lives), C.Text);
    }
}

TEST(Hud, ScoreUnsignedSpiritsAndTimeSigned) {
    TGame G{};
    G.Numbers.Time = 300;
    EXPECT_EQ(HudText(G), "Score: 0 Spirits: 0 Time: 300");
    G.Numbers.Score = 4294967295u;
    G.Numbers.Spirits = 7;
    G.Numbers.Time = -1; // the frame of the step that ran out of time
    EXPECT_EQ(HudText(G), "Score: 4294967295 Spirits: 7 Time: -1");
}

// The HUD's panel shows whole at every score and time the counters reach:
// its dark border complete and inside the view, the text inside the border
// and clear of the panel's ends. Where the text starts at x 483 it would run
// into the right end (a long score), it moves left and the panel widens
// under it; a text that fits is drawn exactly as the panel always was.
TEST(Hud, PanelWholeWithTheTextInsideItsBorder) {
    auto World = std::make_unique<TPlayWorld>();
    std::string Error;
    ASSERT_TRUE(SetUpPlayWorld(*World, Error)) << Error;
    TBitmap32& Frame = World->Frame->Bitmap;
    Frame.Font = MakeFont(kShellFontName, kShellFontSize, fsNone, kMonospaceFamily);
    ASSERT_TRUE(Frame.Font->Face) << "no font installed";
    constexpr TColor32 kRed = 0xFFFF0000, kBorder = 0xFF6E4222, kSky = 0xFF000000;
    constexpr int32_t kPanelHeight = 20, kPanelEnd = 8;
    struct TCase {
        uint32_t Score;
        int32_t Spirits, Time;
    };
    for (const TCase C : {TCase{0, 0, 300}, TCase{200, 0, 300}, TCase{99999999, 0, -1}, TCase{123456, 5, 12},
                          TCase{4294967295u, INT32_MAX, INT32_MIN}}) {
        SCOPED_TRACE(HudText(World->Game));
        World->Game.Numbers.Score = C.Score;
        World->Game.Numbers.Spirits = C.Spirits;
        World->Game.Numbers.Time = C.Time;
        FillRect(Frame, 0, 0, kViewWidth, kViewHeight, kSky);
        DrawHud(World->Game, World->Images, Frame);
        const auto At = [&](int32_t X, int32_t Y) { return Frame.Pixels[Y * kViewWidth + X]; };
        // The panel: from its left border, found on its middle row, to x 639.
        int32_t PanelLeft = 0;
        while (PanelLeft < kViewWidth && At(PanelLeft, kPanelHeight / 2) == kSky)
            ++PanelLeft;
        ASSERT_LT(PanelLeft, kViewWidth - 2 * kPanelEnd) << "no panel";
        for (int32_t Y = 2; Y < kPanelHeight - 2; ++Y) {
            EXPECT_EQ(At(PanelLeft, Y), kBorder) << "left border, y " << Y;
            EXPECT_EQ(At(kViewWidth - 1, Y), kBorder) << "right border, y " << Y;
        }
        for (int32_t X = PanelLeft + 2; X < kViewWidth - 2; ++X) {
            ASSERT_EQ(At(X, 0), kBorder) << "top border, x " << X;
            ASSERT_EQ(At(X, kPanelHeight - 1), kBorder) << "bottom border, x " << X;
        }
        int32_t Left = kViewWidth, Right = -1, Top = kViewHeight, Bottom = -1; // of the red text's pixels
        for (int32_t Y = 0; Y < kViewHeight; ++Y)
            for (int32_t X = 0; X < kViewWidth; ++X)
                if (At(X, Y) == kRed) {
                    Left = std::min(Left, X);
                    Right = std::max(Right, X);
                    Top = std::min(Top, Y);
                    Bottom = std::max(Bottom, Y);
                }
        ASSERT_GE(Right, 0) << "no text drawn";
        EXPECT_GT(Left, PanelLeft + 1);
        EXPECT_LT(Right, kViewWidth - kPanelEnd) << "clear of the right end's rim and nail";
        EXPECT_GT(Top, 1);
        EXPECT_LT(Bottom, kPanelHeight - 2);
        const int32_t Width = TextWidth(*Frame.Font, HudText(World->Game));
        EXPECT_EQ(HudTextX(Width), std::min(483, kViewWidth - kPanelEnd - 1 - Width));
        if (HudTextX(Width) == 483) {
            // Drawn as it always was.
            TBitmap32 Before;
            SetSize(Before, kViewWidth, kViewHeight);
            FillRect(Before, 0, 0, kViewWidth, kViewHeight, kSky);
            DrawTo(World->Images.GUIBits.Bitmaps.at(0), Before, 480, 0);
            Before.Font = Frame.Font;
            RenderText(Before, 483, 3, HudText(World->Game), kRed, 0);
            EXPECT_TRUE(Before.Pixels == Frame.Pixels);
        } else {
            EXPECT_EQ(PanelLeft, HudTextX(Width) - 3) << "the text as far inside the panel's left end as always";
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
    G.Numbers.Score = 100;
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
