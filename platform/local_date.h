#pragma once
// A calendar date of the player's own time zone, and the day arithmetic the
// daily level needs: integers only, the proleptic Gregorian calendar.
#include <cstdint>
#include <string>

struct TDate {
  int year = 2000, month = 1, day = 1;
  bool operator==(const TDate&) const = default;
};

// The machine's local date now.
TDate MachineLocalDate();
bool ValidDate(const TDate& date);
// YYYYMMDD as one number (the daily level's seed, the progress file's key).
std::int32_t DateKey(const TDate& date);
// The date of a key; an invalid one when the key names no day.
TDate DateOfKey(std::int64_t key);
// Days since 1970-01-01.
std::int64_t DayNumber(const TDate& date);
TDate DateOfDayNumber(std::int64_t days);
// "2026-12-20".
std::string DateText(const TDate& date);
