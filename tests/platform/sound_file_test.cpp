// Sound effect files: which WAV files are accepted, what is read from them, and
// how a file that cannot be played is named in the message.
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>

#include "platform/sound.h"

namespace {

// A WAV file built field by field, so each case changes one thing.
struct TWavShape {
    // The defaults describe a file that ParseWav accepts: four mono samples, eight bytes of sound.
    // Fields are written as given even where they contradict each other, which is how the damaged
    // files are made.
    uint16_t Format = 1;    // PCM
    uint16_t SubFormat = 1; // PCM, when Format is extensible
    uint16_t Channels = 1;
    uint32_t Rate = 44100; // Hz
    uint16_t Bits = 16;
    uint32_t FmtBytes = 16;                          // size of the format chunk
    std::vector<int16_t> Samples{0, 1200, -1200, 7}; // interleaved
    bool HasFmt = true, HasData = true;
    bool OddChunkFirst = false; // a 3-byte chunk (padded to 4) before the format
    size_t CutBytes = 0;        // bytes cut off the end of the file
};

// Low byte first, as WAV files store numbers; Put32 builds on it, so 44100 (0xAC44) becomes 44 AC
// 00 00.
void Put16(std::vector<uint8_t>& B, uint16_t V) {
    B.push_back(V & 0xFF);
    B.push_back(V >> 8);
}

void Put32(std::vector<uint8_t>& B, uint32_t V) {
    Put16(B, V & 0xFFFF);
    Put16(B, V >> 16);
}

// Copies exactly four characters without the terminator, so a shorter tag needs its padding
// spelled out, as in "fmt ".
void PutTag(std::vector<uint8_t>& B, const char* Tag) {
    for (int I = 0; I < 4; ++I)
        B.push_back(static_cast<uint8_t>(Tag[I]));
}

std::vector<uint8_t> MakeWav(const TWavShape& S) {
    std::vector<uint8_t> B;
    PutTag(B, "RIFF");
    Put32(B, 0); // patched below
    PutTag(B, "WAVE");
    if (S.OddChunkFirst) {
        PutTag(B, "LIST");
        // The size field says 3 although four bytes follow: the padding byte is not counted, so a
        // reader must round up to an even offset to find the next chunk.
        Put32(B, 3);
        B.insert(B.end(), {'a', 'b', 'c', 0});
    }
    if (S.HasFmt) {
        PutTag(B, "fmt ");
        Put32(B, S.FmtBytes);
        const size_t Start = B.size();
        Put16(B, S.Format);
        Put16(B, S.Channels);
        Put32(B, S.Rate);
        // Bytes per second, then bytes per frame below: 44100 * 1 * 16 / 8 = 88200 and 1 * 16 / 8
        // = 2 for the defaults.
        Put32(B, S.Rate * S.Channels * S.Bits / 8);
        Put16(B, S.Channels * S.Bits / 8);
        Put16(B, S.Bits);
        if (S.FmtBytes >= 40) { // WAVE_FORMAT_EXTENSIBLE: PCM as the SubFormat
            // The 22 bytes that follow this field: 2 for the valid bits, 4 for the speaker mask
            // and 16 for the SubFormat. With the 16 basic bytes and this field's own 2 they make
            // up the 40 of FmtBytes.
            Put16(B, 22);
            Put16(B, S.Bits);
            // The speaker mask: front centre for mono, front left and right otherwise.
            Put32(B, S.Channels == 1 ? 4 : 3);
            Put16(B, S.SubFormat);
            B.insert(B.end(), {0, 0, 0, 0, 0x10, 0, 0x80, 0, 0, 0xAA, 0, 0x38, 0x9B, 0x71});
        }
        // Makes the chunk as long as its header claims. With FmtBytes at 14, the last two bytes
        // written, the bits per sample, are dropped again.
        B.resize(Start + S.FmtBytes);
    }
    if (S.HasData) {
        PutTag(B, "data");
        // Samples are written as 16 bits whatever Bits says, so the 8-bit and float cases differ
        // from a good file in their format chunk, not in how the sound is stored.
        Put32(B, static_cast<uint32_t>(S.Samples.size() * 2));
        for (int16_t V : S.Samples)
            Put16(B, static_cast<uint16_t>(V));
    }
    // The RIFF size leaves out its own tag and size field, 8 bytes. The default file has 12 + 24 +
    // 16 = 52 bytes, so 44 is stored.
    const uint32_t Riff = static_cast<uint32_t>(B.size() - 8);
    std::copy_n(reinterpret_cast<const uint8_t*>(&Riff), 4, B.begin() + 4);
    // Cutting comes last, so the sizes in the headers still promise the bytes that are gone, as in
    // a file whose download broke off.
    B.resize(B.size() - S.CutBytes);
    return B;
}

// Samples decides which outcome is expected, so a case that should be accepted must list at least
// one sample, and a refused one must give its Error.
struct TWavCase {
    const char* Name;
    std::function<void(TWavShape&)> Change;
    std::vector<int16_t> Samples; // expected; empty: refused
    const char* Error = "";       // expected when refused
};

TEST(SoundFile, ParseWavAcceptsPcm16AndRefusesTheRest) {
    const std::vector<int16_t> All{0, 1200, -1200, 7};
    // In the cut case, 3 of the 8 data bytes are missing; the 5 left hold two whole mono frames,
    // and the odd byte is dropped.
    const TWavCase Cases[] = {
        {"mono 16-bit", [](TWavShape&) {}, All},
        {"stereo at 22050 Hz",
         [](TWavShape& S) {
             S.Channels = 2;
             S.Rate = 22050;
         },
         All},
        {"extensible format, PCM inside",
         [](TWavShape& S) {
             S.Format = 0xFFFE;
             // At 40 bytes MakeWav also writes the extensible tail, where SubFormat is still 1, so
             // the format has to be looked up there and not in the first field.
             S.FmtBytes = 40;
         },
         All},
        {"odd-sized chunk before the format", [](TWavShape& S) { S.OddChunkFirst = true; }, All},
        {"data cut inside a frame: whole frames kept", [](TWavShape& S) { S.CutBytes = 3; }, {0, 1200}},
        {"8-bit", [](TWavShape& S) { S.Bits = 8; }, {}, "not 16-bit PCM mono or stereo"},
        {"float",
         [](TWavShape& S) {
             S.Format = 3;
             S.Bits = 32;
         },
         {},
         "not 16-bit PCM mono or stereo"},
        {"three channels",
         [](TWavShape& S) {
             S.Channels = 3;
             // One complete frame of three samples, so the refusal comes from the channel count
             // and not from missing data.
             S.Samples = {1, 2, 3};
         },
         {},
         "not 16-bit PCM mono or stereo"},
        {"extensible, float inside",
         [](TWavShape& S) {
             S.Format = 0xFFFE;
             S.FmtBytes = 40;
             S.SubFormat = 3;
         },
         {},
         "not 16-bit PCM mono or stereo"},
        {"rate 0", [](TWavShape& S) { S.Rate = 0; }, {}, "a damaged WAV file (sample rate out of range)"},
        {"no format chunk", [](TWavShape& S) { S.HasFmt = false; }, {}, "a damaged WAV file (no format chunk)"},
        {"format chunk too short", [](TWavShape& S) { S.FmtBytes = 14; }, {}, "a damaged WAV file (no format chunk)"},
        {"no data chunk", [](TWavShape& S) { S.HasData = false; }, {}, "no sound in the file"},
        {"empty data chunk", [](TWavShape& S) { S.Samples.clear(); }, {}, "no sound in the file"},
        {"less than one frame",
         [](TWavShape& S) {
             S.Channels = 2;
             // A stereo frame takes 4 bytes, and this single sample gives only 2.
             S.Samples = {5};
         },
         {},
         "no sound in the file"},
        {"header cut short",
         [](TWavShape& S) {
             S.HasData = false;
             // Without data the file has 12 + 8 + 16 = 36 bytes; the 16 left end right after the
             // "fmt " tag, before its size.
             S.CutBytes = 20;
         },
         {},
         "a damaged WAV file (no format chunk)"},
    };
    for (const TWavCase& C : Cases) {
        SCOPED_TRACE(C.Name);
        TWavShape Shape;
        C.Change(Shape);
        TWavSound Wav;
        std::string Error;
        const bool Ok = ParseWav(MakeWav(Shape), Wav, Error);
        EXPECT_EQ(Ok, !C.Samples.empty()) << Error;
        if (Ok) {
            EXPECT_EQ(Wav.Samples, C.Samples);
            EXPECT_EQ(Wav.Channels, Shape.Channels);
            EXPECT_EQ(Wav.Rate, static_cast<int>(Shape.Rate));
        } else {
            EXPECT_EQ(Error, C.Error);
            // A refused file must leave no samples behind, even where the fault is found late.
            EXPECT_TRUE(Wav.Samples.empty());
        }
    }

    // Not a WAV file at all.
    for (const std::string& Bytes : {std::string(), std::string("hello, world"), std::string("RIFF\4\0\0\0AVI ")}) {
        TWavSound Wav;
        std::string Error;
        EXPECT_FALSE(ParseWav(std::vector<uint8_t>(Bytes.begin(), Bytes.end()), Wav, Error));
        EXPECT_EQ(Error, Bytes.empty() ? "the file is empty" : "not a WAV file");
    }
}

TEST(SoundFile, LoadSoundFileReadsAsEveryDataFileIsAndNamesTheFile) {
    // A writable array, because mkdtemp replaces the X's in place.
    char Template[] = "/tmp/orv-sound-file-XXXXXX";
    ASSERT_NE(mkdtemp(Template), nullptr);
    const std::string Dir = Template;
    const std::vector<uint8_t> Wav = MakeWav({});
    std::ofstream(Dir + "/ok.wav", std::ios::binary).write(reinterpret_cast<const char*>(Wav.data()), Wav.size());
    std::ofstream(Dir + "/text.wav") << "not a sound";
    std::ofstream(Dir + "/huge.wav").close();
    // resize_file needs an existing file, hence the empty one made just before. One byte over the
    // limit is the smallest size that must be refused.
    std::filesystem::resize_file(Dir + "/huge.wav", kMaxSoundBytes + 1); // sparse: costs no disk

    std::vector<uint8_t> File;
    TWavSound Sound;
    std::string Error;
    // The file on disk is ok.wav, so this succeeds only if the name is matched ignoring case.
    EXPECT_TRUE(LoadSoundFile(Dir + "/OK.WAV", File, Sound, Error)) << Error; // through the resolver
    // File receives the whole file as read, headers included, while Sound holds the decoded
    // samples.
    EXPECT_EQ(File, Wav);
    EXPECT_EQ(Sound.Samples, TWavShape{}.Samples);
    EXPECT_FALSE(LoadSoundFile(Dir + "/text.wav", File, Sound, Error));
    EXPECT_EQ(Error, "Cannot play \"" + Dir + "/text.wav\": not a WAV file");
    EXPECT_FALSE(LoadSoundFile(Dir + "/huge.wav", File, Sound, Error));
    // Rounded to MiB, the size and the limit look the same, so the message has to give the exact
    // byte count too.
    EXPECT_EQ(Error,
              "Cannot read \"" + Dir + "/huge.wav\": it is 16 MiB (16777217 bytes), more than the 16 MiB allowed");
    std::filesystem::remove_all(Dir);
}

} // namespace
