#pragma once
// The app: command line, data folder, preference store, the world and its
// modules, the main loop (windowed or headless), and the exit report.
#include <functional>
#include <string>
#include <vector>

namespace eng {

class World;

// What the game hands the app.
struct GameSetup {
  std::string title = "Shardfall";
  std::string openingScene;
  // The scene a run starts in; scenes only reached through a portal are
  // entered through it when named on the command line.
  std::string runStartScene;
  std::vector<std::string> portalOnlyScenes;
  std::function<void()> registerComponents;
  std::function<void(World&)> onWorldReady;
};

int RunApp(int argc, char** argv, const GameSetup& setup);

// Asks the running app to quit at the end of this frame (the game's quit button).
void RequestQuit();
bool DeveloperMode();

}  // namespace eng
