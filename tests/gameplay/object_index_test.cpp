// The spatial index of the level objects against the plain scan it replaces:
// the same play, pass for pass, on Level 1 and on generated levels, with
// seeded random input; and its look-ups and upkeep on small cases.
#include <algorithm>
#include <cinttypes>
#include <cmath>
#include <cstdio>
#include <random>
#include <string>

#include "platform/headless/headless.h"
#include "tests/gameplay/play_fixture.h"

namespace {

// Everything a pass can change that play shows or goes on from, as text;
// the picture and the objects' states as hashes.
std::string Snapshot(const TPlayWorld& World) {
    const TGame& G = World.Game;
    const auto Hash = [](uint64_t H, uint64_t V) { return (H ^ V) * 1099511628211ull; };
    uint64_t Picture = 14695981039346656037ull;
    for (const TColor32 Pixel : World.Frame->Bitmap.Pixels)
        Picture = Hash(Picture, Pixel);
    uint64_t Objects = 14695981039346656037ull;
    for (size_t I = 0; I < G.Objects.size(); ++I) {
        Objects = Hash(Objects, G.Objects[I].Collider);
        Objects = Hash(Objects, G.Objects[I].Name.Len);
        if (const TLevelAnimation* Anim = ObjectAnimation(G, World.Play.Index, I))
            Objects = Hash(Objects, static_cast<uint32_t>(Anim->Frame));
    }
    // The layers that took a picture stand where the view has them.
    for (const TMadeLayer& Made : G.ObjectLayers.Made) {
        Objects = Hash(Objects, Made.Position);
        Objects = Hash(Objects, static_cast<uint64_t>(Made.Layer->Location.Left * 64));
    }
    char Line[512];
    const TSprite& P = G.Player;
    std::string Out;
    std::snprintf(Line, sizeof Line,
                  "player %a %a %a %a %d %d | %d %d | score %u spirits %d lives %d mode %d view %d "
                  "| cues %lx | picture %016" PRIx64 " objects %016" PRIx64 "\n",
                  P.X, P.Y, P.Delta_X, P.Delta_Y, P.State, P.Frame, World.Play.OnGround, World.Play.LastCollision,
                  G.Numbers.Score, G.Numbers.Spirits, G.Numbers.Lives, G.Mode, G.LevelXPos, World.Play.Cues.to_ulong(),
                  Picture, Objects);
    Out += Line;
    for (const TSprite& S : G.Sprites) {
        std::snprintf(Line, sizeof Line, "  %.*s %a %a %a %a %d %d %d\n", static_cast<int>(S.Anim.Name.Len),
                      S.Anim.Name.Chars, S.X, S.Y, S.Delta_X, S.Delta_Y, S.Frame, S.State, S.PassThrough);
        Out += Line;
    }
    return Out;
}

struct TRandomRun {
    std::vector<TLevelObject> Level;
    int Passes;
    uint32_t Seed;
};

// The level is (re)started with the player dropped at a random place, in a
// random state, and a few objects' Index fields set to 0 (as a damaged file
// may hold them), which makes them no candidates for the sprites.
void Restart(TPlayWorld& World, const TRandomRun& Run, std::mt19937& Random) {
    StartLevel(World, Run.Level);
    TGame& G = World.Game;
    for (size_t I = 1; I < G.Objects.size(); ++I)
        if (Random() % 50 == 0)
            G.Objects[I].Index = 0;
    double Right = 0;
    for (size_t I = 0; I < G.Objects.size(); ++I)
        Right = std::max(Right, G.Objects[I].X2);
    const double X = static_cast<double>(Random() % static_cast<uint32_t>(std::max(Right - 640, 1.0)));
    SetPlayerState(World, 1 + static_cast<int32_t>(Random() % 3));
    G.LevelXPos = static_cast<int32_t>(std::max(X - 200, 0.0));
    PlaceObjectLayers(G);
    PlaceSprite(G, G.Player, X, 100);
    G.Player.OldX = X;
    G.Player.OldY = 100;
    G.Mode = gmPlaying;
}

// The snapshots of every pass of one run, plain or indexed.
std::vector<std::string> Play(const TRandomRun& Run, bool Plain) {
    auto World = std::make_unique<TPlayWorld>();
    std::string Error;
    if (!SetUpPlayWorld(*World, Error))
        ADD_FAILURE() << Error;
    World->Play.Index.PlainScan = Plain;
    std::mt19937 Random(Run.Seed);
    Restart(*World, Run, Random);
    std::vector<std::string> Snapshots;
    bool Right = true, Left = false, Jump = false, Dash = false;
    for (int Pass = 0; Pass < Run.Passes; ++Pass) {
        // Keys change now and then: mostly running right, jumping often.
        const uint32_t Roll = Random() % 100;
        if (Roll < 4)
            Right = !Right;
        else if (Roll < 7)
            Left = !Left;
        else if (Roll < 25)
            Jump = !Jump;
        else if (Roll < 30)
            Dash = !Dash;
        HeadlessSetKey(VK_RIGHT, Right);
        HeadlessSetKey(VK_LEFT, Left);
        HeadlessSetKey(VK_SPACE, Jump);
        HeadlessSetKey(VK_TAB, Dash);
        PlayPass(*World, true);
        Snapshots.push_back(Snapshot(*World));
        if (World->Game.Mode != gmPlaying || Random() % 400 == 0)
            Restart(*World, Run, Random);
    }
    for (const uint16_t Key : {VK_RIGHT, VK_LEFT, VK_SPACE, VK_TAB})
        HeadlessSetKey(Key, false);
    return Snapshots;
}

// Level 1 as shipped, with the odd objects the index must treat as the plain
// scan does mixed in: overlapping boxes one after another in the list (the
// skipping rule), a non-solid class, a very wide platform, a reversed box and
// one that is not a number.
std::vector<TLevelObject> WithOddObjects(std::vector<TLevelObject> Level, std::mt19937& Random) {
    const size_t Count = Level.size();
    for (size_t I = 0; I < Count / 20; ++I) {
        const double X = Random() % 3000, Y = 200 + Random() % 240;
        Level.push_back(Obj("Block", X, Y, 35, 35, 4));
        Level.push_back(Obj("Brick", X + 10, Y + 5, 35, 35, 2));
        Level.push_back(Obj("Bush", X + 20, Y, 35, 35, 5));
    }
    Level.push_back(Obj("Ground", -500, 445, 20000, 35, 1));
    TLevelObject Reversed = Obj("Block", 900, 300, 35, 35, 4);
    std::swap(Reversed.X1, Reversed.X2);
    Level.push_back(Reversed);
    Level.push_back(Obj("Block", std::nan(""), 300, 35, 35, 4));
    return Level;
}

} // namespace

TEST(ObjectIndex, PlaysAsThePlainScanPassForPass) {
    std::mt19937 Random(7);
    const TRandomRun Runs[] = {
        {ShippedLevel1(), 4000, 11},       {WithOddObjects(ShippedLevel1(), Random), 3000, 12},
        {GeneratedLevel(1000), 3000, 13},  {GeneratedLevel(10000), 1500, 14},
        {GeneratedLevel(100000), 300, 15},
    };
    for (const TRandomRun& Run : Runs) {
        SCOPED_TRACE(std::to_string(Run.Level.size()) + " objects");
        const std::vector<std::string> Plain = Play(Run, true);
        const std::vector<std::string> Indexed = Play(Run, false);
        ASSERT_EQ(Plain.size(), Indexed.size());
        for (size_t Pass = 0; Pass < Plain.size(); ++Pass)
            ASSERT_EQ(Plain[Pass], Indexed[Pass]) << "first difference at pass " << Pass;
    }
}

TEST_F(Gameplay, ObjectsNearHoldEveryObjectInReachInListOrderAndFewOthers) {
    std::vector<TLevelObject> Level = GeneratedLevel(2000);
    Level.push_back(Obj("Ground", -100, 445, 100000, 35)); // wider than any column
    Level.push_back(Obj("Block", std::nan(""), 300, 35, 35, 4));
    Load(Level);
    std::mt19937 Random(5);
    for (int Query = 0; Query < 200; ++Query) {
        const double Left = static_cast<double>(Random() % 40000) - 500, Right = Left + Random() % 700;
        const std::vector<uint32_t> Near = ObjectsNear(G, Play.Index, Left, Right);
        EXPECT_TRUE(std::is_sorted(Near.begin(), Near.end()) &&
                    std::adjacent_find(Near.begin(), Near.end()) == Near.end())
            << "ascending, each once";
        size_t InReach = 0;
        for (size_t I = 0; I < G.Objects.size(); ++I) {
            const TLevelObject& O = G.Objects[I];
            if (std::isfinite(O.X1) && !(O.X2 >= Left && O.X1 <= Right))
                continue;
            ++InReach;
            EXPECT_TRUE(std::binary_search(Near.begin(), Near.end(), I)) << "object " << I << " near " << Left;
        }
        EXPECT_LE(Near.size(), InReach + 12) << "only the columns around the range are looked at";
    }
    EXPECT_EQ(ObjectsNear(G, Play.Index, std::nan(""), 0).size(), G.Objects.size()) << "not a number: every object";
}

TEST_F(Gameplay, ObjectIndexFollowsBrokenBricksMovedObjectsAndNewAnimations) {
    Load({Obj("PlayerStart", 0, 340, 35, 70, 0), Obj("Brick", 100, 270, 35, 35, 2), Obj("Brick", 135, 270, 35, 35, 2),
          Obj("Ground", 170, 400, 35, 35)});
    EXPECT_TRUE(Play.Index.Animated.empty() && Play.Index.Groups.empty()) << "bricks and ground show one picture";
    EXPECT_EQ(NextCandidate(G, Play.Index, 0, P.ObjectIndex), 1u);

    G.Objects[1].Collider = kColliderNone; // broken
    SetLevelAnimation(G.Animations, G.LevelAnims[1], kShatter);
    StepLevelAnimation(G.LevelAnims[1]);
    ObjectChanged(G, Play.Index, 1);
    EXPECT_EQ(NextCandidate(G, Play.Index, 0, P.ObjectIndex), 2u);
    EXPECT_EQ(Play.Index.Animated, (std::vector<uint32_t>{1})) << "the shatter's timer is served from now on";

    G.Objects[3].X1 = 2000;
    G.Objects[3].X2 = 2035;
    ObjectChanged(G, Play.Index, 3);
    EXPECT_EQ(ObjectsNear(G, Play.Index, 2000, 2035), (std::vector<uint32_t>{3})) << "a moved object is found anew";
    EXPECT_EQ(NextCandidate(G, Play.Index, 0, P.ObjectIndex), 2u) << "and the broken brick stays out";
}

// Item boxes set at the level start run as one group, served once a pass;
// a box whose animation play sets anew leaves it with the group's frame and
// timer, and the others run on in the group.
TEST_F(Gameplay, ObjectsThatRunAlikeShareOneAnimation) {
    const std::string Box(kItemBoxAnim);
    Load({Obj("PlayerStart", 0, 340, 35, 70, 0), Obj(Box, 100, 270, 35, 35, 3), Obj(Box, 135, 270, 35, 35, 3),
          Obj(Box, 170, 270, 35, 35, 3), Obj("Ground", 0, 445, 700, 35)});
    TObjectIndex& Index = Play.Index;
    ASSERT_EQ(Index.Groups.size(), 1u);
    EXPECT_EQ(Index.GroupOf, (std::vector<uint32_t>{kNoGroup, 0, 0, 0, kNoGroup}));
    EXPECT_TRUE(Index.Animated.empty());
    for (int I = 0; I < 10; ++I)
        Pass();
    const TLevelAnimation Running = Index.Groups[0];
    EXPECT_NE(Running.Frame, G.LevelAnims[2].Frame) << "the group ran on; its objects' own entries wait";

    TLevelAnimation* Own = OwnObjectAnimation(G, Index, 2);
    ASSERT_EQ(Own, &G.LevelAnims[2]);
    EXPECT_EQ(Own->Frame, Running.Frame);
    EXPECT_EQ(Own->Timer.DueTick, Running.Timer.DueTick);
    SetLevelAnimation(G.Animations, *Own, kUsedBrick);
    ObjectChanged(G, Index, 2);
    EXPECT_EQ(ObjectAnimation(G, Index, 2), &G.LevelAnims[2]);
    EXPECT_EQ(ObjectAnimation(G, Index, 3), &Index.Groups[0]);
    EXPECT_EQ(Index.Animated, (std::vector<uint32_t>{2})) << "served on its own from now on";
}
