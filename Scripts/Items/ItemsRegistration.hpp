#pragma once

namespace game {
// The stats holder, the item catalogue's objects, the player parts the items
// act on, and the data assets behind them (base stats, item definitions,
// items-log entries).
void RegisterItemComponents();
}  // namespace game
