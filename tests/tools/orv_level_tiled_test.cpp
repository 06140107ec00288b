// orv-level's Tiled maps: export then import gives every level back byte for
// byte, edits made in Tiled are taken, and maps Orv cannot take whole are
// refused with their reason. The last test runs Debian's Tiled itself.
#include <gmock/gmock.h>

#include <sys/wait.h>
#include <unistd.h>

#include <bit>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <limits>
#include <regex>
#include <sstream>

#include "editor/editor.h"
#include "tests/support/support.h"
#include "tools/orv_level/orv_level.h"

namespace {

namespace fs = std::filesystem;
using testing::HasSubstr;

// A file that cannot be opened gives an empty string, not an error, so a missing file shows up as
// a failed comparison in the test that reads it.
std::string ReadText(const fs::path& Path) {
    std::ifstream In(Path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(In), {});
}

void WriteText(const fs::path& Path, const std::string& Text) {
    // The unnamed stream is flushed and closed at the end of the statement, so the file is
    // complete before an importer or a shell command reads it.
    std::ofstream(Path, std::ios::binary) << Text;
}

std::vector<uint8_t> ReadBytes(const fs::path& Path) {
    const std::string Text = ReadText(Path);
    return std::vector<uint8_t>(Text.begin(), Text.end());
}

// Records of arbitrary bytes, as a damaged file holds them; every fourth all
// 0xFF (NaN corners, a length byte of 255).
std::vector<uint8_t> RandomRecords() {
    std::vector<uint8_t> Bytes;
    // The fixed seed makes the records the same on each run; the top byte of the generator's state
    // is used because its low bits repeat soon.
    uint64_t Seed = 7;
    for (size_t I = 0; I < 64 * sizeof(TLevelObject); ++I) {
        Seed = Seed * 6364136223846793005u + 1442695040888963407u;
        Bytes.push_back((I / sizeof(TLevelObject)) % 4 == 3 ? 0xFF : static_cast<uint8_t>(Seed >> 56));
    }
    return Bytes;
}

// A scratch folder with the shipped catalogue and the built-in pictures.
class TiledMaps : public testing::Test {
protected:
    // Runs before each test, so a test can damage its map and tileset without another one seeing
    // it. A failed ASSERT here keeps the test's body from running.
    void SetUp() override {
        char Template[] = "/tmp/orv-tiled-XXXXXX";
        ASSERT_NE(mkdtemp(Template), nullptr);
        Dir = Template;
        std::string Error, Warning;
        ASSERT_TRUE(LoadImageLists(Images, Error)) << Error;
        // The catalogue decides which names become tiles: the export gives an object a tile when
        // its name has an entry here.
        Patterns = DecodeDataFile(TDataKind::Patterns, ReadBytes(fs::path(ORV_SOURCE_DIR) / "data/Levels/Patterns.dat"),
                                  Warning)
                       .Patterns;
        Level1 =
            DecodeDataFile(TDataKind::Level, ReadBytes(fs::path(ORV_SOURCE_DIR) / "data/Levels/Level1.zlv"), Warning)
                .Objects;
    }
    void TearDown() override { fs::remove_all(Dir); }

    std::string Map() const { return (Dir / "level.tmx").string(); }

    // Export, then import: the level's bytes as they come back.
    std::vector<uint8_t> RoundTrip(const std::vector<TLevelObject>& Objects) {
        // Export and import meet only in the files on disk, so what the map and its tileset do not
        // carry is lost from the result. Failures are reported but do not stop the helper, which
        // then returns the records it has.
        std::string Error;
        EXPECT_TRUE(ExportTiledMap(Objects, Patterns, Images, Map(), Error)) << Error;
        std::vector<TLevelObject> Back;
        EXPECT_TRUE(ImportTiledMap(Map(), Back, Error)) << Error;
        return RecordBytes(Back);
    }

    // Holds the map and, beside it, the Patterns.tsx and Patterns folder that the export writes;
    // TearDown deletes it with all its content.
    fs::path Dir;
    TImageLists Images;
    TPIDs Patterns;
    std::vector<TLevelObject> Level1;
};

TEST_F(TiledMaps, ExportThenImportGivesTheSameBytes) {
    EXPECT_EQ(RoundTrip(Level1), RecordBytes(Level1));

    // Values Tiled's six digits cannot hold, odd names and bytes, other draw orders.
    const double NaN = std::bit_cast<double>(uint64_t{0x7ff8000000000001});
    std::vector<TLevelObject> Odd = {
        Obj("Ground", 0.1, 12345678.123456789, 35.000000000001, 35, 1, 0, 2),
        Obj("Say \"hi\"\\\x01\xE9", -0.0, 1e-7, 0, 0, 4294967295u, 7, 0),
        Obj("Cloud", NaN, -std::numeric_limits<double>::infinity(), 5e-324, 1e300, 0, 0, 4294967295u),
        Obj("cloud", 3, 4, 5, 6, 100, 1, 255),
        Obj("", 1, 2, 3, 4, 0, 0, 1), // Tiled leaves the empty name out
    };
    // Obj leaves Index at 0, so from the second object on no Index matches its position. The
    // import cannot work them out by counting: the map has to carry them.
    Odd[1].Index = -5;
    // A length above the 16 characters of a name, a character after the name's end and non-zero
    // padding have no place in a Tiled object's own attributes, yet must come back.
    Odd[2].Name.Len = 17;
    Odd[2].Name.Chars[15] = 'z';
    Odd[2].Pad21[0] = 0xAB;
    Odd[3].Pad68[3] = 0x01;
    EXPECT_EQ(RoundTrip(Odd), RecordBytes(Odd));

    const std::vector<uint8_t> Bytes = RandomRecords();
    // The input is already bytes, so it is read as records for the export and the result is
    // compared with the original bytes, NaN corners included.
    EXPECT_EQ(RoundTrip(ReadRecords<TLevelObject>(Bytes)), Bytes);
}

TEST_F(TiledMaps, ObjectsAreTileObjectsInOneLayerPerDrawOrder) {
    // Three different ways out: a catalogue name on draw order 2, another on draw order 1, and a
    // name without an entry on draw order 9, which has no layer of its own and goes to the hidden
    // layer for the others.
    std::vector<TLevelObject> Objects = {Obj("Ground", 0, 445, 35, 35, 1, 0, 2), Obj("Cloud", 70, 60, 105, 70, 0, 0, 1),
                                         Obj("Nowhere", 5, 6, 7, 8, 0, 0, 9)};
    std::string Error;
    ASSERT_TRUE(ExportTiledMap(Objects, Patterns, Images, Map(), Error)) << Error;
    const std::string Text = ReadText(Map());
    EXPECT_THAT(Text, HasSubstr("<objectgroup id=\"2\" name=\"Draw order 2\">"));
    EXPECT_THAT(Text, HasSubstr("<objectgroup id=\"4\" name=\"Other draw orders\" visible=\"0\">"));
    // Ground is catalogue entry 1, so gid 2; a name with no entry is a named object.
    EXPECT_THAT(Text, HasSubstr("<object id=\"1\" gid=\"2\" x=\"0\" y=\"445\" width=\"35\" height=\"35\">"));
    // Without a gid there is no tile to give the pattern, so the object's own name has to.
    EXPECT_THAT(Text, HasSubstr("<object id=\"3\" name=\"Nowhere\" x=\"5\" y=\"6\" width=\"7\" height=\"8\">"));
    const std::string Tileset = ReadText(Dir / "Patterns.tsx");
    // Tiled places tile objects by their bottom left corner in such maps unless told otherwise.
    // With topleft, x and y are the level's X1 and Y1, as y="445" shows for Ground.
    EXPECT_THAT(Tileset, HasSubstr("objectalignment=\"topleft\""));
    // Tile ids count from 0 like the catalogue, while gids start at the tileset's firstgid of 1:
    // tile 1 is gid 2.
    EXPECT_THAT(Tileset, HasSubstr("<tile id=\"1\" type=\"Ground\">"));
    EXPECT_THAT(Tileset, HasSubstr("source=\"Patterns/1.png\""));
    EXPECT_TRUE(fs::is_regular_file(Dir / "Patterns/1.png"));
}

// Edits as Tiled writes them: an object placed from the tileset, one moved.
TEST_F(TiledMaps, EditsMadeInTiledAreTaken) {
    std::vector<TLevelObject> Objects = {Obj("Ground", 0.1, 445, 35, 35, 1, 0, 2),
                                         Obj("Cloud", 70, 60, 105, 70, 0, 0, 1)};
    std::string Error;
    ASSERT_TRUE(ExportTiledMap(Objects, Patterns, Images, Map(), Error)) << Error;
    std::string Text = ReadText(Map());
    // Moved: x 0.1 (kept exactly in x1) becomes 70.
    Text = std::regex_replace(Text, std::regex("gid=\"2\" x=\"0.1\""), "gid=\"2\" x=\"70\"");
    // Placed in layer 3 from the Ground tile (collider 1, special 0): no properties of its own.
    Text = std::regex_replace(Text, std::regex("(name=\"Draw order 3\">\\s*<properties>[^/]*/>\\s*</properties>)"),
                              "$1\n  <object id=\"9\" gid=\"2\" x=\"140\" y=\"410\" width=\"35\" height=\"35\"/>");
    // Written over the exported map, next to the tileset of that export, which the import needs
    // for the placed tile.
    WriteText(Map(), Text);
    std::vector<TLevelObject> Back;
    ASSERT_TRUE(ImportTiledMap(Map(), Back, Error)) << Error;
    // Asserted because the checks below index all three objects.
    ASSERT_EQ(Back.size(), 3u);
    EXPECT_EQ(Back[0].X1, 70);
    // The right edge moves with the object: the width of 35 is kept and X2 becomes 105.
    EXPECT_EQ(Back[0].X2, 70 + 35);
    // What the placed object lacks is filled in from three sides: collider and special from its
    // tile, draw order 3 from the layer it was put in, and the Index from its position in the
    // list.
    TLevelObject Placed = Obj("Ground", 140, 410, 35, 35, 1, 0, 3);
    Placed.Index = 2;
    // Cloud was not edited, so it must match to the byte. It comes back second although its layer
    // stands before Ground's in the map: the list follows the level's order, not that of the
    // layers.
    EXPECT_EQ(RecordBytes(std::vector{Back[1], Back[2]}), RecordBytes(std::vector{Objects[1], Placed}));
}

TEST_F(TiledMaps, MapsOrvCannotTakeAreRefusedWithTheirReason) {
    const std::vector<TLevelObject> Objects = {Obj("Ground", 0, 445, 35, 35, 1, 0, 2),
                                               Obj("Cloud", 70, 60, 105, 70, 0, 0, 1)};
    std::string Error;
    ASSERT_TRUE(ExportTiledMap(Objects, Patterns, Images, Map(), Error)) << Error;
    // Kept so that each case starts from an intact map and the tileset can be put back after it is
    // damaged.
    const std::string Good = ReadText(Map()), GoodTileset = ReadText(Dir / "Patterns.tsx");
    const std::string Ground = "<object id=\"1\" gid=\"2\"";
    const struct {
        const char* Name;
        std::string From, To; // in the map's text
        const char* Message;
    } Cases[] = {
        {"no tileset file", "source=\"Patterns.tsx\"", "source=\"Gone.tsx\"",
         "the tileset \"Gone.tsx\" cannot be read"},
        {"tileset outside the folder", "source=\"Patterns.tsx\"", "source=\"../Patterns.tsx\"",
         "the tileset \"../Patterns.tsx\" is not inside the map's folder"},
        {"unknown tile", Ground, "<object id=\"1\" gid=\"99\"",
         "object 1 (line 20): its tile 98 is not in Patterns.tsx"},
        {"no tileset for the gid", "firstgid=\"1\"", "firstgid=\"50\"",
         "object 2 (line 8): its tile (gid 9) is in no tileset"},
        {"tile layer", "</map>", " <layer id=\"5\" name=\"Back\" width=\"1\" height=\"1\"/>\n</map>",
         "the layer \"Back\" (line 32) is a tile layer; only object layers can be taken"},
        {"image layer", "</map>", " <imagelayer id=\"5\" name=\"Sky\"/>\n</map>", "is an image layer"},
        {"rotated", Ground, Ground + " rotation=\"90\"", "object 1 (line 20): it is rotated"},
        {"flipped", Ground, "<object id=\"1\" gid=\"2147483650\"", "object 1 (line 20): it is flipped or rotated"},
        {"shape", "</objectgroup>\n <objectgroup id=\"3\"",
         "<object id=\"7\" name=\"Ground\" x=\"1\" y=\"2\"><ellipse/></object>\n </objectgroup>\n <objectgroup id=\"3\"",
         "object 7 (line 26): it is a shape (ellipse), not a tile"},
        {"no properties anywhere", "</objectgroup>\n <objectgroup id=\"3\"",
         "<object id=\"7\" name=\"Nowhere\" x=\"1\" y=\"2\"/>\n </objectgroup>\n <objectgroup id=\"3\"",
         "object 7 (line 26): no 'collider' property (on the object, its layer or its tile)"},
        {"non-numeric property", "name=\"collider\" type=\"int\" value=\"1\"", "name=\"collider\" value=\"one\"",
         "object 1 (line 20): 'collider' must be a whole number from 0 to 4294967295, found 'one'"},
        {"non-numeric coordinate", Ground + " x=\"0\"", Ground + " x=\"left\"",
         "object 1 (line 20): its x 'left' is not a number"},
        {"two objects with one id", "<object id=\"2\"", "<object id=\"1\"", "another object has the same id"},
        {"not XML", "</map>", "", "line 33: no element found"},
    };
    for (const auto& C : Cases) {
        SCOPED_TRACE(C.Name);
        std::string Text = Good;
        const size_t At = Text.find(C.From);
        // A From that the export no longer writes would leave the map intact, so it stops the test
        // here rather than confuse the checks on the import.
        ASSERT_NE(At, std::string::npos);
        // Only the first place where From occurs is replaced.
        WriteText(Map(), Text.replace(At, C.From.size(), C.To));
        std::vector<TLevelObject> Back;
        EXPECT_FALSE(ImportTiledMap(Map(), Back, Error));
        EXPECT_THAT(Error, HasSubstr(C.Message));
        // A message has to fit on one line, since the program prints it after its own name and the
        // file's.
        EXPECT_EQ(Error.find('\n'), std::string::npos);
        // A refused map must not hand over the objects read before the fault.
        EXPECT_TRUE(Back.empty());
    }
    std::vector<TLevelObject> Back;
    // Well-formed XML with the wrong root element, so it is the check on the root that must
    // answer, not the parser.
    WriteText(Map(), GoodTileset);
    EXPECT_FALSE(ImportTiledMap(Map(), Back, Error));
    EXPECT_EQ(Error, "not a Tiled map (its first element is <tileset>)");
    WriteText(Map(), Good);
    // Neither tile has a type, but Cloud, gid 9 and so tile 8, comes first in the map and is the
    // one reported.
    WriteText(Dir / "Patterns.tsx", "<tileset><tile id=\"1\"/><tile id=\"8\"/></tileset>"); // no type, no properties
    EXPECT_FALSE(ImportTiledMap(Map(), Back, Error));
    EXPECT_EQ(Error, "object 2 (line 8): its tile has no type, which names the pattern");
    // With the tileset whole again, the next refusal can come only from the map.
    WriteText(Dir / "Patterns.tsx", GoodTileset);

    // The program writes nothing when it refuses a map.
    WriteText(Map(), std::regex_replace(Good, std::regex("rotation"), "") + "<");
    // An existing target shows whether the program opened it for writing before it had checked the
    // map.
    WriteText(Dir / "level.zlv", "old");
    // The command runs inside the folder with bare file names, so the message names level.tmx
    // without the random folder name.
    const std::string Cmd =
        "cd '" + Dir.string() + "' && " + ORV_BINARY_DIR + "/orv-level import-tmx level.tmx level.zlv 2>err.txt";
    const int Status = std::system(Cmd.c_str());
    // The exit code counts only if the shell ended normally, so both are checked: a crash must not
    // pass for a refusal.
    EXPECT_TRUE(WIFEXITED(Status) && WEXITSTATUS(Status) == 1);
    EXPECT_THAT(ReadText(Dir / "err.txt"), HasSubstr("orv-level: level.tmx: line 33: unclosed token"));
    EXPECT_EQ(ReadText(Dir / "level.zlv"), "old");
}

// Debian's Tiled (installed by the project's set-up) opens and saves the
// exported Level 1 and a level of arbitrary records, which import to the same
// bytes; its tmxrasterizer draws Level 1 as orv-level draws it in play's
// stacking.
TEST_F(TiledMaps, DebiansTiledSavesAndDrawsTheMapAsOrvDoes) {
    // Both programs are needed, and a machine without them skips the test instead of failing it.
    if (std::system("command -v tiled >/dev/null && command -v tmxrasterizer >/dev/null") != 0)
        GTEST_SKIP() << "Tiled is not installed (tools/setup/deps.sh installs it)";
    const std::string Level = std::string(ORV_SOURCE_DIR) + "/data/Levels/Level1.zlv";
    const std::string Tool = std::string(ORV_BINARY_DIR) + "/orv-level";
    // Tiled's settings and run-time files go into the scratch folder.
    const std::string Env =
        "export QT_QPA_PLATFORM=offscreen HOME='" + Dir.string() + "' XDG_RUNTIME_DIR='" + Dir.string() + "'";
    // One chain joined by &&, so the first step that fails gives a non-zero status. The level goes
    // to level.tmx, through Tiled to saved.tmx and back to back.zlv; saved.tmx is also drawn to
    // tiled.png, and the level itself to orv.png. The time limits end a Tiled program that hangs.
    const std::string Cmd = "cd '" + Dir.string() + "' && " + Env + " && " + Tool + " export-tmx '" + Level +
                            "' level.tmx && timeout 60 tiled --export-map tmx level.tmx saved.tmx 2>/dev/null && " +
                            Tool + " import-tmx saved.tmx back.zlv && timeout 60 tmxrasterizer saved.tmx tiled.png " +
                            "2>/dev/null && " + Tool + " render '" + Level + "' orv.png --draw-order";
    ASSERT_EQ(std::system(Cmd.c_str()), 0) << Cmd;
    // If Tiled had only copied the file, the comparison below would say nothing about its way of
    // saving.
    EXPECT_NE(ReadText(Dir / "saved.tmx"), ReadText(Dir / "level.tmx")) << "Tiled did not write its own file";
    EXPECT_EQ(ReadBytes(Dir / "back.zlv"), ReadBytes(Level));

    // Records of any bytes come back through Tiled's save too.
    const std::vector<uint8_t> Random = RandomRecords();
    std::string Error;
    // This writes over level.tmx, so the checks on the first map have to come before it.
    ASSERT_TRUE(ExportTiledMap(ReadRecords<TLevelObject>(Random), Patterns, Images, Map(), Error)) << Error;
    const std::string Save = "cd '" + Dir.string() + "' && " + Env +
                             " && timeout 60 tiled --export-map tmx level.tmx random.tmx 2>/dev/null";
    ASSERT_EQ(std::system(Save.c_str()), 0) << Save;
    std::vector<TLevelObject> Back;
    ASSERT_TRUE(ImportTiledMap((Dir / "random.tmx").string(), Back, Error)) << Error;
    // Tiled rewrites coordinates with fewer digits than a double needs, so equal bytes show that
    // the exact values survive its save and are still preferred on import.
    EXPECT_EQ(RecordBytes(Back), Random);

    TBitmap32 Tiled, Orv;
    const std::vector<uint8_t> TiledPng = ReadBytes(Dir / "tiled.png"), OrvPng = ReadBytes(Dir / "orv.png");
    ASSERT_TRUE(DecodePng(TiledPng.data(), TiledPng.size(), Tiled));
    ASSERT_TRUE(DecodePng(OrvPng.data(), OrvPng.size(), Orv));
    // Tiled draws no backdrop: its opaque pixels are those where both draw.
    size_t Compared = 0, Differ = 0;
    // Only the area that both pictures cover is compared, so a difference in size does not read
    // outside either one.
    for (int Y = 0; Y < std::min(Tiled.Height, Orv.Height); ++Y)
        for (int X = 0; X < std::min(Tiled.Width, Orv.Width); ++X) {
            const TColor32 T = PixelAt(Tiled, X, Y);
            // The top byte is the alpha. Pixels that are not fully opaque are left out, as there
            // the backdrop would show through in only one of the pictures.
            if (T >> 24 != 0xFF)
                continue;
            ++Compared;
            // The mask drops the alpha and compares the colour alone; a mismatch adds 1.
            Differ += (T & 0xFFFFFF) != (PixelAt(Orv, X, Y) & 0xFFFFFF);
        }
    // Without a minimum, an empty or transparent picture from Tiled would compare no pixels and
    // pass with no differences.
    EXPECT_GT(Compared, size_t{500000});
    EXPECT_EQ(Differ, 0u);
}

} // namespace
