/*
 * Centres a panel's child icons in a row around its origin, ignoring children that are about to be
 * destroyed so the row closes up at once.
 */
#include "Scripts/User Interface/StatusIconRow.hpp"

#include <cstddef>

#include "Engine/Core/Object.hpp"

namespace game {

void LayOutStatusIconRow(eng::Object& panel, float spacing) {
  const auto& children = panel.children();
  if (children.empty()) return;
  std::size_t shown = 0;
  for (const eng::Object* child : children)
    if (!child->IsDestroyPending()) ++shown;
  // Three icons at spacing 10 start at -10 and continue at 0 and 10.
  float x = -0.5f * spacing * static_cast<float>(shown > 0 ? shown - 1 : 0);
  for (eng::Object* child : children) {
    if (child->IsDestroyPending()) continue;
    const eng::Vec3 place{x, 0, 0};
    if (child->transform().localPosition() != place) child->transform().SetLocalPosition(place);
    x += spacing;
  }
}

}  // namespace game
