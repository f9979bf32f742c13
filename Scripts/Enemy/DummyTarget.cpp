/*
 * Registers the marker type with no fields, states or operations.
 */
#include "Scripts/Enemy/DummyTarget.hpp"

namespace game {

void DummyTarget::Reflect(eng::TypeBuilder<DummyTarget>&) {}

}  // namespace game
