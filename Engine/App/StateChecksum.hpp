#pragma once
// A checksum of the simulation's state, for the replays' divergence check:
// every scene object's name, active flag and local position and rotation
// (creation order); the random source; every preference; and every field
// (content and run-time state) of the components on the objects `deepObjects`
// names by name or tag, so what the game keeps there (health, money) counts
// too. A recording takes one each second, so it costs a fraction of a
// millisecond on a late stage (Bench/ReplayBench.cpp).
// Two runs that agree on it every second have not parted.
#include <cstdint>
#include <string>
#include <vector>

namespace eng {

class World;
class PreferenceStore;

std::uint64_t StateChecksum(const World& world, const PreferenceStore& prefs,
                            const std::vector<std::string>& deepObjects);

}  // namespace eng
