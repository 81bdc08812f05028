/*
 * Implements the level store. Open reads the own file first and falls back to the shipped one.
 * Save and KeepRecovery share one writer: it makes the target folder, writes the level file and
 * then persists player data. Recovery returns a copy only when it is a regular file that reads,
 * and DropRecovery persists player data only when a file was really removed.
 */
#include "level_store.h"

#include <cerrno>
#include <system_error>

#include "player_data.h"

namespace fs = std::filesystem;

namespace {
// Folders made on the way are private, like the player's folder.
bool Write(const fs::path& folder, std::int32_t level, const std::vector<TLevelRecord>& records,
           int* error) {
  // No folder at all (no HOME) must not mean the current one.
  *error = folder.empty() ? ENOENT : MakeFolders(folder.string());
  if (*error != 0) return false;
  // PersistPlayerData runs whether or not the level file was written; only a missing or unmakeable
  // folder returns before it.
  const bool written = TryWriteLevelFile((folder / LevelName(level)).string(), records, error) ==
                       TLevelWrite::kWritten;
  PersistPlayerData();
  return written;
}

bool IsFile(const fs::path& path) {
  std::error_code ec;
  // The error_code overload makes a missing or unreadable path count as "not a file" instead of
  // throwing.
  return fs::is_regular_file(path, ec);
}
}  // namespace

fs::path RecoveryFolderFor(const fs::path& recoveries, const fs::path& dir) {
  // The absolute path in one name, each '/' as '%' and a '%' doubled, so two
  // folders never share one.
  fs::path full = fs::absolute(dir).lexically_normal();
  // Example: "/a/b/" normalizes to a path with an empty filename, so its parent "/a/b" is used,
  // and both spellings get one recovery folder.
  if (!full.has_filename()) full = full.parent_path();  // a trailing '/'
  std::string name;
  // Example: "/home/x%y/lv" becomes "%home%x%%y%lv", which cannot be mistaken for the name of
  // "/home/x/y/lv", "%home%x%y%lv".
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
    // The read's result is not checked here: an existing own file reports kOwn even when it does
    // not read.
    ReadLevelFile(OwnPath(level).string(), records);
    return TLevelOrigin::kOwn;
  }
  const fs::path shipped = folders_.shipped / LevelName(level);
  // The empty check comes first so a bare level name is never looked up in the current folder; a
  // shipped file that does not read gives kNew.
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
  if (fs::remove(folders_.recovery / LevelName(level), ec)) PersistPlayerData();
}
