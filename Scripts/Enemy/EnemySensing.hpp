#pragma once
// What the enemy sensors count as the player's side and as the enemies' side.
//
// An enemy's sensor zones are trigger fixtures on its own body (child objects
// whose colliders keep their contacts to themselves), on a layer that meets
// only the player's side: the contacts a crowd would otherwise make with its
// neighbours cost nothing. Allies are found where a kind needs them (the
// healer) by an overlap query on the enemies' layer, which holds exactly one
// collider per enemy, its solid capsule. A zone that should meet enemies by
// contact (a soldier's) sits on a layer that touches them and hears them
// through the same handlers.
#include <algorithm>
#include <string_view>
#include <utility>
#include <vector>

#include "Engine/Core/Handle.hpp"
#include "Engine/Core/Object.hpp"
#include "Scripts/Tags.hpp"

namespace eng {
class Collider2D;
}

namespace game::enemy_sensing {

inline bool IsPlayerSide(const eng::Object& o) {
  return o.CompareTag(tags::kPlayer) || o.CompareTag(tags::kPlayerBody) || o.CompareTag(tags::kTroops);
}
inline bool IsEnemySide(const eng::Object& o) {
  return o.CompareTag(tags::kEnemies) || o.CompareTag(tags::kEnemiesBody);
}
// Whether `other` is the sensor's own enemy: the sensor's parent or anything under it.
inline bool IsOwnEnemy(const eng::Object& sensor, const eng::Object& other) {
  const eng::Object* owner = sensor.parent();
  if (!owner) return false;
  return &other == owner || other.IsChildOf(owner);
}

// Who a repeated overlap query found, and who arrived and left since the last
// answer. Answers come in the query's own order (creation order), and so do
// the arrivals and departures: never in the order of addresses, which differ
// from run to run, so a run stays the same for a seed.
template <typename T>
class SensedSet {
 public:
  // `now`: this answer, each once. Hands over who left (null when it has
  // gone), in the last answer's order, then who arrived, in this one's.
  void Update(const std::vector<T*>& now, std::vector<T*>& left, std::vector<T*>& arrived) {
    left.clear();
    arrived.clear();
    was_.clear();
    for (size_t i = 0; i < inside_.size(); ++i) was_.push_back({inside_[i].at, i});
    std::sort(was_.begin(), was_.end());
    sortedNow_.assign(now.begin(), now.end());
    std::sort(sortedNow_.begin(), sortedNow_.end());
    for (const Inside& w : inside_)
      // A known address whose handle has gone is a newcomer where one left.
      if (!w.handle || !std::binary_search(sortedNow_.begin(), sortedNow_.end(), w.at)) left.push_back(w.handle.Get());
    for (T* t : now) {
      auto at = std::lower_bound(was_.begin(), was_.end(), std::pair<T*, size_t>{t, 0});
      const bool known = at != was_.end() && at->first == t && inside_[at->second].handle;
      if (!known) arrived.push_back(t);
    }
    inside_.clear();
    for (T* t : now) inside_.push_back({t, t});
  }

  // Everybody inside leaves: handed over in the last answer's order (null for those gone).
  void Clear(std::vector<T*>& left) {
    left.clear();
    for (const Inside& w : inside_) left.push_back(w.handle.Get());
    inside_.clear();
  }

 private:
  struct Inside {
    T* at;
    eng::Handle<T> handle;  // empty once it has gone
  };
  std::vector<Inside> inside_;  // the last answer, in its order
  std::vector<std::pair<T*, size_t>> was_;
  std::vector<T*> sortedNow_;
};

// The enemies inside a sensor zone, by an overlap query of its collider's box
// against the enemies' layer, compared with the last query's answer: the
// zone hears who left, then who arrived, as it would hear trigger contacts.
class AllyQuery {
 public:
  struct Change {
    std::vector<eng::Object*> left, arrived;  // valid until the end of the frame
  };
  // `zone` is the sensor's collider; its own enemy is never counted.
  const Change& Sense(const eng::Collider2D& zone);

 private:
  SensedSet<eng::Object> inside_;
  std::vector<eng::Object*> now_;
  std::vector<eng::Object*> seen_;
  Change change_;
};

}  // namespace game::enemy_sensing
