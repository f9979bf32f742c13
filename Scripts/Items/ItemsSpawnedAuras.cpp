/*
 * Keeps an aura hidden and its trigger off at first, then brings in both after a delay and
 * schedules the object's removal. Awake starts this sequence as the SetupAura routine.
 */
#include "Scripts/Items/ItemsSpawnedAuras.hpp"

#include "Engine/Core/World.hpp"
#include "Engine/Physics/CircleCollider2D.hpp"

namespace game {

void ItemsSpawnedAuras::Awake() {
  if (!auraCollider) auraCollider = GetComponent<eng::CircleCollider2D>();
  if (eng::CircleCollider2D* trigger = auraCollider.Get()) trigger->SetEnabled(false);
  StartRoutine(SetupAura(setupAuraDelay));
}

eng::Routine ItemsSpawnedAuras::SetupAura(float dur) {
  if (eng::Object* shown = aura.Get()) shown->SetActive(false);
  co_await eng::WaitSeconds{dur};
  // The handles are read again after the wait, because what they pointed to may have gone in the
  // meantime.
  if (eng::Object* shown = aura.Get()) shown->SetActive(true);
  if (eng::CircleCollider2D* trigger = auraCollider.Get()) trigger->SetEnabled(true);
  // The countdown starts only now, so a delay of 0.5 and a countdown of 4 give 4.5 seconds in all.
  world().Destroy(&object(), destroyTimeCountdown);
}

void ItemsSpawnedAuras::DestroyGameobject() { world().Destroy(&object()); }

void ItemsSpawnedAuras::Reflect(eng::TypeBuilder<ItemsSpawnedAuras>& t) {
  t.Field("aura", &ItemsSpawnedAuras::aura)
      .Field("setupAuraDelay", &ItemsSpawnedAuras::setupAuraDelay)
      .Field("destroyTimeCountdown", &ItemsSpawnedAuras::destroyTimeCountdown)
      .Field("auraCollider", &ItemsSpawnedAuras::auraCollider)
      .Field("amount", &ItemsSpawnedAuras::amount)
      .Op("SetupHealsAmount", &ItemsSpawnedAuras::SetupHealsAmount)
      .Op("DestroyGameobject", &ItemsSpawnedAuras::DestroyGameobject);
}

}  // namespace game
