#include "Engine/Render/Detail/TextureRegistry.hpp"

#include <algorithm>
#include <vector>

namespace eng::render_detail {
namespace {
// Never destroyed: images held by other statics (the asset cache) are freed
// at exit after this would have been.
std::vector<TextureOwner*>& Owners() {
  static auto* owners = new std::vector<TextureOwner*>();
  return *owners;
}
}  // namespace

void RegisterTextureOwner(TextureOwner* owner) { Owners().push_back(owner); }
void UnregisterTextureOwner(TextureOwner* owner) {
  auto& o = Owners();
  o.erase(std::remove(o.begin(), o.end(), owner), o.end());
}
void ReleaseImageTextures(uint64_t imageId) {
  for (TextureOwner* owner : Owners()) owner->ReleaseTexture(imageId);
}

}  // namespace eng::render_detail
