#pragma once
// The run's difficulty, picked on the character screen and kept in the
// preference store under "Difficulty" as its code. 0 means never picked;
// like any other code outside 1 to 3 it is no difficulty at all, and each
// reader keeps its plain behaviour for it (no badge, no crystals, the attack
// period as it is).
#include <cstdint>
#include <optional>
#include <string_view>

namespace game {

enum class Difficulty : std::int32_t { Normal = 1, Hard = 2, Insane = 3 };

// The difficulty a stored code stands for; none for 0 or a code out of range.
std::optional<Difficulty> DifficultyFromCode(std::int32_t code);
// The difficulty in the preference store.
std::optional<Difficulty> ChosenDifficulty();
// The stored code: 1, 2 or 3.
constexpr std::int32_t DifficultyCode(Difficulty difficulty) { return static_cast<std::int32_t>(difficulty); }
// "Normal", "Hard" or "Insane", as the HUD and the difficulty buttons spell it.
std::string_view DifficultyName(Difficulty difficulty);

}  // namespace game
