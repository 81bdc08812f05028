#include "level_file.h"

#include <unistd.h>

#include <cstdio>
#include <memory>

#include "brick.h"
#include "stream.h"

namespace {
// The writer never stores longer strings; a longer or negative length means a
// damaged file, and reading on would only allocate for garbage.
constexpr std::int32_t kMaxStringLength = 1 << 20;

bool SaneLength(std::int32_t length) {
  return length >= 0 && length <= kMaxStringLength;
}

const std::string kNewTag = "New";
}  // namespace

std::string LevelFileName(std::int32_t n) {
  return "Level/Level" + std::to_string(n) + ".dat";
}

void LoadLevelFile(TPlayfield& field, const std::string& path) {
  std::unique_ptr<TStream> stream = TStream::OpenRead(path);
  if (!stream) return;
  while (!stream->Eof()) {
    const std::int32_t tagLength = stream->ReadInt();
    if (!SaneLength(tagLength)) break;
    const std::string tag = stream->ReadString(tagLength);
    const std::int32_t x = stream->ReadInt();
    const std::int32_t y = stream->ReadInt();
    const std::int32_t red = stream->ReadInt();
    const std::int32_t green = stream->ReadInt();
    const std::int32_t blue = stream->ReadInt();
    const std::int32_t factionLength = stream->ReadInt();
    if (!SaneLength(factionLength)) break;
    std::string faction = stream->ReadString(factionLength);
    if (tag == kNewTag)
      TBrick::Create(field, x, y, red, green, blue, field.tiBrickImage, std::move(faction));
  }
  stream->Close();
}

void LoadLevel(TPlayfield& field, std::int32_t n) {
  field.platform.FlushKeys();
  const std::string path = n == 0 ? PromptLevelFileName(field.platform) : LevelFileName(n);
  LoadLevelFile(field, path);
}

bool WriteLevelFile(TPlayfield& field, const std::string& path) {
  // Written beside the target and renamed over it, so a write that fails
  // halfway never costs the level that was there before.
  const std::string temp = path + ".tmp" + std::to_string(getpid());
  std::unique_ptr<TStream> stream = TStream::OpenWrite(temp);
  if (!stream) return false;
  stream->DeleteFileOnFailure();
  for (auto brick : field.tlBrickList.ObjectEnumerator()) {
    stream->WriteInt(std::int32_t(kNewTag.size()));
    stream->WriteString(kNewTag);
    stream->WriteInt(brick->iX);
    stream->WriteInt(brick->iY);
    stream->WriteInt(brick->ired);
    stream->WriteInt(brick->igreen);
    stream->WriteInt(brick->iblue);
    stream->WriteInt(std::int32_t(brick->sFraction.size()));
    stream->WriteString(brick->sFraction);
  }
  bool ok = stream->Sync();
  ok = stream->Close() && ok;
  if (ok && std::rename(temp.c_str(), path.c_str()) == 0) return true;
  std::remove(temp.c_str());
  return false;
}

void SaveLevel(TPlayfield& field) {
  field.platform.FlushKeys();
  WriteLevelFile(field, PromptLevelFileName(field.platform));
}
