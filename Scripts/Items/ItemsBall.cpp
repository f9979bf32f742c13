/*
 * Throws the capsule with two forces when it wakes, then lets the first touch of ground or wall
 * start the one-way step in Open: cues, item, removal. Awake collects the pool, body and sound
 * handles that the later steps read. Each handle is tested where it is used, so an absent one
 * costs only its own part; without sounds, for instance, the item is still made.
 */
#include "Scripts/Items/ItemsBall.hpp"

#include "Engine/Core/World.hpp"
#include "Engine/Physics/Collider2D.hpp"
#include "Engine/Physics/Rigidbody2D.hpp"
#include "Engine/Util/Log.hpp"
#include "Engine/Util/Random.hpp"
#include "Scripts/Audios/AudioManager.hpp"
#include "Scripts/Items/ItemsPoolManager.hpp"
#include "Scripts/Tags.hpp"

namespace game {

void ItemsBall::Awake() {
  if (eng::Object* controller = world().FindWithTag(tags::kGameController))
    itemsPoolManager = controller->GetComponent<ItemsPoolManager>();
  // A body assigned in content is kept; the lookup only fills an empty handle.
  if (!rb2d) rb2d = GetComponent<eng::Rigidbody2D>();
  if (eng::Rigidbody2D* body = rb2d.Get()) {
    body->AddForce({0, kUpForce});
    // Along the left direction: a positive draw throws it to the left.
    body->AddForce({-eng::Rng().Range(-kSideForce, kSideForce), 0});
  }
  audioManager = object().GetComponentInChildren<AudioManager>(true);
}

void ItemsBall::OnCollisionEnter2D(const eng::Collision2D& collision) {
  const eng::Object& other = collision.object();
  if (other.CompareTag(tags::kGround) || other.CompareTag(tags::kWall)) Open();
}

void ItemsBall::Open() {
  if (opened) return;
  // Set before anything else happens, so a second touch in the same frame returns at the top.
  opened = true;
  AudioManager* sounds = audioManager.Get();
  auto play = [sounds](const char* cue) {
    if (sounds) sounds->PlayRandomly(cue);
  };
  play("Grounded");
  // Common wins over uncommon, and neither means rare, so the rare flag is not read here. The cue
  // below follows the same order, which keeps sound and item in step.
  const ItemRarity rarity = common ? ItemRarity::Common : uncommon ? ItemRarity::Uncommon : ItemRarity::Rare;
  play(common ? "Common" : uncommon ? "Uncommon" : "Rare");
  if (ItemsPoolManager* pool = itemsPoolManager.Get())
    pool->SpawnItem(rarity, transform().position());
  else
    eng::LogError("ItemsBall '{}': no item pool on the gameplay controller, no item made", object().name());
  // A source stops its voices when it goes: the cues just started would be cut at the end of this frame.
  if (sounds && &sounds->object() != &object()) {
    // Detached first, because a child would go with the capsule. A sound table on the capsule's
    // own object skips this branch.
    sounds->object().SetParent(nullptr);
    world().Destroy(&sounds->object(), kCuesLast);
  }
  world().Destroy(&object());
}

void ItemsBall::Reflect(eng::TypeBuilder<ItemsBall>& t) {
  t.Field("common", &ItemsBall::common)
      .Field("uncommon", &ItemsBall::uncommon)
      .Field("rare", &ItemsBall::rare)
      .Field("rb2d", &ItemsBall::rb2d)
      .State("itemsPoolManager", &ItemsBall::itemsPoolManager)
      .State("audioManager", &ItemsBall::audioManager)
      .State("opened", &ItemsBall::opened);
}

}  // namespace game
