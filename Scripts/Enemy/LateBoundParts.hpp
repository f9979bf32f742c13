#pragma once
// Pieces of other areas that the enemies talk to before those areas exist in
// code (the boss portal, the village mode, soldiers, item projectiles, the
// ghost trail): found by their registered kind name and read or called by
// field and operation name, so an absent piece reads as false / 0 and a
// call to it does nothing. The names are declared constants (MemberNames.hpp),
// so the content check holds each against the registry.
#include <cstdint>

#include "Engine/Core/Component.hpp"
#include "Engine/Core/Json.hpp"
#include "Engine/Core/MemberNames.hpp"
#include "Engine/Core/Object.hpp"

namespace game::late_bound {

inline eng::Component* FindKind(const eng::Object* o, const eng::KindName& kind) {
  return o ? o->GetComponent(kind) : nullptr;
}

inline eng::Json FieldValue(const eng::Component* c, const eng::FieldName& field) {
  if (!c) return nullptr;
  const eng::FieldInfo* info = c->Type().FindField(field);
  return info ? info->write(c) : eng::Json(nullptr);
}

inline bool BoolField(const eng::Component* c, const eng::FieldName& field) {
  const eng::Json v = FieldValue(c, field);
  return v.is_boolean() ? v.get<bool>() : false;
}

inline std::int32_t IntField(const eng::Component* c, const eng::FieldName& field) {
  const eng::Json v = FieldValue(c, field);
  return v.is_number() ? v.get<std::int32_t>() : 0;
}

}  // namespace game::late_bound
