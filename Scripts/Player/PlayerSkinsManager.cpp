#include "Scripts/Player/PlayerSkinsManager.hpp"

#include "Engine/Anim/Animator.hpp"
#include "Engine/Core/World.hpp"
#include "Engine/Prefs/PreferenceStore.hpp"
#include "Engine/Util/Log.hpp"
#include "Scripts/GameManager.hpp"
#include "Scripts/ObjectNames.hpp"
#include "Scripts/OpeningScene/AnalyticsManager.hpp"
#include "Scripts/Player/PlayerMovement.hpp"
#include "Scripts/PrefKeys.hpp"

namespace game {

void PlayerSkinsManager::Start() {
  if (eng::Object* manager = world().Find(names::kGameManager)) gameManager = manager->GetComponent<GameManager>();
  playerMovement = GetComponent<PlayerMovement>();
  // The stored number is kept unchecked, so the analytics and the log get it even when it lies
  // outside the list.
  skinSelectedIndex = eng::Prefs().GetInt(prefkeys::EquippedSkinKey(characterName));
  AnalyticsManager::Instance().IntParameterAnalytics(analyticsnames::kCharacterSkins, characterName, skinSelectedIndex);
  eng::Log("{}", skinSelectedIndex);
  // The movement's own animator is the character's: the controller swap keeps
  // every parameter the movement has set so far.
  if (const auto* controller = ControllerForSkin(skinSelectedIndex))
    if (eng::Animator* own = GetComponent<eng::Animator>()) own->SetController(*controller);
}

// With three controllers, index 5 or -1 gives entry 0. Null means the list is empty or the chosen
// entry is unset; an unset entry does not fall back to the first. The result points into
// `animator`, so it must not outlive a change to that list.
const eng::AssetRef<eng::AnimatorController>* PlayerSkinsManager::ControllerForSkin(std::int32_t skinIndex) const {
  if (animator.empty()) return nullptr;
  const bool inList = skinIndex >= 0 && static_cast<std::size_t>(skinIndex) < animator.size();
  const auto& controller = animator[inList ? static_cast<std::size_t>(skinIndex) : 0];
  return controller ? &controller : nullptr;
}

void PlayerSkinsManager::SpawnDummyAnimator() {
  if (!dummyAnimator) return;
  eng::Object* dummy = world().Instantiate(*dummyAnimator, transform().position(), transform().rotation());
  if (!dummy) return;
  // Kept before the animator is looked up, so a figure without one can still be found and
  // destroyed.
  spawnedDummyAnimator = dummy;
  eng::Animator* figure = dummy->GetComponent<eng::Animator>();
  if (!figure) return;
  if (const eng::Animator* own = GetComponent<eng::Animator>()) figure->SetController(own->runtimeAnimatorController());
  figure->SetBool("isGrounded", true);
}

eng::Transform* PlayerSkinsManager::GetDummyTransform() {
  eng::Object* dummy = spawnedDummyAnimator.Get();
  return dummy ? &dummy->transform() : nullptr;
}

void PlayerSkinsManager::DestroySpawnedDummyAnimator() {
  if (eng::Object* dummy = spawnedDummyAnimator.Get()) world().Destroy(dummy);
  // Emptied at once, so GetDummyTransform gives null from here on and a second call does nothing.
  spawnedDummyAnimator = {};
}

void PlayerSkinsManager::Reflect(eng::TypeBuilder<PlayerSkinsManager>& t) {
  t.Field("characterName", &PlayerSkinsManager::characterName)
      .Field("animator", &PlayerSkinsManager::animator)
      .Field("animatorPath", &PlayerSkinsManager::animatorPath)
      .Field("dummyAnimator", &PlayerSkinsManager::dummyAnimator)
      .State("skinSelectedIndex", &PlayerSkinsManager::skinSelectedIndex)
      .State("spawnedDummyAnimator", &PlayerSkinsManager::spawnedDummyAnimator)
      .State("gameManager", &PlayerSkinsManager::gameManager)
      .State("playerMovement", &PlayerSkinsManager::playerMovement)
      .Op("SpawnDummyAnimator", &PlayerSkinsManager::SpawnDummyAnimator)
      .Op("DestroySpawnedDummyAnimator", &PlayerSkinsManager::DestroySpawnedDummyAnimator);
}

}  // namespace game
