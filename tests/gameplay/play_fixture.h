// A small play set-up for the gameplay tests: the world ready to play of
// tests/support (the real pictures, the game's catalogue, the headless clock
// and keys) with a level made of objects listed in the test.
#pragma once

#include <gtest/gtest.h>

#include <initializer_list>
#include <memory>
#include <string_view>
#include <vector>

#include "platform/input.h"
#include "tests/support/support.h"

// Level 1 and the pattern catalogue as shipped in data/Levels/.
std::vector<TLevelObject> ShippedLevel1();
TPIDs ShippedCatalogue();

struct TPlayFixture : ::testing::Test {
    std::unique_ptr<TPlayWorld> World = std::make_unique<TPlayWorld>();
    TGame& G = World->Game;
    TSprite& P = World->Game.Player;
    TPlayState& Play = World->Play;
    TImageLists& Images = World->Images;
    TImage32& Image32 = World->Image;

    void SetUp() override;
    void TearDown() override;

    // The frame play is drawn on.
    TBitmap32& View() { return World->Frame->Bitmap; }
    // Builds the level from Objects and starts it (see StartLevel).
    void Load(std::vector<TLevelObject> Objects) { StartLevel(*World, std::move(Objects)); }
    // Puts the player at (X, Y) as if it had stood there: OldX, OldY alike.
    void PutPlayer(double X, double Y);
    // The player resting on the floor (bottom 3 px into it) at X.
    void StandPlayer(double X);
    // The player in State 1, 2 or 3 with its walking picture.
    void SetPlayerState(int32_t State) { ::SetPlayerState(*World, State); }
    // Gives a sprite its current picture and size now, as its first drawing would.
    void GiveSize(TSprite& Sprite);
    // A woken enemy placed at (X, Y) with its picture, walking at Delta_X.
    size_t AddEnemy(double X, double Y, double Delta_X = -2.0) { return ::AddEnemy(*World, X, Y, Delta_X); }

    // Holds exactly these keys.
    void Keys(std::initializer_list<uint16_t> Down);
    // One pass with a game step: keys, the step, then the clock moves on.
    void Step() { PlayPass(*World, false); }
    // One pass drawn: keys, the step, the play view, then the clock moves on.
    void Pass() { PlayPass(*World, true); }
    // Number of sprites playing Kind.
    int CountKind(std::string_view Kind) const;
};

// The test suite of the gameplay.
using Gameplay = TPlayFixture;
