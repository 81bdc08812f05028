#pragma once
// A level passed on as a code becomes one of the player's own levels: the
// game and the editor take it from the clipboard. The code never names a
// path: the level lands in the own levels' folder under a number picked here.
#include <cstdint>
#include <string>

#include "level_code.h"
#include "progress.h"
#include "translate.h"

// The set a level link opens; its progress stands for no fixed level, so it
// is never written.
inline constexpr const char* kLinkedSetName = N_("Geteiltes Level");
inline constexpr const char* kLinkedSetKey = "geteilt";
TProgress KeptProgress(TProgress progress);

// Own level numbers are LevelN.dat with N of at most four digits.
inline constexpr std::int32_t kMaxOwnLevel = 9999;

struct TKeptCode {
  std::int32_t level = 0;  // the own level it became; 0 when it was not kept
  std::string notice;      // for the screen: which level, or why none
  std::string path;        // the file written; empty when none was
  std::string log;         // for stderr, in English; empty when all went well
};

// One above the highest own level in folder (the own levels' folder), 1 in an
// empty or missing one; 0 when that would pass kMaxOwnLevel.
std::int32_t NextFreeOwnLevel(const std::string& folder);
// Writes a level file's bytes as the next free own level in folder.
TKeptCode KeepLevelBytes(const std::string& folder, const std::string& bytes);
// Decodes the code in pasted (a bare code or a link) and keeps its level
// file, byte for byte, as KeepLevelBytes does.
TKeptCode KeepLevelCode(const std::string& folder, const std::string& pasted);
// Why a code was refused, in German.
std::string LevelCodeProblem(TLevelCodeError error);
