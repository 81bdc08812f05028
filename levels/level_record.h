#pragma once
// Level files as data: a headerless run of records (little-endian 32-bit
// integers, length-prefixed Latin-1 strings), read and written without a
// playfield, for the game, the level tool and the tests alike.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

// The tag that makes a record a brick; records with any other tag are skipped.
inline constexpr const char* kBrickTag = "New";

// One record, in file order: tag, x, y, red, green, blue, faction. The tag
// comes last here so that {x, y, red, green, blue, faction} is a brick.
struct TLevelRecord {
  std::int32_t x = 0, y = 0;
  std::int32_t red = 0, green = 0, blue = 0;
  std::string faction;
  std::string tag = kBrickTag;

  bool IsBrick() const { return tag == kBrickTag; }
  bool operator==(const TLevelRecord&) const = default;
};

// The brick records of records, in order.
std::vector<TLevelRecord> BricksOf(const std::vector<TLevelRecord>& records);

// Every record of the file, read with the stream's end rules: a record cut
// short reads zeros for what is missing, and reading stops after it; a
// negative or absurd string length stops reading at that record. False only
// when the file cannot be opened.
bool ReadLevelFile(const std::string& path, std::vector<TLevelRecord>* records);

// The records of a level file's bytes, read as ReadLevelFile reads the file.
std::vector<TLevelRecord> LevelFileRecords(std::string_view bytes);

// The bytes of a level file holding records, as WriteLevelFile writes them.
std::string LevelFileBytes(const std::vector<TLevelRecord>& records);

enum class TLevelWrite {
  kWritten,
  kNotOpened,  // the file could not be created: nothing was written
  kFailed,     // it was created but not completed; the old file stays as it was
};
// Writes beside path and renames the result over it, so a failure at any step
// never costs the level that was there before. A failing write ends the
// program as every stream write does.
TLevelWrite WriteLevelFile(const std::string& path, const std::vector<TLevelRecord>& records);
// The same for a program that must never end on a failed write: every failure
// is a result, with the errno of the step that failed in *error.
TLevelWrite TryWriteLevelFile(const std::string& path, const std::vector<TLevelRecord>& records,
                              int* error);
