/*
 * Reads the layer names from a settings file into the process-wide layer table, all or nothing:
 * every problem is collected first, and the table is touched only when there was none. The second
 * overload logs the problems instead of returning them.
 */
#include "Engine/Content/LayerSettings.hpp"

#include <fstream>
#include <set>

#include "Engine/Core/Asset.hpp"
#include "Engine/Core/ContentFile.hpp"
#include "Engine/Core/Json.hpp"
#include "Engine/Core/Layers.hpp"
#include "Engine/Core/Reflection.hpp"
#include "Engine/Util/Log.hpp"

namespace eng {

bool LoadLayerSettings(const std::string& path, std::vector<std::string>& errors) {
  size_t before = errors.size();
  Json j;
  if (!ReadContentJson(path, j, errors)) return false;
  if (!j.is_object() || !j.contains("layers") || !j["layers"].is_array()) {
    errors.push_back(path + ": expected {\"layers\": [...]}");
    return false;
  }
  const Json& list = j["layers"];
  if (list.size() > static_cast<size_t>(kLayerCount)) {
    errors.push_back(path + ": " + std::to_string(list.size()) + " layers named; there are only " +
                     std::to_string(kLayerCount));
    return false;
  }
  // Starts with all names empty, so a list shorter than kLayerCount also clears the remaining
  // layers' earlier names.
  std::vector<std::string> names(kLayerCount);
  std::set<std::string> seen;
  for (size_t i = 0; i < list.size(); ++i) {
    if (!list[i].is_string()) {
      errors.push_back(path + ": layer " + std::to_string(i) + " must be a name (or \"\")");
      continue;
    }
    names[i] = list[i].get<std::string>();
    // Empty names are left out of the duplicate test, since several layers may be unnamed.
    if (!names[i].empty() && !seen.insert(names[i]).second)
      errors.push_back(path + ": layer name '" + names[i] + "' is used twice");
  }
  // This also catches an empty list, where names[0] is still "".
  if (names[0] != "Default") errors.push_back(path + ": layer 0 must be \"Default\"");
  if (errors.size() != before) return false;
  for (int i = 0; i < kLayerCount; ++i) SetLayerName(i, names[i]);
  return true;
}

bool LoadLayerSettings(const std::string& path) {
  return LogContentErrors([&](std::vector<std::string>& errors) { return LoadLayerSettings(path, errors); });
}

}  // namespace eng
