#pragma once
// A crystal totem: a stage fixture the player buys with money by pressing
// interact at it (at most once every 2 s, six times in all, for 50, 115, 264,
// 607, 1396 and 3210). Once bought it lights up and shows its aura, which
// grows with each purchase, and acts on what stands in its zone:
//   - a healing totem (`totemHeals`) heals the player (index + 4) % of the
//     maximum health every `initDelayHeals` seconds, the first a period after
//     the player comes in;
//   - a weakening totem (`totemWeakenEnemies`) holds each enemy inside at
//     70 % of its maximum health (its current health cut down to that) and
//     gives the maximum back as it leaves, the current health staying.
//
// An unbought totem acts on nobody: enemies already inside when it is first
// bought are weakened then. However many weakening zones hold an enemy, it is
// weakened once (`EnemyHealth.weakenedCount`), and the maximum comes back
// only when the last lets go: its true maximum, with what the run's growth
// added meanwhile.
#include <cstdint>
#include <vector>

#include "Engine/Core/Component.hpp"
#include "Engine/Core/Template.hpp"
#include "Engine/Render/Sprite.hpp"

namespace eng {
class SpriteRenderer;
namespace ui {
class FloatingText;
}
}  // namespace eng

namespace game {

class AudioManager;
class CameraShake;
class CollidePlayerChecker;
class EnemyHealth;
class MoneyManager;
class PlayerHealth;

class CrystalTotemAuras : public eng::Component {
  ENG_COMPONENT(CrystalTotemAuras)
 public:
  static constexpr std::int32_t kFirstPrice = 50;
  static constexpr std::int32_t kPriceRisePercent = 130;
  static constexpr std::int32_t kPurchases = 6;
  static constexpr float kBuyPause = 2;       // seconds between two purchase attempts
  static constexpr float kAuraGrowth = 0.8f;  // local scale added on x and y per purchase
  static constexpr std::int32_t kWeakenedPercent = 70;
  static constexpr std::int32_t kHealBasePercent = 4;  // + the purchases made

  // ---- Content ----
  bool totemHeals = false;
  bool totemWeakenEnemies = false;
  eng::Handle<eng::Object> healsAura;  // hidden until bought
  eng::Handle<eng::SpriteRenderer> gameObjectSpriteRenderer;
  eng::AssetRef<eng::Sprite> activeTotemSprites;
  eng::Handle<eng::Object> healsParticleEffects, priceIcons, outline;
  eng::Handle<eng::ui::FloatingText> priceToUnlock;
  eng::AssetRef<eng::Template> notEnoughMoneyText;
  float initDelayHeals = 1.4f;
  eng::Handle<CollidePlayerChecker> collidePlayerChecker;

  // ---- Run-time state ----
  std::int32_t priceHeals = kFirstPrice;
  std::int32_t indexUpgrade = 0;
  eng::Handle<MoneyManager> moneyManager;
  eng::Handle<PlayerHealth> playerHealth;
  eng::Handle<CameraShake> cameraShake;
  eng::Handle<AudioManager> audioManager;
  float delayHeal = 0;
  bool collideWithPlayer = false;
  float delayBuy = kBuyPause;
  std::vector<eng::Handle<EnemyHealth>> enemiesInside;
  std::vector<eng::Handle<EnemyHealth>> enemiesWeakened;  // by this totem, to give back

  void Awake() override;
  void Start() override;
  void Update() override;
  void OnTriggerEnter2D(eng::Collider2D& other) override;
  void OnTriggerExit2D(eng::Collider2D& other) override;

  static void Reflect(eng::TypeBuilder<CrystalTotemAuras>& t);

 private:
  void TryPurchase();
  void Shake();
  void Weaken(EnemyHealth& enemy);
  void GiveBack(EnemyHealth& enemy);
};

}  // namespace game
