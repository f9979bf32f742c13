#include "Scripts/Teleporter.hpp"

#include "Engine/Core/Json.hpp"
#include "Engine/Core/Layers.hpp"
#include "Engine/Core/MemberNames.hpp"
#include "Engine/Core/World.hpp"
#include "Engine/Physics/Collider2D.hpp"
#include "Engine/Physics/Rigidbody2D.hpp"
#include "Scripts/Crystal/CrystalPieces.hpp"
#include "Scripts/ObjectNames.hpp"
#include "Scripts/Tags.hpp"

namespace game {

namespace {
// The pause menu comes with its area.
const eng::OperationName kFadeInFadeOut{"UIPauseMenu", "FadeInFadeOut", eng::kKindMayBeAbsent};
const eng::OperationName kLoadNextScene{"CrystalPortal", "LoadNextScene"};
const eng::OperationName kTeleportToNextScene{"Teleporter", "TeleportToNextScene"};
// Items, capsules and healing orbs share this layer.
constexpr std::string_view kPickupLayer = "Items";
}  // namespace

void Teleporter::Start() {
  uiPauseMenu = world().Find(names::kCanvasManager);
  crystalPortal = world().Find(names::kCrystalPortal);
}

bool Teleporter::ReturnsFromPit(const eng::Object& object) {
  const int pickups = eng::NameToLayer(kPickupLayer);
  return (pickups >= 0 && object.layer() == pickups) || object.GetComponent<CrystalPieces>() ||
         object.CompareTag(tags::kEnemies);
}

void Teleporter::OnTriggerEnter2D(eng::Collider2D& other) {
  eng::Object& entering = other.object();
  if (!entering.CompareTag(tags::kPlayer)) {
    if (!teleportingToNextScene) PutBack(other);
    return;
  }
  if (teleportingToNextScene) {
    if (eng::Object* canvas = uiPauseMenu.Get()) canvas->CallOperation(kFadeInFadeOut, kFadeDelay, *this);
    Invoke(kTeleportToNextScene, kLeaveAfter);
    return;
  }
  if (eng::Object* target = spawnPoint.Get()) entering.transform().SetPosition(target->transform().position());
}

void Teleporter::PutBack(eng::Collider2D& other) {
  // All of a pick-up's or an enemy's colliders (its body, the child that
  // rests an item on the ground, an enemy's sensors) belong to its body: the
  // body's object is what goes back.
  eng::Rigidbody2D* body = other.attachedRigidbody();
  const eng::Object* target = spawnPoint.Get();
  if (!body || !target || !ReturnsFromPit(body->object())) return;
  body->transform().SetPosition(target->transform().position());
  body->SetVelocity({0, 0});
  body->SetAngularVelocity(0);
}

void Teleporter::TeleportToNextScene() {
  if (eng::Object* portal = crystalPortal.Get()) portal->CallOperation(kLoadNextScene, *this);
}

void Teleporter::Reflect(eng::TypeBuilder<Teleporter>& t) {
  t.Field("spawnPoint", &Teleporter::spawnPoint)
      .Field("teleportingToNextScene", &Teleporter::teleportingToNextScene)
      .State("uiPauseMenu", &Teleporter::uiPauseMenu)
      .State("crystalPortal", &Teleporter::crystalPortal)
      .Op("TeleportToNextScene", &Teleporter::TeleportToNextScene);
}

}  // namespace game
