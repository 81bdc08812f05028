#pragma once
#include <cstdint>
#include <random>

// Seeded generator of uniform integers.
class TRandom {
 public:
  void Seed(std::uint32_t seed) { engine_.seed(seed); }
  // Between lo and hi, both included (in either order).
  int Rand(int lo, int hi) {
    if (lo > hi) std::swap(lo, hi);
    return std::uniform_int_distribution<int>(lo, hi)(engine_);
  }

 private:
  std::mt19937 engine_{0x5eed};
};
