#include "assists_setting.h"

#include <cstdio>
#include <cstring>

#include "game.h"
#include "player_data.h"

namespace {
constexpr const char* kKey = "assists";
}  // namespace

std::string SettingsPath(const std::string& folder) {
  return folder + "/settings.txt";
}

bool LoadAssistsSetting(const std::string& folder) {
  if (folder.empty()) return false;
  const TSettings settings = ReadSettings(SettingsPath(folder));
  const auto it = settings.find(kKey);
  return it != settings.end() && it->second == "on";
}

void SaveAssistsSetting(const std::string& folder, bool on) {
  if (folder.empty()) return;
  const std::string path = SettingsPath(folder);
  TSettings settings = ReadSettings(path);
  settings[kKey] = on ? "on" : "off";
  if (const int error = WriteSettings(path, settings))
    std::fprintf(stderr, "chromavolley: cannot keep the assists setting in %s: %s\n", path.c_str(),
                 std::strerror(error));
}

void KeepAssistsSetting(TGame& game, const std::string& folder) {
  game.SetAssists(LoadAssistsSetting(folder));
  game.onAssistsChanged = [folder](bool on) { SaveAssistsSetting(folder, on); };
}
