#pragma once
// The generator's own chance: SplitMix64 and bounded draws in integers only,
// so that a seed makes the same level with every compiler, standard library
// and machine, the browser's included.
#include <cstdint>

class TLevelRandom {
 public:
  explicit TLevelRandom(std::uint64_t seed) : state_(seed) {}

  std::uint64_t Next() {
    std::uint64_t z = (state_ += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
  }
  // Uniform in 0..n-1 (n > 0): draws below the last whole multiple of n are
  // kept, so no value is favoured.
  std::uint64_t Below(std::uint64_t n) {
    const std::uint64_t threshold = (0 - n) % n;
    for (;;)
      if (const std::uint64_t r = Next(); r >= threshold) return r % n;
  }
  // Uniform in lo..hi, both included (lo <= hi).
  std::int32_t Between(std::int32_t lo, std::int32_t hi) {
    return lo + std::int32_t(Below(std::uint64_t(std::int64_t(hi) - lo + 1)));
  }
  // True in percent cases of a hundred.
  bool Percent(std::int32_t percent) { return std::int32_t(Below(100)) < percent; }

 private:
  std::uint64_t state_;
};
