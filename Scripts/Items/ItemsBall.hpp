#pragma once
// A rarity capsule: thrown up when it is created, it turns into a random item
// of its rarity (from the pool on the gameplay controller) the first time it
// lands on ground or a wall. Repeats are allowed: any item can come out again.
//
// A capsule turns into at most one item: landing in a corner touches the
// ground and the wall in the same physics step, and the capsule is still
// there for the second touch (its destroy waits for the end of the frame), so
// every touch after the first is ignored. Its sound table (a child) is let go
// and outlives it by a little, so the landing cues are heard to the end.
#include "Engine/Core/Component.hpp"

namespace eng {
class Rigidbody2D;
}

namespace game {

class AudioManager;
class ItemsPoolManager;

class ItemsBall : public eng::Component {
  ENG_COMPONENT(ItemsBall)
 public:
  static constexpr float kUpForce = 200;
  static constexpr float kSideForce = 10;  // at most, either way
  static constexpr float kCuesLast = 2;    // seconds its sound table outlives it, so the landing cues play out

  // ---- Content ----
  bool common = false;  // which pool the capsule draws from; neither flag: rare
  bool uncommon = false;
  bool rare = false;
  eng::Handle<eng::Rigidbody2D> rb2d;

  // ---- Found when created ----
  eng::Handle<ItemsPoolManager> itemsPoolManager;
  eng::Handle<AudioManager> audioManager;  // "Grounded", "Common", "Uncommon", "Rare"
  bool opened = false;                     // it has turned into its item

  void Awake() override;
  void OnCollisionEnter2D(const eng::Collision2D& collision) override;

  // Plays the landing cues and makes the item where the capsule is; the capsule goes at the end of the frame.
  void Open();

  static void Reflect(eng::TypeBuilder<ItemsBall>& t);
};

}  // namespace game
