/*
 * Holds scene names as compile-time constants and sorts a given name into groups by exact
 * comparison. The smaller predicates test one list or a couple of names, and the broader ones
 * combine them. Groups can overlap, so one name may pass several tests and the order in which a
 * caller asks can matter.
 */
#pragma once
// The scene catalogue: every scene the game loads, by the name its content file carries.
#include <array>
#include <string_view>

namespace game::scenes {

inline constexpr std::string_view kOpening = "Opening";
inline constexpr std::string_view kCutscene = "Cutscene";
inline constexpr std::string_view kMainMenu = "MainMenu";
inline constexpr std::string_view kPreparationScene = "PreparationScene";
inline constexpr std::string_view kBluePortalFirst = "Stage-Blue Portal First";
inline constexpr std::string_view kBluePortal = "Stage-Blue Portal";
inline constexpr std::string_view kVillage = "Stage-Village-Jungle";

inline constexpr std::array<std::string_view, 3> kJungleStages = {"Stage1-1", "Stage1-2", "Stage1-3"};
inline constexpr std::array<std::string_view, 3> kDesertStages = {"Stage2-1", "Stage2-2", "Stage2-3"};
inline constexpr std::array<std::string_view, 3> kSnowStages = {"Stage3-1", "Stage3-2", "Stage3-3"};
inline constexpr std::array<std::string_view, 3> kDungeons = {"Stage-Jungle-1", "Stage-Desert-1", "Stage-Snow-1"};

// N is deduced from the array, so a list of another length needs no change here. The match is
// case-sensitive: "stage1-1" is not found in kJungleStages.
template <size_t N>
constexpr bool IsOneOf(std::string_view name, const std::array<std::string_view, N>& list) {
  for (auto s : list)
    if (s == name) return true;
  return false;
}

constexpr bool IsJungleStage(std::string_view s) { return IsOneOf(s, kJungleStages); }
constexpr bool IsDesertStage(std::string_view s) { return IsOneOf(s, kDesertStages); }
constexpr bool IsSnowStage(std::string_view s) { return IsOneOf(s, kSnowStages); }
constexpr bool IsNumberedStage(std::string_view s) { return IsJungleStage(s) || IsDesertStage(s) || IsSnowStage(s); }
constexpr bool IsRunStartScene(std::string_view s) { return s == kPreparationScene || s == kBluePortalFirst; }
// kBluePortalFirst passes both this test and IsRunStartScene; kBluePortal passes only this one of
// the two.
constexpr bool IsHideout(std::string_view s) { return s == kBluePortalFirst || s == kBluePortal; }
constexpr bool IsDungeon(std::string_view s) { return IsOneOf(s, kDungeons); }
// Scenes a run only reaches through a portal.
constexpr bool IsPortalOnly(std::string_view s) {
  // kBluePortalFirst stays out because a run can start there. "Stage-Jungle-1" gets in through
  // IsDungeon, since the numbered lists hold names like "Stage1-1".
  return IsNumberedStage(s) || s == kBluePortal || s == kVillage || IsDungeon(s);
}

}  // namespace game::scenes
