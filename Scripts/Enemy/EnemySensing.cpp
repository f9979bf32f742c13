#include "Scripts/Enemy/EnemySensing.hpp"

#include <algorithm>

#include "Engine/Core/Layers.hpp"
#include "Engine/Physics/Collider2D.hpp"
#include "Engine/Physics/Physics2D.hpp"

namespace game::enemy_sensing {

const AllyQuery::Change& AllyQuery::Sense(const eng::Collider2D& zone) {
  change_.left.clear();
  change_.arrived.clear();
  now_.clear();
  const eng::Object& sensor = zone.object();
  if (zone.enabled() && sensor.activeInHierarchy()) {
    const eng::Bounds2D box = zone.bounds();
    const uint32_t enemies = eng::LayerMaskOf({"Enemies"});
    for (eng::Collider2D* c : eng::Physics2D::OverlapBoxAll(box.center(), box.size(), 0, enemies)) {
      eng::Object& o = c->object();
      if (IsOwnEnemy(sensor, o) || !IsEnemySide(o)) continue;
      if (std::find(now_.begin(), now_.end(), &o) == now_.end()) now_.push_back(&o);
    }
  }
  for (const eng::Handle<eng::Object>& was : inside_) {
    eng::Object* o = was.Get();
    if (!o || std::find(now_.begin(), now_.end(), o) == now_.end()) change_.left.push_back(o);
  }
  for (eng::Object* o : now_) {
    const bool known =
        std::any_of(inside_.begin(), inside_.end(), [o](const eng::Handle<eng::Object>& h) { return h.Get() == o; });
    if (!known) change_.arrived.push_back(o);
  }
  inside_.assign(now_.begin(), now_.end());
  return change_;
}

}  // namespace game::enemy_sensing
