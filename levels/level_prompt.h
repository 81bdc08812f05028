#pragma once
// The level-number prompt: two screens, the typed digits, then the file name
// to confirm.
#include <string>

#include "platform.h"

// Gives the file name that the player confirmed; cannot be cancelled.
std::string PromptLevelFileName(TPlatform& platform);
