#pragma once
// The player's data folder: the player's own levels, progress and settings.
// Everything the game and the editor keep goes through here, so that every
// write is atomic and the browser back-end can persist it.
#include <cstddef>
#include <cstdint>
#include <map>
#include <string>

// $XDG_DATA_HOME/chromavolley when XDG_DATA_HOME is an absolute path, else
// $HOME/.local/share/chromavolley; empty when neither names a folder.
std::string PlayerDataFolder();
// The same rule from given values (null: unset), for the tests.
std::string PlayerDataFolderFrom(const char* xdg_data_home, const char* home);

// Creates folder and every missing folder above it, each with mode 0700;
// 0 when it exists afterwards, else the errno of the step that failed.
int MakeFolders(const std::string& folder);
// Writes bytes to a temporary file beside path, flushes it to the disk and
// renames it over path, creating the folders on the way (MakeFolders). 0 on
// success, else the errno of the failed step, and path is as it was before.
// Persists the player's data afterwards (PersistPlayerData).
int WriteFileAtomically(const std::string& path, const std::string& bytes);
// After any other write into the player's folder: runs the hook that a
// back-end with storage of its own (the browser's) has set; on the desktop
// the files are on the disk once renamed into place, and there is none.
void PersistPlayerData();
// The back-end's hook for PersistPlayerData; null to remove it.
void SetPlayerDataPersister(void (*persist)());

// The whole file when it opens and is at most limit bytes long.
bool ReadSmallFile(const std::string& path, std::size_t limit, std::string* bytes);

// A settings file: one "key=value" per line. Lines without '=' and lines
// starting with '#' are skipped; a missing or unreadable file is empty.
// *damaged, when given: the file exists but is unreadable, too long, or holds
// a NUL or a line without '=' (not ours: keep it before writing over it).
using TSettings = std::map<std::string, std::string>;
TSettings ReadSettings(const std::string& path, bool* damaged = nullptr);
// Renames the file at path to path.unreadable, or to path.unreadable-DATE
// when that is taken, never over another file: the new path, or empty with
// *error the errno.
std::string MoveAside(const std::string& path, int* error);
// Atomically, as WriteFileAtomically; keys and values must not hold newlines
// (keys not '=' either), and such entries are skipped.
int WriteSettings(const std::string& path, const TSettings& settings);
