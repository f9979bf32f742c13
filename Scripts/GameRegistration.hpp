#pragma once
namespace game {
// Registers every behaviour component of the game with the engine's registry.
void RegisterGameComponents();
}  // namespace game
