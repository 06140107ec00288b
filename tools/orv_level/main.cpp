// orv-level: the level designer's tool. Dumps level files, the pattern
// catalogue and the level list as text, builds them back from text, and draws
// levels and the built-in art as pictures.
#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

#include "platform/platform.h"
#include "tools/orv_level/orv_level.h"

namespace {

constexpr const char* kUsage = R"(Usage:
  orv-level dump FILE [--type level|patterns|levels]
      Prints a level file (.zlv, .zmp), the pattern catalogue (.dat) or the
      level list (.cfg) as text. --type overrides the type the extension gives.
  orv-level build TEXT OUT
      Writes the file described by TEXT (as dump prints it) to OUT. Dump then
      build gives back a record file byte for byte.
  orv-level render LEVEL OUT.png [--patterns FILE] [--draw-order]
      Draws the whole level as the editor shows it: every object from its
      catalogue picture over the level backdrop, no grid. The catalogue is
      Patterns.dat beside LEVEL unless --patterns names another.
      --draw-order stacks the objects as play's layers are: draw order 1,
      then 2, then 3 (list order within each); other values are left out.
  orv-level export-tmx LEVEL OUT.tmx [--patterns FILE]
      Writes the level as a Tiled map, and beside it the catalogue as the
      tileset Patterns.tsx with its pictures in Patterns/. One object layer
      per draw order (1, 2, 3; other values in a hidden layer); each object a
      tile object whose id is its place in the list, with its collider and
      special as properties.
  orv-level import-tmx IN.tmx LEVEL
      Writes the level a Tiled map holds. Objects are taken in id order, so
      objects added in Tiled come after the others. A map Orv cannot take
      whole (a missing tileset or tile, a tile or image layer, a rotated or
      flipped object, a missing or non-numeric property) is refused with its
      reason and nothing is written.
  orv-level sheet OUT.png
      Draws every built-in image on one contact sheet, labelled with its list
      and index.
  orv-level --help
      Shows this text.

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

int Fail(const std::string& Message) {
    std::fprintf(stderr, "orv-level: %s\n", Message.c_str());
    return 1;
}

int Usage() {
    std::fputs(kUsage, stderr);
    return 2;
}

int Dump(const std::vector<std::string>& Args) {
    TDataKind Kind;
    bool KindKnown = false;
    std::string Path;
    for (size_t I = 0; I < Args.size(); ++I) {
        if (Args[I] == "--type") {
            if (I + 1 == Args.size() || !KindFromName(Args[I + 1], Kind))
                return Fail("--type needs level, patterns or levels");
            KindKnown = true;
            ++I;
        } else if (Path.empty()) {
            Path = Args[I];
        } else {
            return Usage();
        }
    }
    if (Path.empty())
        return Usage();
    if (!KindKnown && !KindFromPath(Path, Kind))
        return Fail("cannot tell the type of " + Path + " from its extension; use --type level|patterns|levels");
    std::vector<uint8_t> Bytes;
    std::string Error, Warning;
    if (!ReadFile(Path, MaxBytesOf(Kind), Bytes, Error))
        return Fail(Error);
    const TDataFile File = DecodeDataFile(Kind, Bytes, Warning);
    if (!Warning.empty())
        std::fprintf(stderr, "orv-level: warning: %s: %s\n", Path.c_str(), Warning.c_str());
    std::fputs(DumpText(File).c_str(), stdout);
    return 0;
}

int Build(const std::vector<std::string>& Args) {
    if (Args.size() != 2)
        return Usage();
    std::vector<uint8_t> Bytes;
    std::string Error;
    if (!ReadFile(Args[0], kMaxTextBytes, Bytes, Error))
        return Fail(Error);
    TDataFile File;
    if (!ParseText(std::string_view(reinterpret_cast<const char*>(Bytes.data()), Bytes.size()), File, Error))
        return Fail(Args[0] + ": " + Error);
    if (!WriteFileAtomic(Args[1], EncodeDataFile(File), Error))
        return Fail(Error);
    return 0;
}

int WritePng(const std::string& Path, const TBitmap32& Picture) {
    std::string Error;
    if (!WriteFileAtomic(Path, EncodePng(Picture, true), Error))
        return Fail(Error);
    return 0;
}

// LEVEL [OUT] [--patterns FILE] and the flags in Flags; the catalogue is
// Patterns.dat beside LEVEL unless named.
struct TLevelArgs {
    std::string LevelPath, OutPath, PatternsPath;
    std::vector<std::string> FlagsGiven;
};

bool ParseLevelArgs(const std::vector<std::string>& Args, std::initializer_list<std::string_view> Flags,
                    TLevelArgs& Out) {
    for (size_t I = 0; I < Args.size(); ++I) {
        if (Args[I] == "--patterns" && I + 1 == Args.size())
            return false;
        if (Args[I] == "--patterns")
            Out.PatternsPath = Args[++I];
        else if (std::find(Flags.begin(), Flags.end(), Args[I]) != Flags.end())
            Out.FlagsGiven.push_back(Args[I]);
        else if (Out.LevelPath.empty())
            Out.LevelPath = Args[I];
        else if (Out.OutPath.empty())
            Out.OutPath = Args[I];
        else
            return false;
    }
    if (Out.PatternsPath.empty()) {
        const size_t Slash = Out.LevelPath.rfind('/');
        Out.PatternsPath = (Slash == std::string::npos ? "" : Out.LevelPath.substr(0, Slash + 1)) + "Patterns.dat";
    }
    return !Out.OutPath.empty();
}

// The level, its catalogue and the built-in pictures.
bool LoadLevel(const TLevelArgs& A, TDataFile& Level, TDataFile& Patterns, TImageLists& Images, std::string& Error) {
    std::vector<uint8_t> LevelBytes, PatternBytes;
    std::string Warning;
    if (!ReadFile(A.LevelPath, kMaxRecordFileBytes, LevelBytes, Error) ||
        !ReadFile(A.PatternsPath, kMaxRecordFileBytes, PatternBytes, Error))
        return false;
    Level = DecodeDataFile(TDataKind::Level, LevelBytes, Warning);
    Patterns = DecodeDataFile(TDataKind::Patterns, PatternBytes, Warning);
    return LoadImageLists(Images, Error);
}

int Render(const std::vector<std::string>& Args) {
    TLevelArgs A;
    if (!ParseLevelArgs(Args, {"--draw-order"}, A))
        return Usage();
    TDataFile Level, Patterns;
    TImageLists Images;
    std::string Error, Note;
    if (!LoadLevel(A, Level, Patterns, Images, Error))
        return Fail(Error);
    TBitmap32 Picture;
    RenderLevel(Level.Objects, Patterns.Patterns, Images, !A.FlagsGiven.empty(), Picture, Note);
    if (!Note.empty())
        std::fprintf(stderr, "orv-level: note: %s\n", Note.c_str());
    return WritePng(A.OutPath, Picture);
}

int ExportTmx(const std::vector<std::string>& Args) {
    TLevelArgs A;
    if (!ParseLevelArgs(Args, {}, A))
        return Usage();
    TDataFile Level, Patterns;
    TImageLists Images;
    std::string Error;
    if (!LoadLevel(A, Level, Patterns, Images, Error) ||
        !ExportTiledMap(Level.Objects, Patterns.Patterns, Images, A.OutPath, Error))
        return Fail(Error);
    return 0;
}

int ImportTmx(const std::vector<std::string>& Args) {
    if (Args.size() != 2)
        return Usage();
    TDataFile Level;
    std::string Error;
    if (!ImportTiledMap(Args[0], Level.Objects, Error))
        return Fail(Args[0] + ": " + Error);
    if (!WriteFileAtomic(Args[1], EncodeDataFile(Level), Error))
        return Fail(Error);
    return 0;
}

int Sheet(const std::vector<std::string>& Args) {
    if (Args.size() != 1)
        return Usage();
    TImageLists Images;
    std::string Error;
    if (!LoadImageLists(Images, Error))
        return Fail(Error);
    TBitmap32 Picture;
    DrawContactSheet(Images, Picture);
    return WritePng(Args[0], Picture);
}

} // namespace

int main(int Argc, char** Argv) {
    const std::vector<std::string> All(Argv + 1, Argv + Argc);
    if (All.empty())
        return Usage();
    const std::string& Command = All[0];
    const std::vector<std::string> Args(All.begin() + 1, All.end());
    if (Command == "--help" || Command == "-h" || Command == "help") {
        std::fputs(kUsage, stdout);
        return 0;
    }
    if (Command == "dump")
        return Dump(Args);
    if (Command == "build")
        return Build(Args);
    if (Command == "render")
        return Render(Args);
    if (Command == "sheet")
        return Sheet(Args);
    if (Command == "export-tmx")
        return ExportTmx(Args);
    if (Command == "import-tmx")
        return ImportTmx(Args);
    return Fail("unknown command '" + Command + "' (see orv-level --help)");
}
