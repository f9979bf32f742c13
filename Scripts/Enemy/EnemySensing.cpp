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
      if (!IsOwnEnemy(sensor, o) && IsEnemySide(o)) now_.push_back(&o);
    }
  }
  // Both sides sorted, so a crowd costs in proportion to its size.
  std::sort(now_.begin(), now_.end());
  now_.erase(std::unique(now_.begin(), now_.end()), now_.end());
  std::vector<Inside> next;
  next.reserve(now_.size());
  auto was = inside_.begin();
  for (eng::Object* o : now_) {
    for (; was != inside_.end() && was->at < o; ++was) change_.left.push_back(was->handle.Get());
    // A known address whose handle has gone is a newcomer where one left.
    const bool known = was != inside_.end() && was->at == o && was->handle;
    if (was != inside_.end() && was->at == o) {
      if (!known) change_.left.push_back(nullptr);
      ++was;
    }
    if (!known) change_.arrived.push_back(o);
    next.push_back({o, o});
  }
  for (; was != inside_.end(); ++was) change_.left.push_back(was->handle.Get());
  inside_.swap(next);
  return change_;
}

}  // namespace game::enemy_sensing
