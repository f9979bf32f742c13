/*
 * Runs the shared fade: Play shows the overlay and fires a trigger, and LateUpdate turns the
 * animator's current state into the image's alpha through AlphaFor. Awake uses Find to settle
 * which copy stays, and the duplicate flag it sets makes Find pass over a copy that is on its way
 * out.
 */
#include "Scripts/MainMenu/BlackScreenTransition.hpp"

#include <algorithm>
#include <cmath>
#include <string>

#include "Engine/Anim/Animator.hpp"
#include "Engine/Core/World.hpp"
#include "Engine/UI/Image.hpp"
#include "Scripts/Tags.hpp"

namespace game {

eng::Object* BlackScreenTransition::Find(const eng::World& world) {
  for (eng::Object* o : world.FindAllWithTag(tags::kFadeInFadeOut)) {
    const auto* fade = o->GetComponent<BlackScreenTransition>();
    if (fade && !fade->duplicate) return o;
  }
  return nullptr;
}

void BlackScreenTransition::Play(eng::Object& overlay, std::string_view trigger) {
  overlay.SetActive(true);
  if (auto* animator = overlay.GetComponent<eng::Animator>()) animator->SetTrigger(trigger);
}

// Clamping keeps alpha within 0 to 1 when the clip time runs past its end. For the double fade, t
// = 0.25 gives 1 - |0.5 - 1| = 0.5, t = 0.5 gives 1, and t = 1 gives 0.
float BlackScreenTransition::AlphaFor(const eng::AnimatorStateInfo& state, float current) {
  float t = std::clamp(state.normalizedTime, 0.0f, 1.0f);
  if (state.IsName(kFadeIn)) return 1.0f - t;
  if (state.IsName(kFadeOut)) return t;
  if (state.IsName(kFadeInFadeOut)) return 1.0f - std::fabs(2.0f * t - 1.0f);
  return current;
}

void BlackScreenTransition::Awake() {
  eng::Object* kept = Find(world());
  if (kept && kept != &object()) {
    // Hidden at once so the newcomer never draws a frame over the kept one.
    duplicate = true;
    // Without a canvas root set, the copy removes just its own object.
    eng::Object* root = go ? go.Get() : &object();
    root->SetActive(false);
    world().Destroy(root);
    return;
  }
  if (eng::Object* root = go.Get()) world().DontDestroyOnLoad(root);
}

void BlackScreenTransition::LateUpdate() {
  auto* image = GetComponent<eng::ui::Image>();
  const auto* animator = GetComponent<eng::Animator>();
  if (!image || !animator) return;
  image->color.a = AlphaFor(animator->GetCurrentAnimatorStateInfo(), image->color.a);
}

void BlackScreenTransition::DeactivateGameBbject() { object().SetActive(false); }

void BlackScreenTransition::Reflect(eng::TypeBuilder<BlackScreenTransition>& t) {
  t.Field("go", &BlackScreenTransition::go)
      .State("duplicate", &BlackScreenTransition::duplicate)
      .Op("DeactivateGameBbject", &BlackScreenTransition::DeactivateGameBbject);
}

}  // namespace game
