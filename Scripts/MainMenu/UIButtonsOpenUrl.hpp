#pragma once
// A button that opens a web page behind a warning panel: the first press
// shows the warning, its confirm button opens `URL` in the system browser,
// its close button hides it again. The engine opens only http and https
// addresses, and a headless run records the address instead of opening it.
#include <string>

#include "Engine/Core/Component.hpp"

namespace game {

class AudioManager;

class UIButtonsOpenUrl : public eng::Component {
  ENG_COMPONENT(UIButtonsOpenUrl)
 public:
  // ---- Content ----
  std::string URL;
  eng::Handle<eng::Object> warningPanel;

  // ---- Run-time state ----
  eng::Handle<AudioManager> audioManager;  // the global table, by object name when it starts

  void OpenWarningPanel();
  void CloseWaningPanel();
  void OpenUrl();

  void Start() override;

  static void Reflect(eng::TypeBuilder<UIButtonsOpenUrl>& t);
};

}  // namespace game
