// Headless music: an MP3 "plays" along the virtual clock, silently, for as
// long as libmpg123 (the decoder SDL_mixer plays it with) says it lasts.
#include "platform/headless/headless.h"
#include "platform/backend.h"

#include <mpg123.h>

#include <algorithm>
#include <cstring>

struct TMusicStream {
    std::string Path;       // as opened
    double Duration;        // s
    bool Playing = false;   // started and not stopped
    uint32_t StartTick = 0; // ms, virtual tick of the last start
    double StoppedAt = 0;   // s, position kept by a stop
};

namespace {

TMusicStream* Current = nullptr; // the one stream that plays

// The file's bytes as mpg123's input: read like every data file (ReadFile), and
// seekable, so that mpg123 can count the frames without decoding them.
struct TMemoryInput {
    const std::vector<uint8_t>& Bytes;
    size_t Pos = 0;
};

mpg123_ssize_t ReadInput(void* Handle, void* Buffer, size_t Count) {
    TMemoryInput& In = *static_cast<TMemoryInput*>(Handle);
    const size_t N = std::min(Count, In.Bytes.size() - In.Pos);
    if (N > 0) // an empty file has no bytes to point at
        std::memcpy(Buffer, In.Bytes.data() + In.Pos, N);
    In.Pos += N;
    return static_cast<mpg123_ssize_t>(N);
}

off_t SeekInput(void* Handle, off_t Offset, int Whence) {
    TMemoryInput& In = *static_cast<TMemoryInput*>(Handle);
    const off_t Base = Whence == SEEK_SET   ? 0
                       : Whence == SEEK_CUR ? static_cast<off_t>(In.Pos)
                                            : static_cast<off_t>(In.Bytes.size());
    const off_t To = Base + Offset;
    if (To < 0 || To > static_cast<off_t>(In.Bytes.size()))
        return -1;
    In.Pos = static_cast<size_t>(To);
    return To;
}

// Length in seconds of the MP3 audio in Bytes; false when mpg123 finds none.
// Gapless trimming is left off: the length counts every audio frame, the
// encoder's delay and padding included (about 26 ms more than SDL_mixer plays
// of our music). The golden traces restart the music at these lengths; with
// trimming each restart would come a pass or two earlier.
bool Mp3Seconds(const std::vector<uint8_t>& Bytes, double& Seconds) {
    mpg123_handle* Decoder = mpg123_new(nullptr, nullptr);
    if (!Decoder)
        return false;
    TMemoryInput In{Bytes};
    long Rate = 0;
    int Channels = 0, Encoding = 0;
    off_t Samples = 0;
    const bool Read = mpg123_param(Decoder, MPG123_ADD_FLAGS, MPG123_QUIET, 0) == MPG123_OK &&
                      mpg123_param(Decoder, MPG123_REMOVE_FLAGS, MPG123_GAPLESS, 0) == MPG123_OK &&
                      mpg123_replace_reader_handle(Decoder, ReadInput, SeekInput, nullptr) == MPG123_OK &&
                      mpg123_open_handle(Decoder, &In) == MPG123_OK && mpg123_scan(Decoder) == MPG123_OK &&
                      mpg123_getformat(Decoder, &Rate, &Channels, &Encoding) == MPG123_OK;
    if (Read)
        Samples = mpg123_length(Decoder);
    mpg123_close(Decoder);
    mpg123_delete(Decoder);
    if (!Read || Rate <= 0 || Samples <= 0)
        return false;
    Seconds = static_cast<double>(Samples) / static_cast<double>(Rate);
    return true;
}

double Elapsed(const TMusicStream& S) {
    return std::min(S.Duration, static_cast<uint32_t>(HeadlessClock() - S.StartTick) / 1000.0);
}

void Trace(const char* Event, const TMusicStream& S) {
    TraceEvent("music", {{"event", Event}, {"file", S.Path}});
}

} // namespace

void HeadlessResetMusic() {
    Current = nullptr;
}

TMusicStream* RawMusicOpen(const std::string& ResolvedPath) {
    std::vector<uint8_t> Data;
    std::string Error;
    double Seconds = 0;
    if (!ReadFile(ResolvedPath, kMaxMusicBytes, Data, Error) || !Mp3Seconds(Data, Seconds))
        return nullptr;
    return new TMusicStream{ResolvedPath, Seconds};
}

// Of no length: it has ended as it starts.
TMusicStream* RawSilentStream(const std::string& ResolvedPath) {
    return new TMusicStream{ResolvedPath, 0};
}

void RawMusicFree(TMusicStream* Stream) {
    if (Current == Stream)
        Current = nullptr;
    delete Stream;
}

const std::string& RawMusicPath(const TMusicStream& Stream) {
    return Stream.Path;
}

void MusicPlayFromStart(TMusicStream* Stream) {
    if (!Stream)
        return;
    if (Current && Current != Stream)
        MusicStop(Current); // one stream at a time, as the mixer has it
    Current = Stream;
    Stream->Playing = true;
    Stream->StartTick = HeadlessClock();
    Trace("started", *Stream);
}

bool RawMusicStop(TMusicStream* Stream) {
    const bool Cut = Stream->Playing && Elapsed(*Stream) < Stream->Duration;
    if (Stream->Playing)
        Stream->StoppedAt = Elapsed(*Stream);
    Stream->Playing = false;
    return Cut;
}

double MusicPosition(TMusicStream* Stream) {
    if (!Stream)
        return 0;
    return Stream->Playing ? Elapsed(*Stream) : Stream->StoppedAt;
}

double MusicDuration(TMusicStream* Stream) {
    return Stream ? Stream->Duration : 0;
}

void MusicVolumeChanged() {} // nothing is heard
