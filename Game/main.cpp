// The executable: the engine's app running the game. It lives outside Engine/
// because it is the one place that joins the two layers.
#include "Engine/App/App.hpp"
#include "Scripts/GameRegistration.hpp"

int main(int argc, char** argv) { return eng::RunApp(argc, argv, game::MakeGameSetup()); }
