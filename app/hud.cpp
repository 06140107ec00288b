// The heads-up display of play and the developer overlay.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>

#include "app/shell.h"

namespace {

constexpr int32_t kGeneralDigits = 15;    // significant digits of the general format
constexpr int32_t kMinFixedExponent = -5; // below 0.00001 the scientific form is used

constexpr size_t kPanelPic = 0; // GUIBits index
constexpr int32_t kPanelX = 480, kPanelY = 0;
constexpr int32_t kHudTextX = 483, kHudTextY = 3;
constexpr int32_t kPanelEnd = 8; // px at each end of the panel (its rim and nail), kept when it is widened
// px kept free right of the text, which moves left when it is too long to
// start at kHudTextX: the panel's right end and one more, so that the text
// stays on the wood, clear of the rim and the nail.
constexpr int32_t kHudRightMargin = kPanelEnd + 1;
constexpr TColor32 kHudColor = 0xFFFF0000; // opaque red
constexpr int32_t kTextAALevel = 0;

// The panel drawn widened to Width px from (X, kPanelY): its ends as they
// are, the wood between stretched, blended onto Frame.
void DrawWidePanel(const TBitmap32& Panel, TBitmap32& Frame, int32_t X, int32_t Width) {
    const int32_t Wood = Panel.Width - 2 * kPanelEnd, WideWood = Width - 2 * kPanelEnd;
    for (int32_t DX = std::max(0, -X); DX < Width && X + DX < Frame.Width; ++DX) {
        const int32_t SX = DX < kPanelEnd            ? DX
                           : DX >= Width - kPanelEnd ? DX - (Width - Panel.Width)
                                                     : kPanelEnd + (DX - kPanelEnd) * Wood / WideWood;
        for (int32_t Y = 0; Y < Panel.Height && kPanelY + Y < Frame.Height; ++Y) {
            const TColor32 C = PixelAt(Panel, SX, Y);
            TColor32& Dst = Frame.Pixels[static_cast<size_t>(kPanelY + Y) * Frame.Width + X + DX];
            Dst = BlendColor(C, Dst, static_cast<uint8_t>((C >> 24) * Panel.MasterAlpha / 255));
        }
    }
}

} // namespace

std::string FormatGeneral(double Value) {
    if (std::isnan(Value))
        return "NAN";
    if (std::isinf(Value))
        return Value < 0 ? "-INF" : "INF";
    if (Value == 0)
        return "0";
    // d.dddddddddddddde±x, rounded to 15 significant digits.
    char Buf[40];
    std::snprintf(Buf, sizeof Buf, "%.*e", kGeneralDigits - 1, std::fabs(Value));
    std::string Digits;
    const char* P = Buf;
    for (; *P != 'e'; ++P)
        if (*P != '.')
            Digits += *P;
    const int Exponent = std::atoi(P + 1);
    while (Digits.size() > 1 && Digits.back() == '0')
        Digits.pop_back();

    std::string Out = Value < 0 ? "-" : "";
    if (Exponent >= kGeneralDigits || Exponent < kMinFixedExponent) {
        Out += Digits[0];
        if (Digits.size() > 1)
            Out += "." + Digits.substr(1);
        Out += "E" + std::to_string(Exponent);
    } else if (Exponent < 0) {
        Out += "0." + std::string(static_cast<size_t>(-Exponent - 1), '0') + Digits;
    } else {
        const size_t Whole = static_cast<size_t>(Exponent) + 1;
        if (Digits.size() <= Whole) {
            Out += Digits + std::string(Whole - Digits.size(), '0');
        } else {
            Out += Digits.substr(0, Whole) + "." + Digits.substr(Whole);
        }
    }
    return Out;
}

std::string HudText(const TGame& Game) {
    return "Score: " + std::to_string(Game.Numbers.Score) + " Spirits: " + std::to_string(Game.Numbers.Spirits) +
           " Time: " + std::to_string(Game.Numbers.Time);
}

std::vector<TTextLine> OverlayLines(const TfOrv& App) {
    const TGame& G = App.Game;
    const TSprite& P = G.Player;
    std::vector<TTextLine> Lines;
    Lines.push_back({0, 20,
                     "[FPS: " + std::to_string(App.Loop.FPS) + "] [Plunket.X: " + FormatGeneral(P.X) +
                         "] [Plunket.Y: " + FormatGeneral(P.Y) + "] [LevelXPos: " + std::to_string(G.LevelXPos) +
                         "] [Driver == DirectX::DirectDraw] [State: " + std::to_string(P.State) +
                         "] [Score: " + std::to_string(G.Numbers.Score) + "] [FT: " + std::to_string(G.FT) + "]"});
    Lines.push_back({0, 30, "[Delta_X: " + FormatGeneral(P.Delta_X) + "][Delta_Y: " + FormatGeneral(P.Delta_Y) + "]"});
    if (App.Play.LastCollision)
        Lines.push_back({0, 40, "[Collision: ]"});
    const int32_t Count = G.ActiveSpritesCount;
    if (Count > 0 && static_cast<size_t>(Count) <= G.Sprites.size()) {
        const TSprite& Last = G.Sprites[static_cast<size_t>(Count - 1)];
        Lines.push_back({0, 40,
                         "[ActiveSpritesCount: " + std::to_string(Count) +
                             "] [Delta_X: " + FormatGeneral(Last.Delta_X) +
                             "] [Delta_Y: " + FormatGeneral(Last.Delta_Y) + "] [X: " + FormatGeneral(Last.X) + "]"});
    }
    if (App.Play.LastCollision)
        Lines.push_back({0, 50, "[Collision: ]"});
    return Lines;
}

void DrawDevOverlay(const TfOrv& App, TBitmap32& Frame) {
    for (const TTextLine& Line : OverlayLines(App))
        RenderText(Frame, Line.X, Line.Y, Line.Text, kOpaqueWhite, kTextAALevel);
}

int32_t HudTextX(int32_t TextWidth) {
    return std::min(kHudTextX, kViewWidth - kHudRightMargin - TextWidth);
}

void DrawHud(const TGame& Game, const TImageLists& Images, TBitmap32& Frame) {
    const std::string Text = HudText(Game);
    const int32_t Width = Frame.Font ? TextWidth(*Frame.Font, Text) : 0;
    const int32_t TextX = HudTextX(Width);
    // A text moved left has the panel widened under it, the text as far
    // inside its left end as always.
    const TBitmap32& Panel = Images.GUIBits.Bitmaps.at(kPanelPic);
    const int32_t PanelX = std::max(0, std::min(kPanelX, TextX - (kHudTextX - kPanelX)));
    if (PanelX == kPanelX || Panel.Width <= 2 * kPanelEnd)
        DrawTo(Panel, Frame, kPanelX, kPanelY);
    else
        DrawWidePanel(Panel, Frame, PanelX, kPanelX + Panel.Width - PanelX);
    RenderText(Frame, TextX, kHudTextY, Text, kHudColor, kTextAALevel);
}
