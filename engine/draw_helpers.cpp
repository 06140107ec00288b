// Drawing and keyboard helpers: colours, the backdrop gradient, overlay layers,
// fonts and the key state.
#include "engine/engine.h"

#include <cmath>

#include "platform/platform.h"

namespace {

// The rounded value's low 8 bits. fmod is exact, so even values far beyond any
// integer type keep their byte; NaN and infinity give 0.
uint32_t LowByte(double Value) {
    const double Rounded = RoundHalfEven(Value);
    if (!std::isfinite(Rounded))
        return 0;
    double Byte = std::fmod(Rounded, 256.0);
    if (Byte < 0)
        Byte += 256.0;
    return static_cast<uint32_t>(Byte);
}

} // namespace

uint32_t ColorOf(const TColorRec& Color) {
    return LowByte(Color.A) << 24 | LowByte(Color.R) << 16 | LowByte(Color.G) << 8 | LowByte(Color.B);
}

// Rows + 1 rows are computed; the last one reaches the end colour and lies just
// below a bitmap of height Rows, so it is clipped like any row outside.
void FillGradient(int32_t R1, int32_t G1, int32_t B1, int32_t R2, int32_t G2, int32_t B2, int32_t Width, int32_t Rows,
                  TBitmapLayer& Layer) {
    TColorRec C{double(R1), double(G1), double(B1), 0.0};
    const double Steps = Rows != 0 ? Rows : 1; // Rows 0 draws one row and never steps
    const double DR = (R2 - double(R1)) / Steps, DG = (G2 - double(G1)) / Steps, DB = (B2 - double(B1)) / Steps;
    // Rows below the bitmap are skipped anyway; stopping there keeps a huge Rows cheap.
    const int32_t LastRow = std::min(Rows, Layer.Bitmap.Height - 1);
    for (int32_t Row = 0; Row <= LastRow; ++Row) {
        HorzLine(Layer.Bitmap, 0, Row, Width, ColorOf(C));
        C.R += DR;
        C.G += DG;
        C.B += DB;
    }
}

void CreateOverlayLayer(TImage32& Image, TBitmapLayer*& Layer) {
    Layer = CreateLayer(Image);
    Layer->Bitmap.DrawMode = TDrawMode::dmBlend;
    Layer->Location = {0, 0, float(Image.Bitmap.Width), float(Image.Bitmap.Height)};
    SetSize(Layer->Bitmap, Image.Bitmap.Width, Image.Bitmap.Height);
}

void CopyPicture(const TBitmap32& Picture, TBitmap32& Dst) {
    Assign(Dst, Picture); // the font stays
    Dst.DrawMode = TDrawMode::dmOpaque;
}

std::shared_ptr<TFont> MakeFont(std::string_view Name, int32_t Size, TFontStyle Style, std::string_view Fallback) {
    return CreateFont(Name, Size, (Style & fsBold) != 0, Fallback);
}

bool KeyDown(uint16_t Key) {
    return PlatformKeyHeld(Key);
}

bool KeyUp(uint16_t Key) {
    return !PlatformKeyHeld(Key);
}

bool KeyPressed(uint16_t Key) {
    return PlatformKeyPressed(Key);
}
