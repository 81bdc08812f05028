#pragma once
// Where the editor finds levels and keeps them: every save goes to one
// folder (the player's own levels, or a folder named on the command line);
// a level not there yet starts from the shipped one of that number. Unsaved
// edits are kept as recovery copies in a folder of their own.
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "level_file.h"
#include "level_record.h"

struct TLevelFolders {
  std::filesystem::path own;       // saves go here
  std::filesystem::path shipped;   // starting points, never written; empty: none
  std::filesystem::path recovery;  // recovery copies of unsaved edits
  bool players = true;             // own is the player's folder, not one named by a designer
};

// Where an opened level came from.
enum class TLevelOrigin { kOwn, kShipped, kNew };

class TLevelStore {
 public:
  explicit TLevelStore(TLevelFolders folders) : folders_(std::move(folders)) {}

  const TLevelFolders& Folders() const { return folders_; }
  std::filesystem::path OwnPath(std::int32_t level) const;
  bool OwnExists(std::int32_t level) const;
  // The own file if there is one, else the shipped one, else nothing.
  TLevelOrigin Open(std::int32_t level, std::vector<TLevelRecord>* records) const;
  // Creates the folder as needed; false with the errno in *error.
  bool Save(std::int32_t level, const std::vector<TLevelRecord>& records, int* error) const;

  bool KeepRecovery(std::int32_t level, const std::vector<TLevelRecord>& records, int* error) const;
  std::optional<std::vector<TLevelRecord>> Recovery(std::int32_t level) const;
  void DropRecovery(std::int32_t level) const;

 private:
  TLevelFolders folders_;
};

// The recovery folder for edits of dir, inside the folder that keeps them:
// one per edited folder, so level 3 of one never stands for level 3 of another.
std::filesystem::path RecoveryFolderFor(const std::filesystem::path& recoveries,
                                        const std::filesystem::path& dir);
