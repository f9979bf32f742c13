#pragma once
// An aura that an enemy gives its allies (the healer's "HealsAura").
//
// Its collider gives the aura's name, tag and shape but stays out of the
// physics step (content leaves it switched off): in a crowd a standing
// trigger would make a contact with every neighbour. Instead, every
// `kSensePeriod` seconds of physics steps, the enemies' body triggers inside
// the shape are found by an overlap query on `allyLayers` (an aura works on
// regeneration periods of seconds: a tenth of a second late is never seen),
// and the ones that arrived or left hear the aura as a
// trigger contact of its collider entering or leaving, just as a contact
// would reach them: the body trigger's own components first, then those of
// the enemy's root. The enemy giving the aura stands in it too. When the aura
// goes (switched off, its enemy removed), everybody inside hears it leave.
#include <cstdint>
#include <vector>

#include "Engine/Core/Component.hpp"
#include "Scripts/Enemy/EnemySensing.hpp"

namespace eng {
class Collider2D;
}

namespace game {

class EnemyAllyAura : public eng::Component {
  ENG_COMPONENT(EnemyAllyAura)
 public:
  eng::Handle<eng::Collider2D> auraCollider;  // editor-set; the collider on this object when empty
  std::uint32_t allyLayers = 0;               // editor-set; the layers of the allies' body triggers

  static constexpr float kSensePeriod = 0.1f;

  void Awake() override;
  void FixedUpdate() override;
  void OnDisable() override;

  static void Reflect(eng::TypeBuilder<EnemyAllyAura>& t);

 private:
  void Deliver(eng::Collider2D& ally, bool entered);
  void Deliver(const std::vector<eng::Collider2D*>& allies, bool entered);

  enemy_sensing::SensedSet<eng::Collider2D> inside_;
  std::vector<eng::Collider2D*> now_, left_, arrived_;
  std::vector<eng::Collider2D*> found_;
  float senseWait_ = 0;  // physics time until the next query
};

}  // namespace game
