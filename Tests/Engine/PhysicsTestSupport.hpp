#pragma once
// A world with the physics step, objects built in one line, and a component
// that writes every contact it hears to a shared list (which outlives the
// objects, so destroyed sides can be checked too).
#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "Engine/Core/World.hpp"
#include "Engine/Physics/BoxCollider2D.hpp"
#include "Engine/Physics/CapsuleCollider2D.hpp"
#include "Engine/Physics/CircleCollider2D.hpp"
#include "Engine/Physics/Physics2D.hpp"
#include "Engine/Physics/PhysicsModule.hpp"
#include "Engine/Physics/PhysicsWorld.hpp"
#include "Engine/Physics/Rigidbody2D.hpp"
#include "Engine/Physics/TilemapCollider2D.hpp"

namespace physics_test {

using namespace eng;

// Writes "<label> <Kind> <other object>" for every contact message.
class PhysicsContactLog : public Component {
  ENG_COMPONENT(PhysicsContactLog)

 public:
  std::vector<std::string>* sink = nullptr;
  std::string label;
  std::optional<Collision2D> lastCollision;
  std::function<void(const std::string& kind, Collider2D& other)> onContact;

  void OnTriggerEnter2D(Collider2D& o) override { Note("TriggerEnter", o); }
  void OnTriggerStay2D(Collider2D& o) override { Note("TriggerStay", o); }
  void OnTriggerExit2D(Collider2D& o) override { Note("TriggerExit", o); }
  void OnCollisionEnter2D(const Collision2D& c) override { NoteCollision("CollisionEnter", c); }
  void OnCollisionStay2D(const Collision2D& c) override { NoteCollision("CollisionStay", c); }
  void OnCollisionExit2D(const Collision2D& c) override { NoteCollision("CollisionExit", c); }

 private:
  void NoteCollision(const std::string& kind, const Collision2D& c) {
    lastCollision = c;
    Note(kind, *c.collider);
  }
  void Note(const std::string& kind, Collider2D& other) {
    if (sink) sink->push_back(label + " " + kind + " " + other.object().name());
    if (onContact) onContact(kind, other);
  }
};

class PhysicsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    RegisterPhysicsComponents();
    Physics2D::ResetSettings();
    Physics2D::SetGravity({0, 0});  // tests that want gravity turn it on
    SetCurrentWorld(&world);
    physics = &InstallPhysics(world);
  }
  void TearDown() override {
    world.Clear();
    SetCurrentWorld(nullptr);
    Physics2D::ResetSettings();
  }

  // One frame of 0.02 s: exactly one physics step.
  void Step(int frames = 1) {
    for (int i = 0; i < frames; ++i) world.Frame(0.02f);
  }

  Object* Make(const std::string& name, Vec2 position, Object* parent = nullptr) {
    Object* o = world.CreateObject(name, parent);
    if (parent)
      o->transform().SetLocalPosition(position);
    else
      o->transform().SetPosition(position);
    return o;
  }
  Rigidbody2D* AddBody(Object* o, RigidbodyType2D type = RigidbodyType2D::Dynamic) {
    auto* rb = o->AddComponent<Rigidbody2D>();
    rb->SetBodyType(type);
    return rb;
  }
  BoxCollider2D* AddBox(Object* o, Vec2 size, bool trigger = false) {
    auto* box = o->AddComponent<BoxCollider2D>();
    box->SetSize(size);
    box->SetIsTrigger(trigger);
    return box;
  }
  PhysicsContactLog* Log(Object* o, const std::string& label) {
    auto* log = o->AddComponent<PhysicsContactLog>();
    log->sink = &events;
    log->label = label;
    return log;
  }

  // The events logged since the last call, in order.
  std::vector<std::string> Take() {
    std::vector<std::string> out;
    out.swap(events);
    return out;
  }
  // Those not about staying in contact.
  std::vector<std::string> TakeChanges() {
    std::vector<std::string> out;
    for (auto& e : Take())
      if (e.find("Stay") == std::string::npos) out.push_back(e);
    return out;
  }

  World world;
  PhysicsWorld* physics = nullptr;
  std::vector<std::string> events;
};

using Events = std::vector<std::string>;

}  // namespace physics_test
