#pragma once
// The game's rules in numbers: every constant and table that more than one
// place relies on (the game, the level checks, the tools, the tests) lives here.
#include <array>
#include <cstdint>

#include "keys.h"

namespace rules {
// Keys.
constexpr int kStartKey = keys::kEnter;  // starts a level; leaves the won and lost screens
constexpr int kQuitKey = keys::kEscape;
constexpr int kPauseKey = keys::kLetterA + ('P' - 'A');    // pauses and resumes play
constexpr int kAssistsKey = keys::kLetterA + ('H' - 'A');  // the assists on and off, in every state
// On the start screen of the installed game: the level to start, the level set.
constexpr int kPreviousLevelKey = keys::kLeft;
constexpr int kNextLevelKey = keys::kRight;
constexpr int kNextSetKey = keys::kTab;

// The three colour buttons, left to right, selected by the top-row digit of their number.
struct TButtonRule {
  std::int32_t number, red, green, blue;
  constexpr std::int32_t Checksum() const { return red + green + blue; }
  constexpr int Key() const { return keys::kDigit0 + number; }
};
constexpr std::array<TButtonRule, 3> kButtons{
    {{1, 248, 48, 48}, {2, 47, 247, 47}, {3, 49, 49, 249}}};
static_assert(kButtons[0].Checksum() == 344 && kButtons[1].Checksum() == 341 &&
              kButtons[2].Checksum() == 347);

// Colour energy.
constexpr std::int32_t kMaxColorEnergy = 130;
constexpr std::int32_t kCircleCost = 10;
constexpr std::int32_t kEnergyPerHit = 10;

// Aim circles: one within this distance of two others is taken back.
constexpr std::int32_t kCircleTooClose = 37;

// Levels.
constexpr std::int32_t kLastLevel = 12;            // Level1.dat .. Level12.dat ship with the game
constexpr std::int32_t kLevelTimeLimit = 60000;    // ms of countdown before the enemies fall
constexpr std::int32_t kLevelClearedDelay = 1000;  // ms the "Level geschafft" banner shows

// Where bricks may start: the window less its margins and the button row.
constexpr std::int32_t kFieldMinX = 100, kFieldMaxX = 924;
constexpr std::int32_t kFieldMinY = 50, kFieldMaxY = 568;
}  // namespace rules
