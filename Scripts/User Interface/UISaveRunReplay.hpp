#pragma once
// The HUD settings panel's "Save this run's replay" button: keeps a copy of
// the running run's recording beside the runs' own (which newer runs remove),
// and shows the player where it went ("Saved to <path>") or why it could not
// be kept ("Not saved: <reason>"), so it can be attached to a bug report.
#include <string>

#include "Engine/Core/Component.hpp"

namespace eng::ui {
class Text;
}

namespace game {

class UISaveRunReplay : public eng::Component {
  ENG_COMPONENT(UISaveRunReplay)
 public:
  static constexpr const char* kSavedPrefix = "Saved to ";
  static constexpr const char* kNotSavedPrefix = "Not saved: ";

  // ---- Content ----
  eng::Handle<eng::ui::Text> placeText;  // where the copy went

  // ---- Run-time state ----
  std::string savedPath;  // the last copy's

  void SaveRunReplay();

  static void Reflect(eng::TypeBuilder<UISaveRunReplay>& t);
};

}  // namespace game
