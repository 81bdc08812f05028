#pragma once
// Level files: a headerless run of brick records (little-endian 32-bit
// integers, length-prefixed Latin-1 strings).
#include <cstdint>
#include <string>

#include "playfield.h"

// "Level/Level" + n + ".dat".
std::string LevelFileName(std::int32_t n);
// Appends a brick for every "New" record of the file; a missing file adds nothing.
void LoadLevelFile(TPlayfield& field, const std::string& path);
// Flushes the keyboard, then loads level n; 0 asks the player for the number.
void LoadLevel(TPlayfield& field, std::int32_t n);
// Writes the brick list to path; an existing file is replaced only once the
// new one is complete. False when it cannot be written.
bool WriteLevelFile(TPlayfield& field, const std::string& path);
// Flushes the keyboard, asks for the level number and writes the brick list.
void SaveLevel(TPlayfield& field);
// The two prompt screens; gives the file name that the player confirmed.
std::string PromptLevelFileName(TPlatform& platform);
