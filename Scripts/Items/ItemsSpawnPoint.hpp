#pragma once
// A spawn point for a stage's position pool, placed as a marker (a copy of
// Templates/Items/ItemSpawnPoint in a Tiled map): when it is created it joins
// the ItemsPositionPoolManager on `positionPool`, or the scene's only one when
// that is left empty. The pool places its copies when it starts, after every
// marker of the scene has joined.
#include "Engine/Core/Component.hpp"

namespace game {

class ItemsSpawnPoint : public eng::Component {
  ENG_COMPONENT(ItemsSpawnPoint)
 public:
  eng::Handle<eng::Object> positionPool;  // the object carrying the pool; empty: the scene's only pool

  void Awake() override;

  static void Reflect(eng::TypeBuilder<ItemsSpawnPoint>& t);
};

}  // namespace game
