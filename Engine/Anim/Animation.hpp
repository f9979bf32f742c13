#pragma once
// The animation module: sprite-clip state machines (AnimatorController.hpp)
// run by Animator components (Animator.hpp).
//
//   eng::RegisterAnimationComponents();
//   eng::RegisterAnimationAssetLoaders();  // needs the render module's loaders for the sprites
//   eng::InstallAnimation(world);
namespace eng {

class World;

void InstallAnimation(World& world);
void RegisterAnimationComponents();
// Lets the asset cache load AnimatorController paths ("Animations/<Name>.controller.json").
void RegisterAnimationAssetLoaders();

}  // namespace eng
