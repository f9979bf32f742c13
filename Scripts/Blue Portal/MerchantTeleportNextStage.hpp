#pragma once
// Marks the hideout's way out to the next biome, so that content and tests
// can find it; it has no behaviour.
#include "Engine/Core/Component.hpp"

namespace game {

class MerchantTeleportNextStage : public eng::Component {
  ENG_COMPONENT(MerchantTeleportNextStage)
 public:
  static void Reflect(eng::TypeBuilder<MerchantTeleportNextStage>& t);
};

}  // namespace game
