#pragma once
// The objective line of the HUD: one sentence per situation, chosen by the
// stage (its start, the boss fight, the portal), the merchants' hideout and
// the tutorial.
#include <string>
#include <vector>

#include "Engine/Core/Component.hpp"
#include "Engine/UI/Text.hpp"

namespace game {

class UIObjectivesText : public eng::Component {
  ENG_COMPONENT(UIObjectivesText)
 public:
  eng::Handle<eng::ui::Text> objectivesText;
  std::vector<std::string> textGameplay;  // 0 stage start, 1 bosses appear, 2 portal activated
  std::vector<std::string> textMerchantsHideout;
  std::vector<std::string> textTutorial;

  // An index or list the content lacks leaves the line as it is.
  void SetupTextGameplay(int index);
  void SetupTextMerchantsHideout();
  void SetupTextTutorial();

  static void Reflect(eng::TypeBuilder<UIObjectivesText>& t);

 private:
  void Show(const std::vector<std::string>& lines, int index);
};

}  // namespace game
