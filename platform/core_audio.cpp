// The audio device's answers, as the core gives them: live, recorded, or in
// a replay the recorded session's, whatever the device here says.
#include "platform/backend.h"

#include "services/trace.h"

TMusicStream* MusicOpen(const std::string& ResolvedPath) {
    TMusicStream* Stream = RawMusicOpen(ResolvedPath);
    if (!AudioRead(Stream != nullptr)) {
        RawMusicFree(Stream);
        return nullptr;
    }
    return Stream ? Stream : RawSilentStream(ResolvedPath);
}

void MusicStop(TMusicStream* Stream) {
    if (!Stream)
        return;
    // Stopped before its end: then the stop is heard.
    if (AudioRead(RawMusicStop(Stream)))
        TraceEvent("music", {{"event", "stopped"}, {"file", RawMusicPath(*Stream)}});
}

void MusicClose(TMusicStream* Stream) {
    if (!Stream)
        return;
    MusicStop(Stream);
    RawMusicFree(Stream);
}

bool MusicPlaying(TMusicStream* Stream) {
    return Stream && AudioRead(MusicPosition(Stream) < MusicDuration(Stream));
}

bool SoundOpen() {
    return AudioRead(RawSoundOpen());
}

TSoundClip* SoundLoad(std::string_view GamePath, std::string_view Name, std::string& Error) {
    TSoundClip* Clip = RawSoundLoad(GamePath, Name, Error);
    if (!AudioRead(Clip != nullptr)) {
        if (Clip)
            Error = "silent in the recorded session";
        SoundFree(Clip);
        return nullptr;
    }
    return Clip ? Clip : RawSilentClip(Name);
}
