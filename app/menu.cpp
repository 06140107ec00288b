// The title menu: a three-second splash, then New Game, Setup and Exit over
// drifting sparks.
#include "app/shell.h"
#include "platform/platform.h"

namespace {

enum : int32_t { kNewGame = 1, kSetup = 2, kExit = 3 };

constexpr size_t kSparkCount = 15;
constexpr size_t kBlueSparks = 7;   // sparks 0..6 blue, the rest red
constexpr size_t kBlueSparkPic = 0; // MenuGFX indices
constexpr size_t kRedSparkPic = 7;
constexpr size_t kEntryPic = 1;     // entries 1..3 at kEntryPic + choice - 1
constexpr size_t kHighlightPic = 4; // highlighted entries likewise

// Where sparks are born: x 350..639, y 150..349 (view px).
constexpr int32_t kSparkBornX = 350, kSparkBornW = 290;
constexpr int32_t kSparkBornY = 150, kSparkBornH = 200;
// The box they are pushed back into, one pixel a pass.
constexpr double kSparkMinX = 350, kSparkMinY = 150, kSparkMaxX = 640, kSparkMaxY = 350;
constexpr int32_t kSparkAlphaMin = 50, kSparkAlphaRange = 200; // 50..249

constexpr int32_t kEntryX = 65;    // view px
constexpr int32_t kEntryTop = 175; // entry 1; each further entry 50 px lower
constexpr int32_t kEntryStep = 50;
constexpr int32_t kPressedShift = 2; // the pressed look while Return is down

void TraceChoice(int32_t Choice) {
    TraceEvent("menu", {{"choice", Choice}});
}

int32_t EntryY(int32_t Choice) {
    return kEntryTop + (Choice - 1) * kEntryStep;
}

void MenuSetUp(TfOrv& App) {
    TGame& G = App.Game;
    App.Selector.Visible = false;
    WindowShow(TWindowId::Selector, false);
    WindowShow(TWindowId::Main, false);
    G.Objects = G.LevelObjects;
    App.Random.seed(PlatformClockSeed());
    App.Shell.ModeSetupPending = false;
    EnterFullScreen(App.Output, G);
    App.Loop.MenuChoice = kNewGame;
    App.Loop.MenuReturnHeld = false; // Return held into the menu chooses on its first frame
    TraceChoice(App.Loop.MenuChoice);

    TBitmapLayer& Backdrop = *G.BackdropLayer;
    CopyPicture(App.Images.Image3, Backdrop.Bitmap);
    PresentFrame(App.Output, Backdrop.Bitmap);
    FillSky(G, Backdrop);
    CopyPicture(App.Images.Image2, Backdrop.Bitmap);

    TSpriteTable& Sparks = App.Shell.MenuSparks;
    Sparks.assign(kSparkCount, TSprite{});
    for (TSprite& Spark : Sparks) {
        Spark.X = MenuRandom(App.Random, kSparkBornW) + kSparkBornX;
        Spark.Y = MenuRandom(App.Random, kSparkBornH) + kSparkBornY;
    }
    PlatformSleep(kScreenPauseMs);
}

// Draws the sparks with a random flicker and lets them drift one pixel.
void DrawSparks(TfOrv& App, TBitmap32& Frame) {
    TSpriteTable& Sparks = App.Shell.MenuSparks;
    for (size_t I = 0; I < Sparks.size(); ++I) {
        TSprite& Spark = Sparks[I];
        TBitmap32& Pic = App.Images.MenuGFX.Bitmaps.at(I < kBlueSparks ? kBlueSparkPic : kRedSparkPic);
        Pic.DrawMode = TDrawMode::dmBlend;
        Spark.Alpha = MenuRandom(App.Random, kSparkAlphaRange) + kSparkAlphaMin;
        Pic.MasterAlpha = static_cast<uint8_t>(Spark.Alpha);
        DrawTo(Pic, Frame, PixelOf(Spark.X), PixelOf(Spark.Y));
        Spark.X += MenuRandom(App.Random, 3) - 1;
        Spark.Y += MenuRandom(App.Random, 3) - 1;
        if (Spark.X <= kSparkMinX)
            Spark.X += 1;
        if (Spark.Y <= kSparkMinY)
            Spark.Y += 1;
        if (Spark.X >= kSparkMaxX)
            Spark.X -= 1;
        if (Spark.Y >= kSparkMaxY)
            Spark.Y -= 1;
    }
}

} // namespace

int32_t MenuRandom(std::mt19937& Random, int32_t N) {
    // The high bits of a 32-bit draw scaled to 0..N-1.
    return static_cast<int32_t>((static_cast<uint64_t>(Random()) * static_cast<uint64_t>(N)) >> 32);
}

void MenuPass(TfOrv& App) {
    TGame& G = App.Game;
    TLoopState& L = App.Loop;
    if (App.Shell.ModeSetupPending)
        MenuSetUp(App);

    TBitmap32& Frame = L.FrameLayer->Bitmap;
    G.BackdropLayer->Bitmap.DrawMode = TDrawMode::dmOpaque;
    DrawTo(G.BackdropLayer->Bitmap, Frame, 0, 0);
    DrawSparks(App, Frame);

    const int32_t Before = L.MenuChoice;
    if (KeyDown(VK_UP) && L.MenuChoice > kNewGame)
        L.MenuChoice -= 1;
    if (KeyDown(VK_DOWN) && L.MenuChoice < kExit)
        L.MenuChoice += 1;
    if (L.MenuChoice != Before) {
        TraceChoice(L.MenuChoice);
        PlaySoundEffect(App.Output.Effects, TSoundEffect::MenuMove);
    }

    auto& Pics = App.Images.MenuGFX.Bitmaps;
    for (int32_t Choice = kNewGame; Choice <= kExit; ++Choice)
        DrawTo(Pics.at(kEntryPic + size_t(Choice - 1)), Frame, kEntryX, EntryY(Choice));
    const TBitmap32& Highlight = Pics.at(kHighlightPic + size_t(L.MenuChoice - 1));
    DrawTo(Highlight, Frame, kEntryX, EntryY(L.MenuChoice));

    const bool ReturnDown = KeyDown(VK_RETURN);
    // Return held acts on every pass, but is one choice: heard when pressed.
    if (ReturnDown && !L.MenuReturnHeld)
        PlaySoundEffect(App.Output.Effects, TSoundEffect::MenuChoice);
    L.MenuReturnHeld = ReturnDown;
    if (ReturnDown) {
        DrawTo(Highlight, Frame, kEntryX + kPressedShift, EntryY(L.MenuChoice));
        if (L.MenuChoice == kNewGame)
            StartGame(App);
        else if (L.MenuChoice == kExit)
            PlatformTerminate(); // the main form closes; the program ends after this pass
    }
    PresentFrame(App.Output, Frame);
    MusicLoopCheck(App.Output);
}
