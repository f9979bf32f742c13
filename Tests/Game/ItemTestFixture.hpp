/*
 * Sets up one character with fixed stats, lets it touch items, and reads back what changed.
 * BuildScene has to run first, because it fills the pointers that Touch, Snapshot and
 * EffectRequestsSince dereference. MakeItem then puts an object in the world and Touch passes it
 * straight to the holder, which acts on the parts wired to it. Tests compare a snapshot from
 * before a touch with one from after it, and read the effect requests and sound cues as plain
 * text.
 */
#pragma once
// A character as the stats holder sees it: the holder with its base stats,
// the attack, health and movement parts, the item effects, a sound table with
// the pickup cues, the achievements tracker, and a gameplay controller with
// one stage merchant, in the shared game-test world.
#include <gtest/gtest.h>

#include <cstdio>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "Engine/Audio/Audio.hpp"
#include "Engine/Audio/AudioEvents.hpp"
#include "Engine/Core/Json.hpp"
#include "Engine/Core/Template.hpp"
#include "Engine/Core/World.hpp"
#include "Engine/Prefs/PreferenceStore.hpp"
#include "Scripts/Audios/AudioManager.hpp"
#include "Scripts/GameManager.hpp"
#include "Scripts/Items/Items.hpp"
#include "Scripts/Items/ItemsMerchant.hpp"
#include "Scripts/Items/PlayerStatsCalculator.hpp"
#include "Scripts/MainMenu/AchievementsManager.hpp"
#include "Scripts/MoneyManager.hpp"
#include "Scripts/Player/PlayerAttack.hpp"
#include "Scripts/Player/PlayerHealth.hpp"
#include "Scripts/Player/PlayerItemsParticlesEffects.hpp"
#include "Scripts/Player/PlayerMovement.hpp"
#include "Tests/Game/GameWorldFixture.hpp"

namespace itemtest {

// Returns a new object on each call, so a test can alter its copy before passing it to BuildScene.
// The expected numbers in the catalogue table start from these values.
inline std::shared_ptr<game::BaseStatContainer> TestBaseStats() {
  auto base = std::make_shared<game::BaseStatContainer>();
  base->maxHealth = 100;
  base->minDamage = 10;
  base->maxDamage = 15;
  base->critChance = 0.05f;
  base->maxShield = 20;
  base->moveSpeed = 40;
  base->delayAttack = 0.5f;
  base->healthRegen = 3;
  base->knockbackForce = 50;
  base->M1Delay = 10;
  base->M2Delay = 12;
  return base;
}

class ItemFixture : public gametest::GameWorldFixture {
 protected:
  // Also the origin for the move lines of EffectRequestsSince, so expected offsets don't depend on
  // where the character stands.
  static constexpr eng::Vec3 kPlayerAt{2, 3, 0};
  // Half a unit below the player, which shows in effects placed at the feet: Leg Shackle's
  // expected y offset of -0.658 is this -0.5 and a further -0.158.
  static constexpr eng::Vec3 kLegsAt{2, 2.5f, 0};

  // Builds the scene; the holder derives its stats when the character becomes active,
  // so preferences meant for the derivation are set before.
  void BuildScene(std::shared_ptr<game::BaseStatContainer> base = TestBaseStats()) {
    eng::Object* trackerObject = world.CreateObject("AchievementsManager");
    trackerObject->SetTag("AchievementsManager");
    tracker = trackerObject->AddComponent<game::AchievementsManager>();

    eng::Object* controller = world.CreateObject("GameManager");
    controller->SetTag("GameController");
    gameManager = controller->AddComponent<game::GameManager>();
    money = controller->AddComponent<game::MoneyManager>();
    gameManager->sceneName = "Stage1-1";
    merchant = world.CreateObject("Merchant")->AddComponent<game::ItemsMerchant>();
    // Starting value for Old Hourglass, which takes 20 percent off per pickup: 30, then 24, then
    // 19.2.
    merchant->cooldownTimer = 30;
    gameManager->merchantItemsMerchant = {merchant};

    player = world.CreateObject("Character-Dual");
    player->SetTag("Player");
    // Kept inactive while parts are added and wired, because activation makes the holder derive
    // its stats, and it needs baseStats and its references by then.
    player->SetActive(false);
    player->transform().SetPosition(kPlayerAt);
    legs = world.CreateObject("Legs", player);
    legs->transform().SetPosition(kLegsAt);
    attackPosition = world.CreateObject("AttackPosition", player);
    attackPosition->transform().SetPosition({2.5f, 3, 0});

    sounds = player->AddComponent<game::AudioManager>();
    for (const char* cue : {"SFX-CollideCommon", "SFX-CollideUncommon", "SFX-CollideRare"}) {
      game::Sounds entry;
      entry.name = cue;
      // A clip of 100 zero samples: the cue has something to play, and tests look at its name, not
      // its sound.
      entry.clip = {eng::AudioClip::FromSamples(std::vector<int16_t>(100), 1000)};
      sounds->sounds.push_back(entry);
    }
    attack = player->AddComponent<game::PlayerAttack>();
    health = player->AddComponent<game::PlayerHealth>();
    movement = player->AddComponent<game::PlayerMovement>();
    effects = player->AddComponent<game::PlayerItemsParticlesEffects>();
    stats = player->AddComponent<game::PlayerStatsCalculator>();

    stats->baseStats = std::move(base);
    // The same health part fills both references, so changes made through either one land in the
    // one health snapshot.
    stats->healthbarPlayer = health;
    stats->playerHealth = health;
    stats->playerAttack = attack;
    stats->playerMovement = movement;
    stats->playerItemsParticlesEffects = effects;
    stats->legsPosition = legs;
    health->playerStats = stats;
    health->audioManager = sounds;
    attack->playerStats = stats;
    movement->playerStats = stats;
    // Everything above has to be in place before this call, and the copies below have to follow
    // it, since they read the stats it derives.
    player->SetActive(true);

    // What the other parts hold once their first frame has run.
    attack->SetupDamage(stats->minDamage, stats->maxDamage);
    attack->attackRange = 1;
    attack->attackPos = attackPosition;
    health->maxHealth = stats->maxHealth;
    // Below the maximum, so healing is visible. Camels Meat heals 100: 50 + 100 is capped at the
    // new maximum of 110, and the second time 110 + 100 is capped at 120.
    health->currentHealth = 50;
    // The movement part keeps its own copy of speed and quotas, so an item can change one side
    // alone: Iced Coffee moves this 40 to 42 while the holder's stays 40.
    movement->moveSpeed = stats->moveSpeed;
    movement->jumpQuota = stats->jumpQuota;
    movement->slideQuota = stats->slideQuota;
  }

  // An item lying in the world, as the item pool makes them.
  eng::Object* MakeItem(const std::string& objectName, bool common = false, bool uncommon = false) {
    eng::Object* object = world.CreateObject(objectName);
    object->SetTag("Items");
    auto* item = object->AddComponent<game::Items>();
    item->common = common;
    item->uncommon = uncommon;
    // Rare is what remains when neither flag is given, so MakeItem(name) makes a rare item and
    // MakeItem(name, true) a common one.
    item->rare = !common && !uncommon;
    return object;
  }

  // Calls the contact handler directly, so no physics step or overlap is needed.
  void Touch(eng::Object& other) { stats->HandleContact(other); }

  // The pickup cues played so far, in order.
  std::vector<std::string> CuesPlayed() const {
    // Reads the engine's shared event log, not a list kept by this scene, and keeps repeats, so a
    // cue played twice appears twice.
    std::vector<std::string> cues;
    for (const auto& e : eng::AudioEvents())
      if (e.operation == "oneshot") cues.push_back(e.cue);
    return cues;
  }

  // Every number and flag the items act on, keyed "part.field".
  std::map<std::string, double> Snapshot() const {
    std::map<std::string, double> out;
    auto add = [&out](const std::string& part, const eng::Component& c) {
      // Takes whatever fields the component writes out, so a newly written number or flag is
      // watched without a change here. Strings, arrays and nested objects are skipped.
      eng::Json fields = eng::WriteComponentFields(c);
      for (auto it = fields.begin(); it != fields.end(); ++it) {
        if (it->is_boolean())
          out[part + "." + it.key()] = it->get<bool>() ? 1 : 0;
        else if (it->is_number())
          out[part + "." + it.key()] = it->get<double>();
      }
    };
    add("stats", *stats);
    add("attack", *attack);
    add("health", *health);
    add("movement", *movement);
    add("merchant", *merchant);
    // A transform position isn't a field of the five parts above, so it is added by hand under a
    // key of the same form.
    out["attackPosition.x"] = attackPosition->transform().position().x;
    return out;
  }

  // The effect requests made since `from`, one line each, positions relative to the player.
  std::vector<std::string> EffectRequestsSince(size_t from) const {
    std::vector<std::string> lines;
    // A `from` equal to the current size gives an empty list, which is how "no new requests"
    // reads.
    for (size_t i = from; i < effects->recentRequests.size(); ++i) {
      const auto& r = effects->recentRequests[i];
      char buffer[128];
      using Kind = game::PlayerItemsParticlesEffects::Request::Kind;
      // Requests that are neither attached nor burst are written as moves. Three decimals hide
      // float error: an x of 1.9 against the player's 2 prints as -0.100. The sign is always
      // printed, so a zero offset is expected as +0.000.
      if (r.kind == Kind::Attached)
        std::snprintf(buffer, sizeof buffer, "attach %s", r.itemsName.c_str());
      else if (r.kind == Kind::Burst)
        std::snprintf(buffer, sizeof buffer, "burst %s x%d", r.itemsName.c_str(), r.amount);
      else
        std::snprintf(buffer, sizeof buffer, "move %s %+.3f %+.3f", r.itemsName.c_str(), r.position.x - kPlayerAt.x,
                      r.position.y - kPlayerAt.y);
      lines.emplace_back(buffer);
    }
    return lines;
  }

  // Non-owning pointers, null until BuildScene runs and replaced by each further call.
  game::AchievementsManager* tracker = nullptr;
  game::GameManager* gameManager = nullptr;
  game::MoneyManager* money = nullptr;
  game::ItemsMerchant* merchant = nullptr;
  eng::Object* player = nullptr;
  eng::Object* legs = nullptr;
  eng::Object* attackPosition = nullptr;
  game::AudioManager* sounds = nullptr;
  game::PlayerAttack* attack = nullptr;
  game::PlayerHealth* health = nullptr;
  game::PlayerMovement* movement = nullptr;
  game::PlayerItemsParticlesEffects* effects = nullptr;
  game::PlayerStatsCalculator* stats = nullptr;
};

}  // namespace itemtest
