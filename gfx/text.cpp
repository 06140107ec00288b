// Text: faces found by FindFontFile, glyphs rendered by FreeType and kept
// in a per-face cache, so drawing the same strings every frame allocates nothing.
#include "gfx/gfx.h"

#include <ft2build.h>
#include FT_FREETYPE_H

#include <algorithm>
#include <cmath>
#include <unordered_map>

namespace {

constexpr double kPixelsPerPoint = 96.0 / 72.0; // the desktop's 96 dpi
constexpr int kMaxPixels = 1000;                // px; bounds the glyph cache of absurd sizes

// The FreeType library, shared by every face and freed after the last one.
struct TFreeType {
    FT_Library Lib = nullptr;
    TFreeType() {
        if (FT_Init_FreeType(&Lib) != 0)
            Lib = nullptr;
    }
    ~TFreeType() {
        if (Lib)
            FT_Done_FreeType(Lib);
    }
};

std::shared_ptr<TFreeType> FreeType() {
    static std::weak_ptr<TFreeType> Shared;
    auto Lib = Shared.lock();
    if (!Lib) {
        Lib = std::make_shared<TFreeType>();
        Shared = Lib;
    }
    return Lib;
}

// One rendered glyph: coverage 0..255 per pixel, placed relative to the pen.
struct TGlyph {
    int Left = 0;                  // px from the pen to the bitmap's left edge
    int Top = 0;                   // px from the baseline up to the bitmap's top row
    int Width = 0;                 // px
    int Height = 0;                // px
    int Advance = 0;               // 1/64 px the pen moves on (the face's design width, unhinted)
    std::vector<uint8_t> Coverage; // Width * Height, row-major
};

// Next code point of UTF-8 text; a byte that does not start a valid sequence
// stands for itself (Latin-1), so no text is ever refused.
uint32_t NextCodePoint(std::string_view Text, size_t& Pos) {
    uint32_t Cp;
    if (const size_t Length = Utf8Sequence(Text, Pos, Cp)) {
        Pos += Length;
        return Cp;
    }
    return static_cast<uint8_t>(Text[Pos++]);
}

} // namespace

struct TFontFace {
    std::shared_ptr<TFreeType> FreeType;
    FT_Face Face = nullptr;
    int Ascender = 0; // px above the baseline
    int Height = 0;   // px, ascender plus descender
    // Glyphs by code point * 2 + (1 when smooth).
    std::unordered_map<uint64_t, TGlyph> Glyphs;

    ~TFontFace() {
        if (Face)
            FT_Done_Face(Face);
    }
};

namespace {

// The glyph of a code point, rendered on first use.
const TGlyph& GlyphOf(TFontFace& Face, uint32_t Cp, bool Smooth) {
    const uint64_t Key = uint64_t{Cp} * 2 + (Smooth ? 1 : 0);
    auto It = Face.Glyphs.find(Key);
    if (It != Face.Glyphs.end())
        return It->second;
    TGlyph& G = Face.Glyphs[Key];
    // Hinted the same way in both modes, so the advance does not depend on the mode.
    if (FT_Load_Char(Face.Face, Cp, FT_LOAD_DEFAULT) != 0 ||
        FT_Render_Glyph(Face.Face->glyph, Smooth ? FT_RENDER_MODE_NORMAL : FT_RENDER_MODE_MONO) != 0)
        return G; // nothing drawn, no advance
    const FT_GlyphSlot Slot = Face.Face->glyph;
    const FT_Bitmap& B = Slot->bitmap;
    G.Left = Slot->bitmap_left;
    G.Top = Slot->bitmap_top;
    G.Width = static_cast<int>(B.width);
    G.Height = static_cast<int>(B.rows);
    // The design advance rather than the hinted one: hinting rounds every
    // glyph up to whole pixels, which makes small text much wider.
    G.Advance = static_cast<int>((Slot->linearHoriAdvance + 512) >> 10);
    G.Coverage.resize(static_cast<size_t>(G.Width) * G.Height);
    for (int Y = 0; Y < G.Height; ++Y) {
        const unsigned char* Row = B.buffer + static_cast<ptrdiff_t>(Y) * B.pitch;
        for (int X = 0; X < G.Width; ++X) {
            uint8_t C;
            if (B.pixel_mode == FT_PIXEL_MODE_MONO)
                C = (Row[X >> 3] & (0x80 >> (X & 7))) ? 255 : 0;
            else if (B.pixel_mode == FT_PIXEL_MODE_GRAY)
                C = static_cast<uint8_t>(B.num_grays == 256 ? Row[X] : Row[X] * 255 / (B.num_grays - 1));
            else
                C = 0;
            G.Coverage[static_cast<size_t>(Y) * G.Width + X] = C;
        }
    }
    return G;
}

// Opens the face in File, sized to Pixels.
std::shared_ptr<TFontFace> OpenFace(const TFontFile& File, int Pixels) {
    auto Face = std::make_shared<TFontFace>();
    Face->FreeType = FreeType();
    if (!Face->FreeType->Lib || FT_New_Face(Face->FreeType->Lib, File.Path.c_str(), File.Index, &Face->Face) != 0) {
        Face->Face = nullptr;
        return nullptr;
    }
    if (FT_Set_Pixel_Sizes(Face->Face, 0, static_cast<FT_UInt>(Pixels)) != 0)
        return nullptr;
    const FT_Size_Metrics& M = Face->Face->size->metrics;
    Face->Ascender = static_cast<int>((M.ascender + 32) >> 6);
    Face->Height = Face->Ascender + static_cast<int>((-M.descender + 32) >> 6);
    return Face;
}

} // namespace

std::shared_ptr<TFont> CreateFont(std::string_view Name, int SizePt, bool Bold, std::string_view Fallback) {
    auto Font = std::make_shared<TFont>();
    Font->Name = std::string(Name);
    Font->Size = SizePt;
    Font->Bold = Bold;
    const TFontFile File = FindFontFile(Name, Bold, Fallback);
    if (File.Path.empty())
        return Font;
    const int Pixels = std::clamp(static_cast<int>(std::lround(SizePt * kPixelsPerPoint)), 1, kMaxPixels);
    Font->Face = OpenFace(File, Pixels);
    return Font;
}

void RenderText(TBitmap32& Bmp, int X, int Y, std::string_view Text, TColor32 Color, int AALevel) {
    if (!Bmp.Font || !Bmp.Font->Face || Bmp.Width <= 0 || Bmp.Height <= 0 ||
        Bmp.Pixels.size() < static_cast<size_t>(Bmp.Width) * static_cast<size_t>(Bmp.Height))
        return;
    const uint32_t ColorAlpha = Color >> 24;
    if (ColorAlpha == 0)
        return;
    TFontFace& Face = *Bmp.Font->Face;
    const bool Smooth = AALevel != 0;
    int64_t Pen64 = int64_t{X} * 64; // 1/64 px
    const int64_t Baseline = int64_t{Y} + Face.Ascender;
    for (size_t Pos = 0; Pos < Text.size();) {
        const TGlyph& G = GlyphOf(Face, NextCodePoint(Text, Pos), Smooth);
        const int64_t Left = (Pen64 + 32) / 64 + G.Left, Top = Baseline - G.Top;
        const int X0 = static_cast<int>(std::clamp<int64_t>(-Left, 0, G.Width));
        const int X1 = static_cast<int>(std::clamp<int64_t>(Bmp.Width - Left, 0, G.Width));
        const int Y0 = static_cast<int>(std::clamp<int64_t>(-Top, 0, G.Height));
        const int Y1 = static_cast<int>(std::clamp<int64_t>(Bmp.Height - Top, 0, G.Height));
        for (int GY = Y0; GY < Y1; ++GY) {
            const uint8_t* Cov = G.Coverage.data() + static_cast<size_t>(GY) * G.Width;
            TColor32* D = Bmp.Pixels.data() + (Top + GY) * Bmp.Width + Left;
            for (int GX = X0; GX < X1; ++GX) {
                const uint32_t A = (Cov[GX] * ColorAlpha + 127) / 255;
                if (A != 0)
                    D[GX] = BlendColor(Color, D[GX], static_cast<uint8_t>(A));
            }
        }
        Pen64 += G.Advance;
    }
}

int TextWidth(const TFont& Font, std::string_view Text) {
    if (!Font.Face)
        return 0;
    int64_t Width64 = 0; // 1/64 px
    for (size_t Pos = 0; Pos < Text.size();)
        Width64 += GlyphOf(*Font.Face, NextCodePoint(Text, Pos), true).Advance;
    return static_cast<int>((Width64 + 63) / 64);
}

int TextHeight(const TFont& Font) {
    return Font.Face ? Font.Face->Height : 0;
}

size_t Utf8Sequence(std::string_view Text, size_t Pos, uint32_t& CodePoint) {
    const auto Byte = [&](size_t K) { return static_cast<uint8_t>(Text[Pos + K]); };
    const uint8_t B0 = Byte(0);
    if (B0 < 0x80) {
        CodePoint = B0;
        return 1;
    }
    const size_t Length = B0 >= 0xC2 && B0 <= 0xDF   ? 2
                          : B0 >= 0xE0 && B0 <= 0xEF ? 3
                          : B0 >= 0xF0 && B0 <= 0xF4 ? 4
                                                     : 0;
    if (Length == 0 || Pos + Length > Text.size())
        return 0;
    uint32_t Cp = B0 & (0x7F >> Length);
    for (size_t K = 1; K < Length; ++K) {
        if ((Byte(K) & 0xC0) != 0x80)
            return 0;
        Cp = (Cp << 6) | (Byte(K) & 0x3F);
    }
    const uint8_t B1 = Byte(1);
    if ((B0 == 0xE0 && B1 < 0xA0) || (B0 == 0xED && B1 >= 0xA0) || (B0 == 0xF0 && B1 < 0x90) ||
        (B0 == 0xF4 && B1 >= 0x90))
        return 0; // overlong, a surrogate, or beyond U+10FFFF
    CodePoint = Cp;
    return Length;
}
