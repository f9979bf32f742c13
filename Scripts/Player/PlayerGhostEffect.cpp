/*
 * Leaves short-lived copies of an object's sprite behind it. Update asks Trails whether this frame
 * counts and, if so, runs one step of MakeGhost, which either lowers ghostDelay or spawns a copy.
 * The countdown stands still on frames that do not trail, unless MakeGhost is called from
 * elsewhere. Start looks up the sprite and the abilities; the handles for stance, movement and
 * controller are not looked up here and have to be set beforehand.
 */
#include "Scripts/Player/PlayerGhostEffect.hpp"

#include "Engine/Core/Time.hpp"
#include "Engine/Core/World.hpp"
#include "Engine/Render/SpriteRenderer.hpp"
#include "Scripts/ObjectNames.hpp"
#include "Scripts/Player/CharacterAttackStance.hpp"
#include "Scripts/Player/CharacterController2D.hpp"
#include "Scripts/Player/PlayerAbilities.hpp"
#include "Scripts/Player/PlayerMovement.hpp"

namespace game {

void PlayerGhostEffect::Start() {
  playerAbilities = GetComponent<PlayerAbilities>();
  // Every object that trails reads its sprite's colour, not only the player.
  spriteRenderer = GetComponent<eng::SpriteRenderer>();
}

bool PlayerGhostEffect::Trails() const {
  if (!ObjectIsPlayer) return true;
  const CharacterController2D* motor = characterController2D.Get();
  const PlayerMovement* movement = playerMovement.Get();
  // A missing controller counts as airborne and away from walls, so the player then trails unless
  // the check at the end stops it.
  const bool grounded = motor && motor->m_Grounded;
  const bool sliding = movement && movement->isSliding;
  const bool againstWall = motor && motor->isTouchingWall;
  if ((grounded && !sliding) || againstWall) {
    const CharacterAttackStance* stance = characterAttackStance.Get();
    return stance && stance->attacking;
  }
  const PlayerAbilities* abilities = playerAbilities.Get();
  return !(object().name() == names::kCharacterDual && abilities && abilities->activeM2);
}

void PlayerGhostEffect::Update() {
  if (Trails()) MakeGhost();
}

void PlayerGhostEffect::MakeGhost() {
  // The test precedes the subtraction, so the spawn falls on the call after the delay is used up.
  // With 0.05 and frames of 0.016 s, four calls take it to -0.014 and the fifth spawns.
  if (ghostDelay > 0) {
    ghostDelay -= eng::Time().deltaTime;
    return;
  }
  ghostDelay = initGhostDelay;
  if (!ghost) return;
  eng::Object* copy = world().Instantiate(*ghost, transform().position(), transform().rotation());
  if (!copy) return;
  if (eng::SpriteRenderer* image = copy->GetComponent<eng::SpriteRenderer>()) {
    if (const eng::SpriteRenderer* own = spriteRenderer.Get()) {
      // The copy keeps the look of this moment; later changes to the object's own sprite do not
      // reach it.
      image->sprite = own->sprite;
      image->color = own->color;
      image->flipX = own->flipX;
    }
  }
  world().Destroy(copy, kGhostSeconds);
}

// New ghosts take on this colour too, since MakeGhost copies it from the same sprite.
void PlayerGhostEffect::SetColorSpriteRenderer(int index) {
  eng::SpriteRenderer* own = spriteRenderer.Get();
  if (!own) return;
  switch (index) {
    case 0:
      own->color = eng::Color{1, 1, 1, 1};
      break;
    case 1:
      own->color = colorRed;
      break;
    case 2:
      own->color = colorGold;
      break;
    case 3:
      own->color = colorCrystalPurple;
      break;
    default:
      break;
  }
}

void PlayerGhostEffect::Reflect(eng::TypeBuilder<PlayerGhostEffect>& t) {
  t.Field("ObjectIsPlayer", &PlayerGhostEffect::ObjectIsPlayer)
      .Field("initGhostDelay", &PlayerGhostEffect::initGhostDelay)
      .Field("ghost", &PlayerGhostEffect::ghost)
      .Field("characterAttackStance", &PlayerGhostEffect::characterAttackStance)
      .Field("playerMovement", &PlayerGhostEffect::playerMovement)
      .Field("characterController2D", &PlayerGhostEffect::characterController2D)
      .Field("colorRed", &PlayerGhostEffect::colorRed)
      .Field("colorGold", &PlayerGhostEffect::colorGold)
      .Field("colorCrystalPurple", &PlayerGhostEffect::colorCrystalPurple)
      .State("ghostDelay", &PlayerGhostEffect::ghostDelay)
      .State("playerAbilities", &PlayerGhostEffect::playerAbilities)
      .State("spriteRenderer", &PlayerGhostEffect::spriteRenderer)
      .Op("MakeGhost", &PlayerGhostEffect::MakeGhost)
      .Op("SetColorSpriteRenderer", &PlayerGhostEffect::SetColorSpriteRenderer);
}

}  // namespace game
