#pragma once
// Item particles shown on or around the character when items act. Each
// effect template is named after the item (its display name: "Gold Sack",
// "Leg Shackle"). An attached effect is one copy made a child of the target
// and kept in the template's slot; a burst is loose copies at the target.
// A copy whose particles do not loop is removed once its last particle can
// have died (a hurt with the Gold Sack bursts five copies each time: they
// must not pile up over a run); a looping one stays until its maker ends it.
#include <cstdint>
#include <deque>
#include <string>
#include <vector>

#include "Engine/Core/Component.hpp"
#include "Engine/Core/Template.hpp"
#include "Engine/Math/Vec.hpp"
#include "Engine/Render/Sprite.hpp"

namespace eng {
class ParticleSystem;
}

namespace game {

class PlayerItemsParticlesEffects : public eng::Component {
  ENG_COMPONENT(PlayerItemsParticlesEffects)
 public:
  std::vector<eng::AssetRef<eng::Template>> itemsParticle;  // one template per item effect
  std::vector<eng::Handle<eng::Object>> spawnedObjects;     // slot i: the last attached copy of template i
  std::int32_t amountSpawning = 0;

  // The latest requests, whether or not a template answered them (the
  // runner's dump and tests read it; bounded so a long run stays small).
  struct Request {
    enum class Kind { Attached, Burst, Move, Resprite };
    Kind kind = Kind::Burst;
    std::string itemsName;
    eng::Vec3 position;
    std::int32_t amount = 0;
    std::int32_t itemsIndex = -1;
  };
  static constexpr std::size_t kRequestsKept = 64;
  std::deque<Request> recentRequests;

  // onBody: one attached copy at the target, made its child; otherwise `amount` loose copies there.
  void SpawnItemsParticles(const std::string& itemsName, bool onBody, eng::Transform& target, std::int32_t amount);
  // Moves the attached copy in slot `itemsIndex`, if the name is given and the slot holds a live copy.
  void SetupSpawnedItemsParticlesPosition(eng::Vec3 position, const std::string& itemsName, std::int32_t itemsIndex);
  // Gives the attached copy in slot `itemsIndex` another picture, on the same terms.
  void ChangeItemsParticlesSprite(const eng::AssetRef<eng::Sprite>& sprite, const std::string& itemsName,
                                  std::int32_t itemsIndex);
  // The slot of the first template named `itemsName`; -1 when there is none.
  std::int32_t SlotOf(const std::string& itemsName) const;

  // From the copy's making until the last particle of a non-looping system can have died.
  static float PlayedOutSeconds(const eng::ParticleSystem& particles);

  static void Reflect(eng::TypeBuilder<PlayerItemsParticlesEffects>& t);

 private:
  void Remember(Request request);
  void RemoveOncePlayedOut(eng::Object* copy);
  // The live attached copy in `itemsIndex`, when a name is given.
  eng::Object* AttachedCopy(const std::string& itemsName, std::int32_t itemsIndex) const;
};

}  // namespace game
