#pragma once
#include <cstdint>

// Integer part of the Euclidean distance, never rounded up.
std::int32_t Distance(std::int32_t x1, std::int32_t y1, std::int32_t x2, std::int32_t y2);
