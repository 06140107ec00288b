// The editor's own tools through orv-sim: Delete, the Shift-drag, Undo and
// Redo (the saved bytes are the level's as it was), and the Edit panel's
// controls driven by name.
#include "tests/editor/editor_fixture.h"

#include <cstring>

namespace {

using namespace editortest;

constexpr int kShift = 160, kCtrl = 162, kDelete = 46, kY = 89, kZ = 90;

std::string Bytes(const std::vector<TLevelObject>& Objects) {
    return Objects.empty() ? std::string() : FileBytes(Objects);
}

// The objects at the end of every pass.
struct TObjectsSeen {
    std::vector<std::vector<TLevelObject>> Passes;
    std::function<void(int, TfOrv&)> Poke() {
        return [this](int, TfOrv& App) { Passes.push_back(App.Game.LevelObjects.Items()); };
    }
};

// Delete in the middle: the later objects move down and every Index follows,
// so the saved file is consistent; with nothing picked it does nothing.
TEST(EditorTools, DeleteInTheMiddleRenumbers) {
    TDataDir Dir;
    const std::vector<TLevelObject> Level =
        Indexed({Obj("Ground", 0, 445), Obj("Brick", 100, 300), Obj("Ground", 35, 445), Obj("Bush", 200, 410)});
    WriteLevel(Dir, Level);
    TObjectsSeen Seen;
    const TRun R = RunEditor(Dir,
                             "2 key down 46\n3 key up 46\n"             // nothing picked: nothing goes
                             "4 mouse move 110 310\n4 mouse up right\n" // picks the brick
                             "5 key down 46\n7 key up 46\n"             // held for two passes: one delete
                             "8 ui click btnDelete\n"                   // nothing picked any more
                             "9 ui click Button1\n",
                             11, Seen.Poke());
    ASSERT_EQ(R.Passes.size(), 11u) << R.Result.Error;
    EXPECT_EQ(Seen.Passes[3].size(), 4u);
    EXPECT_TRUE(R.Passes[4].Line.find("\"pickedObject\":1") != std::string::npos);
    EXPECT_EQ(Bytes(Seen.Passes[10]), Bytes(Indexed({Level[0], Level[2], Level[3]})));
    EXPECT_TRUE(R.Passes[5].Line.find("\"pickedObject\":-1") != std::string::npos);
    EXPECT_EQ(ReadAll(Dir.Root / "Levels/Level1.zlv"), Bytes(Indexed({Level[0], Level[2], Level[3]})));
    EXPECT_TRUE(R.Passes[10].Line.find("\"undo\":1") != std::string::npos);
}

// With Shift held, a left drag carries the object (snapped to the grid, the
// mouse keeping its hold on the picture), X2 and Y2 with it; Ctrl+Z puts it
// back; without the grid it follows the mouse to the pixel.
TEST(EditorTools, ShiftDragMovesSnapsAndUndoes) {
    TDataDir Dir;
    WriteLevel(Dir, {Obj("Ground", 0, 445), Obj("Brick", 70, 305)});
    TObjectsSeen Seen;
    const TRun R =
        RunEditor(Dir,
                  "2 key down 160\n2 mouse move 80 310\n3 mouse down left\n"
                  "4 mouse move 150 250\n" // the top-left carried to (140, 245): the nearest grid place is (140, 235)
                  "5 mouse up left\n6 key up 160\n"
                  "7 key down 162\n7 key down 90\n8 key up 90\n8 key up 162\n"
                  "9 ui check cbGrid 0\n10 key down 160\n10 mouse move 80 310\n11 mouse down left\n"
                  "12 mouse move 93 322\n13 mouse up left\n14 key up 160\n",
                  16, Seen.Poke());
    ASSERT_EQ(R.Passes.size(), 16u) << R.Result.Error;
    EXPECT_EQ(Seen.Passes[4].size(), 2u);
    EXPECT_TRUE(R.Passes[4].Line.find("\"moving\":[1,140,235]") != std::string::npos) << R.Passes[4].Line;
    EXPECT_EQ(Seen.Passes[4][1].X1, 70); // the object stays until let go
    const TLevelObject& Moved = Seen.Passes[5][1];
    EXPECT_EQ(Moved.X1, 140);
    EXPECT_EQ(Moved.Y1, 235); // a row of the grid: 445 - 6 * 35
    EXPECT_EQ(Moved.X2, 175);
    EXPECT_EQ(Moved.Y2, 270);
    EXPECT_EQ(Seen.Passes[5].size(), 2u); // Shift and the click placed nothing
    EXPECT_NE(R.Passes[5].Line.find("\"status\":\"Moved 1 object\""), std::string::npos);
    EXPECT_EQ(Bytes(Seen.Passes[8]), Bytes(Indexed({Obj("Ground", 0, 445), Obj("Brick", 70, 305)})));
    const TLevelObject& Free = Seen.Passes[13][1];
    EXPECT_EQ(Free.X1, 83);
    EXPECT_EQ(Free.Y1, 317);
    EXPECT_EQ(Free.X2, 118);
    EXPECT_EQ(Free.Y2, 352);
}

// Place three, undo two, save: the file is the one-object level, byte for
// byte; Redo (button and Ctrl+Y) makes them again; undo past the start and
// redo past the end do nothing; a new change drops what could be redone.
TEST(EditorTools, UndoRedoGiveBackTheBytes) {
    TDataDir Dir;
    WriteLevel(Dir, {});
    TObjectsSeen Seen;
    const TRun R = RunEditor(Dir,
                             "2 ui select sgPats 3\n3 mouse move 50 300\n4 mouse click left\n"
                             "5 mouse move 120 300\n6 mouse click left\n7 mouse move 190 300\n8 mouse click left\n"
                             "9 ui click btnUndo\n10 key down 162\n10 key down 90\n11 key up 90\n"
                             "12 ui click Button1\n"
                             "13 ui click btnRedo\n14 key down 89\n15 key up 89\n16 ui click btnRedo\n"
                             "17 ui click btnUndo\n17 ui click btnUndo\n17 ui click btnUndo\n17 ui click btnUndo\n"
                             "18 key up 162\n18 ui click btnRedo\n19 mouse click left\n20 ui click btnRedo\n",
                             22, Seen.Poke());
    ASSERT_EQ(R.Passes.size(), 22u) << R.Result.Error;
    ASSERT_EQ(Seen.Passes[8].size(), 3u);
    const std::vector<TLevelObject> Three = Seen.Passes[8];
    EXPECT_EQ(ReadAll(Dir.Root / "Levels/Level1.zlv"), Bytes({Three[0]})); // redoing after the Save writes nothing
    EXPECT_EQ(Bytes(Seen.Passes[12]), Bytes({Three[0]}));
    EXPECT_EQ(Bytes(Seen.Passes[15]), Bytes(Three));
    EXPECT_TRUE(R.Passes[16].Line.find("\"undo\":3,\"redo\":0") != std::string::npos);
    EXPECT_TRUE(Seen.Passes[17].empty());
    EXPECT_TRUE(R.Passes[17].Line.find("\"undo\":0,\"redo\":3") != std::string::npos);
    EXPECT_EQ(Seen.Passes[19].size(), 2u); // one redone, one placed: the rest cannot be redone
    EXPECT_TRUE(R.Passes[20].Line.find("\"undo\":2,\"redo\":0") != std::string::npos);
}

TEST(EditorTools, UndoneAndSavedIsTheFileAsItWas) {
    TDataDir Dir;
    std::vector<TLevelObject> Level = Indexed({Obj("Ground", 0, 445), Obj("Brick", 70, 305), Obj("Bush", 140, 410)});
    Level[2].Index = 7;            // an Index that is not its position comes back too
    Level[1].Name.Chars[10] = 'x'; // so do the bytes after a name
    WriteLevel(Dir, {});
    Dir.Write("Levels/Level1.zlv", FileBytes(Level));
    const TRun R = RunEditor(
        Dir,
        "2 mouse move 80 310\n2 mouse up right\n3 ui click btnDelete\n"
        "4 mouse move 10 450\n4 mouse up right\n4 ui set edtobjDrawOrd 9\n4 ui click Button5\n5 ui click btnEdit\n"
        "6 ui select sgPats 3\n7 mouse move 300 200\n8 mouse click left\n"
        "9 key down 160\n9 mouse move 10 450\n10 mouse down left\n11 mouse move 200 200\n"
        "12 mouse up left\n13 key up 160\n"
        "14 ui click btnUndo\n14 ui click btnUndo\n14 ui click btnUndo\n14 ui click btnUndo\n"
        "14 ui click btnUndo\n15 ui click Button1\n",
        17);
    ASSERT_EQ(R.Passes.size(), 17u) << R.Result.Error;
    EXPECT_TRUE(R.Passes[13].Line.find("\"undo\":5") != std::string::npos) << R.Passes[13].Line;
    EXPECT_EQ(ReadAll(Dir.Root / "Levels/Level1.zlv"), FileBytes(Level));
}

// Add/Edit is a step too: undoing it writes the catalogue's bytes back.
TEST(EditorTools, UndoAcrossAddEditRestoresTheCatalogueBytes) {
    TDataDir Dir;
    const std::filesystem::path File = Dir.Root / "Levels/Patterns.dat";
    const std::string Catalogue = ReadAll(File);
    std::vector<std::string> Seen;
    const TRun R = RunEditor(Dir,
                             "2 ui set edtID 40\n2 ui set EdtName Lava\n2 ui set edtCollider 0\n"
                             "2 ui set edtSpecial 0\n3 ui click btnAdd\n"
                             "4 ui set edtID 1\n4 ui set EdtName Grass\n4 ui click btnAdd\n"
                             "5 ui click btnUndo\n6 ui click btnUndo\n7 ui click btnRedo\n",
                             9, [&](int, TfOrv&) { Seen.push_back(ReadAll(File)); });
    ASSERT_EQ(R.Passes.size(), 9u) << R.Result.Error;
    EXPECT_EQ(Seen[4].size(), Catalogue.size() + sizeof(TPatternRec));
    EXPECT_EQ(Seen[5], Seen[3]); // Grass undone: Lava's catalogue
    EXPECT_EQ(Seen[6], Catalogue);
    EXPECT_TRUE(R.Passes[6].Line.find("\"undo\":0,\"redo\":2") != std::string::npos);
    EXPECT_EQ(Seen[7], Seen[3]);
}

// A thousand and one places, all undone: the first is undone too.
TEST(EditorTools, AThousandStepsAreKept) {
    TDataDir Dir;
    WriteLevel(Dir, {});
    std::string Script = "2 ui select sgPats 3\n3 mouse move 50 300\n";
    for (int I = 0; I < 1001; ++I)
        Script += "4 mouse click left\n";
    for (int I = 0; I < 1002; ++I)
        Script += "5 ui click btnUndo\n";
    TObjectsSeen Seen;
    const TRun R = RunEditor(Dir, Script, 6, Seen.Poke());
    ASSERT_EQ(R.Passes.size(), 6u) << R.Result.Error;
    EXPECT_EQ(Seen.Passes[4].size(), 1001u);
    EXPECT_TRUE(Seen.Passes[5].empty());
    EXPECT_TRUE(R.Passes[5].Line.find("\"undo\":0,\"redo\":1001") != std::string::npos);
}

} // namespace
