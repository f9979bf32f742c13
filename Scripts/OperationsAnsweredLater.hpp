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

inline constexpr std::array<OperationAnsweredLater, 7> kOperationsAnsweredLater = {{
    // The spawn manager and the teleporters call these on the gameplay canvas ("CanvasManager").
    {"FadeIn", "the pause menu"},
    {"SetupHUDStarter", "the pause menu"},
    {"FadeInFadeOut", "the pause menu"},
    // The teleporters and enemy deaths call these on the stage's "Crystal-Portal".
    {"LoadNextScene", "the crystal portal"},
    {"DecreasingIndexChecker", "the crystal portal"},
    // A picked item calls this on the HUD's "ItemsPanel" (and the pause menu's "ItemsPanel-PauseMenu").
    {"SpawnDisplayItemsGUI", "the HUD's items panel (ItemsDisplayManagerUI)"},
    // Rashidun's M2 calls this on the character every frame: one step of its after-image trail.
    {"MakeGhost", "the skins in play (PlayerGhostEffect)"},
}};

}  // namespace game
