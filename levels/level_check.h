#pragma once
// What makes a level unfair or broken, as warnings for the level author.
#include <string>
#include <vector>

#include "image.h"
#include "level_text.h"

// The playfield that bricks may start in (the window less its margins and
// the button row).
inline constexpr std::int32_t kLevelMinX = 100, kLevelMaxX = 924;
inline constexpr std::int32_t kLevelMinY = 50, kLevelMaxY = 568;
// Without the brick image, bricks whose centres are closer than this on both
// axes count as overlapping (the image is about 32 x 18).
inline constexpr std::int32_t kLevelSpacingX = 40, kLevelSpacingY = 24;

// The checksums of the three colour buttons; only these can be destroyed.
inline constexpr std::int32_t kButtonChecksums[3] = {248 + 48 + 48, 47 + 247 + 47, 49 + 49 + 249};

// One line per problem, naming the brick by its place in the level (from 1).
// Overlap uses the pixel test when brickImage is given, else the spacing rule.
std::vector<std::string> CheckLevel(const std::vector<TLevelBrick>& bricks,
                                    const TImage* brickImage);
