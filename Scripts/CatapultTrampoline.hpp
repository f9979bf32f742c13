#pragma once
// A catapult that slings the player or an enemy upwards, then needs time to
// reload. The catapult itself only notices the contact, plays its launch and
// counts the reload down; the launched side (the player's body collider, the
// enemies' body collider) applies the push in the same contact, while
// `readyToSling` still reads true.
#include "Engine/Core/Component.hpp"

namespace eng {
class Animator;
class Collider2D;
}  // namespace eng

namespace game {

class AudioManager;

class CatapultTrampoline : public eng::Component {
  ENG_COMPONENT(CatapultTrampoline)
 public:
  bool readyToSling = true;
  float delaySling = 0;                    // reload time left
  float initDelaySling = 0;                // reload time
  float slingPower = 0;                    // upward force given to what it launches
  eng::Handle<eng::Animator> anim;         // the catapult's own or a child's, taken at creation
  eng::Handle<AudioManager> audioManager;  // on the object tagged "AudioManager"

  void Awake() override;
  void Start() override;
  void Update() override;
  void OnTriggerEnter2D(eng::Collider2D& other) override;

  // The launch animation's event.
  void AudioCatapult();

  static void Reflect(eng::TypeBuilder<CatapultTrampoline>& t);
};

}  // namespace game
