/*
 * Keeps the player's health and shield, from hits and healing through death and revival.
 * TakeDamage runs a hit past immunity and the items that can cancel it, then raises the damaged
 * flag and lowers shield or health. Update does the rest frame by frame: it detects death, copies
 * the limits from playerStats, regenerates, and settles the flag through AfterHit. Death starts a
 * delayed routine that opens the dead menu, and ReviveMehanics stops that routine and brings the
 * player back. Effects, sounds and icons are optional; a missing handle skips them.
 */
#include "Scripts/Player/PlayerHealth.hpp"

#include <algorithm>
#include <cmath>

#include "Engine/Anim/Animator.hpp"
#include "Engine/Core/MemberNames.hpp"
#include "Engine/Core/Time.hpp"
#include "Engine/Core/World.hpp"
#include "Engine/Input/Input.hpp"
#include "Engine/Physics/CapsuleCollider2D.hpp"
#include "Engine/Physics/Collider2D.hpp"
#include "Engine/Render/SpriteRenderer.hpp"
#include "Engine/UI/FloatingText.hpp"
#include "Engine/Util/IntMath.hpp"
#include "Engine/Util/Log.hpp"
#include "Engine/Util/Random.hpp"
#include "Scripts/Audios/AudioManager.hpp"
#include "Scripts/CameraShake.hpp"
#include "Scripts/DamagePopup.hpp"
#include "Scripts/GameManager.hpp"
#include "Scripts/HealsTextPopup.hpp"
#include "Scripts/Items/ItemsSpawnedAuras.hpp"
#include "Scripts/Items/PlayerStatsCalculator.hpp"
#include "Scripts/MainMenu/AchievementsManager.hpp"
#include "Scripts/MoneyManager.hpp"
#include "Scripts/ObjectNames.hpp"
#include "Scripts/OpeningScene/AnalyticsManager.hpp"
#include "Scripts/Player/CharacterController2D.hpp"
#include "Scripts/Player/PlayerAbilities.hpp"
#include "Scripts/Player/PlayerItemsParticlesEffects.hpp"
#include "Scripts/Player/PlayerMovement.hpp"
#include "Scripts/Player/PlayerStatus.hpp"
#include "Scripts/Player/PlayerStatusGUI.hpp"
#include "Scripts/Tags.hpp"
#include "Scripts/User Interface/UIPauseMenu.hpp"
#include "Scripts/User Interface/UIPlayerStats.hpp"

namespace game {

namespace {
// The two strings have to match the class and the Op name registered in Reflect, as AfterHit
// schedules the call by this name.
const eng::OperationName kResetHurtEffect{"PlayerHealth", "ResetHurtEffect"};
// A zero-based index, so spawnedObjects needs at least nine entries before it is used.
constexpr int kChainmailEffectSlot = 8;
constexpr float kFreezeChance = 0.2f;
constexpr float kFreezeSeconds = 3;
constexpr float kHealPopupOffsetX = 1.9f;
constexpr float kShieldPopupOffsetX = 0.9f;
constexpr float kReviveEffectSeconds = 2;
}  // namespace

void PlayerHealth::Start() {
  spriteRenderer = GetComponent<eng::SpriteRenderer>();
  playerStatus = GetComponent<PlayerStatus>();
  playerAbilities = GetComponent<PlayerAbilities>();
  if (!anim) anim = GetComponent<eng::Animator>();
  if (!playerStatusGUI) playerStatusGUI = GetComponent<PlayerStatusGUI>();
  if (!itemsParticles) itemsParticles = object().root()->GetComponentInChildren<PlayerItemsParticlesEffects>(true);
  if (eng::Object* controller = world().FindWithTag(tags::kGameController))
    gameManager = controller->GetComponent<GameManager>();
  // The character's sound table sits on the character or on a child of it; a
  // reference set in content wins.
  if (!audioManager) audioManager = object().root()->GetComponentInChildren<AudioManager>(true);
  // Asks for the limits directly, because maxHealth and maxShield are not refreshed from
  // playerStats until Update runs.
  currentHealth = DerivedMaxHealth();
  currentShield = DerivedMaxShield();
  damaged = false;
  if (playerStats) healthRegen = playerStats->healthRegen;
}

std::int32_t PlayerHealth::DerivedMaxHealth() const { return playerStats ? playerStats->maxHealth : maxHealth; }
std::int32_t PlayerHealth::DerivedMaxShield() const { return playerStats ? playerStats->maxShield : maxShield; }

// The popup shows the requested amount, while the gain is capped: at 95 of 100, Healing(10) shows
// +10 and ends at 100.
void PlayerHealth::Healing(float healAmount) {
  if (isDead) return;
  ShowHealsPopup(kHealPopupOffsetX, "+" + std::to_string(static_cast<long>(std::lround(healAmount))), false);
  currentHealth = std::min(eng::AddWrap(currentHealth, eng::TruncToInt(healAmount)), DerivedMaxHealth());
}

void PlayerHealth::Shielding(std::int32_t shieldAmount) {
  if (isDead) return;
  ShowHealsPopup(kShieldPopupOffsetX, "+" + std::to_string(shieldAmount), true);
  currentShield = std::min(eng::AddWrap(currentShield, shieldAmount), DerivedMaxShield());
}

// ---- Hits ----

void PlayerHealth::TakeDamage(std::int32_t damageAmount, bool burn, bool freezing) {
  // Immunity is tested before everything else, so an immune player gets a popup but no item
  // effect, tint or damaged flag.
  if (immune) {
    ShowDamagePopup(0, true);
    return;
  }
  if (isDead) return;
  const PlayerStatsCalculator* stats = playerStats.Get();

  bool ambrosiaProc = false;
  // The random number is drawn only when the item is held. The immunity test above has already
  // passed, so this hit carries on and the new immunity covers later ones.
  if (stats && stats->ambrosia && eng::Rng().Value() < stats->ambrosiaChance) {
    if (eng::Object* effect = Spawn(ambrosiaEffect)) {
      auto* shown = effect->GetComponent<eng::SpriteRenderer>();
      if (shown && spriteRenderer) shown->sprite = spriteRenderer->sprite;
    }
    ResetImmuneDuration(static_cast<float>(stats->ambrosiaDuration));
    ambrosiaProc = true;
  }
  // Chainmail goes first, so a blocked hit does not reach the crystal heart. Either one returns
  // before damaged is set, which also skips the hurt tint, the delayed heals and the rewards in
  // AfterHit.
  if (TryChainmailBlock()) return;
  if (TryCrystalHeart(damageAmount)) return;

  if (eng::Object* camera = world().FindWithTag(tags::kMainCamera)) cameraShake = camera->GetComponent<CameraShake>();
  PlayCue("SFX-Damaged", false);
  // Only a flag: Update acts on it later, first in Regenerate and then in AfterHit, which clears
  // it.
  damaged = true;

  // The amounts are fixed now and applied after the wait, so a later change to the item's strength
  // does not alter a heal already under way.
  if (stats && stats->anvil) StartRoutine(DelayedShield(initDelayAnvil, stats->anvilHeals));
  if (stats && stats->honeyPotion) StartRoutine(DelayedHeal(initDelayHoneyPotion, stats->honeyPotionHeals));

  if (freezing && eng::Rng().Value() < kFreezeChance) {
    if (PlayerStatus* status = playerStatus.Get()) {
      status->initDelayFreeze = kFreezeSeconds;
      status->freezeDuration = kFreezeSeconds;
      status->freezing = true;
    }
    ShowStatus("Status-Freeze", kFreezeSeconds);
  }
  if (stats && stats->goldSack) Burst("Gold Sack", 5);
  if (stats && stats->lightArmor) Attach("Light Armor");
  if (stats && stats->barberWire) Attach("Barbed Wire");

  const PlayerAbilities* abilities = playerAbilities.Get();
  if (!(abilities && (abilities->activeM1 || abilities->activeM2)) && spriteRenderer) spriteRenderer->color = redColor;
  if (CameraShake* shake = cameraShake.Get()) shake->StartRoutine(shake->Shaking());

  if (bloodSplatter) {
    // Full damage is compared with health alone, before the shield takes its share. With 30
    // health, 29 damage gives one splatter and 30 gives four.
    const int copies = damageAmount < currentHealth ? 1 : 4;
    const eng::Vec3 at = transform().position();
    for (int i = 0; i < copies; ++i) world().Instantiate(*bloodSplatter, {at.x, at.y, 0}, transform().rotation());
  }

  // A shield takes half the damage, rounded down, and spares health while it holds: shield 40 hit
  // for 50 drops to 15. Shield 10 hit for 50 drops to -15, so 100 health becomes 85, the shield
  // becomes 0, and no number or burn follows.
  if (currentShield >= 1) {
    currentShield = eng::SubWrap(currentShield, damageAmount / 2);
    if (currentShield <= 0) {
      // A breaking shield passes its deficit on, and the hit ends there.
      currentHealth = eng::AddWrap(currentHealth, currentShield);
      currentShield = 0;
      return;
    }
  } else {
    // This can go below zero; the next Update sees that and, if a maximum is set, calls Die, which
    // puts it back to 0.
    currentHealth = eng::SubWrap(currentHealth, damageAmount);
  }
  ShowDamagePopup(damageAmount, false);
  if (burn)
    if (PlayerStatus* status = playerStatus.Get()) {
      status->SetupBurningEffect(true, damageAmount / 2);
      ShowStatus("Status-Burning", status->burnDuration);
    }
  if (ambrosiaProc) ShowDamagePopup(0, true);
}

// True tells TakeDamage to drop the hit. The block counts even when the effect or its sprite is
// missing, since only the picture depends on them.
bool PlayerHealth::TryChainmailBlock() {
  const PlayerStatsCalculator* stats = playerStats.Get();
  if (!stats || !stats->chainmail || !(eng::Rng().Value() < stats->chainmailChance / 100)) return false;
  Burst("Chainmail", 1);
  if (PlayerItemsParticlesEffects* effects = itemsParticles.Get();
      effects && !chainmailSprite.empty() && effects->spawnedObjects.size() > kChainmailEffectSlot) {
    if (eng::Object* shown = effects->spawnedObjects[kChainmailEffectSlot].Get()) {
      const auto pick = eng::Rng().Range(0, static_cast<std::int32_t>(chainmailSprite.size()));
      if (auto* sprite = shown->GetComponent<eng::SpriteRenderer>()) sprite->sprite = chainmailSprite[pick];
    }
  }
  ShowDamagePopup(0, false, "Blocked!");
  return true;
}

// Answers a hit that would use up all health by refilling instead, so the hit does not lead to
// Die. The shield is not counted: at 40 health, 40 damage can trigger it and 39 cannot, whatever
// the shield holds.
bool PlayerHealth::TryCrystalHeart(std::int32_t damageAmount) {
  const PlayerStatsCalculator* stats = playerStats.Get();
  if (!stats) return false;
  crystalHeartCounter = stats->crystalHeartCounter;
  if (!stats->crystalHeart || crystalHeartCounter <= 0 || damageAmount < currentHealth) return false;
  currentHealth = maxHealth;
  currentShield = maxShield;
  PlayCue("SFX-Revive", true);
  Spawn(crystalHeart);
  ResetImmuneDuration(kCrystalHeartImmuneSeconds);
  return true;
}

void PlayerHealth::ResetImmuneDuration(float dur) { StartRoutine(ImmuneWindow(dur)); }

// TakeDamage checks this flag first. It is switched on and off around the wait, for ambrosia, the
// crystal heart and a revive alike.
eng::Routine PlayerHealth::ImmuneWindow(float dur) {
  immune = true;
  co_await eng::WaitSeconds{dur};
  immune = false;
}

// Shielding and Healing test isDead after the wait, so a player who died meanwhile gains nothing,
// though the particles are still requested.
eng::Routine PlayerHealth::DelayedShield(float wait, std::int32_t amount) {
  co_await eng::WaitSeconds{wait};
  Burst("Anvil", 1);
  Shielding(amount);
}

eng::Routine PlayerHealth::DelayedHeal(float wait, std::int32_t amount) {
  co_await eng::WaitSeconds{wait};
  Burst("Honey Potion", 1);
  Healing(static_cast<float>(amount));
}

// ---- Frame ----

void PlayerHealth::Update() {
  if (eng::GetInput().DevKeyPressed(kTestDamageKey)) TakeDamage(100, false, true);
  // A body with no health configured yet (no maximum) is not a dead one.
  if (currentHealth <= 0 && !isDead && DerivedMaxHealth() > 0) Die();

  const PlayerStatsCalculator* stats = playerStats.Get();
  if (stats) {
    // These copies are overwritten every frame while playerStats is set; a lasting change of the
    // maximum has to be made there, as SetupMaxHealth does.
    maxHealth = stats->maxHealth;
    maxShield = stats->maxShield;
    healthRegen = stats->healthRegen;
  }
  // The limits above still follow playerStats during death, but regeneration, auras and hit
  // handling stop. The tint is reset here each frame, since AfterHit is no longer reached to
  // schedule it.
  if (isDead) {
    ResetHurtEffect();
    return;
  }
  // Regenerate has to come before AfterHit, because it also needs the damaged flag that AfterHit
  // clears.
  Regenerate();
  TouchAuras();
  // Brings health down when the maximum shrinks or SetupHealthRegen has overshot it.
  currentHealth = std::min(currentHealth, maxHealth);
  if (damaged) AfterHit();
  LightArmorBoost();
}

void PlayerHealth::Regenerate() {
  if (delayRegen < 0) delayRegen = 0;
  // While waiting, or at full health, a hit restarts the delay and other frames shorten it. With a
  // delay of 5 s, health below the maximum is topped up by healthRegen about every 5 s.
  if (delayRegen > 0 || currentHealth == maxHealth) {
    if (damaged)
      delayRegen = initDelayRegen;
    else
      delayRegen -= eng::Time().deltaTime;
    return;
  }
  Healing(healthRegen);
  const PlayerStatsCalculator* stats = playerStats.Get();
  if (stats && stats->herbalBandages) Burst("Herbal Bandages", 1);
  if (stats && stats->redGinseng) Burst("Red Ginseng", 1);
  delayRegen = initDelayRegen;
}

void PlayerHealth::TouchAuras() {
  const float dt = eng::Time().deltaTime;
  // The timers run only during contact and keep their value after it ends, so stepping out and
  // back in resumes the old wait. A timer at or below zero pays out at once.
  if (collideFurnace) {
    if (delayFurnace <= 0) {
      Shielding(shieldFurnace);
      delayFurnace = initDelayFurnace;
    } else {
      delayFurnace -= dt;
    }
  }
  if (collideWeepingFig) {
    if (delayWeepingFig <= 0) {
      Healing(static_cast<float>(healWeepingFig));
      delayWeepingFig = initDelayWeepingFig;
    } else {
      delayWeepingFig -= dt;
    }
  }
}

void PlayerHealth::AfterHit() {
  // Clearing the flag keeps the rewards below from repeating next frame. Several hits before one
  // Update are paid as one.
  damaged = false;
  Invoke(kResetHurtEffect, kHurtTintSeconds);
  const PlayerStatsCalculator* stats = playerStats.Get();
  if (!stats) return;
  if (stats->goldSack) {
    if (eng::Object* holder = world().Find(names::kGameManager))
      if (auto* money = holder->GetComponent<MoneyManager>()) money->AddingMoney(stats->goldAmount);
  }
  if (stats->armorPlate) Burst("Armor Plate", 1);
  if (stats->lightArmor) durLightArmor = initDurLightArmor;
}

void PlayerHealth::LightArmorBoost() {
  const PlayerStatsCalculator* stats = playerStats.Get();
  PlayerMovement* movement = playerMovement.Get();
  if (!stats || !stats->lightArmor || durLightArmor <= 0) return;
  durLightArmor -= eng::Time().deltaTime;
  if (!movement) return;
  // Past zero the boost ends and the base speed returns. Before that, the increment is added only
  // while the speed equals the base: 5 plus 2 gives 7, and 7 no longer matches, so later frames
  // and further hits do not stack it.
  if (durLightArmor < 0) {
    durLightArmor = 0;
    movement->moveSpeed = stats->moveSpeed;
  } else if (movement->moveSpeed == stats->moveSpeed) {
    movement->moveSpeed += stats->moveSpeedIncrements;
  }
  if (durLightArmor > 0) ShowStatus("Buff-MovementUp", initDurLightArmor);
}

void PlayerHealth::ShowStatus(const std::string& name, float seconds) {
  if (PlayerStatusGUI* icons = playerStatusGUI.Get()) icons->SpawnDisplayStatusGUI(name, seconds);
}

// ---- Death and revival ----

void PlayerHealth::Die() {
  PlayCue("SFX-Dead", false);
  eng::Log("Dead!");
  // Update tests this flag, so Die does not run again on the next frame.
  isDead = true;
  if (eng::Animator* animator = anim.Get()) animator->SetBool("isDead", true);
  if (eng::CapsuleCollider2D* body = playerCol.Get()) body->SetEnabled(false);
  if (UIPauseMenu* menu = PauseMenu()) menu->playersDead = true;
  if (GameManager* controller = gameManager.Get()) controller->AdsDisable();
  if (AchievementsManager* achievements = AchievementsManager::Find())
    achievements->IncrementingToUnlockAchievements("Die");
  // The handle is kept so that ReviveMehanics can stop the routine before the dead menu opens.
  deadSceneRoutine = StartRoutine(DeadScene(kDeadMenuDelay));
  currentHealth = 0;
}

eng::Object* PlayerHealth::FindOnCanvas(std::string_view name) const {
  const eng::Object* canvas = world().Find(names::kCanvasManager);
  return canvas ? canvas->FindDescendant(name) : nullptr;
}

// The HUD is hidden before the wait and the menu follows after it. Without a pause menu the game
// is still halted, through the time scale.
eng::Routine PlayerHealth::DeadScene(float wait) {
  const std::int32_t scenes = gameManager ? gameManager->sceneLoadedCounter : 0;
  AnalyticsManager::Instance().IntParameterAnalytics(analyticsnames::kDeadDataSceneLoadedCounter, object().name(),
                                                     scenes);
  if (eng::Object* hud = FindOnCanvas(names::kHud)) hud->SetActive(false);
  co_await eng::WaitSeconds{wait};
  if (UIPauseMenu* menu = PauseMenu()) {
    menu->Pause();
    menu->DeadMenu();
  } else {
    world().SetTimeScale(0);
  }
}

UIPauseMenu* PlayerHealth::PauseMenu() const {
  eng::Object* canvas = world().Find(names::kCanvasManager);
  return canvas ? canvas->GetComponent<UIPauseMenu>() : nullptr;
}

void PlayerHealth::ReviveMehanics() {
  if (!isDead) return;
  // Without this, a revive during the wait would be followed by the dead menu.
  StopRoutine(deadSceneRoutine);
  if (eng::Object* controller = world().FindWithTag(tags::kGameController))
    if (UIPlayerStats* summary = controller->GetComponent<UIPlayerStats>()) summary->ResetClaimingDeadMoney();
  // The dead screen closes into play; a revive before it opened brings the HUD back.
  if (UIPauseMenu* menu = PauseMenu()) {
    menu->Revived();
    menu->TurnOnHUD();
  } else if (eng::Object* hud = FindOnCanvas(names::kHud)) {
    hud->SetActive(true);
  }
  eng::Log("Revived!");
  world().SetTimeScale(1);
  // Health has to be above zero before the next Update, which would otherwise call Die again once
  // isDead is cleared.
  currentHealth = maxHealth = DerivedMaxHealth();
  currentShield = maxShield = DerivedMaxShield();
  if (eng::Object* merchant = deadSceneMerchantsSpawned.Get()) world().Destroy(merchant);
  deadSceneMerchantsSpawned = {};
  isDead = false;
  wasDead = false;
  if (eng::Animator* animator = anim.Get()) {
    animator->SetBool("isDead", false);
    animator->SetTrigger("isAlive");
  }
  ReactivateBodyCollider();
  PlayCue("SFX-Revive", true);
  if (eng::Object* angel = Spawn(reviveEffects)) {
    angel->SetName("Revives-Angel");
    world().Destroy(angel, kReviveEffectSeconds);
  }
  if (GameManager* controller = gameManager.Get()) controller->AdsEnable();
  ResetImmuneDuration(kReviveImmuneSeconds);
}

void PlayerHealth::SpawningDeadSceneMerchant() {
  const PlayerMovement* movement = playerMovement.Get();
  const CharacterController2D* controller = movement ? movement->charController.Get() : nullptr;
  if (controller && !controller->m_Grounded) return;
  if (eng::Object* merchant = Spawn(deadSceneMerchants)) deadSceneMerchantsSpawned = merchant;
}

void PlayerHealth::ReactivateBodyCollider() {
  if (eng::CapsuleCollider2D* body = playerCol.Get()) body->SetEnabled(true);
}

void PlayerHealth::ResetDeadAnimationBoolean() {
  if (eng::Animator* animator = anim.Get()) animator->SetBool("isDead", false);
}

void PlayerHealth::ResetHurtEffect() {
  // Always white, not the colour from before the hit.
  if (eng::SpriteRenderer* sprite = spriteRenderer.Get()) sprite->color = eng::Color::White();
}

void PlayerHealth::SetupHealthRegen(float tempHealthRegen) {
  healthRegen += tempHealthRegen;
  // Adds 15% of the maximum, cut to a whole number: 90 gives 13. There is no cap here; Update
  // applies it on its next pass if the player is alive.
  currentHealth = eng::AddWrap(currentHealth, eng::TruncToInt(static_cast<float>(maxHealth) * 0.15f));
}

void PlayerHealth::SetupMaxHealth(std::int32_t incMaxHealth) {
  // Changes the limit at its source; maxHealth picks it up in the next Update, and current health
  // stays as it is.
  if (PlayerStatsCalculator* stats = playerStats.Get()) stats->maxHealth = eng::AddWrap(stats->maxHealth, incMaxHealth);
}

// ---- Contacts ----

void PlayerHealth::OnTriggerEnter2D(eng::Collider2D& other) {
  const eng::Object& touched = other.object();
  if (touched.CompareTag(tags::kDamagingObstacle)) {
    // Multiplying first matters in whole numbers: 150 gives 30, whereas 20 / 100 on its own is 0.
    TakeDamage(maxHealth * 20 / 100, false, false);
  } else if (touched.CompareTag(tags::kWeepingFig)) {
    collideWeepingFig = true;
    if (const ItemsSpawnedAuras* aura = touched.GetComponent<ItemsSpawnedAuras>()) healWeepingFig = aura->amount;
  } else if (touched.CompareTag(tags::kFurnace)) {
    collideFurnace = true;
    if (const ItemsSpawnedAuras* aura = touched.GetComponent<ItemsSpawnedAuras>()) shieldFurnace = aura->amount;
  }
  // Tested by name and outside the chain above, so a tagged object can also trigger this move to
  // one unit above the spawn point.
  if (touched.name() == names::kPlayerBorderCollider) {
    if (eng::Object* spawn = world().Find(names::kSpawnPoint)) {
      const eng::Vec3 at = spawn->transform().position();
      transform().SetPosition({at.x, at.y + 1, 0});
    }
  }
}

void PlayerHealth::OnTriggerExit2D(eng::Collider2D& other) {
  const eng::Object& touched = other.object();
  if (touched.CompareTag(tags::kWeepingFig)) collideWeepingFig = false;
  if (touched.CompareTag(tags::kFurnace)) collideFurnace = false;
}

// ---- Effects ----

eng::Object* PlayerHealth::Spawn(const eng::AssetRef<eng::Template>& tmpl) {
  if (!tmpl) return nullptr;
  return world().Instantiate(*tmpl, transform().position(), transform().rotation());
}

void PlayerHealth::Burst(const std::string& itemsName, std::int32_t amount) {
  if (PlayerItemsParticlesEffects* effects = itemsParticles.Get())
    effects->SpawnItemsParticles(itemsName, false, transform(), amount);
}

void PlayerHealth::Attach(const std::string& itemsName) {
  if (PlayerItemsParticlesEffects* effects = itemsParticles.Get())
    effects->SpawnItemsParticles(itemsName, true, transform(), 1);
}

// A replacement text wins over the immune wording, which wins over the number. The parameter hides
// the member of the same name, so the popup follows what the caller passes rather than the current
// immunity.
void PlayerHealth::ShowDamagePopup(std::int32_t damage, bool immune, const std::string& textInstead) {
  const std::string text = !textInstead.empty() ? textInstead : immune ? "Immune!" : std::to_string(damage);
  ++damagePopupsShown;
  lastDamagePopup = text;
  eng::Object* popup = Spawn(damagePopupText);
  if (!popup) return;
  if (auto* numbers = popup->GetComponent<DamagePopup>()) numbers->SetTextPlayer(damage, immune);
  // A block reads as a word in the hurt colour.
  if (!textInstead.empty())
    if (auto* label = popup->GetComponentInChildren<eng::ui::FloatingText>(true)) label->text = text;
}

void PlayerHealth::ShowHealsPopup(float xOffset, const std::string& text, bool shield) {
  if (!healsTextPopup) return;
  const eng::Vec3 at = transform().position();
  // The offset sets how far to the right the popup appears: 1.9 for heals and 0.9 for shields, so
  // the two do not start on the same spot.
  eng::Object* popup = world().Instantiate(*healsTextPopup, {at.x + xOffset, at.y, 0});
  if (auto* heals = popup ? popup->GetComponent<HealsTextPopup>() : nullptr) heals->SetupText(text, shield, !shield);
}

void PlayerHealth::PlayCue(const std::string& cue, bool looping) {
  AudioManager* sounds = audioManager.Get();
  if (!sounds) return;
  if (looping)
    sounds->PlayForLooping(cue);
  else
    sounds->PlayRandomly(cue);
}

// Gives a fraction, 30 of 120 being 0.25, and 0 when the maximum is 0 to avoid dividing by it. It
// is not clamped, so between a hit and the next Update it can be negative.
float PlayerHealth::GetHealthValue() const {
  return maxHealth == 0 ? 0.0f : static_cast<float>(currentHealth) / static_cast<float>(maxHealth);
}
float PlayerHealth::GetShieldValue() const {
  return maxShield == 0 ? 0.0f : static_cast<float>(currentShield) / static_cast<float>(maxShield);
}

void PlayerHealth::Reflect(eng::TypeBuilder<PlayerHealth>& t) {
  t.Field("playerStats", &PlayerHealth::playerStats)
      .Field("playerMovement", &PlayerHealth::playerMovement)
      .Field("playerStatusGUI", &PlayerHealth::playerStatusGUI)
      .State("spriteRenderer", &PlayerHealth::spriteRenderer)
      .Field("audioManager", &PlayerHealth::audioManager)
      .State("maxHealth", &PlayerHealth::maxHealth)
      .State("currentHealth", &PlayerHealth::currentHealth)
      .State("maxShield", &PlayerHealth::maxShield)
      .State("currentShield", &PlayerHealth::currentShield)
      .State("healthRegen", &PlayerHealth::healthRegen)
      .State("delayRegen", &PlayerHealth::delayRegen)
      .Field("initDelayRegen", &PlayerHealth::initDelayRegen)
      .State("immune", &PlayerHealth::immune)
      .State("damaged", &PlayerHealth::damaged)
      .State("isDead", &PlayerHealth::isDead)
      .State("wasDead", &PlayerHealth::wasDead)
      .State("crystalHeartCounter", &PlayerHealth::crystalHeartCounter)
      .Field("redColor", &PlayerHealth::redColor)
      .Field("playerCol", &PlayerHealth::playerCol)
      .Field("bloodSplatter", &PlayerHealth::bloodSplatter)
      .Field("damagePopupText", &PlayerHealth::damagePopupText)
      .Field("healsTextPopup", &PlayerHealth::healsTextPopup)
      .Field("reviveEffects", &PlayerHealth::reviveEffects)
      .Field("ambrosiaEffect", &PlayerHealth::ambrosiaEffect)
      .Field("deadSceneMerchants", &PlayerHealth::deadSceneMerchants)
      .State("deadSceneMerchantsSpawned", &PlayerHealth::deadSceneMerchantsSpawned)
      .Field("chainmailSprite", &PlayerHealth::chainmailSprite)
      .State("healWeepingFig", &PlayerHealth::healWeepingFig)
      .State("shieldFurnace", &PlayerHealth::shieldFurnace)
      .Field("initDelayWeepingFig", &PlayerHealth::initDelayWeepingFig)
      .State("delayWeepingFig", &PlayerHealth::delayWeepingFig)
      .Field("initDelayFurnace", &PlayerHealth::initDelayFurnace)
      .State("delayFurnace", &PlayerHealth::delayFurnace)
      .State("collideWeepingFig", &PlayerHealth::collideWeepingFig)
      .State("collideFurnace", &PlayerHealth::collideFurnace)
      .Field("initDelayAnvil", &PlayerHealth::initDelayAnvil)
      .Field("initDelayHoneyPotion", &PlayerHealth::initDelayHoneyPotion)
      .Field("initDurLightArmor", &PlayerHealth::initDurLightArmor)
      .State("durLightArmor", &PlayerHealth::durLightArmor)
      .Field("crystalHeart", &PlayerHealth::crystalHeart)
      .Field("anim", &PlayerHealth::anim)
      .Op("Healing", &PlayerHealth::Healing)
      .Op("Shielding", &PlayerHealth::Shielding)
      .Op("ResetImmuneDuration", &PlayerHealth::ResetImmuneDuration)
      .Op("ReviveMehanics", &PlayerHealth::ReviveMehanics)
      .Op("SetupHealthRegen", &PlayerHealth::SetupHealthRegen)
      .Op("SetupMaxHealth", &PlayerHealth::SetupMaxHealth)
      .Op("SpawningDeadSceneMerchant", &PlayerHealth::SpawningDeadSceneMerchant)
      .Op("ReactivateBodyCollider", &PlayerHealth::ReactivateBodyCollider)
      .Op("ResetDeadAnimationBoolean", &PlayerHealth::ResetDeadAnimationBoolean)
      .Op("ResetHurtEffect", &PlayerHealth::ResetHurtEffect);
}

}  // namespace game
