#include "Scripts/GameRegistration.hpp"

namespace game {
void RegisterGameComponents() {}
}  // namespace game
