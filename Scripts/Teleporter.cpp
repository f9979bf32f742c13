#include "Scripts/Teleporter.hpp"

#include "Engine/Core/Json.hpp"
#include "Engine/Core/MemberNames.hpp"
#include "Engine/Core/World.hpp"
#include "Engine/Physics/Collider2D.hpp"
#include "Scripts/ObjectNames.hpp"
#include "Scripts/Tags.hpp"

namespace game {

namespace {
// The pause menu and the crystal portal come with their areas.
const eng::OperationName kFadeInFadeOut{"UIPauseMenu", "FadeInFadeOut", eng::kKindMayBeAbsent};
const eng::OperationName kLoadNextScene{"CrystalPortal", "LoadNextScene", eng::kKindMayBeAbsent};
const eng::OperationName kTeleportToNextScene{"Teleporter", "TeleportToNextScene"};
}  // namespace

void Teleporter::Start() {
  uiPauseMenu = world().Find(names::kCanvasManager);
  crystalPortal = world().Find(names::kCrystalPortal);
}

void Teleporter::OnTriggerEnter2D(eng::Collider2D& other) {
  eng::Object& entering = other.object();
  if (!entering.CompareTag(tags::kPlayer)) return;
  if (teleportingToNextScene) {
    if (eng::Object* canvas = uiPauseMenu.Get()) canvas->CallOperation(kFadeInFadeOut, kFadeDelay, *this);
    Invoke(kTeleportToNextScene, kLeaveAfter);
    return;
  }
  if (eng::Object* target = spawnPoint.Get()) entering.transform().SetPosition(target->transform().position());
}

void Teleporter::TeleportToNextScene() {
  if (eng::Object* portal = crystalPortal.Get()) portal->CallOperation(kLoadNextScene, *this);
}

void Teleporter::Reflect(eng::TypeBuilder<Teleporter>& t) {
  t.Field("spawnPoint", &Teleporter::spawnPoint)
      .Field("teleportingToNextScene", &Teleporter::teleportingToNextScene)
      .Field("uiPauseMenu", &Teleporter::uiPauseMenu)
      .Field("crystalPortal", &Teleporter::crystalPortal)
      .Op("TeleportToNextScene", &Teleporter::TeleportToNextScene);
}

}  // namespace game
