// Pictures for reviewing levels and art: a whole level as the editor shows it,
// and a contact sheet of every built-in image.
#include "tools/orv_level/orv_level.h"

#include <cmath>

namespace {

constexpr int64_t kMaxLevelWidth = 32768; // px; keeps a wild coordinate from asking for gigabytes

constexpr int kSheetWidth = 1400;                     // px
constexpr int kMargin = 12, kGap = 10, kLabelGap = 2; // px
constexpr int kCheckerCell = 5;                       // px; shows where images are transparent
constexpr TColor32 kSheetBack = 0xFF1E2430, kHeadingColor = 0xFFFFD060, kLabelColor = 0xFFE0E0E0;
constexpr TColor32 kCheckerLight = 0xFF8C8C8C, kCheckerDark = 0xFF5C5C5C;
constexpr int kLabelPt = 9;

// The picture is borrowed, not owned: it must stay at the same address until both passes of
// LayOutSheet are done.
struct TSheetItem {
    const TBitmap32* Image;
    std::string Label;
};

struct TSheetGroup {
    std::string Title;
    std::vector<TSheetItem> Items;
};

// A half-size copy (2 x 2 box average), for the 640 x 480 pictures.
TBitmap32 HalfSize(const TBitmap32& Src) {
    TBitmap32 Out;
    // An odd last row or column is dropped, a width of 5 giving 2, so the 2 x 2 block read below
    // always lies inside the source.
    SetSize(Out, Src.Width / 2, Src.Height / 2);
    Out.DrawMode = Src.DrawMode;
    for (int Y = 0; Y < Out.Height; ++Y)
        for (int X = 0; X < Out.Width; ++X) {
            uint32_t Sum[4] = {};
            for (int K = 0; K < 4; ++K) {
                // K runs through the block as (0,0), (1,0), (0,1), (1,1): K % 2 is the column and
                // K / 2 the row.
                const TColor32 P = PixelAt(Src, 2 * X + K % 2, 2 * Y + K / 2);
                for (int C = 0; C < 4; ++C)
                    Sum[C] += P >> (8 * C) & 0xFF;
            }
            TColor32 Pixel = 0;
            // Each 8-bit channel is averaged by itself, and adding 2 rounds to the nearest value:
            // a sum of 43 gives 45 / 4 = 11. The largest sum, 1020, gives 1022 / 4 = 255, so no
            // channel spills into the next.
            for (int C = 0; C < 4; ++C)
                Pixel |= (Sum[C] + 2) / 4 << (8 * C);
            Out.Pixels[static_cast<size_t>(Y) * Out.Width + X] = Pixel;
        }
    return Out;
}

void DrawChecker(TBitmap32& Out, int Left, int Top, int Width, int Height) {
    // The cells are cut at the right and bottom edges, so the pattern covers exactly the picture's
    // area and not the gap or label around it.
    for (int Y = 0; Y < Height; Y += kCheckerCell)
        for (int X = 0; X < Width; X += kCheckerCell)
            FillRect(Out, Left + X, Top + Y, Left + std::min(X + kCheckerCell, Width),
                     Top + std::min(Y + kCheckerCell, Height),
                     (X / kCheckerCell + Y / kCheckerCell) % 2 ? kCheckerDark : kCheckerLight);
}

// Lays the groups out in rows; draws them when Out is given. Returns the height used.
int LayOutSheet(const std::vector<TSheetGroup>& Groups, const TFont& Font, TBitmap32* Out) {
    // Runs twice with the same groups and font: first without Out to learn the height, then with
    // it to draw. Everything that moves X or Y must stay outside the "if (Out)" blocks, or the
    // measured height would no longer fit what is drawn.
    const int LabelHeight = TextHeight(Font);
    int Y = kMargin;
    for (const TSheetGroup& Group : Groups) {
        if (Out)
            RenderText(*Out, kMargin, Y, Group.Title, kHeadingColor, 4);
        Y += LabelHeight + kGap;
        int X = kMargin, RowHeight = 0;
        for (const TSheetItem& Item : Group.Items) {
            const TBitmap32& Image = *Item.Image;
            // A label wider than its picture widens the cell, so neighbouring labels do not run
            // into each other.
            const int CellWidth = std::max(Image.Width, TextWidth(Font, Item.Label));
            // Cells may reach x 1388 (1400 - 12): one 100 wide at X 1300 would end at 1400 and
            // starts a new row. The test on X keeps an overwide item at the left margin instead of
            // leaving an empty row before it.
            if (X > kMargin && X + CellWidth > kSheetWidth - kMargin) {
                X = kMargin;
                Y += RowHeight + kGap;
                RowHeight = 0;
            }
            if (Out) {
                DrawChecker(*Out, X, Y, Image.Width, Image.Height);
                DrawTo(Image, *Out, X, Y);
                RenderText(*Out, X, Y + Image.Height + kLabelGap, Item.Label, kLabelColor, 4);
            }
            X += CellWidth + kGap;
            // The row is as high as its tallest picture with its label. It is known once the whole
            // row is placed, which is why Y moves on at the next wrap or after the group.
            RowHeight = std::max(RowHeight, Image.Height + kLabelGap + LabelHeight);
        }
        Y += RowHeight + 2 * kGap;
    }
    return Y + kMargin;
}

} // namespace

// Works in two steps: first it collects the pictures with their places, which gives the width,
// then it sizes Out and draws. The blended draw mode set on Images.Tiles remains on the caller's
// lists afterwards.
void RenderLevel(const std::vector<TLevelObject>& Objects, const TPIDs& Patterns, TImageLists& Images, bool ByDrawOrder,
                 TBitmap32& Out, std::string& Note) {
    // A bare game holding just the catalogue and the tile pictures, since ObjectPicture looks an
    // object's picture up through a game.
    TGame Game{};
    Game.Patterns = Patterns;
    AttachImages(Game, nullptr, &Images.Tiles);
    // The editor draws every pattern picture blended.
    for (TBitmap32& Tile : Images.Tiles.Bitmaps)
        Tile.DrawMode = TDrawMode::dmBlend;
    struct TPlaced {
        const TBitmap32* Picture;
        int32_t X, Y; // px
    };
    std::vector<TPlaced> Placed;
    // Starting from one view width means that an empty level still gives a full screen of
    // backdrop.
    int64_t Right = kViewWidth;
    // Without ByDrawOrder both bounds are 0, so the loop makes one pass in list order and the draw
    // order is not tested. With it, each pass takes the objects of its own draw order, and values
    // outside the passes match none.
    const uint32_t FirstPass = ByDrawOrder ? kFirstPass : 0, LastPass = ByDrawOrder ? kLastPass : 0;
    for (uint32_t Pass = FirstPass; Pass <= LastPass; ++Pass)
        for (const TLevelObject& Object : Objects) {
            const TBitmap32* Picture = ObjectPicture(Game, Object);
            if (!Picture || !std::isfinite(Object.X1) || !std::isfinite(Object.Y1) ||
                (ByDrawOrder && Object.DrawOrder != Pass))
                continue; // no picture, no place to draw it, or not in this pass
            const TPlaced P{Picture, PixelOf(Object.X1), PixelOf(Object.Y1)};
            Placed.push_back(P);
            // Added in 64 bits, because a picture placed near the largest 32-bit x would overflow
            // an int.
            Right = std::max<int64_t>(Right, int64_t{P.X} + Picture->Width);
        }
    Note.clear();
    // Must come before the cast to int in SetSize. The objects beyond the cut stay in Placed, and
    // Note is how the caller learns that the picture is incomplete.
    if (Right > kMaxLevelWidth) {
        Note = "the level reaches x " + std::to_string(Right) + "; the picture is cut at " +
               std::to_string(kMaxLevelWidth);
        Right = kMaxLevelWidth;
    }
    SetSize(Out, static_cast<int>(Right), kViewHeight);
    Out.DrawMode = TDrawMode::dmOpaque;
    // The backdrop is one view wide and is repeated along the level, before the objects because
    // they are painted over it.
    for (int X = 0; X < Out.Width; X += kViewWidth)
        DrawTo(Images.Image1, Out, X, 0);
    // Placed is in painting order: a later entry covers an earlier one.
    for (const TPlaced& P : Placed)
        DrawTo(*P.Picture, Out, P.X, P.Y);
}

void DrawContactSheet(const TImageLists& Images, TBitmap32& Out) {
    std::vector<TSheetGroup> Groups;
    const auto AddList = [&Groups](const char* Name, const TBitmap32List& List) {
        TSheetGroup& Group = Groups.emplace_back();
        const size_t Count = List.Bitmaps.size();
        Group.Title = std::string(Name) + " (" + std::to_string(Count) + (Count == 1 ? " image)" : " images)");
        // The label is the image's index in its list, counted from 0. The item points into the
        // caller's Images, which is not changed here.
        for (size_t I = 0; I < List.Bitmaps.size(); ++I)
            Group.Items.push_back({&List.Bitmaps[I], std::to_string(I)});
    };
    AddList("Tiles", Images.Tiles);
    AddList("Anims", Images.Anims);
    AddList("MenuGFX", Images.MenuGFX);
    AddList("GUIBits", Images.GUIBits);
    AddList("BricksAnim", Images.BricksAnim);
    const std::pair<const char*, const TBitmap32*> Pictures[] = {{"Image1", &Images.Image1},
                                                                 {"Image2", &Images.Image2},
                                                                 {"Image3", &Images.Image3},
                                                                 {"DeathBack", &Images.DeathBack}};
    std::vector<TBitmap32> Halves;
    // The items keep pointers to elements of Halves. Without the reserved room, a later push_back
    // could move the elements and leave those pointers dangling.
    Halves.reserve(std::size(Pictures));
    TSheetGroup& PictureGroup = Groups.emplace_back();
    PictureGroup.Title = "Pictures (640 x 480, shown at half size)";
    for (const auto& [Name, Picture] : Pictures) {
        Halves.push_back(HalfSize(*Picture));
        PictureGroup.Items.push_back({&Halves.back(), Name});
    }

    const std::shared_ptr<TFont> Font = CreateFont("DejaVu Sans", kLabelPt, false);
    // The measuring pass supplies the height, and the sheet must have its size and background
    // before the second pass draws on it.
    SetSize(Out, kSheetWidth, LayOutSheet(Groups, *Font, nullptr));
    Out.DrawMode = TDrawMode::dmOpaque;
    // RenderText is handed no font, so the sheet carries the same one that the layout measures
    // with.
    Out.Font = Font;
    FillRect(Out, 0, 0, Out.Width, Out.Height, kSheetBack);
    LayOutSheet(Groups, *Font, &Out);
}
