#pragma once
// The editor's German wording of what the level checks and the file system
// report.
#include <string>
#include <vector>

#include "level_check.h"
#include "level_record.h"

// One warning about bricks[w.brick], without naming the brick itself.
std::string WarningText(const std::vector<TLevelRecord>& bricks, const TBrickWarning& w);
// A level file's Latin-1 text as UTF-8, for drawing.
std::string Latin1ToUtf8(const std::string& latin1);
