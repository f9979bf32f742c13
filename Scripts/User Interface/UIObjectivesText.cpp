/*
 * Writes one of several authored sentences into the HUD's label; the public methods differ only in
 * the list they pick from, and Show does the checking and the writing for them. Only the gameplay
 * list is indexed by the caller, while the other two use their first entry.
 */
#include "Scripts/User Interface/UIObjectivesText.hpp"

namespace game {

void UIObjectivesText::SetupTextGameplay(int index) { Show(textGameplay, index); }
void UIObjectivesText::SetupTextMerchantsHideout() { Show(textMerchantsHideout, 0); }
void UIObjectivesText::SetupTextTutorial() { Show(textTutorial, 0); }

void UIObjectivesText::Show(const std::vector<std::string>& lines, int index) {
  eng::ui::Text* label = objectivesText.Get();
  // The size is cast to int so that a negative index compares as negative; an empty list fails the
  // same test.
  if (!label || index < 0 || index >= static_cast<int>(lines.size())) return;
  label->text = lines[static_cast<size_t>(index)];
}

void UIObjectivesText::Reflect(eng::TypeBuilder<UIObjectivesText>& t) {
  t.Field("objectivesText", &UIObjectivesText::objectivesText)
      .Field("textGameplay", &UIObjectivesText::textGameplay)
      .Field("textMerchantsHideout", &UIObjectivesText::textMerchantsHideout)
      .Field("textTutorial", &UIObjectivesText::textTutorial)
      .Op("SetupTextGameplay", &UIObjectivesText::SetupTextGameplay)
      .Op("SetupTextMerchantsHideout", &UIObjectivesText::SetupTextMerchantsHideout)
      .Op("SetupTextTutorial", &UIObjectivesText::SetupTextTutorial);
}

}  // namespace game
