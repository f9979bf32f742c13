#pragma once
// The content check's rules for items (registered with the Items kinds):
//   - an item pool manager has its three pools and its three capsules; each
//     pool holds at least one template, every template is a catalogue item of
//     the pool's rarity (a capsule of an empty pool could make nothing);
//   - a position pool lists no spawn point twice and has no two points at one
//     place, counting the item spawn markers that join it (with duplicates its
//     draw could never use every point up); every template entry is set;
//   - an item template's root is named by its definition's object name, with
//     the rarity flag of its definition and the description popup set;
//   - a capsule has exactly one rarity flag.
#include "Engine/Content/ContentCheck.hpp"

namespace game {

void CheckItemsContent(const eng::ContentUnit& unit, eng::ContentReport& report);

}  // namespace game
