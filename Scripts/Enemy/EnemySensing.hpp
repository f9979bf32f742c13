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
#include <string_view>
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
  struct Inside {
    eng::Object* at;                  // sort key
    eng::Handle<eng::Object> handle;  // empty once the ally has gone
  };
  std::vector<Inside> inside_;  // sorted by `at`
  std::vector<eng::Object*> now_;
  Change change_;
};

}  // namespace game::enemy_sensing
