/*
 * Keeps the process-wide ordered list of layer names and turns a name into its position there.
 * Loading checks the whole file before it replaces the list, and lookups fall back to "Default"
 * for unknown names. An index holds only until the list is next replaced.
 */
#include "Engine/Render/SortingLayers.hpp"

#include <fstream>
#include <nlohmann/json.hpp>
#include <set>

#include "Engine/Util/Log.hpp"

namespace eng {
namespace {
std::vector<std::string>& Names() {
  static std::vector<std::string> names = {"Background", "Far",    "Default", "Tiles",      "Items",
                                           "Enemies",    "Player", "Effects", "Foreground", "UI"};
  return names;
}
// The transparent comparator lets a string_view be looked up without building a string.
std::set<std::string, std::less<>>& Warned() {
  static std::set<std::string, std::less<>> warned;
  return warned;
}
}  // namespace

bool LoadSortingLayers(const std::string& fullPath) {
  std::ifstream in(fullPath);
  if (!in) {
    LogError("Sorting layers: cannot open {}", fullPath);
    return false;
  }
  // With exceptions turned off, a syntax error comes back as a discarded value, which the next
  // check catches.
  auto j = nlohmann::json::parse(in, nullptr, false);
  if (j.is_discarded() || !j.is_object() || !j.contains("layers") || !j["layers"].is_array()) {
    LogError("Sorting layers: {} must hold {{\"layers\": [names]}}", fullPath);
    return false;
  }
  std::vector<std::string> names;
  for (const auto& n : j["layers"]) {
    if (!n.is_string()) {
      LogError("Sorting layers: {}: every layer is a name", fullPath);
      return false;
    }
    names.push_back(n.get<std::string>());
  }
  SetSortingLayers(std::move(names));
  return true;
}

void SetSortingLayers(std::vector<std::string> names) {
  Names() = std::move(names);
  // Names reported against the old list may be reported once more against the new one.
  Warned().clear();
}

const std::vector<std::string>& SortingLayerNames() { return Names(); }

int SortingLayerIndex(std::string_view name) {
  const auto& names = Names();
  // Stays 0 if the list has no "Default"; with the built-in list an unknown name gives 2.
  int defaultIndex = 0;
  for (size_t i = 0; i < names.size(); ++i) {
    if (names[i] == name) return static_cast<int>(i);
    if (names[i] == "Default") defaultIndex = static_cast<int>(i);
  }
  if (!Warned().count(name)) {
    Warned().emplace(name);
    LogError("Unknown sorting layer '{}': drawn as Default", name);
  }
  return defaultIndex;
}

}  // namespace eng
