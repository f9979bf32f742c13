/*
 * Holds the one set of project-wide settings and fills it from a JSON file. LoadProjectSettings
 * has ReadProjectSettings fill a local copy, then stores that in the shared object Project() hands
 * out read-only. A bad entry adds an error and keeps its default, while the other entries still
 * count.
 */
#include "Engine/Content/ProjectSettings.hpp"

#include "Engine/Core/Asset.hpp"
#include "Engine/Core/ContentFile.hpp"
#include "Engine/Core/Json.hpp"
#include "Engine/Core/JsonRead.hpp"
#include "Engine/Core/Reflection.hpp"

namespace eng {
namespace {
constexpr float kSmallestPixelsPerUnit = 1;
constexpr double kLargestPixelsPerUnit = 10000;

// Built with its defaults on first use, so Project() works before any load.
ProjectSettings& MutableProject() {
  static ProjectSettings settings;
  return settings;
}
}  // namespace

const ProjectSettings& Project() { return MutableProject(); }

bool LoadProjectSettings(const std::string& path, std::vector<std::string>& errors) {
  ProjectSettings settings;
  bool ok = ReadProjectSettings(path, settings, errors);
  // Stored even after a failure: an unreadable file puts the defaults back in force.
  MutableProject() = settings;
  return ok;
}

bool ReadProjectSettings(const std::string& path, ProjectSettings& out, std::vector<std::string>& errors) {
  // The list may already hold errors from earlier calls, so success means it did not grow.
  size_t before = errors.size();
  Json j;
  if (!ReadContentJson(path, j, errors)) return false;
  if (!j.is_object()) {
    errors.push_back(path + ": not a JSON object");
    return false;
  }
  ProjectSettings settings;
  for (auto it = j.begin(); it != j.end(); ++it) {
    if (it.key() == "openingScene" && it->is_string())
      settings.openingScene = it->get<std::string>();
    else if (it.key() == "pixelsPerUnit") {
      // Every map's tile size is divided by it: a tiny one would make tiles and colliders vast.
      float ppu = 0;
      if (JsonToFloat(*it, kLargestPixelsPerUnit, ppu) && ppu >= kSmallestPixelsPerUnit)
        settings.pixelsPerUnit = ppu;
      else
        errors.push_back(path + ": 'pixelsPerUnit' must be a number from 1 to 10000");
    } else
      errors.push_back(path + ": '" + it.key() + "' is not a setting (or has the wrong type)");
  }
  out = settings;
  return errors.size() == before;
}

}  // namespace eng
