#include "Scripts/User Interface/UIPlayerStats.hpp"

#include <string>

#include "Engine/Core/Json.hpp"
#include "Engine/Core/MemberNames.hpp"
#include "Engine/Core/World.hpp"
#include "Engine/UI/Image.hpp"
#include "Engine/UI/Text.hpp"
#include "Engine/Util/IntMath.hpp"
#include "Scripts/GameManager.hpp"
#include "Scripts/MoneyManager.hpp"
#include "Scripts/ObjectNames.hpp"
#include "Scripts/Player/PlayerHealth.hpp"
#include "Scripts/SceneNames.hpp"
#include "Scripts/Tags.hpp"

namespace game {

namespace {
// The merchants' rest comes with the hideout.
const eng::FieldName kResting{"BluePortalMerchantsRest", "resting", eng::kKindMayBeAbsent};
}  // namespace
namespace {

constexpr size_t kRestingPicture = 3;

void SetLabel(const eng::Handle<eng::ui::Text>& label, std::string text) {
  if (eng::ui::Text* l = label.Get()) l->text = std::move(text);
}

// The summary picture of the biome a run ended in; npos keeps the one shown.
size_t BiomePicture(std::string_view scene) {
  if (scenes::IsJungleStage(scene) || scene == scenes::kBluePortal) return 0;
  if (scenes::IsDesertStage(scene)) return 1;
  if (scenes::IsSnowStage(scene)) return 2;
  return std::string::npos;
}

}  // namespace

std::int32_t RunEndGold::total() const { return eng::AddWrap(base, bonus); }

RunEndGold ComputeRunEndGold(std::int32_t money, std::int32_t goldPercentage, bool resting) {
  RunEndGold gold;
  gold.base = eng::Percent(money, goldPercentage);
  if (resting) gold.bonus = eng::Percent(gold.base, UIPlayerStats::kRestingBonusPercent);
  return gold;
}

void UIPlayerStats::Start() { gameManager = GetComponent<GameManager>(); }

void UIPlayerStats::Update() {
  if (eng::Object* player = world().FindWithTag(tags::kPlayer)) playerHealth = player->GetComponent<PlayerHealth>();
  if (eng::Object* controller = world().Find(names::kGameManager)) money = controller->GetComponent<MoneyManager>();
  const PlayerHealth* health = playerHealth.Get();
  const MoneyManager* wallet = money.Get();
  const bool dead = health && health->isDead;
  const bool inRestingHideout = gameManager && gameManager->sceneName == scenes::kBluePortal;
  const bool resting = inRestingHideout && MerchantsResting();

  if (!(dead || resting) || claimingDeadMoney || !wallet) {
    ShowSummary(false);
    return;
  }
  const std::int32_t runMoney = wallet->moneyTotal;
  const std::int32_t percentage = wallet->goldPercentage;
  const RunEndGold gold = ComputeRunEndGold(runMoney, percentage, resting);
  if (resting) ShowPicture(kRestingPicture);
  if (!inRestingHideout) ShowPicture(BiomePicture(world().activeSceneName()));
  ShowSummary(true);
  SetLabel(totalMoney, ": " + std::to_string(runMoney));
  totalGoldObtainedAmount = gold.total();
  if (resting) {
    SetLabel(totalGoldObtained, ":+" + std::to_string(gold.base) + " +" + std::to_string(gold.bonus));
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
  if (!wallet) return;
  wallet->IncreasingGold(totalGoldObtainedAmount);
  totalGoldObtainedAmount = 0;
  wallet->DecreasingMoney(wallet->moneyTotal);
  ShowSummary(false);
  claimingDeadMoney = true;
}

bool UIPlayerStats::MerchantsResting() const {
  // The merchants' rest is read through its registered field, so the summary
  // needs nothing of the hideout's code.
  const eng::Object* rest = world().Find(kMerchantsRestName);
  const eng::Component* manager = rest ? rest->GetComponent("BluePortalMerchantsRest") : nullptr;
  const eng::FieldInfo* field = manager ? manager->Type().FindField(kResting) : nullptr;
  if (!field) return false;
  const eng::Json value = field->write(manager);
  return value.is_boolean() && value.get<bool>();
}

void UIPlayerStats::ShowSummary(bool shown) {
  if (eng::Object* panel = deadMoneyCalculation.Get(); panel && panel->activeSelf() != shown) panel->SetActive(shown);
}

void UIPlayerStats::ShowPicture(size_t index) {
  eng::ui::Image* picture = endingScene.Get();
  if (picture && index < deadScene.size()) picture->sprite = deadScene[index];
}

void UIPlayerStats::Reflect(eng::TypeBuilder<UIPlayerStats>& t) {
  t.Field("deadMoneyCalculation", &UIPlayerStats::deadMoneyCalculation)
      .Field("totalMoney", &UIPlayerStats::totalMoney)
      .Field("totalPercentage", &UIPlayerStats::totalPercentage)
      .Field("totalGoldObtained", &UIPlayerStats::totalGoldObtained)
      .Field("deadScene", &UIPlayerStats::deadScene)
      .Field("endingScene", &UIPlayerStats::endingScene)
      .State("totalGoldObtainedAmount", &UIPlayerStats::totalGoldObtainedAmount)
      .State("claimingDeadMoney", &UIPlayerStats::claimingDeadMoney)
      .Field("gameManager", &UIPlayerStats::gameManager)
      .Field("money", &UIPlayerStats::money)
      .Field("playerHealth", &UIPlayerStats::playerHealth)
      .Op("ClaimingDeadMoney", &UIPlayerStats::ClaimingDeadMoney)
      .Op("ResetClaimingDeadMoney", &UIPlayerStats::ResetClaimingDeadMoney);
}

}  // namespace game
