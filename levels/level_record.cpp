#include "level_record.h"

#include <unistd.h>

#include <cstdio>
#include <memory>

#include "stream.h"

namespace {
// The writer never stores longer strings; a longer or negative length means a
// damaged file, and reading on would only allocate for garbage.
constexpr std::int32_t kMaxStringLength = 1 << 20;

bool SaneLength(std::int32_t length) {
  return length >= 0 && length <= kMaxStringLength;
}

void WriteRecord(TStream& stream, const TLevelRecord& r) {
  stream.WriteInt(std::int32_t(r.tag.size()));
  stream.WriteString(r.tag);
  for (std::int32_t value : {r.x, r.y, r.red, r.green, r.blue}) stream.WriteInt(value);
  stream.WriteInt(std::int32_t(r.faction.size()));
  stream.WriteString(r.faction);
}
}  // namespace

bool ReadLevelFile(const std::string& path, std::vector<TLevelRecord>* records) {
  records->clear();
  std::unique_ptr<TStream> stream = TStream::OpenRead(path);
  if (!stream) return false;
  while (!stream->Eof()) {
    TLevelRecord r;
    const std::int32_t tagLength = stream->ReadInt();
    if (!SaneLength(tagLength)) break;
    r.tag = stream->ReadString(tagLength);
    r.x = stream->ReadInt();
    r.y = stream->ReadInt();
    r.red = stream->ReadInt();
    r.green = stream->ReadInt();
    r.blue = stream->ReadInt();
    const std::int32_t factionLength = stream->ReadInt();
    if (!SaneLength(factionLength)) break;
    r.faction = stream->ReadString(factionLength);
    records->push_back(std::move(r));
  }
  stream->Close();
  return true;
}

TLevelWrite WriteLevelFile(const std::string& path, const std::vector<TLevelRecord>& records) {
  const std::string temp = path + ".tmp" + std::to_string(getpid());
  std::unique_ptr<TStream> stream = TStream::OpenWrite(temp);
  if (!stream) return TLevelWrite::kNotOpened;
  stream->DeleteFileOnFailure();
  for (const TLevelRecord& r : records) WriteRecord(*stream, r);
  bool ok = stream->Sync();
  ok = stream->Close() && ok;
  if (ok && std::rename(temp.c_str(), path.c_str()) == 0) return TLevelWrite::kWritten;
  std::remove(temp.c_str());
  return TLevelWrite::kFailed;
}
