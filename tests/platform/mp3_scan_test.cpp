// The MP3 length scan of the headless music player.
#include <gtest/gtest.h>

#include <cstring>

#include "platform/headless/headless.h"

namespace {

// One MPEG-1 layer III frame, 128 kbit/s, 44.1 kHz, stereo: 417 bytes (418 padded).
std::vector<uint8_t> Frame(bool Padded = false) {
    // Layer III at this rate takes 144 * 128000 / 44100 = 417.96 bytes, cut to 417; a padded frame
    // has one more.
    std::vector<uint8_t> F(Padded ? 418 : 417, 0);
    F[0] = 0xFF;
    F[1] = 0xFB;
    // The padding bit must agree with the vector's size, or a scan stepping by the header's length
    // misses the next sync by one byte.
    F[2] = static_cast<uint8_t>(0x90 | (Padded ? 0x02 : 0));
    F[3] = 0x00;
    return F;
}

void Append(std::vector<uint8_t>& To, const std::vector<uint8_t>& What, int Times = 1) {
    for (int I = 0; I < Times; ++I)
        To.insert(To.end(), What.begin(), What.end());
}

std::vector<uint8_t> Id3Tag(size_t BodySize) {
    std::vector<uint8_t> T{'I', 'D', '3', 3, 0, 0, 0, 0, 0, 0};
    // The size goes in as seven bits per byte, highest first: 300 = 2 * 128 + 44 gives 0, 0, 2,
    // 44. The top bit stays clear, so BodySize must be below 2^28.
    for (int I = 0; I < 4; ++I)
        T[9 - I] = static_cast<uint8_t>((BodySize >> (7 * I)) & 0x7F);
    // A body with a false frame sync in it, which must not be taken for audio.
    std::vector<uint8_t> Body(BodySize, 0);
    // These writes need a BodySize of at least 6.
    Body[3] = 0xFF;
    Body[4] = 0xFB;
    Body[5] = 0x90;
    Append(T, Body);
    return T;
}

constexpr double FrameSeconds = 1152.0 / 44100.0;

TEST(Mp3Duration, CountsTheAudioFramesOnly) {
    std::vector<uint8_t> Info = Frame();
    // The tag sits behind the 4 header bytes and 32 bytes of stereo side information. Such a frame
    // describes the stream and holds no sound, so case 1 has eleven frames and expects ten.
    std::memcpy(&Info[4 + 32], "Info", 4);
    struct Case {
        const char* Name;
        std::vector<uint8_t> Data;
        double Frames; // -1: not an MP3
    } Cases[] = {
        {"plain frames", {}, 10},
        {"ID3v2 tag and Info frame", {}, 10},
        {"junk and ID3v1 tag around", {}, 10},
        {"truncated last frame", {}, 9},
        {"no frame", std::vector<uint8_t>(2000, 0x55), -1},
        {"empty", {}, -1},
    };
    Append(Cases[0].Data, Frame(), 9);
    Append(Cases[0].Data, Frame(true));
    Append(Cases[1].Data, Id3Tag(300));
    Append(Cases[1].Data, Info);
    Append(Cases[1].Data, Frame(), 10);
    // The junk starts with a header that parses as a padded 32 kbit/s frame of 105 bytes. Byte 105
    // lies in the zeros of the first real frame, so no second header backs it up.
    Append(Cases[2].Data, {0xFF, 0xFB, 0x12, 0x00, 0x77});
    Append(Cases[2].Data, Frame(), 10);
    Append(Cases[2].Data, std::vector<uint8_t>{'T', 'A', 'G'});
    Append(Cases[2].Data, std::vector<uint8_t>(125, 0));
    Append(Cases[3].Data, Frame(), 10);
    // 4170 bytes less 100 leaves nine whole frames (3753 bytes) and 317 bytes of the tenth, which
    // must not count.
    Cases[3].Data.resize(Cases[3].Data.size() - 100);
    for (const Case& C : Cases) {
        SCOPED_TRACE(C.Name);
        double Seconds = -1;
        EXPECT_EQ(Mp3Duration(C.Data, Seconds), C.Frames >= 0);
        if (C.Frames >= 0) {
            EXPECT_NEAR(Seconds, C.Frames * FrameSeconds, 1e-9);
        }
    }
}

TEST(Mp3Duration, TheTestToneLastsOneAndAHalfSeconds) {
    std::vector<uint8_t> Data;
    std::string Error;
    ASSERT_TRUE(ReadFile(ORV_SOURCE_DIR "/tests/data/tone_1500ms.mp3", Data, Error)) << Error;
    double Seconds = 0;
    ASSERT_TRUE(Mp3Duration(Data, Seconds));
    // The tolerance leaves room for the encoder's delay and padding: 59 frames already last 1.541
    // s.
    EXPECT_NEAR(Seconds, 1.5, 0.1);
}

} // namespace
