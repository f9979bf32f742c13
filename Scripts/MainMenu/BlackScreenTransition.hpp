#pragma once
// The shared black fade overlay: one full-screen black image on a canvas of
// its own above every other, tagged "FadeInFadeOut", whose animator takes the
// triggers "FadeIn" (black to clear), "FadeInFadeOut" (to black and back) and
// "FadeOut" (to black, staying black). The story pages, the main menu's
// panels and the pause menu all fade through it: a caller activates it, sets
// one trigger, and times its own switch to the middle of the animation.
//
// The animator's state names the fade and its clip time drives the black's
// alpha, so the fades' lengths are the controller's content: FadeIn from 1 to
// 0, FadeOut from 0 to 1, FadeInFadeOut up to 1 at its middle and back to 0;
// any other state keeps the alpha as it stands. The fade animations call
// `DeactivateGameBbject` when they end, which hides the overlay again.
//
// Finding it: the overlay is looked up by tag, and an overlay hidden after a
// completed fade is still found, because tag lookups see inactive objects
// (World::FindWithTag). `Find` takes the first tagged object, in creation
// order, that carries this component, so the copy kept from an earlier scene
// wins.
//
// Kept across scene loads: when created it marks `go` (its canvas root) to
// survive loads. Every scene that fades carries a copy, so a scene can be
// entered directly; a copy that finds an overlay already kept from an earlier
// scene hides and removes its own root at once, so there is only ever one.
#include <string_view>

#include "Engine/Core/Component.hpp"

namespace eng {
class Animator;
class World;
struct AnimatorStateInfo;
}  // namespace eng

namespace eng::ui {
class Image;
}

namespace game {

class BlackScreenTransition : public eng::Component {
  ENG_COMPONENT(BlackScreenTransition)
 public:
  static constexpr std::string_view kFadeIn = "FadeIn";
  static constexpr std::string_view kFadeInFadeOut = "FadeInFadeOut";
  static constexpr std::string_view kFadeOut = "FadeOut";

  // ---- Content ----
  eng::Handle<eng::Object> go;  // the root kept across scene loads

  // ---- Run-time state ----
  bool duplicate = false;  // a copy that gave way to the overlay kept from an earlier scene

  // The overlay object of the current world (active or not), or null.
  static eng::Object* Find(const eng::World& world);
  // Activates the overlay and sets one fade trigger on its animator.
  static void Play(eng::Object& overlay, std::string_view trigger);
  // The black's alpha in animator state `state`, `current` when the state is no fade.
  static float AlphaFor(const eng::AnimatorStateInfo& state, float current);

  void DeactivateGameBbject();

  void Awake() override;
  void LateUpdate() override;

  static void Reflect(eng::TypeBuilder<BlackScreenTransition>& t);
};

}  // namespace game
