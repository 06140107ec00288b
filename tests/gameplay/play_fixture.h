// A small play set-up for the gameplay tests: the real pictures, a catalogue,
// a level made of objects listed in the test, the headless clock and keys.
#pragma once

#include <gtest/gtest.h>

#include <initializer_list>
#include <string_view>
#include <vector>

#include "app/orv.h"

// One object of a fixture level: Name, top-left corner and size in px.
TLevelObject Obj(std::string_view Name, double X1, double Y1, double W, double H, uint32_t Collider,
                 uint32_t Special = 0);

// Level floor used by most fixtures: its top is at this Y.
inline constexpr double kGroundY = 410.0;

struct TPlayFixture : ::testing::Test {
    TfOrv App;
    TGame& G = App.Game;
    TSprite& P = App.Game.Player;

    void SetUp() override;
    void TearDown() override;

    // Builds the level from Objects (their Index is set to their position) and
    // starts it as a level start does, with the player small at its start object.
    void Load(std::vector<TLevelObject> Objects);
    // Puts the player at (X, Y) as if it had stood there: OldX, OldY alike.
    void PutPlayer(double X, double Y);
    // The player resting on the floor (bottom 3 px into it) at X.
    void StandPlayer(double X);
    // The player in State 1, 2 or 3 with its walking picture (35 x 35 or 35 x 70).
    void SetPlayerState(int32_t State);
    // Gives a sprite its current picture and size now, as its first drawing would.
    void GiveSize(TSprite& Sprite);
    // A woken enemy placed at (X, Y) with its picture, walking at Delta_X.
    size_t AddEnemy(double X, double Y, double Delta_X = -2.0);

    // Holds exactly these keys.
    void Keys(std::initializer_list<uint16_t> Down);
    // One pass with a game step: keys, the step, then the clock moves on.
    void Step();
    // One pass drawn: keys, the step, the play view, then the clock moves on.
    void Pass();
    // Number of sprites playing Kind.
    int CountKind(std::string_view Kind) const;
};

// The test suite of the gameplay.
using Gameplay = TPlayFixture;
