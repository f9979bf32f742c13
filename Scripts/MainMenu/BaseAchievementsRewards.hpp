#pragma once
// The reward of one achievement tier: an amount of crystals or gold.
// `claimed` is set in memory when the reward is taken; the claim itself is
// kept in the preference store (AchievementsButtons), which is what a later
// visit reads.
#include <cstdint>

#include "Engine/Content/DataAsset.hpp"

namespace game {

struct BaseAchievementsRewards : eng::Asset {
  ENG_DATA_ASSET(BaseAchievementsRewards)

  std::int32_t rewardsAmount = 0;
  bool rewardsCrystal = false;  // crystals when set, gold otherwise
  // Set on the shared asset when claimed, a mark of this run only (the store holds the claim).
  mutable bool claimed = false;

  static void Reflect(eng::RecordBuilder<BaseAchievementsRewards>& r) {
    r.Field("rewardsAmount", &BaseAchievementsRewards::rewardsAmount)
        .Field("rewardsCrystal", &BaseAchievementsRewards::rewardsCrystal)
        .Field("claimed", &BaseAchievementsRewards::claimed);
  }
};

}  // namespace game
