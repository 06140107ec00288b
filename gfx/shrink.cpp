// Pictures drawn shrunk, and outlines.
#include "gfx/gfx.h"

#include <algorithm>
#include <cmath>

// Each destination pixel left after clipping is mapped back through Scale to a block of picture
// pixels, whose mean colour is blended in by their mean alpha. Outlines are built wholly from
// HorzLine, sides included, as runs one pixel wide.
void DrawShrunk(TBitmap32& Dst, const TBitmap32& Picture, double X0, double Y0, double Scale, int RowsTop,
                int RowsBottom) {
    const double X1 = X0 + Picture.Width * Scale, Y1 = Y0 + Picture.Height * Scale;
    const int Left = std::max(0, static_cast<int>(std::floor(X0)));
    const int Right = std::min(Dst.Width, static_cast<int>(std::ceil(X1)));
    const int Top = std::max({0, RowsTop, static_cast<int>(std::floor(Y0))});
    const int Bottom = std::min({Dst.Height, RowsBottom, static_cast<int>(std::ceil(Y1))});
    for (int DY = Top; DY < Bottom; ++DY) {
        const int SY0 = std::max(0, static_cast<int>((DY - Y0) / Scale));
        // Partly covered rows count whole, for both neighbours: at Scale 0.4 and Y0 0, DY 0 reads
        // rows 0 to 2 and DY 1 rows 2 to 4.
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
                    // Weighting by alpha keeps the colour of transparent pixels out of the mean.
                    R += ((C >> 16) & 0xFF) * Alpha;
                    Gr += ((C >> 8) & 0xFF) * Alpha;
                    B += (C & 0xFF) * Alpha;
                    A += Alpha;
                    ++N;
                }
            // A is a divisor below; a wholly transparent block leaves Dst as it was.
            if (A == 0 || N == 0)
                continue;
            const TColor32 Mean = 0xFF000000u | static_cast<TColor32>((R / A) << 16 | (Gr / A) << 8 | (B / A));
            TColor32& Out = Dst.Pixels[static_cast<size_t>(DY) * Dst.Width + DX];
            // N counts transparent pixels too: one opaque pixel among four gives 255 / 4 = 63.
            Out = BlendColor(Mean, Out, static_cast<uint8_t>(A / N));
        }
    }
}

void DrawOutline(TBitmap32& Bmp, int X0, int Y0, int X1, int Y1, TColor32 Color) {
    HorzLine(Bmp, X0, Y0, X1, Color);
    HorzLine(Bmp, X0, Y1, X1, Color);
    // Clamping the rows here spares a long loop when corners lie far outside.
    for (int Y = std::max(Y0, 0); Y <= std::min(Y1, Bmp.Height - 1); ++Y) {
        HorzLine(Bmp, X0, Y, X0, Color);
        HorzLine(Bmp, X1, Y, X1, Color);
    }
}
