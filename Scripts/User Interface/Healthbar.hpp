#pragma once
// The HUD's health bar: the fill and "current / maximum" follow the player's
// health every frame, the immune overlay shows exactly while the player is
// immune, and the head badge shows the chosen character in its equipped skin.
#include <string>
#include <vector>

#include "Engine/Core/Component.hpp"
#include "Engine/Render/Sprite.hpp"
#include "Engine/UI/Image.hpp"
#include "Engine/UI/Text.hpp"

namespace game {

class PlayerHealth;

class Healthbar : public eng::Component {
  ENG_COMPONENT(Healthbar)
 public:
  eng::Handle<PlayerHealth> playerHealth;  // found when the bar starts (object tagged "Player")
  eng::Handle<eng::ui::Image> healthFill;
  eng::Handle<eng::ui::Image> headIcons;
  eng::Handle<eng::Object> immuneFill;
  eng::Handle<eng::ui::Text> textMesh;
  // Head badges per character, indexed by skin.
  std::vector<eng::AssetRef<eng::Sprite>> dualBadgeSprites, rashidunBadgeSprites, sojutsuBadgeSprites,
      kyudoBadgeSprites, falchionBadgeSprites, shairBadgeSprites;

  void Start() override;
  void Update() override;

  static void Reflect(eng::TypeBuilder<Healthbar>& t);

 private:
  void SetupHeadBadge();
};

}  // namespace game
