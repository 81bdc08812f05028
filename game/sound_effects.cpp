/*
 * Lists every effect's sound file in TEffect order, each paired with whether IsPhrase picks it:
 * true only for the level start, alarm, cleared, lost and won effects.
 */
#include "sound_effects.h"

namespace {
bool IsPhrase(TEffect effect) {
  switch (effect) {
    case TEffect::kLevelStart:
    case TEffect::kAlarm:
    case TEffect::kCleared:
    case TEffect::kLost:
    case TEffect::kWon:
      return true;
    default:
      return false;
  }
}
}  // namespace

TSoundList EffectSounds(std::string_view folder) {
  TSoundList sounds;
  for (std::size_t i = 0; i < kEffectCount; ++i)
    sounds.push_back({EffectFile(TEffect(i), folder), IsPhrase(TEffect(i))});
  return sounds;
}
