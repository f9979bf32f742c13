/*
 * Supplies an empty reflection, since the marker has no fields.
 */
#include "Scripts/Blue Portal/MerchantTeleportNextStage.hpp"

namespace game {

void MerchantTeleportNextStage::Reflect(eng::TypeBuilder<MerchantTeleportNextStage>&) {}

}  // namespace game
