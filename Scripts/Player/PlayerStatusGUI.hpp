#pragma once
// The row of condition and buff icons over the character: one icon per
// status, each call restarting its countdown.
#include <string>
#include <vector>

#include "Engine/Core/Component.hpp"
#include "Engine/Core/Template.hpp"
#include "Scripts/User Interface/StatusIconRow.hpp"

namespace game {

class PlayerStatusGUI : public eng::Component {
  ENG_COMPONENT(PlayerStatusGUI)
 public:
  std::vector<eng::AssetRef<eng::Template>> status;  // icon templates, named after the status they show
  eng::Handle<eng::Object> statusPanel;              // the parent of the shown icons
  eng::Handle<eng::Object> canvasStatusPanel;        // holds the panel; kept upright
  float iconSpacing = kStatusIconSpacing;            // world units between icon centres

  // Shows the icon `name`, or restarts the one shown, for `initDur` seconds.
  void SpawnDisplayStatusGUI(const std::string& name, float initDur);
  void Update() override;

  static void Reflect(eng::TypeBuilder<PlayerStatusGUI>& t);

 private:
  void LayOutRow();
};

}  // namespace game
