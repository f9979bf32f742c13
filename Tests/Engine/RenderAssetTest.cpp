// Sprite sheets and sprites from content paths, and what malformed sheets report.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <set>
#include <string>

#include "Engine/Util/Log.hpp"
#include "RenderTestSupport.hpp"

using namespace render_test;

namespace {

// Loads sheets and sprites through eng::Assets() and images through eng::Image, and checks both
// the results and the error text of what is refused. TestSheet supplies a small sheet, its image
// and room for broken ones, addressed by path. One test follows an image whose pixels are decoded
// only when asked for, and the last walks the game's sprite manifest in both directions: from
// entry to file, then from file to entry.
TEST(RenderAssets, SheetFramesAndClips) {
  TestSheet sheet;
  auto loaded = eng::Assets().Load<eng::SpriteSheet>(sheet.SheetPath());
  ASSERT_TRUE(loaded);
  EXPECT_FLOAT_EQ(loaded->pixelsPerUnit, 4);
  EXPECT_EQ(loaded->frames.size(), 4u);
  const eng::ClipInfo* clip = loaded->FindClip("cycle");
  ASSERT_TRUE(clip);
  EXPECT_EQ(clip->frames, (std::vector<std::string>{"red", "green", "blue"}));
  EXPECT_FLOAT_EQ(clip->fps, 6);
  EXPECT_FALSE(clip->loop);
  auto sprites = loaded->ClipSprites("cycle");
  ASSERT_EQ(sprites.size(), 3u);
  EXPECT_EQ(sprites[1]->frameName, "green");
  EXPECT_EQ(sprites[1], sheet.Sprite("green")) << "one shared sprite per frame";

  auto blue = sheet.Sprite("blue");
  ASSERT_TRUE(blue);
  // Blue starts 8 pixels in and is 4 square. At 4 pixels per unit that is 1 unit wide, and a
  // centred pivot puts its left edge at -0.5.
  EXPECT_EQ(blue->rect, (eng::RectI{8, 0, 4, 4}));
  EXPECT_EQ(blue->sheet, loaded);
  EXPECT_EQ(blue->path(), sheet.Frame("blue"));
  EXPECT_FLOAT_EQ(blue->size().x, 1);
  EXPECT_FLOAT_EQ(blue->localBounds().min.x, -0.5f);
  // The pixel is addressed in the whole sheet's image, not relative to the frame: x = 9 lies in
  // blue's 8 to 11.
  EXPECT_EQ(blue->image->PixelAt(9, 1), kBlue);
}

TEST(RenderAssets, PlainImageIsOneCentredSprite) {
  TestSheet sheet;
  // Cuts the sheet's file name off to leave its directory. Only the length is subtracted, so this
  // holds only while the sheet is called Test.sheet.json.
  auto png = sheet.SheetPath().substr(0, sheet.SheetPath().size() - std::string("Test.sheet.json").size()) + "Test.png";
  auto sprite = eng::Assets().Load<eng::Sprite>(png);
  ASSERT_TRUE(sprite);
  EXPECT_EQ(sprite->rect, (eng::RectI{0, 0, 16, 4}));
  EXPECT_FLOAT_EQ(sprite->pivot.x, 0.5f);
  // Loaded by itself, the image has no sheet to set its scale; at the sheet's 4 pixels per unit it
  // would be 4 units wide.
  EXPECT_FLOAT_EQ(sprite->size().x, 0.5f);  // 16 px at 32 per unit
}

// Sprite images are measured when they load and decoded when first used: the pixels
// are the file's, and a file whose body turns out damaged reads as transparent, said once.
TEST(RenderAssets, ImagesDecodeOnFirstUseAndADamagedBodyReadsTransparent) {
  const uint8_t pixels[] = {255, 0, 0, 255, 0, 0, 255, 255};
  // The process id keeps test runs going on at the same time from sharing the file.
  auto path = std::filesystem::temp_directory_path() / ("shardfall_first_use_" + std::to_string(::getpid()) + ".png");
  ASSERT_TRUE(eng::Image::FromRGBA(2, 1, pixels)->SavePNG(path.string()));
  std::string error;
  auto image = eng::Image::LoadFileOnFirstUse(path.string(), error);
  ASSERT_TRUE(image) << error;
  EXPECT_EQ(image->width(), 2);
  // Asking for a pixel is what decodes the body, so this must come before the file is cut short
  // below.
  EXPECT_EQ(image->PixelAt(1, 0), (eng::Color32{0, 0, 255, 255}));

  // A PNG's signature and header chunk take 8 + 25 = 33 bytes, so 40 bytes still give the size but
  // end inside the next chunk.
  std::filesystem::resize_file(path, 40);  // the header survives, the pixels do not
  auto damaged = eng::Image::LoadFileOnFirstUse(path.string(), error);
  ASSERT_TRUE(damaged);
  EXPECT_EQ(damaged->height(), 1);
  // Cleared after the load and before the first pixel is read, so the count below covers just
  // these reads. The error is expected, hence the muted stderr.
  eng::ClearLoggedErrors();
  eng::SetLogToStderr(false);
  EXPECT_EQ(damaged->PixelAt(0, 0), (eng::Color32{}));
  EXPECT_EQ(damaged->PixelAt(1, 0), (eng::Color32{}));
  eng::SetLogToStderr(true);
  // Two pixels were read but one error is logged: the failed decode is not reported again for the
  // second.
  EXPECT_EQ(eng::LoggedErrors().size(), 1u);
  EXPECT_FALSE(eng::Image::LoadFile(path.string(), error)) << "loading at once still refuses it";
  std::filesystem::remove(path);
}

TEST(RenderAssets, MalformedSheetsAndUnknownFramesAreRefused) {
  TestSheet sheet;
  struct Case {
    const char* what;
    std::string json;
    std::string expected;
  };
  // Each sheet has one fault, and expected is only a fragment of the message. The rect at x = 14
  // with width 4 ends at 18, past the 16 pixels of Test.png.
  const Case cases[] = {
      {"not JSON", "{", "not valid JSON"},
      {"no image", R"({"frames": {}})", "\"image\" is missing"},
      {"missing image file", R"({"image": "Nope.png"})", "image 'Nope.png'"},
      {"rect outside the image", R"({"image": "Test.png", "frames": {"a": {"rect": [14, 0, 4, 4]}}})",
       "outside the image"},
      {"rect of three", R"({"image": "Test.png", "frames": {"a": {"rect": [0, 0, 4]}}})", "[x, y, w, h]"},
      {"clip with an unknown frame", R"({"image": "Test.png", "frames": {}, "clips": {"c": {"frames": ["x"]}}})",
       "unknown frame"},
      {"bad pixels per unit", R"({"image": "Test.png", "pixelsPerUnit": 0})", "pixelsPerUnit"},
  };
  int n = 0;
  for (const Case& c : cases) {
    // A new file name for each case means a load cannot be answered with what an earlier path
    // gave.
    std::string path = sheet.Write("Bad" + std::to_string(n++) + ".sheet.json", c.json);
    std::string error;
    EXPECT_FALSE(eng::Assets().Load<eng::SpriteSheet>(path, error)) << c.what;
    EXPECT_NE(error.find(c.expected), std::string::npos) << c.what << ": " << error;
  }
  std::string error;
  EXPECT_FALSE(eng::Assets().Load<eng::Sprite>(sheet.Frame("purple"), error));
  EXPECT_NE(error.find("no frame 'purple'"), std::string::npos) << error;
  EXPECT_FALSE(eng::Assets().Load<eng::Sprite>(sheet.SheetPath(), error)) << "a sheet without a frame is no sprite";
}

}  // namespace

namespace {

// The game's sprites as the sprite manifest lists them: every listed sheet and
// image is shipped and loads at its listed size, with its listed frames and
// clip lengths, and no sheet is shipped unlisted. Missing sprites fail here.
TEST(RenderAssets, EveryShippedSheetLoadsAsTheManifestListsIt) {
  // Done before the first Load, so the test does not depend on another one having registered the
  // loaders.
  eng::RegisterRenderAssetLoaders();
  const std::filesystem::path root = std::filesystem::path(SHARDFALL_SOURCE_DIR) / "Content";
  std::ifstream in(root / "Sprites" / "manifest.json");
  ASSERT_TRUE(in) << "the game's sprites are missing: no " << (root / "Sprites" / "manifest.json");
  // With exceptions off, broken JSON gives a discarded value instead of throwing, and is_object()
  // is then false.
  const nlohmann::json manifest = nlohmann::json::parse(in, nullptr, false);
  ASSERT_TRUE(manifest.is_object() && manifest.contains("sheets")) << "the sprite manifest does not parse";
  // An empty list would let the loop below pass without checking a sheet.
  ASSERT_FALSE(manifest["sheets"].empty());

  std::set<std::string> listed;
  for (const auto& entry : manifest["sheets"]) {
    const std::string path = entry["sheet"].get<std::string>();
    SCOPED_TRACE(path);
    // Kept for the directory walk at the end, which compares paths as text: manifest entries must
    // be relative to Content and use forward slashes.
    listed.insert(path);
    std::string error;
    auto sheet = eng::Assets().Load<eng::SpriteSheet>((root / path).string(), error);
    ASSERT_TRUE(sheet) << error;
    ASSERT_TRUE(sheet->image);
    EXPECT_EQ(sheet->image->width(), entry["size"][0].get<int>());
    EXPECT_EQ(sheet->image->height(), entry["size"][1].get<int>());
    EXPECT_EQ(sheet->frames.size(), entry["frameCount"].get<size_t>());
    const nlohmann::json clips = entry.value("clips", nlohmann::json::object());
    for (const auto& clip : clips.items()) {
      const eng::ClipInfo* info = sheet->FindClip(clip.key());
      ASSERT_TRUE(info) << "no clip " << clip.key();
      // The manifest gives each clip as a name and a number of frames. A clip in the sheet that
      // the manifest leaves out is not noticed.
      EXPECT_EQ(info->frames.size(), clip.value().get<size_t>()) << clip.key();
    }
  }
  const nlohmann::json images = manifest.value("images", nlohmann::json::array());
  for (const auto& entry : images) {
    const std::string path = entry["image"].get<std::string>();
    SCOPED_TRACE(path);
    std::string error;
    auto sprite = eng::Assets().Load<eng::Sprite>((root / path).string(), error);
    ASSERT_TRUE(sprite) << error;
    EXPECT_EQ(sprite->rect.w, entry["size"][0].get<int>());
    EXPECT_EQ(sprite->rect.h, entry["size"][1].get<int>());
  }
  for (const auto& file : std::filesystem::recursive_directory_iterator(root / "Sprites")) {
    const std::string path = std::filesystem::relative(file.path(), root).generic_string();
    // The suffix is 11 characters long. The size test comes first so that the subtraction cannot
    // wrap below zero on a short path.
    const bool isSheet = path.size() > 11 && path.compare(path.size() - 11, 11, ".sheet.json") == 0;
    // Directories and files other than sheets pass, so an unlisted plain image is not reported.
    EXPECT_TRUE(!isSheet || listed.count(path)) << path << " is shipped but not in the manifest";
  }
}

}  // namespace
