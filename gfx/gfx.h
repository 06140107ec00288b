// gfx — the bitmap library: 32-bit ARGB bitmaps, drawing, text, bitmap layers,
// the image control that keeps them, and image lists.
//
// Colours are 0xAARRGGBB with straight (not premultiplied) alpha.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

using TColor32 = uint32_t; // 0xAARRGGBB

enum class TDrawMode : uint8_t {
    dmOpaque, // colour values copied, alpha ignored
    dmBlend,  // composited by per-pixel alpha scaled by MasterAlpha
};

// A font face chosen by name and size; the glyph machinery lives in text.cpp.
struct TFontFace; // opaque: FreeType face + glyph cache
struct TFont {
    std::string Name; // face name as asked for ("Lucidia Console")
    int Size = 0;     // points; 8 pt is 11 px
    bool Bold = false;
    std::shared_ptr<TFontFace> Face; // resolved face (fontconfig fallback when Name is missing)
};

struct TBitmap32 {
    int Width = 0;                            // px
    int Height = 0;                           // px
    std::vector<TColor32> Pixels;             // row-major, Width * Height
    TDrawMode DrawMode = TDrawMode::dmOpaque; // how this bitmap is drawn onto another
    uint8_t MasterAlpha = 255;                // 0..255, scales per-pixel alpha in blend mode
    TColor32 OuterColor = 0;                  // colour reported for reads outside the bitmap
    std::shared_ptr<TFont> Font;              // current text font; not copied by Assign
};

struct TFloatRect {
    float Left = 0, Top = 0, Right = 0, Bottom = 0; // view px, single precision
};

struct TImage32;

// A positioned image in the layer list of an image control.
struct TBitmapLayer {
    TBitmap32 Bitmap;
    TFloatRect Location; // view px
    bool Visible = true;
    TImage32* Owner = nullptr; // the image control whose list holds this layer
    uint64_t Place = 0;        // its place in the owner's stack: a higher one lies above
};

// The image control: a bitmap of its own plus a list of layers, lowest first.
struct TImage32 {
    TBitmap32 Bitmap;
    std::vector<std::unique_ptr<TBitmapLayer>> Layers; // by Place, ascending
    uint64_t TopPlace = 0;                             // the highest place given out so far
};

// An image list: images fetched by index are shared, so a draw mode or master
// alpha set on one stays set for every later use.
struct TBitmap32List {
    std::vector<TBitmap32> Bitmaps;
};

// ---------------------------------------------------------------------------
// rounding.cpp
// ---------------------------------------------------------------------------

// The rounding of every real the program turns into a whole number: to the
// nearest, halves to the even neighbour (2.5 gives 2, -2.5 gives -2); zero
// comes out as +0.
double RoundHalfEven(double Value);
// The rounded value as a pixel coordinate, within +-2^28 px: far outside any
// bitmap, yet small enough that sums of a few stay within int32. Infinities
// are clamped there and NaN goes left, so a position that is not a number is
// never drawn. Level files may hold any double.
int32_t PixelOf(double Value);

// ---------------------------------------------------------------------------
// bitmap.cpp
// ---------------------------------------------------------------------------

// Resizes; pixels keep no meaning after a size change unless the size is the
// same (then nothing changes). New pixels are 0.
void SetSize(TBitmap32& Bmp, int Width, int Height);
// Copies size, pixels, draw mode, master alpha and outer colour (not the font).
void Assign(TBitmap32& Dst, const TBitmap32& Src);
// Pixel read with the outer colour outside the bitmap.
TColor32 PixelAt(const TBitmap32& Bmp, int X, int Y);
// Draws Src onto Dst with its top-left at (X, Y), clipped to Dst, by Src's
// draw mode (blend: per-pixel alpha scaled by MasterAlpha; opaque: plain copy).
void DrawTo(const TBitmap32& Src, TBitmap32& Dst, int X, int Y);
// Mirrors left to right in place.
void FlipHorz(TBitmap32& Bmp);
// Sets every pixel of [X1, X2) x [Y1, Y2), clipped.
void FillRect(TBitmap32& Bmp, int X1, int Y1, int X2, int Y2, TColor32 Color);
// Sets pixels X1..X2 (both included) of row Y, clipped; a row outside is skipped.
void HorzLine(TBitmap32& Bmp, int X1, int Y, int X2, TColor32 Color);
// Color composited over Dst with weight Alpha (0..255): each colour channel
// moves from Dst's toward Color's, and the alpha becomes Alpha + DstA * (255 - Alpha) / 255.
TColor32 BlendColor(TColor32 Color, TColor32 Dst, uint8_t Alpha);

// ---------------------------------------------------------------------------
// line.cpp
// ---------------------------------------------------------------------------

// A line clipped to the bitmap that leaves out its end point; its pixels are
// set to Color.
void LineSet(TBitmap32& Bmp, int X1, int Y1, int X2, int Y2, TColor32 Color);

// ---------------------------------------------------------------------------
// shrink.cpp
// ---------------------------------------------------------------------------

// The picture shrunk by Scale (at most 1) with its top-left at (X0, Y0) of
// Dst, within Dst's rows RowsTop to RowsBottom (exclusive): each pixel of Dst
// takes the average of the picture's pixels that fall in it, transparent ones
// included, blended over what is there, so small objects fade instead of
// flicker.
void DrawShrunk(TBitmap32& Dst, const TBitmap32& Picture, double X0, double Y0, double Scale, int RowsTop,
                int RowsBottom);
// The rectangle's four sides, both corners included, set to Color; clipped.
void DrawOutline(TBitmap32& Bmp, int X0, int Y0, int X1, int Y1, TColor32 Color);

// ---------------------------------------------------------------------------
// text.cpp
// ---------------------------------------------------------------------------

// A font file and the face's index in it.
struct TFontFile {
    std::string Path; // empty: no face found
    int Index = 0;
};

// Finds a face by name (FindFontFile). When it is not installed, the best
// face of the generic family Fallback ("monospace") is used, or the system's
// default face when Fallback is empty.
std::shared_ptr<TFont> CreateFont(std::string_view Name, int SizePt, bool Bold, std::string_view Fallback = {});
// Draws Text with Bmp's current font, top-left at (X, Y). AALevel 0 draws hard
// edges, 4 smooth ones. Does nothing when the bitmap has no font.
void RenderText(TBitmap32& Bmp, int X, int Y, std::string_view Text, TColor32 Color, int AALevel);
// Width and height in px of Text in Font.
int TextWidth(const TFont& Font, std::string_view Text);
int TextHeight(const TFont& Font);
// The code point of the valid UTF-8 sequence at Text[Pos] and its length in
// bytes (1 for ASCII); 0 where the bytes there are not valid UTF-8: a stray or
// cut sequence, an overlong form, a surrogate, or beyond U+10FFFF.
size_t Utf8Sequence(std::string_view Text, size_t Pos, uint32_t& CodePoint);

// ---------------------------------------------------------------------------
// layers.cpp
// ---------------------------------------------------------------------------

// Appends a new layer with an empty bitmap on top of the list.
TBitmapLayer* CreateLayer(TImage32& Image);
// A place on top of the stack, for a layer made in it later: layers that
// would show nothing yet need not be in the list to keep their order.
uint64_t ReservePlace(TImage32& Image);
// A new layer with an empty bitmap at Place (one ReservePlace gave, or 0 for
// the bottom): above every layer of a lower place, below every higher one.
TBitmapLayer* CreateLayerAt(TImage32& Image, uint64_t Place);
// Removes the layer from its owner's list and frees it (and its bitmap).
void DestroyLayer(TBitmapLayer* Layer);
// Moves the layer above every other one of its owner's list.
void BringToFront(TBitmapLayer* Layer);
// Draws the control's bitmap and then every visible layer, lowest first, at its
// location's rounded top-left, onto Out (sized to the control's bitmap).
void ComposeImage(const TImage32& Image, TBitmap32& Out);

// ---------------------------------------------------------------------------
// png.cpp
// ---------------------------------------------------------------------------

// Decodes a PNG held in memory (any colour type) into Bmp; false on bad data.
bool DecodePng(const uint8_t* Data, size_t Size, TBitmap32& Bmp);
// Encodes the bitmap as an RGBA PNG (alpha forced opaque when Opaque is set).
std::vector<uint8_t> EncodePng(const TBitmap32& Bmp, bool Opaque);

// ---------------------------------------------------------------------------
// font_fontconfig.cpp (Linux), platform/web/font_embedded_web.cpp (the browser)
// ---------------------------------------------------------------------------

// The file of the best face of family Name at the weight. When Name is not
// installed, that of the generic family Fallback ("monospace"), or of the
// default face when Fallback is empty; an empty path when there is none.
TFontFile FindFontFile(std::string_view Name, bool Bold, std::string_view Fallback);
