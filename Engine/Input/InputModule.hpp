#pragma once
// Setting up input. Input is one object for the whole app (GetInput()), not
// a system of a world: it is fed before the world's frame.
//
//   eng::StartInput(!headless, developerMode);      // after SDL_Init and the preference store
//   each frame:
//     eng::GetInput().BeginFrame();
//     while (SDL_PollEvent(&e)) eng::GetInput().HandleEvent(e);
//     script: GetInput().InjectControl(*ControlFromName(c), down), InjectKey(k),
//             eng::ClickUIObject(world, name, down) (UI/UIModule.hpp)
//     world.Frame(dt);
//   eng::StopInput();                               // before SDL_Quit
#include "Engine/Input/Control.hpp"
#include "Engine/Input/Input.hpp"

namespace eng {

// Input has no components; kept so every module is set up the same way.
void RegisterInputComponents();
// Sets the touch/mouse hints, opens the gamepads (when `openDevices`),
// reads the key bindings from the current preference store and sets
// developer mode.
void StartInput(bool openDevices, bool developerMode);
void StopInput();

}  // namespace eng
