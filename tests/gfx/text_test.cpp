// Text: fonts found or replaced by the default face, drawn in the asked colour.
#include "gfx/gfx.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace {

// Draws short strings onto small transparent bitmaps and judges them by counting and comparing
// pixels, without relying on exact glyph shapes. Canvas supplies a clear bitmap with its font,
// RenderText draws on it, and Touched counts what changed. The last test takes the UTF-8 decoder
// by itself, with the byte strings it must reject.
constexpr TColor32 kInk = 0xFFE03010;

// A transparent 120 x 30 bitmap with the game's overlay font.
TBitmap32 Canvas(bool Bold = false) {
    TBitmap32 Bmp;
    SetSize(Bmp, 120, 30);
    Bmp.Font = CreateFont("Lucidia Console", 8, Bold);
    return Bmp;
}

// Counts correctly only on a bitmap that started out all 0, as Canvas returns it.
size_t Touched(const TBitmap32& Bmp) {
    return Bmp.Pixels.size() - std::count(Bmp.Pixels.begin(), Bmp.Pixels.end(), 0u);
}

} // namespace

TEST(GfxText, MissingFaceFallsBackToTheDefaultAtElevenPixels) {
    const auto Font = CreateFont("Lucidia Console", 8, false);
    ASSERT_TRUE(Font->Face) << "no default face: is fonts-dejavu-core installed?";
    // The font keeps the name and size it was asked for, even when another face stands in.
    EXPECT_EQ(Font->Name, "Lucidia Console");
    EXPECT_EQ(Font->Size, 8);
    // An 11 px face is about 13 px from ascender to descender.
    EXPECT_GE(TextHeight(*Font), 11);
    EXPECT_LE(TextHeight(*Font), 15);
    EXPECT_EQ(TextWidth(*Font, ""), 0);
    EXPECT_GT(TextWidth(*Font, "Score 100"), TextWidth(*Font, "Score"));
    EXPECT_GT(TextWidth(*CreateFont("Lucidia Console", 16, false), "Score"), TextWidth(*Font, "Score"));
}

TEST(GfxText, DrawsInTheGivenColourByAntialiasLevel) {
    for (int AALevel : {0, 4}) {
        SCOPED_TRACE(AALevel);
        TBitmap32 Bmp = Canvas();
        RenderText(Bmp, 2, 2, "Lives 3", kInk, AALevel);
        size_t Full = 0, Partial = 0;
        for (TColor32 P : Bmp.Pixels) {
            if (P == kInk)
                ++Full;
            else if (P != 0) {
                // The ink is opaque, so a blended pixel's alpha is its coverage and can be fed
                // back to BlendColor: a pixel with alpha 0x40 must equal kInk blended at 64.
                ++Partial;
                // Blended over transparent black by the pixel's coverage.
                EXPECT_EQ(P, BlendColor(kInk, 0, static_cast<uint8_t>(P >> 24))) << std::hex << P;
            }
        }
        // Without a minimum of full ink, an empty drawing would pass the level 0 case.
        EXPECT_GT(Full, 5u);
        if (AALevel == 0)
            EXPECT_EQ(Partial, 0u) << "hard edges";
        else
            EXPECT_GT(Partial, 10u) << "smooth edges";
        // Nothing above the box's top or left of its left edge.
        for (int X = 0; X < Bmp.Width; ++X)
            EXPECT_EQ(PixelAt(Bmp, X, 1), 0u);
        for (int Y = 0; Y < Bmp.Height; ++Y)
            EXPECT_EQ(PixelAt(Bmp, 1, Y), 0u);
    }
}

TEST(GfxText, EachCharacterHasItsOwnGlyph) {
    // Each call starts from a fresh canvas at the same spot with hard edges, so two results differ
    // only by their glyphs.
    const auto Drawn = [](std::string_view Text) {
        TBitmap32 Bmp = Canvas();
        RenderText(Bmp, 0, 0, Text, kInk, 0);
        return Bmp.Pixels;
    };
    // One replacement box drawn for every character would make these equal.
    EXPECT_NE(Drawn("ABC"), Drawn("XYZ"));
    EXPECT_NE(Drawn("abc"), Drawn("xyz"));
    EXPECT_EQ(Drawn("\xc3\xa9"), Drawn("\xe9")) << "UTF-8 and a lone Latin-1 byte name the same letter";
    EXPECT_NE(Drawn("\xe9"), Drawn("e"));
}

TEST(GfxText, BoldInksMorePixels) {
    // Same text, size and hard edges, so the counts compare only the weight of the strokes.
    TBitmap32 Plain = Canvas(false), Bold = Canvas(true);
    RenderText(Plain, 0, 0, "Score", kInk, 0);
    RenderText(Bold, 0, 0, "Score", kInk, 0);
    EXPECT_GT(Touched(Bold), Touched(Plain));
}

TEST(GfxText, DrawsNothingWithoutTextFontOrInk) {
    TBitmap32 Bmp = Canvas();
    RenderText(Bmp, 2, 2, "", kInk, 4);
    RenderText(Bmp, 2, 2, "Time", 0x00FFFFFF, 4); // transparent ink
    EXPECT_EQ(Touched(Bmp), 0u);
    // The font goes last: the two calls above had one, so only the missing text or ink kept them
    // from drawing.
    Bmp.Font.reset();
    RenderText(Bmp, 2, 2, "Time", kInk, 4);
    EXPECT_EQ(Touched(Bmp), 0u);
}

TEST(GfxText, ClipsAtTheEdgesAndTakesAnyBytes) {
    TBitmap32 Bmp = Canvas();
    // The first two positions straddle the top left and bottom right corners of the 120 x 30
    // canvas. The others lie far outside, where adding a glyph's offset to INT32_MAX would
    // overflow an int. The text mixes a byte UTF-8 never uses, a whole two-byte sequence and a
    // three-byte one cut short.
    for (auto [X, Y] : {std::pair{-7, -6}, {110, 22}, {-100000, 0}, {INT32_MAX, INT32_MAX}, {INT32_MIN, 5}})
        RenderText(Bmp, X, Y, "Wq\xff\xc3\xa9\xe2\x82", kInk, 4);
    EXPECT_GT(Touched(Bmp), 0u);
}

TEST(GfxText, TranslucentInkBlendsLikeAnyColour) {
    TBitmap32 Bmp = Canvas();
    std::fill(Bmp.Pixels.begin(), Bmp.Pixels.end(), 0xFF000000);
    RenderText(Bmp, 0, 0, "HUD", 0x80FFFFFF, 0);
    // Hard-edged ink at alpha 128 over opaque black: half grey, still opaque.
    EXPECT_NE(std::find(Bmp.Pixels.begin(), Bmp.Pixels.end(), BlendColor(0x80FFFFFF, 0xFF000000, 128)),
              Bmp.Pixels.end());
    // Level 0 has no partial coverage, so a pixel is either untouched or 255 * 128 / 255 = 128 =
    // 0x80 in each colour channel.
    for (TColor32 P : Bmp.Pixels)
        EXPECT_TRUE(P == 0xFF000000 || P == 0xFF808080) << std::hex << P;
}

namespace {

TEST(GfxText, Utf8SequencesAndWhatIsNotOne) {
    struct Case {
        std::string Text;
        size_t Length; // 0: not a sequence
        uint32_t CodePoint;
    } Cases[] = {
        {"A", 1, 'A'},
        {"\xC3\xBC", 2, 0xFC},
        {"\xE2\x82\xAC", 3, 0x20AC},
        {"\xF0\x9F\x98\x80", 4, 0x1F600},
        {"\xF4\x8F\xBF\xBF", 4, 0x10FFFF},
        {"\xC3", 0, 0},             // cut
        {"\x80", 0, 0},             // a stray continuation byte
        {"\xC0\x80", 0, 0},         // overlong
        {"\xE0\x80\x80", 0, 0},     // overlong
        {"\xED\xA0\x80", 0, 0},     // a surrogate
        {"\xF4\x90\x80\x80", 0, 0}, // beyond U+10FFFF
        {"\xF5\x80\x80\x80", 0, 0},
        {"\xE2\x28\xA1", 0, 0}, // a continuation byte missing
    };
    // For E2 82 AC the payload bits are 2, 02 and 2C, giving 0x2000 + 0x80 + 0x2C = 0x20AC.
    for (const Case& C : Cases) {
        SCOPED_TRACE(C.Text);
        uint32_t CodePoint = 0;
        EXPECT_EQ(Utf8Sequence(C.Text, 0, CodePoint), C.Length);
        // The code point is compared only for valid sequences; a length of 0 makes no promise
        // about it.
        if (C.Length != 0) {
            EXPECT_EQ(CodePoint, C.CodePoint);
        }
    }
}

} // namespace
