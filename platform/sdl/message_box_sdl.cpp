// The program's own message box, for when the system's cannot be shown (SDL's
// box needs a helper program that many desktops lack) or the player asks for
// it (ORV_MESSAGE_BOX=own): a caption, the text and OK, drawn over the picture
// in the game's window (the level view's when the game's is not open) at the
// scale of that picture. It waits, as the system's box does, until Return,
// Enter, ESC or Space is pressed, OK is clicked or the window is closed.
#include "platform/sdl/sdl_state.h"

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "gfx/gfx.h"

namespace {

constexpr int kViewW = 640, kViewH = 480;   // the picture the box lies on, view px
constexpr int kBoxWidth = 440;              // view px
constexpr int kPad = 10;                    // view px around the text
constexpr int kCaptionHeight = 22;          // view px
constexpr int kButtonW = 72, kButtonH = 24; // view px
constexpr int kFontPt = 9;
constexpr std::string_view kFontFamily = "DejaVu Sans";
constexpr TColor32 kFrameColor = 0xFF000000, kCaptionColor = 0xFF27406E, kBodyColor = 0xFFE8E8E8;
constexpr TColor32 kCaptionText = 0xFFFFFFFF, kBodyText = 0xFF000000, kButtonColor = 0xFFC8C8C8;
constexpr int kTextAALevel = 4;
constexpr uint32_t kRedrawMs = 100; // a lost expose event costs at most this long

// The box in view px, and OK inside it.
struct TBoxLayout {
    SDL_Rect Box, Ok;
};

// Text broken into lines that fit Width px, at its own line breaks and
// between words (a word longer than a line stands alone).
std::vector<std::string> WrapText(const TFont& Font, std::string_view Text, int Width) {
    std::vector<std::string> Lines;
    size_t Start = 0;
    while (Start <= Text.size()) {
        const size_t End = std::min(Text.find('\n', Start), Text.size());
        std::string Line;
        size_t Word = Start;
        while (Word < End) {
            size_t Next = Text.find(' ', Word);
            Next = Next == std::string_view::npos || Next > End ? End : Next;
            const std::string W(Text.substr(Word, Next - Word));
            const std::string Joined = Line.empty() ? W : Line + " " + W;
            if (!Line.empty() && TextWidth(Font, Joined) > Width) {
                Lines.push_back(Line);
                Line = W;
            } else {
                Line = Joined;
            }
            Word = Next + 1;
        }
        Lines.push_back(Line);
        Start = End + 1;
    }
    return Lines;
}

// The box drawn into Bitmap (its size), with its layout in view px.
TBoxLayout DrawBox(std::string_view Caption, std::string_view Text, TBitmap32& Bitmap) {
    static const std::shared_ptr<TFont> Font = CreateFont(kFontFamily, kFontPt, false);
    static const std::shared_ptr<TFont> Bold = CreateFont(kFontFamily, kFontPt, true);
    const int LineH = Font->Face ? TextHeight(*Font) + 2 : 14;
    const std::vector<std::string> Lines =
        Font->Face ? WrapText(*Font, Text, kBoxWidth - 2 * kPad) : std::vector<std::string>{std::string(Text)};
    const int Height = std::min(kViewH, kCaptionHeight + kPad + int(Lines.size()) * LineH + kPad + kButtonH + kPad);
    TBoxLayout L;
    L.Box = {(kViewW - kBoxWidth) / 2, (kViewH - Height) / 2, kBoxWidth, Height};
    L.Ok = {(kBoxWidth - kButtonW) / 2, Height - kPad - kButtonH, kButtonW, kButtonH}; // within the box

    SetSize(Bitmap, kBoxWidth, Height);
    FillRect(Bitmap, 0, 0, kBoxWidth, Height, kFrameColor);
    FillRect(Bitmap, 1, 1, kBoxWidth - 1, kCaptionHeight, kCaptionColor);
    FillRect(Bitmap, 1, kCaptionHeight, kBoxWidth - 1, Height - 1, kBodyColor);
    FillRect(Bitmap, L.Ok.x, L.Ok.y, L.Ok.x + L.Ok.w, L.Ok.y + L.Ok.h, kFrameColor);
    FillRect(Bitmap, L.Ok.x + 1, L.Ok.y + 1, L.Ok.x + L.Ok.w - 1, L.Ok.y + L.Ok.h - 1, kButtonColor);
    if (Font->Face && Bold->Face) {
        Bitmap.Font = Bold;
        RenderText(Bitmap, kPad, (kCaptionHeight - TextHeight(*Bold)) / 2, Caption, kCaptionText, kTextAALevel);
        RenderText(Bitmap, L.Ok.x + (kButtonW - TextWidth(*Bold, "OK")) / 2,
                   L.Ok.y + (kButtonH - TextHeight(*Bold)) / 2, "OK", kBodyText, kTextAALevel);
        Bitmap.Font = Font;
        for (size_t I = 0; I < Lines.size(); ++I)
            RenderText(Bitmap, kPad, kCaptionHeight + kPad + int(I) * LineH, Lines[I], kBodyText, kTextAALevel);
    }
    L.Ok.x += L.Box.x;
    L.Ok.y += L.Box.y;
    return L;
}

// The window the box goes into: the game's while it shows, else the level view.
TWindowId BoxWindow() {
    const TSdlWindow& Host = SdlWin(TWindowId::Host);
    if (Host.Window && Host.Renderer && (SDL_GetWindowFlags(Host.Window) & SDL_WINDOW_SHOWN))
        return TWindowId::Host;
    return TWindowId::Main;
}

// Where the 640 x 480 picture lies in the window: where it was last shown,
// or where it would be shown.
TIntRect PictureRect(const TSdlWindow& W) {
    if (W.Texture && W.TextureW == kViewW && W.TextureH == kViewH)
        return W.Shown;
    int OutW = kViewW, OutH = kViewH;
    SDL_GetRendererOutputSize(W.Renderer, &OutW, &OutH);
    return FrameRect(SettingsInForce().Scale, OutW, OutH, kViewW, kViewH);
}

void Present(TSdlWindow& W, SDL_Texture* Box, const TBoxLayout& L) {
    const TIntRect P = PictureRect(W);
    const double Sx = double(P.Right - P.Left) / kViewW, Sy = double(P.Bottom - P.Top) / kViewH;
    SDL_SetRenderDrawColor(W.Renderer, 0, 0, 0, 255);
    SDL_RenderClear(W.Renderer);
    if (W.Texture && W.TextureW == kViewW && W.TextureH == kViewH) {
        const SDL_Rect Dst{P.Left, P.Top, P.Right - P.Left, P.Bottom - P.Top};
        SDL_RenderCopy(W.Renderer, W.Texture, nullptr, &Dst);
    }
    const SDL_Rect Dst{P.Left + int(L.Box.x * Sx), P.Top + int(L.Box.y * Sy), int(L.Box.w * Sx), int(L.Box.h * Sy)};
    SDL_RenderCopy(W.Renderer, Box, nullptr, &Dst);
    SDL_RenderPresent(W.Renderer);
}

bool ClosesBox(const SDL_Event& E, const TSdlWindow& W, const TBoxLayout& L) {
    switch (E.type) {
    case SDL_KEYDOWN:
        switch (E.key.keysym.scancode) {
        case SDL_SCANCODE_RETURN:
        case SDL_SCANCODE_KP_ENTER:
        case SDL_SCANCODE_ESCAPE:
        case SDL_SCANCODE_SPACE: return true;
        default: return false;
        }
    case SDL_MOUSEBUTTONUP: {
        if (E.button.button != SDL_BUTTON_LEFT || E.button.windowID != SDL_GetWindowID(W.Window))
            return false;
        int X = 0, Y = 0;
        FramePoint(PictureRect(W), kViewW, kViewH, E.button.x, E.button.y, X, Y);
        const SDL_Point At{X, Y};
        return SDL_PointInRect(&At, &L.Ok);
    }
    case SDL_WINDOWEVENT: return E.window.event == SDL_WINDOWEVENT_CLOSE;
    case SDL_QUIT: return true;
    default: return false;
    }
}

} // namespace

void SdlOwnMessageBox(std::string_view Caption, std::string_view Text) {
    if (!Sdl.VideoUp)
        return; // no display to draw on: the message went to stderr
    const TWindowId Id = BoxWindow();
    TSdlWindow& W = SdlWin(Id);
    if (!W.Window || !W.Renderer)
        return;
    const bool WasShown = SDL_GetWindowFlags(W.Window) & SDL_WINDOW_SHOWN;
    SDL_ShowWindow(W.Window);
    SDL_RaiseWindow(W.Window);

    TBitmap32 Bitmap;
    const TBoxLayout Layout = DrawBox(Caption, Text, Bitmap);
    SDL_Texture* Box =
        SDL_CreateTexture(W.Renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC, Bitmap.Width, Bitmap.Height);
    if (!Box)
        return;
    SDL_SetTextureScaleMode(Box, SettingsInForce().Scale.Fit ? SDL_ScaleModeLinear : SDL_ScaleModeNearest);
    SDL_UpdateTexture(Box, nullptr, Bitmap.Pixels.data(), Bitmap.Width * 4);

    // Asked to end, or a window closed, while the box was up: the program
    // hears of it afterwards, as it would have without the box.
    std::vector<SDL_Event> Later;
    for (bool Done = false; !Done;) {
        Present(W, Box, Layout);
        SDL_Event E;
        if (!SDL_WaitEventTimeout(&E, kRedrawMs))
            continue;
        do {
            if (E.type == SDL_QUIT || (E.type == SDL_WINDOWEVENT && E.window.event == SDL_WINDOWEVENT_CLOSE))
                Later.push_back(E);
            Done |= ClosesBox(E, W, Layout);
        } while (!Done && SDL_PollEvent(&E));
    }
    SDL_DestroyTexture(Box);
    W.Damaged = true; // the game's picture comes back over the box
    if (!WasShown)
        SDL_HideWindow(W.Window);
    // Keys let go while the box was up never reached the table: the next
    // pump lets them all go, between passes as every change of the keys.
    Sdl.KeysLost = true;
    for (SDL_Event& E : Later)
        SDL_PushEvent(&E);
}
