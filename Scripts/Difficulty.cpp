/*
 * Turns stored difficulty codes into Difficulty values and names, with ChosenDifficulty reading
 * the code from the preferences on each call.
 */
#include "Scripts/Difficulty.hpp"

#include "Engine/Prefs/PreferenceStore.hpp"
#include "Scripts/PrefKeys.hpp"

namespace game {

std::optional<Difficulty> DifficultyFromCode(std::int32_t code) {
  switch (code) {
    case DifficultyCode(Difficulty::Normal):
      return Difficulty::Normal;
    case DifficultyCode(Difficulty::Hard):
      return Difficulty::Hard;
    case DifficultyCode(Difficulty::Insane):
      return Difficulty::Insane;
    // Catches 0, negative codes and anything above 3.
    default:
      return std::nullopt;
  }
}

std::optional<Difficulty> ChosenDifficulty() { return DifficultyFromCode(eng::Prefs().GetInt(prefkeys::kDifficulty)); }

std::string_view DifficultyName(Difficulty difficulty) {
  switch (difficulty) {
    case Difficulty::Normal:
      return "Normal";
    case Difficulty::Hard:
      return "Hard";
    case Difficulty::Insane:
      return "Insane";
  }
  // Reached only by a value cast from outside the three enumerators.
  return {};
}

}  // namespace game
