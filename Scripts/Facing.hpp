#pragma once
// Which way a side-on object looks along x. Looking right is the object's own
// pose; looking left is a half turn about the vertical axis, which mirrors
// the sprite and everything the object carries (attack points, panels,
// colliders) with it.
#include "Engine/Core/Object.hpp"
#include "Engine/Math/Quat.hpp"

namespace game {

// No turn for right, a half turn about the vertical axis for left.
eng::Quat FacingRotation(bool right);
// Sets the object's own (local) turn to look right or left.
void Face(eng::Transform& transform, bool right);
// Turns the object half round from however it stands now.
void TurnAround(eng::Transform& transform);
// True unless the object, with its parents' turns, looks left.
bool IsFacingRight(const eng::Transform& transform);

}  // namespace game
