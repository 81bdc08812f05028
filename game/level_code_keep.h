#pragma once
// A level passed on as a code becomes one of the player's own levels: the
// game and the editor take it from the clipboard. The code never names a
// path: the level lands in the own levels' folder under a number picked here.
#include <cstdint>
#include <string>

#include "image.h"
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
  // The own level it became, or with already the own level that holds the same
  // bytes; 0 when it was not kept.
  std::int32_t level = 0;
  std::string notice;    // for the screen: which level, or why none
  std::string path;      // the file written (or the same one kept before); empty when none
  std::string log;       // for stderr, in English; empty when all went well
  bool already = false;  // the same level was an own level before: no copy was made
};

// One above the highest own level in folder (the own levels' folder), 1 in an
// empty or missing one; 0 when that would pass kMaxOwnLevel.
std::int32_t NextFreeOwnLevel(const std::string& folder);
// Writes a level file's bytes as the next free own level in folder, when it is
// a playable level (CheckPlayable, overlaps by brick_image's pixels, by the
// spacing rule without) and no own level holds the same bytes yet.
TKeptCode KeepLevelBytes(const std::string& folder, const std::string& bytes,
                         const TImage* brick_image);
// Decodes the code in pasted (a bare code, a link, or a text holding either,
// DecodePastedLevelCode) and keeps its level file, byte for byte, as
// KeepLevelBytes does.
TKeptCode KeepLevelCode(const std::string& folder, const std::string& pasted,
                        const TImage* brick_image);
// Why a code was refused, in German.
std::string LevelCodeProblem(TLevelCodeError error);
// Why a level link was refused, in German: a link's words, not the clipboard's.
std::string LinkCodeProblem(TLevelCodeError error);
