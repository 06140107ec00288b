// The recording's file: what is written reads back the same, a quiet pass
// takes a few bytes, a file cut by a kill keeps its whole passes, and every
// other damage refuses the file.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>

#include "services/recording.h"

namespace {

namespace fs = std::filesystem;

TRecordingHeader Header() {
    TRecordingHeader H;
    H.Version = "1.2.3";
    H.Editor = true;
    H.FullScreen = false;
    H.Scale = TScale{false, 2};
    H.MusicVolume = 40;
    H.EffectsVolume = 0;
    return H;
}

// A pass with one of every kind of read and event.
TPassRecord Busy() {
    TPassRecord P;
    P.Ticks = {{4294967290u, 3}, {5, 1}}; // across the wrap of the clock
    P.Focus = {{1, 2}, {0, 1}};
    P.Audio = {{0, 1}};
    P.Seeds = {0xDEADBEEF};
    P.Clipboard = {"level\nobj index=0", ""};
    TPumpEvent Keys = PumpEvent(TPumpEventKind::Keys);
    Keys.Keys = {{39, true}, {255, false}};
    TPumpEvent Move = PumpEvent(TPumpEventKind::MouseMove);
    Move.X = -3;
    Move.Y = 479;
    TPumpEvent Down = PumpEvent(TPumpEventKind::MouseDown);
    Down.Button = TMouseButton::mbRight;
    Down.X = 10;
    TPumpEvent Ui = PumpEvent(TPumpEventKind::Ui);
    Ui.Verb = "accept";
    Ui.Control = "dialog";
    Ui.Value = "/tmp/a b.zmp";
    TPumpEvent Wheel = PumpEvent(TPumpEventKind::MouseWheel);
    Wheel.Notches = -3;
    Wheel.X = 200;
    Wheel.Y = 17;
    P.Events = {Keys,
                Move,
                Down,
                PumpEvent(TPumpEventKind::MouseUp),
                PumpEvent(TPumpEventKind::Click),
                Ui,
                PumpEvent(TPumpEventKind::DisplaySwitch),
                PumpEvent(TPumpEventKind::Terminate),
                Wheel,
                PumpEvent(TPumpEventKind::MouseLeave)};
    P.Early = 1;
    return P;
}

// A pass of play at rest: the focus read three times, the clock a dozen
// times over two values, the music asked once, the clock at the pass's end.
TPassRecord Quiet(uint32_t Tick) {
    TPassRecord P;
    P.Ticks = {{Tick, 12}, {Tick + 1, 2}};
    P.Focus = {{1, 3}};
    P.Audio = {{1, 1}};
    return P;
}

std::vector<uint8_t> FileOf(const std::vector<TPassRecord>& Passes) {
    const std::string Head = RecordingHeaderText(Header());
    std::vector<uint8_t> Bytes(Head.begin(), Head.end());
    uint32_t Last = 0;
    for (const TPassRecord& P : Passes) {
        const std::vector<uint8_t> R = EncodePassRecord(P, Last);
        Bytes.insert(Bytes.end(), R.begin(), R.end());
    }
    return Bytes;
}

// The first From in the file's bytes becomes To.
void Replace(std::vector<uint8_t>& Bytes, const std::string& From, const std::string& To) {
    std::string Text(Bytes.begin(), Bytes.end());
    Text.replace(Text.find(From), From.size(), To);
    Bytes.assign(Text.begin(), Text.end());
}

void ExpectSamePass(const TPassRecord& A, const TPassRecord& B) {
    ASSERT_EQ(A.Ticks.size(), B.Ticks.size());
    for (size_t I = 0; I < A.Ticks.size(); ++I) {
        EXPECT_EQ(A.Ticks[I].Value, B.Ticks[I].Value);
        EXPECT_EQ(A.Ticks[I].Count, B.Ticks[I].Count);
    }
    ASSERT_EQ(A.Focus.size(), B.Focus.size());
    for (size_t I = 0; I < A.Focus.size(); ++I)
        EXPECT_EQ(A.Focus[I].Count, B.Focus[I].Count);
    EXPECT_EQ(A.Seeds, B.Seeds);
    EXPECT_EQ(A.Clipboard, B.Clipboard);
    EXPECT_EQ(A.Early, B.Early);
    ASSERT_EQ(A.Events.size(), B.Events.size());
    for (size_t I = 0; I < A.Events.size(); ++I) {
        const TPumpEvent &E = A.Events[I], &F = B.Events[I];
        EXPECT_EQ(E.Kind, F.Kind);
        EXPECT_EQ(E.Keys.size(), F.Keys.size());
        EXPECT_EQ(E.Button, F.Button);
        EXPECT_EQ(E.X, F.X);
        EXPECT_EQ(E.Y, F.Y);
        EXPECT_EQ(E.Notches, F.Notches);
        EXPECT_EQ(E.Verb + "|" + E.Control + "|" + E.Value, F.Verb + "|" + F.Control + "|" + F.Value);
    }
}

TEST(RecordingFormat, ReadsBackWhatWasWritten) {
    TRecording R;
    std::string Error;
    ASSERT_TRUE(ParseRecording(FileOf({Busy(), Quiet(7), Busy()}), R, Error)) << Error;
    EXPECT_FALSE(R.Cut);
    EXPECT_EQ(R.Header.Version, "1.2.3");
    EXPECT_TRUE(R.Header.Editor);
    EXPECT_FALSE(R.Header.FullScreen);
    EXPECT_EQ(R.Header.Scale.Factor, 2);
    EXPECT_EQ(R.Header.MusicVolume, 40);
    EXPECT_EQ(R.Header.EffectsVolume, 0);
    ASSERT_EQ(R.Passes.size(), 3u);
    ExpectSamePass(R.Passes[0], Busy());
    ExpectSamePass(R.Passes[1], Quiet(7));
    ExpectSamePass(R.Passes[2], Busy());
}

TEST(RecordingFormat, AQuietPassTakesAFewBytes) {
    uint32_t Last = 100000;
    EXPECT_LE(EncodePassRecord(Quiet(100016), Last).size(), 17u);
}

// Recordings made before the clipboard was recorded hold seeds laid out so:
// a pass that reads no clipboard must keep exactly these bytes.
TEST(RecordingFormat, APassWithoutClipboardKeepsTheEarlierLayout) {
    TPassRecord P;
    P.Seeds = {5};
    uint32_t Last = 0;
    const std::vector<uint8_t> Record = EncodePassRecord(P, Last);
    const std::vector<uint8_t> Payload{0, 0, 0, 1, 5, 0, 0}; // ticks, focus, audio, one seed, no events, early
    ASSERT_EQ(Record.size(), 1 + Payload.size() + 4);
    EXPECT_EQ(std::vector<uint8_t>(Record.begin() + 1, Record.end() - 4), Payload);
}

TEST(RecordingFormat, AFileCutInsideAPassKeepsTheWholePasses) {
    const std::vector<uint8_t> Whole = FileOf({Quiet(1), Quiet(20), Busy()});
    const size_t Last = Whole.size() - FileOf({Busy()}).size() + RecordingHeaderText(Header()).size();
    for (size_t Keep : {Last + 1, Whole.size() - 1}) {
        SCOPED_TRACE(Keep);
        TRecording R;
        std::string Error;
        ASSERT_TRUE(ParseRecording({Whole.begin(), Whole.begin() + static_cast<long>(Keep)}, R, Error)) << Error;
        EXPECT_TRUE(R.Cut);
        EXPECT_EQ(R.Passes.size(), 2u);
    }
    // A length that would run far past the end (and past 2^64 with its
    // checksum) is read as cut too, never past the end.
    std::vector<uint8_t> Huge = FileOf({Quiet(1)});
    Huge.insert(Huge.end(), {0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0x01, 0, 0, 0, 0, 0});
    TRecording R;
    std::string Error;
    ASSERT_TRUE(ParseRecording(Huge, R, Error)) << Error;
    EXPECT_TRUE(R.Cut);
    EXPECT_EQ(R.Passes.size(), 1u);
}

TEST(RecordingFormat, DamageIsRefused) {
    const std::vector<uint8_t> Good = FileOf({Quiet(1), Busy(), Quiet(40)});
    const size_t Body = RecordingHeaderText(Header()).size();
    struct TCase {
        const char* Name;
        std::function<void(std::vector<uint8_t>&)> Damage;
        const char* Says;
    };
    const TCase Cases[] = {
        {"empty", [](std::vector<uint8_t>& B) { B.clear(); }, "not an Orv recording"},
        {"another file",
         [](std::vector<uint8_t>& B) {
             B.assign({'P', 'K', 3, 4});
         },
         "not an Orv recording"},
        {"unknown header line", [](std::vector<uint8_t>& B) { Replace(B, "scale 2\n", "scale 2\nx 1\n"); },
         "damaged header line"},
        {"volume out of range", [](std::vector<uint8_t>& B) { Replace(B, "music-volume 40", "music-volume 400"); },
         "damaged header line"},
        {"scale not a scale", [](std::vector<uint8_t>& B) { Replace(B, "scale 2", "scale big"); },
         "damaged header line"},
        {"header line missing", [](std::vector<uint8_t>& B) { Replace(B, "scale 2\n", ""); }, "a line is missing"},
        {"a byte changed in the middle", [Body](std::vector<uint8_t>& B) { B[Body + 20] ^= 0x40; }, "damaged at byte"},
        {"checksum changed", [](std::vector<uint8_t>& B) { B[B.size() - 1] ^= 1; }, "damaged at byte"},
    };
    for (const TCase& C : Cases) {
        SCOPED_TRACE(C.Name);
        std::vector<uint8_t> Bytes = Good;
        C.Damage(Bytes);
        TRecording R;
        std::string Error;
        EXPECT_FALSE(ParseRecording(Bytes, R, Error));
        EXPECT_NE(Error.find(C.Says), std::string::npos) << Error;
    }
}

// A record whose checksum holds but whose payload is not a pass (a writer's
// fault, or made on purpose) is refused as well, and never read past its end.
TEST(RecordingFormat, ARecordThatIsNoPassIsRefused) {
    const std::string Head = RecordingHeaderText(Header());
    const std::vector<std::vector<uint8_t>> Payloads = {
        {0, 0, 0, 0, 1, 99, 0},            // an event kind that does not exist
        {0, 0, 0, 0, 1, 0, 1, 0x80, 4, 0}, // a key code of 256
        {0, 0, 0, 0, 1, 5, 9, 'a', 0},     // a text longer than the record
        {0, 0, 0, 0, 0, 3},                // more early events than events
        {0, 0, 0, 0, 0, 0, 7},             // bytes left over
    };
    for (const std::vector<uint8_t>& P : Payloads) {
        // Framed as the writer frames a record, with a right checksum.
        std::vector<uint8_t> Record{static_cast<uint8_t>(P.size())};
        Record.insert(Record.end(), P.begin(), P.end());
        const uint32_t Crc = Crc32(P.data(), P.size());
        for (int I = 0; I < 4; ++I)
            Record.push_back(static_cast<uint8_t>(Crc >> (8 * I)));
        std::vector<uint8_t> Bytes(Head.begin(), Head.end());
        Bytes.insert(Bytes.end(), Record.begin(), Record.end());
        TRecording R;
        std::string Error;
        EXPECT_FALSE(ParseRecording(Bytes, R, Error)) << testing::PrintToString(P);
    }
}

// The records' checksum is the CRC-32 of zlib and PNG: files made before
// must keep reading.
TEST(RecordingFile, ChecksumIsTheCrc32OfZlib) {
    const std::string Check = "123456789";
    EXPECT_EQ(Crc32(reinterpret_cast<const uint8_t*>(Check.data()), Check.size()), 0xCBF43926u);
    EXPECT_EQ(Crc32(nullptr, 0), 0u);
}

TEST(RecordingFile, AnotherVersionIsRefusedNamingBoth) {
    const fs::path Path = fs::temp_directory_path() / "orv-recording-version.orvrec";
    const std::vector<uint8_t> Bytes = FileOf({Quiet(1)});
    std::ofstream(Path, std::ios::binary)
        .write(reinterpret_cast<const char*>(Bytes.data()), static_cast<std::streamsize>(Bytes.size()));
    TRecording R;
    std::string Error;
    EXPECT_FALSE(ReadRecording(Path.string(), "2.0.0", R, Error));
    EXPECT_NE(Error.find("recorded by orv 1.2.3, this is orv 2.0.0"), std::string::npos) << Error;
    EXPECT_TRUE(ReadRecording(Path.string(), "1.2.3", R, Error)) << Error;
    fs::remove(Path);
}

TEST(RecordingFile, ANewFileOnly) {
    const fs::path Path = fs::temp_directory_path() / "orv-recording-exists.orvrec";
    std::ofstream(Path) << "keep me";
    std::string Error;
    EXPECT_FALSE(RecordStart(Path.string(), Header(), Error));
    EXPECT_NE(Error.find("exists"), std::string::npos) << Error;
    std::ifstream In(Path);
    std::string Kept;
    std::getline(In, Kept);
    EXPECT_EQ(Kept, "keep me");
    fs::remove(Path);
}

} // namespace
