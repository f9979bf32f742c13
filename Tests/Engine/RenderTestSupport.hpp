/*
 * Builds small known pictures on disk and reads rendered pixels back, so tests can compare exact
 * colours. A TestSheet writes its image and description into its own temporary folder, hands out
 * frame paths or loaded sprites, and deletes the folder when it is destroyed. Offscreen makes a
 * renderer without a window; after a frame has been rendered on it, PixelOf captures that frame
 * and samples one point.
 */
#pragma once
// A tiny sprite sheet written to a temporary folder, and helpers to read the
// colour of a rendered pixel.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <ostream>
#include <string>
#include <vector>

#include "Engine/Core/Json.hpp"
#include "Engine/Render/Image.hpp"
#include "Engine/Render/RenderModule.hpp"
#include "Engine/Render/Renderer.hpp"
#include "Engine/Render/Sprite.hpp"

namespace render_test {

inline constexpr eng::Color32 kRed{255, 0, 0, 255};
inline constexpr eng::Color32 kGreen{0, 255, 0, 255};
inline constexpr eng::Color32 kBlue{0, 0, 255, 255};
inline constexpr eng::Color32 kWhite{255, 255, 255, 255};
inline constexpr eng::Color32 kBlack{0, 0, 0, 255};

// Sheet "Test.sheet.json", 4 pixels per unit, every frame 4×4 (one unit),
// pivot centred: "red", "green", "blue", and "half" (left half white, right
// half black, so a mirror shows).
class TestSheet {
 public:
  TestSheet() {
    // The process id separates test programs running at once, and the counter separates sheets
    // within one process.
    dir_ = std::filesystem::temp_directory_path() /
           ("shardfall_render_" + std::to_string(::getpid()) + "_" + std::to_string(counter_++));
    std::filesystem::create_directories(dir_);
    std::vector<uint8_t> px(16 * 4 * 4);
    auto set = [&](int x, int y, eng::Color32 c) {
      // Rows are 16 pixels wide, so pixel (5, 1) starts at byte (16 + 5) × 4 = 84.
      uint8_t* p = &px[size_t(y * 16 + x) * 4];
      p[0] = c.r, p[1] = c.g, p[2] = c.b, p[3] = c.a;
    };
    for (int y = 0; y < 4; ++y)
      for (int x = 0; x < 4; ++x) {
        set(x, y, kRed);
        set(4 + x, y, kGreen);
        set(8 + x, y, kBlue);
        set(12 + x, y, x < 2 ? kWhite : kBlack);
      }
    eng::Image::FromRGBA(16, 4, px.data())->SavePNG((dir_ / "Test.png").string());
    // The stream is a temporary, so the file is closed and complete when this statement ends. The
    // frame rectangles must match the columns painted above.
    std::ofstream(dir_ / "Test.sheet.json") << R"({"image": "Test.png", "pixelsPerUnit": 4, "frames": {
      "red": {"rect": [0, 0, 4, 4], "pivot": [0.5, 0.5]},
      "green": {"rect": [4, 0, 4, 4], "pivot": [0.5, 0.5]},
      "blue": {"rect": [8, 0, 4, 4], "pivot": [0.5, 0.5]},
      "half": {"rect": [12, 0, 4, 4], "pivot": [0.5, 0.5]}},
      "clips": {"cycle": {"frames": ["red", "green", "blue"], "fps": 6, "loop": false}}})";
    eng::RegisterRenderComponents();
  }
  ~TestSheet() {
    // With an error code remove_all reports failure instead of throwing, which matters inside a
    // destructor.
    std::error_code ec;
    std::filesystem::remove_all(dir_, ec);
  }

  std::string SheetPath() const { return (dir_ / "Test.sheet.json").string(); }
  // A frame is addressed as the sheet's path, a '#' and the frame's name.
  std::string Frame(const std::string& name) const { return SheetPath() + "#" + name; }
  eng::AssetRef<eng::Sprite> Sprite(const std::string& frame) const {
    return eng::Assets().Load<eng::Sprite>(Frame(frame));
  }
  // Returns the full path; the file lasts only as long as this sheet.
  std::string Write(const std::string& file, const std::string& text) const {
    std::ofstream(dir_ / file) << text;
    return (dir_ / file).string();
  }

 private:
  std::filesystem::path dir_;
  static inline int counter_ = 0;
};

inline std::unique_ptr<eng::Renderer> Offscreen(int w = 320, int h = 180) {
  auto r = eng::Renderer::CreateOffscreen(w, h);
  // Records the failure but does not stop the test, so a null renderer can still reach the caller.
  EXPECT_TRUE(r);
  return r;
}

inline eng::Color32 PixelOf(eng::Renderer& r, eng::Vec2 screen) {
  auto frame = r.CaptureLastFrame();
  // Without a captured frame the result is a default colour, not a failure of its own.
  if (!frame) return {};
  return frame->PixelAt(int(screen.x), int(screen.y));
}

}  // namespace render_test

namespace eng {
// Lives in the colour's own namespace so that GoogleTest finds it by argument lookup. The casts to
// int print numbers instead of characters.
inline std::ostream& operator<<(std::ostream& os, const Color32& c) {
  return os << "rgba(" << int(c.r) << "," << int(c.g) << "," << int(c.b) << "," << int(c.a) << ")";
}
}  // namespace eng
