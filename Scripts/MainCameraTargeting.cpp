/*
 * Runs one check at start: a world-space canvas with no main camera gets an error in the log, and
 * nothing is changed.
 */
#include "Scripts/MainCameraTargeting.hpp"

#include "Engine/Core/World.hpp"
#include "Engine/Render/Camera.hpp"
#include "Engine/UI/Canvas.hpp"
#include "Engine/Util/Log.hpp"

namespace game {

void MainCameraTargeting::Start() {
  // A missing canvas ends the check without a message.
  if (!canvas || canvas->renderMode != eng::ui::Canvas::RenderMode::WorldSpace) return;
  if (eng::Camera::Main(world())) return;
  eng::LogError("{}: canvas '{}' has no main camera to draw through", object().name(), canvas->object().name());
}

void MainCameraTargeting::Reflect(eng::TypeBuilder<MainCameraTargeting>& t) {
  t.Field("canvas", &MainCameraTargeting::canvas);
}

}  // namespace game
