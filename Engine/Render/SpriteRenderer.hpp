#pragma once
// Draws one sprite at its object's world transform: position, rotation about
// z and scale; an object turned half-way about y (facing left) draws mirrored.
//
// Content fields: "sprite" ("Sprites/…/Sheet.sheet.json#frame"), "color" (tint
// and alpha), "flipX", "flipY", "sortingLayer" (a name from the sorting
// layers), "sortingOrder", "enabled", "maskInteraction" (0/"None",
// 1/"VisibleInsideMask", 2/"VisibleOutsideMask").
#include <string>

#include "Engine/Core/Component.hpp"
#include "Engine/Render/RenderTypes.hpp"
#include "Engine/Render/Sprite.hpp"

namespace eng {

enum class SpriteMaskInteraction { None = 0, VisibleInsideMask = 1, VisibleOutsideMask = 2 };

// Reads either the number or the name.
template <>
struct FieldCodec<SpriteMaskInteraction> {
  static void Read(const Json& j, SpriteMaskInteraction& out, ReadContext& ctx);
  static void Write(const SpriteMaskInteraction& v, Json& out) { codec::SetInteger(out, static_cast<int>(v)); }
};

class SpriteRenderer : public Component {
  ENG_COMPONENT(SpriteRenderer)
 public:
  AssetRef<Sprite> sprite;
  Color color = Color::White();
  bool flipX = false;
  bool flipY = false;
  std::string sortingLayer = "Default";
  int sortingOrder = 0;
  SpriteMaskInteraction maskInteraction = SpriteMaskInteraction::None;

  // World-space box around the drawn sprite (empty box at the object when there is no sprite).
  Bounds2D bounds() const;

  static void Reflect(TypeBuilder<SpriteRenderer>& t);
};

}  // namespace eng
