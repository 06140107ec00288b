// Music on SDL2_mixer: one MP3 stream at a time, played once from its start.
#include "platform/sdl/sdl_state.h"
#include "platform/backend.h"
#include "platform/sound.h"

#include <SDL_mixer.h>
#include <strings.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace {

constexpr int MixRate = 44100; // Hz
constexpr int MixChannels = 2;
constexpr int MixChunkBytes = 2048;

bool MixerUp = false;

} // namespace

struct TMusicStream {
    Mix_Music* Music = nullptr; // none where a replay plays what could not be opened here
    std::string Path;           // as opened, for the trace
    bool Playing = false;       // started and neither stopped nor run out
    uint32_t StartTick = 0;     // ms, when the last start happened
    double StoppedAt = 0;       // s, position kept by a stop or reached at the end
};

namespace {

TMusicStream* Current = nullptr; // the stream the mixer plays

double KnownDuration(TMusicStream* S) {
    return Mix_MusicDuration(S->Music); // s; -1 when the decoder cannot tell
}

// The mixer's position, or the time since the start where it cannot tell.
double LivePosition(TMusicStream* S) {
    const double P = Mix_GetMusicPosition(S->Music);
    return P >= 0 ? P : (SDL_GetTicks() - S->StartTick) / 1000.0;
}

// A stream that the mixer no longer plays has reached its end: it stays at the
// end (position = duration) until it is started again.
void Refresh(TMusicStream* S) {
    if (S->Playing && !(Current == S && Mix_PlayingMusic())) {
        S->Playing = false;
        const double D = KnownDuration(S);
        S->StoppedAt = D > 0 ? D : LivePosition(S);
    }
}

} // namespace

// Opens the one audio device; the sound effects (sound_sdl.cpp) play on it too.
void SdlMusicInit() {
    Mix_Init(MIX_INIT_MP3);
    MixerUp = Mix_OpenAudio(MixRate, MIX_DEFAULT_FORMAT, MixChannels, MixChunkBytes) == 0;
    // The music's level leaves the effects their room in the mix; the
    // player's music volume scales it.
    MusicVolumeChanged();
}

void MusicVolumeChanged() {
    if (MixerUp)
        Mix_VolumeMusic((kMusicMixVolume * SettingsInForce().MusicVolume + kMaxVolume / 2) / kMaxVolume);
}

void SdlMusicShutdown() {
    if (MixerUp) {
        Mix_HaltMusic();
        Mix_CloseAudio();
    }
    Mix_Quit();
    MixerUp = false;
    Current = nullptr;
}

namespace {

Mix_Music* LoadMusic(const std::string& ResolvedPath) {
    if (!MixerUp)
        return nullptr;
    // Opened here rather than by the mixer, so that a FIFO or a device named
    // as the music is refused instead of blocking the game.
    std::string Error;
    const int Fd = OpenRegularFile(ResolvedPath, kMaxMusicBytes, Error);
    FILE* File = Fd < 0 ? nullptr : fdopen(Fd, "rb");
    if (!File) {
        if (Fd >= 0)
            close(Fd);
        return nullptr;
    }
    SDL_RWops* Source = SDL_RWFromFP(File, SDL_TRUE);
    if (!Source) {
        fclose(File);
        return nullptr;
    }
    // The type from the name where it says MP3, as the mixer's own loader does
    // (an MP3 may start with bytes that hide its type); otherwise guessed.
    const bool NamedMp3 =
        ResolvedPath.size() >= 4 && strcasecmp(ResolvedPath.c_str() + ResolvedPath.size() - 4, ".mp3") == 0;
    return Mix_LoadMUSType_RW(Source, NamedMp3 ? MUS_MP3 : MUS_NONE, SDL_TRUE);
}

void Trace(const char* Event, const TMusicStream& S) {
    TraceEvent("music", {{"event", Event}, {"file", S.Path}});
}

} // namespace

TMusicStream* RawMusicOpen(const std::string& ResolvedPath) {
    Mix_Music* M = LoadMusic(ResolvedPath);
    return M ? new TMusicStream{M, ResolvedPath} : nullptr;
}

TMusicStream* RawSilentStream(const std::string& ResolvedPath) {
    return new TMusicStream{nullptr, ResolvedPath};
}

void RawMusicFree(TMusicStream* Stream) {
    if (!Stream)
        return;
    if (Current == Stream) {
        Mix_HaltMusic();
        Current = nullptr;
    }
    Mix_FreeMusic(Stream->Music);
    delete Stream;
}

const std::string& RawMusicPath(const TMusicStream& Stream) {
    return Stream.Path;
}

void MusicPlayFromStart(TMusicStream* Stream) {
    if (!Stream)
        return;
    if (Current && Current != Stream)
        MusicStop(Current);
    Current = Stream;
    Stream->StartTick = SDL_GetTicks();
    Stream->Playing = Stream->Music && Mix_PlayMusic(Stream->Music, 0) == 0;
    Stream->StoppedAt = 0;
    Trace("started", *Stream);
}

bool RawMusicStop(TMusicStream* Stream) {
    Refresh(Stream);
    const bool Cut = Stream->Playing;
    if (Stream->Playing) {
        Stream->StoppedAt = LivePosition(Stream);
        Stream->Playing = false;
        if (Current == Stream)
            Mix_HaltMusic();
    }
    return Cut;
}

double MusicPosition(TMusicStream* Stream) {
    if (!Stream)
        return 0;
    Refresh(Stream);
    if (!Stream->Playing)
        return Stream->StoppedAt;
    const double D = KnownDuration(Stream);
    const double P = LivePosition(Stream);
    return D > 0 ? std::min(P, D) : P;
}

double MusicDuration(TMusicStream* Stream) {
    if (!Stream)
        return 0;
    Refresh(Stream);
    const double D = KnownDuration(Stream);
    if (D > 0)
        return D;
    // Length unknown: the end is wherever the playing stopped.
    return Stream->Playing ? HUGE_VAL : Stream->StoppedAt;
}
