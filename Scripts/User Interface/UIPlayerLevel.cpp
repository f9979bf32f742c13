#include "Scripts/User Interface/UIPlayerLevel.hpp"

#include <string>
#include <utility>

#include "Engine/Core/World.hpp"
#include "Engine/UI/Text.hpp"
#include "Scripts/Player/PlayerLevel.hpp"
#include "Scripts/Tags.hpp"

namespace game {

void UIPlayerLevel::Update() {
  // The character is created after the canvas, and a new one replaces it after the menu.
  if (!playerLevel)
    if (eng::Object* player = world().FindWithTag(tags::kPlayer)) playerLevel = player->GetComponent<PlayerLevel>();
  const PlayerLevel* level = playerLevel.Get();
  eng::ui::Text* label = textLevelCounter.Get();
  if (!level || !label) return;
  std::string shown = "Lv " + std::to_string(level->currentLevel);
  if (label->text != shown) label->text = std::move(shown);
}

void UIPlayerLevel::Reflect(eng::TypeBuilder<UIPlayerLevel>& t) {
  t.Field("textLevelCounter", &UIPlayerLevel::textLevelCounter).State("playerLevel", &UIPlayerLevel::playerLevel);
}

}  // namespace game
