#pragma once

namespace game {
// The stats holder, the item objects and the merchant, and the item
// definitions (a data asset that takes its descriptions from the items log).
void RegisterItemComponents();
}  // namespace game
