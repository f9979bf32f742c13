#pragma once
// The stats panel on the gameplay controller's object: each frame while its
// object is active it writes the character's health, shield, attack, speed,
// kills, attack rate, critical chance, jumps and level into its labels (HUD
// number formats: hudtext), and the level bar's fill. It also carries the
// run summary: once the player is dead, or resting with the merchants in the
// hideout, it shows the run's money and the gold it turns into, and its claim
// button pays that gold.
//
// Gold to claim = money x goldPercentage / 100; resting adds 30 % of that on
// top. Both steps truncate, so 1,234 money at 10 % gives 123, or 123 + 36
// when resting.
#include <cstdint>
#include <vector>

#include "Engine/Core/Component.hpp"
#include "Engine/Render/Sprite.hpp"

namespace eng::ui {
class Image;
class Text;
}  // namespace eng::ui

namespace game {

class GameManager;
class MoneyManager;
class PlayerAttack;
class PlayerHealth;
class PlayerLevel;
class PlayerMovement;
class PlayerStatsCalculator;
class Timer;

// What a run that ends with `money` pays in gold.
struct RunEndGold {
  std::int32_t base = 0;   // money x goldPercentage / 100
  std::int32_t bonus = 0;  // the resting bonus, 30 % of base
  std::int32_t total() const;
};
RunEndGold ComputeRunEndGold(std::int32_t money, std::int32_t goldPercentage, bool resting);

class UIPlayerStats : public eng::Component {
  ENG_COMPONENT(UIPlayerStats)
 public:
  static constexpr std::int32_t kRestingBonusPercent = 30;

  // ---- The stats labels (content) ----
  eng::Handle<eng::ui::Text> textCurrentHealth, textMaxHealth, textCurrentShield, textMaxShield, textAttack,
      textMoveSpeed, textKillCounter, textAttackSpeed, textCritChance, textJumpAmount, textCurrentLevel;
  eng::Handle<eng::ui::Image> levelExperienceBar;
  eng::Handle<eng::Object> playerStatsParent;  // the panel, put at (0, 0) when created

  // ---- The values shown (state) ----
  std::int32_t currentHealth = 0, maxHealth = 0, currentShield = 0, maxShield = 0, attack = 0;
  float moveSpeed = 0;
  std::int32_t killCounter = 0;
  float attackSpeed = 0;  // the attack delay the rate is shown for
  float critChance = 0;
  std::int32_t jumpAmount = 0, currentLevel = 0;

  // ---- The run summary (content) ----
  eng::Handle<eng::Object> deadMoneyCalculation;  // the summary panel
  eng::Handle<eng::ui::Text> totalMoney;
  eng::Handle<eng::ui::Text> totalPercentage;
  eng::Handle<eng::ui::Text> totalGoldObtained;
  // Pictures by biome (Jungle, Desert, Snow) and, fourth, the merchants' rest.
  std::vector<eng::AssetRef<eng::Sprite>> deadScene;
  eng::Handle<eng::ui::Image> endingScene;

  // ---- State ----
  std::int32_t totalGoldObtainedAmount = 0;  // the gold the claim button pays
  bool claimingDeadMoney = false;            // paid already this run (until a revive)
  eng::Handle<GameManager> gameManager;
  eng::Handle<MoneyManager> money;
  eng::Handle<PlayerHealth> playerHealth;
  eng::Handle<PlayerAttack> playerAttack;
  eng::Handle<PlayerMovement> playerMovement;
  eng::Handle<PlayerStatsCalculator> playerStatsCalculator;
  eng::Handle<PlayerLevel> playerLevel;
  eng::Handle<Timer> timer;

  void Awake() override;
  void Start() override;
  void Update() override;

  void ClaimingDeadMoney();
  // A revived player may claim again when the run ends for good.
  void ResetClaimingDeadMoney() { claimingDeadMoney = false; }

  static void Reflect(eng::TypeBuilder<UIPlayerStats>& t);

 private:
  void FindPlayer();
  void ShowStats();
  bool MerchantsResting() const;
  void ShowSummary(bool shown);
  void ShowPicture(size_t index);
};

}  // namespace game
