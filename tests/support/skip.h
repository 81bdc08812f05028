#pragma once
// A test that cannot run here skips, except in CI (CI=true): there a missing
// tool or corpus means a missing install step, so it fails instead.
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>

inline bool InStrictCi() {
  const char* ci = std::getenv("CI");
  return ci && std::strcmp(ci, "true") == 0;
}

// Use where GTEST_SKIP() << why would stand.
// NOLINTBEGIN(bugprone-macro-parentheses): why is a << chain, as after GTEST_SKIP()
#define CV_SKIP(why)                                         \
  do {                                                       \
    if (InStrictCi()) GTEST_FAIL() << "cannot run: " << why; \
    GTEST_SKIP() << why;                                     \
  } while (0)
// NOLINTEND(bugprone-macro-parentheses)
