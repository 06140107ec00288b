// platform/music — one music stream at a time, played from its start.
#pragma once

#include <string>

struct TMusicStream; // opaque; each implementation has its own

// ---------------------------------------------------------------------------
// music_sdl.cpp, music_headless.cpp; MusicOpen, MusicClose, MusicStop and
// MusicPlaying in core_audio.cpp
// ---------------------------------------------------------------------------

// Positions and durations in seconds.
TMusicStream* MusicOpen(const std::string& ResolvedPath); // nullptr when it cannot be decoded
void MusicClose(TMusicStream* Stream);
void MusicPlayFromStart(TMusicStream* Stream);
void MusicStop(TMusicStream* Stream);
// Whether the stream plays and has not reached its end (the answer the
// audio device gives, and a recording keeps).
bool MusicPlaying(TMusicStream* Stream);
double MusicPosition(TMusicStream* Stream);
double MusicDuration(TMusicStream* Stream);
// The music volume in force changed: the music plays at it from now on.
void MusicVolumeChanged();
