/*
 * Holds the player's settings in a map: the constructor reads the file once, Get looks only in the
 * map, and Set changes the map, then writes the whole map back. An empty folder leaves the path
 * empty, so Set writes nothing and returns 0.
 */
#include "settings_file.h"

namespace {
constexpr const char* kAssistsKey = "assists";
}  // namespace

std::string SettingsPath(const std::string& folder) {
  return folder + "/settings.txt";
}

TSettingsFile::TSettingsFile(const std::string& folder) {
  if (folder.empty()) return;
  path_ = SettingsPath(folder);
  settings_ = ReadSettings(path_, &damaged_);
}

std::optional<std::string> TSettingsFile::Get(const std::string& key) const {
  const auto it = settings_.find(key);
  if (it == settings_.end()) return std::nullopt;
  return it->second;
}

int TSettingsFile::Set(const std::string& key, const std::string& value) {
  if (path_.empty()) return 0;
  settings_[key] = value;
  return WriteSettings(path_, settings_);
}

std::string TSettingsFile::SetAside(int* error) {
  std::string aside = MoveAside(path_, error);
  // Only a successful move clears the map and the damage mark.
  if (!aside.empty()) {
    settings_.clear();
    damaged_ = false;
  }
  return aside;
}

bool AssistsSetting(const TSettingsFile& settings) {
  // A missing key compares unequal to "on", so assists are off by default.
  return settings.Get(kAssistsKey) == "on";
}

int KeepAssistsSetting(TSettingsFile& settings, bool on) {
  return settings.Set(kAssistsKey, on ? "on" : "off");
}
