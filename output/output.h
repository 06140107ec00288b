// output — the full-screen presenter, the music player, the sound effects and
// display switching.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <string>

#include "engine/engine.h"
#include "platform/platform.h"
#include "platform/sound.h"

// The full-screen presenter (presenter.cpp); one is current at a time.
class TDirectDraw {
public:
    bool Active = false; // full-screen output in use

    // The display is bound to the host window, the one window full-screen
    // output is given.
    bool Initialize(int32_t Width, int32_t Height, int32_t BitsPerPixel);
    bool CreateSurfaces();
    // Fills Rect of the back buffer; 0, or -1 without surfaces.
    int32_t FillSurface(TIntRect Rect, uint32_t Colour);
    void PresentFrame(const TBitmap32& Bitmap);
    void Release(); // back buffer, primary, then the device

private:
    bool DeviceHeld = false;
    bool SurfacesHeld = false;
};

// The music player (music_output.cpp); one is current at a time.
class TSound {
public:
    ~TSound();
    void InitGraph();
    bool Load(const std::string& FileName);
    bool Play();
    bool Stop();
    bool IsPlaying();

private:
    bool Ready = false;
    TMusicStream* Stream = nullptr;
};

// The sound effects, by what happens in the game. Each plays Audio\<name>.wav,
// its name as SoundEffectName gives it ("Jump" plays Audio\Jump.wav).
enum class TSoundEffect : uint8_t {
    Jump,
    Stomp,
    Bump, // Bump: the player's head against a block from below
    BrickBreak,
    ItemRise, // ItemRise: an item rising out of a box
    Spirit,
    Grow,
    FirePower, // collecting a spirit, the Mushroom, the PowerBallRed
    FireBall,
    FireBallWall, // a fire ball thrown, and going out against a wall
    ExtraLife,
    Death, // every 100 spirits; the player losing a life
    MenuMove,
    MenuChoice, // the title menu's highlight moving, an entry chosen
    Count
};
inline constexpr int kSoundEffectCount = static_cast<int>(TSoundEffect::Count);

// Every effect, loaded at start and kept for the run.
struct TSoundEffects {
    std::array<TSoundClip*, kSoundEffectCount> Clips{}; // nullptr: that effect is silent
    int Volume = 100;                                   // percent of full; the settings set it
};

// The output devices; each is replaced on every switch, except the sound
// effects, which are loaded once for the run.
struct TOutput {
    std::unique_ptr<TDirectDraw> Presenter; // none before the first full screen
    std::unique_ptr<TSound> Music;          // none before the first music
    bool CursorShown = true;
    bool MusicStarted = false; // the title music was started; enables the loop check
    TSoundEffects Effects;     // loaded at start, freed before the platform shuts down
};

// ---------------------------------------------------------------------------
// sound_effects.cpp
// ---------------------------------------------------------------------------

const char* SoundEffectName(TSoundEffect Effect);
// Loads every effect from "Audio\" (the bank's earlier effects are freed first).
// A file that is missing, empty or not a 16-bit PCM WAV leaves its effect silent
// and is reported in one line on standard error. Without audio output every
// effect is silent, unreported, as the music is.
void LoadSoundEffects(TSoundEffects& Bank);
// Stops and frees every effect; call it before PlatformShutdown.
void FreeSoundEffects(TSoundEffects& Bank);
// Plays the effect from its start at the bank's volume, beside any effects
// still sounding. A silent effect or a volume of 0 does nothing.
void PlaySoundEffect(const TSoundEffects& Bank, TSoundEffect Effect);

// ---------------------------------------------------------------------------
// display_switch.cpp
// ---------------------------------------------------------------------------

// Full screen on a fresh presenter, the cursor hidden, the title music from
// its start.
void EnterFullScreen(TOutput& Output, const TGame& Game);
// Back to the windowed desktop, the cursor shown; nothing without full screen.
void LeaveFullScreen(TOutput& Output);
void RestartFullScreen(TOutput& Output, const TGame& Game);
// Shows a frame on the full-screen output, if there is one.
void PresentFrame(TOutput& Output, const TBitmap32& Frame);
// Plays the current music again once it has reached its end.
void MusicLoopCheck(TOutput& Output);
