#include "Scripts/CatapultTrampoline.hpp"

#include "Engine/Anim/Animator.hpp"
#include "Engine/Core/World.hpp"
#include "Engine/Physics/Collider2D.hpp"
#include "Scripts/Audios/AudioManager.hpp"

namespace game {

void CatapultTrampoline::Awake() {
  readyToSling = true;
  anim = GetComponentInChildren<eng::Animator>();
}

void CatapultTrampoline::Start() {
  if (eng::Object* holder = world().FindWithTag("AudioManager")) audioManager = holder->GetComponent<AudioManager>();
}

void CatapultTrampoline::Update() {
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
  if (!touching.CompareTag("PlayerBody") && !touching.CompareTag("Enemies")) return;
  delaySling = initDelaySling;
  if (anim) anim->SetTrigger("Slingshot");
}

void CatapultTrampoline::AudioCatapult() {
  if (audioManager) audioManager->PlayRandomly("SFX-Catapult");
}

void CatapultTrampoline::Reflect(eng::TypeBuilder<CatapultTrampoline>& t) {
  t.Field("readyToSling", &CatapultTrampoline::readyToSling)
      .Field("delaySling", &CatapultTrampoline::delaySling)
      .Field("initDelaySling", &CatapultTrampoline::initDelaySling)
      .Field("slingPower", &CatapultTrampoline::slingPower)
      .Field("anim", &CatapultTrampoline::anim)
      .Field("audioManager", &CatapultTrampoline::audioManager)
      .Op("AudioCatapult", &CatapultTrampoline::AudioCatapult);
}

}  // namespace game
