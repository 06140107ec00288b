// A game controller plays the walk and the jump of the keyboard's run and
// leaves the same trace: SDL's virtual joystick, plugged in while the program
// runs, drives SDL's GameController, whose state feeds the game's key table
// on the headless platform pass by pass. Its own program, since it needs SDL.
#include <gtest/gtest.h>

#include <SDL.h>

#include "platform/headless/headless.h"
#include "platform/sdl/sdl_state.h"
#include "tests/app/sim_fixture.h"

namespace {

using namespace simtest;

// One change of a control at the start of a pass. Control is a controller
// button, or the left stick's x axis (Axis true, Value its position).
struct TPadEvent {
    int Pass;
    int Key; // the keyboard's key for the same move
    SDL_GameControllerButton Button;
    bool Axis;
    int16_t Value; // button: 1 down, 0 up; axis: its position
};

// The keyboard's walk and jump on SmallLevel (kWalkJumpScript), a pass later
// so that the first one, too, arrives by the pump: New Game with Start (as
// Return), right with the d-pad or the stick, the jump with the south button.
std::vector<TPadEvent> WalkAndJump(bool Stick) {
    const auto Right = [&](int Pass, bool Down) {
        return Stick ? TPadEvent{Pass, 39, SDL_CONTROLLER_BUTTON_INVALID, true, int16_t(Down ? 32767 : 0)}
                     : TPadEvent{Pass, 39, SDL_CONTROLLER_BUTTON_DPAD_RIGHT, false, int16_t(Down)};
    };
    return {{1, 13, SDL_CONTROLLER_BUTTON_START, false, 1},
            {3, 13, SDL_CONTROLLER_BUTTON_START, false, 0},
            Right(41, true),
            Right(77, false),
            {91, 32, SDL_CONTROLLER_BUTTON_A, false, 1}};
}

std::string KeyboardScript(const std::vector<TPadEvent>& Events) {
    std::string Script;
    for (const TPadEvent& E : Events) {
        const bool Down = E.Axis ? E.Value != 0 : E.Value != 0;
        Script += std::to_string(E.Pass) + (Down ? " key down " : " key up ") + std::to_string(E.Key) + "\n";
    }
    return Script;
}

class Gamepad : public testing::Test {
protected:
    static void SetUpTestSuite() { ASSERT_EQ(SDL_Init(SDL_INIT_GAMECONTROLLER), 0) << SDL_GetError(); }
    static void TearDownTestSuite() {
        SdlGamepadShutdown();
        SDL_Quit();
    }
    void SetUp() override {
        Dir.Write("Levels/Small.zlv", SmallLevel());
        Dir.WriteList("Small.zlv", 300);
    }
    // Plugs a virtual controller in; the program opens it from the event.
    void PlugIn() {
        const int Index = SDL_JoystickAttachVirtual(SDL_JOYSTICK_TYPE_GAMECONTROLLER, SDL_CONTROLLER_AXIS_MAX,
                                                    SDL_CONTROLLER_BUTTON_MAX, 0);
        ASSERT_GE(Index, 0) << SDL_GetError();
        Index_ = Index;
        Controller = SDL_GameControllerOpen(Index);
        ASSERT_NE(Controller, nullptr) << SDL_GetError();
        Pump();
    }
    void Unplug() {
        SDL_GameControllerClose(Controller);
        SDL_JoystickDetachVirtual(Index_);
        Pump();
    }
    // What the pump of a pass does: SDL's events, then the controllers' state.
    static void Pump() {
        SDL_Event E;
        while (SDL_PollEvent(&E))
            SdlGamepadEvent(E);
        HeadlessSetPad(SdlGamepadState());
    }
    void Apply(const TPadEvent& E) {
        SDL_Joystick* J = SDL_GameControllerGetJoystick(Controller);
        if (E.Axis) {
            const SDL_GameControllerButtonBind B =
                SDL_GameControllerGetBindForAxis(Controller, SDL_CONTROLLER_AXIS_LEFTX);
            ASSERT_EQ(B.bindType, SDL_CONTROLLER_BINDTYPE_AXIS);
            SDL_JoystickSetVirtualAxis(J, B.value.axis, E.Value);
        } else {
            const SDL_GameControllerButtonBind B = SDL_GameControllerGetBindForButton(Controller, E.Button);
            ASSERT_EQ(B.bindType, SDL_CONTROLLER_BINDTYPE_BUTTON);
            SDL_JoystickSetVirtualButton(J, B.value.button, static_cast<uint8_t>(E.Value));
        }
    }
    // The run with the controller: at the end of each pass the next pass's
    // changes go to the virtual joystick and through the pump.
    TRun Play(const std::vector<TPadEvent>& Events, int Passes) {
        return RunGame(Dir, {.Passes = Passes, .Poke = [&](int Pass, TfOrv&) {
                                 for (const TPadEvent& E : Events)
                                     if (E.Pass == Pass + 1)
                                         Apply(E);
                                 Pump();
                             }});
    }

    TDataDir Dir;
    SDL_GameController* Controller = nullptr;
    int Index_ = -1;
};

TEST_F(Gamepad, PlaysTheKeyboardsWalkAndJumpWithTheSameTrace) {
    PlugIn();
    for (const bool Stick : {false, true}) {
        SCOPED_TRACE(Stick ? "left stick" : "d-pad");
        const std::vector<TPadEvent> Events = WalkAndJump(Stick);
        const TRun Keys = RunGame(Dir, {.Script = KeyboardScript(Events), .Passes = 141});
        const TRun Pad = Play(Events, 141);
        ASSERT_EQ(Pad.Result.ExitCode, 0) << Pad.Result.Error;
        EXPECT_EQ(Pad.Result.TraceLines, Keys.Result.TraceLines);
        EXPECT_GT(Pad.Passes[80].PlayerX, 100) << "the player walked";
        // The buttons let go for the next run.
        for (const TPadEvent& E : Events)
            Apply({0, 0, E.Button, E.Axis, 0});
        Pump();
    }
    Unplug();
}

TEST_F(Gamepad, ControllersComeAndGo) {
    PlugIn();
    Apply({0, 0, SDL_CONTROLLER_BUTTON_BACK, false, 1});
    Pump();
    EXPECT_TRUE(SdlGamepadState().Back);
    EXPECT_TRUE(PlatformKeyHeld(VK_ESCAPE)) << "Back is ESC";
    Unplug();
    EXPECT_FALSE(SdlGamepadState().Back) << "an unplugged controller holds nothing";
    EXPECT_FALSE(PlatformKeyHeld(VK_ESCAPE));
    PlugIn(); // a second time: opened again
    Apply({0, 0, SDL_CONTROLLER_BUTTON_X, false, 1});
    Pump();
    EXPECT_TRUE(PlatformKeyHeld(VK_TAB)) << "west runs";
    Unplug();
}

} // namespace
