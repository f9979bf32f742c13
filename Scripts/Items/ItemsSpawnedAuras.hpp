#pragma once
// The aura a dying enemy may leave (Weeping Fig heals, Furnace shields, told
// apart by the object's tag). It appears after `setupAuraDelay`, lasts
// `destroyTimeCountdown` seconds, and the character's health part applies
// `amount` every tick it stands inside.
#include <cstdint>

#include "Engine/Core/Component.hpp"
#include "Engine/Core/Routine.hpp"

namespace eng {
class CircleCollider2D;
}

namespace game {

class ItemsSpawnedAuras : public eng::Component {
  ENG_COMPONENT(ItemsSpawnedAuras)
 public:
  // ---- Content ----
  eng::Handle<eng::Object> aura;  // the visible part
  float setupAuraDelay = 0;
  float destroyTimeCountdown = 0;
  eng::Handle<eng::CircleCollider2D> auraCollider;

  // ---- Set by the creator ----
  std::int32_t amount = 0;  // heal or shield per tick

  void Awake() override;

  eng::Routine SetupAura(float dur);
  void SetupHealsAmount(std::int32_t m_amount) { amount = m_amount; }
  void DestroyGameobject();

  static void Reflect(eng::TypeBuilder<ItemsSpawnedAuras>& t);
};

}  // namespace game
