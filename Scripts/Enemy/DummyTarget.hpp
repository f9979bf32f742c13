#pragma once
// A marker with no behaviour: what training dummies carry so they can be found.
#include "Engine/Core/Component.hpp"

namespace game {

class DummyTarget : public eng::Component {
  ENG_COMPONENT(DummyTarget)
 public:
  static void Reflect(eng::TypeBuilder<DummyTarget>& t);
};

}  // namespace game
