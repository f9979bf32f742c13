#pragma once
// The icons on a status panel (over the character, over an enemy) stand side
// by side, centred on the panel, in the order they were shown; an icon on its
// way out leaves its place at once. Both status displays keep their rows this
// way, so a new icon never hides behind an older one.
namespace eng {
class Object;
}

namespace game {

// World units between icon centres: a 16-pixel icon and a little air.
inline constexpr float kStatusIconSpacing = 0.55f;

// Places the children of `panel` in a row `spacing` apart. Touches only icons
// whose place changed, so a steady row costs a walk over its few children.
void LayOutStatusIconRow(eng::Object& panel, float spacing);

}  // namespace game
