#pragma once
// The 32 layers by name. Names come from Content/Settings/Layers.json at start-up;
// until then only "Default" (0) is known.
#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>

namespace eng {

constexpr int kLayerCount = 32;

void SetLayerName(int layer, std::string name);
// -1 when no layer has that name.
int NameToLayer(std::string_view name);
const std::string& LayerToName(int layer);
// A mask with the bits of the named layers; unknown names add nothing.
uint32_t LayerMaskOf(std::initializer_list<std::string_view> names);

constexpr uint32_t kAllLayers = 0xFFFFFFFFu;

}  // namespace eng
