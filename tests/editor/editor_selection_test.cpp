// Editing many objects at once through orv-sim: the selection, moving and
// deleting it, copy and paste through the clipboard, painting, and the
// zoomed and scrolled view.
#include "tests/editor/editor_fixture.h"

#include <cstring>

#include "platform/platform.h"

namespace {

using namespace editortest;

constexpr int kCtrl = 162, kShift = 160, kDelete = 46;
constexpr int kRowGround = 2;

// Ctrl with Key pressed on pass Pass and both let go on the next.
std::string CtrlKey(int Pass, int Key) {
    const std::string P = std::to_string(Pass), Q = std::to_string(Pass + 1);
    return P + " key down 162\n" + P + " key down " + std::to_string(Key) + "\n" + Q + " key up " +
           std::to_string(Key) + "\n" + Q + " key up 162\n";
}

// A text as a script's "clipboard set" takes it.
std::string ScriptText(std::string_view Text) {
    std::string Out;
    for (const char C : Text)
        Out += C == '\n' ? std::string("\\n") : C == '\\' ? std::string("\\\\") : std::string(1, C);
    return Out;
}

bool SameBytes(const std::vector<TLevelObject>& A, const std::vector<TLevelObject>& B) {
    return A.size() == B.size() && (A.empty() || std::memcmp(A.data(), B.data(), A.size() * sizeof A[0]) == 0);
}

// The text of the trace field "Key": a text, a number or an array of
// numbers, as the trace writes it; "" without one.
std::string Field(const TRun& R, int Pass, const std::string& Key) {
    const std::string& Line = R.Passes.at(static_cast<size_t>(Pass)).Line;
    const std::string Start = "\"" + Key + "\":";
    const size_t At = Line.find(Start);
    if (At == std::string::npos)
        return "";
    const size_t From = At + Start.size();
    const size_t End = Line[From] == '"'   ? Line.find('"', From + 1) + 1
                       : Line[From] == '[' ? Line.find(']', From) + 1
                                           : Line.find_first_of(",}", From);
    return Line.substr(From, End - From);
}

TEST(EditorSelection, ARectangleSelectsWhatItTouchesAndMovesAsOneStep) {
    TDataDir Dir;
    const std::vector<TLevelObject> Level =
        Indexed({Obj("Ground", 0, 445), Obj("Ground", 35, 445), Obj("Ground", 70, 445), Obj("Brick", 300, 200)});
    WriteLevel(Dir, Level);
    std::vector<TLevelObject> Moved, Undone;
    const TRun R = RunEditor(Dir,
                             "2 mouse move 0 430\n3 key down 162\n4 mouse down left\n5 mouse move 110 479\n"
                             "6 mouse up left\n7 key up 162\n"
                             // Shift-drag of the middle one, grabbed 15 px in, to 70 right and 35 up
                             "8 key down 160\n9 mouse move 50 460\n10 mouse down left\n11 mouse move 120 425\n"
                             "12 mouse up left\n13 key up 160\n" +
                                 CtrlKey(15, 'Z'),
                             18, [&](int Pass, TfOrv& App) {
                                 if (Pass == 14)
                                     Moved = App.Game.LevelObjects.Items();
                                 Undone = App.Game.LevelObjects.Items();
                             });
    ASSERT_EQ(R.Passes.size(), 18u) << R.Result.Error;
    EXPECT_EQ(Field(R, 7, "selection"), "[0,1,2]");
    EXPECT_EQ(Field(R, 7, "status"), "\"Selected 3 objects\"");
    EXPECT_EQ(Field(R, 14, "undo"), "1"); // one step for the three
    ASSERT_EQ(Moved.size(), 4u);
    for (size_t I = 0; I < 3; ++I) {
        SCOPED_TRACE(I);
        EXPECT_EQ(Moved[I].X1, Level[I].X1 + 70); // snapped as one by the grabbed object
        EXPECT_EQ(Moved[I].X2, Level[I].X2 + 70);
        EXPECT_EQ(Moved[I].Y1, 410);
        EXPECT_EQ(Moved[I].Y2, 445);
    }
    EXPECT_EQ(std::memcmp(&Moved[3], &Level[3], sizeof Level[3]), 0);
    EXPECT_TRUE(SameBytes(Undone, Level));
}

// Ctrl-clicks add and remove single objects; Delete removes them as one
// step, the rest renumbered; undo gives every byte back, odd indexes too.
TEST(EditorSelection, ASelectionDeletedIsRenumberedAndUndoneByteForByte) {
    TDataDir Dir;
    std::vector<TLevelObject> Level;
    for (int I = 0; I < 5; ++I) {
        Level.push_back(Obj("Brick", 70.0 * I, 100));
        Level.back().Index = 10 + I;
    }
    Dir.Write("Levels/Level1.zlv", FileBytes(Level));
    std::vector<TLevelObject> Deleted, Undone;
    const TRun R = RunEditor(Dir,
                             "2 key down 162\n3 mouse move 87 117\n4 mouse down left\n5 mouse up left\n"
                             "6 mouse move 227 117\n7 mouse down left\n8 mouse up left\n"
                             "9 mouse move 297 117\n10 mouse down left\n11 mouse up left\n"
                             "13 mouse down left\n14 mouse up left\n15 key up 162\n" // the fifth off again
                             "16 key down 46\n17 key up 46\n" +
                                 CtrlKey(19, 'Z'),
                             22, [&](int Pass, TfOrv& App) {
                                 if (Pass == 18)
                                     Deleted = App.Game.LevelObjects.Items();
                                 Undone = App.Game.LevelObjects.Items();
                             });
    ASSERT_EQ(R.Passes.size(), 22u) << R.Result.Error;
    EXPECT_EQ(Field(R, 12, "selection"), "[1,3,4]");
    EXPECT_EQ(Field(R, 15, "selection"), "[1,3]");
    ASSERT_EQ(Deleted.size(), 3u);
    for (int I = 0; I < 3; ++I) {
        EXPECT_EQ(Deleted[static_cast<size_t>(I)].X1, 140 * I);
        EXPECT_EQ(Deleted[static_cast<size_t>(I)].Index, I);
    }
    EXPECT_EQ(Field(R, 18, "selection"), "[]");
    EXPECT_EQ(Field(R, 18, "undo"), "1");
    EXPECT_TRUE(SameBytes(Undone, Level));
}

// Everything copied in one editor and pasted into another, empty level where
// the group's top-left object lands on its own place: the saved file is the
// first one, byte for byte, a name the catalogue lacks included.
TEST(EditorClipboard, SelectAllCopyAndPasteIntoAnotherLevelGiveTheSameBytes) {
    std::vector<TLevelObject> Level = Indexed(
        {Obj("Ground", 0, 445), Obj("Mystery", 100, 200, 35, 35, 1, 7), Obj("Brick", 70, 340), Obj("Ground", 35, 445)});
    Level[1].Pad68[0] = 9; // bytes beyond the fields go along too
    std::string Copied;
    {
        TDataDir Dir;
        WriteLevel(Dir, Level);
        const TRun R = RunEditor(Dir, CtrlKey(2, 'A') + CtrlKey(4, 'C'), 7, [&](int Pass, TfOrv&) {
            if (Pass == 6)
                Copied = PlatformClipboardText();
        });
        ASSERT_EQ(R.Passes.size(), 7u) << R.Result.Error;
        EXPECT_EQ(Field(R, 4, "status"), "\"Copied 4 objects\"");
    }
    ASSERT_NE(Copied.find("name=\"Mystery\""), std::string::npos) << Copied;
    TDataDir Dir;
    WriteLevel(Dir, {});
    const TRun R = RunEditor(Dir,
                             "1 clipboard set " + ScriptText(Copied) + "\n" + CtrlKey(3, 'V') +
                                 "5 mouse move 10 460\n7 mouse click left\n9 ui click Button1\n",
                             11);
    ASSERT_EQ(R.Passes.size(), 11u) << R.Result.Error;
    EXPECT_EQ(Field(R, 7, "status"), "\"Pasted 4 objects\"");
    EXPECT_EQ(Field(R, 7, "selection"), "[0,1,2,3]");
    EXPECT_EQ(ReadAll(Dir.Root / "Levels" / "Level1.zlv"), FileBytes(Level));
}

// Text that holds no objects, or damaged lines, leaves the level as it is
// and says why; Delete or choosing a pattern gives a paste up; lines without
// the type line are taken as objects.
TEST(EditorClipboard, WhatCannotBePastedIsSaidAndAPasteCanBeGivenUp) {
    const std::string Line = "obj index=5 name=\"Nowhere\" x1=0 y1=0 x2=35 y2=35 collider=1 draw=2 special=0";
    struct Case {
        const char* Name;
        std::string Clipboard;
        std::string Then;   // script lines from pass 6 on
        std::string Status; // at the end
        size_t Objects;     // at the end
    } Cases[] = {
        {"empty", "", "", "\"Nothing pasted: the clipboard holds no objects\"", 1},
        {"prose", "hello there", "", "\"Nothing pasted: the clipboard holds no objects, or damaged ones (line 1", 1},
        {"damaged", "level\n" + Line.substr(0, 40), "",
         "\"Nothing pasted: the clipboard holds no objects, or damaged ones (line 2", 1},
        {"patterns", "patterns\npattern id=1 name=\"G\" collider=1 draw=2 special=0", "",
         "\"Nothing pasted: the clipboard holds no objects\"", 1},
        {"lines alone", Line + "\n" + Line, "6 mouse move 300 300\n8 mouse click left\n", "\"Pasted 2 objects\"", 3},
        {"undone", Line + "\n" + Line, "6 mouse move 300 300\n8 mouse click left\n" + CtrlKey(9, 'Z'),
         "\"Undone: paste of 2 objects\"", 1},
        {"given up by Delete", Line, "6 key down 46\n7 key up 46\n8 mouse click left\n", "\"Paste given up\"", 1},
        {"given up by a pattern", Line, "6 ui select sgPats 2\n", "\"Paste given up\"", 1},
    };
    for (const Case& C : Cases) {
        SCOPED_TRACE(C.Name);
        TDataDir Dir;
        WriteLevel(Dir, {Obj("Ground", 0, 445)});
        std::vector<TLevelObject> Objects;
        const TRun R = RunEditor(Dir, "1 clipboard set " + ScriptText(C.Clipboard) + "\n" + CtrlKey(3, 'V') + C.Then,
                                 11, [&](int, TfOrv& App) { Objects = App.Game.LevelObjects.Items(); });
        ASSERT_EQ(R.Passes.size(), 11u) << R.Result.Error;
        EXPECT_EQ(Field(R, 10, "status").substr(0, C.Status.size()), C.Status);
        ASSERT_EQ(Objects.size(), C.Objects);
        if (C.Objects == 3) {
            EXPECT_EQ(StrView(Objects[2].Name), "Nowhere"); // kept, for Check to report
            EXPECT_EQ(Objects[2].Index, 2);                 // renumbered at the end of the list
        }
    }
}

// Ctrl+X takes the selection onto the clipboard and out of the level; Ctrl+D
// pastes a copy of it without the clipboard.
TEST(EditorClipboard, CutAndDuplicate) {
    TDataDir Dir;
    WriteLevel(Dir, {Obj("Ground", 0, 445), Obj("Brick", 70, 340)});
    std::vector<TLevelObject> Objects;
    std::string Clipboard;
    const TRun R = RunEditor(Dir,
                             "2 mouse move 80 350\n3 key down 162\n4 mouse down left\n5 mouse up left\n6 key up 162\n" +
                                 CtrlKey(7, 'D') + "9 mouse move 150 350\n10 mouse click left\n" + CtrlKey(12, 'X'),
                             15, [&](int, TfOrv& App) {
                                 Objects = App.Game.LevelObjects.Items();
                                 Clipboard = PlatformClipboardText();
                             });
    ASSERT_EQ(R.Passes.size(), 15u) << R.Result.Error;
    EXPECT_EQ(Field(R, 7, "status"), "\"Pasting 1 object: a click drops it, Delete gives it up\"");
    EXPECT_EQ(Field(R, 10, "selection"), "[2]"); // the duplicate, two columns right
    ASSERT_EQ(Objects.size(), 2u);
    EXPECT_EQ(StrView(Objects[1].Name), "Brick");
    EXPECT_EQ(Objects[1].X1, 70); // the original stays; the duplicate was cut
    EXPECT_NE(Clipboard.find("x1=140"), std::string::npos) << Clipboard;
    EXPECT_EQ(Field(R, 14, "status"), "\"Cut 1 object\"");
}

// One stroke across ten cells places the pattern in each, skipping the cell
// that holds it already; a second stroke there places nothing; one undo
// takes the stroke back.
TEST(EditorPaint, AStrokeFillsEveryCellItCrossesAsOneStep) {
    TDataDir Dir;
    WriteLevel(Dir, {Obj("Ground", 105, 445)});
    std::vector<TLevelObject> Painted, Undone;
    const TRun R = RunEditor(Dir,
                             "1 ui select sgPats 2\n1 ui check cbPaint 1\n2 mouse move 10 460\n3 mouse down left\n"
                             "4 mouse move 340 460\n5 mouse up left\n"
                             "6 mouse move 10 460\n7 mouse down left\n8 mouse move 340 460\n9 mouse up left\n" +
                                 CtrlKey(11, 'Z'),
                             14, [&](int Pass, TfOrv& App) {
                                 if (Pass == 10)
                                     Painted = App.Game.LevelObjects.Items();
                                 Undone = App.Game.LevelObjects.Items();
                             });
    ASSERT_EQ(R.Passes.size(), 14u) << R.Result.Error;
    ASSERT_EQ(Painted.size(), 10u);
    for (size_t I = 1; I < Painted.size(); ++I) {
        SCOPED_TRACE(I);
        const double X = 35.0 * (I <= 3 ? I - 1 : I);
        EXPECT_EQ(StrView(Painted[I].Name), "Ground");
        EXPECT_EQ(Painted[I].X1, X);
        EXPECT_EQ(Painted[I].Y1, 445);
        EXPECT_EQ(Painted[I].Index, static_cast<int32_t>(I));
    }
    EXPECT_EQ(Field(R, 10, "undo"), "1");
    EXPECT_EQ(Field(R, 5, "status"), "\"Painted 9 objects\"");
    EXPECT_EQ(Undone.size(), 1u);
    EXPECT_EQ(Field(R, 11, "status"), "\"Undone: paint stroke of 9 objects\"");
}

// Zoomed out, a click places where the view shows it, snapped to the grid
// as at zoom 1; also in the view's right part when zooming near the level's
// start left the view partly left of 0.
TEST(EditorZoom, PlacingSnapsAtEveryZoom) {
    struct Case {
        int Notches;
        int ZoomAtX, PlaceAtX; // view px
        const char* Zoom;
        int32_t LevelXPos;
        double X1, Y1;
    } Cases[] = {{0, 0, 20, "1", 0, 0, 445},
                 {-1, 0, 20, "0.5", 0, 35, 445},
                 {-2, 0, 20, "0.25", 0, 70, 410},
                 {-3, 0, 20, "0.25", 0, 70, 410},
                 {-2, 320, 600, "0.25", -945, 1435, 410}};
    for (const Case& C : Cases) {
        SCOPED_TRACE(std::string(C.Zoom) + " at " + std::to_string(C.PlaceAtX));
        TDataDir Dir;
        WriteLevel(Dir, {});
        std::vector<TLevelObject> Objects;
        std::string Script = "1 mouse move " + std::to_string(C.ZoomAtX) + " 300\n2 key down 162\n";
        for (int I = 0; I < -C.Notches; ++I)
            Script += std::to_string(3 + I) + " mouse wheel -1\n";
        Script += "7 key up 162\n8 ui select sgPats 3\n9 mouse move " + std::to_string(C.PlaceAtX) +
                  " 470\n11 mouse click left\n";
        const TRun R = RunEditor(Dir, Script, 13, [&](int, TfOrv& App) { Objects = App.Game.LevelObjects.Items(); });
        ASSERT_EQ(R.Passes.size(), 13u) << R.Result.Error;
        EXPECT_EQ(Field(R, 12, "zoom"), C.Zoom);
        EXPECT_EQ(R.Passes[12].LevelXPos, C.LevelXPos);
        ASSERT_EQ(Objects.size(), 1u);
        EXPECT_EQ(Objects[0].X1, C.X1);
        EXPECT_EQ(Objects[0].Y1, C.Y1);
    }
}

// The wheel scrolls a column a notch (of the view's px: more of the level
// when zoomed out); the middle button drags the level with the mouse.
TEST(EditorZoom, TheWheelAndTheMiddleButtonScroll) {
    struct Case {
        const char* Name;
        std::string Script;
        int32_t LevelXPos;
    } Cases[] = {
        {"a notch away", "2 mouse wheel 1\n", -35},
        {"two towards", "2 mouse wheel -2\n", 70},
        {"zoomed out", "2 mouse move 0 300\n3 key down 162\n4 mouse wheel -1\n5 key up 162\n6 mouse wheel -1\n", 70},
        {"dragged", "2 mouse down middle\n3 mouse move 230 300\n4 mouse up middle\n5 mouse move 100 300\n", 70},
        {"dragged zoomed out",
         "2 mouse move 0 300\n3 key down 162\n4 mouse wheel -1\n5 key up 162\n6 mouse move 300 300\n"
         "7 mouse down middle\n8 mouse move 230 300\n9 mouse up middle\n",
         140},
    };
    for (const Case& C : Cases) {
        SCOPED_TRACE(C.Name);
        TDataDir Dir;
        WriteLevel(Dir, {Obj("Ground", 0, 445)});
        const TRun R = RunEditor(Dir, "1 mouse move 300 300\n" + C.Script, 10);
        ASSERT_EQ(R.Passes.size(), 10u) << R.Result.Error;
        EXPECT_EQ(R.Passes[9].LevelXPos, C.LevelXPos);
    }
}

} // namespace
