// Sound effects on SDL2_mixer: each clip is a chunk converted to the device's
// format at load, played on one of kSoundChannels channels beside the music.
#include "platform/sdl/sdl_state.h"
#include "platform/backend.h"
#include "platform/sound.h"

#include <SDL_mixer.h>

#include <algorithm>

struct TSoundClip {
    Mix_Chunk* Chunk = nullptr; // in the device's format; none where a replay plays what could not be loaded here
    std::string Name;           // as the trace calls it
};

namespace {

// The device is the one PlatformInit opened for the music.
bool DeviceOpen() {
    return Mix_QuerySpec(nullptr, nullptr, nullptr) != 0;
}

} // namespace

bool RawSoundOpen() {
    // No more channels than the headroom of the mix allows for.
    return DeviceOpen() && Mix_AllocateChannels(kSoundChannels) == kSoundChannels;
}

void SoundClose() {
    if (DeviceOpen())
        Mix_HaltChannel(-1);
}

namespace {

Mix_Chunk* LoadChunk(std::string_view GamePath, std::string& Error) {
    std::vector<uint8_t> File;
    TWavSound Wav;
    if (!LoadSoundFile(GamePath, File, Wav, Error))
        return nullptr;
    if (!DeviceOpen()) {
        Error = "no audio output";
        return nullptr;
    }
    Mix_Chunk* Chunk = Mix_LoadWAV_RW(SDL_RWFromConstMem(File.data(), static_cast<int>(File.size())), 1);
    if (!Chunk)
        Error = "Cannot play \"" + std::string(GamePath) + "\": " + Mix_GetError();
    return Chunk;
}

} // namespace

TSoundClip* RawSoundLoad(std::string_view GamePath, std::string_view Name, std::string& Error) {
    Mix_Chunk* Chunk = LoadChunk(GamePath, Error);
    return Chunk ? new TSoundClip{Chunk, std::string(Name)} : nullptr;
}

TSoundClip* RawSilentClip(std::string_view Name) {
    return new TSoundClip{nullptr, std::string(Name)};
}

void SoundFree(TSoundClip* Clip) {
    if (!Clip)
        return;
    Mix_FreeChunk(Clip->Chunk); // halts the channels that play it
    delete Clip;
}

void SoundPlay(TSoundClip* Clip, int Volume) {
    if (!Clip || Volume <= 0) // silent plays are not heard, so not traced
        return;
    TraceEvent("sound", {{"name", Clip->Name}});
    if (!Clip->Chunk || !DeviceOpen())
        return;
    int Channel = Mix_GroupAvailable(-1);
    if (Channel < 0) {
        // Every channel busy: the newest event matters most to the player.
        Channel = Mix_GroupOldest(-1);
        if (Channel < 0)
            return;
        Mix_HaltChannel(Channel);
    }
    Mix_Volume(Channel, std::min(Volume, kSoundMaxVolume) * kEffectMixVolume / kSoundMaxVolume);
    Mix_PlayChannel(Channel, Clip->Chunk, 0);
}
