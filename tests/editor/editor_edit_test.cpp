// Editing through orv-sim: placing, picking, Update, RemoveLast, Add/Edit
// from the fields, Change File and Save, and scripted input that names no
// control.
#include "tests/editor/editor_fixture.h"

#include <cstring>

namespace {

using namespace editortest;

// Looks for Text anywhere in the trace line of pass Pass. Passes.at throws on a pass that never
// ran, which is why the tests assert the number of passes before they call this.
bool Mentions(const TRun& R, int Pass, const std::string& Text) {
    return R.Passes.at(static_cast<size_t>(Pass)).Line.find(Text) != std::string::npos;
}

// Returns a copy, so a list taken on one pass keeps its values while later passes go on editing
// the level.
std::vector<TLevelObject> ObjectsOf(const TfOrv& App) {
    return App.Game.LevelObjects.Items();
}

TEST(EditorEdit, ClickPlacesThePatternWhereThePreviewStands) {
    TDataDir Dir;
    WriteLevel(Dir, {Obj("Ground", 0, 445), Obj("Ground", 35, 445)});
    std::vector<TLevelObject> Objects;
    size_t Layers = 0;
    // The click on pass 1 comes before a pattern is chosen and must place nothing. Grid row 3 is
    // chosen on pass 2 and the click on pass 4 places it. The mouse stays at 80, 300 throughout,
    // so only the choice differs between the two clicks.
    const TRun R = RunEditor(Dir,
                             "1 mouse move 80 300\n1 mouse click left\n" // no pattern chosen yet
                             "2 ui select sgPats 3\n4 mouse click left\n",
                             6, [&](int Pass, TfOrv& App) {
                                 // Scrolls the view after pass 1 by writing the position directly,
                                 // so the object layers have to be placed again by hand. From here
                                 // on the mouse at view X 80 is over level X 430, which lies in
                                 // the grid column from 420 to 455.
                                 if (Pass == 1) {
                                     App.Game.LevelXPos = 350;
                                     PlaceObjectLayers(App.Game);
                                 }
                                 Objects = ObjectsOf(App);
                                 Layers = App.Game.ObjectLayers.size();
                             });
    ASSERT_EQ(R.Passes.size(), 6u) << R.Result.Error;
    // Still the two objects of the file: the click without a pattern added nothing.
    EXPECT_TRUE(Mentions(R, 2, "\"objects\":2"));
    // Both counts start at 1, and rows count up from the ground row. 420 / 35 + 1 gives column 13,
    // and (445 - 270) / 35 + 1 gives row 6.
    EXPECT_TRUE(Mentions(R, 3, "\"lblpos\":\"X:13 Y:6\""));
    ASSERT_EQ(Objects.size(), 3u);
    EXPECT_EQ(Layers, 3u); // built again
    // Starts from zeroes, so whatever is not set below is compared as zero by the memcmp at the
    // end.
    TLevelObject Want{};
    Want.Index = 2;
    SetStr(Want.Name, "Brick");
    Want.X1 = 420; // 350 + the preview's view X 70
    Want.Y1 = 270;
    Want.X2 = 455;
    Want.Y2 = 305;
    Want.Collider = 2;
    Want.DrawOrder = 2;
    EXPECT_EQ(std::memcmp(&Objects[2], &Want, sizeof Want), 0); // padding and Special zero too
}

// Two overlapping objects: the later one is picked where its picture is
// opaque, the earlier one through its transparent pixels. Objects without a
// picture are never picked; a miss changes nothing.
TEST(EditorEdit, RightClickPicksByThePicturesAlpha) {
    TImageLists Images;
    std::string Error;
    ASSERT_TRUE(LoadImageLists(Images, Error)) << Error;
    // The tile bitmaps are indexed by pattern ID, one less than the grid row: the bush is row 7,
    // so bitmap 6.
    const TBitmap32& Bush = Images.Tiles.Bitmaps[6];
    int ClearX = -1, ClearY = -1, SolidX = -1, SolidY = -1;
    // Only the first 35 x 35 cell is searched, because there the Bush also covers the Brick placed
    // at the same corner. Beyond it a transparent pixel would have no Brick underneath to pick.
    for (int Y = 0; Y < 35; ++Y)
        for (int X = 0; X < 35; ++X) {
            const uint32_t A = PixelAt(Bush, X, Y) >> 24;
            // -1 means not found yet, so the first fitting pixel in row order is kept for each of
            // the two kinds.
            if (A == 0 && ClearX < 0)
                ClearX = X, ClearY = Y;
            if (A == 255 && SolidX < 0)
                SolidX = X, SolidY = Y;
        }
    ASSERT_GE(ClearX, 0) << "the bush picture needs a transparent pixel in its first cell";
    ASSERT_GE(SolidX, 0);

    TDataDir Dir;
    // All three share the corner 100, 200. "Nothing" is last in the list and so would win every
    // pick if an object without a picture could be picked.
    WriteLevel(Dir, {Obj("Brick", 100, 200, 35, 35, 7, 4294967295u), Obj("Bush", 100, 200, 105, 70, 0, 0, 1),
                     Obj("Nothing", 100, 200)});
    const auto At = [](int X, int Y) { return std::to_string(X) + " " + std::to_string(Y) + "\n"; };
    // Pass 2 picks through a clear bush pixel and pass 4 on a solid one. Pass 6 releases the right
    // button over empty space, and pass 7 releases the left one over the clear pixel, where a
    // right click would have picked the Brick.
    const TRun R = RunEditor(Dir,
                             "2 mouse move " + At(100 + ClearX, 200 + ClearY) + "2 mouse up right\n" + "4 mouse move " +
                                 At(100 + SolidX, 200 + SolidY) + "4 mouse up right\n" +
                                 "6 mouse move 600 10\n6 mouse up right\n" + "7 mouse move " +
                                 At(100 + ClearX, 200 + ClearY) + "7 mouse up left\n",
                             8);
    ASSERT_EQ(R.Passes.size(), 8u) << R.Result.Error;
    // Special is the largest 32-bit value, so this also checks that the field shows it unsigned
    // and not as -1.
    EXPECT_TRUE(Mentions(R, 2,
                         "\"edtobjName\":\"Brick\",\"edtobjDrawOrd\":\"2\",\"edtObjCollider\":\"7\","
                         "\"edtObjSpecial\":\"4294967295\""))
        << R.Passes[2].Line;
    EXPECT_TRUE(Mentions(R, 2, "\"pickedObject\":0"));
    // The Bush picked on pass 4 stays picked through the miss on pass 6 and the left button on
    // pass 7, with its fields still filled in.
    for (int Pass : {4, 6, 7}) {
        SCOPED_TRACE(Pass);
        EXPECT_TRUE(Mentions(R, Pass, "\"pickedObject\":1"));
        EXPECT_TRUE(Mentions(R, Pass, "\"edtobjName\":\"Bush\",\"edtobjDrawOrd\":\"1\",\"edtObjCollider\":\"0\""));
    }
}

// Update writes the fields in order and stops at the first that is not a
// number; with the picked position gone it does nothing.
TEST(EditorEdit, UpdateStopsAtABadNumberAndIgnoresAPositionThatIsGone) {
    TDataDir Dir;
    WriteLevel(Dir, {Obj("Brick", 0, 0), Obj("Brick", 100, 200, 35, 35, 1, 5)});
    std::vector<TLevelObject> AfterUpdate, AtEnd;
    // Pass 2 picks position 1 and pass 3 updates it with a collider that is no number. On pass 5
    // btnEdit removes the last object, which is the picked one, so the Update on pass 6 has a
    // valid collider but no object to write to.
    const TRun R = RunEditor(Dir,
                             "2 mouse move 110 210\n2 mouse up right\n"
                             "3 ui set edtobjName Cloud\n3 ui set edtobjDrawOrd 7\n3 ui set edtObjCollider x1\n"
                             "3 ui set edtObjSpecial 9\n3 ui click Button5\n"
                             "5 ui click btnEdit\n6 ui set edtObjCollider 3\n6 ui click Button5\n",
                             8, [&](int Pass, TfOrv& App) {
                                 // Taken at the end of the pass that clicked Update, before pass 5
                                 // removes the object.
                                 if (Pass == 3)
                                     AfterUpdate = ObjectsOf(App);
                                 AtEnd = ObjectsOf(App);
                             });
    ASSERT_EQ(R.Passes.size(), 8u) << R.Result.Error;
    // Exactly one box: the second Update, whose position is gone, shows no message either.
    EXPECT_EQ(MessageBoxes(R), std::vector<std::string>{"'x1' is not a valid integer value"});
    ASSERT_EQ(AfterUpdate.size(), 2u);
    // Name and draw order come before the collider, so they are already written when it fails, and
    // they are not taken back.
    EXPECT_EQ(StrView(AfterUpdate[1].Name), "Cloud");
    EXPECT_EQ(AfterUpdate[1].DrawOrder, 7u);
    EXPECT_EQ(AfterUpdate[1].Collider, 1u); // stopped here
    EXPECT_EQ(AfterUpdate[1].Special, 5u);
    ASSERT_EQ(AtEnd.size(), 1u);
    EXPECT_EQ(AtEnd[0].Collider, 1u); // the picked position 1 is gone: nothing written
}

TEST(EditorEdit, RemoveLastOnAnEmptyLevelSaysSoAndChangesNothing) {
    TDataDir Dir;
    WriteLevel(Dir, {});
    const TRun R = RunEditor(Dir, "2 ui click btnEdit\n", 4);
    ASSERT_EQ(R.Passes.size(), 4u) << R.Result.Error;
    EXPECT_EQ(MessageBoxes(R), std::vector<std::string>{"Range check error"});
    EXPECT_TRUE(Mentions(R, 3, "\"objects\":0"));
}

// A pattern added from the fields shows in the grid; choosing it fills the
// fields. Its ID has no picture, so it previews nothing and places nothing.
TEST(EditorEdit, AddEditFromTheFields) {
    TDataDir Dir;
    WriteLevel(Dir, {});
    // The file is a plain run of 32-byte patterns, so its size gives their number.
    const size_t Before = ReadAll(Dir.Root / "Levels/Patterns.dat").size();
    // Row 0 is the header, so a file of 320 bytes fills rows 1 to 10 and the new pattern becomes
    // row 11.
    const std::string Row = std::to_string(Before / 32 + 1); // the new pattern's, under the header
    std::vector<std::array<std::string, 2>> Grid;
    // edtID is set to 0 on pass 2, after the pattern was added, so the 50 seen on pass 3 can only
    // come from choosing the row.
    const TRun R = RunEditor(Dir,
                             "1 ui set edtID 50\n1 ui set EdtName Ghost\n1 ui set edtDrawOrder 2\n"
                             "1 ui set edtCollider 1\n1 ui set edtSpecial 0\n1 ui click btnAdd\n"
                             "2 ui set edtID 0\n3 ui select sgPats " +
                                 Row + "\n4 mouse move 36 446\n6 mouse click left\n",
                             8, [&](int, TfOrv& App) { Grid = App.Selector.sgPats; });
    ASSERT_EQ(R.Passes.size(), 8u) << R.Result.Error;
    // The script never clicks Save: adding the pattern writes it to the file by itself.
    EXPECT_EQ(ReadAll(Dir.Root / "Levels/Patterns.dat").size(), Before + 32);
    // The earlier patterns, the new one and the header row.
    ASSERT_EQ(Grid.size(), Before / 32 + 2);
    EXPECT_EQ(Grid.back(), (std::array<std::string, 2>{"50", "Ghost"}));
    EXPECT_TRUE(Mentions(R, 3, "\"selectedRow\":" + Row));
    EXPECT_TRUE(Mentions(R, 3, "\"edtID\":\"50\",\"EdtName\":\"Ghost\",\"edtDrawOrder\":\"2\",\"edtCollider\":\"1\""));
    // The preview still snaps to the cell under the mouse, 36, 446 giving 35, 445, but has no
    // width or height.
    EXPECT_TRUE(Mentions(R, 7, PreviewAt(35, 445, 0, 0)));
    EXPECT_TRUE(Mentions(R, 7, "\"objects\":0"));
}

TEST(EditorEdit, SaveAfterChangeFileLeavesTheOldFileUnchanged) {
    TDataDir Dir;
    WriteLevel(Dir, {Obj("Ground", 0, 445), Obj("Brick", 70, 270)});
    const std::string Old = ReadAll(Dir.Root / "Levels/Level1.zlv");
    // Change File is opened twice, cancelled on pass 2 and given a name on pass 4. A Brick is then
    // placed on pass 7, so the level differs from the old file by the time pass 8 saves it.
    const TRun R = RunEditor(Dir,
                             "1 ui click Button3\n2 dialog cancel\n"      // nothing changes
                             "3 ui click Button3\n4 dialog accept mine\n" // the default extension is added
                             "4 ui select sgPats 3\n5 mouse move 36 446\n7 mouse click left\n"
                             "8 ui click Button1\n",
                             10);
    ASSERT_EQ(R.Passes.size(), 10u) << R.Result.Error;
    // The trace escapes backslashes, so the single one in the path appears doubled.
    EXPECT_TRUE(Mentions(R, 2, "\"levelPath\":\"Levels\\\\Level1.zlv\""));
    EXPECT_TRUE(Mentions(R, 4, "mine.zmp\""));
    EXPECT_EQ(ReadAll(Dir.Root / "Levels/Level1.zlv"), Old);
    const std::string Saved = ReadAll(Dir.Root / "mine.zmp");
    // The two objects loaded from the old file plus the Brick placed on pass 7.
    ASSERT_EQ(Saved.size(), 3 * sizeof(TLevelObject));
    // Loading and saving keep the earlier objects byte for byte and in order; the new one goes at
    // the end.
    EXPECT_EQ(Saved.substr(0, Old.size()), Old);
}

// Change File naming a file that exists asks first: Replace takes the name
// and Save writes over the file; Cancel keeps the earlier level file name,
// and Save writes that one, leaving the other file as it was.
TEST(EditorEdit, ChangeFileOntoAnExistingFileAsksReplaceOrCancel) {
    // Both cases run the same script but for the button that answers the question, so the
    // differing results come from that answer alone.
    const struct {
        const char* Button;
        bool Replaced;
    } Cases[] = {{"btnReplace", true}, {"btnCancel", false}};
    for (const auto& C : Cases) {
        SCOPED_TRACE(C.Button);
        TDataDir Dir;
        WriteLevel(Dir, {Obj("Ground", 0, 445)});
        // Its length is not that of one or two level objects, so the sizes compared at the end
        // tell the text from a saved level.
        const std::string Notes = "notes, not a level\n";
        Dir.Write("notes.txt", Notes);
        const TRun R = RunEditor(Dir,
                                 "1 ui click Button3\n2 dialog accept notes.txt\n"
                                 "3 ui click " +
                                     std::string(C.Button) +
                                     "\n"
                                     "4 ui select sgPats 3\n5 mouse move 36 446\n7 mouse click left\n"
                                     "8 ui click Button1\n",
                                 10);
        ASSERT_EQ(R.Passes.size(), 10u) << R.Result.Error;
        EXPECT_TRUE(Mentions(R, 2, "\"caption\":\"Change File\""));
        EXPECT_TRUE(Mentions(R, 2, "\"buttons\":\"btnReplace btnCancel\""));
        EXPECT_TRUE(Mentions(R, 2, "\"levelPath\":\"Levels\\\\Level1.zlv\"")) << "nothing taken before the answer";
        EXPECT_TRUE(
            Mentions(R, 3, C.Replaced ? "\"levelPath\":\"notes.txt\"" : "\"levelPath\":\"Levels\\\\Level1.zlv\""));
        const std::string Level = ReadAll(Dir.Root / "Levels/Level1.zlv"), Other = ReadAll(Dir.Root / "notes.txt");
        // Two objects, the Ground from the file and the Brick placed on pass 7, must be in
        // whichever file the answer chose.
        EXPECT_EQ((C.Replaced ? Other : Level).size(), 2 * sizeof(TLevelObject)) << "Save wrote the level here";
        // On Replace the level file still holds its single Ground; on Cancel the notes keep their
        // length.
        EXPECT_EQ(C.Replaced ? Level.size() : Other.size(), C.Replaced ? sizeof(TLevelObject) : Notes.size())
            << "the other file is as it was";
    }
}

TEST(EditorEdit, ScriptedInputNamingNoControlIsReportedAndIgnored) {
    // Each line fails in its own way: an unknown button, a label that cannot be set, text for a
    // number, a row outside the grid, a misspelt check box, and an answer when no dialog is open.
    const char* Lines[] = {
        "ui click btnNope",    "ui set lblpos x",    "ui set seXOffset abc",
        "ui select sgPats 99", "ui check cbGridd 1", "dialog accept /tmp/x.zmp",
    };
    TDataDir Dir;
    WriteLevel(Dir, {});
    // Each line gets a run of its own, so a report or change caused by one cannot be taken for
    // another's.
    for (const char* Line : Lines) {
        SCOPED_TRACE(Line);
        const TRun R = RunEditor(Dir, std::string("1 ") + Line + "\n", 3);
        ASSERT_EQ(R.Passes.size(), 3u) << R.Result.Error;
        EXPECT_TRUE(Mentions(R, 1, "\"kind\":\"ui-error\""));
        // The state is read a pass after the bad line, when any effect would show: no row chosen,
        // the grid on, offset 0 and the same level file.
        EXPECT_TRUE(Mentions(R, 2, "\"selectedRow\":-1"));
        EXPECT_TRUE(Mentions(R, 2, "\"cbGrid\":true,\"seXOffset\":0"));
        EXPECT_TRUE(Mentions(R, 2, "\"levelPath\":\"Levels\\\\Level1.zlv\""));
    }
}

} // namespace
