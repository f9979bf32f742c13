/*
 * Sells a totem's upgrades and applies its effects to whatever stands in its trigger. Contacts
 * drive it: an interaction leads to TryPurchase, while the player and enemies entering or leaving
 * update the flags and lists. Update runs the healing and the purchase pause from that state. The
 * effects hang on indexUpgrade, which is 0 until the first purchase. Two lists keep enemies apart:
 * those inside the zone, and those this totem has weakened and must give their maximum back.
 */
#include "Scripts/Crystal/CrystalTotemAuras.hpp"

#include <algorithm>
#include <string>

#include "Engine/Core/World.hpp"
#include "Engine/Physics/Collider2D.hpp"
#include "Engine/Render/SpriteRenderer.hpp"
#include "Engine/UI/FloatingText.hpp"
#include "Engine/Util/IntMath.hpp"
#include "Engine/Util/Log.hpp"
#include "Scripts/Audios/AudioManager.hpp"
#include "Scripts/CameraShake.hpp"
#include "Scripts/CollidePlayerChecker.hpp"
#include "Scripts/Enemy/EnemyHealth.hpp"
#include "Scripts/MoneyManager.hpp"
#include "Scripts/Player/PlayerHealth.hpp"
#include "Scripts/Tags.hpp"

namespace game {
namespace {

constexpr eng::Vec3 kNotEnoughOffset{1.3f, 0.45f, 0};
constexpr const char* kCueActivating = "Activating";

// Accepts a null object and acts only on a change, since Update calls it every frame.
void SetActive(eng::Object* o, bool on) {
  if (o && o->activeSelf() != on) o->SetActive(on);
}

bool Holds(const std::vector<eng::Handle<EnemyHealth>>& list, const EnemyHealth* enemy) {
  return std::any_of(list.begin(), list.end(), [enemy](const auto& h) { return h.Get() == enemy; });
}

// Empty handles are cleared out along with the given enemy, so entries that no longer lead to an
// enemy do not pile up.
void Drop(std::vector<eng::Handle<EnemyHealth>>& list, const EnemyHealth* enemy) {
  list.erase(std::remove_if(list.begin(), list.end(), [enemy](const auto& h) { return !h || h.Get() == enemy; }),
             list.end());
}

}  // namespace

void CrystalTotemAuras::Awake() {
  SetActive(healsParticleEffects.Get(), false);
  SetActive(outline.Get(), false);
}

// A lookup that finds nothing leaves its handle empty, and each use checks for that. The purchase
// pause is not cleared here, so its initial value also blocks buying for the first 2 s.
void CrystalTotemAuras::Start() {
  if (eng::Object* controller = world().FindWithTag(tags::kGameController))
    moneyManager = controller->GetComponent<MoneyManager>();
  if (eng::Object* player = world().FindWithTag(tags::kPlayer)) playerHealth = player->GetComponent<PlayerHealth>();
  if (eng::Object* camera = world().FindWithTag(tags::kMainCamera)) cameraShake = camera->GetComponent<CameraShake>();
  if (!audioManager) audioManager = GetComponentInChildren<AudioManager>(true);
  priceHeals = kFirstPrice;
  if (eng::ui::FloatingText* label = priceToUnlock.Get()) label->text = std::to_string(priceHeals);
}

void CrystalTotemAuras::Update() {
  const float dt = world().time().deltaTime;
  if (indexUpgrade > 0 && collideWithPlayer && totemHeals) {
    // The timer runs only for a bought healing totem with the player inside. Entering and leaving
    // both refill it, so stepping in and out never shortens the wait, and buying while inside
    // still leaves a full period before the first heal.
    delayHeal -= dt;
    if (delayHeal <= 0) {
      if (PlayerHealth* health = playerHealth.Get()) {
        // A whole percentage of a whole maximum: in floats 5 % of 100 comes to 4.9999995 and heals 4.
        const float amount = static_cast<float>(eng::Percent(health->maxHealth, indexUpgrade + kHealBasePercent));
        health->Healing(amount);
        eng::Log("Totem heals {}", amount);
      }
      // Refilled even when no PlayerHealth was found; any overshoot is dropped, so a long frame
      // heals once at most.
      delayHeal = initDelayHeals;
    }
  }
  SetActive(outline.Get(), collideWithPlayer);
  SetActive(priceIcons.Get(), indexUpgrade < kPurchases);
  if (delayBuy > 0) delayBuy = std::max(0.0f, delayBuy - dt);
}

// ---- Contacts ----

void CrystalTotemAuras::OnTriggerEnter2D(eng::Collider2D& other) {
  eng::Object& o = other.object();
  if (o.CompareTag(tags::kPlayerInterract)) {
    if (delayBuy <= 0 && indexUpgrade < kPurchases) {
      TryPurchase();
      // The pause follows a refused attempt too, which keeps the refusal text and shake from
      // repeating at every contact.
      delayBuy = kBuyPause;
    }
  } else if (o.CompareTag(tags::kPlayer)) {
    if (CollidePlayerChecker* checker = collidePlayerChecker.Get()) checker->collidePlayer = true;
    collideWithPlayer = true;
    delayHeal = initDelayHeals;
  } else if (o.CompareTag(tags::kEnemies) && totemWeakenEnemies) {
    EnemyHealth* enemy = o.GetComponent<EnemyHealth>();
    // An enemy already listed is skipped, so repeated entries do not add it twice.
    if (!enemy || Holds(enemiesInside, enemy)) return;
    enemiesInside.emplace_back(enemy);
    // Before the first purchase the enemy is only remembered; TryPurchase weakens it later.
    if (indexUpgrade > 0) Weaken(*enemy);
  }
}

void CrystalTotemAuras::OnTriggerExit2D(eng::Collider2D& other) {
  eng::Object& o = other.object();
  if (o.CompareTag(tags::kPlayer)) {
    if (CollidePlayerChecker* checker = collidePlayerChecker.Get()) checker->collidePlayer = false;
    collideWithPlayer = false;
    delayHeal = initDelayHeals;
  } else if (o.CompareTag(tags::kEnemies) && totemWeakenEnemies) {
    EnemyHealth* enemy = o.GetComponent<EnemyHealth>();
    if (!enemy) return;
    Drop(enemiesInside, enemy);
    // An enemy that leaves before the first purchase was never weakened here, so it has nothing to
    // be given back.
    if (Holds(enemiesWeakened, enemy)) GiveBack(*enemy);
  }
}

// ---- Purchase ----

void CrystalTotemAuras::TryPurchase() {
  // A missing MoneyManager is treated like too little money: the attempt is refused and neither
  // price nor upgrade count changes.
  MoneyManager* money = moneyManager.Get();
  if (!money || money->moneyTotal < priceHeals) {
    if (notEnoughMoneyText) world().Instantiate(*notEnoughMoneyText, transform().position() + kNotEnoughOffset);
    eng::Log("Not enough money");
    Shake();
    return;
  }
  // Paid at the current price, before it is raised below for the next purchase.
  money->DecreasingMoney(priceHeals);
  if (eng::SpriteRenderer* sprite = gameObjectSpriteRenderer.Get(); sprite && activeTotemSprites)
    sprite->sprite = activeTotemSprites;
  if (eng::Object* aura = healsAura.Get()) {
    SetActive(aura, true);
    eng::Vec3 scale = aura->transform().localScale();
    aura->transform().SetLocalScale({scale.x + kAuraGrowth, scale.y + kAuraGrowth, scale.z});
  }
  // The rise is added to the old price and its fraction is dropped: 50 + 65 = 115, then 115 + 149
  // = 264. The sixth purchase still raises the price, to 7383, but the purchase limit means it is
  // never charged.
  priceHeals = eng::AddWrap(priceHeals, eng::MulDiv(priceHeals, kPriceRisePercent, 100));
  if (eng::ui::FloatingText* label = priceToUnlock.Get()) label->text = std::to_string(priceHeals);
  SetActive(healsParticleEffects.Get(), true);
  // Raised before the check at the end of this method, which looks for a count of exactly 1; later
  // purchases do not go through the enemies inside again.
  indexUpgrade += 1;
  if (AudioManager* sounds = audioManager.Get()) sounds->PlayForLooping(kCueActivating);
  Shake();
  // Bought for the first time: what already stands inside is weakened now.
  if (indexUpgrade == 1 && totemWeakenEnemies)
    for (const auto& handle : std::vector<eng::Handle<EnemyHealth>>(enemiesInside))
      if (EnemyHealth* enemy = handle.Get()) Weaken(*enemy);
}

void CrystalTotemAuras::Shake() {
  if (CameraShake* shake = cameraShake.Get()) StartRoutine(shake->Shaking());
}

// ---- Weakening ----

void CrystalTotemAuras::Weaken(EnemyHealth& enemy) {
  if (Holds(enemiesWeakened, &enemy)) return;
  enemiesWeakened.emplace_back(&enemy);
  if (enemy.weakenedCount++ > 0) return;  // held by another zone already
  // The maximum has to be saved before it is cut. From 200 it drops to 140; a current health of
  // 180 is cut to 140, one of 90 stays at 90.
  enemy.initMaxHealth = enemy.maxHealth;
  enemy.maxHealth = eng::MulDiv(enemy.maxHealth, kWeakenedPercent, 100);
  if (enemy.currentHealth > enemy.maxHealth) enemy.currentHealth = enemy.maxHealth;
}

// Undoes one Weaken: this totem always forgets the enemy, but the maximum is restored only when
// the shared count falls to 0. With two totems holding it, the first release takes the count from
// 2 to 1 and stops there.
void CrystalTotemAuras::GiveBack(EnemyHealth& enemy) {
  Drop(enemiesWeakened, &enemy);
  if (enemy.weakenedCount <= 0 || --enemy.weakenedCount > 0) return;
  // What the run's growth added while weakened stays added.
  const std::int32_t grown = enemy.maxHealth - eng::MulDiv(enemy.initMaxHealth, kWeakenedPercent, 100);
  // Example: a saved maximum of 200 was cut to 140 and has since grown to 155. The growth is 155 -
  // 140 = 15, so the enemy leaves with 215. Current health is not touched.
  enemy.maxHealth = eng::AddWrap(enemy.initMaxHealth, grown);
}

void CrystalTotemAuras::Reflect(eng::TypeBuilder<CrystalTotemAuras>& t) {
  t.Field("totemHeals", &CrystalTotemAuras::totemHeals)
      .Field("totemWeakenEnemies", &CrystalTotemAuras::totemWeakenEnemies)
      .Field("healsAura", &CrystalTotemAuras::healsAura)
      .Field("gameObjectSpriteRenderer", &CrystalTotemAuras::gameObjectSpriteRenderer)
      .Field("activeTotemSprites", &CrystalTotemAuras::activeTotemSprites)
      .Field("healsParticleEffects", &CrystalTotemAuras::healsParticleEffects)
      .Field("priceIcons", &CrystalTotemAuras::priceIcons)
      .Field("outline", &CrystalTotemAuras::outline)
      .Field("priceToUnlock", &CrystalTotemAuras::priceToUnlock)
      .Field("notEnoughMoneyText", &CrystalTotemAuras::notEnoughMoneyText)
      .Field("initDelayHeals", &CrystalTotemAuras::initDelayHeals)
      .Field("collidePlayerChecker", &CrystalTotemAuras::collidePlayerChecker)
      .State("priceHeals", &CrystalTotemAuras::priceHeals)
      .State("indexUpgrade", &CrystalTotemAuras::indexUpgrade)
      .State("moneyManager", &CrystalTotemAuras::moneyManager)
      .State("playerHealth", &CrystalTotemAuras::playerHealth)
      .State("cameraShake", &CrystalTotemAuras::cameraShake)
      .State("audioManager", &CrystalTotemAuras::audioManager)
      .State("delayHeal", &CrystalTotemAuras::delayHeal)
      .State("collideWithPlayer", &CrystalTotemAuras::collideWithPlayer)
      .State("delayBuy", &CrystalTotemAuras::delayBuy)
      .State("enemiesInside", &CrystalTotemAuras::enemiesInside)
      .State("enemiesWeakened", &CrystalTotemAuras::enemiesWeakened);
}

}  // namespace game
