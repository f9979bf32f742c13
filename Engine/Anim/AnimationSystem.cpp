/*
 * Keeps a list of handles to enabled animators and steps them once per AfterUpdate. Add only marks
 * the list unsorted and leaves the sort to the next AfterUpdate, so a wave of new animators costs
 * one sort.
 */
#include "Engine/Anim/AnimationSystem.hpp"

#include <algorithm>

#include "Engine/Anim/Animator.hpp"

namespace eng {

AnimationSystem::AnimationSystem(World& world) : world_(world) {
  // Animators enabled before the system was installed.
  for (Animator* a : world_.FindObjectsOfType<Animator>())
    if (a->IsActiveAndEnabled()) Add(a);
}

void AnimationSystem::Add(Animator* animator) {
  for (const auto& h : animators_)
    if (h.Get() == animator) return;
  animators_.emplace_back(animator);
  sorted_ = false;
}

void AnimationSystem::Remove(Animator* animator) {
  std::erase_if(animators_, [animator](const Handle<Animator>& h) { return !h || h.Get() == animator; });
}

void AnimationSystem::OnComponentDestroyed(Component& c) {
  if (auto* a = dynamic_cast<Animator*>(&c)) Remove(a);
}

void AnimationSystem::AfterUpdate() {
  if (!sorted_) {
    // Dead handles must go before the sort, because the comparator dereferences both sides.
    std::erase_if(animators_, [](const Handle<Animator>& h) { return !h; });
    std::stable_sort(animators_.begin(), animators_.end(), [](const Handle<Animator>& a, const Handle<Animator>& b) {
      return a->lifecycle().serial < b->lifecycle().serial;
    });
    sorted_ = true;
  }
  const TimeState& time = world_.time();
  // Event handlers may enable, disable or destroy animators: step a copy.
  std::vector<Handle<Animator>> batch = animators_;
  for (const Handle<Animator>& h : batch) {
    Animator* a = h.Get();
    // An earlier animator's event handler may have destroyed or disabled this one since the copy
    // was made.
    if (!a || !a->IsActiveAndEnabled()) continue;
    a->Step(a->updateMode == AnimatorUpdateMode::UnscaledTime ? time.unscaledDeltaTime : time.deltaTime);
  }
}

}  // namespace eng
