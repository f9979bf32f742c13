#include "Scripts/Teleporter.hpp"

#include "Engine/Core/World.hpp"
#include "Engine/Physics/Collider2D.hpp"

namespace game {
namespace {
constexpr const char* kPlayerTag = "Player";
}

void Teleporter::Start() {
  uiPauseMenu = world().Find(kPauseMenuName);
  crystalPortal = world().Find(kCrystalPortalName);
}

void Teleporter::OnTriggerEnter2D(eng::Collider2D& other) {
  eng::Object& entering = other.object();
  if (!entering.CompareTag(kPlayerTag)) return;
  if (teleportingToNextScene) {
    if (eng::Object* canvas = uiPauseMenu.Get()) canvas->CallOperation("FadeInFadeOut", kFadeDelay);
    Invoke("TeleportToNextScene", kLeaveAfter);
    return;
  }
  if (eng::Object* target = spawnPoint.Get()) entering.transform().SetPosition(target->transform().position());
}

void Teleporter::TeleportToNextScene() {
  if (eng::Object* portal = crystalPortal.Get()) portal->CallOperation("LoadNextScene");
}

void Teleporter::Reflect(eng::TypeBuilder<Teleporter>& t) {
  t.Field("spawnPoint", &Teleporter::spawnPoint)
      .Field("teleportingToNextScene", &Teleporter::teleportingToNextScene)
      .Field("uiPauseMenu", &Teleporter::uiPauseMenu)
      .Field("crystalPortal", &Teleporter::crystalPortal)
      .Op("TeleportToNextScene", &Teleporter::TeleportToNextScene);
}

}  // namespace game
