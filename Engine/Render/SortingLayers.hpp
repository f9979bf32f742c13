#pragma once
// Sorting layers: a fixed, ordered list of names (first drawn first), read
// from Content/Settings/SortingLayers.json ({"layers": ["Background", ...]}).
// Until loaded the list is the built-in default, which matches that file.
#include <string>
#include <string_view>
#include <vector>

namespace eng {

// False (logged) when the file is missing or malformed; the list is then unchanged.
bool LoadSortingLayers(const std::string& fullPath);
void SetSortingLayers(std::vector<std::string> names);
const std::vector<std::string>& SortingLayerNames();
// The position of a layer in the drawing order; an unknown name draws as "Default" (logged once per name).
int SortingLayerIndex(std::string_view name);

}  // namespace eng
