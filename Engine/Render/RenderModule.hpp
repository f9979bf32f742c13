#pragma once
// Setting up the render module.
//
//   eng::RegisterRenderComponents();   // once, at start-up (also the asset loaders)
//   eng::InstallRender(world);         // particles and trails advance each frame
//   auto renderer = eng::Renderer::CreateOffscreen(320, 180);
//   renderer->RenderFrame(world);
#include <string>

namespace eng {

class World;

// SpriteRenderer, Camera, SpriteMask, ParticleSystem, TrailRenderer, and the
// sprite asset loaders. Also reads Content/Settings/SortingLayers.json when present.
void RegisterRenderComponents();
// Advances particle systems and records trails after the late updates, in
// scaled time, and follows bodies and the camera between physics steps for
// smooth drawing (DrawInterpolation.hpp). Install after the physics, so its
// step comes first.
void InstallRender(World& world);

}  // namespace eng
