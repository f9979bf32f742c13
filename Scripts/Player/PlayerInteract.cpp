/*
 * Switches the interact trigger on and off with the control, and takes the character out of play
 * for a teleport. InterractThings and NotInterractThings share pressDropped, which the first sets
 * and the second clears. Teleporting switches off the capsule, runs PlayerTeleportEffects, holds
 * the body through HoldBody and asks the canvas for the fade. From then on Update compares the
 * loaded scene count with the one noted by HoldBody and lets the body go when they differ.
 */
#include "Scripts/Player/PlayerInteract.hpp"

#include "Engine/Anim/Animator.hpp"
#include "Engine/Core/Json.hpp"
#include "Engine/Core/MemberNames.hpp"
#include "Engine/Core/World.hpp"
#include "Engine/Physics/CapsuleCollider2D.hpp"
#include "Engine/Physics/Rigidbody2D.hpp"
#include "Engine/Render/SpriteRenderer.hpp"
#include "Scripts/Audios/AudioManager.hpp"
#include "Scripts/ObjectNames.hpp"
#include "Scripts/Player/PlayerHealth.hpp"
#include "Scripts/Player/PlayerStatus.hpp"

namespace game {
namespace {
// The screen fade belongs to the pause menu; the canvas answers it by name.
const eng::OperationName kFadeInFadeOut{"UIPauseMenu", "FadeInFadeOut"};
}  // namespace

void PlayerInteract::Awake() {
  playerHealth = GetComponent<PlayerHealth>();
  spriteRenderer = GetComponent<eng::SpriteRenderer>();
}

void PlayerInteract::Update() {
  // The teleport-out's hold ends with the scene it was made in.
  if (bodyHeld && world().scenesLoaded().size() != heldInScene) HoldBody(false);
}

// The status is normally reached through the health component; the direct lookup serves only a
// character without one. When no status is found the character counts as not frozen.
bool PlayerInteract::Frozen() const {
  const PlayerHealth* health = playerHealth.Get();
  const PlayerStatus* status = health ? health->playerStatus.Get() : GetComponent<PlayerStatus>();
  return status && status->freezing;
}

void PlayerInteract::InterractThings() {
  // Tested before Frozen(), so the drop outlasts the freeze itself; only a release through
  // NotInterractThings clears it.
  if (pressDropped) return;
  if (Frozen()) {
    pressDropped = true;
    return;
  }
  // This runs every frame of a hold, so the activeSelf check leaves a trigger that is already on
  // alone.
  if (eng::Object* trigger = interractTrigger.Get())
    if (!trigger->activeSelf()) trigger->SetActive(true);
}

void PlayerInteract::NotInterractThings() {
  pressDropped = false;
  if (eng::Object* trigger = interractTrigger.Get()) trigger->SetActive(false);
}

// The order matters: PlayerTeleportEffects is what fills uIPauseMenu, so it has to run before the
// canvas is asked to fade. Each collaborator is optional, and a missing one skips just its own
// step.
void PlayerInteract::Teleporting() {
  teleportingCrystal = true;
  if (PlayerHealth* health = playerHealth.Get())
    if (eng::CapsuleCollider2D* body = health->playerCol.Get()) body->SetEnabled(false);
  PlayerTeleportEffects();
  // The character's animation sends the crystal shards (CharacterCrystalTeleport).
  if (eng::Animator* anim = GetComponent<eng::Animator>()) anim->SetTrigger(kCrystalTeleportTrigger);
  // With the capsule off nothing supports the body any more, so it must stop being simulated in
  // this same call.
  HoldBody(true);
  if (eng::Object* canvas = uIPauseMenu.Get()) canvas->CallOperation(kFadeInFadeOut, kFadeDelay, *this);
  teleportingCrystal = false;
}

void PlayerInteract::PlayerTeleportEffects() {
  if (playerTeleportEffects) world().Instantiate(*playerTeleportEffects, transform().position());
  if (PlayerHealth* health = playerHealth.Get())
    if (AudioManager* sounds = health->audioManager.Get()) sounds->PlayForLooping(kDespawnCue);
  // Only the renderer is switched off. The object stays active, so Update can still notice the
  // scene change and end the hold.
  if (eng::SpriteRenderer* sprite = spriteRenderer.Get()) sprite->SetEnabled(false);
  // Looked up afresh on each teleport, so the handle refers to the canvas that exists now;
  // Teleporting reads it right after this method returns.
  uIPauseMenu = world().Find(names::kCanvasManager);
  if (eng::Object* canvas = uIPauseMenu.Get())
    if (eng::Object* hud = canvas->FindDescendant(names::kHud)) hud->SetActive(false);
}

void PlayerInteract::CharacterCrystalTeleport() {
  if (crystalSplatter)
    for (int i = 0; i < kCrystalShards; ++i) world().Instantiate(*crystalSplatter, transform().position());
  teleportingCrystal = false;
}

// Holding and releasing both go through here, which keeps bodyHeld, the noted scene count and the
// simulation switch in step. For example, a hold made at a count of 2 lasts until Update sees
// another count, such as 3.
void PlayerInteract::HoldBody(bool held) {
  bodyHeld = held;
  heldInScene = world().scenesLoaded().size();
  if (eng::Rigidbody2D* body = GetComponent<eng::Rigidbody2D>()) {
    // Speed is cleared before simulation stops, so the character doesn't carry on with its old
    // motion when simulation resumes.
    if (held) body->SetVelocity({0, 0});
    body->SetSimulated(!held);
  }
}

void PlayerInteract::Reflect(eng::TypeBuilder<PlayerInteract>& t) {
  t.Field("interractTrigger", &PlayerInteract::interractTrigger)
      .Field("crystalSplatter", &PlayerInteract::crystalSplatter)
      .Field("playerTeleportEffects", &PlayerInteract::playerTeleportEffects)
      .State("playerHealth", &PlayerInteract::playerHealth)
      .State("spriteRenderer", &PlayerInteract::spriteRenderer)
      .State("uIPauseMenu", &PlayerInteract::uIPauseMenu)
      .State("teleportingCrystal", &PlayerInteract::teleportingCrystal)
      .State("pressDropped", &PlayerInteract::pressDropped)
      .State("bodyHeld", &PlayerInteract::bodyHeld)
      .Op("InterractThings", &PlayerInteract::InterractThings)
      .Op("NotInterractThings", &PlayerInteract::NotInterractThings)
      .Op("Teleporting", &PlayerInteract::Teleporting)
      .Op("PlayerTeleportEffects", &PlayerInteract::PlayerTeleportEffects)
      .Op("CharacterCrystalTeleport", &PlayerInteract::CharacterCrystalTeleport);
}

}  // namespace game
