// Level files: loading, Save, RemoveLast and Change File, with files written
// byte by byte from outside.
#include <gmock/gmock.h>

#include <cmath>
#include <cstring>
#include <functional>
#include <limits>

#include "tests/editor/level_data_fixture.h"

namespace {

using namespace level_data_test;
using testing::ElementsAre;
using testing::HasSubstr;

constexpr std::string_view kLevelPath = "levels\\Level1.zlv"; // resolved to Levels/Level1.zlv

// Three records whose padding, name tails and an odd length byte are not zero.
std::vector<uint8_t> OddRecords() {
    std::vector<TLevelObject> Objects = Indexed({Obj("PlayerStart", 0, 340, 35, 35, 0, 0, 3), Obj("Ground", 0, 410),
                                                 Obj("Enemy1", 700, 375, 35, 35, 100, 0, 3)});
    std::memset(Objects[0].Pad21, 0xA5, sizeof Objects[0].Pad21);
    std::memset(Objects[1].Pad68, 0x5A, sizeof Objects[1].Pad68);
    Objects[1].Name.Chars[10] = 'Q'; // after the name's length: not significant, kept
    Objects[2].Name.Len = 200;       // a damaged length byte
    return RecordBytes(Objects);
}

class LevelDataFiles : public testing::Test {
protected:
    TScratchDir Dir;
    std::unique_ptr<TfOrv> App = MakeApp();
    TGame& G = App->Game;
};

TEST_F(LevelDataFiles, SaveThenLoadGivesTheSameBytesAndDropsTrailingBytes) {
    std::vector<uint8_t> File = OddRecords();
    const std::vector<uint8_t> Records = File;
    File.insert(File.end(), {1, 2, 3, 4, 5}); // a partial record

    WriteBytes("Levels/Level1.zlv", File);
    ASSERT_TRUE(LoadLevel(App->Game, App->Editor, App->Selector, kLevelPath));
    EXPECT_EQ(G.LevelObjects.size(), 3u);
    EXPECT_EQ(RecordBytes(G.LevelObjects.Items()), Records);
    EXPECT_EQ(ReadBytes("Levels/Level1.zlv"), File); // loading leaves the trailing bytes on disk

    Button1Click(App->Game, App->Editor, App->Selector);
    EXPECT_EQ(ReadBytes("Levels/Level1.zlv"), Records); // the next Save rewrites them away
    EXPECT_TRUE(WindowActive(TWindowId::Main));
    EXPECT_TRUE(TakeMessageBoxes().empty());
}

TEST_F(LevelDataFiles, ShortAndMissingFilesLoadAsEmptyLevels) {
    for (size_t Size : {0, 1, 71}) {
        SCOPED_TRACE(Size);
        WriteBytes("Levels/Short.zlv", std::vector<uint8_t>(Size, 7));
        ASSERT_TRUE(LoadLevel(App->Game, App->Editor, App->Selector, "levels\\Short.zlv"));
        EXPECT_EQ(G.LevelObjects.size(), 0u);
    }
    ASSERT_TRUE(LoadLevel(App->Game, App->Editor, App->Selector, "levels\\Missing.zlv"));
    EXPECT_EQ(G.LevelObjects.size(), 0u);
    EXPECT_TRUE(std::filesystem::exists("Levels/Missing.zlv"));
    EXPECT_EQ(std::filesystem::file_size("Levels/Missing.zlv"), 0u);
    EXPECT_EQ(App->Editor.LevelPath, "levels\\Missing.zlv");
    EXPECT_TRUE(std::filesystem::exists("Levels/Patterns.dat")); // the catalogue is re-read (and created) first
}

TEST_F(LevelDataFiles, LoadingReplacesTheListAndBuildsTheLevel) {
    WriteBytes("Levels/A.zlv", OddRecords());
    WriteBytes("Levels/B.zlv", RecordBytes(std::vector{Obj("Ground", 35, 410)}));
    ASSERT_TRUE(LoadLevel(App->Game, App->Editor, App->Selector, "levels\\A.zlv"));
    G.Objects = G.LevelObjects;
    App->Selector.SelectedRow = 2;

    ASSERT_TRUE(LoadLevel(App->Game, App->Editor, App->Selector, "levels\\B.zlv"));
    EXPECT_EQ(G.LevelObjects.size(), 1u);
    EXPECT_EQ(G.Objects.size(), 3u); // Objects still designates the previous list
    EXPECT_EQ(G.ObjectLayers.size(), 1u);
    EXPECT_TRUE(G.Enemies.empty());
    EXPECT_EQ(App->Selector.SelectedRow, -1);
    EXPECT_TRUE(WindowActive(TWindowId::Main));
}

TEST_F(LevelDataFiles, AFileThatCannotBeReadStopsTheLoadAndKeepsTheLevel) {
    WriteBytes("Levels/A.zlv", OddRecords());
    ASSERT_TRUE(LoadLevel(App->Game, App->Editor, App->Selector, "levels\\A.zlv"));
    TakeMessageBoxes();
    std::filesystem::create_directory("Levels/Folder.zlv");

    EXPECT_FALSE(LoadLevel(App->Game, App->Editor, App->Selector, "levels\\Folder.zlv"));
    EXPECT_THAT(TakeMessageBoxes(), ElementsAre(HasSubstr("Folder.zlv")));
    EXPECT_EQ(G.LevelObjects.size(), 3u);
    EXPECT_EQ(G.ObjectLayers.size(), 3u);
}

TEST_F(LevelDataFiles, AFailedSaveLeavesTheOldFileIntact) {
    const std::vector<uint8_t> Old = RecordBytes(std::vector{Obj("Ground", 0, 410)});
    WriteBytes("Levels/Level1.zlv", Old);
    ASSERT_TRUE(LoadLevel(App->Game, App->Editor, App->Selector, kLevelPath));
    for (int I = 1; I < 5; ++I) {
        G.LevelObjects.Items().push_back(Obj("Brick", 35.0 * I, 270));
        G.LevelObjects.Items().back().Index = I;
    }
    WindowFocus(TWindowId::Selector);
    {
        TFileSizeLimit DiskFull(100); // fewer bytes than the five records need
        Button1Click(App->Game, App->Editor, App->Selector);
    }
    EXPECT_EQ(ReadBytes("Levels/Level1.zlv"), Old);
    EXPECT_THAT(TakeMessageBoxes(), ElementsAre(HasSubstr("unchanged")));
    EXPECT_FALSE(WindowActive(TWindowId::Main));
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator("Levels"), {}), 2); // no temporary file left

    Button1Click(App->Game, App->Editor, App->Selector); // room again: the same list is saved whole
    EXPECT_EQ(ReadBytes("Levels/Level1.zlv").size(), 5u * sizeof(TLevelObject));
}

TEST_F(LevelDataFiles, SavingAnEmptyListTruncatesTheFile) {
    WriteBytes("Levels/Level1.zlv", OddRecords());
    ASSERT_TRUE(LoadLevel(App->Game, App->Editor, App->Selector, kLevelPath));
    G.LevelObjects = NewObjectList();
    Button1Click(App->Game, App->Editor, App->Selector);
    EXPECT_EQ(std::filesystem::file_size("Levels/Level1.zlv"), 0u);
}

TEST_F(LevelDataFiles, RemoveLastDropsTheLastObjectAndRefusesAnEmptyList) {
    WriteBytes("Levels/Level1.zlv", OddRecords());
    ASSERT_TRUE(LoadLevel(App->Game, App->Editor, App->Selector, kLevelPath));
    WindowFocus(TWindowId::Selector);
    btnEditClick(App->Game, App->Editor);
    ASSERT_EQ(G.LevelObjects.size(), 2u);
    EXPECT_EQ(G.ObjectLayers.size(), 2u);
    EXPECT_TRUE(G.Enemies.empty()); // the enemy start was the last object
    EXPECT_TRUE(WindowActive(TWindowId::Main));
    EXPECT_EQ(ReadBytes("Levels/Level1.zlv"), OddRecords()); // nothing written until Save

    btnEditClick(App->Game, App->Editor);
    btnEditClick(App->Game, App->Editor);
    TakeMessageBoxes();
    btnEditClick(App->Game, App->Editor);
    EXPECT_THAT(TakeMessageBoxes(), ElementsAre("Range check error"));
    EXPECT_EQ(G.LevelObjects.size(), 0u);
}

TEST_F(LevelDataFiles, ChangeFileChoosesWhereSaveWrites) {
    WriteBytes("Levels/Level1.zlv", OddRecords());
    ASSERT_TRUE(LoadLevel(App->Game, App->Editor, App->Selector, kLevelPath));

    Button3Click(App->Selector);
    EXPECT_TRUE(App->Selector.DialogOpen);
    EXPECT_EQ(App->Selector.DialogFileName, "level1.zmp");
    ChangeFileResult(App->Game, App->Editor, App->Selector, false, "ignored.zmp");
    EXPECT_FALSE(App->Selector.DialogOpen);
    EXPECT_EQ(App->Editor.LevelPath, kLevelPath);

    Button3Click(App->Selector);
    ChangeFileResult(App->Game, App->Editor, App->Selector, true,
                     "Levels/copy.zmp"); // relative to the working directory, as typed
    const std::filesystem::path Expected = Dir.Root / "Levels/copy.zmp";
    EXPECT_EQ(App->Editor.LevelPath, "Levels/copy.zmp");
    G.LevelObjects.Items().pop_back();
    Button1Click(App->Game, App->Editor, App->Selector);
    EXPECT_EQ(ReadBytes(Expected).size(), 2u * sizeof(TLevelObject));
    EXPECT_EQ(ReadBytes("Levels/Level1.zlv"), OddRecords());

    ChangeFileResult(App->Game, App->Editor, App->Selector, true, "/tmp/elsewhere.zmp"); // a full path is kept as it is
    EXPECT_EQ(App->Editor.LevelPath, "/tmp/elsewhere.zmp");
}

// Damaged files load and build without reading or writing outside a table:
// wild Index values, NaN and huge coordinates, pattern IDs with no picture,
// length bytes above 16, and records of random bytes.
TEST_F(LevelDataFiles, DamagedFilesLoadAndBuild) {
    G.Patterns = {Pattern(500, "PlayerStart")};
    WriteBytes("Levels/Patterns.dat", RecordBytes(G.Patterns));
    const double NaN = std::numeric_limits<double>::quiet_NaN();
    std::vector<TLevelObject> Objects = {
        Obj("PlayerStart", NaN, 1e300, 35, 35, 0, 0, 3),
        Obj("Enemy1", -1e308, NaN, 35, 35, 100, 0, 1),
        Obj("Ground", std::numeric_limits<double>::infinity(), 0, 35, 35, 1, 0, 2),
    };
    Objects[0].Index = -7; // wild Index values
    Objects[1].Index = 1000000;
    Objects[2].Index = INT32_MIN;
    Objects[2].Name.Len = 255;
    std::vector<uint8_t> Bytes = RecordBytes(Objects);
    uint32_t Seed = 12345;
    for (int I = 0; I < 20 * 72; ++I) {
        Seed = Seed * 1664525u + 1013904223u;
        Bytes.push_back(static_cast<uint8_t>(Seed >> 24));
    }
    WriteBytes("Levels/Bad.zlv", Bytes);

    ASSERT_TRUE(LoadLevel(App->Game, App->Editor, App->Selector, "levels\\Bad.zlv"));
    ASSERT_EQ(G.LevelObjects.size(), 23u);
    EXPECT_EQ(G.ObjectLayers.size(), 23u);
    EXPECT_TRUE(G.Player.Active);
    EXPECT_EQ(G.Player.Layer->Bitmap.Width, 0); // pattern 500 has no picture
    EXPECT_TRUE(std::isnan(G.Player.X));
    PlaceObjectLayers(G);
    BuildLevel(G); // and again over the first build's layers
    EXPECT_EQ(G.ObjectLayers.size(), 23u);
}

} // namespace

// Another program (or another Orv) writes the level or the catalogue between
// our read and our Save or Add/Edit: the question comes first; Cancel keeps
// their file, Overwrite writes ours, and then ours is what was read.
TEST_F(LevelDataFiles, ASecondWriterIsAskedAboutBeforeTheirFileIsReplaced) {
    WriteBytes("Levels/Patterns.dat", RecordBytes(TPIDs{Pattern(1, "Ground")}));
    WriteBytes("Levels/Level1.zlv", OddRecords());
    ASSERT_TRUE(LoadLevel(App->Game, App->Editor, App->Selector, kLevelPath));
    TSelector& Sel = App->Selector;
    Sel.edtID = "7", Sel.EdtName = "Ours", Sel.edtDrawOrder = Sel.edtCollider = Sel.edtSpecial = "0";
    struct TCase {
        const char* File;
        std::vector<uint8_t> Theirs;
        std::function<void()> Replace; // Save or Add/Edit
        size_t OursSize;               // bytes
    };
    const TCase Cases[] = {
        {"Levels/Level1.zlv", RecordBytes(std::vector{Obj("Brick", 0, 0)}),
         [&] { Button1Click(App->Game, App->Editor, Sel); }, OddRecords().size()},
        {"Levels/Patterns.dat", RecordBytes(TPIDs{Pattern(1, "Ground"), Pattern(2, "Theirs")}),
         [&] { btnAddClick(App->Game.Patterns, App->Editor, Sel); }, 2 * sizeof(TPatternRec)},
    };
    for (const TCase& C : Cases) {
        SCOPED_TRACE(C.File);
        WriteBytes(C.File, C.Theirs);
        for (const char* Answer : {"btnCancel", "btnOverwrite"}) {
            C.Replace();
            ASSERT_NE(OpenQuestion(Sel), nullptr);
            EXPECT_THAT(OpenQuestion(Sel)->Text, HasSubstr("no longer the one that was read"));
            EXPECT_EQ(ReadBytes(C.File), C.Theirs);
            SelectorUiAction(App->Game, App->Editor, Sel, "click", Answer, "");
            EXPECT_EQ(OpenQuestion(Sel), nullptr);
        }
        EXPECT_EQ(ReadBytes(C.File).size(), C.OursSize);
        C.Replace(); // what was written is what the next replace compares with
        EXPECT_EQ(OpenQuestion(Sel), nullptr);
    }
    EXPECT_TRUE(TakeMessageBoxes().empty());
}
