#pragma once
// Content/Settings/Project.json: settings of the game as a whole.
//   { "openingScene": "Opening", "pixelsPerUnit": 32 }
#include <string>
#include <vector>

namespace eng {

struct ProjectSettings {
  std::string openingScene = "Opening";  // the scene the app loads first
  float pixelsPerUnit = 32;              // map pixels per world unit
};

// The settings in use (defaults until loaded).
const ProjectSettings& Project();
// Reads the file (a content path); problems go to `errors`, naming the file,
// and leave the defaults for what could not be read.
bool ReadProjectSettings(const std::string& path, ProjectSettings& out, std::vector<std::string>& errors);
// The same, into Project().
bool LoadProjectSettings(const std::string& path, std::vector<std::string>& errors);

}  // namespace eng
