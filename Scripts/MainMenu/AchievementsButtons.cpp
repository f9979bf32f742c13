/*
 * Runs one achievement tier's claim button in the menu. Start reads the progress count and the
 * claim mark from the preference store and settles `status_` as claimed, claimable or locked,
 * which decides the cover and the button's look. ClaimingRewards acts on a claimable tier alone:
 * it stores the mark, plays the sounds, shows the claimed look and pays out. The status is not
 * worked out again in Update, so progress made after Start does not open a locked tier.
 */
#include "Scripts/MainMenu/AchievementsButtons.hpp"

#include <algorithm>

#include "Engine/Core/World.hpp"
#include "Engine/Input/Input.hpp"
#include "Engine/Input/InputBindings.hpp"
#include "Engine/Prefs/PreferenceStore.hpp"
#include "Engine/UI/Button.hpp"
#include "Engine/UI/Image.hpp"
#include "Engine/UI/Text.hpp"
#include "Engine/Util/Log.hpp"
#include "Scripts/Audios/AudioManager.hpp"
#include "Scripts/MainMenu/AchievementsManager.hpp"
#include "Scripts/MainMenu/BaseAchievementsRewards.hpp"
#include "Scripts/MoneyManager.hpp"
#include "Scripts/PrefKeys.hpp"
#include "Scripts/Tags.hpp"

namespace game {

namespace {
// Looked up by name once: a name lookup walks the key table.
int LogTierKeycode() {
  static const int code = eng::KeycodeFromName("O");
  return code;
}
}  // namespace

// Takes the requirement as well as the name: tiers of one achievement share the count stored under
// the name, while the claim mark is asked for per tier.
std::string AchievementsButtons::ClaimKey() const {
  return prefkeys::AchievementClaimKey(achievementsName, achievementsCounterReq);
}

void AchievementsButtons::Start() {
  achievementsManager = AchievementsManager::Find();
  if (eng::Object* table = world().FindWithTag(tags::kAudioManager)) audioManager = table->GetComponent<AudioManager>();
  const eng::PreferenceStore& store = eng::Prefs();
  achievementsPointsNow = store.GetInt(achievementsName);
  // The claim mark is tested before the count, so a claimed tier stays claimed even if the stored
  // count is below the requirement.
  if (store.GetString(ClaimKey()) == prefkeys::kClaimed) {
    status_ = Status::Claimed;
    ShowClaimedLook();
  } else if (achievementsPointsNow >= achievementsCounterReq) {
    // Meeting the requirement exactly is enough: 10 of 10 is claimable, 9 of 10 is locked.
    status_ = Status::Claimable;
    unclaimedRewards = true;
    if (eng::Object* blocker = blockerBlackImage.Get()) blocker->SetActive(false);
  } else {
    status_ = Status::Locked;
    // The cover takes the presses the claim button would get.
    if (eng::Object* blocker = blockerBlackImage.Get()) {
      blocker->SetActive(true);
      if (auto* cover = blocker->GetComponent<eng::ui::Image>()) cover->raycastTarget = true;
    }
    if (eng::ui::Button* claim = button.Get()) claim->SetInteractable(false);
  }
  ShowProgress();
}

void AchievementsButtons::Update() {
  // Reads the store afresh, so the logged values can be newer than `achievementsPointsNow` and
  // `status_`.
  if (eng::GetInput().KeyPressedThisFrame(LogTierKeycode()))
    eng::Log("{} amount : {} , Achievements Status : {}", achievementsName, eng::Prefs().GetInt(achievementsName),
             eng::Prefs().GetString(ClaimKey()));
}

void AchievementsButtons::ClaimingRewards() {
  // A press that reaches a tier not claimable (a locked one through a
  // scripted click, or a second press in the same frame) pays nothing.
  if (status_ != Status::Claimable) return;
  // Changed before the payout, so another call stops at the check above and can't pay twice.
  status_ = Status::Claimed;
  const BaseAchievementsRewards* reward = baseAchievementsRewards.get();
  if (reward) reward->claimed = true;
  // This stored mark is what Start reads next time; the `claimed` flag on the rewards asset isn't
  // read here.
  eng::Prefs().SetString(ClaimKey(), std::string(prefkeys::kClaimed));
  if (AudioManager* sounds = audioManager.Get()) {
    sounds->PlayForLooping("SFX-ButtonClick");
    sounds->PlayForLooping("SFX-Upgrade Stats");
  }
  unclaimedRewards = false;
  ShowClaimedLook();
  if (MoneyManager* money = moneyManager.Get(); money && reward) {
    if (reward->rewardsCrystal)
      money->IncreasingCrystal(reward->rewardsAmount);
    else
      money->IncreasingGold(reward->rewardsAmount);
  }
  if (eng::Object* blocker = blockerBlackImage.Get()) blocker->SetActive(false);
  if (eng::ui::Button* claim = button.Get()) claim->SetInteractable(false);
}

// Shared by Start and ClaimingRewards, so a tier claimed just now looks the same as one claimed
// earlier.
void AchievementsButtons::ShowClaimedLook() {
  if (eng::ui::Button* claim = button.Get()) {
    // The disabled picture is the pressed one, so the button keeps it through every later refresh.
    claim->disabledSprite = claim->pressedSprite;
    claim->SetInteractable(false);
    if (eng::ui::Image* image = claim->targetImage.Get()) image->sprite = claim->pressedSprite;
  }
  if (eng::Object* outline = backgroundOutline.Get()) outline->SetActive(true);
  if (eng::Object* blocker = blockerBlackImage.Get()) blocker->SetActive(false);
}

void AchievementsButtons::ShowProgress() {
  eng::ui::Text* text = progressText.Get();
  if (!text) return;
  // The inner max keeps the upper bound from falling below 0, as std::clamp needs its bounds in
  // order. A count of 37 with a requirement of 25 shows "25 / 25", and a negative count shows as
  // 0.
  const std::int32_t shown = std::clamp(achievementsPointsNow, 0, std::max(achievementsCounterReq, 0));
  text->text = std::to_string(shown) + " / " + std::to_string(achievementsCounterReq);
}

void AchievementsButtons::Reflect(eng::TypeBuilder<AchievementsButtons>& t) {
  t.Field("baseAchievementsRewards", &AchievementsButtons::baseAchievementsRewards)
      .Field("button", &AchievementsButtons::button)
      .Field("backgroundOutline", &AchievementsButtons::backgroundOutline)
      .Field("moneyManager", &AchievementsButtons::moneyManager)
      .Field("blockerBlackImage", &AchievementsButtons::blockerBlackImage)
      .Field("achievementsName", &AchievementsButtons::achievementsName)
      .Field("achievementsCounterReq", &AchievementsButtons::achievementsCounterReq)
      .Field("progressText", &AchievementsButtons::progressText)
      .State("achievementsPointsNow", &AchievementsButtons::achievementsPointsNow)
      .State("achievementsManager", &AchievementsButtons::achievementsManager)
      .State("audioManager", &AchievementsButtons::audioManager)
      .State("unclaimedRewards", &AchievementsButtons::unclaimedRewards)
      .Op("ClaimingRewards", &AchievementsButtons::ClaimingRewards);
}

}  // namespace game
