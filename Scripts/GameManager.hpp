#pragma once
// The gameplay controller of a run, on the object tagged "GameController".
// So far it holds what the item effects read: the current scene's name and
// the stage's merchant slots. The controls, music, HUD and run flow join it
// with the rest of the run.
#include <string>
#include <vector>

#include "Engine/Core/Component.hpp"

namespace game {

class ItemsMerchant;

class GameManager : public eng::Component {
  ENG_COMPONENT(GameManager)
 public:
  std::vector<eng::Handle<eng::Object>> merchantSpawned;          // merchant slots: the merchant objects
  std::vector<eng::Handle<ItemsMerchant>> merchantItemsMerchant;  // and their merchant components
  std::string sceneName;                                          // the current scene

  static void Reflect(eng::TypeBuilder<GameManager>& t);
};

}  // namespace game
