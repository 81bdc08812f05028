#pragma once
// The colours a new brick may take: per button, a short fixed list of
// visibly different colours that all share the button's checksum, so each
// falls to that button. The first of each list is the button's own colour.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "rules.h"

struct TBrickColour {
  std::int32_t red, green, blue;
  std::int32_t Checksum() const { return rules::ColourSum(red, green, blue); }
  bool operator==(const TBrickColour&) const = default;
};

// button is 0, 1 or 2, left to right.
const std::vector<TBrickColour>& LookAlikes(std::size_t button);
