#pragma once
// The items log's page arrows: one page shown at a time, wrapping at both ends.
#include <cstdint>
#include <vector>

#include "Engine/Core/Component.hpp"

namespace game {

class AudioManager;

class ItemsLogsNextButton : public eng::Component {
  ENG_COMPONENT(ItemsLogsNextButton)
 public:
  std::vector<eng::Handle<eng::Object>> panel;  // the pages
  std::int32_t index = 0;
  eng::Handle<AudioManager> audioManager;

  void NextButton();
  void PreviousButton();

  void Awake() override;

  static void Reflect(eng::TypeBuilder<ItemsLogsNextButton>& t);

 private:
  void Show();
};

}  // namespace game
