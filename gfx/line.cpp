// Lines: Bresenham's steps, clipped to the bitmap, end point left out.
#include "gfx/gfx.h"

#include <algorithm>
#include <cstdlib>

namespace {

// Calls Plot(Pixel) for every point of the line from (X1, Y1) towards (X2, Y2)
// that lies in the bitmap, leaving out (X2, Y2). Along the major axis the line
// takes one pixel per step; the minor coordinate at step I is the nearest one
// to I * DMinor / DMajor (halves away from the start). Steps outside the bitmap
// along the major axis are skipped in closed form, so a line far outside costs
// nothing and a clipped line keeps the pixels it would have had unclipped.
template <class PlotFn>
void TraceLine(TBitmap32& Bmp, int X1, int Y1, int X2, int Y2, PlotFn Plot) {
    if (Bmp.Width <= 0 || Bmp.Height <= 0 ||
        Bmp.Pixels.size() < static_cast<size_t>(Bmp.Width) * static_cast<size_t>(Bmp.Height))
        return;
    const int64_t Dx = int64_t{X2} - X1, Dy = int64_t{Y2} - Y1;
    const bool Steep = std::llabs(Dy) > std::llabs(Dx);
    const int64_t M0 = Steep ? Y1 : X1, N0 = Steep ? X1 : Y1;
    const int64_t DMajor = std::llabs(Steep ? Dy : Dx), DMinor = std::llabs(Steep ? Dx : Dy);
    const int64_t MStep = (Steep ? Dy : Dx) < 0 ? -1 : 1, NStep = (Steep ? Dx : Dy) < 0 ? -1 : 1;
    const int64_t MSize = Steep ? Bmp.Height : Bmp.Width, NSize = Steep ? Bmp.Width : Bmp.Height;
    if (DMajor == 0)
        return;

    // Steps I in [First, Last) keep the major coordinate M0 + MStep * I inside.
    int64_t First, Last;
    if (MStep > 0) {
        First = std::max<int64_t>(0, -M0);
        Last = std::min(DMajor, MSize - M0);
    } else {
        First = std::max<int64_t>(0, M0 - (MSize - 1));
        Last = std::min(DMajor, M0 + 1);
    }
    if (First >= Last)
        return;

    // Minor offset at step I is floor((2 * I * DMinor + DMajor) / (2 * DMajor));
    // 128-bit because the product can pass 2^63 for far-away end points.
    const int64_t Den = 2 * DMajor;
    const __int128 Num = static_cast<__int128>(2) * First * DMinor + DMajor;
    int64_t N = N0 + NStep * static_cast<int64_t>(Num / Den);
    int64_t Err = static_cast<int64_t>(Num % Den);
    int64_t M = M0 + MStep * First;
    for (int64_t I = First; I < Last; ++I, M += MStep) {
        if (N >= 0 && N < NSize) {
            const int64_t X = Steep ? N : M, Y = Steep ? M : N;
            Plot(Bmp.Pixels[static_cast<size_t>(Y * Bmp.Width + X)]);
        }
        Err += 2 * DMinor;
        if (Err >= Den) {
            Err -= Den;
            N += NStep;
        }
    }
}

} // namespace

void LineSet(TBitmap32& Bmp, int X1, int Y1, int X2, int Y2, TColor32 Color) {
    TraceLine(Bmp, X1, Y1, X2, Y2, [Color](TColor32& P) { P = Color; });
}
