// orv-level's text form: exact numbers, every odd byte kept, dump then build
// giving the same bytes, and errors that name the line.
#include <gmock/gmock.h>

#include <bit>
#include <cstring>
#include <limits>

#include "editor/editor.h"
#include "tests/support/support.h"
#include "tools/orv_level/orv_level.h"

namespace {

using testing::HasSubstr;
using testing::StartsWith;

// An object with its corners given exactly (a size would round X2 and Y2).
TLevelObject Object(int32_t Index, std::string_view Name, double X1, double Y1, double X2, double Y2) {
    // The last arguments are collider 0, special 0 and draw order 3, which is why the expected
    // lines below show draw=3.
    TLevelObject O = Obj(Name, X1, Y1, 0, 0, 0, 0, 3);
    O.Index = Index;
    O.X2 = X2;
    O.Y2 = Y2;
    return O;
}

// Dump, parse and encode: the bytes must come back unchanged.
std::vector<uint8_t> RoundTrip(TDataKind Kind, const std::vector<uint8_t>& Bytes) {
    std::string Warning, Error;
    // The bytes are decoded, written as text, parsed into a second TDataFile and encoded from that
    // one, so whatever the text leaves out is missing from the result. A failed parse prints the
    // text that caused it.
    const std::string Text = DumpText(DecodeDataFile(Kind, Bytes, Warning));
    TDataFile Parsed;
    EXPECT_TRUE(ParseText(Text, Parsed, Error)) << Error << "\n" << Text;
    return EncodeDataFile(Parsed);
}

TEST(OrvLevelText, ObjectLinesShowExactNumbersAndOnlyTheBytesThatNeedIt) {
    // A NaN with a payload: the word "nan" would lose the final 1, so the dump has to fall back to
    // the bits: form.
    const double NaN = std::bit_cast<double>(uint64_t{0x7ff8000000000001});
    std::vector<TLevelObject> Objects = {
        Object(0, "PlayerStart", 0, 340, 35, 410),
        Object(-1, "Say \"hi\"\\\x01\xE9", 0.1, -0.0, 1e16, 100000),
        Object(2, "Odd", NaN, -std::numeric_limits<double>::infinity(), 5e-324, 0.0001),
    };
    Objects[0].Collider = 4294967295u;
    // A length byte of 17 is more than the 16 characters a name holds. The dump then shows all 16,
    // "Odd", twelve zero bytes and the z set below, and gives the length apart as namelen=17.
    Objects[2].Name.Len = 17;
    Objects[2].Name.Chars[15] = 'z';
    // The pad key joins both paddings: three bytes from Pad21 (ab0000) and four from Pad68
    // (00000001) make the 14 digits ab000000000001.
    Objects[2].Pad21[0] = 0xAB;
    Objects[2].Pad68[3] = 0x01;
    std::string Warning;
    const std::string Text = DumpText(DecodeDataFile(TDataKind::Level, RecordBytes(Objects), Warning));
    // The first two objects have plain padding and a length that fits, so their lines carry no
    // namelen or pad. The sign of -0.0 must survive as y1=-0.
    EXPECT_EQ(Text, "level\n"
                    "obj index=0 name=\"PlayerStart\" x1=0 y1=340 x2=35 y2=410 collider=4294967295 draw=3 special=0\n"
                    "obj index=-1 name=\"Say \\\"hi\\\"\\\\\\x01\\xE9\" x1=0.1 y1=-0 x2=1e+16 y2=100000 collider=0 "
                    "draw=3 special=0\n"
                    "obj index=2 name=\"Odd\\x00\\x00\\x00\\x00\\x00\\x00\\x00\\x00\\x00\\x00\\x00\\x00z\" "
                    "x1=bits:7ff8000000000001 y1=bits:fff0000000000000 x2=5e-324 y2=0.0001 collider=0 draw=3 special=0 "
                    "namelen=17 pad=ab000000000001\n");
    // Bytes are compared rather than values, because a NaN is not equal to itself.
    EXPECT_EQ(RoundTrip(TDataKind::Level, RecordBytes(Objects)), RecordBytes(Objects));
}

// Records of arbitrary bytes, as a damaged or foreign file holds them.
TEST(OrvLevelText, DumpThenBuildGivesTheSameBytesForAnyRecords) {
    for (const TDataKind Kind : {TDataKind::Level, TDataKind::Patterns}) {
        const size_t Size = Kind == TDataKind::Level ? sizeof(TLevelObject) : sizeof(TPatternRec);
        std::vector<uint8_t> Bytes;
        // A fixed seed gives the same bytes on each run, so a failure can be repeated.
        uint64_t Seed = 99;
        for (size_t I = 0; I < 64 * Size; ++I) {
            // A linear congruential step that relies on unsigned 64-bit wrap-around. The top byte
            // is the one used, as the low bits of such a generator repeat after short periods.
            Seed = Seed * 6364136223846793005u + 1442695040888963407u;
            // Every fourth record all 0xFF bytes: NaN doubles, length byte 255.
            Bytes.push_back((I / Size) % 4 == 3 ? 0xFF : static_cast<uint8_t>(Seed >> 56));
        }
        EXPECT_EQ(RoundTrip(Kind, Bytes), Bytes);
    }
}

TEST(OrvLevelText, PatternAndLevelListLines) {
    TPatternRec P{};
    P.ID = 12;
    SetStr(P.Name, "Enemy1");
    P.Collider = 100;
    P.DrawOrder = 3;
    P.Pad19 = 0x7F;
    // "Enemy1" fills characters 0 to 5, so character 8 is the third of the ten unused ones. It
    // shows up in nametail as 000001 followed by seven zero bytes.
    P.Name.Chars[8] = 1;
    std::string Warning;
    EXPECT_EQ(DumpText(DecodeDataFile(TDataKind::Patterns, RecordBytes(TPIDs{P}), Warning)),
              "patterns\npattern id=12 name=\"Enemy1\" collider=100 draw=3 special=0 "
              "nametail=00000100000000000000 pad=7f\n");

    // An entry is four lines: file, extra number, music and time. The second entry ends its lines
    // with a bare LF and has an empty music line, which must be read as an empty name and not
    // skipped.
    const std::string Cfg = "Level1.zlv\r\n0\r\nLevel1.mp3\r\n300\r\nTwo words.zlv\n-5\n\n7\n";
    const TDataFile List = DecodeDataFile(TDataKind::Levels, std::vector<uint8_t>(Cfg.begin(), Cfg.end()), Warning);
    const std::string Text = DumpText(List);
    EXPECT_EQ(Text, "levels\n"
                    "entry file=\"Level1.zlv\" extra=0 music=\"Level1.mp3\" time=300\n"
                    "entry file=\"Two words.zlv\" extra=-5 music=\"\" time=7\n");
    TDataFile Parsed;
    std::string Error;
    ASSERT_TRUE(ParseText(Text, Parsed, Error)) << Error;
    // A level list is the one kind here that does not come back byte for byte: its lines are
    // written with CR LF, so the second entry's bare LF ends change.
    const std::vector<uint8_t> Built = EncodeDataFile(Parsed);
    EXPECT_EQ(std::string(Built.begin(), Built.end()),
              "Level1.zlv\r\n0\r\nLevel1.mp3\r\n300\r\nTwo words.zlv\r\n-5\r\n\r\n7\r\n");
}

TEST(OrvLevelText, ParsingAcceptsCommentsBlankLinesAndCrLf) {
    // The type line is indented and follows a comment and a blank line, so it need not be the
    // first line of the text.
    const std::string Text = "# Level 1\r\n\r\n  level  \r\n"
                             "obj index=0 name=\"A\" x1=1.5 y1=2 x2=bits:4000000000000000 y2=3 collider=1 "
                             "draw=2 special=0\r\n"
                             "   # the end\n";
    TDataFile File;
    std::string Error;
    ASSERT_TRUE(ParseText(Text, File, Error)) << Error;
    // Asserted, not just expected, because the checks below index the first object.
    ASSERT_EQ(File.Objects.size(), 1u);
    EXPECT_EQ(File.Objects[0].X1, 1.5);
    // The bits 4000000000000000 have sign 0, exponent field 1024 and fraction 0, which is 2 to the
    // power 1024 - 1023 = 2.0.
    EXPECT_EQ(File.Objects[0].X2, 2.0);
    EXPECT_EQ(StrView(File.Objects[0].Name), "A");
}

TEST(OrvLevelText, ErrorsNameTheLine) {
    // A complete object line on which several cases build, so that the one thing added to it is
    // the cause of the error.
    const std::string Good = "obj index=0 name=\"A\" x1=0 y1=0 x2=35 y2=35 collider=1 draw=2 special=0";
    struct Case {
        std::string Text;
        std::string Error;
    } Cases[] = {
        {"", "line 1: the text has no file type line"},
        {"# only\nlevle\n", "line 2: expected the file type"},
        {"level\n" + Good + "\npattern id=1 name=\"B\" collider=0 draw=1 special=0\n", "line 3: expected a 'obj' line"},
        {"level\nobj index=0 name=\"A\" y1=0\n", "line 2: expected 'x1', found 'y1'"},
        {"level\nobj index=0 name=\"A\" x1=0\n", "line 2: missing 'y1'"},
        {"level\n" + Good + " colour=3\n", "line 2: unknown key 'colour'"},
        {"level\n" + Good + " pad=00000000000000 pad=00000000000000\n", "line 2: 'pad' given twice"},
        {"level\n" + Good + " pad=00\n", "line 2: 'pad' needs 14 hex digits"},
        {"level\nobj index=x name=\"A\" x1=0 y1=0 x2=35 y2=35 collider=1 draw=2 special=0\n", "line 2: 'index'"},
        {"level\nobj index=0 name=\"A\" x1=nan y1=0 x2=35 y2=35 collider=1 draw=2 special=0\n", "line 2: 'x1'"},
        {"level\nobj index=0 name=\"A\" x1=0 y1=0 x2=35 y2=35 collider=-1 draw=2 special=0\n",
         "line 2: 'collider' must be a whole number from 0 to 4294967295"},
        {"level\nobj index=0 name=A x1=0 y1=0 x2=35 y2=35 collider=1 draw=2 special=0\n", "line 2: 'name' must be"},
        {"level\nobj index=0 name=\"A\\q\" x1=0\n", "line 2: 'name': unknown escape"},
        {"level\nobj index=0 name=\"A x1=0\n", "line 2: 'name': text without its closing quote"},
        {"level\nobj index=0 name=\"12345678901234567\" x1=0 y1=0 x2=35 y2=35 collider=1 draw=2 special=0\n",
         "line 2: the name is longer than 16 bytes"},
        {"level\n" + Good + " namelen=20\n", "line 2: the name holds 1 bytes but namelen is 20"},
        {"patterns\npattern id=65536 name=\"A\" collider=0 draw=1 special=0\n", "line 2: 'id'"},
        {"levels\nentry file=\"a\\x0Ab\" extra=0 music=\"m\" time=1\n", "line 2: 'file' may not hold a line break"},
        {"levels\nentry file=\"\\x1A\" extra=0 music=\"m\" time=1\n", "line 2: 'file' may not start with \\x1A"},
        {"level\nobj index=0 stray\n", "line 2: expected key=value, found 'stray'"},
    };
    for (const Case& C : Cases) {
        SCOPED_TRACE(C.Text);
        TDataFile File;
        std::string Error;
        EXPECT_FALSE(ParseText(C.Text, File, Error));
        EXPECT_THAT(Error, StartsWith(C.Error));
    }
}

TEST(OrvLevelText, TheKindComesFromTheExtension) {
    // The upper-case ZMP row shows that case does not matter, and dir.zlv/file that the extension
    // of a folder does not count.
    struct Case {
        const char* Path;
        bool Known;
        TDataKind Kind;
    } Cases[] = {
        {"data/Levels/Level1.zlv", true, TDataKind::Level},
        {"x.ZMP", true, TDataKind::Level},
        {"Patterns.dat", true, TDataKind::Patterns},
        {"Levels.Cfg", true, TDataKind::Levels},
        {"Level1.txt", false, TDataKind::Level},
        {"dir.zlv/file", false, TDataKind::Level},
    };
    for (const Case& C : Cases) {
        SCOPED_TRACE(C.Path);
        TDataKind Kind = TDataKind::Level;
        EXPECT_EQ(KindFromPath(C.Path, Kind), C.Known);
        // The Kind in the rows with Known false has no meaning and is not compared.
        if (C.Known) {
            EXPECT_EQ(Kind, C.Kind);
        }
    }
}

TEST(OrvLevelText, TrailingBytesAreReportedNotKept) {
    std::vector<uint8_t> Bytes = RecordBytes(std::vector{Object(0, "A", 0, 0, 35, 35)});
    // Five extra bytes are too few for another record, so one object is decoded and the warning
    // has to mention the rest.
    Bytes.resize(Bytes.size() + 5, 9);
    std::string Warning;
    const TDataFile File = DecodeDataFile(TDataKind::Level, Bytes, Warning);
    EXPECT_EQ(File.Objects.size(), 1u);
    EXPECT_THAT(Warning, HasSubstr("5 bytes"));
}

} // namespace
