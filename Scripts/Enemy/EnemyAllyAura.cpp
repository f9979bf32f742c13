#include "Scripts/Enemy/EnemyAllyAura.hpp"

#include <algorithm>

#include "Engine/Core/Object.hpp"
#include "Engine/Core/World.hpp"
#include "Engine/Physics/CircleCollider2D.hpp"
#include "Engine/Physics/Collider2D.hpp"
#include "Engine/Physics/Physics2D.hpp"
#include "Engine/Physics/Rigidbody2D.hpp"

namespace game {

namespace {

// The components that hear a contact on `o`: not its colliders and bodies.
void Tell(eng::Object& o, eng::Collider2D& aura, bool entered) {
  // Copied: a handler may add or remove components.
  const std::vector<std::shared_ptr<eng::Component>> components = o.components();
  for (const auto& c : components) {
    if (dynamic_cast<eng::Collider2D*>(c.get()) || dynamic_cast<eng::Rigidbody2D*>(c.get())) continue;
    if (entered)
      c->OnTriggerEnter2D(aura);
    else
      c->OnTriggerExit2D(aura);
  }
}

}  // namespace

void EnemyAllyAura::Awake() {
  if (!auraCollider) auraCollider = GetComponent<eng::Collider2D>();
}

void EnemyAllyAura::Deliver(eng::Collider2D& ally, bool entered) {
  eng::Collider2D* aura = auraCollider.Get();
  eng::Object& own = ally.object();
  if (!aura || !own.activeInHierarchy()) return;
  // Held by a handle: a handler may destroy the ally.
  const eng::Handle<eng::Object> root =
      ally.attachedRigidbody() ? &ally.attachedRigidbody()->object() : static_cast<eng::Object*>(nullptr);
  Tell(own, *aura, entered);
  eng::Object* body = root.Get();
  if (body && body != &own && own.IsChildOf(body) && body->activeInHierarchy()) Tell(*body, *aura, entered);
}

void EnemyAllyAura::FixedUpdate() {
  const eng::Collider2D* aura = auraCollider.Get();
  if (!aura) return;
  senseWait_ -= world().time().deltaTime;
  if (senseWait_ > 0) return;
  senseWait_ += kSensePeriod;
  const eng::Bounds2D box = aura->bounds();
  if (dynamic_cast<const eng::CircleCollider2D*>(aura))
    found_ = eng::Physics2D::OverlapCircleAll(box.center(), box.extents().x, allyLayers, true);
  else
    found_ = eng::Physics2D::OverlapBoxAll(box.center(), box.size(), 0, allyLayers, true);
  now_.clear();
  for (eng::Collider2D* c : found_)
    if (c->isTrigger()) now_.push_back(c);
  // Leaving first, then arriving, as contacts are delivered.
  inside_.Update(now_, left_, arrived_);
  Deliver(left_, false);
  Deliver(arrived_, true);
}

void EnemyAllyAura::Deliver(const std::vector<eng::Collider2D*>& allies, bool entered) {
  // Held by handles: a handler may destroy an ally.
  std::vector<eng::Handle<eng::Collider2D>> held(allies.begin(), allies.end());
  for (const auto& h : held)
    if (eng::Collider2D* c = h.Get()) Deliver(*c, entered);
}

void EnemyAllyAura::OnDisable() {
  inside_.Clear(left_);
  Deliver(left_, false);
}

void EnemyAllyAura::Reflect(eng::TypeBuilder<EnemyAllyAura>& t) {
  t.Field("auraCollider", &EnemyAllyAura::auraCollider).Field("allyLayers", &EnemyAllyAura::allyLayers);
}

}  // namespace game
