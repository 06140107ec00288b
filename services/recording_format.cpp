// The recording's file: its text header and its records, written and read.
#include "services/recording.h"

#include <zlib.h>

#include <algorithm>
#include <charconv>

#include "services/real_files.h"

namespace {

// The header's binding of a "keys-MOVE" or "pad-MOVE" line; nullptr for
// another key.
std::vector<uint16_t>* HeaderKeys(TRecordingHeader& H, std::string_view Key) {
    // The pointer goes into H itself, so ParseHeader's list parsers write straight into the header
    // being read; it is good for as long as H lives. The names must match those
    // RecordingHeaderText writes.
    TKeyBindings& K = H.Keys;
    return Key == "keys-left"    ? &K.Left
           : Key == "keys-right" ? &K.Right
           : Key == "keys-jump"  ? &K.Jump
           : Key == "keys-run"   ? &K.Run
           : Key == "pad-left"   ? &K.PadLeft
           : Key == "pad-right"  ? &K.PadRight
           : Key == "pad-jump"   ? &K.PadJump
           : Key == "pad-run"    ? &K.PadRun
                                 : nullptr;
}

// ParseHeader looks for the header's closing empty line within this many bytes, so a large file of
// another kind is refused without a search through the whole of it.
constexpr size_t kMaxHeaderBytes = 4096;

// ---------------------------------------------------------------------------
// Bytes
// ---------------------------------------------------------------------------

void PutVarint(std::vector<uint8_t>& Out, uint64_t V) {
    // Seven bits go into a byte, lowest first, with the top bit set while more follow: 300 becomes
    // AC 02. Zero skips the loop and still takes one byte.
    while (V >= 0x80) {
        Out.push_back(static_cast<uint8_t>(V | 0x80));
        V >>= 7;
    }
    Out.push_back(static_cast<uint8_t>(V));
}

void PutSigned(std::vector<uint8_t>& Out, int64_t V) {
    // Folds the sign into the lowest bit, so that small negative numbers stay short too: 0, -1, 1,
    // -2 become 0, 1, 2, 3. Without it -1 would take ten bytes.
    PutVarint(Out, (static_cast<uint64_t>(V) << 1) ^ static_cast<uint64_t>(V >> 63));
}

void PutText(std::vector<uint8_t>& Out, const std::string& Text) {
    // The length goes first, so the text may hold any byte, line ends and zeros included.
    PutVarint(Out, Text.size());
    Out.insert(Out.end(), Text.begin(), Text.end());
}

// For yes-or-no values: the count is shifted up and the value takes the lowest bit, so five reads
// of 1 are the single number 11. A nonzero Value other than 1 would come back as 1.
void PutRuns(std::vector<uint8_t>& Out, const std::vector<TValueRun>& Runs) {
    PutVarint(Out, Runs.size());
    for (const TValueRun& R : Runs)
        PutVarint(Out, static_cast<uint64_t>(R.Count) << 1 | (R.Value ? 1 : 0));
}

// Reads from a byte range; the first fault stops every later read.
struct TReader {
    const uint8_t* At;
    const uint8_t* End;
    // Once false it stays false, and Varint then gives 0 without moving. Counts therefore come
    // back as 0 and the loops over them end, so callers can decode straight on and look at this
    // once at the end.
    bool Ok = true;

    size_t Left() const { return static_cast<size_t>(End - At); }

    uint64_t Varint() {
        uint64_t V = 0;
        for (int Shift = 0; Ok; Shift += 7) {
            // Ten bytes reach shift 63 and cover 64 bits; an eleventh is a fault, which also keeps
            // the shift below the width of V.
            if (At == End || Shift > 63) {
                Ok = false;
                break;
            }
            const uint8_t B = *At++;
            V |= static_cast<uint64_t>(B & 0x7F) << Shift;
            if (!(B & 0x80))
                return V;
        }
        return 0;
    }
    int64_t Signed() {
        const uint64_t V = Varint();
        // Undoes PutSigned: 5 gives 2 ^ -1, which is -3.
        return static_cast<int64_t>(V >> 1) ^ -static_cast<int64_t>(V & 1);
    }
    uint8_t Byte() {
        if (At == End) {
            Ok = false;
            return 0;
        }
        return *At++;
    }
    // A count of items that take at least a byte each: no more than are left.
    size_t Count() {
        // The bound matters because callers size vectors by the result: a damaged count of
        // billions is turned down here, before memory is asked for it.
        const uint64_t N = Varint();
        if (N > Left())
            Ok = false;
        return Ok ? static_cast<size_t>(N) : 0;
    }
    std::string Text() {
        // After a fault N is 0, so the string is empty and At stays within the range.
        const size_t N = Count();
        std::string S(reinterpret_cast<const char*>(At), N);
        At += N;
        return S;
    }
    uint32_t U32() {
        const uint64_t V = Varint();
        // Too large a value is still returned, cut to 32 bits; the caller has to go by Ok and not
        // by the number.
        if (V > UINT32_MAX)
            Ok = false;
        return static_cast<uint32_t>(V);
    }
};

std::vector<TValueRun> GetRuns(TReader& R) {
    std::vector<TValueRun> Runs(R.Count());
    for (TValueRun& Run : Runs) {
        const uint64_t V = R.Varint();
        Run.Value = static_cast<uint32_t>(V & 1);
        Run.Count = static_cast<uint32_t>(V >> 1);
        // The range test uses the uncut number: a count of 4294967297 would otherwise be cut to 1
        // and look good.
        if (Run.Count == 0 || (V >> 1) > UINT32_MAX)
            R.Ok = false;
    }
    return Runs;
}

// ---------------------------------------------------------------------------
// A pass record's payload
// ---------------------------------------------------------------------------

void PutEvent(std::vector<uint8_t>& Out, const TPumpEvent& E) {
    // The kind's number in the enum is what the file holds, so reordering TPumpEventKind would
    // change the meaning of recordings already made. The fields that follow must keep the order in
    // which GetEvent reads them.
    Out.push_back(static_cast<uint8_t>(E.Kind));
    switch (E.Kind) {
    case TPumpEventKind::Keys:
    case TPumpEventKind::Presses:
        PutVarint(Out, E.Keys.size());
        // The key code is shifted up and the lowest bit says whether it went down: key 65 pressed
        // is 131, released 130.
        for (const TKeyChange& K : E.Keys)
            PutVarint(Out, static_cast<uint64_t>(K.Key) << 1 | (K.Down ? 1 : 0));
        break;
    case TPumpEventKind::MouseDown:
    // The button goes ahead of the position, which the fall into MouseMove writes.
    case TPumpEventKind::MouseUp: Out.push_back(static_cast<uint8_t>(E.Button)); [[fallthrough]];
    case TPumpEventKind::MouseMove:
        PutSigned(Out, E.X);
        PutSigned(Out, E.Y);
        break;
    case TPumpEventKind::MouseWheel:
        PutSigned(Out, E.Notches);
        PutSigned(Out, E.X);
        PutSigned(Out, E.Y);
        break;
    case TPumpEventKind::Ui:
        PutText(Out, E.Verb);
        PutText(Out, E.Control);
        PutText(Out, E.Value);
        break;
    // These are the kind's byte alone, so GetEvent leaves their other fields at the defaults.
    case TPumpEventKind::Click:
    case TPumpEventKind::DisplaySwitch:
    case TPumpEventKind::Terminate:
    case TPumpEventKind::MouseLeave: break;
    }
}

TPumpEvent GetEvent(TReader& R) {
    TPumpEvent E;
    const uint8_t Kind = R.Byte();
    // Tested before the cast, so that the switch sees named kinds. A kind added after MouseLeave
    // has to raise this bound, or its records are refused.
    if (Kind > static_cast<uint8_t>(TPumpEventKind::MouseLeave)) {
        R.Ok = false;
        return E;
    }
    E.Kind = static_cast<TPumpEventKind>(Kind);
    switch (E.Kind) {
    case TPumpEventKind::Keys:
    case TPumpEventKind::Presses:
        E.Keys.resize(R.Count());
        for (TKeyChange& K : E.Keys) {
            const uint64_t V = R.Varint();
            K.Key = static_cast<uint16_t>(V >> 1);
            K.Down = V & 1;
            // Keys and Presses count their codes in different ranges, hence the two bounds. The
            // uncut number is tested, since 65536 would fit into Key as 0.
            if ((V >> 1) >= (E.Kind == TPumpEventKind::Keys ? kKeyCodes : size_t{kInputCodes}))
                R.Ok = false;
        }
        break;
    case TPumpEventKind::MouseDown:
    case TPumpEventKind::MouseUp: {
        const uint8_t Button = R.Byte();
        if (Button > static_cast<uint8_t>(TMouseButton::mbMiddle))
            R.Ok = false;
        E.Button = static_cast<TMouseButton>(Button);
        [[fallthrough]];
    }
    case TPumpEventKind::MouseWheel:
    case TPumpEventKind::MouseMove: {
        // The wheel alone has notches, and they come before the position; for the others 0 is
        // taken without reading a byte.
        const int64_t Notches = E.Kind == TPumpEventKind::MouseWheel ? R.Signed() : 0;
        if (Notches < INT32_MIN || Notches > INT32_MAX)
            R.Ok = false;
        E.Notches = static_cast<int>(Notches);
        // X must be read before Y, as PutEvent wrote them; declarators in one declaration are
        // evaluated from left to right.
        const int64_t X = R.Signed(), Y = R.Signed();
        if (X < INT32_MIN || X > INT32_MAX || Y < INT32_MIN || Y > INT32_MAX)
            R.Ok = false;
        E.X = static_cast<int>(X);
        E.Y = static_cast<int>(Y);
        break;
    }
    case TPumpEventKind::Ui:
        E.Verb = R.Text();
        E.Control = R.Text();
        E.Value = R.Text();
        break;
    case TPumpEventKind::Click:
    case TPumpEventKind::DisplaySwitch:
    case TPumpEventKind::Terminate:
    case TPumpEventKind::MouseLeave: break;
    }
    return E;
}

// Reads the sections in the order EncodePassRecord writes them. LastTick carries over from the
// pass before, so passes can be decoded only in sequence from the first. Faults gather in R.Ok and
// are judged once, at the end.
bool GetPassRecord(TReader& R, uint32_t& LastTick, TPassRecord& Pass) {
    Pass.Ticks.resize(R.Count());
    for (TValueRun& Run : Pass.Ticks) {
        // The sum wraps at 32 bits as the clock does: from 4294967290 a difference of 10 gives 4.
        LastTick += static_cast<uint32_t>(R.Signed());
        Run.Value = LastTick;
        Run.Count = R.U32();
        if (Run.Count == 0)
            R.Ok = false;
    }
    Pass.Focus = GetRuns(R);
    Pass.Audio = GetRuns(R);
    Pass.Seeds.resize(R.Count());
    for (uint32_t& Seed : Pass.Seeds)
        Seed = R.U32();
    Pass.Events.resize(R.Count());
    for (TPumpEvent& E : Pass.Events)
        E = GetEvent(R);
    Pass.Early = R.U32();
    // Early counts events at the front of Events, so it cannot exceed their number.
    if (Pass.Early > Pass.Events.size())
        R.Ok = false;
    // Bytes left after Early mean a clipboard section; a pass that read no clipboard ends right
    // here.
    if (R.Ok && R.Left() > 0) {
        Pass.Clipboard.resize(R.Count());
        for (std::string& Text : Pass.Clipboard)
            Text = R.Text();
        if (Pass.Clipboard.empty())
            R.Ok = false; // the section is written only when it holds a text
    }
    // Bytes left over mean a layout this reader does not know, and they refuse the record even
    // though its CRC-32 matched.
    return R.Ok && R.Left() == 0;
}

// ---------------------------------------------------------------------------
// The header
// ---------------------------------------------------------------------------

bool ParseInt(std::string_view Text, int Min, int Max, int& Value) {
    const auto R = std::from_chars(Text.data(), Text.data() + Text.size(), Value);
    // The number must fill the whole text, so "50%" and an empty value fail. Value may already be
    // overwritten when the range test fails.
    return R.ec == std::errc() && R.ptr == Text.data() + Text.size() && Value >= Min && Value <= Max;
}

// Reads the header's lines; false with Error for the first bad one. Size is
// set to the bytes the header takes, its empty line included.
bool ParseHeader(std::string_view Text, TRecordingHeader& H, size_t& Size, std::string& Error) {
    const size_t End = Text.substr(0, kMaxHeaderBytes).find("\n\n");
    // The magic is compared with its line end, so that "orv-recording 10" does not pass for
    // "orv-recording 1".
    if (!Text.starts_with(std::string(kRecordingMagic) + "\n") || End == std::string_view::npos) {
        Error = "not an Orv recording";
        return false;
    }
    Size = End + 2;
    // Slots 0 to 5 are the lines a header must have. Slot 6 is shared by the optional ones,
    // presses and the key lists, and so counts as seen from the start.
    bool Seen[7] = {};
    Seen[6] = true;
    H.Presses = false; // unless the header says so
    size_t At = kRecordingMagic.size() + 1;
    // End is the line end of the last header line, so the find below succeeds for each line and
    // the loop stops at the empty one.
    while (At < End + 1) {
        const size_t Eol = Text.find('\n', At);
        const std::string_view Line = Text.substr(At, Eol - At);
        At = Eol + 1;
        const size_t Space = Line.find(' ');
        const std::string_view Key = Line.substr(0, Space);
        // Only the first space splits the line; later ones belong to the value.
        const std::string_view Value = Space == std::string_view::npos ? "" : Line.substr(Space + 1);
        bool Good = true;
        int Field = -1;
        if (Key == "version") {
            Field = 0;
            H.Version = Value;
            Good = !Value.empty();
        } else if (Key == "start") {
            Field = 1;
            H.Editor = Value == "editor";
            Good = Value == "editor" || Value == "menu";
        } else if (Key == "fullscreen") {
            Field = 2;
            H.FullScreen = Value == "1";
            Good = Value == "0" || Value == "1";
        } else if (Key == "scale") {
            Field = 3;
            Good = ParseScale(Value, H.Scale);
        } else if (Key == "music-volume") {
            Field = 4;
            Good = ParseInt(Value, 0, kMaxVolume, H.MusicVolume);
        } else if (Key == "effects-volume") {
            Field = 5;
            Good = ParseInt(Value, 0, kMaxVolume, H.EffectsVolume);
        } else if (Key == "presses") {
            Field = 6;
            H.Presses = Value == "1";
            // A "presses 0" is refused: RecordingHeaderText leaves the line out when there are
            // none.
            Good = Value == "1";
        } else if (std::vector<uint16_t>* Keys = HeaderKeys(H, Key)) {
            Field = 6; // the defaults where a header has none
            std::string Why;
            // Why is dropped, as the error below quotes the whole line.
            Good = (Key.starts_with("pad-") ? ParsePadList : ParseKeyList)(Value, *Keys, Why);
        }
        // An unknown key is an error too, so a new header line needs its case above. This test
        // also keeps Field's -1 from indexing Seen.
        if (Field < 0 || !Good) {
            Error = "damaged header line \"" + std::string(Line) + "\"";
            return false;
        }
        Seen[Field] = true;
    }
    for (bool S : Seen)
        if (!S) {
            Error = "damaged header (a line is missing)";
            return false;
        }
    return true;
}

} // namespace

uint32_t Crc32(const uint8_t* Data, size_t Size) {
    // zlib's crc32 takes at most a uInt at a time.
    uLong C = crc32(0L, Z_NULL, 0);
    // Size 0 skips the loop and gives zlib's starting value.
    for (size_t Done = 0; Done < Size;) {
        const uInt Part = static_cast<uInt>(std::min<size_t>(Size - Done, UINT32_MAX));
        C = crc32(C, Data + Done, Part);
        Done += Part;
    }
    return static_cast<uint32_t>(C);
}

std::string RecordingHeaderText(const TRecordingHeader& H) {
    // ParseHeader finds lines by key, so their order is free. The version must not be empty or
    // hold a line end, or the header will not read back.
    const TKeyBindings& K = H.Keys;
    return std::string(kRecordingMagic) + "\nversion " + H.Version + "\nstart " + (H.Editor ? "editor" : "menu") +
           "\nfullscreen " + (H.FullScreen ? "1" : "0") + "\nscale " + ScaleText(H.Scale) + "\nmusic-volume " +
           std::to_string(H.MusicVolume) + "\neffects-volume " + std::to_string(H.EffectsVolume) + "\nkeys-left " +
           KeyListText(K.Left) + "\nkeys-right " + KeyListText(K.Right) + "\nkeys-jump " + KeyListText(K.Jump) +
           "\nkeys-run " + KeyListText(K.Run) + "\npad-left " + KeyListText(K.PadLeft) + "\npad-right " +
           KeyListText(K.PadRight) + "\npad-jump " + KeyListText(K.PadJump) + "\npad-run " + KeyListText(K.PadRun) +
           (H.Presses ? "\npresses 1" : "") + "\n\n";
}

TSettings SettingsOfRecording(const TRecordingHeader& H) {
    // Settings the header does not carry keep the defaults of TSettings.
    TSettings S;
    S.FullScreen = H.FullScreen;
    S.Scale = H.Scale;
    S.MusicVolume = H.MusicVolume;
    S.EffectsVolume = H.EffectsVolume;
    S.Keys = H.Keys;
    return S;
}

// The caller keeps LastTick from one pass to the next and must start it at 0, as ParseRecording
// does. A pass with nothing in it is 11 bytes: the length, six zeros and the CRC-32.
std::vector<uint8_t> EncodePassRecord(const TPassRecord& Pass, uint32_t& LastTick) {
    std::vector<uint8_t> P;
    PutVarint(P, Pass.Ticks.size());
    for (const TValueRun& Run : Pass.Ticks) {
        // Taken modulo 2^32 and then as signed, the difference stays small whichever way the clock
        // moved: 1000 to 1016 is 16, 1016 to 1010 is -6.
        PutSigned(P, static_cast<int32_t>(Run.Value - LastTick));
        PutVarint(P, Run.Count);
        LastTick = Run.Value;
    }
    PutRuns(P, Pass.Focus);
    PutRuns(P, Pass.Audio);
    PutVarint(P, Pass.Seeds.size());
    for (uint32_t Seed : Pass.Seeds)
        PutVarint(P, Seed);
    PutVarint(P, Pass.Events.size());
    for (const TPumpEvent& E : Pass.Events)
        PutEvent(P, E);
    PutVarint(P, Pass.Early);
    // The clipboard's texts close the record, and only a pass that read one
    // has them: a quiet pass and a recording from before keep their bytes.
    if (!Pass.Clipboard.empty()) {
        PutVarint(P, Pass.Clipboard.size());
        for (const std::string& Text : Pass.Clipboard)
            PutText(P, Text);
    }

    std::vector<uint8_t> Out;
    // The length counts the payload alone, without itself or the CRC-32; ParseRecording adds those
    // 4 bytes in its own check.
    PutVarint(Out, P.size());
    Out.insert(Out.end(), P.begin(), P.end());
    const uint32_t Crc = Crc32(P.data(), P.size());
    for (int I = 0; I < 4; ++I)
        Out.push_back(static_cast<uint8_t>(Crc >> (8 * I)));
    return Out;
}

bool ParseRecording(const std::vector<uint8_t>& Bytes, TRecording& Rec, std::string& Error) {
    // Starts from an empty recording, so nothing of an earlier one stays. After a failure Rec may
    // hold the passes read up to the damage.
    Rec = TRecording{};
    size_t HeaderSize = 0;
    const std::string_view Text(reinterpret_cast<const char*>(Bytes.data()), Bytes.size());
    if (!ParseHeader(Text, Rec.Header, HeaderSize, Error))
        return false;
    TReader File{Bytes.data() + HeaderSize, Bytes.data() + Bytes.size()};
    uint32_t LastTick = 0;
    while (File.Left() > 0) {
        const size_t Offset = static_cast<size_t>(File.At - Bytes.data());
        const uint64_t Size = File.Varint();
        // A record that runs past the end is the last one, cut by a kill.
        if (!File.Ok || Size > File.Left() || File.Left() - Size < 4) {
            // The whole passes before it are kept and the result is true, so a caller has to look
            // at Cut to learn of it. An 11-byte record with 8 bytes present has 7 left after its
            // length, 1 after the payload of 6: too few for the CRC-32.
            Rec.Cut = true;
            return true;
        }
        const uint8_t* Payload = File.At;
        File.At += Size;
        uint32_t Crc = 0;
        for (int I = 0; I < 4; ++I)
            Crc |= static_cast<uint32_t>(File.Byte()) << (8 * I);
        // The payload gets a reader of its own, so a wrong count inside it cannot run into the
        // next record.
        TReader R{Payload, Payload + Size};
        TPassRecord Pass;
        // The CRC-32 is compared first, so a payload that fails it is not decoded and does not
        // move LastTick.
        if (Crc != Crc32(Payload, Size) || !GetPassRecord(R, LastTick, Pass)) {
            Error = "damaged at byte " + std::to_string(Offset) + " (pass " + std::to_string(Rec.Passes.size()) + ")";
            return false;
        }
        Rec.Passes.push_back(std::move(Pass));
    }
    return true;
}

bool ReadRecording(const std::string& Path, std::string_view Version, TRecording& Rec, std::string& Error) {
    std::vector<uint8_t> Bytes;
    if (!ReadRealFile(Path, kMaxRecordingBytes, Bytes, Error))
        return false;
    std::string Why;
    if (!ParseRecording(Bytes, Rec, Why)) {
        Error = "Cannot replay \"" + Path + "\": " + Why;
        return false;
    }
    // The versions must be equal as text; a newer or older program is refused alike.
    if (Rec.Header.Version != Version) {
        Error = "Cannot replay \"" + Path + "\": it was recorded by orv " + Rec.Header.Version + ", this is orv " +
                std::string(Version);
        return false;
    }
    return true;
}

bool ReadRecording(const std::string& Path, std::string_view Version, TRecording& Rec, std::string& Error,
                   std::string& Note) {
    // Cleared first, so a failure or a whole file leaves no note from an earlier call.
    Note.clear();
    if (!ReadRecording(Path, Version, Rec, Error))
        return false;
    if (Rec.Cut)
        Note = Path + " ends inside a pass (cut short by a kill?): replaying the " + std::to_string(Rec.Passes.size()) +
               " whole passes";
    return true;
}
