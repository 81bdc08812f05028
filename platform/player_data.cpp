/*
 * Finds the player's data folder from XDG_DATA_HOME or HOME, creates folders, and writes files
 * through a temporary file renamed into place, then runs the persist hook a back-end may have set.
 * Settings are read as key=value lines, with a flag for damage, and written back through the same
 * atomic write. MoveAside renames a damaged file out of the way so it can be kept before the
 * settings are written over it.
 */
#include "player_data.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <filesystem>

namespace {
constexpr const char* kFolderName = "chromavolley";
// A settings file longer than this reads as damaged, not truncated.
constexpr std::size_t kMaxSettingsBytes = 64 * 1024;

bool Set(const char* value) {
  return value != nullptr && value[0] != '\0';
}

// Loops because write may store fewer bytes than asked; returns 0, the errno, or EIO when write
// stores nothing without an error.
int WriteAll(int fd, const std::string& bytes) {
  std::size_t done = 0;
  while (done < bytes.size()) {
    const ssize_t n = write(fd, bytes.data() + done, bytes.size() - done);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return n < 0 ? errno : EIO;
    done += std::size_t(n);
  }
  return 0;
}
}  // namespace

std::string PlayerDataFolderFrom(const char* xdg_data_home, const char* home) {
  // A relative XDG_DATA_HOME is invalid under the XDG rules and is ignored.
  if (Set(xdg_data_home) && xdg_data_home[0] == '/')
    return std::string(xdg_data_home) + "/" + kFolderName;
  if (Set(home)) return std::string(home) + "/.local/share/" + kFolderName;
  return {};
}

std::string PlayerDataFolder() {
  return PlayerDataFolderFrom(std::getenv("XDG_DATA_HOME"), std::getenv("HOME"));
}

int MakeFolders(const std::string& folder) {
  std::string path;
  std::size_t start = 0;
  // For "/a/b" the prefixes tried are "", "/a" and "/a/b"; the empty one left by a leading slash
  // is skipped.
  while (start <= folder.size()) {
    std::size_t end = folder.find('/', start);
    if (end == std::string::npos) end = folder.size();
    path = folder.substr(0, end);
    start = end + 1;
    if (path.empty()) continue;
    if (mkdir(path.c_str(), 0700) == 0) continue;
    const int error = errno;
    struct stat info;
    // An existing directory counts as made; an existing non-directory is reported as ENOTDIR.
    if (error == EEXIST && stat(path.c_str(), &info) == 0 && S_ISDIR(info.st_mode)) continue;
    return error == EEXIST ? ENOTDIR : error;
  }
  return 0;
}

namespace {
void (*persister)() = nullptr;
}  // namespace

void SetPlayerDataPersister(void (*persist)()) {
  persister = persist;
}

void PersistPlayerData() {
  if (persister) persister();
}

int WriteFileAtomically(const std::string& path, const std::string& bytes) {
  const std::string folder = std::filesystem::path(path).parent_path().string();
  if (!folder.empty())
    if (const int error = MakeFolders(folder); error != 0) return error;
  // The process id in the name gives each process its own temporary file.
  const std::string temp = path + ".tmp" + std::to_string(getpid());
  const int fd = open(temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
  if (fd < 0) return errno;
  int error = WriteAll(fd, bytes);
  // Flushed before the rename, so the renamed file's bytes are already on the disk.
  if (error == 0 && fsync(fd) != 0) error = errno;
  if (close(fd) != 0 && error == 0) error = errno;
  if (error == 0 && std::rename(temp.c_str(), path.c_str()) != 0) error = errno;
  // The rename is the last step, so on any failure path keeps its old contents and only the
  // temporary file is removed.
  if (error != 0) {
    std::remove(temp.c_str());
    return error;
  }
  PersistPlayerData();
  return 0;
}

bool ReadSmallFile(const std::string& path, std::size_t limit, std::string* bytes) {
  bytes->clear();
  std::FILE* file = std::fopen(path.c_str(), "rb");
  if (!file) return false;
  char buffer[4096];
  bool fits = true;
  // A file of exactly limit bytes fits; one byte more fails and leaves bytes empty.
  while (std::size_t n = std::fread(buffer, 1, sizeof buffer, file)) {
    if (bytes->size() + n > limit) {
      fits = false;
      break;
    }
    bytes->append(buffer, n);
  }
  const bool ok = fits && !std::ferror(file);
  std::fclose(file);
  if (!ok) bytes->clear();
  return ok;
}

TSettings ReadSettings(const std::string& path, bool* damaged) {
  TSettings settings;
  std::string text;
  bool bad = false;
  if (!ReadSmallFile(path, kMaxSettingsBytes, &text)) {
    std::error_code error;
    // A failed read is damage only when the file exists; a missing file is just empty settings.
    if (damaged) *damaged = std::filesystem::exists(path, error);
    return settings;
  }
  // A NUL marks damage, but the lines are still parsed.
  bad = text.find('\0') != std::string::npos;
  std::size_t start = 0;
  while (start < text.size()) {
    std::size_t end = text.find('\n', start);
    if (end == std::string::npos) end = text.size();
    std::string line = text.substr(start, end - start);
    start = end + 1;
    if (!line.empty() && line.back() == '\r') line.pop_back();
    const std::size_t equals = line.find('=');
    // Blank and '#' lines are skipped before the '=' check, so they never count as damage.
    if (line.empty() || line[0] == '#') continue;
    // A line with no '=' or an empty key, such as "=x", is dropped and marks damage.
    if (equals == std::string::npos || equals == 0) {
      bad = true;
      continue;
    }
    // A repeated key keeps its last value; the value is all after the first '=', so "a=b=c" gives
    // key "a", value "b=c".
    settings[line.substr(0, equals)] = line.substr(equals + 1);
  }
  if (damaged) *damaged = bad;
  return settings;
}

std::string MoveAside(const std::string& path, int* error) {
  namespace fs = std::filesystem;
  std::string aside = path + ".unreadable";
  std::error_code taken;
  if (fs::exists(aside, taken)) {
    char stamp[32] = "";
    const std::time_t now = std::time(nullptr);
    if (const std::tm* local = std::localtime(&now))
      std::strftime(stamp, sizeof stamp, "%Y-%m-%d-%H%M%S", local);
    aside = path + ".unreadable-" + stamp;
    for (int n = 2; fs::exists(aside, taken) && n < 1000; ++n)
      aside = path + ".unreadable-" + stamp + "-" + std::to_string(n);
  }
  // Another program may take the name between the look and the rename; this
  // game is the only writer of its folder.
  if (std::rename(path.c_str(), aside.c_str()) != 0) {
    *error = errno;
    return "";
  }
  // The persist hook runs only after a successful rename.
  PersistPlayerData();
  return aside;
}

int WriteSettings(const std::string& path, const TSettings& settings) {
  std::string text;
  for (const auto& [key, value] : settings) {
    // Skips entries that would not read back as the same pair: empty keys, keys starting with '#'
    // or holding '=' or a newline, values holding a newline.
    if (key.empty() || key[0] == '#' || key.find_first_of("=\n") != std::string::npos ||
        value.find('\n') != std::string::npos)
      continue;
    text += key + "=" + value + "\n";
  }
  return WriteFileAtomically(path, text);
}
