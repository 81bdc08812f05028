/*
 * Turns a pasted level code, or raw level bytes, into one of the player's numbered own level files
 * and reports the outcome as a TKeptCode for the screen and for stderr. KeepLevelCode decodes the
 * code and hands the bytes to KeepLevelBytes. That function checks playability, looks for an own
 * level with the same bytes, picks the next number and writes the file atomically, stopping at the
 * first step that fails. The two problem functions turn a decode error into German words through
 * Tr.
 */
#include "level_code_keep.h"

#include <cstring>

#include "level_check.h"
#include "level_file.h"
#include "level_sets.h"
#include "notices.h"
#include "player_data.h"
#include "translate.h"

// Works on a copy: the progress of the linked, daily and endless sets is dropped so that it is
// never written.
TProgress KeptProgress(TProgress progress) {
  // Nothing of these sets' own is kept by level (see progress.h).
  for (const char* key : {kLinkedSetKey, kDailySetKey, kEndlessSetKey}) progress.sets.erase(key);
  return progress;
}

std::int32_t NextFreeOwnLevel(const std::string& folder) {
  const TLevelSet own = LevelSetIn(folder, kOwnSetName, kOwnSetKey);
  // Numbers are ascending, so back() is the highest, and gaps below it are never reused. Example:
  // {1, 3, 7} gives 8, and a set ending at 9999 gives 0.
  if (own.numbers.empty()) return 1;
  return own.numbers.back() < kMaxOwnLevel ? own.numbers.back() + 1 : 0;
}

TKeptCode KeepLevelCode(const std::string& folder, const std::string& pasted,
                        const TImage* brick_image) {
  std::string bytes;
  const TLevelCodeError error = DecodePastedLevelCode(pasted, &bytes);
  // A code that does not decode keeps nothing: level 0, an empty path, the reason in German for
  // the screen and in English for the log.
  if (error != TLevelCodeError::kNone)
    return {0, Tr("Kein Level eingefügt: ") + LevelCodeProblem(error), "",
            "chromavolley: level code refused: " + LevelCodeErrorText(error)};
  return KeepLevelBytes(folder, bytes, brick_image);
}

namespace {
// The own level whose file holds exactly bytes, 0 when none does.
std::int32_t OwnLevelWithBytes(const std::string& folder, const std::string& bytes) {
  const TLevelSet own = LevelSetIn(folder, kOwnSetName, kOwnSetKey);
  std::string held;
  // A file that cannot be read within kMaxLevelCodeFileBytes is passed over; held is reused for
  // each file.
  for (std::size_t i = 0; i < own.files.size(); ++i)
    if (ReadSmallFile(own.files[i], kMaxLevelCodeFileBytes, &held) && held == bytes)
      return own.numbers[i];
  return 0;
}
}  // namespace

TKeptCode KeepLevelBytes(const std::string& folder, const std::string& bytes,
                         const TImage* brick_image) {
  const TPlayability playability = CheckPlayable(LevelFileRecords(bytes), brick_image);
  if (!playability.Playable()) {
    const std::string why = !playability.has_enemy
                                ? Tr("das Level hat keinen gegnerischen Stein")
                                : Tr("das Level besteht die Level-Prüfung nicht (Warnungen: ") +
                                      std::to_string(playability.warnings.size()) + ")";
    return {0, Tr("Kein Level eingefügt: ") + why, "",
            "chromavolley: not a playable level: " + playability.Problem()};
  }
  // This runs only after the playability check, so an unplayable copy of an own level is still
  // refused. A match counts as a success, with an empty log and already set.
  if (const std::int32_t same = OwnLevelWithBytes(folder, bytes); same != 0)
    return {same, Tr("Schon dein eigenes Level ") + std::to_string(same),
            folder + "/" + LevelName(same), "", true};
  const std::int32_t level = NextFreeOwnLevel(folder);
  if (level == 0)
    return {0, Tr("Kein Level eingefügt: keine freie Levelnummer mehr"), "",
            "chromavolley: no free own level number for a level code"};
  const std::string path = folder + "/" + LevelName(level);
  // On a failed write, path still names the file tried so that the notice can show it, but level
  // stays 0.
  if (const int failed = WriteFileAtomically(path, bytes); failed != 0)
    return {0, Tr("Kein Level eingefügt (") + WriteErrorText(failed) + "):", path,
            "chromavolley: cannot keep a level code as " + path + ": " + std::strerror(failed)};
  return {level, Tr("Eingefügt als eigenes Level ") + std::to_string(level), path, ""};
}

std::string LevelCodeProblem(TLevelCodeError error) {
  switch (error) {
    case TLevelCodeError::kNone:
      return Tr("kein Fehler");
    case TLevelCodeError::kEmpty:
      return Tr("die Zwischenablage hält keinen Level-Code");
    case TLevelCodeError::kTooLong:
      return Tr("der Code ist länger als jeder Level-Code");
    case TLevelCodeError::kCharacter:
      return Tr("der Text ist kein Level-Code");
    case TLevelCodeError::kCut:
      return Tr("der Code ist unvollständig");
    case TLevelCodeError::kVersion:
      return Tr("der Code stammt aus einer anderen Version des Spiels");
    case TLevelCodeError::kTooLarge:
    case TLevelCodeError::kFileTooLarge:
      return Tr("das Level ist zu groß");
    case TLevelCodeError::kDamaged:
    case TLevelCodeError::kChecksum:
      return Tr("der Code ist beschädigt");
  }
  // Reached only for a value outside the enumerators listed above.
  return Tr("unbekannter Fehler");
}

std::string LinkCodeProblem(TLevelCodeError error) {
  // Only the empty and too-long cases are worded for a link; every other error falls back to the
  // clipboard wording.
  switch (error) {
    case TLevelCodeError::kEmpty:
      return Tr("der Link enthält keinen Level-Code");
    case TLevelCodeError::kTooLong:
      return Tr("der Link ist länger als jeder Level-Code");
    default:
      return LevelCodeProblem(error);
  }
}
