/*
 * Runs the portal's boss fight, which is won when the bosses are dead and the aura's percentage is
 * full, in either order. SpawnBosses opens the fight and brings the bosses after a wait; Update
 * then grows the aura and counts while the player stands in it. Boss deaths arrive through
 * DecreasingIndexChecker. Whichever condition is met last ends the fight, there or in Update, and
 * StartActivation hands over to the portal exactly once.
 */
#include "Scripts/Crystal/CrystalPortalBosses.hpp"

#include <string>

#include "Engine/Core/World.hpp"
#include "Engine/Input/Input.hpp"
#include "Engine/Physics/CircleCollider2D.hpp"
#include "Engine/Render/SpriteRenderer.hpp"
#include "Engine/UI/FloatingText.hpp"
#include "Engine/Util/IntMath.hpp"
#include "Engine/Util/Log.hpp"
#include "Engine/Util/Random.hpp"
#include "Scripts/Audios/AudioManager.hpp"
#include "Scripts/CameraShake.hpp"
#include "Scripts/CollidePlayerChecker.hpp"
#include "Scripts/Crystal/CrystalPortal.hpp"
#include "Scripts/Enemy/EnemyBehaviour.hpp"
#include "Scripts/GameManager.hpp"
#include "Scripts/Tags.hpp"
#include "Scripts/User Interface/UIObjectivesText.hpp"

namespace game {
namespace {

void SetActive(const eng::Handle<eng::Object>& part, bool shown) {
  if (eng::Object* o = part.Get())
    if (o->activeSelf() != shown) o->SetActive(shown);
}

std::string PercentLabel(float percent) {
  // Rounded to the nearest whole percent (the value is never negative).
  return std::to_string(eng::TruncToInt(percent + 0.5f)) + "%";
}

}  // namespace

void CrystalPortalBosses::Start() {
  crystalPortal = GetComponent<CrystalPortal>();
  SetActive(percentageText, fightingBoss);
  SetActive(fightBossAreaEffect, fightingBoss);
}

eng::Routine CrystalPortalBosses::SpawnBosses() {
  // Starts only from an untouched state, so a repeated call during or after a fight does nothing.
  if (fightingBoss || fightingBossDone || percentageCounter != 0) co_return;
  // Raised before the wait, so a second call made while the bosses are on their way already stops
  // at the guard. It also lets Update grow the aura and count from this moment.
  fightingBoss = true;
  SetActive(fightBossAreaEffect, true);
  Objective(kObjectiveFight);
  co_await eng::WaitSeconds{kArriveAfter};

  // The state may have changed during the wait, so a fight that is over, or one that already has
  // bosses counted, gets no new ones.
  if (!fightingBoss || bossSpawnedCounter != 0) co_return;
  SetActive(percentageText, true);
  CreateBosses();
  // Set only after the bosses are counted, since ShowLeftToDo takes a zero counter to mean they
  // are dead.
  bossesArrived = true;
  AnnounceArrival();
}

void CrystalPortalBosses::CreateBosses() {
  // Drawn once, so all the bosses of a fight appear at the same spot.
  const float offset = eng::Rng().Range(-kSpawnSpread, kSpawnSpread);
  const eng::Vec3 portal = transform().position();
  const eng::Vec3 at{portal.x + offset, portal.y, 0};
  std::int32_t scenesEntered = 0;
  if (const eng::Object* controller = world().FindWithTag(tags::kGameController))
    if (const GameManager* game = controller->GetComponent<GameManager>()) scenesEntered = game->sceneLoadedCounter;

  // Early scenes bring every boss of the default list, and later ones a single boss drawn from the
  // alternates. With no game manager the count stays 0 and is compared like any other.
  if (scenesEntered < kAlternateFrom) {
    for (std::size_t slot = 0; slot < enemyBossDefault.size(); ++slot)
      if (enemyBossDefault[slot] && CreateBoss(*enemyBossDefault[slot], at, slot))
        bossSpawnedCounter = eng::AddWrap(bossSpawnedCounter, 1);
    return;
  }
  if (enemyBossAlternate.empty()) return;
  const auto pick = static_cast<std::size_t>(eng::Rng().Range(0, static_cast<std::int32_t>(enemyBossAlternate.size())));
  if (enemyBossAlternate[pick] && CreateBoss(*enemyBossAlternate[pick], at, 0)) bossSpawnedCounter = 1;
}

eng::Object* CrystalPortalBosses::CreateBoss(const eng::Template& boss, eng::Vec3 at, std::size_t slot) {
  eng::Object* created = world().Instantiate(boss, at);
  if (!created) return nullptr;  // the template could not be copied (logged)
  // Grows the list up to the slot, so entries that were skipped stay as empty handles, which
  // AnnounceArrival passes over.
  if (enemyBossSpawned.size() <= slot) enemyBossSpawned.resize(slot + 1);
  enemyBossSpawned[slot] = created;
  return created;
}

// The arrival is a beat of its own: the camera jolts, the cue sounds and the
// bosses' names rise over the portal.
void CrystalPortalBosses::AnnounceArrival() {
  if (eng::Object* camera = world().FindWithTag(tags::kMainCamera))
    if (CameraShake* shake = camera->GetComponent<CameraShake>()) StartRoutine(shake->Shaking());
  if (CrystalPortal* portal = crystalPortal.Get())
    if (AudioManager* sounds = portal->audioManager.Get()) sounds->PlayRandomly(kArrivalCue);
  if (!bossArrivalText) return;
  std::string names;
  for (const auto& boss : enemyBossSpawned) {
    const eng::Object* o = boss.Get();
    const EnemyBehaviour* behaviour = o ? o->GetComponent<EnemyBehaviour>() : nullptr;
    if (!behaviour || behaviour->bossName.empty()) continue;
    // The separator goes only before a second or later name, so two bosses A and B read "A & B".
    names += (names.empty() ? "" : " & ") + behaviour->bossName;
  }
  if (names.empty()) return;
  const eng::Vec3 portal = transform().position();
  eng::Object* label = world().Instantiate(*bossArrivalText, {portal.x, portal.y + kArrivalTextHeight, 0});
  if (!label) return;
  if (eng::ui::FloatingText* text = label->GetComponentInChildren<eng::ui::FloatingText>()) text->text = names;
}

void CrystalPortalBosses::Update() {
  const float dt = world().time().deltaTime;
  // Only while the bosses are out: before them the aura would stand at 99 %
  // and the fight could never start (it only starts from 0).
  if (fightingBoss && bossesArrived && !fightingBossDone && eng::GetInput().DevKeyPressed(kDeveloperKey))
    percentageCounter = kDeveloperPercent;

  const CollidePlayerChecker* checker = auraCollidePlayerChecker.Get();
  // Copied afresh each frame; without a checker the player counts as outside and the percentage
  // stands still.
  collidePlayer = checker && checker->collidePlayer;
  eng::ui::FloatingText* label = percentageCounterText.Get();
  if (label) label->color = collidePlayer ? purpleColor : redColor;

  if (fightingBoss && !fightingBossDone) {
    if (eng::CircleCollider2D* aura = auraCollider.Get())
      if (!aura->enabled()) aura->SetEnabled(true);
    GrowAura(dt);
    // Stepping out of the aura pauses the count without lowering it.
    if (collidePlayer) {
      if (percentageCounter < kFullPercent) {
        percentageCounter += kPercentPerSecond * dt;
        if (label) label->text = PercentLabel(percentageCounter);
      } else {
        // The last addition can pass the full mark; while bosses are still alive, the next frame
        // inside the aura brings the counter back to it exactly.
        percentageCounter = kFullPercent;
      }
    }
    ShowLeftToDo();
  }

  // Covers the order in which the bosses die first and the aura fills afterwards. The opposite
  // order ends in DecreasingIndexChecker.
  if (bossSpawnedCounter == 0 && percentageCounter >= kFullPercent) fightingBossDone = true;

  // Runs in every frame after the win, including one declared by Win, which leaves the collider
  // and the label to this block. Repeats are harmless: the switches test their state,
  // StartActivation returns early, and only the fade moves on.
  if (fightingBossDone) {
    if (eng::CircleCollider2D* aura = auraCollider.Get())
      if (aura->enabled()) aura->SetEnabled(false);
    SetActive(percentageText, false);
    fightingBoss = false;
    StartActivation();
    FadeAura(dt);
  }
}

void CrystalPortalBosses::GrowAura(float dt) {
  eng::Object* aura = fightBossAreaEffect.Get();
  if (!aura || !aura->activeSelf()) return;
  eng::Vec3 scale = aura->transform().localScale();
  // Only x is measured, while y grows by the same amount. The last step may pass the width by up
  // to one frame's growth.
  if (scale.x >= kAuraWidth) return;
  scale.x += kAuraGrowth * dt;
  scale.y += kAuraGrowth * dt;
  aura->transform().SetLocalScale(scale);
}

void CrystalPortalBosses::FadeAura(float dt) {
  eng::Object* aura = fightBossAreaEffect.Get();
  if (!aura || !aura->activeSelf()) return;
  eng::SpriteRenderer* sprite = aura->GetComponentInChildren<eng::SpriteRenderer>();
  // With no sprite to fade, the aura goes at once.
  if (!sprite) {
    aura->SetActive(false);
    return;
  }
  sprite->color.a -= kAuraFade * dt;
  // Once the aura is inactive, later calls return at the top.
  if (sprite->color.a <= 0) aura->SetActive(false);
}

void CrystalPortalBosses::DecreasingIndexChecker() {
  // A boss the fight did not create (or one counted twice) finds nobody left
  // to count: the fight could otherwise never be won.
  if (bossSpawnedCounter <= 0) {
    eng::LogError("CrystalPortalBosses: a boss died with no boss of the fight left to count; ignored");
    return;
  }
  bossSpawnedCounter -= 1;
  // Both conditions must hold. With the aura full and two bosses, the first death takes the
  // counter from 2 to 1 and returns, and the second takes it to 0 and wins. If the aura is not
  // full yet, Update ends the fight when it is.
  if (bossSpawnedCounter > 0 || percentageCounter < kFullPercent) return;
  Win();
}

void CrystalPortalBosses::Win() {
  fightingBossDone = true;
  fightingBoss = false;
  StartActivation();
}

void CrystalPortalBosses::StartActivation() {
  CrystalPortal* portal = crystalPortal.Get();
  // The flag lives on the portal and is raised before the routine starts, so the calls from Win
  // and from every later Update cannot start a second activation.
  if (!portal || portal->portalActivating) return;
  portal->portalActivating = true;
  Objective(kObjectiveRebuilding);
  StartRoutine(portal->ActivatingPortal(kActivationDur));
}

void CrystalPortalBosses::ShowLeftToDo() {
  // Before the arrival the counter is 0 as well, which would read as all bosses beaten.
  if (!bossesArrived) return;
  const bool bossesDown = bossSpawnedCounter <= 0;
  const bool auraFull = percentageCounter >= kFullPercent;
  // A line is shown only when exactly one of the two tasks is left; with both open, the earlier
  // objective stays.
  if (bossesDown && !auraFull)
    Objective(kObjectiveStandInAura);
  else if (auraFull && !bossesDown)
    Objective(kObjectiveDefeatGuardians);
}

void CrystalPortalBosses::Objective(int index) {
  // ShowLeftToDo asks every frame, so only a change of line reaches the UI. Lines the portal
  // writes itself are not remembered here.
  if (index == objectiveShown) return;
  objectiveShown = index;
  CrystalPortal* portal = crystalPortal.Get();
  if (UIObjectivesText* objectives = portal ? portal->uiObjectivesText.Get() : nullptr)
    objectives->SetupTextGameplay(index);
}

void CrystalPortalBosses::Reflect(eng::TypeBuilder<CrystalPortalBosses>& t) {
  t.Field("enemyBossDefault", &CrystalPortalBosses::enemyBossDefault)
      .Field("enemyBossAlternate", &CrystalPortalBosses::enemyBossAlternate)
      .Field("enemyBossDefaultMultiple", &CrystalPortalBosses::enemyBossDefaultMultiple)
      .Field("enemyBossAlternateMultiple", &CrystalPortalBosses::enemyBossAlternateMultiple)
      .Field("auraCollider", &CrystalPortalBosses::auraCollider)
      .Field("auraCollidePlayerChecker", &CrystalPortalBosses::auraCollidePlayerChecker)
      .Field("percentageText", &CrystalPortalBosses::percentageText)
      .Field("percentageCounterText", &CrystalPortalBosses::percentageCounterText)
      .Field("fightBossAreaEffect", &CrystalPortalBosses::fightBossAreaEffect)
      .Field("purpleColor", &CrystalPortalBosses::purpleColor)
      .Field("redColor", &CrystalPortalBosses::redColor)
      .Field("bossArrivalText", &CrystalPortalBosses::bossArrivalText)
      .State("crystalPortal", &CrystalPortalBosses::crystalPortal)
      .State("enemyBossSpawned", &CrystalPortalBosses::enemyBossSpawned)
      .State("fightingBoss", &CrystalPortalBosses::fightingBoss)
      .State("fightingBossDone", &CrystalPortalBosses::fightingBossDone)
      .State("bossesArrived", &CrystalPortalBosses::bossesArrived)
      .State("bossSpawnedCounter", &CrystalPortalBosses::bossSpawnedCounter)
      .State("collidePlayer", &CrystalPortalBosses::collidePlayer)
      .State("percentageCounter", &CrystalPortalBosses::percentageCounter)
      .State("counterInteger", &CrystalPortalBosses::counterInteger)
      .State("objectiveShown", &CrystalPortalBosses::objectiveShown)
      .Op("DecreasingIndexChecker", &CrystalPortalBosses::DecreasingIndexChecker);
}

}  // namespace game
