#pragma once
// Times are readings of a 32-bit millisecond clock that wraps. They are only
// ever compared through their signed difference, which stays right across the
// wrap for spans under 24.8 days.
#include <cstdint>

// Milliseconds from since to now; negative when now is earlier.
constexpr std::int32_t Elapsed(std::int32_t since, std::int32_t now) {
  return std::int32_t(std::uint32_t(now) - std::uint32_t(since));
}

// The clock reading ms after time, wrapping like the clock.
constexpr std::int32_t Later(std::int32_t time, std::int32_t ms) {
  return std::int32_t(std::uint32_t(time) + std::uint32_t(ms));
}
