// Sound effect files: 16-bit PCM WAV, read as every data file is. Both
// platforms load a file through here, so an effect is silent in orv-sim
// exactly when it would be in the game.
#include "platform/sound.h"

#include <cstring>

#include "services/files.h"

namespace {

constexpr uint16_t FormatPcm = 1;
constexpr uint16_t FormatExtensible = 0xFFFE;   // the real format is the first two bytes of its SubFormat
constexpr int MinRate = 8000, MaxRate = 192000; // Hz: what any mixer can resample

uint16_t Le16(const uint8_t* P) {
    return static_cast<uint16_t>(P[0] | P[1] << 8);
}

uint32_t Le32(const uint8_t* P) {
    return P[0] | P[1] << 8 | P[2] << 16 | static_cast<uint32_t>(P[3]) << 24;
}

bool Fail(std::string& Error, const char* Why) {
    Error = Why;
    return false;
}

} // namespace

bool ParseWav(const std::vector<uint8_t>& File, TWavSound& Wav, std::string& Error) {
    Wav = {};
    if (File.empty())
        return Fail(Error, "the file is empty");
    const size_t Size = File.size();
    if (Size < 12 || std::memcmp(File.data(), "RIFF", 4) != 0 || std::memcmp(File.data() + 8, "WAVE", 4) != 0)
        return Fail(Error, "not a WAV file");

    // Walk the chunks. The data chunk may be cut short (a file copied in part):
    // its whole frames are kept, as most players do.
    const uint8_t* Fmt = nullptr;
    size_t FmtSize = 0;
    const uint8_t* Data = nullptr;
    size_t DataSize = 0;
    for (size_t At = 12; At + 8 <= Size;) {
        const uint8_t* Chunk = File.data() + At;
        const size_t Declared = Le32(Chunk + 4);
        const size_t Available = std::min(Declared, Size - At - 8);
        if (std::memcmp(Chunk, "fmt ", 4) == 0 && !Fmt) {
            Fmt = Chunk + 8;
            FmtSize = Available;
        } else if (std::memcmp(Chunk, "data", 4) == 0 && !Data) {
            Data = Chunk + 8;
            DataSize = Available;
        }
        At += 8 + Available + (Declared & 1); // chunks are padded to even sizes
    }
    if (!Fmt || FmtSize < 16)
        return Fail(Error, "a damaged WAV file (no format chunk)");
    uint16_t Format = Le16(Fmt);
    if (Format == FormatExtensible && FmtSize >= 26)
        Format = Le16(Fmt + 24);
    const int Channels = Le16(Fmt + 2);
    const uint32_t Rate = Le32(Fmt + 4);
    const int BlockAlign = Le16(Fmt + 12);
    const int Bits = Le16(Fmt + 14);
    if (Format != FormatPcm || Bits != 16 || Channels < 1 || Channels > 2 || BlockAlign != 2 * Channels)
        return Fail(Error, "not 16-bit PCM mono or stereo");
    if (Rate < MinRate || Rate > MaxRate)
        return Fail(Error, "a damaged WAV file (sample rate out of range)");
    const size_t Frames = Data ? DataSize / BlockAlign : 0;
    if (Frames == 0)
        return Fail(Error, "no sound in the file");

    Wav.Rate = static_cast<int>(Rate);
    Wav.Channels = Channels;
    Wav.Samples.resize(Frames * Channels);
    for (size_t I = 0; I < Wav.Samples.size(); ++I)
        Wav.Samples[I] = static_cast<int16_t>(Le16(Data + 2 * I));
    return true;
}

bool LoadSoundFile(std::string_view GamePath, std::vector<uint8_t>& File, TWavSound& Wav, std::string& Error) {
    if (!ReadFile(GamePath, kMaxSoundBytes, File, Error))
        return false;
    if (!ParseWav(File, Wav, Error)) {
        Error = "Cannot play \"" + std::string(GamePath) + "\": " + Error;
        return false;
    }
    return true;
}
