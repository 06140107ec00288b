// The program's state: the main form TfOrv with the game record, the image
// control and lists, the shell flags, the frame loop's own state, the
// gameplay flags, the editor and its tool window, and the output devices.
// One instance lives for the whole run; every module works on it in place.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "engine/engine.h"
#include "gfx/gfx.h"
#include "output/output.h"
#include "platform/files.h"

// Program-wide flags of the shell; one instance, for the whole run.
struct TShell {
    bool ModeSetupPending;      // the mode's set-up block runs on its next pass
    bool FocusLost;             // the host window lost activation in full screen
    bool DevKeysEnabled;        // set by the zero key, never cleared
    bool MusicStarted;          // the title music was started; enables the loop check
    TTickTimer TimeTimer;       // one tick per second of play
    double PlayerStartX;        // level px given to the player at each (re)start
    TSpriteTable MenuSparks;    // the title menu's fifteen sparks
};

// State of the frame loop, living as long as the loop runs.
struct TLoopState {
    TBitmapLayer* FrameLayer;   // every frame of play and menu is composed here
    TTickTimer FPSTimer;        // 1000 ms; samples FrameCount
    int32_t FrameCount;         // frames presented in play since the last sample
    int32_t FPS;                // last sample of FrameCount
    int32_t MenuChoice;         // 1 New Game, 2 Setup, 3 Exit
    bool LastCollision;         // result of the latest overlap test against an object
    TSprite Scratch;            // box for the collision tests
    bool StepRan;               // a game step ran in this pass (trace only)
    bool Entered;               // the one-time set-up has run
    TBitmap32 ViewImage;        // the composed level view shown in the main window
};

// The gameplay's own flags; one instance, not reset by a level start.
struct TPlayFlags {
    bool RunHeld = false;       // a run key is held on this pass
    bool FireLatch = false;     // a fire ball was thrown and TAB has not been up since
    bool OnGround = true;       // the player landed in the last game step
    bool JumpReleased = true;   // SPACE has been up since the last jump
    TTickTimer FireTimer{};     // spaces the fire balls; 550 ms from each level (re)start
};

// The editor's state outside the tool window.
struct TEditorState {
    TBitmapLayer* GridLayer = nullptr; // grid lines, re-created each pass while on
    int32_t MouseX = 0;                // view px, last mouse position
    int32_t MouseY = 0;
    int32_t PickedObject = 0;          // position in LevelObjects of the last pick
};

// The editor's tool window "Selector": its controls' texts and states.
struct TSelector {
    bool Visible = false;
    int32_t Width = 169;               // px; the editor sets 225
    int32_t SelectedRow = -1;          // grid row of the chosen pattern; -1 none
    TBitmapLayer* PreviewLayer = nullptr;

    // File Functions
    std::string lblpos = "lblPos";
    // Grid Properties
    bool cbGrid = true;
    int32_t seXOffset = 0;             // px
    int32_t SEYOffset = 0;             // px
    // Object Tools
    std::string edtObjX, edtObjY;
    // Pattern Properties
    std::string edtID, EdtName, edtDrawOrder = "3", edtCollider, edtSpecial;
    // Select Pattern: row 0 holds the headers
    std::vector<std::array<std::string, 2>> sgPats;
    // Pattern Preview: 140 x 140, black, picture centred
    TBitmap32 Image321;
    // Object Properties
    std::string edtobjName, edtobjDrawOrd = "3", edtObjCollider, edtObjSpecial;

    // The Change File dialog (shown inside the tool window).
    bool DialogOpen = false;
    std::string DialogFileName = "level1.zmp";
    std::vector<std::string> DialogFiles; // the *.zmp files listed while it is open
};

// The output devices; each is replaced on every switch.
struct TOutput {
    std::unique_ptr<TDirectDraw> Presenter; // none before the first full screen
    std::unique_ptr<TSound> Music;          // none before the first music
    bool CursorShown = true;
};

// The main form.
struct TfOrv {
    TGame Game{};
    TImage32 Image32{};          // the image control filling the client area
    TImageLists Images{};        // the built-in pictures
    TShell Shell{};
    TLoopState Loop{};
    TPlayFlags Play{};
    TEditorState Editor{};
    TSelector Selector{};
    TOutput Output{};
    std::string LevelPath = "levels\\Level1.zlv"; // the level file Save writes
    TFileStamp LevelStamp;                         // what the last LoadLevel read (or Save wrote) of LevelPath
    TFileStamp PatternsStamp;                      // what the last read (or Add/Edit wrote) of the catalogue
    std::vector<std::string> Args;                 // command-line arguments after the program name
    std::mt19937 Random;                           // seeded from the clock on each menu entry
};
