/*
 * Shows status icons above the character and keeps them upright and in a row. A request finds the
 * template by name, reuses the icon already under the panel or makes one, then hands the duration
 * to its ModifierStatusGUI. Update corrects the rotation and lays out the row every frame.
 */
#include "Scripts/Player/PlayerStatusGUI.hpp"

#include "Engine/Core/World.hpp"
#include "Scripts/User Interface/ModifierStatusGUI.hpp"
#include "Scripts/User Interface/StatusIconRow.hpp"

namespace game {

void PlayerStatusGUI::SpawnDisplayStatusGUI(const std::string& name, float initDur) {
  eng::Object* panel = statusPanel.Get();
  if (!panel) return;
  for (const eng::AssetRef<eng::Template>& icon : status) {
    if (!icon || icon->rootName() != name) continue;
    eng::Object* shown = nullptr;
    for (eng::Object* child : panel->children())
      if (child->name() == name && !child->IsDestroyPending()) shown = child;
    if (!shown) {
      shown = world().Instantiate(*icon, transform().position(), eng::Quat::Identity());
      if (!shown) return;
      // The search above matches children by this name, so without it each call would add another
      // icon.
      shown->SetName(name);
      shown->SetParent(panel, true);
      shown->transform().SetLocalScale({1, 1, 0});
    }
    if (ModifierStatusGUI* countdown = shown->GetComponent<ModifierStatusGUI>()) countdown->ResetDuration(initDur);
  }
}

void PlayerStatusGUI::Update() {
  // The character turns by a half-turn about y; the icons must not read mirrored.
  if (eng::Object* canvas = canvasStatusPanel.Get()) canvas->transform().SetRotation(eng::Quat::Identity());
  LayOutRow();
}

void PlayerStatusGUI::LayOutRow() {
  if (eng::Object* panel = statusPanel.Get()) LayOutStatusIconRow(*panel, iconSpacing);
}

void PlayerStatusGUI::Reflect(eng::TypeBuilder<PlayerStatusGUI>& t) {
  t.Field("status", &PlayerStatusGUI::status)
      .Field("statusPanel", &PlayerStatusGUI::statusPanel)
      .Field("canvasStatusPanel", &PlayerStatusGUI::canvasStatusPanel)
      .Field("iconSpacing", &PlayerStatusGUI::iconSpacing);
}

}  // namespace game
