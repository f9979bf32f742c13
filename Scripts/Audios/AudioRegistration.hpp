#pragma once
// Sound tables, the analytics wrapper and the achievements tracker register
// here, with the content check for sound tables.

namespace game {

void RegisterAudioAnalyticsAchievementComponents();

}  // namespace game
