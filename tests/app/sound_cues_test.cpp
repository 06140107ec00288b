// The sound effects through orv-sim: each is heard once at the moment its
// event happens (a "sound" event of that pass), and nothing is heard where
// nothing happens. Small levels built here; the title menu as shipped.
#include <map>
#include <optional>

#include "tests/app/sim_fixture.h"

namespace {

using namespace simtest;

constexpr int kRight = 39, kLeft = 37, kSpace = 32, kTab = 9, kW = 87;
constexpr double kStartX = 100; // level px: the player falls in here
constexpr double kBoxX = 200;   // level px: a box or block, high enough for a small player to walk under
constexpr double kBoxY = 300;   // and low enough for the head of a player jumping below it

// PlayerStart first: sprites never test the object at position 0.
std::vector<TLevelObject> Level(std::vector<TLevelObject> Extra, bool Ground = true) {
    std::vector<TLevelObject> Objects = {Obj("PlayerStart", 0, 340, 35, 70, 0, 0, 3)};
    if (Ground)
        Objects.push_back(Obj("Ground", 0, kGroundY, 1400, 35, kColliderFirstSolid));
    Objects.insert(Objects.end(), Extra.begin(), Extra.end());
    return Indexed(std::move(Objects));
}

TLevelObject Box(uint32_t Collider, uint32_t Special = 0) {
    return Obj(Collider == kColliderBrick ? "Brick" : "Brick_Itm_OWorld", kBoxX, kBoxY, 35, 35, Collider, Special);
}

// A block standing on the ground at X, two tiles high.
TLevelObject Wall(double X) {
    return Obj("Block", X, kGroundY - 70, 35, 70, kColliderLastSolid);
}

TLevelObject Enemy(double X) {
    return Obj("Enemy1", X, kGroundY - 35, 35, 35, kColliderEnemyStart, 0, 3);
}

// The player has fallen in and stands by this pass, when the case's start
// is set; keys act from kKeys on.
constexpr int kStand = 35, kKeys = 40;

std::string Key(int Pass, const char* Dir, int Code) {
    return std::to_string(Pass) + " key " + Dir + " " + std::to_string(Code) + "\n";
}

// A key held from pass Down to pass Up.
std::string Hold(int Code, int Down, int Up) {
    return Key(Down, "down", Code) + Key(Up, "up", Code);
}

using TCounts = std::map<std::string, int>;

// The moment an effect belongs to: the first pass of play where the
// state shows its event.
struct TMoment {
    std::string Sound;
    std::function<bool(const TPass& Before, const TPass& After)> Shows;
};

// How the player stands once it has fallen in.
struct TStart {
    int32_t State = kPlayerSmall;
    bool UnderBox = false; // moved to stand below kBoxX
    int32_t Spirits = 0;
};

struct TSoundCase {
    const char* Name;
    std::optional<std::vector<TLevelObject>> Objects; // none: the title menu with Level 1 behind it
    std::string Script;
    int Passes;
    TCounts Heard; // every sound of the run, how often
    TStart Start = {};
    std::optional<TMoment> Moment = std::nullopt;
};

// A play case: New Game at once (heard as the menu's choice), the player
// falling in at kStartX, standing as Start says, then Script.
TSoundCase Play(const char* Name, std::vector<TLevelObject> Objects, std::string Script, int Passes, TCounts Heard,
                TStart Start = {}, std::optional<TMoment> Moment = std::nullopt) {
    Heard["MenuChoice"] += 1;
    return {Name, std::move(Objects), Hold(kReturn, 0, 1) + Script, Passes, std::move(Heard), Start, std::move(Moment)};
}

void SetUpPlayer(TfOrv& App, const TStart& Start) {
    TSprite& Player = App.Game.Player;
    Player.State = Start.State;
    App.Game.Numbers.Spirits = Start.Spirits;
    if (Start.UnderBox) {
        PlaceSprite(App.Game, Player, kBoxX, Player.Y);
        Player.OldX = kBoxX;
    }
}

TMoment GrewTo(const char* Sound, int32_t State) {
    return {Sound,
            [State](const TPass& B, const TPass& A) { return A.PlayerState == State && B.PlayerState == State - 1; }};
}

TMoment ScoreRose(const char* Sound, uint32_t By) {
    return {Sound, [By](const TPass& B, const TPass& A) { return A.Score == B.Score + By; }};
}

std::vector<TSoundCase> Cases() {
    const TStart UnderBox{.UnderBox = true};
    const TStart BigUnderBox{.State = kPlayerBig, .UnderBox = true};
    const TStart Fire{.State = kPlayerFire};
    const TMoment LifeLost{"Death", [](const TPass& B, const TPass& A) { return A.Lives == B.Lives - 1; }};
    return {
        Play("falling in and standing", Level({}), "", 200, {}),
        Play("walking into a wall", Level({Wall(250)}), Hold(kRight, kKeys, 150), 200, {}),
        Play("walking under a box and back", Level({Box(kColliderItemBox)}),
             Hold(kRight, kKeys, 70) + Hold(kLeft, 80, 110), 200, {}),
        Play("SPACE held jumps once", Level({}), Hold(kSpace, kKeys, 180), 200, {{"Jump", 1}}, {},
             TMoment{"Jump", [](const TPass& B, const TPass& A) { return A.PlayerY < B.PlayerY - 10; }}),
        Play("each press of SPACE jumps", Level({}), Hold(kSpace, kKeys, 90) + Hold(kSpace, 100, 180), 200,
             {{"Jump", 2}}),
        Play("head against a block", Level({Box(kColliderLastSolid)}), Hold(kSpace, kKeys, 200), 200,
             {{"Jump", 1}, {"Bump", 1}}, UnderBox),
        Play("small player against a brick: it stays", Level({Box(kColliderBrick)}),
             Hold(kSpace, kKeys, 80) + Hold(kSpace, 90, 200), 200, {{"Jump", 2}, {"Bump", 2}}, UnderBox),
        Play("big player breaks a brick", Level({Box(kColliderBrick)}), Hold(kSpace, kKeys, 200), 200,
             {{"Jump", 1}, {"BrickBreak", 1}}, BigUnderBox, ScoreRose("BrickBreak", 50)),
        Play("a box gives a spirit, then is used", Level({Box(kColliderItemBox)}),
             Hold(kSpace, kKeys, 80) + Hold(kSpace, 90, 200), 200, {{"Jump", 2}, {"Spirit", 1}, {"Bump", 1}}, UnderBox,
             TMoment{"Spirit", [](const TPass& B, const TPass& A) { return A.Spirits == B.Spirits + 1; }}),
        Play("the hundredth spirit gives a life", Level({Box(kColliderItemBox)}), Hold(kSpace, kKeys, 200), 200,
             {{"Jump", 1}, {"Spirit", 1}, {"ExtraLife", 1}}, {.UnderBox = true, .Spirits = 99},
             TMoment{"ExtraLife", [](const TPass& B, const TPass& A) { return A.Lives == B.Lives + 1; }}),
        Play("a Mushroom rises, walks off the box and makes the player big",
             Level({Box(kColliderItemBox, kSpecialPowerUp)}), Hold(kSpace, kKeys, 60) + Hold(kLeft, 60, 75), 200,
             {{"Jump", 1}, {"ItemRise", 1}, {"Grow", 1}}, UnderBox, GrewTo("Grow", kPlayerBig)),
        Play("a PowerBallRed rises, and the big player jumps onto the box for it",
             Level({Box(kColliderItemBox, kSpecialPowerUp)}),
             Hold(kSpace, kKeys, 44) + Hold(kLeft, 60, 70) + Hold(kRight, 80, 90) + Hold(kSpace, 80, 100), 200,
             {{"Jump", 2}, {"ItemRise", 1}, {"FirePower", 1}}, BigUnderBox, GrewTo("FirePower", kPlayerFire)),
        Play("a fire player's head empties a power-up box: nothing rises",
             Level({Box(kColliderItemBox, kSpecialPowerUp)}), Hold(kSpace, kKeys, 200), 200, {{"Jump", 1}, {"Bump", 1}},
             {.State = kPlayerFire, .UnderBox = true}),
        Play("TAB held throws one fire ball, which goes out against a wall", Level({Wall(400)}), Hold(kTab, kKeys, 200),
             200, {{"FireBall", 1}, {"FireBallWall", 1}}, Fire),
        Play("W held throws a ball every 550 ms", Level({}), Hold(kW, kKeys, kKeys + 60), 200, {{"FireBall", 2}}, Fire),
        Play("a small player holding TAB throws nothing", Level({}), Hold(kTab, kKeys, 200), 200, {}),
        Play("falling onto an enemy stomps it", Level({Enemy(80)}), "", 100, {{"Stomp", 1}}, {},
             ScoreRose("Stomp", 100)),
        Play("an enemy walking into the player", Level({Enemy(20)}), "", 80, {{"Death", 1}}, {}, LifeLost),
        Play("falling out of the view", Level({}, false), "", 45, {{"Death", 1}}, {}, LifeLost),
        {"menu: nothing held", std::nullopt, "", 20, {}},
        {"menu: Up held on New Game", std::nullopt, Hold(kUp, 0, 20), 20, {}},
        {"menu: Down held moves twice", std::nullopt, Hold(kDown, 0, 20), 20, {{"MenuMove", 2}}},
        {"menu: Return held on Setup is one choice",
         std::nullopt,
         Hold(kDown, 2, 3) + Hold(kReturn, 5, 15),
         20,
         {{"MenuMove", 1}, {"MenuChoice", 1}}},
        {"menu: Return pressed twice on Setup",
         std::nullopt,
         Hold(kDown, 2, 3) + Hold(kReturn, 5, 8) + Hold(kReturn, 10, 12),
         20,
         {{"MenuMove", 1}, {"MenuChoice", 2}}},
    };
}

// The sound events of each pass, by name.
std::vector<TCounts> SoundsByPass(const TRun& R) {
    const std::string Prefix = R"({"kind":"sound","detail":{"name":")";
    std::vector<TCounts> Out;
    for (const TPass& P : R.Passes) {
        TCounts& Pass = Out.emplace_back();
        for (size_t At = P.Line.find(Prefix); At != std::string::npos; At = P.Line.find(Prefix, At + 1)) {
            const size_t From = At + Prefix.size();
            Pass[P.Line.substr(From, P.Line.find('"', From) - From)] += 1;
        }
    }
    return Out;
}

TEST(SoundCues, EachEffectOnceAtItsEventAndNoneWithout) {
    for (const TSoundCase& Case : Cases()) {
        SCOPED_TRACE(Case.Name);
        TDataDir Dir;
        if (Case.Objects) {
            Dir.WriteList("Sounds.zlv", 300);
            Dir.Write("Levels/Sounds.zlv", FileBytes(*Case.Objects));
        }
        const TRun R = RunGame(Dir, {.Script = Case.Script, .Passes = Case.Passes, .Poke = [&](int Pass, TfOrv& App) {
                                         if (Pass == 0)
                                             App.Shell.PlayerStartX = kStartX;
                                         if (Pass == kStand && Case.Objects)
                                             SetUpPlayer(App, Case.Start);
                                     }});
        ASSERT_EQ(R.Result.ExitCode, 0) << R.Result.Error;
        ASSERT_EQ(R.Passes.size(), static_cast<size_t>(Case.Passes));

        const std::vector<TCounts> ByPass = SoundsByPass(R);
        TCounts All;
        for (const TCounts& Pass : ByPass)
            for (const auto& [Name, Count] : Pass)
                All[Name] += Count;
        EXPECT_EQ(All, Case.Heard);

        if (!Case.Moment)
            continue;
        int Event = -1, Sound = -1;
        for (int I = 2; I < Case.Passes && Event < 0; ++I) // pass 1 starts the level
            if (Case.Moment->Shows(R.Passes[I - 1], R.Passes[I]))
                Event = I;
        for (int I = 0; I < Case.Passes && Sound < 0; ++I)
            if (ByPass[I].count(Case.Moment->Sound))
                Sound = I;
        EXPECT_GT(Event, 0);
        EXPECT_EQ(Sound, Event) << Case.Moment->Sound << " heard on another pass than its event";
    }
}

// An enemy's touch holds the game still for a second: the death is heard as
// the pause begins, not after it.
TEST(SoundCues, DeathByAnEnemyIsHeardBeforeThePause) {
    TDataDir Dir;
    Dir.WriteList("Sounds.zlv", 300);
    Dir.Write("Levels/Sounds.zlv", FileBytes(Level({Enemy(20)})));
    const TRun R = RunGame(Dir, {.Script = Hold(kReturn, 0, 1), .Passes = 80, .Poke = [](int Pass, TfOrv& App) {
                                     if (Pass == 0)
                                         App.Shell.PlayerStartX = kStartX;
                                 }});
    const std::vector<int> Deaths = R.PassesWith("sound", R"({"name":"Death"})");
    ASSERT_EQ(Deaths.size(), 1u);
    const std::string& Line = R.Passes[Deaths[0]].Line;
    const size_t Heard = Line.find(R"({"kind":"sound","detail":{"name":"Death"}})");
    const size_t Pause = Line.find(R"({"kind":"sleep","detail":1000})");
    ASSERT_NE(Pause, std::string::npos);
    EXPECT_LT(Heard, Pause);
}

} // namespace
