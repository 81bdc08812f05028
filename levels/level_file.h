#pragma once
// Level files and the playfield: loading a level's bricks into the field and
// saving the field's bricks as a level.
#include <cstdint>
#include <string>
#include <vector>

#include "level_record.h"
#include "playfield.h"

// "Level" + n + ".dat", the name level n has in every folder.
std::string LevelName(std::int32_t n);
// "Level/" + LevelName(n).
std::string LevelFileName(std::int32_t n);
// Appends a brick for every "New" record of the file; a missing file adds nothing.
void LoadLevelFile(TPlayfield& field, const std::string& path);
// Flushes the keyboard, then loads level n; 0 asks the player for the number.
void LoadLevel(TPlayfield& field, std::int32_t n);
// Writes the brick list to path as WriteLevelFile of level_record.h does;
// false unless it was written.
bool WriteLevelFile(TPlayfield& field, const std::string& path);
// Flushes the keyboard, asks for the level number and writes the brick list. A
// file that cannot be created is left alone; one that cannot be completed ends
// the program like a failing write.
void SaveLevel(TPlayfield& field);

// The bricks of a field as records, in list order, and back: appends a brick
// with the field's brick image for every brick record.
std::vector<TLevelRecord> RecordsOfField(TPlayfield& field);
void AddBricksToField(TPlayfield& field, const std::vector<TLevelRecord>& records);
