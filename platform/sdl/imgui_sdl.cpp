// Dear ImGui in the tool window: its context, SDL input through Debian's SDL2
// back end, and a small renderer of its draw lists on the window's
// SDL_Renderer. The renderer is ours because Debian's libimgui builds only the
// SDL2 input back end into the library: imgui_impl_sdlrenderer's header ships,
// its source only among the examples, and the game takes nothing from those.
#include "platform/sdl/sdl_state.h"

#include "platform/backend.h"

#include <imgui.h>
#include <backends/imgui_impl_sdl.h>

#include <string>

#include "gfx/gfx.h"

namespace {

struct TImGuiState {
    bool Up = false;
    SDL_Texture* FontTexture = nullptr;
    SDL_Texture* Picture = nullptr; // ToolWindowTexture's, PictureW x PictureH
    int PictureW = 0, PictureH = 0; // px
    // The pointer over the tool window as its own events place it; the back
    // end's global poll can lag behind (X servers that send no raw motion,
    // such as Xvfb driven by XTest), which left hover and popups a move behind.
    bool PointerIn = false;
    float PointerX = 0, PointerY = 0; // px, in the tool window
};

TImGuiState Gui;

constexpr float kToolFontPx = 13;                      // the form's 8-point font
constexpr const char* kToolFontName = "MS Sans Serif"; // the system substitutes its sans-serif face
constexpr const char* kToolFontFallback = "sans-serif";

// The tool window's text face, found as the game's faces are; ImGui's
// built-in face stays when no TrueType file is found.
void AddToolWindowFont() {
    const TFontFile File = FindFontFile(kToolFontName, false, kToolFontFallback);
    SDL_RWops* Readable = File.Path.ends_with(".ttf") ? SDL_RWFromFile(File.Path.c_str(), "rb") : nullptr;
    if (Readable) {
        SDL_RWclose(Readable);
        ImGui::GetIO().Fonts->AddFontFromFileTTF(File.Path.c_str(), kToolFontPx);
    }
}

void CreateFontTexture(SDL_Renderer* Renderer) {
    ImGuiIO& Io = ImGui::GetIO();
    unsigned char* Pixels = nullptr;
    int W = 0, H = 0;
    Io.Fonts->GetTexDataAsRGBA32(&Pixels, &W, &H);
    // ABGR8888 is R, G, B, A in memory order on a little-endian machine, as ImGui packs it.
    Gui.FontTexture = SDL_CreateTexture(Renderer, SDL_PIXELFORMAT_ABGR8888, SDL_TEXTUREACCESS_STATIC, W, H);
    if (!Gui.FontTexture)
        return;
    SDL_UpdateTexture(Gui.FontTexture, nullptr, Pixels, W * 4);
    SDL_SetTextureBlendMode(Gui.FontTexture, SDL_BLENDMODE_BLEND);
    SDL_SetTextureScaleMode(Gui.FontTexture, SDL_ScaleModeLinear);
    Io.Fonts->SetTexID(static_cast<ImTextureID>(Gui.FontTexture));
}

void RenderDrawData(SDL_Renderer* Renderer, const ImDrawData* Data) {
    for (int L = 0; L < Data->CmdListsCount; ++L) {
        const ImDrawList* List = Data->CmdLists[L];
        const ImDrawVert* Vtx = List->VtxBuffer.Data;
        const ImDrawIdx* Idx = List->IdxBuffer.Data;
        for (const ImDrawCmd& Cmd : List->CmdBuffer) {
            if (Cmd.UserCallback) {
                if (Cmd.UserCallback != ImDrawCallback_ResetRenderState)
                    Cmd.UserCallback(List, &Cmd);
                continue;
            }
            const ImVec2 Off = Data->DisplayPos;
            const SDL_Rect Clip{static_cast<int>(Cmd.ClipRect.x - Off.x), static_cast<int>(Cmd.ClipRect.y - Off.y),
                                static_cast<int>(Cmd.ClipRect.z - Cmd.ClipRect.x),
                                static_cast<int>(Cmd.ClipRect.w - Cmd.ClipRect.y)};
            if (Clip.w <= 0 || Clip.h <= 0)
                continue;
            SDL_RenderSetClipRect(Renderer, &Clip);
            const ImDrawVert* First = Vtx + Cmd.VtxOffset;
            SDL_RenderGeometryRaw(Renderer, static_cast<SDL_Texture*>(Cmd.GetTexID()), &First->pos.x,
                                  sizeof(ImDrawVert), reinterpret_cast<const SDL_Color*>(&First->col),
                                  sizeof(ImDrawVert), &First->uv.x, sizeof(ImDrawVert),
                                  List->VtxBuffer.Size - static_cast<int>(Cmd.VtxOffset), Idx + Cmd.IdxOffset,
                                  static_cast<int>(Cmd.ElemCount), sizeof(ImDrawIdx));
        }
    }
    SDL_RenderSetClipRect(Renderer, nullptr);
}

} // namespace

void SdlImGuiInit(TSdlWindow& Selector) {
    if (Gui.Up)
        return;
    ImGui::CreateContext();
    ImGui::GetIO().IniFilename = nullptr; // no imgui.ini in the game's data directory
    // A blinking cursor would need frames at rest; a steady one does not.
    ImGui::GetIO().ConfigInputTextCursorBlink = false;
    ImGui::StyleColorsDark();
    AddToolWindowFont();
    ImGui_ImplSDL2_InitForSDLRenderer(Selector.Window);
    Gui.Up = true;
}

void SdlImGuiShutdown() {
    if (!Gui.Up)
        return;
    if (Gui.FontTexture)
        SDL_DestroyTexture(Gui.FontTexture);
    if (Gui.Picture)
        SDL_DestroyTexture(Gui.Picture);
    ImGui_ImplSDL2_Shutdown();
    ImGui::DestroyContext();
    Gui = TImGuiState{};
}

bool SdlImGuiUp() {
    return Gui.Up;
}

bool SdlImGuiWantsText() {
    return Gui.Up && ImGui::GetIO().WantTextInput;
}

void SdlImGuiProcessEvent(const SDL_Event& Event) {
    if (!Gui.Up)
        return;
    ImGui_ImplSDL2_ProcessEvent(&Event);
    if (Event.type == SDL_MOUSEMOTION) {
        Gui.PointerIn = true;
        Gui.PointerX = static_cast<float>(Event.motion.x);
        Gui.PointerY = static_cast<float>(Event.motion.y);
    } else if (Event.type == SDL_MOUSEBUTTONDOWN || Event.type == SDL_MOUSEBUTTONUP) {
        Gui.PointerIn = true;
        Gui.PointerX = static_cast<float>(Event.button.x);
        Gui.PointerY = static_cast<float>(Event.button.y);
    } else if (Event.type == SDL_WINDOWEVENT && Event.window.event == SDL_WINDOWEVENT_LEAVE) {
        Gui.PointerIn = false;
    }
}

void SdlImGuiFrame(TSdlWindow& Selector) {
    if (!Gui.FontTexture)
        CreateFontTexture(Selector.Renderer);
    ImGui_ImplSDL2_NewFrame();
    // Outside the window, a held button keeps the back end's place (a drag
    // of a scroll bar goes on); otherwise nothing is under the pointer.
    if (Gui.PointerIn)
        ImGui::GetIO().MousePos = ImVec2(Gui.PointerX, Gui.PointerY);
    else if (!ImGui::IsAnyMouseDown())
        ImGui::GetIO().MousePos = ImVec2(-FLT_MAX, -FLT_MAX);
    ImGui::NewFrame();
    PumpDrawToolWindow();
    ImGui::Render();
    SDL_SetRenderDrawColor(Selector.Renderer, 0, 0, 0, 255);
    SDL_RenderClear(Selector.Renderer);
    RenderDrawData(Selector.Renderer, ImGui::GetDrawData());
    SDL_RenderPresent(Selector.Renderer);
}

void* ToolWindowTexture(const TBitmap32& Image) {
    SDL_Renderer* Renderer = SdlWin(TWindowId::Selector).Renderer;
    if (!Gui.Up || !Renderer || Image.Width <= 0 || Image.Height <= 0)
        return nullptr;
    if (!Gui.Picture || Gui.PictureW != Image.Width || Gui.PictureH != Image.Height) {
        if (Gui.Picture)
            SDL_DestroyTexture(Gui.Picture);
        // ARGB8888 is the bitmaps' 0xAARRGGBB as a native 32-bit value.
        Gui.Picture = SDL_CreateTexture(Renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STREAMING, Image.Width,
                                        Image.Height);
        if (!Gui.Picture)
            return nullptr;
        SDL_SetTextureBlendMode(Gui.Picture, SDL_BLENDMODE_BLEND);
        Gui.PictureW = Image.Width;
        Gui.PictureH = Image.Height;
    }
    SDL_UpdateTexture(Gui.Picture, nullptr, Image.Pixels.data(), Image.Width * 4);
    return Gui.Picture;
}
