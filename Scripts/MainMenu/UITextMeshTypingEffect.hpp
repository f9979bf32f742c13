#pragma once
// Types a story page's text out, one character at a time with a typing
// sound: a character each 1 / `typingSpeed` seconds, but never more than
// one a frame (slow frames type slower). Lengths and positions count UTF-16
// units, as the story's texts were measured; a character outside the basic
// plane is two units and is typed whole when its first unit is reached.
#include <string>

#include "Engine/Core/Component.hpp"

namespace eng::ui {
class Text;
}

namespace game {

class AudioManager;

class UITextMeshTypingEffect : public eng::Component {
  ENG_COMPONENT(UITextMeshTypingEffect)
 public:
  // ---- Content ----
  eng::Handle<eng::ui::Text> textMesh;
  std::string fullText;
  float typingSpeed = 10;                  // characters per second
  eng::Handle<AudioManager> audioManager;  // the table with "Typing"

  // ---- Run-time state ----
  std::string currentText;
  float timer = 0;
  int currentIndex = 0;  // UTF-16 units typed so far

  void Start() override;
  void Update() override;

  static void Reflect(eng::TypeBuilder<UITextMeshTypingEffect>& t);

 private:
  void ShowCurrentText();
};

}  // namespace game
