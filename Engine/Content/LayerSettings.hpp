#pragma once
// Content/Settings/Layers.json names the 32 physics and render layers:
//   { "layers": ["Default", "TransparentFX", "Ignore Raycast", "", ...] }
// Entry i names layer i; "" leaves a layer unnamed. Layer 0 is always "Default".
#include <string>
#include <vector>

namespace eng {

// Sets every layer's name from the file (a content path). Problems (too many
// entries, duplicate names, a renamed layer 0) go to `errors`, naming the file;
// on any problem no name changes.
bool LoadLayerSettings(const std::string& path, std::vector<std::string>& errors);
// The same, logging the problems.
bool LoadLayerSettings(const std::string& path);

}  // namespace eng
