/*
 * Keeps one table of layer names that the setter fills and the name, index and mask lookups read,
 * so they see only names set before the call.
 */
#include "Engine/Core/Layers.hpp"

#include <array>

namespace eng {
namespace {
std::array<std::string, kLayerCount>& Names() {
  static std::array<std::string, kLayerCount> names = [] {
    std::array<std::string, kLayerCount> n;
    n[0] = "Default";
    return n;
  }();
  return names;
}
}  // namespace

void SetLayerName(int layer, std::string name) {
  if (layer >= 0 && layer < kLayerCount) Names()[layer] = std::move(name);
}

int NameToLayer(std::string_view name) {
  // An empty name is skipped, or it would match the first unnamed layer.
  for (int i = 0; i < kLayerCount; ++i)
    if (!name.empty() && Names()[i] == name) return i;
  return -1;
}

const std::string& LayerToName(int layer) {
  static const std::string none;
  return (layer >= 0 && layer < kLayerCount) ? Names()[layer] : none;
}

uint32_t LayerMaskOf(std::initializer_list<std::string_view> names) {
  uint32_t mask = 0;
  for (auto n : names) {
    int l = NameToLayer(n);
    // Names at layers 0 and 3 give 1 | 8 = 9.
    if (l >= 0) mask |= 1u << l;
  }
  return mask;
}

}  // namespace eng
