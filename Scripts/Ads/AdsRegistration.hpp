#pragma once

namespace game {

// The healing and revive ads (Scripts/Ads).
void RegisterAdsComponents();

}  // namespace game
