#pragma once

namespace game {
// The village mode's kinds (for now the stand-in village mode manager).
void RegisterBuildingsVillageModeComponents();
}  // namespace game
