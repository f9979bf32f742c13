#pragma once
// The window's fullscreen mode, for the game's settings. The choice is kept in
// the preference store under kFullscreenKey (1 on) and applied when the window
// opens; F11 switches it too. A headless run has no window: it keeps the
// choice only.
namespace eng {

inline constexpr const char* kFullscreenKey = "Display.Fullscreen";

bool IsFullscreen();
void SetFullscreen(bool on);

}  // namespace eng
