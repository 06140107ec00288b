// Headless music: an MP3 "plays" along the virtual clock, silently.
#include "platform/headless/headless.h"

#include <algorithm>

struct TMusicStream {
    std::string Path;      // as opened
    double Duration;       // s
    bool Playing = false;  // started and not stopped
    uint32_t StartTick = 0; // ms, virtual tick of the last start
    double StoppedAt = 0;  // s, position kept by a stop
};

namespace {

TMusicStream* Current = nullptr; // the one stream that plays

double Elapsed(const TMusicStream& S) {
    return std::min(S.Duration, static_cast<uint32_t>(PlatformTick() - S.StartTick) / 1000.0);
}

void Trace(const char* Event, const TMusicStream& S) {
    PlatformTrace("music", std::string("{\"event\":\"") + Event + "\",\"file\":" + JsonQuote(S.Path) + "}");
}

} // namespace

void HeadlessResetMusic() {
    Current = nullptr;
}

TMusicStream* MusicOpen(const std::string& ResolvedPath) {
    std::vector<uint8_t> Data;
    std::string Error;
    double Seconds = 0;
    if (!ReadFile(ResolvedPath, Data, Error) || !Mp3Duration(Data, Seconds))
        return nullptr;
    return new TMusicStream{ResolvedPath, Seconds};
}

void MusicClose(TMusicStream* Stream) {
    if (!Stream)
        return;
    MusicStop(Stream);
    if (Current == Stream)
        Current = nullptr;
    delete Stream;
}

void MusicPlayFromStart(TMusicStream* Stream) {
    if (!Stream)
        return;
    if (Current && Current != Stream)
        MusicStop(Current); // one stream at a time, as the mixer has it
    Current = Stream;
    Stream->Playing = true;
    Stream->StartTick = PlatformTick();
    Trace("started", *Stream);
}

void MusicStop(TMusicStream* Stream) {
    if (!Stream || !Stream->Playing)
        return;
    Stream->StoppedAt = Elapsed(*Stream);
    Stream->Playing = false;
    if (Stream->StoppedAt < Stream->Duration)
        Trace("stopped", *Stream);
}

double MusicPosition(TMusicStream* Stream) {
    if (!Stream)
        return 0;
    return Stream->Playing ? Elapsed(*Stream) : Stream->StoppedAt;
}

double MusicDuration(TMusicStream* Stream) {
    return Stream ? Stream->Duration : 0;
}
