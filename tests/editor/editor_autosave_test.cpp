// Autosaves through orv-sim: written after every change, offered at the next
// start (Restore, undoable, or Discard), removed by Save, put aside when
// damaged, and a folder that cannot be written reported once.
#include "tests/editor/editor_fixture.h"

#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <thread>

namespace {

using namespace editortest;
namespace fs = std::filesystem;

std::vector<fs::path> FilesIn(const fs::path& Folder) {
    std::vector<fs::path> Files;
    std::error_code Ec;
    for (const auto& Entry : fs::directory_iterator(Folder, Ec))
        Files.push_back(Entry.path());
    std::sort(Files.begin(), Files.end());
    return Files;
}

std::vector<uint8_t> FileData(const fs::path& Path) {
    const std::string Text = ReadAll(Path);
    return std::vector<uint8_t>(Text.begin(), Text.end());
}

// The objects an autosave holds; fails the test when it cannot be read.
std::vector<TLevelObject> AutosaveObjects(const fs::path& Path) {
    std::string Level, Why;
    std::vector<TLevelObject> Objects;
    EXPECT_TRUE(ParseAutosave(FileData(Path), Level, Objects, Why)) << Path << ": " << Why;
    return Objects;
}

const std::vector<TLevelObject> kLevel = Indexed({Obj("Ground", 0, 445), Obj("Brick", 70, 305)});
constexpr const char* kPlaceOne = "2 ui select sgPats 3\n3 mouse move 150 200\n4 mouse click left\n";

// Both kinds of autosave file read back; a changed byte in the records of
// either, or a cut-off one, is refused as damaged or of the wrong size.
TEST(EditorAutosave, BothKindsOfFileReadAndAChangedByteRefused) {
    std::vector<TLevelObject> Many;
    for (int I = 0; I < 1000; ++I)
        Many.push_back(Obj("Ground", 35.0 * I, 445));
    Many = Indexed(std::move(Many));
    const std::vector<uint8_t> New = AutosaveBytes("/levels/Level1.zlv", Many);
    // The first kind: "ORVAUTO1" and the records hashed a byte at a time.
    std::vector<uint8_t> Old = New;
    Old[7] = '1';
    const uint64_t OldHash = HashBytes(New.data() + 24 + 18, New.size() - 24 - 18);
    std::memcpy(Old.data() + 8, &OldHash, 8);
    for (const std::vector<uint8_t>* Bytes : {&New, static_cast<const std::vector<uint8_t>*>(&Old)}) {
        SCOPED_TRACE((*Bytes)[7] == '1' ? "ORVAUTO1" : "ORVAUTO2");
        std::string Level, Why;
        std::vector<TLevelObject> Objects;
        ASSERT_TRUE(ParseAutosave(*Bytes, Level, Objects, Why)) << Why;
        EXPECT_EQ(Level, "/levels/Level1.zlv");
        EXPECT_EQ(FileBytes(Objects), FileBytes(Many));
        for (const size_t At : {size_t{24 + 18}, Bytes->size() / 2, Bytes->size() - 1}) {
            std::vector<uint8_t> Damaged = *Bytes;
            Damaged[At] ^= 0x10;
            EXPECT_FALSE(ParseAutosave(Damaged, Level, Objects, Why)) << "byte " << At;
            EXPECT_EQ(Why, "it is damaged");
        }
        std::vector<uint8_t> Short(Bytes->begin(), Bytes->end() - 1);
        EXPECT_FALSE(ParseAutosave(Short, Level, Objects, Why));
        EXPECT_EQ(Why, "its size is wrong");
    }
}

TEST(EditorAutosave, WrittenAfterAChangeOfferedAtTheNextStartAndRestoredAsAStep) {
    TDataDir Dir;
    WriteLevel(Dir, kLevel);
    std::vector<TLevelObject> Edited;
    RunEditor(Dir, kPlaceOne, 6, [&](int, TfOrv& App) { Edited = App.Game.LevelObjects.Items(); });
    ASSERT_EQ(Edited.size(), 3u);
    const std::vector<fs::path> Saves = FilesIn(Dir.AutosaveFolder());
    ASSERT_EQ(Saves.size(), 1u);
    EXPECT_EQ(Saves[0].filename().string().rfind("Level1.zlv", 0), 0u) << Saves[0];
    EXPECT_EQ(FileBytes(AutosaveObjects(Saves[0])), FileBytes(Edited));
    EXPECT_EQ(ReadAll(Dir.Root / "Levels/Level1.zlv"), FileBytes(kLevel)); // the level file is untouched

    // The next start asks; Restore takes the autosave, Undo gives the file's level back.
    std::vector<std::vector<TLevelObject>> Seen;
    const TRun R = RunEditor(Dir, "3 ui click btnRestore\n5 ui click btnUndo\n", 7,
                             [&](int, TfOrv& App) { Seen.push_back(App.Game.LevelObjects.Items()); });
    ASSERT_EQ(R.Passes.size(), 7u) << R.Result.Error;
    EXPECT_TRUE(R.Passes[0].Line.find("\"kind\":\"question\"") != std::string::npos);
    EXPECT_EQ(R.PassesWith("autosave", "\"offered\""), std::vector<int>{0});
    EXPECT_EQ(FileBytes(Seen[2]), FileBytes(kLevel));
    EXPECT_EQ(FileBytes(Seen[3]), FileBytes(Edited));
    EXPECT_TRUE(R.Passes[3].Line.find("\"kind\":\"answer\"") != std::string::npos);
    EXPECT_TRUE(R.Passes[4].Line.find("\"undo\":1") != std::string::npos);
    EXPECT_EQ(FileBytes(Seen[5]), FileBytes(kLevel));
}

TEST(EditorAutosave, DiscardDeletesItAndSaveRemovesIt) {
    TDataDir Dir;
    WriteLevel(Dir, kLevel);
    RunEditor(Dir, kPlaceOne, 6);
    ASSERT_EQ(FilesIn(Dir.AutosaveFolder()).size(), 1u);
    const TRun Discarded = RunEditor(Dir, "3 ui click btnDiscard\n", 5);
    EXPECT_EQ(Discarded.PassesWith("autosave", "\"discarded\""), std::vector<int>{3});
    EXPECT_TRUE(FilesIn(Dir.AutosaveFolder()).empty());
    EXPECT_EQ(ReadAll(Dir.Root / "Levels/Level1.zlv"), FileBytes(kLevel));

    const TRun Saved = RunEditor(Dir, std::string(kPlaceOne) + "6 ui click Button1\n", 8);
    EXPECT_EQ(Saved.PassesWith("autosave", "\"removed\""), std::vector<int>{6});
    EXPECT_TRUE(FilesIn(Dir.AutosaveFolder()).empty());
    // Nothing to offer at the next start: the file has the work.
    const TRun Next = RunEditor(Dir, "", 4);
    EXPECT_TRUE(Next.PassesWith("autosave", "\"offered\"").empty());
}

// The state folder is named as it stands: a folder whose name differs only
// in case is another one, and the autosave never goes into it.
TEST(EditorAutosave, GoesToItsFolderByItsExactName) {
    TDataDir Dir;
    WriteLevel(Dir, kLevel);
    const fs::path Other = Dir.Root / "state" / "ORV" / "AUTOSAVE";
    fs::create_directories(Other);
    RunEditor(Dir, kPlaceOne, 6);
    EXPECT_EQ(FilesIn(Dir.AutosaveFolder()).size(), 1u);
    EXPECT_TRUE(FilesIn(Other).empty());
}

// A damaged autosave is never loaded, not even in part: it is reported once
// and renamed aside, and the level opens as its file holds it.
TEST(EditorAutosave, ADamagedOneIsReportedAndPutAside) {
    TDataDir Dir;
    WriteLevel(Dir, kLevel);
    RunEditor(Dir, kPlaceOne, 6);
    const fs::path Save = FilesIn(Dir.AutosaveFolder()).at(0);
    for (const bool Truncate : {true, false}) {
        SCOPED_TRACE(Truncate ? "wrong size" : "a flipped byte");
        std::string Bytes = ReadAll(Save.string() + (Truncate ? "" : ".kept"));
        if (!Truncate)
            fs::rename(Save.string() + ".kept", Save);
        else
            fs::copy_file(Save, Save.string() + ".kept");
        if (Truncate)
            Bytes.resize(Bytes.size() - 10);
        else
            Bytes[Bytes.size() - 30] ^= 1;
        Dir.Write(fs::relative(Save, Dir.Root).string(), Bytes);
        std::vector<TLevelObject> Opened;
        const TRun R = RunEditor(Dir, "", 4, [&](int, TfOrv& App) { Opened = App.Game.LevelObjects.Items(); });
        EXPECT_EQ(R.PassesWith("autosave", "\"offered\"").size(), 0u);
        EXPECT_EQ(R.PassesMentioning("\"op\":\"report\"").size(), 1u);
        EXPECT_TRUE(R.Passes[3].Line.find("kept aside") != std::string::npos) << R.Passes[3].Line;
        EXPECT_EQ(FileBytes(Opened), FileBytes(kLevel));
        EXPECT_FALSE(fs::exists(Save));
        for (const fs::path& P : FilesIn(Dir.AutosaveFolder()))
            if (P.string().find(".damaged") != std::string::npos)
                fs::remove(P);
    }
}

// An autosave older than its level file is not offered, but its unsaved
// objects are not lost to the next change either: it is kept aside under its
// time, said once in the Edit panel, before the new autosave is written.
TEST(EditorAutosave, AnOlderOneIsKeptAsideBeforeANewOneIsWritten) {
    TDataDir Dir;
    WriteLevel(Dir, kLevel);
    RunEditor(Dir, kPlaceOne, 6);
    const std::vector<fs::path> Saves = FilesIn(Dir.AutosaveFolder());
    ASSERT_EQ(Saves.size(), 1u);
    const std::vector<TLevelObject> Unsaved = AutosaveObjects(Saves[0]);
    const fs::path Level = Dir.Root / "Levels/Level1.zlv";
    fs::last_write_time(Level, fs::last_write_time(Saves[0]) + std::chrono::hours(1));

    const TRun R = RunEditor(Dir, "2 ui select sgPats 3\n3 mouse move 220 200\n4 mouse click left\n", 6);
    ASSERT_EQ(R.Passes.size(), 6u) << R.Result.Error;
    EXPECT_TRUE(R.PassesWith("autosave", "\"offered\"").empty());
    EXPECT_EQ(R.PassesMentioning("\"op\":\"report\"").size(), 1u);
    EXPECT_TRUE(R.Passes[0].Line.find("kept aside as") != std::string::npos) << R.Passes[0].Line;
    const std::vector<fs::path> After = FilesIn(Dir.AutosaveFolder());
    ASSERT_EQ(After.size(), 2u);
    EXPECT_EQ(After[0], Saves[0]) << "the new autosave in its place";
    EXPECT_EQ(AutosaveObjects(After[0]).size(), kLevel.size() + 1);
    EXPECT_TRUE(After[1].string().starts_with(Saves[0].string() + ".")) << After[1];
    EXPECT_EQ(FileBytes(AutosaveObjects(After[1])), FileBytes(Unsaved)) << "the older work, whole";
}

// Written in the background (as orv does): the file is whole once the
// program's end has waited for it, changes made while a write runs are
// written after it, and a write that fails on the thread is reported.
TEST(EditorAutosave, WrittenInTheBackgroundAndAFailedWriteReported) {
    TDataDir Dir;
    TGame G{};
    G.LevelObjects = NewObjectList();
    G.LevelObjects.Items() = kLevel;
    TEditorState Ed;
    TSelector Sel;
    Ed.AutosaveInBackground = true;
    Ed.Autosave.Folder = Dir.AutosaveFolder().string();
    Ed.LevelPath = (Dir.Root / "Levels/Level1.zlv").string();
    const fs::path Path = AutosavePath(Ed);
    Ed.Autosave.Pending = true;
    FlushAutosave(G, Ed, Sel);
    EXPECT_FALSE(Ed.Autosave.Pending) << "handed to the writer";
    G.LevelObjects.Items().push_back(Obj("Brick", 140, 305));
    Ed.Autosave.Pending = true;
    FlushAutosave(G, Ed, Sel); // written now, or after the write running
    FinishAutosave(G, Ed, Sel);
    EXPECT_FALSE(Ed.Autosave.Pending);
    EXPECT_EQ(FileBytes(AutosaveObjects(Path)), FileBytes(G.LevelObjects.Items()));
    EXPECT_TRUE(Sel.lblEditStatus.empty());

    fs::remove(Path);
    fs::create_directory(Path); // where the file should go
    Ed.Autosave.Pending = true;
    FlushAutosave(G, Ed, Sel);
    FinishAutosave(G, Ed, Sel);
    EXPECT_NE(Sel.lblEditStatus.find("Changes cannot be autosaved"), std::string::npos) << Sel.lblEditStatus;
}

// A state folder that cannot be made: said once, and editing goes on.
TEST(EditorAutosave, AFolderThatCannotBeWrittenIsReportedOnce) {
    TDataDir Dir;
    WriteLevel(Dir, kLevel);
    Dir.Write("state", "a file where the folder should be");
    std::vector<TLevelObject> Edited;
    const TRun R = RunEditor(Dir, std::string(kPlaceOne) + "5 mouse move 220 200\n6 mouse click left\n", 8,
                             [&](int, TfOrv& App) { Edited = App.Game.LevelObjects.Items(); });
    ASSERT_EQ(R.Passes.size(), 8u) << R.Result.Error;
    EXPECT_EQ(Edited.size(), 4u);
    EXPECT_EQ(R.PassesMentioning("\"op\":\"report\"").size(), 1u);
    EXPECT_TRUE(R.Passes[7].Line.find("cannot be autosaved") != std::string::npos);
    EXPECT_TRUE(MessageBoxes(R).empty());
}

// orv-sim killed at any moment of a long series of changes leaves an
// autosave that reads whole (or none yet): never a half-written one.
TEST(EditorAutosave, AKillDuringChangesLeavesAReadableAutosave) {
    TDataDir Dir;
    WriteLevel(Dir, kLevel);
    std::string Script = "2 ui select sgPats 3\n3 mouse move 150 200\n";
    for (int Pass = 4; Pass < 4000; ++Pass)
        Script += std::to_string(Pass) + (Pass % 3 ? " mouse click left\n" : " ui click btnUndo\n");
    Dir.Write("changes.txt", Script);
    const std::string Sim = std::string(ORV_BINARY_DIR) + "/orv-sim";
    for (int Round = 0; Round < 6; ++Round) {
        SCOPED_TRACE("round " + std::to_string(Round));
        const pid_t Child = fork();
        ASSERT_GE(Child, 0);
        if (Child == 0) {
            const std::string Data = Dir.Root.string(), Input = (Dir.Root / "changes.txt").string();
            execl(Sim.c_str(), Sim.c_str(), "--data", Data.c_str(), "--editor", "--passes", "4000", "--input",
                  Input.c_str(), static_cast<char*>(nullptr));
            _exit(127);
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(150 + 90 * Round));
        kill(Child, SIGKILL);
        int Status = 0;
        waitpid(Child, &Status, 0);
        for (const fs::path& P : FilesIn(Dir.AutosaveFolder()))
            if (P.extension() == ".autosave")
                AutosaveObjects(P);
    }
}

} // namespace
