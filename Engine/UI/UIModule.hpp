#pragma once
// Setting up the UI module.
//
//   eng::RegisterUIComponents();            // once, at start-up (also the content check of bindings)
//   eng::InstallUI(world);                  // layout and touch routing each frame
//   eng::AttachUIRenderer(world, renderer); // draws every canvas after the world
//   ...
//   eng::DetachUIRenderer(world);           // before the renderer goes
//
// Widgets (namespace eng::ui): Canvas, RectTransform, Image, Panel, Text,
// Button, Slider, ScrollView, Joystick, FixedJoystick, FloatingText.
// The content check reports every event binding whose target lacks the bound
// operation (or cannot take its argument) and every button "control" that
// names no control.
#include <optional>
#include <string>

#include "Engine/Math/Vec.hpp"

namespace eng {

class Renderer;
class World;

void RegisterUIComponents();
void InstallUI(World& world);
void AttachUIRenderer(World& world, Renderer& renderer);
void DetachUIRenderer(World& world);

// The input script's "click NAME": down presses the active button on the
// object named NAME at its centre with a finger of its own, !down lifts that
// finger. False when there is no such button (or nothing to lift).
bool ClickUIObject(World& world, const std::string& objectName, bool down);

}  // namespace eng
