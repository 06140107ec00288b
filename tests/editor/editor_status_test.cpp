// The Edit panel's status line, and Object Properties after a Delete.
#include "tests/editor/editor_fixture.h"

namespace {

using namespace editortest;

// Each action's line, read at the end of the pass it ran on.
TEST(EditorStatus, SaysWhatTheLastActionDid) {
    TDataDir Dir;
    WriteLevel(Dir, {Obj("Ground", 0, 445), Obj("Ground", 35, 445)});
    const struct {
        int Pass;
        const char* Script;
        const char* Status;
    } Cases[] = {
        {1, "ui click btnUndo", "Nothing to undo"},
        {2, "ui click btnRedo", "Nothing to redo"},
        {3, "ui click btnDelete", "Nothing picked to delete"},
        {6, "mouse click left", "Placed Brick as object 2"},
        {7, "ui click btnUndo", "Undone: placing of Brick as object 2"},
        {8, "ui click btnRedo", "Redone: placing of Brick as object 2"},
        {9, "ui click Button1", "Saved Level1.zlv: 3 objects"},
        {10, "ui click btnEdit", "Removed the last object"},
        {11, "ui click btnUndo", "Undone: removal of the last object"},
    };
    std::string Script = "4 mouse move 80 300\n5 ui select sgPats " + std::to_string(kRowBrick) + "\n";
    for (const auto& C : Cases)
        Script += std::to_string(C.Pass) + " " + C.Script + "\n";
    std::vector<std::string> Status;
    const TRun R = RunEditor(Dir, Script, 12, [&](int, TfOrv& App) { Status.push_back(App.Editor.Status); });
    ASSERT_EQ(Status.size(), 12u) << R.Result.Error;
    EXPECT_EQ(Status[0], "");
    for (const auto& C : Cases) {
        SCOPED_TRACE(C.Script);
        EXPECT_EQ(Status[static_cast<size_t>(C.Pass)], C.Status);
        EXPECT_EQ(R.PassesWith("status", "\"" + std::string(C.Status) + "\""), std::vector<int>{C.Pass});
    }
}

// A Delete leaves nothing in Object Properties for Update to write back.
TEST(EditorStatus, DeletingThePickedObjectEmptiesObjectProperties) {
    TDataDir Dir;
    WriteLevel(Dir, {Obj("Ground", 0, 445), Obj("Brick", 100, 200)});
    std::vector<std::array<std::string, 4>> Fields;
    const TRun R =
        RunEditor(Dir, "1 mouse move 110 210\n1 mouse up right\n3 ui click btnDelete\n", 5, [&](int, TfOrv& App) {
            const TSelector& S = App.Selector;
            Fields.push_back({S.edtobjName, S.edtobjDrawOrd, S.edtObjCollider, S.edtObjSpecial});
        });
    ASSERT_EQ(Fields.size(), 5u) << R.Result.Error;
    EXPECT_EQ(Fields[2][0], "Brick");
    EXPECT_EQ(Fields[4], (std::array<std::string, 4>{}));
    EXPECT_EQ(R.PassesWith("status", "\"Deleted object 1\""), std::vector<int>{3});
}

// A paste, a duplicate, a stroke or a placing that would make a level larger
// than the game reads is refused, and the line says why.
TEST(EditorStatus, ALevelGrowsNoLargerThanTheGameOpens) {
    const struct {
        size_t Count, Added;
        bool Room;
    } Cases[] = {
        {0, kMaxLevelObjects, true},
        {kMaxLevelObjects - 12, 12, true},
        {kMaxLevelObjects - 12, 13, false},
        {kMaxLevelObjects, 1, false},
        {2, SIZE_MAX, false}, // no wrap-around
    };
    for (const auto& C : Cases) {
        SCOPED_TRACE(std::to_string(C.Count) + " + " + std::to_string(C.Added));
        TEditorState Ed;
        EXPECT_EQ(RoomForObjects(Ed, C.Count, C.Added, "Nothing pasted"), C.Room);
        EXPECT_EQ(Ed.Status.empty(), C.Room);
        if (!C.Room) {
            EXPECT_TRUE(Ed.Status.starts_with("Nothing pasted: the level would hold more than the ")) << Ed.Status;
        }
    }
    EXPECT_LE(kMaxLevelObjects * sizeof(TLevelObject), kMaxRecordFileBytes);
    EXPECT_GT((kMaxLevelObjects + 1) * sizeof(TLevelObject), kMaxRecordFileBytes);
}

} // namespace
