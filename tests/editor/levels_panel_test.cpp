// The Levels panel through orv-sim: a new level made, put first and played
// from the title menu; time and music written in the list's own line ends
// and undone; the names, lists and files it refuses.
#include "tests/editor/editor_fixture.h"

#include <sys/stat.h>

namespace {

using namespace editortest;

constexpr int kF2 = 113;

std::string ListOf(const std::vector<std::array<std::string, 3>>& Entries, const std::string& LineEnd) {
    std::string Text;
    for (const auto& [File, Music, Time] : Entries)
        Text += File + LineEnd + "0" + LineEnd + Music + LineEnd + Time + LineEnd;
    return Text;
}

std::string ListFile(const TDataDir& Dir) {
    return ReadAll(Dir.Root / "Levels" / "Levels.Cfg");
}

// The status line at the end of every pass.
std::vector<std::string> Statuses(const TDataDir& Dir, const std::string& Script, int Passes) {
    std::vector<std::string> Status;
    RunEditor(Dir, Script, Passes, [&](int, TfOrv& App) { Status.push_back(App.Editor.Status); });
    return Status;
}

// The level maker's way: New, Up, then the title menu's New Game plays the new file.
TEST(LevelsPanel, NewLevelPutFirstIsPlayedFromTheTitleMenu) {
    TDataDir Dir;
    const std::string Script = "1 ui set edtLevelFile Second\n2 ui click btnLevelNew\n4 ui click btnLevelUp\n"
                               "6 key down " +
                               std::to_string(simtest::kZero) + "\n7 key up " + std::to_string(simtest::kZero) +
                               "\n8 key down " + std::to_string(kF2) + "\n9 key up " + std::to_string(kF2) +
                               "\n14 key down " + std::to_string(simtest::kReturn) + "\n16 key up " +
                               std::to_string(simtest::kReturn) + "\n";
    std::vector<TLevelObject> Played;
    const TRun R = RunEditor(Dir, Script, 24, [&](int, TfOrv& App) {
        if (App.Game.Mode == gmPlaying)
            Played = App.Game.LevelObjects.Items();
    });
    ASSERT_EQ(R.Passes.size(), 24u) << R.Result.Error;
    EXPECT_EQ(ListFile(Dir),
              ListOf({{"Second.zlv", "Level1.mp3", "300"}, {"Level1.zlv", "Level1.mp3", "300"}}, "\r\n"));
    EXPECT_FALSE(R.PassesMentioning("\"file\":\"Levels\\\\Second.zlv\",\"loaded\":true").empty());
    // The new file: a player start standing on a row of ground, playable at once.
    const std::string Bytes = ReadAll(Dir.Root / "Levels" / "Second.zlv");
    ASSERT_EQ(Bytes.size() % sizeof(TLevelObject), 0u);
    std::vector<TLevelObject> Objects(Bytes.size() / sizeof(TLevelObject));
    std::memcpy(Objects.data(), Bytes.data(), Bytes.size());
    ASSERT_GT(Objects.size(), 2u);
    EXPECT_EQ(StrView(Objects[0].Name), "PlayerStart");
    EXPECT_EQ(Objects[0].Y2, 445);
    for (size_t I = 1; I < Objects.size(); ++I) {
        SCOPED_TRACE(I);
        EXPECT_EQ(StrView(Objects[I].Name), "Ground");
        EXPECT_EQ(Objects[I].X1, 35.0 * double(I - 1));
        EXPECT_EQ(Objects[I].Y1, 445);
        EXPECT_EQ(Objects[I].Index, static_cast<int32_t>(I));
    }
    EXPECT_EQ(Played.size(), Objects.size());
    const simtest::TPass& Last = R.Passes.back();
    EXPECT_EQ(Last.Mode, gmPlaying);
    EXPECT_EQ(Last.Time, 300);
}

// Time and music go into the chosen entry with the line ends the file had;
// Undo gives back the file's bytes, step by step.
TEST(LevelsPanel, TimeAndMusicAreWrittenInTheFilesOwnLineEnds) {
    for (const std::string LineEnd : {"\r\n", "\n"}) {
        SCOPED_TRACE(LineEnd.size());
        TDataDir Dir;
        const std::string Before =
            ListOf({{"Level1.zlv", "Level1.mp3", "300"}, {"Other.zlv", "Level1.mp3", "200"}}, LineEnd);
        Dir.Write("Levels/Levels.Cfg", Before);
        std::vector<std::string> Lists;
        const TRun R = RunEditor(Dir,
                                 "1 ui select lbLevels 1\n2 ui set edtLevelTime 120\n3 ui set edtLevelMusic Intro.mp3\n"
                                 "5 ui click btnUndo\n6 ui click btnUndo\n",
                                 8, [&](int, TfOrv&) { Lists.push_back(ListFile(Dir)); });
        ASSERT_EQ(Lists.size(), 8u) << R.Result.Error;
        EXPECT_EQ(Lists[2], ListOf({{"Level1.zlv", "Level1.mp3", "300"}, {"Other.zlv", "Level1.mp3", "120"}}, LineEnd));
        EXPECT_EQ(Lists[4], ListOf({{"Level1.zlv", "Level1.mp3", "300"}, {"Other.zlv", "Intro.mp3", "120"}}, LineEnd));
        EXPECT_EQ(Lists[5], Lists[2]);
        EXPECT_EQ(Lists[6], Before);
        EXPECT_FALSE(R.PassesMentioning("\"levels\":[{\"file\":\"Level1.zlv\",\"music\":\"Level1.mp3\",\"time\":300},"
                                        "{\"file\":\"Other.zlv\",\"music\":\"Intro.mp3\",\"time\":120}]")
                         .empty());
    }
}

// Up and Down carry the chosen row with the entry, and its fields show that
// entry's time and music, not those of the entry it changed places with.
TEST(LevelsPanel, AMovedEntryKeepsItsRowAndFields) {
    TDataDir Dir;
    Dir.Write("Levels/Levels.Cfg",
              ListOf({{"Level1.zlv", "Level1.mp3", "300"}, {"Other.zlv", "Intro.mp3", "200"}}, "\r\n"));
    std::vector<std::array<std::string, 3>> Shown;
    const TRun R = RunEditor(Dir, "1 ui select lbLevels 1\n2 ui click btnLevelUp\n4 ui click btnLevelDown\n", 6,
                             [&](int, TfOrv& App) {
                                 Shown.push_back({std::to_string(App.Selector.lbLevelsRow), App.Selector.edtLevelTime,
                                                  App.Selector.edtLevelMusic});
                             });
    ASSERT_EQ(Shown.size(), 6u) << R.Result.Error;
    EXPECT_EQ(Shown[2], (std::array<std::string, 3>{"0", "200", "Intro.mp3"}));
    EXPECT_EQ(Shown[4], (std::array<std::string, 3>{"1", "200", "Intro.mp3"}));
}

// Every refusal leaves the list and the Levels folder as they were and says why.
TEST(LevelsPanel, RefusesWhatWouldLeaveTheFolderOrLoseData) {
    const struct {
        const char* What;
        std::string List; // "" keeps the game's
        std::string Script;
        const char* Status;
    } Cases[] = {
        {"dots", "", "1 ui set edtLevelFile ..\\Evil\n2 ui click btnLevelNew\n", "may not hold"},
        {"slash", "", "1 ui set edtLevelFile sub/Evil\n2 ui click btnLevelNew\n", "may not hold"},
        {"backslash", "", "1 ui set edtLevelFile sub\\Evil\n2 ui click btnLevelNew\n", "may not hold"},
        {"existing", "", "1 ui set edtLevelFile level1\n2 ui click btnLevelNew\n", "exists already"},
        {"no name", "", "2 ui click btnLevelNew\n", "Type the new level's file name"},
        {"time", "", "1 ui select lbLevels 0\n2 ui set edtLevelTime 12x\n", "is not a time limit"},
        {"music", "", "1 ui select lbLevels 0\n2 ui set edtLevelMusic ../Levels/Levels.Cfg\n",
         "is not a file of the Audio folder"},
        {"last entry", "", "1 ui select lbLevels 0\n2 ui click btnLevelRemove\n", "keeps one level at least"},
        {"number", "Level1.zlv\r\n0\r\nLevel1.mp3\r\nabc\r\nLevel1.zlv\r\n0\r\nLevel1.mp3\r\n9\r\n",
         "1 ui select lbLevels 0\n2 ui click btnLevelDown\n", "not a whole number"},
        {"blank line", "Level1.zlv\r\n0\r\nLevel1.mp3\r\n300\r\n\r\n",
         "1 ui set edtLevelFile New\n2 ui click btnLevelNew\n", "would not keep"},
    };
    for (const auto& C : Cases) {
        SCOPED_TRACE(C.What);
        TDataDir Dir;
        if (!C.List.empty())
            Dir.Write("Levels/Levels.Cfg", C.List);
        const std::string Before = ListFile(Dir);
        const std::vector<std::string> Status = Statuses(Dir, C.Script, 4);
        ASSERT_EQ(Status.size(), 4u);
        EXPECT_NE(Status[2].find(C.Status), std::string::npos) << Status[2];
        EXPECT_EQ(ListFile(Dir), Before);
        size_t Files = 0;
        for ([[maybe_unused]] const auto& E : std::filesystem::directory_iterator(Dir.Root / "Levels"))
            ++Files;
        EXPECT_EQ(Files, 3u); // the list, the catalogue, Level 1
        EXPECT_FALSE(std::filesystem::exists(Dir.Root / "Evil.zlv"));
    }
}

// Another program's change to the list is read, never written over.
TEST(LevelsPanel, AListChangedOnDiskIsReadAgainNotReplaced) {
    TDataDir Dir;
    const std::string Theirs = ListOf({{"Level1.zlv", "Level1.mp3", "300"}, {"Theirs.zlv", "Intro.mp3", "90"}}, "\r\n");
    std::vector<std::string> Status;
    const TRun R = RunEditor(Dir, "1 ui select lbLevels 0\n3 ui set edtLevelTime 50\n5 ui set edtLevelTime 60\n", 7,
                             [&](int Pass, TfOrv& App) {
                                 if (Pass == 1)
                                     Dir.Write("Levels/Levels.Cfg", Theirs);
                                 Status.push_back(App.Editor.Status);
                             });
    ASSERT_EQ(Status.size(), 7u) << R.Result.Error;
    EXPECT_NE(Status[3].find("was changed by another program"), std::string::npos) << Status[3];
    EXPECT_EQ(Status[5], "Time limit of Level1.zlv: 60 s");
    EXPECT_EQ(ListFile(Dir), ListOf({{"Level1.zlv", "Level1.mp3", "60"}, {"Theirs.zlv", "Intro.mp3", "90"}}, "\r\n"));
}

// A list that became unreadable (here a FIFO in its place) is left alone and
// the status line says why; nothing blocks on it.
TEST(LevelsPanel, AListThatCannotBeReadIsNeverWritten) {
    TDataDir Dir;
    const std::filesystem::path List = Dir.Root / "Levels" / "Levels.Cfg";
    std::vector<std::string> Status;
    const TRun R = RunEditor(Dir, "1 ui select lbLevels 0\n3 ui set edtLevelTime 50\n5 ui set edtLevelTime 60\n", 7,
                             [&](int Pass, TfOrv& App) {
                                 if (Pass == 1) {
                                     std::filesystem::remove(List);
                                     ASSERT_EQ(mkfifo(List.c_str(), 0600), 0);
                                 }
                                 Status.push_back(App.Editor.Status);
                             });
    ASSERT_EQ(Status.size(), 7u) << R.Result.Error;
    EXPECT_NE(Status[5].find("Levels.Cfg"), std::string::npos) << Status[5];
    EXPECT_EQ(Status[5], Status[3]);
    EXPECT_TRUE(std::filesystem::is_fifo(List));
    EXPECT_EQ(R.Passes.back().Line.find("\"time\":60"), std::string::npos);
}

// A test play of a level opened from the list plays to its entry's time and
// music; the game's current entry is the first again afterwards.
TEST(LevelsPanel, TestPlayTakesTheOpenLevelsTimeAndMusic) {
    TDataDir Dir;
    Dir.Write("Levels/Levels.Cfg",
              ListOf({{"Level1.zlv", "Level1.mp3", "300"}, {"Small.zlv", "Intro.mp3", "200"}}, "\r\n"));
    Dir.Write("Levels/Small.zlv", simtest::SmallLevel());
    std::vector<int32_t> Entries;
    const TRun R =
        RunEditor(Dir, "1 ui select lbLevels 1\n3 key down 118\n4 key up 118\n12 key down 118\n13 key up 118\n", 18,
                  [&](int, TfOrv& App) { Entries.push_back(App.Game.Numbers.CurrentLevel); });
    ASSERT_EQ(Entries.size(), 18u) << R.Result.Error;
    EXPECT_EQ(R.Passes[8].Mode, gmPlaying);
    EXPECT_EQ(R.Passes[8].Time, 200);
    EXPECT_FALSE(R.PassesMentioning("\"started\",\"file\":\"Audio/Intro.mp3\"").empty());
    EXPECT_EQ(Entries[8], 2);
    EXPECT_EQ(R.Passes.back().Mode, gmEditing);
    EXPECT_EQ(Entries.back(), 1);
}

// Opening another entry with unsaved changes asks first: Cancel stays (the
// row chosen before, none here, is chosen again), Discard opens it; the open
// level's own entry opens nothing.
TEST(LevelsPanel, ChoosingAnEntryAsksAboutUnsavedChanges) {
    TDataDir Dir;
    Dir.Write("Levels/Levels.Cfg",
              ListOf({{"Level1.zlv", "Level1.mp3", "300"}, {"Small.zlv", "Level1.mp3", "200"}}, "\r\n"));
    Dir.Write("Levels/Small.zlv", simtest::SmallLevel());
    std::vector<std::string> Paths, Times;
    std::vector<int32_t> Rows;
    const TRun R = RunEditor(Dir,
                             "1 ui select sgPats " + std::to_string(kRowBrick) +
                                 "\n2 mouse move 100 100\n3 mouse click left\n"
                                 "4 ui select lbLevels 1\n5 ui click btnCancel\n6 ui select lbLevels 0\n"
                                 "7 ui select lbLevels 1\n8 ui click btnDiscard\n",
                             10, [&](int, TfOrv& App) {
                                 Paths.push_back(App.Editor.LevelPath);
                                 Rows.push_back(App.Selector.lbLevelsRow);
                                 Times.push_back(App.Selector.edtLevelTime);
                             });
    ASSERT_EQ(Paths.size(), 10u) << R.Result.Error;
    EXPECT_EQ(Rows[4], 1);
    EXPECT_EQ(Rows[5], -1);
    EXPECT_EQ(Times[5], "");
    EXPECT_EQ(Rows[8], 1);
    EXPECT_EQ(R.PassesMentioning("\"kind\":\"question\"").size(), 2u);
    EXPECT_EQ(Paths[6], "Levels\\Level1.zlv");
    EXPECT_EQ(Paths[8], "Levels\\Small.zlv");
    EXPECT_FALSE(R.PassesMentioning("Opened Levels\\\\Small.zlv: 43 objects").empty());
}

} // namespace
