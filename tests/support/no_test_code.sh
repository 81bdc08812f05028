#!/usr/bin/env bash
# What ships holds nothing of the tests: no_test_code.sh CONTROL PROGRAM...
# CONTROL is a test program, which must show the marks, so that the check can fail.
set -euo pipefail
marks='THeadlessBackend|testing::|gtest'
holds() { nm -C "$1" | grep -E "$marks" >/dev/null; }
control="$1"
shift
holds "$control" || { echo "the check finds no test code even in $control"; exit 1; }
status=0
for program in "$@"; do
  if holds "$program"; then
    echo "$program holds test code:"
    nm -C "$program" | grep -E "$marks" | head -5 || true
    status=1
  fi
done
exit $status
