#pragma once
// The game's rules in numbers: every constant and table that more than one
// place relies on (the game, the level checks, the tools, the tests) lives here.
#include <array>
#include <cstdint>

#include "canvas.h"
#include "keys.h"

namespace rules {
// Bricks and buttons match by the sum of their colour's components. The sum
// wraps, since a level file may hold any components.
constexpr std::int32_t ColourSum(std::int32_t red, std::int32_t green, std::int32_t blue) {
  return std::int32_t(std::uint32_t(red) + std::uint32_t(green) + std::uint32_t(blue));
}

// Keys.
constexpr int kStartKey = keys::kEnter;  // starts a level; leaves the won and lost screens
constexpr int kQuitKey = keys::kEscape;
constexpr int kPauseKey = keys::kLetterA + ('P' - 'A');    // pauses and resumes play
constexpr int kAssistsKey = keys::kLetterA + ('H' - 'A');  // the assists on and off, in every state
// On the start screen of the installed game: the level to start, the level set.
constexpr int kPreviousLevelKey = keys::kLeft;
constexpr int kNextLevelKey = keys::kRight;
constexpr int kNextSetKey = keys::kTab;
// With Ctrl, on the own levels' start screen: the clipboard's level code as a new own level.
constexpr int kPasteKey = keys::kLetterA + ('V' - 'A');
// On the start screen of a level opened by a link or generated: keep it as an own level.
constexpr int kKeepLinkedKey = keys::kLetterA + ('S' - 'A');
// On the daily level's start screen after the day's clear: its result line onto the clipboard.
constexpr int kShareKey = keys::kLetterA + ('T' - 'A');
// Deutsch and English in turn, on the start screen of the installed game.
constexpr int kLanguageKey = keys::kLetterA + ('L' - 'A');
constexpr int kHelpKey = keys::kF1;  // the help over any screen, in the installed game

// The three colour buttons, left to right, selected by the top-row digit of their number.
struct TButtonRule {
  std::int32_t number, red, green, blue;
  constexpr std::int32_t Checksum() const { return ColourSum(red, green, blue); }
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

// Aim circles: one within this distance of another is taken back.
constexpr std::int32_t kCircleTooClose = 37;

// Levels.
constexpr std::int32_t kLastLevel = 12;            // Level1.dat .. Level12.dat ship with the game
constexpr std::int32_t kLevelTimeLimit = 60000;    // ms of countdown before the enemies fall
constexpr std::int32_t kLevelClearedDelay = 1000;  // ms the "Level geschafft" banner shows

// Where bricks may start: the canvas less its margins and the button row.
constexpr std::int32_t kFieldMarginX = 100, kFieldMarginTop = 50, kButtonRowHeight = 200;
constexpr std::int32_t kFieldMinX = kFieldMarginX, kFieldMaxX = TCanvas::kWidth - kFieldMarginX;
constexpr std::int32_t kFieldMinY = kFieldMarginTop,
                       kFieldMaxY = TCanvas::kHeight - kButtonRowHeight;
}  // namespace rules
