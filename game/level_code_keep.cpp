#include "level_code_keep.h"

#include <cstring>
#include <filesystem>

#include "level_file.h"
#include "level_sets.h"
#include "player_data.h"

TProgress KeptProgress(TProgress progress) {
  progress.erase(kLinkedSetKey);
  return progress;
}

std::int32_t NextFreeOwnLevel(const std::string& folder) {
  const std::vector<std::string> files = LevelFilesIn(folder);
  if (files.empty()) return 1;
  // LevelFilesIn takes only "LevelN.dat" with N from 1 to kMaxOwnLevel, in ascending N.
  const std::string name = std::filesystem::path(files.back()).stem().string();
  const std::int32_t highest = std::stoi(name.substr(std::strlen("Level")));
  return highest < kMaxOwnLevel ? highest + 1 : 0;
}

TKeptCode KeepLevelCode(const std::string& folder, const std::string& pasted) {
  std::string bytes;
  const TLevelCodeError error = DecodeLevelCode(CodeInPastedText(pasted), &bytes);
  if (error != TLevelCodeError::kNone)
    return {0, "Kein Level eingefügt: " + LevelCodeProblem(error)};
  return KeepLevelBytes(folder, bytes);
}

TKeptCode KeepLevelBytes(const std::string& folder, const std::string& bytes) {
  const std::int32_t level = NextFreeOwnLevel(folder);
  if (level == 0) return {0, "Kein Level eingefügt: keine freie Levelnummer mehr"};
  const std::string path = folder + "/" + LevelName(level);
  if (const int failed = WriteFileAtomically(path, bytes); failed != 0)
    return {0, "Kein Level eingefügt: " + path + ": " + std::strerror(failed)};
  return {level, "Eingefügt als eigenes Level " + std::to_string(level)};
}

std::string LevelCodeProblem(TLevelCodeError error) {
  switch (error) {
    case TLevelCodeError::kNone:
      return "kein Fehler";
    case TLevelCodeError::kEmpty:
      return "die Zwischenablage hält keinen Level-Code";
    case TLevelCodeError::kTooLong:
      return "der Code ist länger als jeder Level-Code";
    case TLevelCodeError::kCharacter:
      return "der Text ist kein Level-Code";
    case TLevelCodeError::kCut:
      return "der Code ist unvollständig";
    case TLevelCodeError::kVersion:
      return "der Code stammt aus einer anderen Version des Spiels";
    case TLevelCodeError::kTooLarge:
    case TLevelCodeError::kFileTooLarge:
      return "das Level ist zu groß";
    case TLevelCodeError::kDamaged:
    case TLevelCodeError::kChecksum:
      return "der Code ist beschädigt";
  }
  return "unbekannter Fehler";
}
