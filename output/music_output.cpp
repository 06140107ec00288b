// TSound: the music player. It reports no failure: a missing file or decoder
// leaves the game silent.
#include "output/output.h"

TSound::~TSound() {
    Stop();
    MusicClose(Stream);
}

void TSound::InitGraph() {
    Ready = true;
}

bool TSound::Load(const std::string& FileName) {
    if (!Ready)
        return false;
    MusicClose(Stream);
    Stream = MusicOpen(ResolvePath(FileName));
    return true;
}

bool TSound::Play() {
    if (!Ready)
        return false;
    MusicPlayFromStart(Stream); // nothing loaded: nothing happens, every time
    return true;
}

bool TSound::Stop() {
    if (!Ready)
        return false;
    MusicStop(Stream);
    return true;
}

bool TSound::IsPlaying() {
    if (!Ready || !Stream)
        return false;
    return MusicPlaying(Stream);
}
