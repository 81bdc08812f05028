#pragma once
// The readable form of a level, one brick per line:
//
//   # comment lines start with '#'; blank lines are ignored
//   x y red green blue faction
//
// The faction is one word; bytes outside '!'..'~' and the backslash are
// written as \xHH and \\, so any faction survives the trip. A line with five
// numbers and no faction stands for an empty faction.
#include <cstdint>
#include <string>
#include <vector>

#include "playfield.h"

struct TLevelBrick {
  std::int32_t x = 0, y = 0;
  std::int32_t red = 0, green = 0, blue = 0;
  std::string faction;
  bool operator==(const TLevelBrick&) const = default;
};

// False, with "line N: reason" in error, at the first line that is not a brick.
bool ParseLevelText(const std::string& text, std::vector<TLevelBrick>* bricks, std::string* error);
// The canonical text: a column legend, then one line per brick.
std::string FormatLevelText(const std::vector<TLevelBrick>& bricks);

// The bricks of a field, in list order, and back.
std::vector<TLevelBrick> BricksOfField(TPlayfield& field);
// Appends the bricks with the field's brick image, as level loading does.
void AddBricksToField(TPlayfield& field, const std::vector<TLevelBrick>& bricks);
