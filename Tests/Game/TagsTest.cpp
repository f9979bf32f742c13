// The tags the code looks up are the tags the content defines.
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <string>
#include <vector>

#include "Engine/Core/Json.hpp"
#include "Scripts/Tags.hpp"

namespace {

TEST(Tags, EveryTagConstantIsListedInTheContentsTags) {
  std::ifstream in(SHARDFALL_SOURCE_DIR "/Content/Settings/Tags.json");
  ASSERT_TRUE(in.good());
  const std::vector<std::string> listed = eng::Json::parse(in).at("tags").get<std::vector<std::string>>();
  for (std::string_view tag : game::tags::kAll) {
    SCOPED_TRACE(std::string(tag));
    EXPECT_NE(std::find(listed.begin(), listed.end(), tag), listed.end());
  }
}

}  // namespace
