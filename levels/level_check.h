#pragma once
// What makes a level unfair or broken, as warnings for the level author.
#include <string>
#include <vector>

#include "image.h"
#include "level_record.h"

// Without the brick image, bricks whose centres are closer than this on both
// axes count as overlapping (the image is about 32 x 18).
inline constexpr std::int32_t kLevelSpacingX = 40, kLevelSpacingY = 24;

// One line per problem, naming the brick by its place among the level's bricks
// (from 1). Overlap uses the pixel test when brickImage is given, else the
// spacing rule.
std::vector<std::string> CheckLevel(const std::vector<TLevelRecord>& bricks,
                                    const TImage* brickImage);
