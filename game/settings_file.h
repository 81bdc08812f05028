#pragma once
// The player's settings, every one in <folder>/settings.txt as key=value
// lines: read once, written whole and atomically on each change, with every
// key kept, also those of a later version.
#include <optional>
#include <string>

#include "player_data.h"

// <folder>/settings.txt.
std::string SettingsPath(const std::string& folder);

class TSettingsFile {
 public:
  // Without a folder nothing is read or written.
  explicit TSettingsFile(const std::string& folder);

  const std::string& Path() const { return path_; }
  // The file there is not ours (see ReadSettings): set it aside before a write.
  bool Damaged() const { return damaged_; }
  std::optional<std::string> Get(const std::string& key) const;
  // 0, or the errno of the failed write; nothing without a folder.
  int Set(const std::string& key, const std::string& value);
  // A damaged file renamed aside (the new path, or empty with *error); its
  // settings are forgotten with it.
  std::string SetAside(int* error);

 private:
  std::string path_;
  TSettings settings_;
  bool damaged_ = false;
};

// The assists (H): on only when the settings say so.
bool AssistsSetting(const TSettingsFile& settings);
int KeepAssistsSetting(TSettingsFile& settings, bool on);
