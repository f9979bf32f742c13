/*
 * Runs a dropped item from its spawn to its removal. Awake names the object, switches its collider
 * off and pushes the body; Update counts the cooldown down and opens the pickup window. A touch by
 * the player's body then marks the item picked, reports it to the HUD panel, the preferences and
 * the achievements, and schedules the object's destruction. collideable is the shared switch: the
 * collider follows it, and the contact handler tests it again.
 */
#include "Scripts/Items/Items.hpp"

#include "Engine/Core/Json.hpp"
#include "Engine/Core/MemberNames.hpp"
#include "Engine/Core/Time.hpp"
#include "Engine/Core/World.hpp"
#include "Engine/Physics/Collider2D.hpp"
#include "Engine/Physics/Rigidbody2D.hpp"
#include "Engine/Prefs/PreferenceStore.hpp"
#include "Engine/Render/ParticleSystem.hpp"
#include "Engine/Render/SpriteRenderer.hpp"
#include "Engine/Util/Random.hpp"
#include "Scripts/Items/ItemsDescPopup.hpp"
#include "Scripts/MainMenu/AchievementsManager.hpp"
#include "Scripts/PrefKeys.hpp"
#include "Scripts/Tags.hpp"

namespace game {
namespace {

const eng::OperationName kSpawnDisplayItemsGUI{"ItemsDisplayManagerUI", "SpawnDisplayItemsGUI"};

}  // namespace

void Items::Awake() {
  TakeDefinitionName();
  // The renderer set in content shows the definition's icon; from then on the item keeps its own.
  if (eng::SpriteRenderer* shown = itemsImages.Get(); shown && baseItemsContainer)
    shown->sprite = baseItemsContainer->itemsIcons;
  // From here the handle means this object's own renderer, so the icon had to be written through
  // the old handle first. The popup's sprite and the fade at pickup both use the new one.
  itemsImages = GetComponent<eng::SpriteRenderer>();
  collider = GetComponent<eng::Collider2D>();
  // Off from the start: a physics step can come before this item's first frame update.
  MatchColliderToWindow();

  if (!rb2d) rb2d = GetComponent<eng::Rigidbody2D>();
  if (eng::Rigidbody2D* body = rb2d.Get()) {
    body->AddForce({0, forceAmount});
    body->AddForce({eng::Rng().Range(-kSideForce, kSideForce), 0});
  }
  if (eng::ParticleSystem* sparkles = itemsParticles.Get()) sparkles->Play();
}

void Items::Update() {
  TakeDefinitionName();
  if (!collideable) {
    // With the default 2 and a deltaTime of 0.5, the value runs 1.5, 1, 0.5, 0 and the window
    // opens on the fifth frame at -0.5, because exactly 0 fails the strict test.
    collideableCooldown -= eng::Time().deltaTime;
    if (collideableCooldown < 0) {
      collideable = true;
      collideableCooldown = 0;
    }
  }
  // Runs after the countdown, so the collider turns on in the same frame the window opens.
  MatchColliderToWindow();
}

void Items::TakeDefinitionName() {
  // Compares first, so the call in every frame renames nothing once the name is right. Without a
  // definition the object keeps the name it has.
  if (baseItemsContainer && object().name() != baseItemsContainer->itemCodeName)
    object().SetName(baseItemsContainer->itemCodeName);
}

void Items::MatchColliderToWindow() {
  eng::Collider2D* trigger = collider.Get();
  // Update still runs after a pickup, with collideable true, so a collider already waiting for
  // destruction must be left alone.
  if (trigger && !trigger->IsDestroyPending() && trigger->enabled() != collideable) trigger->SetEnabled(collideable);
}

void Items::OnTriggerEnter2D(eng::Collider2D& other) {
  if (picked || !collideable || !other.object().CompareTag(tags::kPlayerBody)) return;
  // Set before the calls below, so a further contact cannot report the same item twice.
  picked = true;
  SpawningItemsDisplayGUI();
  eng::Prefs().SetInt(prefkeys::kItemsObtained, 1);
  SpawningItemsDescription();
  if (AchievementsManager* tracker = AchievementsManager::Find())
    tracker->IncrementingToUnlockAchievements(std::string(prefkeys::kItems));
  world().Destroy(&object(), kAfterlife);
}

void Items::ShowOnPanel(const char* panelName) {
  eng::Object* panel = world().Find(panelName);
  if (!panel) return;
  // The panel gets the object's name as its argument, which is why the definition's name has to be
  // in place before a pickup.
  panel->CallOperation(kSpawnDisplayItemsGUI, eng::Json(object().name()), *this);
}

void Items::SpawningItemsDisplayGUI() { ShowOnPanel(kItemsPanel); }

void Items::SpawningItemsPauseMenuGUI() { ShowOnPanel(kItemsPanelPauseMenu); }

void Items::SpawningItemsDescription() {
  DestroyingCollider();
  eng::SpriteRenderer* shown = itemsImages.Get();
  if (itemDescription) {
    const eng::Vec3 at = transform().position() + eng::Vec3{0, kPopupHeight, 0};
    if (eng::Object* popup = world().Instantiate(*itemDescription, at)) {
      if (auto* description = popup->GetComponentInChildren<ItemsDescPopup>(true))
        description->SetupItems(GetItemsDescription(), shown ? shown->sprite : nullptr,
                                baseItemsContainer ? baseItemsContainer->itemName : std::string());
    }
  }
  // Alpha 0 hides the picture while the object lives on; the sprite handed to the popup is
  // unaffected.
  if (shown) shown->color.a = 0;
}

std::string Items::GetItemsDescription() const {
  return baseItemsContainer ? baseItemsContainer->itemDesc : std::string();
}

void Items::DestroyingCollider() {
  if (eng::ParticleSystem* sparkles = itemsParticles.Get()) world().Destroy(sparkles);
  // Removes the component alone, not the object, which has to last through kAfterlife.
  if (eng::Collider2D* trigger = collider.Get()) world().Destroy(trigger);
}

void Items::DestroyingObject() { world().Destroy(&object()); }

void Items::Reflect(eng::TypeBuilder<Items>& t) {
  t.Field("itemDescription", &Items::itemDescription)
      .Field("baseItemsContainer", &Items::baseItemsContainer)
      .Field("itemsImages", &Items::itemsImages)
      .State("collider", &Items::collider)
      .Field("rb2d", &Items::rb2d)
      .Field("itemsParticles", &Items::itemsParticles)
      .State("collideable", &Items::collideable)
      .Field("collideableCooldown", &Items::collideableCooldown)
      .Field("forceAmount", &Items::forceAmount)
      .Field("common", &Items::common)
      .Field("uncommon", &Items::uncommon)
      .Field("rare", &Items::rare)
      .State("picked", &Items::picked)
      .Op("SpawningItemsDisplayGUI", &Items::SpawningItemsDisplayGUI)
      .Op("SpawningItemsPauseMenuGUI", &Items::SpawningItemsPauseMenuGUI)
      .Op("SpawningItemsDescription", &Items::SpawningItemsDescription)
      .Op("DestroyingCollider", &Items::DestroyingCollider)
      .Op("DestroyingObject", &Items::DestroyingObject);
}

}  // namespace game
