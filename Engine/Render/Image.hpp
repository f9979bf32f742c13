#pragma once
// Decoded pixels kept in memory (RGBA, 8 bits per channel, rows from the top).
// Images load without a window: the renderer uploads each one to the GPU the
// first time it draws it, and drops that copy when the image goes away.
//
// Sprite assets load with LoadFileOnFirstUse: a PNG is decoded the first time
// its pixels are needed (drawn, read or saved), and loading only reads its size
// from the header, so a headless run that draws nothing never decodes its
// sprites and a window decodes only what it shows. The file must stay in place
// until then; one that turns out to be damaged logs an error and reads as
// transparent.
//
//   auto img = eng::Image::FromRGBA(2, 2, pixels);   // 16 bytes, r g b a per pixel
//   img->SavePNG("/tmp/checker.png");
#include <cstdint>
#include <memory>
#include <string>

#include "Engine/Render/RenderTypes.hpp"

struct SDL_Surface;

namespace eng {

class Image {
 public:
  ~Image();
  Image(const Image&) = delete;
  Image& operator=(const Image&) = delete;

  // Null, with `error` set, when the file is missing or not an image.
  static std::shared_ptr<Image> LoadFile(const std::string& fullPath, std::string& error);
  // The same, but a PNG is only checked and measured now and decoded when first used.
  static std::shared_ptr<Image> LoadFileOnFirstUse(const std::string& fullPath, std::string& error);
  // `rgba` holds width × height pixels, 4 bytes each (r, g, b, a), rows from the top.
  static std::shared_ptr<Image> FromRGBA(int width, int height, const uint8_t* rgba);
  // Takes ownership of an SDL_Surface (text rendered by the font module, for
  // one): converted to RGBA, and freed. Null when the surface is null.
  static std::shared_ptr<Image> AdoptSurface(SDL_Surface* surface);

  int width() const { return width_; }
  int height() const { return height_; }
  // Never reused within a process; the renderer keys its GPU copies by it.
  uint64_t id() const { return id_; }
  Color32 PixelAt(int x, int y) const;  // transparent black outside the image
  bool SavePNG(const std::string& path) const;

  // For the renderer: the pixels as an RGBA32 surface.
  SDL_Surface* surface() const;

 private:
  explicit Image(SDL_Surface* rgbaSurface);
  Image(std::string deferredPath, int width, int height);
  void Decode() const;
  mutable SDL_Surface* surface_ = nullptr;
  mutable std::string deferredPath_;  // a PNG not decoded yet
  int width_ = 0;
  int height_ = 0;
  uint64_t id_ = 0;
};

}  // namespace eng
