#pragma once
// The sound effects the game can ask for, and the file each one is kept in.
#include <array>
#include <cstddef>
#include <string>
#include <string_view>

#include "sound.h"

enum class TEffect {
  kAim,
  kFireFew,
  kFireSome,
  kFireMany,
  kChime0,  // kChimeSteps chimes, each a step of the scale above the one before
  kThud = kChime0 + 10,
  kBuzz,
  kLevelStart,
  kCountdown,
  kAlarm,
  kCleared,
  kLost,
  kWon,
};

inline constexpr int kChimeSteps = int(TEffect::kThud) - int(TEffect::kChime0);
inline constexpr std::size_t kEffectCount = std::size_t(TEffect::kWon) + 1;

// File names without the folder and the .wav, in the order of TEffect.
inline constexpr std::array<std::string_view, kEffectCount> kEffectNames = {
    "aim",    "fire_few",  "fire_some", "fire_many", "chime0", "chime1", "chime2", "chime3",
    "chime4", "chime5",    "chime6",    "chime7",    "chime8", "chime9", "thud",   "buzz",
    "start",  "countdown", "alarm",     "cleared",   "lost",   "won"};

inline constexpr std::string_view kSfxFolder = "sfx";

inline TEffect Chime(int step) {
  return TEffect(int(TEffect::kChime0) + step);
}

inline std::string EffectFile(TEffect effect, std::string_view folder = kSfxFolder) {
  return std::string(folder) + "/" + std::string(kEffectNames[std::size_t(effect)]) + ".wav";
}

// Every effect's file in the order of TEffect, as the back-ends get them.
TSoundList EffectSounds(std::string_view folder = kSfxFolder);
