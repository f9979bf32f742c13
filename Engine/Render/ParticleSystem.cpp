/*
 * Simulates particles on the CPU. Simulate ages and moves the live ones, then runs the emission
 * clock, which spawns new ones through Emit from the steady rate and from bursts. Play and Stop
 * switch only that clock: particles already alive carry on until their lifetime ends or Clear
 * drops them, and Emit works while stopped too. Positions are stored in the space simulationSpace
 * names, so readers go through WorldPositionOf.
 */
#include "Engine/Render/ParticleSystem.hpp"

#include <algorithm>
#include <cmath>
#include <limits>

#include "Engine/Core/Json.hpp"
#include "Engine/Core/Object.hpp"
#include "Engine/Render/Detail/AnimatedRenderers.hpp"

namespace eng {
namespace {

constexpr float kGravity = 9.81f;

// Takes 0, 1 or either name. name0 must belong to the enumerator with value 0 and name1 to the one
// with value 1, as the result is cast from the number. Other input fails and leaves `out`
// unchanged.
template <typename E>
void ReadNamedEnum(const Json& j, E& out, ReadContext& ctx, const char* name0, const char* name1) {
  if (j.is_number_integer() && (j.get<int>() == 0 || j.get<int>() == 1)) {
    out = static_cast<E>(j.get<int>());
  } else if (j.is_string() && j.get<std::string>() == name0) {
    out = static_cast<E>(0);
  } else if (j.is_string() && j.get<std::string>() == name1) {
    out = static_cast<E>(1);
  } else {
    ctx.Fail(std::string("expected ") + name0 + " or " + name1);
  }
}

Color Multiply(Color a, Color b) { return {a.r * b.r, a.g * b.g, a.b * b.b, a.a * b.a}; }
Color LerpColor(Color a, Color b, float t) {
  return {Lerp(a.r, b.r, t), Lerp(a.g, b.g, t), Lerp(a.b, b.b, t), Lerp(a.a, b.a, t)};
}

// Spreads the bits so that neighbouring serials give unrelated seeds.
uint64_t MixSeed(uint64_t v) {
  v += 0x9E3779B97F4A7C15ull;
  v = (v ^ (v >> 30)) * 0xBF58476D1CE4E5B9ull;
  v = (v ^ (v >> 27)) * 0x94D049BB133111EBull;
  return v ^ (v >> 31);
}

}  // namespace

void FieldCodec<FloatRange>::Write(const FloatRange& v, Json& out) {
  // A range with equal ends is written as one number, 2 rather than [2, 2]; Read accepts both
  // forms.
  out = v.min == v.max ? Json(v.min) : Json::array({v.min, v.max});
}

void FieldCodec<FloatRange>::Read(const Json& j, FloatRange& out, ReadContext& ctx) {
  if (j.is_number()) {
    out = FloatRange(j.get<float>());
  } else if (j.is_array() && j.size() == 2 && j[0].is_number() && j[1].is_number()) {
    out = FloatRange(j[0].get<float>(), j[1].get<float>());
  } else {
    ctx.Fail("expected a number or [min, max]");
  }
}

void FieldCodec<ParticleSpace>::Read(const Json& j, ParticleSpace& out, ReadContext& ctx) {
  ReadNamedEnum(j, out, ctx, "Local", "World");
}
void FieldCodec<ParticleShape>::Read(const Json& j, ParticleShape& out, ReadContext& ctx) {
  ReadNamedEnum(j, out, ctx, "Cone", "Circle");
}

void ParticleSystem::Awake() {
  if (!seeded_) {
    // Seeded from the creation order: the same run draws the same particles,
    // and the game's own random sequence is left alone.
    rng_.Seed(MixSeed(object().serial()));
    seeded_ = true;
  }
}

void ParticleSystem::OnEnable() {
  render_detail::ListAnimatedRenderer(world(), *this);
  // Applies on every enable, and OnDisable has cleared the particles, so switching off and on
  // starts afresh.
  if (playOnAwake) Play();
}

void ParticleSystem::OnDisable() {
  playing_ = false;
  Clear();
}

void ParticleSystem::Play() {
  playing_ = true;
  // Back to the start of the cycle, so bursts fire again; live particles stay.
  cycleTime_ = 0;
  emitDebt_ = 0;
}

void ParticleSystem::Stop() { playing_ = false; }

void ParticleSystem::Clear() { particles_.clear(); }

void ParticleSystem::Emit(int count) {
  for (int i = 0; i < count; ++i) EmitOne();
}

void ParticleSystem::EmitOne() {
  // At the limit the new particle is dropped, not queued. A negative limit counts as 0.
  if (static_cast<int>(particles_.size()) >= std::max(0, maxParticles)) return;
  Particle p;
  Vec3 localPos;
  Vec3 localDir;
  if (shape == ParticleShape::Circle) {
    Vec2 inside = rng_.InsideUnitCircle();
    localPos = Vec3(inside * radius);
    Vec2 dir = inside.Normalized();
    // A point at the very centre has no outward direction, so a random one is drawn.
    if (dir.SqrLength() == 0) {
      float a = rng_.Range(0.0f, 360.0f) * kDegToRad;
      dir = {std::cos(a), std::sin(a)};
    }
    localDir = Vec3(dir);
  } else {
    // The angle is measured from local +y to either side, so a coneAngle of 25 opens 50 degrees in
    // all.
    float a = rng_.Range(-coneAngle, coneAngle) * kDegToRad;
    localDir = {-std::sin(a), std::cos(a), 0};
    localPos = {rng_.Range(-radius, radius), 0, 0};
  }
  float speed = startSpeed.Pick(rng_);
  // Keeps age / lifetime in ColorOf and SizeOf from dividing by zero.
  p.lifetime = std::max(1e-4f, startLifetime.Pick(rng_));
  p.startSize = startSize.Pick(rng_);
  p.rotation = startRotation.Pick(rng_);
  p.startColor = startColor;
  // World particles are placed once and no longer follow the object; local ones keep moving with
  // it through WorldPositionOf.
  if (simulationSpace == ParticleSpace::World) {
    p.position = transform().TransformPoint(localPos);
    p.velocity = transform().rotation().Rotate(localDir) * speed;
  } else {
    p.position = localPos;
    p.velocity = localDir * speed;
  }
  particles_.push_back(p);
}

// Fires the bursts in [from, to). The open end keeps a burst on a step boundary from firing twice:
// one at 0.5 is skipped by 0.25..0.5 and fired by 0.5..0.75.
void ParticleSystem::RunBursts(float from, float to) {
  for (const ParticleBurst& b : bursts) {
    float interval = std::max(1e-3f, b.interval);
    // Zero or fewer cycles means no limit; the break at `to` ends the loop.
    int cycles = b.cycles <= 0 ? std::numeric_limits<int>::max() : b.cycles;
    for (int c = 0; c < cycles; ++c) {
      float t = b.time + float(c) * interval;
      if (t >= to) break;
      if (t >= from) Emit(b.count);
    }
  }
}

void ParticleSystem::Simulate(float dt) {
  if (dt < 0) dt = 0;
  if (dt > 0) {
    Vec3 gravity{0, -kGravity * gravityModifier, 0};
    // Gravity points down in the world, so local particles need it turned into the object's frame.
    if (simulationSpace == ParticleSpace::Local) gravity = transform().rotation().Inverse().Rotate(gravity);
    for (Particle& p : particles_) {
      p.age += dt;
      p.velocity += gravity * dt;
      p.position += p.velocity * dt;
    }
    // Done before emission, so expired particles free their places under maxParticles for this
    // step's new ones.
    std::erase_if(particles_, [](const Particle& p) { return p.age >= p.lifetime; });
  }
  if (!playing_) return;

  float total = std::max(1e-3f, duration);
  float t = cycleTime_;
  float left = dt;
  // A step can run past the end of a cycle: finish that cycle, then start the next.
  while (playing_) {
    // With a duration of 1, a step of 0.3 from 0.9 covers 0.9..1, wraps, covers 0..0.2 and leaves
    // cycleTime_ at 0.2.
    float to = std::min(total, t + left);
    if (emission) {
      // Carries the fraction between steps: 25 per second at 0.05 s adds 1.25, so four steps emit
      // 1, 1, 1 and 2.
      emitDebt_ += rateOverTime * (to - t);
      // The small margin keeps 10 per second × 0.1 s from rounding down to none.
      int n = static_cast<int>(std::floor(emitDebt_ + 1e-4f));
      // The margin can leave the debt a hair below zero; the next step makes it up.
      emitDebt_ -= float(n);
      Emit(n);
      RunBursts(t, to);
    }
    left -= to - t;
    t = to;
    if (t < total) break;
    if (!looping) {
      playing_ = false;
      break;
    }
    t = 0;
    // The step ended exactly with the cycle: bursts at time 0 wait for the next step.
    if (left <= 0) break;
  }
  cycleTime_ = t;
}

Color ParticleSystem::ColorOf(const Particle& p) const {
  float t = Clamp01(p.age / p.lifetime);
  // startColor was copied at birth, but the lifetime colours are read now, so changing them
  // recolours live particles.
  return Multiply(p.startColor, LerpColor(colorOverLifetimeStart, colorOverLifetimeEnd, t));
}

float ParticleSystem::SizeOf(const Particle& p) const {
  float t = Clamp01(p.age / p.lifetime);
  return p.startSize * Lerp(sizeOverLifetimeStart, sizeOverLifetimeEnd, t);
}

Vec3 ParticleSystem::WorldPositionOf(const Particle& p) const {
  return simulationSpace == ParticleSpace::World ? p.position : transform().TransformPoint(p.position);
}

void ParticleSystem::Reflect(TypeBuilder<ParticleSystem>& t) {
  t.Field("duration", &ParticleSystem::duration)
      .Field("looping", &ParticleSystem::looping)
      .Field("playOnAwake", &ParticleSystem::playOnAwake)
      .Field("startLifetime", &ParticleSystem::startLifetime)
      .Field("startSpeed", &ParticleSystem::startSpeed)
      .Field("startSize", &ParticleSystem::startSize)
      .Field("startRotation", &ParticleSystem::startRotation)
      .Field("startColor", &ParticleSystem::startColor)
      .Field("gravityModifier", &ParticleSystem::gravityModifier)
      .Field("simulationSpace", &ParticleSystem::simulationSpace)
      .Field("maxParticles", &ParticleSystem::maxParticles)
      .Field("emission", &ParticleSystem::emission)
      .Field("rateOverTime", &ParticleSystem::rateOverTime)
      .Field("bursts", &ParticleSystem::bursts)
      .Field("shape", &ParticleSystem::shape)
      .Field("coneAngle", &ParticleSystem::coneAngle)
      .Field("radius", &ParticleSystem::radius)
      .Field("colorOverLifetimeStart", &ParticleSystem::colorOverLifetimeStart)
      .Field("colorOverLifetimeEnd", &ParticleSystem::colorOverLifetimeEnd)
      .Field("sizeOverLifetimeStart", &ParticleSystem::sizeOverLifetimeStart)
      .Field("sizeOverLifetimeEnd", &ParticleSystem::sizeOverLifetimeEnd)
      .Field("sprite", &ParticleSystem::sprite)
      .Field("sortingLayer", &ParticleSystem::sortingLayer)
      .Field("sortingOrder", &ParticleSystem::sortingOrder)
      .Property<bool>(
          "enabled", [](const ParticleSystem& c) { return c.enabled(); },
          [](ParticleSystem& c, const bool& v) { c.SetEnabled(v); })
      .Op("Play", &ParticleSystem::Play)
      .Op("Stop", &ParticleSystem::Stop)
      .Op("Clear", &ParticleSystem::Clear)
      .Op("Emit", &ParticleSystem::Emit);
}

}  // namespace eng
