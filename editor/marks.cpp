// The marks above the level view: what a group move carries, what a stroke
// paints and what a paste would drop, the outlines of the selection and of
// the picked object, and the selecting rectangle. A layer of their own keeps
// the composed view as the editor always drew it.
#include "editor/editor.h"

#include <algorithm>
#include <cmath>

#include "gfx/gfx.h"

namespace {

constexpr TColor32 kSelectedLine = 0xFF30E0FF; // the selection's outlines
constexpr TColor32 kPickedLine = 0xFFFFD020;   // the picked object's
constexpr TColor32 kOutlineShade = 0xFF181818; // beside both, so that they show on light pictures too
constexpr TColor32 kMarqueeLine = 0xFFFFFFFF;
constexpr TColor32 kMarqueeFill = 0x3030E0FF;
constexpr double kFarAway = 1 << 28; // px: coordinates beyond are taken as this far

bool Anything(const TEditorState& Ed) {
    return !Ed.Selection.empty() || Ed.ObjectPicked || Ed.Marquee.Active || Ed.Paste.Active || Ed.Paint.Active;
}

int ViewPixel(double V) {
    return static_cast<int>(std::floor(std::isfinite(V) ? std::clamp(V, -kFarAway, kFarAway) : -kFarAway));
}

// The outline of a level box moved by (DX, DY), at the view's zoom.
void OutlineBox(const TGame& G, const TEditorState& Ed, TBitmap32& Bmp, double X1, double Y1, double X2, double Y2,
                TColor32 Color) {
    const double L = std::min(X1, X2) - G.LevelXPos, R = std::max(X1, X2) - G.LevelXPos;
    if (R < 0 || L > ViewSpan(G, Ed))
        return;
    const int Left = ViewPixel(ZoomedX(Ed, L)), Top = ViewPixel(ZoomedY(G, Ed, std::min(Y1, Y2)));
    const int Right = ViewPixel(ZoomedX(Ed, R)) - 1, Bottom = ViewPixel(ZoomedY(G, Ed, std::max(Y1, Y2))) - 1;
    // A dark line on each side of the light one: one of the three stands out
    // on any picture, the sky as a yellow item box.
    DrawOutline(Bmp, Left - 1, Top - 1, Right + 1, Bottom + 1, kOutlineShade);
    if (Right - Left >= 2 && Bottom - Top >= 2)
        DrawOutline(Bmp, Left + 1, Top + 1, Right - 1, Bottom - 1, kOutlineShade);
    DrawOutline(Bmp, Left, Top, Right, Bottom, Color);
}

void Outline(const TGame& G, const TEditorState& Ed, TBitmap32& Bmp, const TLevelObject& O, double DX, double DY,
             TColor32 Color) {
    OutlineBox(G, Ed, Bmp, O.X1 + DX, O.Y1 + DY, O.X2 + DX, O.Y2 + DY, Color);
}

void DrawMarquee(const TGame& G, const TEditorState& Ed, TBitmap32& Bmp) {
    const TFloatRect R = MarqueeRect(G, Ed);
    const int L = ViewPixel(ZoomedX(Ed, R.Left - G.LevelXPos)), T = ViewPixel(ZoomedY(G, Ed, R.Top));
    const int Rt = ViewPixel(ZoomedX(Ed, R.Right - G.LevelXPos)), B = ViewPixel(ZoomedY(G, Ed, R.Bottom));
    for (int Y = std::max(T, 0); Y <= std::min(B, Bmp.Height - 1); ++Y)
        for (int X = std::max(L, 0); X <= std::min(Rt, Bmp.Width - 1); ++X)
            Bmp.Pixels[static_cast<size_t>(Y) * Bmp.Width + X] = kMarqueeFill;
    DrawOutline(Bmp, L, T, Rt, B, kMarqueeLine);
}

} // namespace

void DrawMarks(TGame& G, TEditorState& Ed) {
    const bool GroupMove = Ed.Drag.Active && Ed.Drag.Group;
    if (!Anything(Ed)) {
        if (Ed.MarksLayer)
            Ed.MarksLayer->Visible = false;
        return;
    }
    if (!Ed.MarksLayer)
        Ed.MarksLayer = CreateLayer(*G.Image);
    TBitmapLayer& Layer = *Ed.MarksLayer;
    BringToFront(&Layer);
    Layer.Visible = true;
    TBitmap32& Bmp = Layer.Bitmap;
    SetSize(Bmp, G.ScreenWidth, G.ScreenHeight);
    std::fill(Bmp.Pixels.begin(), Bmp.Pixels.end(), 0u);
    Bmp.DrawMode = TDrawMode::dmBlend;
    Layer.Location = {0, 0, float(G.ScreenWidth), float(G.ScreenHeight)};

    const auto& Objects = G.LevelObjects.Items();
    const double MoveX = GroupMove ? Ed.Drag.X1 - Ed.Drag.Start.X1 : 0;
    const double MoveY = GroupMove ? Ed.Drag.Y1 - Ed.Drag.Start.Y1 : 0;
    if (GroupMove)
        for (const uint32_t P : Ed.Selection)
            if (P < Objects.size())
                DrawObjectAt(G, Ed, Bmp, Objects[P], MoveX, MoveY);
    for (const TLevelObject& O : Ed.Paint.Placed)
        DrawObjectAt(G, Ed, Bmp, O, 0, 0);
    if (Ed.Paste.Active)
        for (const TLevelObject& O : Ed.Paste.Objects) {
            DrawObjectAt(G, Ed, Bmp, O, Ed.Paste.DX, Ed.Paste.DY);
            Outline(G, Ed, Bmp, O, Ed.Paste.DX, Ed.Paste.DY, kSelectedLine);
        }
    for (const uint32_t P : Ed.Selection)
        if (P < Objects.size())
            Outline(G, Ed, Bmp, Objects[P], MoveX, MoveY, kSelectedLine);
    if (Ed.ObjectPicked && Ed.PickedObject >= 0 && static_cast<size_t>(Ed.PickedObject) < Objects.size()) {
        const bool Moves = GroupMove && IsSelected(Ed, static_cast<size_t>(Ed.PickedObject));
        Outline(G, Ed, Bmp, Objects[static_cast<size_t>(Ed.PickedObject)], Moves ? MoveX : 0, Moves ? MoveY : 0,
                kPickedLine);
    }
    if (Ed.Marquee.Active)
        DrawMarquee(G, Ed, Bmp);
}
