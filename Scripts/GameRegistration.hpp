#pragma once
#include "Engine/App/App.hpp"

namespace game {
// Registers every kind of the game: one registration function per Scripts folder
// (and one for the files directly in Scripts/), each kind in its own folder's.
void RegisterGameComponents();
// What the app needs to know about the game: its scenes and components.
eng::GameSetup MakeGameSetup();
}  // namespace game
