#pragma once
// An item lying in the world. It springs out when it is created and cannot be
// picked up for its first 2 seconds (its pickup trigger stays off, so a
// character already standing on it takes it the moment the window opens, not
// before). When the character's body touches it while open, it shows on the
// HUD's items panel, floats its description popup, counts toward the "Items"
// achievement and vanishes; its object stays 8 s more, with no trigger, so it
// cannot be taken twice. The stat effect of the same touch is the stats
// holder's (PlayerStatsCalculator), which knows the item by its object name:
// the item names itself after its definition as soon as it is created.
#include <string>

#include "Engine/Core/Component.hpp"
#include "Engine/Core/Template.hpp"
#include "Scripts/Items/BaseItemsContainer.hpp"

namespace eng {
class SpriteRenderer;
class Collider2D;
class Rigidbody2D;
class ParticleSystem;
}  // namespace eng

namespace game {

class Items : public eng::Component {
  ENG_COMPONENT(Items)
 public:
  static constexpr float kSideForce = 30;   // at most, either way, when it springs out
  static constexpr float kAfterlife = 8;    // seconds the picked item's object stays
  static constexpr float kPopupHeight = 1;  // the description popup's place above the item
  static constexpr const char* kItemsPanel = "ItemsPanel";
  static constexpr const char* kItemsPanelPauseMenu = "ItemsPanel-PauseMenu";

  eng::AssetRef<eng::Template> itemDescription;  // the description popup
  eng::AssetRef<BaseItemsContainer> baseItemsContainer;
  eng::Handle<eng::SpriteRenderer> itemsImages;
  eng::Handle<eng::Collider2D> collider;  // the pickup trigger
  eng::Handle<eng::Rigidbody2D> rb2d;
  eng::Handle<eng::ParticleSystem> itemsParticles;  // sparkles around the item
  bool collideable = false;                         // the pickup window is open
  float collideableCooldown = 2;                    // seconds before it opens
  float forceAmount = 150;                          // upward push when created
  bool common = false;
  bool uncommon = false;
  bool rare = false;
  bool picked = false;

  void Awake() override;
  void Update() override;
  void OnTriggerEnter2D(eng::Collider2D& other) override;

  void SpawningItemsDisplayGUI();
  void SpawningItemsPauseMenuGUI();
  void SpawningItemsDescription();
  std::string GetItemsDescription() const;
  void DestroyingCollider();
  void DestroyingObject();

  static void Reflect(eng::TypeBuilder<Items>& t);

 private:
  void TakeDefinitionName();
  void MatchColliderToWindow();
  void ShowOnPanel(const char* panelName);
};

}  // namespace game
