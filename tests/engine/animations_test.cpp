// The animation registry and the stepping rule.
#include <gtest/gtest.h>

#include <vector>

#include "engine/engine.h"
#include "platform/headless/headless.h"

namespace {

// The same animation is set on a sprite and on a level animation, and both are stepped side by
// side because they must show the same frames. WalkSmall loops from 3 back to 0; UsedBrick holds
// its last frame, 21.
TEST(EngineAnimations, SetAndStepGiveTheFrameSequences) {
    struct Case {
        const char* Name;
        std::vector<int32_t> Frames; // after the first step, then each further step
    } Cases[] = {
        {"WalkSmall", {0, 1, 2, 3, 0, 1, 2}},
        {"UsedBrick", {19, 20, 21, 21, 21}},
        {"Transform", {32, 32, 32}},
        {"Enemy1", {52, 53, 52}},
    };
    HeadlessConfigure(THeadlessConfig{});
    TGame Game{};
    RegisterAnimations(Game);
    for (const Case& C : Cases) {
        SCOPED_TRACE(C.Name);
        TSprite Sprite{};
        TLevelAnimation Level{};
        SetSpriteAnimation(Game.Animations, Sprite, C.Name);
        SetLevelAnimation(Game.Animations, Level, C.Name);
        // Setting an animation parks Frame at -1, so the first step lands on the first frame
        // itself: Transform goes from -1 to 32.
        EXPECT_EQ(Sprite.Frame, -1);
        EXPECT_EQ(Level.Frame, -1);
        for (int32_t Expected : C.Frames) {
            StepSpriteAnimation(Sprite);
            StepLevelAnimation(Level);
            EXPECT_EQ(Sprite.Frame, Expected);
            EXPECT_EQ(Level.Frame, Expected);
        }
    }
}

TEST(EngineAnimations, TheGameRegistersFourteenAnimationsOverTheAnimsList) {
    TGame Game{};
    RegisterAnimations(Game);
    RegisterAnimations(Game); // every level start appends them again
    const char* Names[] = {"WalkSmall", "WalkLarge",      "Brick_Itm_OWorld", "Mushroom",  "UsedBrick",
                           "Shatter",   "Squash",         "StandBig",         "Transform", "PowerBallRed",
                           "WalkSuper", "PowerBallGreen", "FireBall",         "Enemy1"};
    ASSERT_EQ(Game.Animations.size(), 28u);
    // Next is the frame the coming animation must start at, so the ranges may neither overlap nor
    // leave a gap: WalkSmall ends at 3, so WalkLarge must begin at 4.
    int32_t Next = 0;
    for (size_t I = 0; I < 14; ++I) {
        const TAnimation& A = Game.Animations[I];
        EXPECT_EQ(StrView(A.Name), Names[I]);
        EXPECT_EQ(StrView(Game.Animations[I + 14].Name), Names[I]);
        if (Next == 18)
            ++Next; // Anims image 18 belongs to no animation
        EXPECT_EQ(A.FirstFrame, Next) << Names[I];
        Next = A.LastFrame + 1;
    }
    EXPECT_EQ(Next, 54);
}

TEST(EngineAnimations, TheFirstEntryOfANameWinsAndNamesAreCaseSensitive) {
    HeadlessConfigure(THeadlessConfig{});
    TAnimations Registry;
    // The numbers are first frame, frame count and delay: 3 and 2 give a last frame of 3 + 2 - 1 =
    // 4.
    AddAnimation(Registry, "Blink", 3, 2, 40, true);
    AddAnimation(Registry, "Blink", 9, 1, 0, false);
    TSprite Sprite{};
    SetSpriteAnimation(Registry, Sprite, "Blink");
    EXPECT_EQ(Sprite.Anim.FirstFrame, 3);
    EXPECT_EQ(Sprite.Anim.LastFrame, 4);
    // Only the span between the ticks is compared, so the clock's current value does not matter.
    EXPECT_EQ(Sprite.AnimTimer.DueTick - Sprite.AnimTimer.StartTick, 40u);

    // Frame is moved off -1 first, or a failed lookup that still reset it would go unnoticed.
    Sprite.Frame = 4;
    SetSpriteAnimation(Registry, Sprite, "blink"); // not registered: the sprite is unchanged
    EXPECT_EQ(Sprite.Frame, 4);
    EXPECT_EQ(StrView(Sprite.Anim.Name), "Blink");

    TLevelAnimation Level{};
    SetLevelAnimation(Registry, Level, "Blink");
    Level.Frame = 4;
    // Unlike a sprite, a level animation loses its old frames when the name is unknown, and Frame
    // becomes 0, not -1.
    SetLevelAnimation(Registry, Level, "PlayerStart"); // cleared; Loop and Timer kept
    EXPECT_EQ(StrView(Level.Name), "");
    EXPECT_EQ(Level.FirstFrame, 0);
    EXPECT_EQ(Level.LastFrame, 0);
    EXPECT_EQ(Level.Delay, 0);
    EXPECT_EQ(Level.Frame, 0);
    EXPECT_TRUE(Level.Loop);
}

} // namespace
