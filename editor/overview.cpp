// The overview: the whole level shrunk into a strip across the bottom of the
// level view, with the view's rectangle on it; a click in the strip scrolls
// the view there. Drawn on a layer of its own above the others, so that with
// the overview off the view is as the editor always drew it.
#include "editor/editor.h"

#include <algorithm>
#include <cmath>

#include "gfx/gfx.h"

namespace {

constexpr int32_t kStripHeight = 76;   // px, at the bottom of the view
constexpr int32_t kMargin = 6;         // px between the strip's edge and the level in it
constexpr double kLevelHeight = 480;   // px, the rows a level is made of
constexpr double kFarAway = 1 << 28;   // px: coordinates beyond are taken as this far
constexpr TColor32 kStripBack = 0xE0181C24;
constexpr TColor32 kSky = 0xFF4C82C4;
constexpr TColor32 kFrame = 0xFF8090A8;
constexpr TColor32 kViewLine = 0xFFFFE070;
constexpr TColor32 kViewShade = 0x60000000;

// Where the level lies in the strip: level px Left at strip px (X, Y), Scale
// strip px per level px.
struct TGeometry {
    double Left, Scale;
    double X, Y;       // strip px of the level's top-left
    double Width;      // strip px of the level's width
    int32_t Top;       // view px of the strip's top
};

double Clamp(double V) {
    return std::isfinite(V) ? std::clamp(V, -kFarAway, kFarAway) : 0.0;
}

// The level's extent (its objects and the view), fitted into the strip.
TGeometry Geometry(const TGame& G) {
    double Left = G.LevelXPos, Right = double(G.LevelXPos) + G.ScreenWidth;
    for (const TLevelObject& Object : G.LevelObjects.Items()) {
        if (!std::isfinite(Object.X1) || !std::isfinite(Object.X2))
            continue;
        Left = std::min(Left, Clamp(Object.X1));
        Right = std::max(Right, Clamp(Object.X2));
    }
    TGeometry Geo{};
    Geo.Top = G.ScreenHeight - kStripHeight;
    const double InnerW = G.ScreenWidth - 2.0 * kMargin, InnerH = kStripHeight - 2.0 * kMargin;
    Geo.Left = Left;
    Geo.Scale = std::min(InnerW / (Right - Left), InnerH / kLevelHeight);
    Geo.Width = (Right - Left) * Geo.Scale;
    Geo.X = (G.ScreenWidth - Geo.Width) / 2;
    Geo.Y = kMargin + (InnerH - kLevelHeight * Geo.Scale) / 2;
    return Geo;
}

// The picture shrunk into the strip rectangle from (X0, Y0) to (X1, Y1),
// within strip rows RowsTop to RowsBottom (exclusive): each strip pixel takes
// the average of the picture's pixels that fall in it, transparent ones
// included, so small objects fade instead of flicker.
void DrawShrunk(TBitmap32& Strip, const TBitmap32& Picture, double X0, double Y0, double Scale, int RowsTop,
                int RowsBottom) {
    const double X1 = X0 + Picture.Width * Scale, Y1 = Y0 + Picture.Height * Scale;
    const int Left = std::max(0, static_cast<int>(std::floor(X0)));
    const int Right = std::min(Strip.Width, static_cast<int>(std::ceil(X1)));
    const int Top = std::max({0, RowsTop, static_cast<int>(std::floor(Y0))});
    const int Bottom = std::min({Strip.Height, RowsBottom, static_cast<int>(std::ceil(Y1))});
    for (int DY = Top; DY < Bottom; ++DY) {
        const int SY0 = std::max(0, static_cast<int>((DY - Y0) / Scale));
        const int SY1 = std::min(Picture.Height, std::max(SY0 + 1, static_cast<int>(std::ceil((DY + 1 - Y0) / Scale))));
        for (int DX = Left; DX < Right; ++DX) {
            const int SX0 = std::max(0, static_cast<int>((DX - X0) / Scale));
            const int SX1 =
                std::min(Picture.Width, std::max(SX0 + 1, static_cast<int>(std::ceil((DX + 1 - X0) / Scale))));
            uint64_t R = 0, Gr = 0, B = 0, A = 0, N = 0;
            for (int SY = SY0; SY < SY1; ++SY)
                for (int SX = SX0; SX < SX1; ++SX) {
                    const TColor32 C = PixelAt(Picture, SX, SY);
                    const uint32_t Alpha = C >> 24;
                    R += ((C >> 16) & 0xFF) * Alpha;
                    Gr += ((C >> 8) & 0xFF) * Alpha;
                    B += (C & 0xFF) * Alpha;
                    A += Alpha;
                    ++N;
                }
            if (A == 0 || N == 0)
                continue;
            const TColor32 Mean = 0xFF000000u | static_cast<TColor32>((R / A) << 16 | (Gr / A) << 8 | (B / A));
            TColor32& Dst = Strip.Pixels[static_cast<size_t>(DY) * Strip.Width + DX];
            Dst = BlendColor(Mean, Dst, static_cast<uint8_t>(A / N));
        }
    }
}

void Outline(TBitmap32& Bmp, int X0, int Y0, int X1, int Y1, TColor32 Color) {
    HorzLine(Bmp, X0, Y0, X1, Color);
    HorzLine(Bmp, X0, Y1, X1, Color);
    for (int Y = Y0; Y <= Y1; ++Y) {
        HorzLine(Bmp, X0, Y, X0, Color);
        HorzLine(Bmp, X1, Y, X1, Color);
    }
}

void DrawStrip(const TGame& G, TBitmap32& Strip) {
    SetSize(Strip, G.ScreenWidth, kStripHeight);
    FillRect(Strip, 0, 0, Strip.Width, Strip.Height, kStripBack);
    const TGeometry Geo = Geometry(G);
    const int X0 = static_cast<int>(std::floor(Geo.X)), Y0 = static_cast<int>(std::floor(Geo.Y));
    const int X1 = static_cast<int>(std::ceil(Geo.X + Geo.Width));
    const int Y1 = static_cast<int>(std::ceil(Geo.Y + kLevelHeight * Geo.Scale));
    FillRect(Strip, X0, Y0, X1, Y1, kSky);
    for (const TLevelObject& Object : G.LevelObjects.Items()) {
        const TBitmap32* Picture = ObjectPicture(G, Object);
        if (!Picture || !std::isfinite(Object.X1) || !std::isfinite(Object.Y1))
            continue;
        // Only the level's rows: a picture reaching below the last row stays
        // out of the strip's margin.
        DrawShrunk(Strip, *Picture, Geo.X + (Clamp(Object.X1) - Geo.Left) * Geo.Scale,
                   Geo.Y + Clamp(Object.Y1) * Geo.Scale, Geo.Scale, Y0, Y1);
    }
    Outline(Strip, X0 - 1, Y0 - 1, X1, Y1, kFrame);
    // The view: shaded outside, outlined.
    const int VX0 = static_cast<int>(std::lround(Geo.X + (G.LevelXPos - Geo.Left) * Geo.Scale));
    const int VX1 = static_cast<int>(std::lround(Geo.X + (G.LevelXPos + G.ScreenWidth - Geo.Left) * Geo.Scale));
    for (int Y = Y0; Y < Y1; ++Y)
        for (int X = X0; X < X1; ++X)
            if (X < VX0 || X >= VX1) {
                TColor32& P = Strip.Pixels[static_cast<size_t>(Y) * Strip.Width + X];
                P = BlendColor(kViewShade | 0xFF000000u, P, kViewShade >> 24);
            }
    Outline(Strip, VX0, Y0 - 1, std::max(VX0, VX1 - 1), Y1, kViewLine);
}

} // namespace

bool InOverview(const TGame& G, const TSelector& Sel, int X, int Y) {
    return Sel.cbOverview && G.Mode == gmEditing && X >= 0 && X < G.ScreenWidth &&
           Y >= G.ScreenHeight - kStripHeight && Y < G.ScreenHeight;
}

void OverviewScroll(TGame& G, const TSelector& Sel, int X) {
    if (!Sel.cbOverview)
        return;
    const TGeometry Geo = Geometry(G);
    ScrollViewTo(G, Geo.Left + (X - Geo.X) / Geo.Scale);
}

void ScrollViewTo(TGame& G, double LevelX) {
    // Whole grid columns, so that the grid lines stay where objects placed
    // before the scroll snapped to.
    const double Left = Clamp(LevelX) - G.ScreenWidth / 2.0;
    G.LevelXPos = static_cast<int32_t>(std::lround(Left / kGridPitch)) * kGridPitch;
    PlaceObjectLayers(G);
}

void DrawOverview(TGame& G, TEditorState& Ed, const TSelector& Sel) {
    if (!Sel.cbOverview) {
        if (Ed.OverviewLayer)
            Ed.OverviewLayer->Visible = false;
        return;
    }
    if (!Ed.OverviewLayer)
        Ed.OverviewLayer = CreateLayer(*G.Image);
    TBitmapLayer& Layer = *Ed.OverviewLayer;
    BringToFront(&Layer);
    Layer.Visible = true;
    DrawStrip(G, Layer.Bitmap);
    Layer.Bitmap.DrawMode = TDrawMode::dmBlend;
    const float Top = static_cast<float>(G.ScreenHeight - kStripHeight);
    Layer.Location = {0, Top, static_cast<float>(G.ScreenWidth), static_cast<float>(G.ScreenHeight)};
}
