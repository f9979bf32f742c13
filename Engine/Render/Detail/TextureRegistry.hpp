#pragma once
// Renderers keep GPU copies of images by image id; an image going away tells
// every live renderer to drop its copy.
#include <cstdint>

namespace eng::render_detail {

class TextureOwner {
 public:
  virtual ~TextureOwner() = default;
  virtual void ReleaseTexture(uint64_t imageId) = 0;
};

void RegisterTextureOwner(TextureOwner* owner);
void UnregisterTextureOwner(TextureOwner* owner);
void ReleaseImageTextures(uint64_t imageId);

}  // namespace eng::render_detail
