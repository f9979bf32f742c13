#pragma once
// Operations the game already calls that no component answers yet, and kinds
// it already finds by name that no area registers yet, each with the piece
// that will answer or register it. A call that nobody answers is logged as an
// error, except for these, and the content check lets these kinds be absent
// (and reports one registered since); the piece that lands removes its entries.
#include <array>
#include <string_view>

namespace game {

struct OperationAnsweredLater {
  std::string_view operation;
  std::string_view answeredBy;
};

// None at the moment: every call the game makes by name has its answer.
inline constexpr std::array<OperationAnsweredLater, 0> kOperationsAnsweredLater = {};

struct KindRegisteredLater {
  std::string_view kind;
  std::string_view registeredBy;
};

inline constexpr std::array<KindRegisteredLater, 1> kKindsRegisteredLater = {{
    {"TroopsSoldierHitbox", "the soldier troops"},
}};

}  // namespace game
