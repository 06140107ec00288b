// platform/sound — sound effects: short sounds played on mixer channels beside
// the music, on the one audio device the platform opens at start.
//
// Two implementations, like the rest of the platform: platform/sdl/ plays them
// through SDL2_mixer; platform/headless/ plays nothing and records each effect
// played as a "sound" event of the pass. platform/sound_file.cpp (shared) reads
// and checks the files, so both accept and refuse the same ones.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

// The mix. SDL2_mixer adds the music and every effect channel sample by sample
// and clips the sum at full scale, so these levels leave room for the worst
// case: the music at its peak plus every channel playing an effect at its peak
// at the same instant stays under -1 dBFS (tools/sound/check.py measures it,
// tests/output/sdl/sound_sdl_test.cpp checks it). Volumes are 0..128.
inline constexpr int kSoundMaxVolume = 128; // full volume (SDL2_mixer's scale)
inline constexpr int kSoundChannels = 4;    // effects sounding at once; a fifth replaces the oldest
inline constexpr int kMusicMixVolume = 30;  // the music's level in the mix at full volume
inline constexpr int kEffectMixVolume = 25; // one effect's level in the mix at full volume

// The most read of an effect file, in bytes: an effect lasts seconds, not minutes.
inline constexpr uint64_t kMaxSoundBytes = 16ull << 20;

// A sound file's samples, as read and checked.
struct TWavSound {
    int Rate = 0;                 // frames per second
    int Channels = 0;             // 1 or 2
    std::vector<int16_t> Samples; // interleaved, Channels per frame
};

struct TSoundClip; // opaque: one loaded effect

// ---------------------------------------------------------------------------
// sound_file.cpp (shared)
// ---------------------------------------------------------------------------

// Decodes a WAV file held in memory. False, with Error one clear phrase ("not a
// WAV file"), for anything that is not 16-bit PCM, mono or stereo, with at
// least one frame.
bool ParseWav(const std::vector<uint8_t>& File, TWavSound& Wav, std::string& Error);
// Reads an effect file by game path ("Audio\Jump.wav") as every data file is
// read (regular files only, at most kMaxSoundBytes) and decodes it. False with
// Error one line naming the file and why.
bool LoadSoundFile(std::string_view GamePath, std::vector<uint8_t>& File, TWavSound& Wav, std::string& Error);

// ---------------------------------------------------------------------------
// sound_sdl.cpp, sound_headless.cpp; SoundOpen and SoundLoad in core_audio.cpp
// ---------------------------------------------------------------------------

// Readies the effect channels on the platform's audio device (PlatformInit
// opens it for music and effects alike). False when there is no audio output:
// nothing can be loaded then and every effect stays silent.
bool SoundOpen();
// Stops every effect. Clips stay loaded until SoundFree.
void SoundClose();
// Loads an effect file. Name is what the trace calls it ("Jump"). nullptr with
// Error set when the file cannot be read or is not a sound file.
TSoundClip* SoundLoad(std::string_view GamePath, std::string_view Name, std::string& Error);
void SoundFree(TSoundClip* Clip);
// Starts the clip from its beginning on a free channel at Volume (0..kSoundMaxVolume,
// full being kEffectMixVolume in the mix); with every channel busy it replaces
// the effect that has played longest. Several plays of one clip sound together.
// A null clip or a volume of 0 does nothing.
void SoundPlay(TSoundClip* Clip, int Volume);
