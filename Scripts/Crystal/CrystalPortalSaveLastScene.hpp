#pragma once
// Remembers the stage the player leaves through a portal, for the blue
// portal's way out of the hideout. On a crystal portal (`crystalPortal`) the
// interaction only counts once its boss fight has been won; anywhere else any
// interaction does.
#include "Engine/Core/Component.hpp"

namespace eng {
class Collider2D;
}

namespace game {

class GameManager;

class CrystalPortalSaveLastScene : public eng::Component {
  ENG_COMPONENT(CrystalPortalSaveLastScene)
 public:
  // ---- Content ----
  bool crystalPortal = false;  // this sits on a crystal portal

  // ---- Run-time state ----
  eng::Handle<GameManager> gameManager;

  void Start() override;
  void OnTriggerEnter2D(eng::Collider2D& other) override;

  static void Reflect(eng::TypeBuilder<CrystalPortalSaveLastScene>& t);
};

}  // namespace game
