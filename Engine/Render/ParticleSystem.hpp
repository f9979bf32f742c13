#pragma once
// A particle system: emits small sprites (or plain squares) that fly, fall,
// change colour and size, and die. Particles advance once per frame in scaled
// time after the late updates (InstallRender), so a pause freezes them. Each
// system draws from its own seeded random source, so a run's particles are the
// same every time and never disturb the game's random draws.
//
// Content fields, by group:
//   main:     "duration", "looping", "playOnAwake", "startLifetime", "startSpeed",
//             "startSize", "startRotation", "startColor", "gravityModifier",
//             "simulationSpace" (0/"Local": particles move with the object, 1/"World"),
//             "maxParticles"
//   emission: "emission" (on/off), "rateOverTime" (per second),
//             "bursts" ([{"time": 0, "count": 10, "cycles": 1, "interval": 0.01}])
//   shape:    "shape" (0/"Cone": out along the object's up within ±coneAngle,
//             1/"Circle": out from a random point inside the circle), "coneAngle",
//             "radius" (the cone's base or the circle)
//   lifetime: "colorOverLifetimeStart", "colorOverLifetimeEnd" (multiply the start colour),
//             "sizeOverLifetimeStart", "sizeOverLifetimeEnd" (multiply the start size)
//   drawing:  "sprite" (none: a square), "sortingLayer", "sortingOrder"
// Ranges ("startLifetime", "startSpeed", "startSize", "startRotation") are a
// number or [min, max], picked per particle.
#include <cstdint>
#include <string>
#include <vector>

#include "Engine/Core/Component.hpp"
#include "Engine/Render/RenderTypes.hpp"
#include "Engine/Render/Sprite.hpp"
#include "Engine/Util/Random.hpp"

namespace eng {

struct FloatRange {
  float min = 0, max = 0;
  constexpr FloatRange() = default;
  constexpr FloatRange(float v) : min(v), max(v) {}  // NOLINT: a constant is a range of one value
  constexpr FloatRange(float lo, float hi) : min(lo), max(hi) {}
  float Pick(Random& rng) const { return min == max ? min : rng.Range(min, max); }
};
template <>
struct FieldCodec<FloatRange> {
  static void Read(const Json& j, FloatRange& out, ReadContext& ctx);
  static void Write(const FloatRange& v, Json& out);
};

struct ParticleBurst {
  float time = 0;  // seconds into each cycle of the system
  int count = 10;
  int cycles = 1;  // how many times it fires (0: every interval, for ever)
  float interval = 0.01f;
  static void Reflect(RecordBuilder<ParticleBurst>& r) {
    r.Field("time", &ParticleBurst::time)
        .Field("count", &ParticleBurst::count)
        .Field("cycles", &ParticleBurst::cycles)
        .Field("interval", &ParticleBurst::interval);
  }
};

enum class ParticleSpace { Local = 0, World = 1 };
enum class ParticleShape { Cone = 0, Circle = 1 };
template <>
struct FieldCodec<ParticleSpace> {
  static void Read(const Json& j, ParticleSpace& out, ReadContext& ctx);
  static void Write(const ParticleSpace& v, Json& out) { codec::SetInteger(out, static_cast<int>(v)); }
};
template <>
struct FieldCodec<ParticleShape> {
  static void Read(const Json& j, ParticleShape& out, ReadContext& ctx);
  static void Write(const ParticleShape& v, Json& out) { codec::SetInteger(out, static_cast<int>(v)); }
};

struct Particle {
  Vec3 position;  // local to the object in Local space, else world
  Vec3 velocity;
  float age = 0;
  float lifetime = 1;
  float startSize = 1;
  float rotation = 0;  // degrees
  Color startColor;
};

class ParticleSystem : public Component {
  ENG_COMPONENT(ParticleSystem)
 public:
  float duration = 5;
  bool looping = true;
  bool playOnAwake = true;
  FloatRange startLifetime{5};
  FloatRange startSpeed{5};
  FloatRange startSize{1};
  FloatRange startRotation{0};
  Color startColor = Color::White();
  float gravityModifier = 0;
  ParticleSpace simulationSpace = ParticleSpace::Local;
  int maxParticles = 1000;

  bool emission = true;
  float rateOverTime = 10;
  std::vector<ParticleBurst> bursts;

  ParticleShape shape = ParticleShape::Cone;
  float coneAngle = 25;
  float radius = 1;

  Color colorOverLifetimeStart = Color::White();
  Color colorOverLifetimeEnd = Color::White();
  float sizeOverLifetimeStart = 1;
  float sizeOverLifetimeEnd = 1;

  AssetRef<Sprite> sprite;
  std::string sortingLayer = "Default";
  int sortingOrder = 0;

  // Starts (or restarts the cycle of) emission; particles alive stay.
  void Play();
  // Stops emitting; particles alive play out.
  void Stop();
  // Removes every particle.
  void Clear();
  // Emits `count` particles now, whether playing or not.
  void Emit(int count);
  bool isPlaying() const { return playing_; }
  // Playing, or particles still alive.
  bool IsAlive() const { return playing_ || !particles_.empty(); }
  int particleCount() const { return static_cast<int>(particles_.size()); }
  const std::vector<Particle>& particles() const { return particles_; }
  float playbackTime() const { return cycleTime_; }

  // One step of `dt` scaled seconds; the render module calls it each frame.
  void Simulate(float dt);
  // A particle's current colour, size (units) and world position.
  Color ColorOf(const Particle& p) const;
  float SizeOf(const Particle& p) const;
  Vec3 WorldPositionOf(const Particle& p) const;

  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  static void Reflect(TypeBuilder<ParticleSystem>& t);

 private:
  void EmitOne();
  void RunBursts(float from, float to);
  bool playing_ = false;
  bool seeded_ = false;
  float cycleTime_ = 0;
  float emitDebt_ = 0;
  Random rng_;
  std::vector<Particle> particles_;
};

}  // namespace eng
