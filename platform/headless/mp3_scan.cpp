// MP3 length from the MPEG audio frame headers, for the headless music player.
#include "platform/headless/headless.h"

#include <cstring>

namespace {

struct TFrameHeader {
    int Version;    // 1 MPEG-1, 2 MPEG-2, 25 MPEG-2.5
    int Layer;      // 1..3
    int SampleRate; // Hz
    int Samples;    // per channel, per frame
    size_t Length;  // bytes, header included
    bool Crc;       // a 16-bit CRC follows the header
    bool Mono;
};

constexpr int BitratesV1[3][15] = {
    {0, 32, 64, 96, 128, 160, 192, 224, 256, 288, 320, 352, 384, 416, 448}, // layer I
    {0, 32, 48, 56, 64, 80, 96, 112, 128, 160, 192, 224, 256, 320, 384},    // layer II
    {0, 32, 40, 48, 56, 64, 80, 96, 112, 128, 160, 192, 224, 256, 320},     // layer III
};
constexpr int BitratesV2[2][15] = {
    {0, 32, 48, 56, 64, 80, 96, 112, 128, 144, 160, 176, 192, 224, 256}, // layer I
    {0, 8, 16, 24, 32, 40, 48, 56, 64, 80, 96, 112, 128, 144, 160},      // layers II and III
};
constexpr int SampleRatesV1[3] = {44100, 48000, 32000};

bool ParseHeader(const uint8_t* P, TFrameHeader& H) {
    if (P[0] != 0xFF || (P[1] & 0xE0) != 0xE0)
        return false;
    const int VersionBits = (P[1] >> 3) & 3, LayerBits = (P[1] >> 1) & 3;
    const int BitrateIndex = P[2] >> 4, RateIndex = (P[2] >> 2) & 3;
    if (VersionBits == 1 || LayerBits == 0 || BitrateIndex == 0 || BitrateIndex == 15 || RateIndex == 3)
        return false; // reserved values; free-format streams are not supported
    H.Version = VersionBits == 3 ? 1 : VersionBits == 2 ? 2 : 25;
    H.Layer = 4 - LayerBits;
    H.SampleRate = SampleRatesV1[RateIndex] / (H.Version == 1 ? 1 : H.Version == 2 ? 2 : 4);
    const int Kbps = H.Version == 1 ? BitratesV1[H.Layer - 1][BitrateIndex]
                                    : BitratesV2[H.Layer == 1 ? 0 : 1][BitrateIndex];
    const int Padding = (P[2] >> 1) & 1;
    const long Bits = Kbps * 1000L;
    if (H.Layer == 1) {
        H.Samples = 384;
        H.Length = static_cast<size_t>((12 * Bits / H.SampleRate + Padding) * 4);
    } else {
        H.Samples = H.Layer == 3 && H.Version != 1 ? 576 : 1152;
        H.Length = static_cast<size_t>(H.Samples / 8 * Bits / H.SampleRate + Padding);
    }
    H.Crc = (P[1] & 1) == 0;
    H.Mono = (P[3] >> 6) == 3;
    return H.Length > 4;
}

bool HeaderAt(const std::vector<uint8_t>& Data, size_t Pos, TFrameHeader& H) {
    return Pos + 4 <= Data.size() && ParseHeader(&Data[Pos], H);
}

bool SameStream(const TFrameHeader& A, const TFrameHeader& B) {
    return A.Version == B.Version && A.Layer == B.Layer && A.SampleRate == B.SampleRate;
}

// The silent first frame of a VBR or LAME-encoded file that carries only
// the stream's summary ("Xing", "Info" or "VBRI").
bool IsInfoFrame(const std::vector<uint8_t>& Data, size_t Pos, const TFrameHeader& H) {
    if (H.Layer != 3)
        return false;
    const size_t SideInfo = H.Version == 1 ? (H.Mono ? 17 : 32) : (H.Mono ? 9 : 17);
    const size_t Tag = Pos + 4 + (H.Crc ? 2 : 0) + SideInfo;
    const auto TagIs = [&](size_t At, const char* Name) {
        return At + 4 <= Data.size() && std::memcmp(&Data[At], Name, 4) == 0;
    };
    return TagIs(Tag, "Xing") || TagIs(Tag, "Info") || TagIs(Pos + 36, "VBRI");
}

size_t SkipId3v2(const std::vector<uint8_t>& Data) {
    size_t Pos = 0;
    while (Pos + 10 <= Data.size() && std::memcmp(&Data[Pos], "ID3", 3) == 0) {
        size_t Size = 0;
        for (int I = 6; I < 10; ++I)
            Size = (Size << 7) | (Data[Pos + I] & 0x7F);
        Pos += 10 + Size + ((Data[Pos + 5] & 0x10) ? 10 : 0);
    }
    return Pos;
}

} // namespace

bool Mp3Duration(const std::vector<uint8_t>& Data, double& Seconds) {
    // The first frame is a header whose successor (or the end of the file)
    // follows exactly where its length says: a lone 0xFF 0xE? in a tag or in
    // junk is not taken for a frame.
    size_t Pos = SkipId3v2(Data);
    TFrameHeader First{}, Next{};
    for (;; ++Pos) {
        if (Pos + 4 > Data.size())
            return false;
        if (!HeaderAt(Data, Pos, First) || Pos + First.Length > Data.size())
            continue;
        const size_t After = Pos + First.Length;
        if (After == Data.size() || (HeaderAt(Data, After, Next) && SameStream(First, Next)))
            break;
    }
    long long Samples = 0;
    bool Counted = false;
    TFrameHeader H = First;
    if (IsInfoFrame(Data, Pos, First))
        Pos += First.Length;
    while (HeaderAt(Data, Pos, H) && SameStream(First, H) && Pos + H.Length <= Data.size()) {
        Samples += H.Samples;
        Counted = true;
        Pos += H.Length;
    }
    if (!Counted)
        return false;
    Seconds = static_cast<double>(Samples) / First.SampleRate;
    return true;
}
