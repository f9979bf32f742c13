#include "Engine/Content/ProjectSettings.hpp"

#include <fstream>

#include "Engine/Core/Asset.hpp"
#include "Engine/Core/ContentFile.hpp"
#include "Engine/Core/Json.hpp"
#include "Engine/Core/Reflection.hpp"

namespace eng {
namespace {
ProjectSettings& MutableProject() {
  static ProjectSettings settings;
  return settings;
}
}  // namespace

const ProjectSettings& Project() { return MutableProject(); }

bool LoadProjectSettings(const std::string& path, std::vector<std::string>& errors) {
  ProjectSettings settings;
  bool ok = ReadProjectSettings(path, settings, errors);
  MutableProject() = settings;
  return ok;
}

bool ReadProjectSettings(const std::string& path, ProjectSettings& out, std::vector<std::string>& errors) {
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
    else if (it.key() == "pixelsPerUnit" && it->is_number() && it->get<float>() > 0)
      settings.pixelsPerUnit = it->get<float>();
    else
      errors.push_back(path + ": '" + it.key() + "' is not a setting (or has the wrong type)");
  }
  out = settings;
  return errors.size() == before;
}

}  // namespace eng
