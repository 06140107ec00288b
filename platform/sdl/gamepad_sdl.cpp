// Game controllers through SDL's GameController: any controller its database
// of mappings knows (SDL_GAMECONTROLLERCONFIG adds more), opened as it is
// plugged in and closed as it goes. Their buttons and sticks become a
// TPadState, which feeds the same key table as the keyboard.
#include "platform/sdl/sdl_state.h"

#include <algorithm>
#include <vector>

namespace {

constexpr int16_t kStickThreshold = 16384; // of 32767: a stick pushed half way points

struct TPad {
    SDL_GameController* Controller;
    SDL_JoystickID Id;
};

std::vector<TPad> Pads; // the controllers open now

bool Button(SDL_GameController* C, SDL_GameControllerButton B) {
    return SDL_GameControllerGetButton(C, B) != 0;
}

int16_t Axis(SDL_GameController* C, SDL_GameControllerAxis A) {
    return SDL_GameControllerGetAxis(C, A);
}

void Open(int DeviceIndex) {
    SDL_GameController* C = SDL_GameControllerOpen(DeviceIndex);
    if (!C)
        return;
    const SDL_JoystickID Id = SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(C));
    if (std::any_of(Pads.begin(), Pads.end(), [&](const TPad& P) { return P.Id == Id; })) {
        SDL_GameControllerClose(C); // opened already: SDL counts the opens
        return;
    }
    Pads.push_back({C, Id});
}

void Close(SDL_JoystickID Id) {
    for (auto It = Pads.begin(); It != Pads.end(); ++It)
        if (It->Id == Id) {
            SDL_GameControllerClose(It->Controller);
            Pads.erase(It);
            return;
        }
}

} // namespace

bool SdlGamepadEvent(const SDL_Event& Event) {
    if (Event.type == SDL_CONTROLLERDEVICEADDED) {
        Open(Event.cdevice.which); // a device index here
        return true;
    }
    if (Event.type == SDL_CONTROLLERDEVICEREMOVED) {
        Close(Event.cdevice.which); // an instance id here
        return true;
    }
    return false;
}

TPadState SdlGamepadState() {
    TPadState S;
    for (const TPad& P : Pads) {
        SDL_GameController* C = P.Controller;
        const int16_t X = Axis(C, SDL_CONTROLLER_AXIS_LEFTX), Y = Axis(C, SDL_CONTROLLER_AXIS_LEFTY);
        S.Left |= Button(C, SDL_CONTROLLER_BUTTON_DPAD_LEFT) || X <= -kStickThreshold;
        S.Right |= Button(C, SDL_CONTROLLER_BUTTON_DPAD_RIGHT) || X >= kStickThreshold;
        S.Up |= Button(C, SDL_CONTROLLER_BUTTON_DPAD_UP) || Y <= -kStickThreshold;
        S.Down |= Button(C, SDL_CONTROLLER_BUTTON_DPAD_DOWN) || Y >= kStickThreshold;
        S.South |= Button(C, SDL_CONTROLLER_BUTTON_A);
        S.East |= Button(C, SDL_CONTROLLER_BUTTON_B);
        S.West |= Button(C, SDL_CONTROLLER_BUTTON_X);
        S.North |= Button(C, SDL_CONTROLLER_BUTTON_Y);
        S.LeftShoulder |= Button(C, SDL_CONTROLLER_BUTTON_LEFTSHOULDER);
        S.RightShoulder |= Button(C, SDL_CONTROLLER_BUTTON_RIGHTSHOULDER);
        S.Start |= Button(C, SDL_CONTROLLER_BUTTON_START);
        S.Back |= Button(C, SDL_CONTROLLER_BUTTON_BACK);
    }
    return S;
}

void SdlGamepadShutdown() {
    for (const TPad& P : Pads)
        SDL_GameControllerClose(P.Controller);
    Pads.clear();
}
