#include "Scripts/CollidePlayerChecker.hpp"

#include "Engine/Physics/Collider2D.hpp"
#include "Scripts/Tags.hpp"

namespace game {

bool CollidePlayerChecker::IsPlayerPart(const eng::Collider2D& collider) {
  const eng::Object& o = collider.object();
  return o.CompareTag(tags::kPlayer) || o.CompareTag(tags::kPlayerBody);
}

void CollidePlayerChecker::OnTriggerEnter2D(eng::Collider2D& other) {
  if (IsPlayerPart(other)) collidePlayer = true;
}

void CollidePlayerChecker::OnTriggerExit2D(eng::Collider2D& other) {
  if (!IsPlayerPart(other)) return;
  collidePlayer = false;
  // A trigger already switched off (by its owner, or by this very restart,
  // whose other exits arrive inside the switch-off) stays as it is.
  auto* trigger = GetComponent<eng::Collider2D>();
  if (!trigger || !trigger->enabled()) return;
  trigger->SetEnabled(false);
  trigger->SetEnabled(true);
}

void CollidePlayerChecker::Reflect(eng::TypeBuilder<CollidePlayerChecker>& t) {
  t.State("collidePlayer", &CollidePlayerChecker::collidePlayer);
}

}  // namespace game
