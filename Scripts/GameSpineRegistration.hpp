#pragma once

namespace game {
// The run's spine: the gameplay controller, the currencies and their popups
// and coins, the HUD pieces they drive, and the player parts they reach.
void RegisterGameSpineComponents();
}  // namespace game
