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

#include "level_record.h"

// False, with "line N: reason" in error, at the first line that is not a brick.
bool ParseLevelText(const std::string& text, std::vector<TLevelRecord>* bricks, std::string* error);
// The canonical text: a column legend, then one line per brick; records that
// are no bricks show as comments.
std::string FormatLevelText(const std::vector<TLevelRecord>& bricks);
