// The overview: the whole level shrunk into a strip across the bottom of the
// level view, with the view's rectangle on it; a click in the strip scrolls
// the view there. Drawn on a layer of its own above the others, so that with
// the overview off the view is as the editor always drew it.
#include "editor/editor.h"

#include <algorithm>
#include <cmath>

#include "gfx/gfx.h"

namespace {

constexpr int32_t kStripHeight = 76; // px
constexpr int32_t kMargin = 6;       // px between the strip's edge and the level in it
constexpr double kLevelHeight = 480; // px, the rows a level is made of
constexpr double kFarAway = 1 << 28; // px: coordinates beyond are taken as this far
constexpr TColor32 kStripBack = 0xE0181C24;
constexpr TColor32 kSky = 0xFF4C82C4;
constexpr TColor32 kFrame = 0xFF8090A8;
constexpr TColor32 kViewLine = 0xFFFFE070;
constexpr TColor32 kViewShade = 0x60000000;

// Where the level lies in the strip: level px Left at strip px (X, Y), Scale
// strip px per level px.
struct TGeometry {
    double Left, Scale;
    double X, Y;  // strip px of the level's top-left
    double Width; // strip px of the level's width
};

double Clamp(double V) {
    return std::isfinite(V) ? std::clamp(V, -kFarAway, kFarAway) : 0.0;
}

// The level's extent (its objects and the view), fitted into the strip.
TGeometry Geometry(const TGame& G, int32_t Span) {
    double Left = G.LevelXPos, Right = double(G.LevelXPos) + Span;
    for (const TLevelObject& Object : G.LevelObjects.Items()) {
        if (!std::isfinite(Object.X1) || !std::isfinite(Object.X2))
            continue;
        Left = std::min(Left, Clamp(Object.X1));
        Right = std::max(Right, Clamp(Object.X2));
    }
    TGeometry Geo{};
    const double InnerW = G.ScreenWidth - 2.0 * kMargin, InnerH = kStripHeight - 2.0 * kMargin;
    Geo.Left = Left;
    Geo.Scale = std::min(InnerW / (Right - Left), InnerH / kLevelHeight);
    Geo.Width = (Right - Left) * Geo.Scale;
    Geo.X = (G.ScreenWidth - Geo.Width) / 2;
    Geo.Y = kMargin + (InnerH - kLevelHeight * Geo.Scale) / 2;
    return Geo;
}

void DrawStrip(const TGame& G, int32_t Span, TBitmap32& Strip) {
    SetSize(Strip, G.ScreenWidth, kStripHeight);
    FillRect(Strip, 0, 0, Strip.Width, Strip.Height, kStripBack);
    const TGeometry Geo = Geometry(G, Span);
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
    DrawOutline(Strip, X0 - 1, Y0 - 1, X1, Y1, kFrame);
    // The view: shaded outside, outlined.
    const int VX0 = static_cast<int>(std::lround(Geo.X + (G.LevelXPos - Geo.Left) * Geo.Scale));
    const int VX1 = static_cast<int>(std::lround(Geo.X + (double(G.LevelXPos) + Span - Geo.Left) * Geo.Scale));
    for (int Y = Y0; Y < Y1; ++Y)
        for (int X = X0; X < X1; ++X)
            if (X < VX0 || X >= VX1) {
                TColor32& P = Strip.Pixels[static_cast<size_t>(Y) * Strip.Width + X];
                P = BlendColor(kViewShade | 0xFF000000u, P, kViewShade >> 24);
            }
    DrawOutline(Strip, VX0, Y0 - 1, std::max(VX0, VX1 - 1), Y1, kViewLine);
}

// The strip's top, in view px: at the view's bottom at zoom 1. Zoomed out the
// level's rows fill only the view's bottom part, which the strip there would
// cover: it goes to the top, over the room above the level.
int32_t StripTop(const TGame& G, const TEditorState& Ed) {
    return Ed.ZoomOut == 1 ? G.ScreenHeight - kStripHeight : 0;
}

} // namespace

bool InOverview(const TGame& G, const TEditorState& Ed, const TSelector& Sel, int X, int Y) {
    const int32_t Top = StripTop(G, Ed);
    return Sel.cbOverview && G.Mode == gmEditing && X >= 0 && X < G.ScreenWidth && Y >= Top && Y < Top + kStripHeight;
}

void OverviewScroll(TGame& G, const TEditorState& Ed, const TSelector& Sel, int X) {
    if (!Sel.cbOverview)
        return;
    const TGeometry Geo = Geometry(G, ViewSpan(G, Ed));
    ScrollViewTo(G, Geo.Left + (X - Geo.X) / Geo.Scale, ViewSpan(G, Ed));
}

void ScrollViewTo(TGame& G, double LevelX, int32_t Span) {
    // Whole grid columns, so that the grid lines stay where objects placed
    // before the scroll snapped to.
    const double Left = Clamp(LevelX) - Span / 2.0;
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
    DrawStrip(G, ViewSpan(G, Ed), Layer.Bitmap);
    Layer.Bitmap.DrawMode = TDrawMode::dmBlend;
    const float Top = static_cast<float>(StripTop(G, Ed));
    Layer.Location = {0, Top, static_cast<float>(G.ScreenWidth), Top + kStripHeight};
}
