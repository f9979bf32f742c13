#pragma once
// The per-frame CPU times a run reports (mean, p50, p99, max), kept in a
// fixed amount of memory however long the run: a histogram of logarithmic
// bins 1% wide from 1 µs to 1000 s, so a quantile is within half a percent
// of the exact one. The smallest and largest times are kept exactly, and a
// quantile never reads outside them (a run of one frame reports that frame).
#include <array>
#include <cstdint>

namespace eng {

class FrameTimes {
 public:
  void Add(double ms);

  std::uint64_t count() const { return count_; }
  double mean() const { return count_ ? sum_ / double(count_) : 0; }
  double max() const { return count_ ? max_ : 0; }
  // The time below which a share `q` (0..1) of the frames fall, by the
  // nearest rank as a sorted list would give it; 0 with no frames.
  double Quantile(double q) const;

  static constexpr double kSmallestMs = 0.001;
  static constexpr double kBinRatio = 1.01;
  static constexpr int kBins = 2084;  // kSmallestMs * kBinRatio^kBins is just past 1000 s

 private:
  static int BinOf(double ms);

  std::array<std::uint64_t, kBins> bins_{};
  std::uint64_t count_ = 0;
  double sum_ = 0;
  double min_ = 0;
  double max_ = 0;
};

}  // namespace eng
