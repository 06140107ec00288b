// The built-in pictures: every image list and picture decoded from the PNGs
// embedded at build time, checked against the sizes the game relies on (sprites
// take their boxes from their images) and given their draw modes.
#include "engine/engine.h"

#include <cstdio>

#include "engine/embedded_assets.h"

namespace {

constexpr TDrawMode kOpaque = TDrawMode::dmOpaque;
constexpr TDrawMode kBlend = TDrawMode::dmBlend;

// A run of images of one size and draw mode within a list.
struct TImageRun {
    int First, Last;   // indices, both included
    int Width, Height; // px
    TDrawMode Mode;
};

struct TListSpec {
    const char* Folder; // under assets/, also the list's name
    TBitmap32List TImageLists::*List;
    std::initializer_list<TImageRun> Runs; // in index order, covering the list
};

constexpr int kPictureWidth = 640, kPictureHeight = 480; // px

const TListSpec kLists[] = {
    {"Tiles",
     &TImageLists::Tiles,
     {{0, 0, 35, 70, kOpaque},
      {1, 4, 35, 35, kOpaque},
      {5, 5, 70, 140, kBlend},
      {6, 6, 105, 70, kBlend},
      {7, 7, 175, 70, kBlend},
      {8, 8, 105, 70, kBlend},
      {9, 9, 145, 350, kBlend},
      {10, 10, 210, 105, kOpaque},
      {11, 11, 35, 280, kOpaque},
      {12, 12, 35, 35, kOpaque},
      {13, 13, 35, 35, kBlend},
      {14, 14, 35, 35, kOpaque}}},
    {"Anims",
     &TImageLists::Anims,
     {{0, 3, 35, 35, kBlend},
      {4, 7, 35, 70, kBlend},
      {8, 17, 35, 35, kBlend},
      {18, 18, 35, 35, kOpaque},
      {19, 30, 35, 35, kBlend},
      {31, 31, 35, 70, kBlend},
      {32, 32, 75, 480, kBlend},
      {33, 37, 35, 35, kBlend},
      {38, 41, 35, 70, kBlend},
      {42, 46, 35, 35, kBlend},
      {47, 51, 10, 10, kBlend},
      {52, 53, 35, 35, kBlend}}},
    {"MenuGFX", &TImageLists::MenuGFX, {{0, 0, 10, 10, kOpaque}, {1, 6, 250, 50, kBlend}, {7, 7, 10, 10, kBlend}}},
    {"GUIBits", &TImageLists::GUIBits, {{0, 0, 160, 20, kBlend}}},
    {"BricksAnim", &TImageLists::BricksAnim, {{0, 0, 35, 35, kBlend}}},
};

struct TPictureSpec {
    const char* Name; // file "Pictures/<Name>.png"
    TBitmap32 TImageLists::*Picture;
};

const TPictureSpec kPictures[] = {
    {"Image1", &TImageLists::Image1},
    {"Image2", &TImageLists::Image2},
    {"Image3", &TImageLists::Image3},
    {"DeathBack", &TImageLists::DeathBack},
};

// Decodes the embedded file Path and checks its size. False with Error naming
// the file when it is missing, unreadable or of another size.
bool LoadPicture(const std::string& Path, int Width, int Height, TBitmap32& Bmp, std::string& Error) {
    for (const TEmbeddedFile& File : EmbeddedAssets()) {
        if (Path != File.Path)
            continue;
        if (!DecodePng(File.Data, File.Size, Bmp)) {
            Error = "The built-in picture " + Path + " is not a readable PNG";
            return false;
        }
        if (Bmp.Width != Width || Bmp.Height != Height) {
            Error = "The built-in picture " + Path + " is " + std::to_string(Bmp.Width) + " x " +
                    std::to_string(Bmp.Height) + " pixels; the game needs " + std::to_string(Width) + " x " +
                    std::to_string(Height);
            return false;
        }
        return true;
    }
    Error = "The built-in picture " + Path + " is missing";
    return false;
}

std::string ListImagePath(const char* Folder, int Index) {
    char Name[16];
    std::snprintf(Name, sizeof Name, "/%02d.png", Index);
    return Folder + std::string(Name);
}

} // namespace

bool LoadImageLists(TImageLists& Images, std::string& Error) {
    for (const TListSpec& Def : kLists) {
        std::vector<TBitmap32>& Bitmaps = (Images.*Def.List).Bitmaps;
        Bitmaps.clear();
        for (const TImageRun& Run : Def.Runs) {
            for (int Index = Run.First; Index <= Run.Last; ++Index) {
                TBitmap32& Bmp = Bitmaps.emplace_back();
                if (!LoadPicture(ListImagePath(Def.Folder, Index), Run.Width, Run.Height, Bmp, Error))
                    return false;
                Bmp.DrawMode = Run.Mode;
            }
        }
    }
    // The pictures have no alpha of their own: they are always copied opaque.
    for (const TPictureSpec& Def : kPictures) {
        TBitmap32& Bmp = Images.*Def.Picture;
        if (!LoadPicture("Pictures/" + std::string(Def.Name) + ".png", kPictureWidth, kPictureHeight, Bmp, Error))
            return false;
        for (TColor32& Pixel : Bmp.Pixels)
            Pixel |= 0xFF000000;
        Bmp.DrawMode = kOpaque;
    }
    return true;
}
