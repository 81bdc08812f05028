/*
 * Converts level records to a little-endian byte layout and back, and writes level files through a
 * temporary file. Each record is a 32-bit tag length, the tag, then x, y, red, green and blue as
 * 32-bit values, then a faction length and the faction. Reading from a stream and reading from
 * bytes share ReadRecords, so both stop at the same damage. Writes go to a per-process temporary
 * name, which replaces the target by rename only after write, sync and close succeed.
 */
#include "level_record.h"

#include <unistd.h>

#include <cerrno>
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
}  // namespace

std::vector<TLevelRecord> BricksOf(const std::vector<TLevelRecord>& records) {
  std::vector<TLevelRecord> bricks;
  for (const TLevelRecord& r : records)
    if (r.IsBrick()) bricks.push_back(r);
  return bricks;
}

std::string LevelFileBytes(const std::vector<TLevelRecord>& records) {
  std::string bytes;
  // Two's complement through the unsigned cast, low byte first: -1 becomes four 0xFF bytes.
  auto put = [&bytes](std::int32_t v) {
    for (int shift = 0; shift < 32; shift += 8) bytes += char((std::uint32_t(v) >> shift) & 0xFF);
  };
  for (const TLevelRecord& r : records) {
    put(std::int32_t(r.tag.size()));
    bytes += r.tag;
    for (std::int32_t value : {r.x, r.y, r.red, r.green, r.blue}) put(value);
    put(std::int32_t(r.faction.size()));
    bytes += r.faction;
  }
  return bytes;
}

namespace {
// The level's bytes in memory, read with the stream's end rules: what is
// missing reads as zeros.
class TBytesReader {
 public:
  explicit TBytesReader(std::string_view bytes) : bytes_(bytes) {}
  bool Eof() const { return at_ >= bytes_.size(); }
  std::int32_t ReadInt() {
    std::uint32_t v = 0;
    for (int i = 0; i < 4; ++i) v |= std::uint32_t(Next()) << (8 * i);
    return std::int32_t(v);
  }
  std::string ReadString(std::int32_t count) {
    std::string text;
    for (std::int32_t i = 0; i < count; ++i) text += char(Next());
    return text;
  }

 private:
  // Past the end every byte reads as 0, so a record cut short is completed with zeros rather than
  // refused.
  unsigned char Next() { return at_ < bytes_.size() ? std::uint8_t(bytes_[at_++]) : 0; }
  std::string_view bytes_;
  std::size_t at_ = 0;
};

// The one reading of records, for a file and for bytes alike.
template <typename TReader>
void ReadRecords(TReader& in, std::vector<TLevelRecord>* records) {
  // With TBytesReader, a record whose bytes run out partway is still pushed with zeros for the
  // missing part. A bad length stops reading and drops that record and everything after it.
  while (!in.Eof()) {
    TLevelRecord r;
    const std::int32_t tag_length = in.ReadInt();
    if (!SaneLength(tag_length)) break;
    r.tag = in.ReadString(tag_length);
    r.x = in.ReadInt();
    r.y = in.ReadInt();
    r.red = in.ReadInt();
    r.green = in.ReadInt();
    r.blue = in.ReadInt();
    const std::int32_t faction_length = in.ReadInt();
    if (!SaneLength(faction_length)) break;
    r.faction = in.ReadString(faction_length);
    records->push_back(std::move(r));
  }
}
}  // namespace

bool ReadLevelFile(const std::string& path, std::vector<TLevelRecord>* records) {
  // Cleared first. The result is false only when the file does not open, so a damaged file returns
  // true with the records read before the damage.
  records->clear();
  std::unique_ptr<TStream> stream = TStream::OpenRead(path);
  if (!stream) return false;
  ReadRecords(*stream, records);
  stream->Close();
  return true;
}

std::vector<TLevelRecord> LevelFileRecords(std::string_view bytes) {
  std::vector<TLevelRecord> records;
  TBytesReader in(bytes);
  ReadRecords(in, &records);
  return records;
}

namespace {
TLevelWrite WriteAtomically(const std::string& path, const std::vector<TLevelRecord>& records,
                            bool report, int* error) {
  // Built from path, so the temporary file sits beside the target; the process id keeps two
  // processes writing the same level from sharing one temporary file.
  const std::string temp = path + ".tmp" + std::to_string(getpid());
  // Reset so that the errno read after a failed open belongs to that open.
  errno = 0;
  std::unique_ptr<TStream> stream = TStream::OpenWrite(temp);
  if (!stream) {
    *error = errno;
    return TLevelWrite::kNotOpened;
  }
  // TryWriteLevelFile passes report as true; WriteLevelFile passes it as false.
  if (report)
    stream->ReportWriteErrors();
  else
    stream->DeleteFileOnFailure();
  stream->WriteString(LevelFileBytes(records));
  // The first errno that tells why; later steps only fail in its wake.
  *error = stream->WriteError();
  // Keeps the errno of the first failing step, or EIO when that step set none, and passes ok
  // through unchanged.
  auto step = [error](bool ok) {
    if (!ok && *error == 0) *error = errno != 0 ? errno : EIO;
    return ok;
  };
  errno = 0;
  // Sync runs only after a clean write. Close is evaluated before && ok, so it runs even when the
  // write or the sync failed.
  bool ok = *error == 0 && step(stream->Sync());
  ok = step(stream->Close()) && ok;
  // The rename happens only after every earlier step succeeded, so path holds either the old file
  // or the complete new one.
  if (ok && step(std::rename(temp.c_str(), path.c_str()) == 0)) return TLevelWrite::kWritten;
  // Every failure after the open removes the temporary file and leaves path untouched.
  std::remove(temp.c_str());
  return TLevelWrite::kFailed;
}
}  // namespace

TLevelWrite WriteLevelFile(const std::string& path, const std::vector<TLevelRecord>& records) {
  // The error code is dropped; callers see only the outcome.
  int error = 0;
  return WriteAtomically(path, records, false, &error);
}

TLevelWrite TryWriteLevelFile(const std::string& path, const std::vector<TLevelRecord>& records,
                              int* error) {
  *error = 0;
  return WriteAtomically(path, records, true, error);
}
