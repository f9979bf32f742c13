#pragma once
// Enum fields that content writes by name ("Sliced", "MiddleCenter") rather
// than by number. A kind declares the names once:
//   template <> struct eng::EnumNames<ui::ImageType> { static constexpr std::array<std::string_view, 3> names = {...};
//   }; template <> struct eng::FieldCodec<ui::ImageType> : eng::NamedEnumCodec<ui::ImageType> {};
// Names match without regard to case; numbers are accepted too (the enum's value).
#include <array>
#include <cctype>
#include <string>
#include <string_view>

#include "Engine/Core/Reflection.hpp"

namespace eng {

template <typename E>
struct EnumNames;  // names[i] is the name of value i

template <typename E>
struct NamedEnumCodec {
  static bool SameName(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i)
      if (std::tolower(static_cast<unsigned char>(a[i])) != std::tolower(static_cast<unsigned char>(b[i])))
        return false;
    return true;
  }
  static void Read(const Json& j, E& out, ReadContext& ctx) {
    const auto& names = EnumNames<E>::names;
    std::string s;
    long long v = 0;
    if (codec::GetText(j, s)) {
      for (std::size_t i = 0; i < names.size(); ++i)
        if (SameName(names[i], s)) {
          out = static_cast<E>(i);
          return;
        }
    } else if (codec::GetInteger(j, v)) {
      if (v >= 0 && static_cast<std::size_t>(v) < names.size()) {
        out = static_cast<E>(v);
        return;
      }
    }
    std::string expected;
    for (std::string_view n : names) expected += (expected.empty() ? "" : ", ") + std::string(n);
    ctx.Fail("expected one of " + expected);
  }
  static void Write(const E& v, Json& out) {
    const auto& names = EnumNames<E>::names;
    auto i = static_cast<std::size_t>(v);
    if (i < names.size())
      codec::SetText(out, std::string(names[i]));
    else
      codec::SetInteger(out, static_cast<int>(v));
  }
};

}  // namespace eng
