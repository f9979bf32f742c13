#pragma once
// One achievement tier in the achievements panel: locked, claimable or
// claimed. What the tier shows is decided once, when the panel starts it:
// claimed when "<counter>Claim<threshold>" holds "Claimed", claimable when
// the stored counter has reached the threshold, locked otherwise (a dark
// cover over the tier that takes every press, so its claim button cannot
// be reached). Claiming pays the reward once on the menu's MoneyManager and
// stores the claim record; a claimed tier's button stays disabled on this
// visit and every later one.
#include <cstdint>
#include <string>

#include "Engine/Core/Asset.hpp"
#include "Engine/Core/Component.hpp"

namespace eng::ui {
class Button;
class Image;
class Text;
}  // namespace eng::ui

namespace game {

class AchievementsManager;
class AudioManager;
class MoneyManager;
struct BaseAchievementsRewards;

class AchievementsButtons : public eng::Component {
  ENG_COMPONENT(AchievementsButtons)
 public:
  // ---- Content ----
  eng::AssetRef<BaseAchievementsRewards> baseAchievementsRewards;
  eng::Handle<eng::ui::Button> button;
  eng::Handle<eng::Object> backgroundOutline;  // shown once claimed
  eng::Handle<MoneyManager> moneyManager;
  eng::Handle<eng::Object> blockerBlackImage;  // over a locked tier
  std::string achievementsName;                // the counter key: "Kills", "Jumps", ...
  std::int32_t achievementsCounterReq = 0;
  // Our own: the tier's progress, "counter / threshold" (the counter shown
  // no higher than the threshold). Optional.
  eng::Handle<eng::ui::Text> progressText;

  // ---- Run-time state ----
  std::int32_t achievementsPointsNow = 0;
  eng::Handle<AchievementsManager> achievementsManager;
  eng::Handle<AudioManager> audioManager;
  bool unclaimedRewards = false;

  enum class Status { Locked, Claimable, Claimed };
  Status status() const { return status_; }
  // The claim record's key for this tier: "Kills" + "Claim" + "100".
  std::string ClaimKey() const;

  void ClaimingRewards();

  void Start() override;
  void Update() override;

  static void Reflect(eng::TypeBuilder<AchievementsButtons>& t);

 private:
  void ShowClaimedLook();
  void ShowProgress();
  Status status_ = Status::Locked;
};

}  // namespace game
