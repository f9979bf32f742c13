/*
 * Hooks animation into a world, the component registry and the asset cache; InstallAnimation adds
 * the system only when the world has none, so a repeated call changes nothing.
 */
#include "Engine/Anim/Animation.hpp"

#include "Engine/Anim/AnimationSystem.hpp"
#include "Engine/Anim/Animator.hpp"

namespace eng {

void InstallAnimation(World& world) {
  if (!world.GetSystem<AnimationSystem>()) world.AddSystem<AnimationSystem>(world);
}

void RegisterAnimationComponents() {
  Registry::Global().RegisterArea("Animation", [](Registry& r) { r.Register<Animator>(); });
}

void RegisterAnimationAssetLoaders() {
  Assets().RegisterLoader<AnimatorController>(
      [](const std::string& path, std::string& error) { return AnimatorController::LoadFile(path, error); });
}

}  // namespace eng
