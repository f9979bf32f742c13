/*
 * Runs the save through the engine and keeps the returned path, then writes either that path or
 * the error into the linked text.
 */
#include "Scripts/User Interface/UISaveRunReplay.hpp"

#include "Engine/App/App.hpp"
#include "Engine/UI/Text.hpp"

namespace game {

void UISaveRunReplay::SaveRunReplay() {
  std::string error;
  // An empty path means failure, and assigning it also drops the path of an earlier successful
  // save.
  savedPath = eng::SaveRunReplay(error);
  // The save has already happened here, so an unset text only loses the message.
  if (eng::ui::Text* text = placeText.Get())
    text->text = savedPath.empty() ? kNotSavedPrefix + error : kSavedPrefix + savedPath;
}

void UISaveRunReplay::Reflect(eng::TypeBuilder<UISaveRunReplay>& t) {
  t.Field("placeText", &UISaveRunReplay::placeText)
      .State("savedPath", &UISaveRunReplay::savedPath)
      .Op("SaveRunReplay", &UISaveRunReplay::SaveRunReplay);
}

}  // namespace game
