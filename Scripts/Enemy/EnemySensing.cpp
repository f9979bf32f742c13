/*
 * Finds the enemies that overlap a sensor zone and reports how they differ from the previous call.
 * Sense gathers them in query order, and the SensedSet works out who left and who arrived.
 */
#include "Scripts/Enemy/EnemySensing.hpp"

#include <algorithm>

#include "Engine/Core/Layers.hpp"
#include "Engine/Physics/Collider2D.hpp"
#include "Engine/Physics/Physics2D.hpp"

namespace game::enemy_sensing {

const AllyQuery::Change& AllyQuery::Sense(const eng::Collider2D& zone) {
  now_.clear();
  seen_.clear();
  const eng::Object& sensor = zone.object();
  // A zone that is switched off leaves now_ empty, so everybody inside is reported as having left.
  if (zone.enabled() && sensor.activeInHierarchy()) {
    const eng::Bounds2D box = zone.bounds();
    const uint32_t enemies = eng::LayerMaskOf({"Enemies"});
    for (eng::Collider2D* c : eng::Physics2D::OverlapBoxAll(box.center(), box.size(), 0, enemies)) {
      eng::Object& o = c->object();
      if (IsOwnEnemy(sensor, o) || !IsEnemySide(o)) continue;
      // An enemy of several colliders counts once, where it first comes.
      auto at = std::lower_bound(seen_.begin(), seen_.end(), &o);
      if (at != seen_.end() && *at == &o) continue;
      // Inserting at the found place keeps seen_ sorted by address, which the next binary search
      // needs.
      seen_.insert(at, &o);
      now_.push_back(&o);
    }
  }
  inside_.Update(now_, change_.left, change_.arrived);
  return change_;
}

}  // namespace game::enemy_sensing
