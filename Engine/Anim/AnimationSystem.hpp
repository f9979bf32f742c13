#pragma once
// Steps every enabled Animator of a world once a frame, in the world's
// AfterUpdate phase (after the frame updates and timed routines, before
// LateUpdate), in the animators' creation order.
#include <vector>

#include "Engine/Core/Handle.hpp"
#include "Engine/Core/World.hpp"

namespace eng {

class Animator;

class AnimationSystem final : public WorldSystem {
 public:
  explicit AnimationSystem(World& world);

  void AfterUpdate() override;
  void OnComponentDestroyed(Component& c) override;

  // Animators list themselves while enabled.
  void Add(Animator* animator);
  void Remove(Animator* animator);

 private:
  World& world_;
  std::vector<Handle<Animator>> animators_;
  bool sorted_ = true;
};

}  // namespace eng
