#pragma once
// The character's motor: its control side, physics side, ledge trigger and
// the status holder the controls consult.
namespace game {

void RegisterMovementComponents();

}  // namespace game
