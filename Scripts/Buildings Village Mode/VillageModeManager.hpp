#pragma once
// Stand-in for the village mode manager, until village mode is built: the
// flags other areas read on the gameplay controller (by kind and field name),
// all false, as they are outside the village.
#include "Engine/Core/Component.hpp"

namespace game {

class VillageModeManager : public eng::Component {
  ENG_COMPONENT(VillageModeManager)
 public:
  bool villageGameMode = false;
  bool villageNightWave = false;
  bool villageNightWaveFromEast = false;

  static void Reflect(eng::TypeBuilder<VillageModeManager>& t);
};

}  // namespace game
