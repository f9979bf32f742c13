#pragma once
#include "Engine/App/App.hpp"

namespace game {
// Registers every behaviour component of the game with the engine's registry.
void RegisterGameComponents();
// What the app needs to know about the game: its scenes and components.
eng::GameSetup MakeGameSetup();
}  // namespace game
