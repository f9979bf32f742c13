// The executable: the engine's app running the game.
#include "Engine/App/App.hpp"
#include "Scripts/GameRegistration.hpp"

int main(int argc, char** argv) { return eng::RunApp(argc, argv, game::MakeGameSetup()); }
