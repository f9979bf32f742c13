/*
 * Finds the character afresh on each update, copies its numbers into the panel's labels, then
 * decides whether the run summary shows. Update drives this in a fixed order: FindPlayer fills the
 * handles, ShowStats reads them, and the summary part turns the wallet's money into gold. The
 * result is kept in totalGoldObtainedAmount, which ClaimingDeadMoney later pays out. Claiming sets
 * claimingDeadMoney, and that flag holds the summary shut until ResetClaimingDeadMoney clears it.
 * The kill count takes another route: it is read from the preference store, which Awake sets to
 * zero.
 */
#include "Scripts/User Interface/UIPlayerStats.hpp"

#include <string>

#include "Engine/Core/Json.hpp"
#include "Engine/Core/MemberNames.hpp"
#include "Engine/Core/World.hpp"
#include "Engine/Prefs/PreferenceStore.hpp"
#include "Engine/UI/Image.hpp"
#include "Engine/UI/RectTransform.hpp"
#include "Engine/UI/Text.hpp"
#include "Engine/Util/IntMath.hpp"
#include "Scripts/GameManager.hpp"
#include "Scripts/Items/PlayerStatsCalculator.hpp"
#include "Scripts/MoneyManager.hpp"
#include "Scripts/ObjectNames.hpp"
#include "Scripts/Player/PlayerAttack.hpp"
#include "Scripts/Player/PlayerHealth.hpp"
#include "Scripts/Player/PlayerLevel.hpp"
#include "Scripts/Player/PlayerMovement.hpp"
#include "Scripts/PrefKeys.hpp"
#include "Scripts/SceneNames.hpp"
#include "Scripts/Tags.hpp"
#include "Scripts/Timer.hpp"
#include "Scripts/User Interface/HudNumberFormats.hpp"

namespace game {

namespace {
// The merchants' rest comes with the hideout.
const eng::KindName kMerchantsRest{"BluePortalMerchantsRest"};
// Both strings are looked up at run time, so renaming the type or its registered field still
// compiles here, but MerchantsResting would then return false.
const eng::FieldName kResting{"BluePortalMerchantsRest", "resting"};
}  // namespace
namespace {

// Position in deadScene, straight after the indices 0 to 2 that BiomePicture returns; the order of
// that content list has to match.
constexpr size_t kRestingPicture = 3;

// Writes only when the text differs, so the calls made every frame leave an unchanged label
// untouched. An unset label is skipped.
void SetLabel(const eng::Handle<eng::ui::Text>& label, std::string text) {
  if (eng::ui::Text* l = label.Get(); l && l->text != text) l->text = std::move(text);
}

// The summary picture of the biome a run ended in; npos keeps the one shown.
size_t BiomePicture(std::string_view scene) {
  // The hideout shares the jungle picture.
  if (scenes::IsJungleStage(scene) || scene == scenes::kBluePortal) return 0;
  if (scenes::IsDesertStage(scene)) return 1;
  if (scenes::IsSnowStage(scene)) return 2;
  // npos is not below any vector's size, so the range check in ShowPicture drops it and the
  // current picture stays.
  return std::string::npos;
}

}  // namespace

std::int32_t RunEndGold::total() const { return eng::AddWrap(base, bonus); }

// The bonus is taken from the already truncated base, not from the money. With 67 money at 10 %,
// base is 6 and bonus is 30 % of 6, cut to 1, so total() is 7; working from 6.7 would have given a
// bonus of 2.
RunEndGold ComputeRunEndGold(std::int32_t money, std::int32_t goldPercentage, bool resting) {
  RunEndGold gold;
  gold.base = eng::Percent(money, goldPercentage);
  if (resting) gold.bonus = eng::Percent(gold.base, UIPlayerStats::kRestingBonusPercent);
  return gold;
}

void UIPlayerStats::Awake() {
  // The count lives in the store, not in this object, so without the reset a value saved earlier
  // would show up in the new panel.
  eng::Prefs().SetInt(prefkeys::kKillCounter, 0);
  if (eng::Object* panel = playerStatsParent.Get())
    if (eng::ui::RectTransform* rect = panel->GetComponent<eng::ui::RectTransform>()) rect->anchoredPosition = {0, 0};
}

void UIPlayerStats::Start() {
  timer = GetComponent<Timer>();
  if (Timer* clock = timer.Get()) gameManager = clock->GetComponent<GameManager>();
  // Fallback when there is no Timer, or none with a GameManager. If this fails too, Update takes
  // the scene as not being the hideout and the resting summary stays shut.
  if (!gameManager) gameManager = GetComponent<GameManager>();
}

void UIPlayerStats::FindPlayer() {
  // Found every frame: the character is replaced on a revive's reload and after the menu.
  if (eng::Object* player = world().FindWithTag(tags::kPlayer)) {
    playerHealth = player->GetComponent<PlayerHealth>();
    playerAttack = player->GetComponent<PlayerAttack>();
    playerMovement = player->GetComponent<PlayerMovement>();
    playerLevel = player->GetComponent<PlayerLevel>();
  }
  // The calculator sits on an object with its own tag, so it needs a second lookup. When a lookup
  // finds no object, the handles from the previous frame are left as they are.
  if (eng::Object* body = world().FindWithTag(tags::kPlayerBody))
    playerStatsCalculator = body->GetComponent<PlayerStatsCalculator>();
  if (eng::Object* controller = world().Find(names::kGameManager)) money = controller->GetComponent<MoneyManager>();
}

// Every source is checked on its own: if one is missing, its fields and labels keep their last
// values while the others still update.
void UIPlayerStats::ShowStats() {
  if (const PlayerHealth* health = playerHealth.Get()) {
    currentHealth = health->currentHealth;
    maxHealth = health->maxHealth;
    currentShield = health->currentShield;
    maxShield = health->maxShield;
    SetLabel(textCurrentHealth, hudtext::Thousands(currentHealth));
    SetLabel(textMaxHealth, hudtext::Thousands(maxHealth));
    SetLabel(textCurrentShield, hudtext::Thousands(currentShield));
    SetLabel(textMaxShield, hudtext::Thousands(maxShield));
  }
  if (const PlayerAttack* swing = playerAttack.Get()) {
    attack = swing->maxRangeDamage;
    attackSpeed = swing->initDelayAttack;
    SetLabel(textAttack, std::to_string(attack));
    SetLabel(textAttackSpeed, hudtext::AttacksPerSecond(attackSpeed));
  }
  if (const PlayerMovement* movement = playerMovement.Get()) {
    moveSpeed = movement->moveSpeed;
    // The label drops the fraction while the field keeps it, so 7.8 shows as 7.
    SetLabel(textMoveSpeed, std::to_string(eng::TruncToInt(moveSpeed)));
  }
  killCounter = eng::Prefs().GetInt(prefkeys::kKillCounter);
  SetLabel(textKillCounter, std::to_string(killCounter));
  if (const PlayerStatsCalculator* stats = playerStatsCalculator.Get()) {
    critChance = stats->critChance;
    jumpAmount = stats->jumpQuota;
    SetLabel(textCritChance, hudtext::CritPercent(critChance));
    SetLabel(textJumpAmount, std::to_string(jumpAmount));
  }
  if (const PlayerLevel* level = playerLevel.Get()) {
    currentLevel = level->currentLevel;
    SetLabel(textCurrentLevel, std::to_string(currentLevel));
    if (eng::ui::Image* bar = levelExperienceBar.Get()) bar->SetFillAmount(level->LevelFill());
  }
}

void UIPlayerStats::Update() {
  FindPlayer();
  ShowStats();
  const PlayerHealth* health = playerHealth.Get();
  const MoneyManager* wallet = money.Get();
  // Without a PlayerHealth the player counts as not dead, so the summary does not open before a
  // character exists.
  const bool dead = health && health->isDead;
  const bool inRestingHideout = gameManager && gameManager->sceneName == scenes::kBluePortal;
  // The scene test comes first, so the lookup by name in MerchantsResting runs only in the
  // hideout.
  const bool resting = inRestingHideout && MerchantsResting();

  // After a claim the player is still dead or resting, so the flag has to close the summary here.
  // Returning early also keeps the total from being worked out again, which leaves it at 0.
  if (!(dead || resting) || claimingDeadMoney || !wallet) {
    ShowSummary(false);
    return;
  }
  const std::int32_t runMoney = wallet->moneyTotal;
  const std::int32_t percentage = wallet->goldPercentage;
  const RunEndGold gold = ComputeRunEndGold(runMoney, percentage, resting);
  // resting implies inRestingHideout, so at most one of these two calls runs in a frame.
  if (resting) ShowPicture(kRestingPicture);
  if (!inRestingHideout) ShowPicture(BiomePicture(world().activeSceneName()));
  ShowSummary(true);
  SetLabel(totalMoney, ": " + std::to_string(runMoney));
  // Refreshed each frame the summary is up, so the claim pays the same amount the labels show.
  totalGoldObtainedAmount = gold.total();
  if (resting) {
    SetLabel(totalGoldObtained, ":+" + std::to_string(gold.base) + " +" + std::to_string(gold.bonus));
    // The 30 in this text is typed out, not taken from kRestingBonusPercent; a change to the
    // constant needs a change here too.
    SetLabel(totalPercentage, ": " + std::to_string(percentage) +
                                  "%+ Bonus % from Resting (+30% from total Gold Obtained) + " +
                                  std::to_string(gold.bonus));
  } else {
    SetLabel(totalGoldObtained, ": +" + std::to_string(gold.base));
    SetLabel(totalPercentage, ": " + std::to_string(percentage) + "%");
  }
}

void UIPlayerStats::ClaimingDeadMoney() {
  MoneyManager* wallet = money.Get();
  if (!wallet) {
    if (eng::Object* controller = world().Find(names::kGameManager)) wallet = controller->GetComponent<MoneyManager>();
  }
  // Leaves the amount and the flag untouched, so the claim can be tried again.
  if (!wallet) return;
  // Pay first, then clear the amount; the other way round would pay 0. A second call before the
  // reset adds 0, because Update does not refill the amount while the flag is set.
  wallet->IncreasingGold(totalGoldObtainedAmount);
  totalGoldObtainedAmount = 0;
  wallet->DecreasingMoney(wallet->moneyTotal);
  ShowSummary(false);
  claimingDeadMoney = true;
}

bool UIPlayerStats::MerchantsResting() const {
  // The merchants' rest is read through its registered field, so the summary
  // needs nothing of the hideout's code.
  const eng::Object* rest = world().Find(names::kMerchantsRestManager);
  // Each step passes a null on, so a missing object, component or field ends in false.
  const eng::Component* manager = rest ? rest->GetComponent(kMerchantsRest) : nullptr;
  const eng::FieldInfo* field = manager ? manager->Type().FindField(kResting) : nullptr;
  if (!field) return false;
  const eng::Json value = field->write(manager);
  // The type is checked before the value is read, so a field that is not a boolean counts as not
  // resting.
  return value.is_boolean() && value.get<bool>();
}

void UIPlayerStats::ShowSummary(bool shown) {
  // SetActive is called only on a real change, since Update asks for the same state frame after
  // frame.
  if (eng::Object* panel = deadMoneyCalculation.Get(); panel && panel->activeSelf() != shown) panel->SetActive(shown);
}

void UIPlayerStats::ShowPicture(size_t index) {
  eng::ui::Image* picture = endingScene.Get();
  // A content list shorter than the index also leaves the picture as it is.
  if (picture && index < deadScene.size()) picture->sprite = deadScene[index];
}

// Content references are registered with Field, run-time values with State, and the two claim
// methods with Op. The names are plain strings, so renaming a member does not rename its entry.
void UIPlayerStats::Reflect(eng::TypeBuilder<UIPlayerStats>& t) {
  t.Field("textCurrentHealth", &UIPlayerStats::textCurrentHealth)
      .Field("textMaxHealth", &UIPlayerStats::textMaxHealth)
      .Field("textCurrentShield", &UIPlayerStats::textCurrentShield)
      .Field("textMaxShield", &UIPlayerStats::textMaxShield)
      .Field("textAttack", &UIPlayerStats::textAttack)
      .Field("textMoveSpeed", &UIPlayerStats::textMoveSpeed)
      .Field("textKillCounter", &UIPlayerStats::textKillCounter)
      .Field("textAttackSpeed", &UIPlayerStats::textAttackSpeed)
      .Field("textCritChance", &UIPlayerStats::textCritChance)
      .Field("textJumpAmount", &UIPlayerStats::textJumpAmount)
      .Field("textCurrentLevel", &UIPlayerStats::textCurrentLevel)
      .Field("levelExperienceBar", &UIPlayerStats::levelExperienceBar)
      .Field("playerStatsParent", &UIPlayerStats::playerStatsParent)
      .State("currentHealth", &UIPlayerStats::currentHealth)
      .State("maxHealth", &UIPlayerStats::maxHealth)
      .State("currentShield", &UIPlayerStats::currentShield)
      .State("maxShield", &UIPlayerStats::maxShield)
      .State("attack", &UIPlayerStats::attack)
      .State("moveSpeed", &UIPlayerStats::moveSpeed)
      .State("killCounter", &UIPlayerStats::killCounter)
      .State("attackSpeed", &UIPlayerStats::attackSpeed)
      .State("critChance", &UIPlayerStats::critChance)
      .State("jumpAmount", &UIPlayerStats::jumpAmount)
      .State("currentLevel", &UIPlayerStats::currentLevel)
      .State("playerAttack", &UIPlayerStats::playerAttack)
      .State("playerMovement", &UIPlayerStats::playerMovement)
      .State("playerStatsCalculator", &UIPlayerStats::playerStatsCalculator)
      .State("playerLevel", &UIPlayerStats::playerLevel)
      .State("timer", &UIPlayerStats::timer)
      .Field("deadMoneyCalculation", &UIPlayerStats::deadMoneyCalculation)
      .Field("totalMoney", &UIPlayerStats::totalMoney)
      .Field("totalPercentage", &UIPlayerStats::totalPercentage)
      .Field("totalGoldObtained", &UIPlayerStats::totalGoldObtained)
      .Field("deadScene", &UIPlayerStats::deadScene)
      .Field("endingScene", &UIPlayerStats::endingScene)
      .State("totalGoldObtainedAmount", &UIPlayerStats::totalGoldObtainedAmount)
      .State("claimingDeadMoney", &UIPlayerStats::claimingDeadMoney)
      .State("gameManager", &UIPlayerStats::gameManager)
      .State("money", &UIPlayerStats::money)
      .State("playerHealth", &UIPlayerStats::playerHealth)
      .Op("ClaimingDeadMoney", &UIPlayerStats::ClaimingDeadMoney)
      .Op("ResetClaimingDeadMoney", &UIPlayerStats::ResetClaimingDeadMoney);
}

}  // namespace game
