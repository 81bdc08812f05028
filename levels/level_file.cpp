/*
 * Links the playfield's brick list to the level records of level_record.h, for naming, loading,
 * prompting and saving levels.
 */
#include "level_file.h"

#include "brick.h"
#include "level_prompt.h"
#include "stream.h"

std::string LevelName(std::int32_t n) {
  return "Level" + std::to_string(n) + ".dat";
}

std::string LevelFileName(std::int32_t n) {
  return "Level/" + LevelName(n);
}

void LoadLevelFile(TPlayfield& field, const std::string& path) {
  std::vector<TLevelRecord> records;
  // Bricks are appended to whatever the field already holds; a file that will not open leaves the
  // field unchanged.
  if (ReadLevelFile(path, &records)) AddBricksToField(field, records);
}

void LoadLevel(TPlayfield& field, std::int32_t n) {
  field.platform.FlushKeys();
  const std::string path = n == 0 ? PromptLevelFileName(field.platform) : LevelFileName(n);
  LoadLevelFile(field, path);
}

bool WriteLevelFile(TPlayfield& field, const std::string& path) {
  // kNotOpened and kFailed both give false.
  return WriteLevelFile(path, RecordsOfField(field)) == TLevelWrite::kWritten;
}

void SaveLevel(TPlayfield& field) {
  field.platform.FlushKeys();
  const std::string path = PromptLevelFileName(field.platform);
  // A save lost at flush, sync or rename is as much a failed write as one
  // lost at the first byte.
  if (WriteLevelFile(path, RecordsOfField(field)) == TLevelWrite::kFailed)
    EndWithStreamError(kStreamWriteError);
}

std::vector<TLevelRecord> RecordsOfField(TPlayfield& field) {
  std::vector<TLevelRecord> records;
  // Copies each brick's position, colour and sFraction in list order, so saving and loading again
  // keeps the order.
  for (auto brick : field.tlBrickList.ObjectEnumerator())
    records.push_back(
        {brick->iX, brick->iY, brick->ired, brick->igreen, brick->iblue, brick->sFraction});
  return records;
}

void AddBricksToField(TPlayfield& field, const std::vector<TLevelRecord>& records) {
  // Records whose IsBrick is false are skipped.
  for (const TLevelRecord& r : records)
    if (r.IsBrick())
      TBrick::Create(field, r.x, r.y, r.red, r.green, r.blue, field.tiBrickImage, r.faction);
}
