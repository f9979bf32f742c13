#pragma once

namespace game {
// The achievements tracker and the items-log entries (a data asset).
void RegisterMainMenuComponents();
}  // namespace game
