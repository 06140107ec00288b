// The level checks: each on a level made to fail it, Level 1 clean, the
// running jump's reach measured by the game's own motion, and a click on a
// line that shows and picks its object.
#include "tests/editor/editor_fixture.h"

#include <gmock/gmock.h>

#include <cmath>
#include <cstring>
#include <random>

namespace {

using namespace editortest;
using ::testing::HasSubstr;

std::vector<TCheckLine> Check(std::vector<TLevelObject> Objects, double JumpGap = 0) {
    TGame G{};
    G.Patterns = GameCatalogue();
    G.LevelObjects = NewObjectList();
    G.LevelObjects.Items() = std::move(Objects);
    return CheckLevel(G, JumpGap);
}

const TLevelObject kStart = Obj("PlayerStart", 0, 340, 35, 70, 0, 0, 3);
const TLevelObject kFloor = Obj("Ground", 0, 445, 350, 35);

struct TCase {
    const char* Name;
    std::vector<TLevelObject> Objects; // Indexed unless the case is about Index
    std::string Line;                  // a part of the one line expected
    int32_t Object;                    // the object it names
};

TEST(EditorChecks, EachCheckOnALevelMadeToFailIt) {
    TLevelObject Enemy = Obj("Enemy1", 100, 200, 35, 35, kColliderEnemyStart);
    std::vector<TLevelObject> BadIndex = Indexed({kStart, kFloor});
    BadIndex[1].Index = 5;
    const std::vector<TCase> Cases = {
        {"no start", Indexed({kFloor}), "No PlayerStart", -1},
        {"unknown name", Indexed({kStart, kFloor, Obj("Lava", 70, 410)}), "\"Lava\" is not in the catalogue", 2},
        {"index", BadIndex, "(0, 445) Index 5 is not its position 1", 1},
        {"twice at one place", Indexed({kStart, kFloor, Obj("Brick", 70, 300), Obj("Brick", 70, 300)}),
         "again at the same place", 3},
        {"below the rows", Indexed({kStart, kFloor, Obj("Brick", 70, 480)}), "outside rows 0 to 480", 2},
        {"above the rows", Indexed({kStart, kFloor, Obj("Cloud", 70, -35)}), "outside rows 0 to 480", 2},
        {"enemy in the air",
         Indexed({kStart, kFloor, Obj("Brick", 400, 300),
                  [&] {
                      TLevelObject E = Enemy;
                      E.X1 = 500, E.X2 = 535;
                      return E;
                  }()}),
         "has nothing solid below it", 3},
    };
    for (const TCase& C : Cases) {
        SCOPED_TRACE(C.Name);
        const std::vector<TCheckLine> Lines = Check(C.Objects);
        ASSERT_EQ(Lines.size(), 1u) << (Lines.empty() ? "" : Lines[0].Text + " / " + Lines.back().Text);
        EXPECT_THAT(Lines[0].Text, HasSubstr(C.Line));
        EXPECT_EQ(Lines[0].Object, C.Object);
    }
    // Two starts: a line for each; an enemy standing on ground is fine.
    const std::vector<TCheckLine> Two =
        Check(Indexed({kStart, kFloor, Obj("PlayerStart", 200, 340, 35, 70, 0, 0, 3), Enemy}));
    ASSERT_EQ(Two.size(), 2u);
    EXPECT_EQ(Two[0].Object, 0);
    EXPECT_EQ(Two[1].Object, 2);
    EXPECT_THAT(Two[0].Text, HasSubstr("PlayerStart, one of 2"));
}

// The enemies with nothing below them and the doubles, on random levels
// crowded onto a few places and sizes (so edges meet and objects repeat),
// some positions not numbers or infinite, against comparing every pair.
TEST(EditorChecks, EnemiesAndDoublesAsEveryPairComparedFindsThem) {
    std::mt19937 Random(3);
    const double Places[] = {0, 35, 70, 100, 105, 445, -0.0, INFINITY, -INFINITY, std::nan("")};
    const uint32_t Colliders[] = {0, 1, 2, 3, 4, 5, kColliderEnemyStart, kColliderEnemyStart};
    const char* Names[] = {"Ground", "Brick", "Enemy1"};
    for (int Level = 0; Level < 300; ++Level) {
        std::vector<TLevelObject> Objects{kStart};
        const size_t Count = 1 + Random() % 40;
        for (size_t I = 0; I < Count; ++I) {
            const auto Place = [&] { return Places[Random() % std::size(Places)]; };
            TLevelObject O = Obj(Names[Random() % 3], Place(), Place(), 35, 35, Colliders[Random() % 8]);
            if (Random() % 4 == 0)
                O.X2 = Place();
            Objects.push_back(O);
        }
        Objects = Indexed(std::move(Objects));
        std::vector<std::string> Expected;
        for (size_t I = 0; I < Objects.size(); ++I) {
            const TLevelObject& E = Objects[I];
            for (size_t J = 0; J < I; ++J)
                if (StrView(Objects[J].Name) == StrView(E.Name) && !std::memcmp(&Objects[J].X1, &E.X1, 8) &&
                    !std::memcmp(&Objects[J].Y1, &E.Y1, 8)) {
                    Expected.push_back(std::to_string(I) + " again " + std::to_string(J));
                    break;
                }
        }
        for (size_t I = 0; I < Objects.size(); ++I) {
            const TLevelObject& E = Objects[I];
            if (E.Collider != kColliderEnemyStart)
                continue;
            const bool Ground = std::any_of(Objects.begin(), Objects.end(), [&E](const TLevelObject& O) {
                return O.Collider >= 1 && O.Collider <= 4 && O.X1 < E.X2 && O.X2 > E.X1 && O.Y1 > E.Y1;
            });
            if (!Ground)
                Expected.push_back(std::to_string(I) + " enemy");
        }
        std::vector<std::string> Found;
        for (const TCheckLine& Line : Check(Objects)) {
            const size_t Also = Line.Text.find("(also object ");
            if (Also != std::string::npos)
                Found.push_back(std::to_string(Line.Object) + " again " +
                                Line.Text.substr(Also + 13, Line.Text.size() - Also - 14));
            else if (Line.Text.find("has nothing solid below it") != std::string::npos)
                Found.push_back(std::to_string(Line.Object) + " enemy");
        }
        ASSERT_EQ(Found, Expected) << "level " << Level;
    }
}

// A damaged level with more problems than the list holds: the first 500
// lines, then how many more were found.
TEST(EditorChecks, LinesPastFiveHundredAreCounted) {
    std::vector<TLevelObject> Objects{kStart, kFloor};
    for (int I = 0; I < 700; ++I)
        Objects.push_back(Obj("Lava", 35.0 * I, 410));
    const std::vector<TCheckLine> Lines = Check(Indexed(std::move(Objects)));
    ASSERT_EQ(Lines.size(), 501u);
    EXPECT_EQ(Lines[499].Object, 501);
    EXPECT_EQ(Lines[500].Text, "... and 200 more");
    EXPECT_EQ(Lines[500].Object, -1);
}

// A gap as wide as a running jump clears passes; one pixel more is named,
// on the floor before it. The reach is what the game's motion gives.
TEST(EditorChecks, AGapWiderThanARunningJumpIsNamed) {
    TImageLists Images;
    std::string Error;
    ASSERT_TRUE(LoadImageLists(Images, Error)) << Error;
    const double Reach = RunningJumpGap(Images);
    EXPECT_GT(Reach, 4 * 35.0);
    EXPECT_LT(Reach, 12 * 35.0);
    const auto Level = [](double Gap) {
        return Indexed({kStart, kFloor, Obj("Ground", 350 + Gap, 445, 350, 35), Obj("Cloud", 400, 50, 70, 35, 0)});
    };
    EXPECT_TRUE(Check(Level(Reach), Reach).empty());
    const std::vector<TCheckLine> Lines = Check(Level(Reach + 1), Reach);
    ASSERT_EQ(Lines.size(), 1u);
    EXPECT_EQ(Lines[0].Object, 1);
    EXPECT_THAT(Lines[0].Text, HasSubstr("wider than a running jump clears"));
}

// Level 1 as shipped has no problem; Save lists the checks and still writes
// a level that has some; a click on a line scrolls to its object and picks it.
TEST(EditorChecks, CheckSaveAndAClickOnALine) {
    TDataDir Dir;
    const TRun Level1 = RunEditor(Dir, "2 ui click btnCheck\n", 4);
    EXPECT_EQ(Level1.PassesMentioning("\"checks\":[{\"text\":\"No problems found\",\"object\":-1}]").size(), 2u);

    const std::vector<TLevelObject> Level = Indexed({kFloor, Obj("Lava", 2000, 410), Obj("Brick", 100, 300)});
    WriteLevel(Dir, Level);
    const TRun R = RunEditor(Dir, "2 ui click Button1\n3 ui select lbChecks 1\n", 5);
    ASSERT_EQ(R.Passes.size(), 5u) << R.Result.Error;
    EXPECT_EQ(ReadAll(Dir.Root / "Levels/Level1.zlv"), FileBytes(Level)); // written whatever the checks say
    EXPECT_TRUE(R.Passes[2].Line.find("{\"text\":\"(2000, 410) \\\"Lava\\\" is not in the catalogue: it has no "
                                      "picture\",\"object\":1}") != std::string::npos)
        << R.Passes[2].Line;
    EXPECT_TRUE(R.Passes[3].Line.find("\"pickedObject\":1") != std::string::npos);
    EXPECT_EQ(R.Passes[3].LevelXPos, 1715); // whole grid columns, the object in the middle
    EXPECT_TRUE(R.Passes[3].Line.find("\"edtobjName\":\"Lava\"") != std::string::npos);
}

} // namespace
