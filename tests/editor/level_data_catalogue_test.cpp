// The pattern catalogue: its file, the grid, choosing a row and Add/Edit, and
// the conversion of typed numbers.
#include <gmock/gmock.h>

#include "tests/editor/level_data_fixture.h"

namespace {

using namespace level_data_test;
using testing::ElementsAre;
using testing::HasSubstr;

// Drives the catalogue handlers directly, without window frames, and checks an entry in the three
// places it can show up: Patterns in memory, the file on disk and the Selector's text grid. A test
// typically writes the file, reads it with FillPatternGrid, then goes through AddEdit or
// sgPatsClick. The path is relative, so it depends on the working directory that the fixture's
// TScratchDir sets. The number conversion at the end is tested on its own, with no fixture.
constexpr const char* kCatalogue = "Levels/Patterns.dat";

class LevelDataCatalogue : public testing::Test {
protected:
    // Types the five pattern fields and presses Add/Edit.
    void AddEdit(const std::string& ID, const std::string& Name, const std::string& DrawOrder,
                 const std::string& Collider, const std::string& Special) {
        TSelector& Sel = App->Selector;
        Sel.edtID = ID;
        Sel.EdtName = Name;
        Sel.edtDrawOrder = DrawOrder;
        Sel.edtCollider = Collider;
        Sel.edtSpecial = Special;
        // The handler takes its input from the text fields, so they must be set before this call.
        // They are passed as raw text, which lets a test type something that is not a number.
        btnAddClick(App->Game.Patterns, App->Editor, App->Selector);
    }
    // Reads the IDs back from disk in record order, so one comparison proves both that the file
    // was written and how it is sorted.
    std::vector<uint16_t> FileIDs() {
        std::vector<uint16_t> IDs;
        for (const TPatternRec& P : ReadRecords<TPatternRec>(ReadBytes(kCatalogue)))
            IDs.push_back(P.ID);
        return IDs;
    }

    // Dir comes first so that the working directory is in place before App is made, and is removed
    // after App is destroyed.
    TScratchDir Dir;
    std::unique_ptr<TfOrv> App = MakeApp();
    // These references point into *App, so App must be declared above them and must not be
    // replaced during a test.
    TPIDs& Patterns = App->Game.Patterns;
    TSelector& Sel = App->Selector;
};

TEST_F(LevelDataCatalogue, AMissingCatalogueIsCreatedEmpty) {
    FillPatternGrid(App->Game.Patterns, App->Editor, App->Selector);
    EXPECT_TRUE(std::filesystem::exists(kCatalogue));
    EXPECT_TRUE(Patterns.empty());
    EXPECT_EQ(Sel.sgPats, (std::vector<std::array<std::string, 2>>{{"ID", "Pattern Name"}}));
    EXPECT_EQ(Sel.SelectedRow, -1);
}

TEST_F(LevelDataCatalogue, AddEditKeepsTheFileSortedAndEditsExistingIDs) {
    FillPatternGrid(App->Game.Patterns, App->Editor, App->Selector);
    AddEdit("5", "Pipe", "2", "1", "0");
    AddEdit("2", "Brick", "2", "2", "0");
    AddEdit("9", "Tree", "1", "0", "0");
    EXPECT_THAT(FileIDs(), ElementsAre(2, 5, 9));
    EXPECT_EQ(Sel.sgPats.size(), 4u);
    EXPECT_EQ(Sel.sgPats[1], (std::array<std::string, 2>{"2", "Brick"}));

    // Sets a selection and moves the focus away first, so that the -1 and the active main window
    // below can come only from Add/Edit.
    Sel.SelectedRow = 3;
    WindowFocus(TWindowId::Selector);
    AddEdit("5", "ThisNameIsTooLongForIt", "3", "-1", "255");
    EXPECT_THAT(FileIDs(), ElementsAre(2, 5, 9)); // changed, not added
    const TPatternRec& Pipe = Patterns[1];
    EXPECT_EQ(StrView(Pipe.Name), "ThisNameIsTooLon"); // cut to 16
    // The typed -1 lands in an unsigned 32-bit field and becomes 2^32 - 1.
    EXPECT_EQ(Pipe.Collider, 4294967295u);
    EXPECT_EQ(Sel.sgPats[2][1], "ThisNameIsTooLon");
    EXPECT_EQ(Sel.SelectedRow, -1);
    EXPECT_TRUE(WindowActive(TWindowId::Main));

    // Grid row 2 is Patterns[1], the entry with ID 5. Its fields are filled from the stored value,
    // so the -1 typed above comes back as 4294967295.
    sgPatsClick(App->Game, App->Selector, 2);
    EXPECT_EQ(Sel.edtCollider, "4294967295");
    EXPECT_EQ(Sel.edtSpecial, "255");
}

TEST_F(LevelDataCatalogue, AddEditChangesTheLastOfDuplicateIDs) {
    WriteBytes(kCatalogue, RecordBytes(TPIDs{Pattern(3, "First"), Pattern(3, "Second")}));
    FillPatternGrid(App->Game.Patterns, App->Editor, App->Selector);
    AddEdit("3", "Changed", "3", "0", "0");
    ASSERT_EQ(Patterns.size(), 2u);
    EXPECT_EQ(StrView(Patterns[0].Name), "First");
    EXPECT_EQ(StrView(Patterns[1].Name), "Changed");
}

// A field that is not a number stops Add/Edit with the conversion error; the
// fields set before it stay changed in memory and nothing is written.
TEST_F(LevelDataCatalogue, AFieldThatIsNotANumberStopsAddEdit) {
    const std::vector<uint8_t> Before = RecordBytes(TPIDs{Pattern(1, "Ground", 1, 2)});
    WriteBytes(kCatalogue, Before);
    FillPatternGrid(App->Game.Patterns, App->Editor, App->Selector);

    AddEdit("4", "Block", "3", "", ""); // edtCollider and edtSpecial start empty
    // A single message, although two fields are empty: the first failed conversion ends the
    // handler.
    EXPECT_THAT(TakeMessageBoxes(), ElementsAre("'' is not a valid integer value"));
    ASSERT_EQ(Patterns.size(), 2u); // the new entry stays appended
    EXPECT_EQ(StrView(Patterns[1].Name), "Block");
    EXPECT_EQ(Patterns[1].DrawOrder, 3u);
    EXPECT_EQ(Patterns[1].Collider, 0u);
    EXPECT_EQ(ReadBytes(kCatalogue), Before);
    EXPECT_EQ(Sel.sgPats.size(), 2u); // the grid is not refilled

    // A refused ID appends nothing, unlike the bad collider above. 70000 converts as an integer
    // but exceeds 65535, the largest value of a 16-bit ID.
    AddEdit("x1", "Nothing", "3", "0", "0");
    AddEdit("70000", "Nothing", "3", "0", "0"); // no catalogue entry can hold this ID
    EXPECT_THAT(TakeMessageBoxes(),
                ElementsAre("'x1' is not a valid integer value", HasSubstr("'70000' is not a valid pattern ID")));
    EXPECT_EQ(Patterns.size(), 2u);

    AddEdit("1", "Ground", "2", "1", "0"); // the next success writes the partial entry too
    EXPECT_THAT(FileIDs(), ElementsAre(1, 4));
}

TEST_F(LevelDataCatalogue, AFailedWriteKeepsTheOldCatalogue) {
    const std::vector<uint8_t> Before = RecordBytes(TPIDs{Pattern(1, "Ground", 1, 2)});
    WriteBytes(kCatalogue, Before);
    FillPatternGrid(App->Game.Patterns, App->Editor, App->Selector);
    {
        // The limit covers the whole process, so this block lifts it as soon as the handler
        // returns.
        TFileSizeLimit DiskFull(40); // room for one record, not two
        AddEdit("2", "Brick", "2", "2", "0");
    }
    EXPECT_EQ(ReadBytes(kCatalogue), Before);
    EXPECT_THAT(TakeMessageBoxes(), ElementsAre(HasSubstr("unchanged")));
    EXPECT_EQ(Patterns.size(), 2u); // kept in memory for the next Add/Edit
}

TEST_F(LevelDataCatalogue, ChoosingARowFillsTheFieldsAndThePreview) {
    // A pattern's ID is the index of its picture. MakeApp supplies pictures 0 to 13, so ID 40 has
    // none.
    WriteBytes(kCatalogue, RecordBytes(TPIDs{Pattern(2, "Brick", 2, 2, 7), Pattern(40, "NoPicture")}));
    FillPatternGrid(App->Game.Patterns, App->Editor, App->Selector);
    App->Images.Tiles.Bitmaps[2].DrawMode = TDrawMode::dmOpaque;

    sgPatsClick(App->Game, App->Selector, 0); // the header row chooses nothing
    sgPatsClick(App->Game, App->Selector, 3); // nor does a row past the catalogue
    EXPECT_EQ(Sel.SelectedRow, -1);
    EXPECT_EQ(Sel.edtID, "");

    sgPatsClick(App->Game, App->Selector, 1);
    EXPECT_EQ(Sel.SelectedRow, 1);
    EXPECT_EQ(Sel.edtID, "2");
    EXPECT_EQ(Sel.EdtName, "Brick");
    EXPECT_EQ(Sel.edtDrawOrder, "2");
    EXPECT_EQ(Sel.edtCollider, "2");
    EXPECT_EQ(Sel.edtSpecial, "7");
    EXPECT_TRUE(WindowActive(TWindowId::Main));
    const TBitmap32& Preview = Sel.Image321;
    ASSERT_EQ(Preview.Width, 140);
    ASSERT_EQ(Preview.Height, 140);
    // The 35 x 35 picture centred at (52, 52) to (86, 86), black around it.
    EXPECT_EQ(PixelAt(Preview, 51, 51), 0xFF000000u);
    // The margin is (140 - 35) / 2 = 52 in whole pixels, and the last picture pixel is 52 + 35 - 1
    // = 86. Picture 2 has the colour 0xFF000000 + 2 + 1.
    EXPECT_EQ(PixelAt(Preview, 52, 52), 0xFF000003u);
    EXPECT_EQ(PixelAt(Preview, 86, 86), 0xFF000003u);
    EXPECT_EQ(PixelAt(Preview, 87, 87), 0xFF000000u);
    EXPECT_EQ(App->Images.Tiles.Bitmaps[2].DrawMode, TDrawMode::dmOpaque); // the shared picture is untouched

    sgPatsClick(App->Game, App->Selector, 2); // an ID with no picture shows black
    EXPECT_EQ(Sel.SelectedRow, 2);
    // This pixel lay inside the brick drawn by the previous click, so black here shows that the
    // old preview was cleared.
    EXPECT_EQ(PixelAt(Preview, 70, 70), 0xFF000000u);
}

TEST_F(LevelDataCatalogue, FindPatternIDTakesTheLastEntryOfAName) {
    const TPIDs List = {Pattern(4, "PlayerStart"), Pattern(1, "Ground"), Pattern(9, "PlayerStart")};
    // The result is the entry's ID, not its position: the last PlayerStart is at index 2 and gives
    // 9. Names must match exactly, including case and trailing spaces.
    EXPECT_EQ(FindPatternID(List, "PlayerStart"), 9);
    EXPECT_EQ(FindPatternID(List, "Ground"), 1);
    EXPECT_EQ(FindPatternID(List, "ground"), -1);
    EXPECT_EQ(FindPatternID(List, "Ground "), -1);
    EXPECT_EQ(FindPatternID({}, "Ground"), -1);
}

TEST(LevelDataConvert, StrToInt32TakesWhatTheStandardConversionTakes) {
    // Value counts only where Ok is true; the 0 in refused rows is a filler. Hexadecimal text may
    // use all 32 bits, so $ffffffff gives -1, while decimal text must fit the signed range.
    // Leading spaces are accepted, but a leading tab or a trailing space is not.
    struct Case {
        const char* Text;
        bool Ok;
        int32_t Value;
    } Cases[] = {
        {"5", true, 5},
        {"  -12", true, -12},
        {"+7", true, 7},
        {"0", true, 0},
        {"007", true, 7},
        {"2147483647", true, INT32_MAX},
        {"-2147483648", true, INT32_MIN},
        {"$FF", true, 255},
        {"$ffffffff", true, -1},
        {"0x10", true, 16},
        {"-$1", true, -1},
        {"", false, 0},
        {"   ", false, 0},
        {"12 ", false, 0},
        {"1a", false, 0},
        {"--1", false, 0},
        {"$", false, 0},
        {"2147483648", false, 0},
        {"-2147483649", false, 0},
        {"$100000000", false, 0},
        {"\t5", false, 0},
        {"1.0", false, 0},
        {"99999999999999999999", false, 0},
    };
    for (const Case& C : Cases) {
        SCOPED_TRACE(C.Text);
        int32_t Value = 0;
        EXPECT_EQ(StrToInt32(C.Text, Value), C.Ok);
        if (C.Ok) {
            EXPECT_EQ(Value, C.Value);
        }
    }
    EXPECT_EQ(NotValidInteger("abc"), "'abc' is not a valid integer value");
}

} // namespace
