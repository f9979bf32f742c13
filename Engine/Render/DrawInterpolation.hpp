#pragma once
// Smooth drawing between physics steps. Bodies move only on the physics step
// (50 a second) while frames are drawn at the display's rate, so a body drawn
// where its transform stands would stand still on some frames and jump on
// others. Instead each body, and the main camera, is drawn between its poses
// at the end of the last two steps, as far along as scaled time has run past
// the last step (Time().fixedStepFraction). Drawing lags the simulation by
// less than one step and advances evenly every frame.
//
// Presentation only: nothing here writes a transform, a body or the clocks,
// and what game code, the report and --dump read is the transform itself.
//
//   auto* smooth = world.GetSystem<eng::DrawInterpolation>();
//   eng::DrawShift shift = smooth->ShiftFor(spriteObject);  // for everything drawn on or below a body
//   eng::Vec2 drawn = shift.Apply(spriteObject.transform().position().xy());
//
// Which motion is smoothed:
//   - a body's motion during a physics step (its own step, and code that
//     moves it from FixedUpdate, such as a walk by transform);
//   - the camera's: its follow runs on the physics step. Moves made by code
//     between steps (a shake) are added on top, so a shake stays a shake.
// Teleports are not smeared: a body that code moved outside the step (from
// Update, a timed routine, a delayed call, or a contact handler after the
// step) is drawn at its new place at once and smoothed again from there.
//
// A body is followed from the first time something asks for it (the world
// pass asks for what it draws), so a run that never draws pays nothing; a
// body nobody asked for during kForgetAfterFrames frames is let go.
#include <cstdint>
#include <unordered_map>

#include "Engine/Core/Handle.hpp"
#include "Engine/Core/World.hpp"
#include "Engine/Math/Vec.hpp"

namespace eng {

class Camera;
class Rigidbody2D;

// A turn about `pivot` followed by a move of the pivot to `to`: where a world
// point of the current pose is drawn.
struct DrawShift {
  Vec2 pivot;
  Vec2 to;
  float cos = 1, sin = 0;
  bool identity = true;

  Vec2 Apply(Vec2 p) const {
    if (identity) return p;
    Vec2 d = p - pivot;
    return {to.x + d.x * cos - d.y * sin, to.y + d.x * sin + d.y * cos};
  }
  // Directions (an axis of an affine map) only turn.
  Vec2 Turn(Vec2 v) const { return identity ? v : Vec2{v.x * cos - v.y * sin, v.x * sin + v.y * cos}; }
};

class DrawInterpolation : public WorldSystem {
 public:
  static constexpr int kForgetAfterFrames = 120;
  // A step that moves a body further than this is taken for a teleport
  // (200 m/s: far beyond anything that moves in play).
  static constexpr float kMaxStepDistance = 4;

  explicit DrawInterpolation(World& world) : world_(world) {}

  // The shift of the nearest moving body at or above `object` (identity for
  // objects on no body). Starts following that body.
  DrawShift ShiftFor(const Object& object);
  // Where the camera is drawn this frame.
  Vec3 DrawnCameraPosition(const Camera& camera);

  // How many bodies are being followed.
  size_t followedBodies() const { return bodies_.size(); }

  void BeforeFrame() override;
  void FixedStep(float dt) override;

 private:
  struct Track {
    Vec2 from, to;                     // poses at the start and the end of the last step
    float fromAngle = 0, toAngle = 0;  // degrees about z
    uint64_t version = 0;              // the transform's version when `to` was taken
    bool smooth = false;               // false: no step to draw between (new, or teleported)
    int64_t askedFrame = 0;
  };
  struct BodyTrack : Track {
    Handle<Object> object;
    Handle<Rigidbody2D> body;
    // Under another moving body, whose write-back moves this one's transform
    // after its own: its pose is not compared with its body's.
    bool nested = false;
  };
  struct CameraTrack : Track {
    Handle<Object> object;
  };

  static void Start(Track& t, Vec2 position, float angle, uint64_t version);
  static void Record(Track& t, Vec2 position, float angle, uint64_t version, bool teleported);
  BodyTrack* Follow(const Object& bodyObject, Rigidbody2D& body);

  World& world_;
  std::unordered_map<const Object*, BodyTrack> bodies_;
  CameraTrack camera_;
};

}  // namespace eng
