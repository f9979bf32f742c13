#include "Engine/App/StateChecksum.hpp"

#include <algorithm>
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
  for (const auto& object : world.objects()) {
    h.Text(object->name());
    h.Plain(object->activeInHierarchy());
    Vec3 p = object->transform().position();
    Vec3 r = object->transform().eulerAngles();
    for (float v : {p.x, p.y, p.z, r.x, r.y, r.z}) h.Plain(v);
    bool deep = std::any_of(deepObjects.begin(), deepObjects.end(),
                            [&](const std::string& n) { return object->name() == n || object->tag() == n; });
    if (!deep) continue;
    for (const auto& c : object->components()) h.Text(WriteComponentFields(*c).dump());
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
