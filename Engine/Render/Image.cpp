#include "Engine/Render/Image.hpp"

#include <SDL.h>
#include <SDL_image.h>

#include <cstring>

#include "Engine/Render/Detail/TextureRegistry.hpp"

namespace eng {
namespace {
uint64_t g_nextImageId = 0;

// Every image is kept as RGBA32 so pixel reads and uploads need no guessing.
SDL_Surface* ToRGBA(SDL_Surface* surface) {
  if (!surface) return nullptr;
  if (surface->format->format == SDL_PIXELFORMAT_RGBA32) return surface;
  SDL_Surface* converted = SDL_ConvertSurfaceFormat(surface, SDL_PIXELFORMAT_RGBA32, 0);
  SDL_FreeSurface(surface);
  return converted;
}
}  // namespace

Image::Image(SDL_Surface* rgbaSurface)
    : surface_(rgbaSurface), width_(rgbaSurface->w), height_(rgbaSurface->h), id_(++g_nextImageId) {}

Image::~Image() {
  render_detail::ReleaseImageTextures(id_);
  SDL_FreeSurface(surface_);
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
  if (x < 0 || y < 0 || x >= width_ || y >= height_) return {};
  const uint8_t* p = static_cast<const uint8_t*>(surface_->pixels) + size_t(y) * size_t(surface_->pitch) + size_t(x) * 4;
  return {p[0], p[1], p[2], p[3]};
}

bool Image::SavePNG(const std::string& path) const { return IMG_SavePNG(surface_, path.c_str()) == 0; }

}  // namespace eng
