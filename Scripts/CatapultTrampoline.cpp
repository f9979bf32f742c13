/*
 * Runs the catapult's cycle of contact, launch animation and reload. A contact while ready sets
 * delaySling and triggers the animation; Update then counts the delay down and derives
 * readyToSling from it. The launch sound is played separately through AudioCatapult, using the
 * audio manager found in Start.
 */
#include "Scripts/CatapultTrampoline.hpp"

#include "Engine/Anim/Animator.hpp"
#include "Engine/Core/World.hpp"
#include "Engine/Physics/Collider2D.hpp"
#include "Scripts/Audios/AudioManager.hpp"
#include "Scripts/Tags.hpp"

namespace game {

void CatapultTrampoline::Awake() {
  readyToSling = true;
  anim = GetComponentInChildren<eng::Animator>();
}

void CatapultTrampoline::Start() {
  if (eng::Object* holder = world().FindWithTag(tags::kAudioManager))
    audioManager = holder->GetComponent<AudioManager>();
}

void CatapultTrampoline::Update() {
  // The delay is tested before it is reduced, so readiness returns one update after the time runs
  // out: 0.05 at 0.02 a frame goes to 0.03, 0.01 and -0.01, and the fourth update reloads.
  if (delaySling > 0) {
    readyToSling = false;
    delaySling -= world().time().deltaTime;
  } else {
    // A countdown that lands exactly on 0 is done too; otherwise the catapult
    // would stay unloaded for good.
    delaySling = 0;
    readyToSling = true;
  }
}

void CatapultTrampoline::OnTriggerEnter2D(eng::Collider2D& other) {
  if (!readyToSling) return;
  const eng::Object& touching = other.object();
  if (!touching.CompareTag(tags::kPlayerBody) && !touching.CompareTag(tags::kEnemies)) return;
  // Leaves readyToSling alone, so the launched side can still read true during this contact; the
  // next Update clears it.
  delaySling = initDelaySling;
  if (anim) anim->SetTrigger("Slingshot");
}

void CatapultTrampoline::AudioCatapult() {
  if (audioManager) audioManager->PlayRandomly("SFX-Catapult");
}

void CatapultTrampoline::Reflect(eng::TypeBuilder<CatapultTrampoline>& t) {
  t.State("readyToSling", &CatapultTrampoline::readyToSling)
      .State("delaySling", &CatapultTrampoline::delaySling)
      .Field("initDelaySling", &CatapultTrampoline::initDelaySling)
      .Field("slingPower", &CatapultTrampoline::slingPower)
      .State("anim", &CatapultTrampoline::anim)
      .State("audioManager", &CatapultTrampoline::audioManager)
      .Op("AudioCatapult", &CatapultTrampoline::AudioCatapult);
}

}  // namespace game
