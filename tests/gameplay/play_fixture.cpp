/*
 * Gives the gameplay tests the shipped level data and a prepared world, and puts the player, the
 * sprites and the keys into the state a test needs. SetUp fills the world before the test body
 * runs. TearDown lets the keys go, since they are set through global calls and outlast the world.
 */
#include "tests/gameplay/play_fixture.h"

#include <fstream>
#include <iterator>
#include <string>

#include "editor/editor.h"
#include "platform/headless/headless.h"

namespace {

// A file that cannot be opened gives an empty vector, not an error.
std::vector<uint8_t> ReadShipped(const char* Name) {
    std::ifstream In(std::string(ORV_SOURCE_DIR "/data/Levels/") + Name, std::ios::binary);
    return {std::istreambuf_iterator<char>(In), std::istreambuf_iterator<char>()};
}

constexpr uint16_t kAllKeys[] = {VK_TAB, VK_SPACE, VK_LEFT, VK_RIGHT, VK_W, VK_LCONTROL, VK_RCONTROL};

} // namespace

std::vector<TLevelObject> ShippedLevel1() {
    return ReadRecords<TLevelObject>(ReadShipped("Level1.zlv"));
}

TPIDs ShippedCatalogue() {
    return ReadRecords<TPatternRec>(ReadShipped("Patterns.dat"));
}

void TPlayFixture::SetUp() {
    std::string Error;
    ASSERT_TRUE(SetUpPlayWorld(*World, Error)) << Error;
}

void TPlayFixture::TearDown() {
    for (uint16_t Key : kAllKeys)
        HeadlessSetKey(Key, false);
}

void TPlayFixture::PutPlayer(double X, double Y) {
    PlaceSprite(G, P, X, Y);
    P.OldX = X;
    P.OldY = Y;
}

void TPlayFixture::StandPlayer(double X) {
    // Uses the Height of the moment, so set the player's state before standing it.
    PutPlayer(X, kGroundY + 3 - P.Height);
    P.Delta_Y = 0;
    Play.OnGround = true;
}

void TPlayFixture::GiveSize(TSprite& Sprite) {
    ShowFrame(Images, Sprite);
    PlaceSprite(G, Sprite, Sprite.X, Sprite.Y);
}

void TPlayFixture::Keys(std::initializer_list<uint16_t> Down) {
    // Released first, so that keys of an earlier call do not stay down.
    for (uint16_t Key : kAllKeys)
        HeadlessSetKey(Key, false);
    for (uint16_t Key : Down)
        HeadlessSetKey(Key, true);
}

int TPlayFixture::CountKind(std::string_view Kind) const {
    int Count = 0;
    for (const TSprite& S : G.Sprites)
        Count += IsKind(S, Kind) ? 1 : 0;
    return Count;
}
