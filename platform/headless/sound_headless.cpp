// Headless sound effects: nothing is heard; each effect played is a "sound"
// event of the pass, so scenarios can check which events make which sounds.
#include "platform/headless/headless.h"
#include "platform/backend.h"
#include "platform/sound.h"

struct TSoundClip {
    std::string Name; // as the trace calls it
};

bool RawSoundOpen() {
    return true;
}

void SoundClose() {}

TSoundClip* RawSoundLoad(std::string_view GamePath, std::string_view Name, std::string& Error) {
    std::vector<uint8_t> File;
    TWavSound Wav;
    return LoadSoundFile(GamePath, File, Wav, Error) ? RawSilentClip(Name) : nullptr;
}

TSoundClip* RawSilentClip(std::string_view Name) {
    return new TSoundClip{std::string(Name)};
}

void SoundFree(TSoundClip* Clip) {
    delete Clip;
}

void SoundPlay(TSoundClip* Clip, int Volume) {
    if (Clip && Volume > 0) // silent plays are not heard, so not traced
        TraceEvent("sound", {{"name", Clip->Name}});
}
