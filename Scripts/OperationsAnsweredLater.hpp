#pragma once
// Operations the game already calls that no component answers yet, each with
// the piece that will answer it. A call that nobody answers is logged as an
// error, except for these; the piece that lands removes its entries.
#include <array>
#include <string_view>

namespace game {

struct OperationAnsweredLater {
  std::string_view operation;
  std::string_view answeredBy;
};

inline constexpr std::array<OperationAnsweredLater, 2> kOperationsAnsweredLater = {{
    // The spawn manager calls this on the gameplay canvas ("CanvasManager").
    {"SetupHUDStarter", "the pause menu"},
    // Rashidun's M2 calls this on the character every frame: one step of its after-image trail.
    {"MakeGhost", "the skins in play (PlayerGhostEffect)"},
}};

}  // namespace game
