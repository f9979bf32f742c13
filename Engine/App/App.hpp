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
  // Objects (by name or tag) whose every field joins the replays' state
  // checksum, besides every object's place (StateChecksum.hpp).
  std::vector<std::string> checksumObjects;
};

int RunApp(int argc, char** argv, const GameSetup& setup);

// Asks the running app to quit at the end of this frame (the game's quit button).
void RequestQuit();
bool DeveloperMode();

// Every run is recorded (ReplaySession.hpp). This keeps a copy of the running
// one's recording so far in the data folder's "replays" as
// "saved-<time>.replay", apart from the runs' own recordings, which are
// removed as newer runs come; returns the copy's path (to show the player),
// or empty with `error` set (a replay playing back, a folder that cannot be
// written).
std::string SaveRunReplay(std::string& error);
// The running run's recording; empty when it is not recorded.
std::string RunReplayPath();

}  // namespace eng
