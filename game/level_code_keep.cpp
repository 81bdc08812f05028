#include "level_code_keep.h"

#include <cstring>

#include "level_file.h"
#include "level_sets.h"
#include "notices.h"
#include "player_data.h"
#include "translate.h"

TProgress KeptProgress(TProgress progress) {
  progress.sets.erase(kLinkedSetKey);
  return progress;
}

std::int32_t NextFreeOwnLevel(const std::string& folder) {
  const TLevelSet own = LevelSetIn(folder, kOwnSetName, kOwnSetKey);
  if (own.numbers.empty()) return 1;
  return own.numbers.back() < kMaxOwnLevel ? own.numbers.back() + 1 : 0;
}

TKeptCode KeepLevelCode(const std::string& folder, const std::string& pasted) {
  std::string bytes;
  const TLevelCodeError error = DecodeLevelCode(CodeInPastedText(pasted), &bytes);
  if (error != TLevelCodeError::kNone)
    return {0, Tr("Kein Level eingefügt: ") + LevelCodeProblem(error), "",
            "chromavolley: level code refused: " + LevelCodeErrorText(error)};
  return KeepLevelBytes(folder, bytes);
}

TKeptCode KeepLevelBytes(const std::string& folder, const std::string& bytes) {
  const std::int32_t level = NextFreeOwnLevel(folder);
  if (level == 0)
    return {0, Tr("Kein Level eingefügt: keine freie Levelnummer mehr"), "",
            "chromavolley: no free own level number for a level code"};
  const std::string path = folder + "/" + LevelName(level);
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
  return Tr("unbekannter Fehler");
}
