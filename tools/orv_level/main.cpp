// orv-level: the level designer's tool. Dumps level files, the pattern
// catalogue and the level list as text, builds them back from text, and draws
// levels and the built-in art as pictures.
#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

#include "services/real_files.h"
#include "tools/orv_level/orv_level.h"

namespace {

// What follows the usage in the --help text.
constexpr const char* kTextForm = R"(
Every option takes its value as "--option VALUE" or "--option=VALUE"; "--"
ends the options, for a file whose name starts with "-".

Text form: one record a line; blank lines and lines starting with # are
ignored; the first other line is the file type (level, patterns or levels):
  obj index=0 name="PlayerStart" x1=0 y1=340 x2=35 y2=410 collider=0 draw=3 special=0
  pattern id=0 name="PlayerStart" collider=0 draw=3 special=0
  entry file="Level1.zlv" extra=0 music="Level1.mp3" time=300
Numbers are exact (a double with no exact decimal form is written
bits:<16 hex digits>); names escape ", \ and other bytes as \xNN. Bytes the
fields do not show appear only when not zero: namelen=N (a length byte above
16), nametail=HEX (bytes after the name), pad=HEX (padding bytes).
)";

// The most a text form is read of: a dump of the largest level the game reads
// is about twice its size.
constexpr uint64_t kMaxTextBytes = 4 * kMaxRecordFileBytes;

// The most the game itself reads of a file of that kind.
uint64_t MaxBytesOf(TDataKind Kind) {
    return Kind == TDataKind::Levels ? kMaxLevelListBytes : kMaxRecordFileBytes;
}

// Prints one line to stderr and returns 1, so a command can end with "return Fail(...)" and main
// hands the value on as the exit code. Wrong usage ends with 2 instead, through Usage.
int Fail(const std::string& Message) {
    std::fprintf(stderr, "orv-level: %s\n", Message.c_str());
    return 1;
}

// The same text as --help, but on stderr and with exit code 2, so that a script that captures
// stdout does not take the usage for a dump.
int Usage() {
    std::fputs((LevelUsage() + kTextForm).c_str(), stderr);
    return 2;
}

int Dump(const TLevelArgs& A) {
    const std::string& Path = A.Words[0];
    TDataKind Kind;
    // Kind has no value until one of these two tests succeeds. A --type that is given decides
    // alone: a wrong name is refused here and never falls back to the extension, because the
    // second test runs only when --type is empty.
    if (!A.Type.empty() && !KindFromName(A.Type, Kind))
        return Fail("--type needs level, patterns or levels");
    if (A.Type.empty() && !KindFromPath(Path, Kind))
        return Fail("cannot tell the type of " + Path + " from its extension; use --type level|patterns|levels");
    std::vector<uint8_t> Bytes;
    std::string Error, Warning;
    // The size limit depends on Kind, so the kind has to be settled before the file is read.
    if (!ReadRealFile(Path, MaxBytesOf(Kind), Bytes, Error))
        return Fail(Error);
    const TDataFile File = DecodeDataFile(Kind, Bytes, Warning);
    // A warning does not stop the dump or change the exit code. It goes to stderr so that a
    // redirected stdout holds only the text form.
    if (!Warning.empty())
        std::fprintf(stderr, "orv-level: warning: %s: %s\n", Path.c_str(), Warning.c_str());
    std::fputs(DumpText(File).c_str(), stdout);
    return 0;
}

int Build(const TLevelArgs& A) {
    const std::vector<std::string>& Args = A.Words;
    std::vector<uint8_t> Bytes;
    std::string Error;
    if (!ReadRealFile(Args[0], kMaxTextBytes, Bytes, Error))
        return Fail(Error);
    TDataFile File;
    // The view points into Bytes without a copy and passes the length, as the bytes have no
    // terminating zero. The file type comes from the text's own first record, so --type plays no
    // part. The output is written only after the whole text has parsed; a bad text leaves Args[1]
    // untouched.
    if (!ParseText(std::string_view(reinterpret_cast<const char*>(Bytes.data()), Bytes.size()), File, Error))
        return Fail(Args[0] + ": " + Error);
    if (!WriteRealFileAtomic(Args[1], EncodeDataFile(File), Error))
        return Fail(Error);
    return 0;
}

// The last step of Render and Sheet: its result is their exit code.
int WritePng(const std::string& Path, const TBitmap32& Picture) {
    std::string Error;
    if (!WriteRealFileAtomic(Path, EncodePng(Picture, true), Error))
        return Fail(Error);
    return 0;
}

// The catalogue a level is drawn from: the one named, else Patterns.dat beside it.
std::string PatternsOf(const TLevelArgs& A) {
    if (!A.PatternsPath.empty())
        return A.PatternsPath;
    const std::string& Level = A.Words[0];
    const size_t Slash = Level.rfind('/');
    // The slash is kept with the folder: "maps/Level1.zlv" has it at 4, so substr(0, 5) gives
    // "maps/" and the result is "maps/Patterns.dat". A bare "Level1.zlv" gives "Patterns.dat" in
    // the working directory.
    return (Slash == std::string::npos ? "" : Level.substr(0, Slash + 1)) + "Patterns.dat";
}

// The level, its catalogue and the built-in pictures.
bool LoadLevel(const TLevelArgs& A, TDataFile& Level, TDataFile& Patterns, TImageLists& Images, std::string& Error) {
    std::vector<uint8_t> LevelBytes, PatternBytes;
    std::string Warning;
    // The level is read first, and the catalogue only if that worked, so Error is about the first
    // file that failed.
    if (!ReadRealFile(A.Words[0], kMaxRecordFileBytes, LevelBytes, Error) ||
        !ReadRealFile(PatternsOf(A), kMaxRecordFileBytes, PatternBytes, Error))
        return false;
    Level = DecodeDataFile(TDataKind::Level, LevelBytes, Warning);
    Patterns = DecodeDataFile(TDataKind::Patterns, PatternBytes, Warning);
    return LoadImageLists(Images, Error);
}

int Render(const TLevelArgs& A) {
    TDataFile Level, Patterns;
    TImageLists Images;
    std::string Error, Note;
    if (!LoadLevel(A, Level, Patterns, Images, Error))
        return Fail(Error);
    TBitmap32 Picture;
    // A note is not a failure: the picture is still written, and the exit code depends on the
    // writing alone.
    RenderLevel(Level.Objects, Patterns.Patterns, Images, A.DrawOrder, Picture, Note);
    if (!Note.empty())
        std::fprintf(stderr, "orv-level: note: %s\n", Note.c_str());
    return WritePng(A.Words[1], Picture);
}

int ExportTmx(const TLevelArgs& A) {
    TDataFile Level, Patterns;
    TImageLists Images;
    std::string Error;
    // The order matters: the export uses what LoadLevel fills, and || skips it when loading
    // failed. Either failure leaves its reason in the same Error.
    if (!LoadLevel(A, Level, Patterns, Images, Error) ||
        !ExportTiledMap(Level.Objects, Patterns.Patterns, Images, A.Words[1], Error))
        return Fail(Error);
    return 0;
}

int ImportTmx(const TLevelArgs& A) {
    const std::vector<std::string>& Args = A.Words;
    TDataFile Level;
    std::string Error;
    // Only Objects is filled here; the other fields of Level keep the defaults of a new TDataFile,
    // and EncodeDataFile gets them as they are.
    if (!ImportTiledMap(Args[0], Level.Objects, Error))
        return Fail(Args[0] + ": " + Error);
    if (!WriteRealFileAtomic(Args[1], EncodeDataFile(Level), Error))
        return Fail(Error);
    return 0;
}

// Needs no level or catalogue, only the built-in pictures. Words[0] is the output here, while in
// the other commands it is the input.
int Sheet(const TLevelArgs& A) {
    TImageLists Images;
    std::string Error;
    if (!LoadImageLists(Images, Error))
        return Fail(Error);
    TBitmap32 Picture;
    DrawContactSheet(Images, Picture);
    return WritePng(A.Words[0], Picture);
}

} // namespace

int main(int Argc, char** Argv) {
    const std::vector<std::string> All(Argv + 1, Argv + Argc);
    const TLevelArgs A = ParseLevelArgs(All);
    switch (A.Kind) {
    case TLevelArgs::Help: std::fputs((LevelUsage() + kTextForm).c_str(), stdout); return 0;
    // All[0] needs at least one argument, which holds as long as this kind is reported only for a
    // command that was named.
    case TLevelArgs::UnknownCommand: return Fail("unknown command '" + All[0] + "' (see orv-level --help)");
    case TLevelArgs::Invalid:
        if (!A.Error.empty())
            std::fprintf(stderr, "orv-level: %s\n", A.Error.c_str());
        return Usage();
    case TLevelArgs::Run: break;
    }
    // Only Run gets here, since the other kinds have returned above; Command must then point to
    // the command named.
    switch (A.Command->Id) {
    case ELevelCommand::Dump: return Dump(A);
    case ELevelCommand::Build: return Build(A);
    case ELevelCommand::Render: return Render(A);
    case ELevelCommand::ExportTmx: return ExportTmx(A);
    case ELevelCommand::ImportTmx: return ImportTmx(A);
    case ELevelCommand::Sheet: return Sheet(A);
    }
    // Each ELevelCommand returns in the switch, so this is reached only by an Id outside the enum.
    return 1;
}
