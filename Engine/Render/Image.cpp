/*
 * Keeps image pixels as RGBA32 SDL surfaces, decoded either on loading or on the first call to
 * surface(). The static factories check their input and build the image; PixelAt and SavePNG then
 * reach the pixels through surface(), which calls Decode while there are none. Each image takes a
 * new id, under which texture owners hold their copies and by which the destructor has them
 * released.
 */
#include "Engine/Render/Image.hpp"

#include <SDL.h>
#include <SDL_image.h>

#include <cstring>
#include <fstream>

#include "Engine/Render/Detail/TextureRegistry.hpp"
#include "Engine/Util/Log.hpp"

namespace eng {
namespace {
// Incremented before use, so the first image gets id 1 and no image has id 0.
uint64_t g_nextImageId = 0;

// Every image is kept as RGBA32 so pixel reads and uploads need no guessing.
SDL_Surface* ToRGBA(SDL_Surface* surface) {
  if (!surface) return nullptr;
  if (surface->format->format == SDL_PIXELFORMAT_RGBA32) return surface;
  SDL_Surface* converted = SDL_ConvertSurfaceFormat(surface, SDL_PIXELFORMAT_RGBA32, 0);
  // The source is freed even when conversion fails, so a caller gives up its surface either way
  // and only has to check the result for null.
  SDL_FreeSurface(surface);
  return converted;
}
}  // namespace

// Takes over the surface, which must not be null: its size is read right here.
Image::Image(SDL_Surface* rgbaSurface)
    : surface_(rgbaSurface), width_(rgbaSurface->w), height_(rgbaSurface->h), id_(++g_nextImageId) {}

Image::Image(std::string deferredPath, int width, int height)
    : deferredPath_(std::move(deferredPath)), width_(width), height_(height), id_(++g_nextImageId) {}

Image::~Image() {
  render_detail::ReleaseImageTextures(id_);
  if (surface_) SDL_FreeSurface(surface_);
}

SDL_Surface* Image::surface() const {
  if (!surface_) Decode();
  return surface_;
}

void Image::Decode() const {
  SDL_Surface* rgba = ToRGBA(IMG_Load(deferredPath_.c_str()));
  // width() and height() have already reported the header's size, so pixels of another size count
  // as a failed decode.
  if (rgba && (rgba->w != width_ || rgba->h != height_)) {
    SDL_FreeSurface(rgba);
    rgba = nullptr;
  }
  if (!rgba) {
    LogError("Image '{}' cannot be decoded ({}); it shows as transparent", deferredPath_, IMG_GetError());
    // SDL zero-fills a new surface, which in RGBA32 is transparent black.
    rgba = SDL_CreateRGBSurfaceWithFormat(0, width_, height_, 32, SDL_PIXELFORMAT_RGBA32);
  }
  surface_ = rgba;
  deferredPath_.clear();
}

namespace {
// The size from a PNG's header (signature, then the IHDR chunk with width and height
// big-endian); false when the file is not a PNG with a sane size.
bool ReadPngSize(const std::string& fullPath, int& width, int& height) {
  std::ifstream in(fullPath, std::ios::binary);
  unsigned char head[24] = {};
  // 24 bytes reach just past the height: 8 of signature, 4 of chunk length, 4 of chunk type, then
  // 4 each for width and height.
  if (!in.read(reinterpret_cast<char*>(head), sizeof head)) return false;
  static const unsigned char kSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
  if (std::memcmp(head, kSignature, 8) != 0 || std::memcmp(head + 12, "IHDR", 4) != 0) return false;
  auto be32 = [&](int at) {
    return (uint32_t(head[at]) << 24) | (uint32_t(head[at + 1]) << 16) | (uint32_t(head[at + 2]) << 8) |
           uint32_t(head[at + 3]);
  };
  uint32_t w = be32(16), h = be32(20);
  // A refusal here is not an error yet: LoadFileOnFirstUse falls back to a full decode, which
  // reports its own.
  if (w == 0 || h == 0 || w > 16384 || h > 16384) return false;
  width = int(w);
  height = int(h);
  return true;
}
}  // namespace

std::shared_ptr<Image> Image::LoadFileOnFirstUse(const std::string& fullPath, std::string& error) {
  int width = 0, height = 0;
  if (ReadPngSize(fullPath, width, height)) return std::shared_ptr<Image>(new Image(fullPath, width, height));
  return LoadFile(fullPath, error);
}

std::shared_ptr<Image> Image::LoadFile(const std::string& fullPath, std::string& error) {
  SDL_Surface* loaded = IMG_Load(fullPath.c_str());
  if (!loaded) {
    error = std::string("cannot read image: ") + IMG_GetError();
    return nullptr;
  }
  SDL_Surface* rgba = ToRGBA(loaded);
  if (!rgba) {
    error = std::string("cannot convert image: ") + SDL_GetError();
    return nullptr;
  }
  return std::shared_ptr<Image>(new Image(rgba));
}

std::shared_ptr<Image> Image::FromRGBA(int width, int height, const uint8_t* rgba) {
  if (width <= 0 || height <= 0) return nullptr;
  SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_RGBA32);
  if (!s) return nullptr;
  if (rgba) {
    // Copied row by row because SDL may pad its rows, while the input is tightly packed. Null
    // input leaves the image transparent.
    for (int y = 0; y < height; ++y)
      std::memcpy(static_cast<uint8_t*>(s->pixels) + size_t(y) * size_t(s->pitch), rgba + size_t(y) * size_t(width) * 4,
                  size_t(width) * 4);
  }
  return std::shared_ptr<Image>(new Image(s));
}

std::shared_ptr<Image> Image::AdoptSurface(SDL_Surface* surface) {
  SDL_Surface* rgba = ToRGBA(surface);
  if (!rgba) return nullptr;
  return std::shared_ptr<Image>(new Image(rgba));
}

Color32 Image::PixelAt(int x, int y) const {
  // Tested before surface(), so a read outside the image never triggers a decode.
  if (x < 0 || y < 0 || x >= width_ || y >= height_) return {};
  SDL_Surface* pixels = surface();
  if (!pixels) return {};
  const uint8_t* p = static_cast<const uint8_t*>(pixels->pixels) + size_t(y) * size_t(pixels->pitch) + size_t(x) * 4;
  return {p[0], p[1], p[2], p[3]};
}

bool Image::SavePNG(const std::string& path) const {
  SDL_Surface* pixels = surface();
  return pixels && IMG_SavePNG(pixels, path.c_str()) == 0;
}

}  // namespace eng
