#include "level_store.h"

#include <cerrno>
#include <system_error>

namespace fs = std::filesystem;

namespace {
bool MakeFolder(const fs::path& folder, int* error) {
  std::error_code ec;
  fs::create_directories(folder, ec);
  if (ec) *error = ec.value();
  return !ec;
}

bool Write(const fs::path& folder, std::int32_t level, const std::vector<TLevelRecord>& records,
           int* error) {
  *error = 0;
  return MakeFolder(folder, error) && TryWriteLevelFile((folder / LevelName(level)).string(),
                                                        records, error) == TLevelWrite::kWritten;
}

bool IsFile(const fs::path& path) {
  std::error_code ec;
  return fs::is_regular_file(path, ec);
}
}  // namespace

std::string LevelName(std::int32_t level) {
  return "Level" + std::to_string(level) + ".dat";
}

fs::path RecoveryFolderFor(const fs::path& recoveries, const fs::path& dir) {
  // The absolute path in one name, each '/' as '%' and a '%' doubled, so two
  // folders never share one.
  fs::path full = fs::absolute(dir).lexically_normal();
  if (!full.has_filename()) full = full.parent_path();  // a trailing '/'
  std::string name;
  for (char c : full.string()) {
    if (c == '%')
      name += "%%";
    else
      name += c == '/' ? '%' : c;
  }
  return recoveries / name;
}

fs::path TLevelStore::OwnPath(std::int32_t level) const {
  return folders_.own / LevelName(level);
}

bool TLevelStore::OwnExists(std::int32_t level) const {
  return IsFile(OwnPath(level));
}

TLevelOrigin TLevelStore::Open(std::int32_t level, std::vector<TLevelRecord>* records) const {
  records->clear();
  if (OwnExists(level)) {
    ReadLevelFile(OwnPath(level).string(), records);
    return TLevelOrigin::kOwn;
  }
  const fs::path shipped = folders_.shipped / LevelName(level);
  if (!folders_.shipped.empty() && IsFile(shipped) && ReadLevelFile(shipped.string(), records))
    return TLevelOrigin::kShipped;
  return TLevelOrigin::kNew;
}

bool TLevelStore::Save(std::int32_t level, const std::vector<TLevelRecord>& records,
                       int* error) const {
  return Write(folders_.own, level, records, error);
}

bool TLevelStore::KeepRecovery(std::int32_t level, const std::vector<TLevelRecord>& records,
                               int* error) const {
  return Write(folders_.recovery, level, records, error);
}

std::optional<std::vector<TLevelRecord>> TLevelStore::Recovery(std::int32_t level) const {
  const fs::path path = folders_.recovery / LevelName(level);
  std::vector<TLevelRecord> records;
  if (!IsFile(path) || !ReadLevelFile(path.string(), &records)) return std::nullopt;
  return records;
}

void TLevelStore::DropRecovery(std::int32_t level) const {
  std::error_code ec;
  fs::remove(folders_.recovery / LevelName(level), ec);
}
