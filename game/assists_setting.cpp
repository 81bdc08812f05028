/*
 * Loads and saves the assists' on/off state as one key of the player's settings file, and wires it
 * to the game. KeepAssistsSetting first moves a damaged file aside, then applies the stored value
 * and installs a callback that rewrites the file on each change, reporting failures as notices.
 */
#include "assists_setting.h"

#include <cstdio>
#include <cstring>

#include "game.h"
#include "notices.h"
#include "player_data.h"
#include "translate.h"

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
  // Only the exact value "on" switches them on; any other value counts as off.
  return it != settings.end() && it->second == "on";
}

int SaveAssistsSetting(const std::string& folder, bool on) {
  if (folder.empty()) return 0;
  const std::string path = SettingsPath(folder);
  // Read first so that the rewrite carries every other key along.
  TSettings settings = ReadSettings(path);
  settings[kKey] = on ? "on" : "off";
  return WriteSettings(path, settings);
}

namespace {
// A settings file that is not ours is kept aside before the first write over it.
void SetAsideDamagedSettings(TGame& game, const std::string& folder) {
  const std::string path = SettingsPath(folder);
  bool damaged = false;
  ReadSettings(path, &damaged);
  if (!damaged) return;
  int error = 0;
  if (const std::string aside = MoveAside(path, &error); !aside.empty())
    game.Notice(Tr("Einstellungen waren unlesbar und liegen nun in"), aside,
                "chromavolley: " + path + " is damaged; kept as " + aside);
  else
    game.Notice(
        Tr("Einstellungen sind unlesbar und können nicht beiseitegelegt werden (") +
            WriteErrorText(error) + "):",
        path,
        "chromavolley: " + path + " is damaged and cannot be moved aside: " + std::strerror(error));
}
}  // namespace

void KeepAssistsSetting(TGame& game, const std::string& folder) {
  if (!folder.empty()) SetAsideDamagedSettings(game, folder);
  // Applied before the callback below is installed, so loading the kept value is not written back
  // through it.
  game.SetAssists(LoadAssistsSetting(folder));
  // Holds the game by reference and its own copy of folder, so the game must outlive this
  // callback.
  game.onAssistsChanged = [&game, folder](bool on) {
    if (const int error = SaveAssistsSetting(folder, on))
      game.Notice(
          Tr("Hilfen-Einstellung kann nicht gespeichert werden (") + WriteErrorText(error) + "):",
          SettingsPath(folder),
          "chromavolley: cannot keep the assists setting in " + SettingsPath(folder) + ": " +
              std::strerror(error));
  };
}
