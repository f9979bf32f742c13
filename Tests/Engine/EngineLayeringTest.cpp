// The engine is a layer below the game: nothing under Engine/ may include the
// game's code, or the engine stops building and testing on its own.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

namespace {

TEST(EngineLayering, NoEngineFileIncludesGameCode) {
  const std::filesystem::path engine = std::filesystem::path(SHARDFALL_SOURCE_DIR) / "Engine";
  ASSERT_TRUE(std::filesystem::is_directory(engine));
  int filesRead = 0;
  for (const auto& entry : std::filesystem::recursive_directory_iterator(engine)) {
    const auto ext = entry.path().extension();
    if (!entry.is_regular_file() || (ext != ".hpp" && ext != ".cpp")) continue;
    ++filesRead;
    std::ifstream in(entry.path());
    std::string line;
    for (int number = 1; std::getline(in, line); ++number) {
      const bool include = line.find("#include") != std::string::npos;
      const bool game = line.find("\"Scripts/") != std::string::npos || line.find("\"Game/") != std::string::npos;
      EXPECT_FALSE(include && game) << entry.path().string() << ":" << number << ": " << line;
    }
  }
  EXPECT_GT(filesRead, 50);
}

}  // namespace
