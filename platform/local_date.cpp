/*
 * Holds dates as year, month and day, and converts them to a YYYYMMDD key, to days since
 * 1970-01-01 and to text. DayNumber and DateOfDayNumber are inverses built on 400-year eras of
 * 146097 days.
 */
#include "local_date.h"

#include <cstdio>
#include <ctime>

TDate MachineLocalDate() {
  const std::time_t now = std::time(nullptr);
  std::tm local{};
  // tm counts years from 1900 and months from 0, hence the offsets.
  localtime_r(&now, &local);
  return {local.tm_year + 1900, local.tm_mon + 1, local.tm_mday};
}

namespace {
bool Leap(int year) {
  // 2000 is a leap year, 1900 is not.
  return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
}
}  // namespace

bool ValidDate(const TDate& d) {
  constexpr int kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  if (d.year < 1 || d.year > 9999 || d.month < 1 || d.month > 12 || d.day < 1) return false;
  // February gets a 29th day only in a leap year: 2024-02-29 is valid, 2023-02-29 not.
  return d.day <= kDays[d.month - 1] + (d.month == 2 && Leap(d.year) ? 1 : 0);
}

std::int32_t DateKey(const TDate& d) {
  return d.year * 10000 + d.month * 100 + d.day;
}

TDate DateOfKey(std::int64_t key) {
  // Only the range is checked: 20260230 gives 2026-02-30, which ValidDate rejects.
  if (key < 0 || key > 99991231) return {0, 0, 0};
  return {int(key / 10000), int(key / 100 % 100), int(key % 100)};
}

// After Howard Hinnant's days_from_civil: eras of 400 years.
std::int64_t DayNumber(const TDate& d) {
  // Years start in March so the leap day ends a year. For 1970-01-01: y 1969, era 4, yoe 369, doy
  // 306, doe 135080, and 4*146097 + 135080 - 719468 = 0.
  const std::int64_t y = d.year - (d.month <= 2 ? 1 : 0);
  const std::int64_t era = (y >= 0 ? y : y - 399) / 400;
  const std::int64_t yoe = y - era * 400;
  // Days into the March-based year: March gives 0, and January (index 10) gives (1530 + 2) / 5 =
  // 306.
  const std::int64_t doy = (153 * (d.month + (d.month > 2 ? -3 : 9)) + 2) / 5 + d.day - 1;
  const std::int64_t doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
  return era * 146097 + doe - 719468;
}

TDate DateOfDayNumber(std::int64_t days) {
  // Undoes DayNumber's offset, so day 0 maps back to 1970-01-01.
  const std::int64_t z = days + 719468;
  const std::int64_t era = (z >= 0 ? z : z - 146096) / 146097;
  const std::int64_t doe = z - era * 146097;
  const std::int64_t yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
  const std::int64_t doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
  const std::int64_t mp = (5 * doy + 2) / 153;
  const int day = int(doy - (153 * mp + 2) / 5 + 1);
  const int month = int(mp < 10 ? mp + 3 : mp - 9);
  return {int(yoe + era * 400 + (month <= 2 ? 1 : 0)), month, day};
}

std::string DateText(const TDate& d) {
  char text[16];
  std::snprintf(text, sizeof text, "%04d-%02d-%02d", d.year, d.month, d.day);
  return text;
}
