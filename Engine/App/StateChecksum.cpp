#include "Engine/App/StateChecksum.hpp"

#include <cstring>
#include <string_view>
#include <variant>

#include "Engine/Core/Json.hpp"
#include "Engine/Core/Template.hpp"
#include "Engine/Core/World.hpp"
#include "Engine/Prefs/PreferenceStore.hpp"
#include "Engine/Util/Random.hpp"

namespace eng {
namespace {

// FNV-1a, 64 bits: the same on every machine, and cheap enough to run over a late stage once a second.
class Hash {
 public:
  void Bytes(const void* data, std::size_t size) {
    const auto* p = static_cast<const unsigned char*>(data);
    for (std::size_t i = 0; i < size; ++i) value_ = (value_ ^ p[i]) * 1099511628211ull;
  }
  void Text(std::string_view s) {
    Bytes(s.data(), s.size());
    Bytes("\0", 1);
  }
  template <typename T>
  void Plain(T v) {
    Bytes(&v, sizeof v);
  }
  std::uint64_t value() const { return value_; }

 private:
  std::uint64_t value_ = 14695981039346656037ull;
};

}  // namespace

std::uint64_t StateChecksum(const World& world, const PreferenceStore& prefs,
                            const std::vector<std::string>& deepObjects) {
  Hash h;
  // Local poses: they settle the world poses through the hierarchy, and cost no walk up the parents.
  for (const auto& object : world.objects()) {
    h.Text(object->name());
    h.Plain(object->activeInHierarchy());
    const Transform& t = object->transform();
    Vec3 p = t.localPosition();
    Quat r = t.localRotation();
    for (float v : {p.x, p.y, p.z, r.x, r.y, r.z, r.w}) h.Plain(v);
  }
  // The deep objects through the world's indexes, not a comparison with every object's name and tag.
  auto fieldsOf = [&h](const Object& object) {
    for (const auto& c : object.components()) h.Text(WriteComponentFields(*c).dump());
  };
  for (const std::string& name : deepObjects) {
    if (const Object* byName = world.Find(name)) fieldsOf(*byName);
    for (const Object* byTag : world.FindAllWithTag(name))
      if (byTag->name() != name) fieldsOf(*byTag);
  }
  // The random source's next draws stand for its state; a copy draws them, so the run's own source is untouched.
  Random next = Rng();
  h.Plain(next.NextUInt32());
  h.Plain(next.NextUInt32());
  for (const PreferenceEntry& entry : prefs.Entries()) {
    h.Text(entry.key);
    std::visit(
        [&](const auto& v) {
          using T = std::decay_t<decltype(v)>;
          if constexpr (std::is_same_v<T, std::string>)
            h.Text(v);
          else
            h.Plain(v);
        },
        entry.value);
  }
  return h.value();
}

}  // namespace eng
