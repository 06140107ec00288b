#include "tests/gameplay/play_fixture.h"

#include "gameplay/gameplay.h"
#include "platform/headless/headless.h"

namespace {

// The catalogue of Level 1's patterns that the fixtures use.
TPIDs Catalogue() {
    struct {
        uint16_t ID;
        const char* Name;
        uint32_t Collider;
    } const Rows[] = {{0, "PlayerStart", 0}, {1, "Ground", 1}, {2, "Brick", 2}, {3, "Brick_Itm_OWorld", 3},
                      {4, "Block", 4},       {11, "Column", 4}, {12, "Enemy1", 100}};
    TPIDs Patterns;
    for (const auto& Row : Rows) {
        TPatternRec Rec{};
        Rec.ID = Row.ID;
        SetStr(Rec.Name, Row.Name);
        Rec.Collider = Row.Collider;
        Rec.DrawOrder = 2;
        Patterns.push_back(Rec);
    }
    return Patterns;
}

constexpr uint16_t kAllKeys[] = {VK_TAB, VK_SPACE, VK_LEFT, VK_RIGHT, VK_W, VK_LCONTROL, VK_RCONTROL};

} // namespace

TLevelObject Obj(std::string_view Name, double X1, double Y1, double W, double H, uint32_t Collider,
                 uint32_t Special) {
    return MakeLevelObject(0, Name, X1, Y1, W, H, Collider, 2, Special);
}

void TPlayFixture::SetUp() {
    PlatformSetHandlers({});
    HeadlessConfigure(THeadlessConfig{});
    // The pictures are decoded once for all tests; each test works on a copy.
    static TImageLists Pictures;
    static std::string Error;
    static const bool Loaded = LoadImageLists(Pictures, Error);
    ASSERT_TRUE(Loaded) << Error;
    App.Images = Pictures;
    G.ScreenWidth = 640;
    G.ScreenHeight = 480;
    G.FT = 16;
    G.Mode = gmPlaying;
    G.Lives = 3;
    G.Time = 300;
    SetSize(App.Image32.Bitmap, 640, 480);
    CreateOverlayLayer(App.Image32, App.Loop.FrameLayer);
    CreateOverlayLayer(App.Image32, G.BackdropLayer);
    AttachImages(G, &App.Image32, &App.Images.Tiles);
    G.Patterns = Catalogue();
    G.LevelObjects = NewObjectList();
    G.Objects = G.LevelObjects;
}

void TPlayFixture::TearDown() {
    for (uint16_t Key : kAllKeys) HeadlessSetKey(Key, false);
}

void TPlayFixture::Load(std::vector<TLevelObject> Objects) {
    for (size_t I = 0; I < Objects.size(); ++I) Objects[I].Index = static_cast<int32_t>(I);
    G.LevelObjects = NewObjectList();
    *G.LevelObjects.List = std::move(Objects);
    BuildLevel(G);
    G.Objects = G.LevelObjects;
    RegisterAnimations(G);
    G.LevelAnims.assign(G.Objects.size(), TLevelAnimation{});
    StartTimer(App.Play.FireTimer, 550);
    for (size_t I = 0; I < G.Objects.size(); ++I) {
        SetLevelAnimation(G.Animations, G.LevelAnims[I], StrView(G.Objects[I].Name));
        StepLevelAnimation(G.LevelAnims[I]);
    }
    SetPlayerState(1);
    G.Gravity = 1.0;
    ClearSprites(G.Sprites);
    G.ActiveSpritesCount = 0;
    G.LevelXPos = 0;
    PlaceObjectLayers(G);
    StartTimer(G.FrameTimer, static_cast<uint32_t>(G.FT));
}

void TPlayFixture::PutPlayer(double X, double Y) {
    PlaceSprite(G, P, X, Y);
    P.OldX = X;
    P.OldY = Y;
}

void TPlayFixture::StandPlayer(double X) {
    PutPlayer(X, kGroundY + 3 - P.Height);
    P.Delta_Y = 0;
    App.Play.OnGround = true;
}

void TPlayFixture::SetPlayerState(int32_t State) {
    static constexpr std::string_view Walks[] = {"WalkSmall", "WalkLarge", "WalkSuper"};
    P.State = State;
    StartAnimation(G, P, Walks[State - 1]);
    ShowFrame(App.Images, P);
    PlaceSprite(G, P, P.X, P.Y);
}

void TPlayFixture::GiveSize(TSprite& Sprite) {
    ShowFrame(App.Images, Sprite);
    PlaceSprite(G, Sprite, Sprite.X, Sprite.Y);
}

size_t TPlayFixture::AddEnemy(double X, double Y, double Delta_X) {
    const size_t I = AppendSprite(G);
    TSprite& E = G.Sprites[I];
    InitSprite(E, G.Image, X, Y, Delta_X, 0);
    E.Active = true;
    StartAnimation(G, E, kEnemy1);
    GiveSize(E);
    return I;
}

void TPlayFixture::Keys(std::initializer_list<uint16_t> Down) {
    for (uint16_t Key : kAllKeys) HeadlessSetKey(Key, false);
    for (uint16_t Key : Down) HeadlessSetKey(Key, true);
}

void TPlayFixture::Step() {
    HandlePlayerKeys(App);
    RunGameStep(App);
    PlatformProcessMessages();
}

void TPlayFixture::Pass() {
    HandlePlayerKeys(App);
    RunGameStep(App);
    DrawPlayView(App);
    PlatformProcessMessages();
}

int TPlayFixture::CountKind(std::string_view Kind) const {
    int Count = 0;
    for (const TSprite& S : G.Sprites) Count += IsKind(S, Kind) ? 1 : 0;
    return Count;
}
