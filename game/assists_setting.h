#pragma once
// The assists' setting, kept in the player's settings file so that it holds
// at the next start; written only when H changes it.
#include <string>

class TGame;

// <folder>/settings.txt, every setting of the player's.
std::string SettingsPath(const std::string& folder);
// On when the settings say so; off without a folder, a file or the key.
bool LoadAssistsSetting(const std::string& folder);
// Keeps the file's other settings; nothing without a folder. 0, or the
// errno of the failed write.
int SaveAssistsSetting(const std::string& folder, bool on);
// The game starts with the kept setting and keeps every change; a damaged
// settings file is first set aside, and every failure is a notice.
void KeepAssistsSetting(TGame& game, const std::string& folder);
