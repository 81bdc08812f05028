#!/usr/bin/env bash
# A few thousand frames of the soak game under valgrind's memcheck: fails on
# any invalid access, use of uninitialised memory or leak.
#   tests/leaks/memcheck.sh [build dir, default build] [frames, default 3000]
set -euo pipefail
root="$(cd "$(dirname "$0")/../.." && pwd)"
build="${1:-$root/build}"
frames="${2:-3000}"
tests="$build/tests/game_tests"
[ -x "$tests" ] || { echo "no $tests; build the tests first (make test)" >&2; exit 1; }
CV_SOAK_FRAMES="$frames" valgrind --leak-check=full --errors-for-leak-kinds=definite,indirect,possible \
  --error-exitcode=1 "$tests" --gtest_filter='*Soak*:*FuzzRegression*'
