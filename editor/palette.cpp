#include "palette.h"

#include <array>

#include "rules.h"

namespace {
TBrickColour OwnColour(std::size_t button) {
  const rules::TButtonRule& b = rules::kButtons[button];
  return {b.red, b.green, b.blue};
}

// Far apart in hue and brightness, so a designer tells them apart at a glance.
const std::array<std::vector<TBrickColour>, 3> kLookAlikes{{
    {OwnColour(0), {200, 120, 24}, {160, 24, 160}, {115, 115, 114}, {24, 160, 160}},
    {OwnColour(1), {170, 150, 21}, {21, 120, 200}, {200, 20, 121}, {114, 113, 114}},
    {OwnColour(2), {150, 49, 148}, {49, 149, 149}, {200, 120, 27}, {100, 100, 147}},
}};
}  // namespace

const std::vector<TBrickColour>& LookAlikes(std::size_t button) {
  return kLookAlikes[button];
}
