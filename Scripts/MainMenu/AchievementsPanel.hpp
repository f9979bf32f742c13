#pragma once
// The achievements panel's pages and its notification. One page is shown
// at a time (its tab label large and red, the others smaller and white);
// the arrows page through them, wrapping at both ends. Every frame the
// notification is lit while any listed tier has reached its threshold and
// is not yet claimed, wherever it sits.
#include <cstdint>
#include <string>
#include <vector>

#include "Engine/Core/Component.hpp"
#include "Engine/Math/Vec.hpp"

namespace eng::ui {
class Text;
}

namespace game {

class AudioManager;

class AchievementsPanel : public eng::Component {
  ENG_COMPONENT(AchievementsPanel)
 public:
  static constexpr float kShownTabFontSize = 90;
  static constexpr float kOtherTabFontSize = 70;

  // ---- Content ----
  std::vector<eng::Handle<eng::Object>> achievementsPanel;  // the pages
  std::vector<eng::Handle<eng::ui::Text>> textPageMeshPro;  // one tab label per page
  eng::Color whiteColor{1, 1, 1, 1};
  eng::Color redColor{1, 0.3f, 0.3f, 1};
  // Every tier, as parallel lists: its counter key and threshold.
  std::vector<std::string> achievementsName;
  std::vector<std::int32_t> achievementsPointRequirements;
  eng::Handle<eng::Object> unclaimedNotification;

  // ---- Run-time state ----
  std::int32_t index = 0;
  std::vector<bool> achievementsChecker;
  bool unclaimedRewards = false;
  eng::Handle<AudioManager> audioManager;

  void NextPlayer();
  void PreviousPlayer();

  void Start() override;
  void Update() override;

  static void Reflect(eng::TypeBuilder<AchievementsPanel>& t);

 private:
  void ShowPage();
  void Turn(int step);
};

}  // namespace game
