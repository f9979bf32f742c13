/*
 * Counts frame times into logarithmic bins as they arrive and later walks the counts to answer a
 * quantile, so nothing needs storing or sorting per frame.
 */
#include "Engine/App/FrameTimes.hpp"

#include <algorithm>
#include <cmath>

namespace eng {

int FrameTimes::BinOf(double ms) {
  if (!(ms > kSmallestMs)) return 0;  // NaN and the fastest frames alike
  double bin = std::floor(std::log(ms / kSmallestMs) / std::log(kBinRatio));
  return bin >= double(kBins - 1) ? kBins - 1 : int(bin);
}

void FrameTimes::Add(double ms) {
  if (!std::isfinite(ms) || ms < 0) ms = 0;
  if (count_ == 0 || ms < min_) min_ = ms;
  if (count_ == 0 || ms > max_) max_ = ms;
  ++count_;
  sum_ += ms;
  ++bins_[size_t(BinOf(ms))];
}

double FrameTimes::Quantile(double q) const {
  if (count_ == 0) return 0;
  q = std::clamp(q, 0.0, 1.0);
  // Rounds to the nearest zero-based rank: with 4 frames and q 0.5, 0.5 * 3 + 0.5 = 2, the third
  // smallest. The first and last ranks skip the bins because min_ and max_ are exact.
  std::uint64_t rank = std::min(count_ - 1, std::uint64_t(q * double(count_ - 1) + 0.5));
  if (rank == 0) return min_;
  if (rank == count_ - 1) return max_;
  std::uint64_t seen = 0;
  for (int i = 0; i < kBins; ++i) {
    seen += bins_[size_t(i)];
    if (seen > rank) {
      // The middle of the bin (geometrically), never outside what was measured.
      double middle = kSmallestMs * std::pow(kBinRatio, double(i) + 0.5);
      return std::clamp(middle, min_, max_);
    }
  }
  return max_;
}

}  // namespace eng
