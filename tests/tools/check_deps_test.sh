#!/usr/bin/env bash
# tools/check-deps on a tree that breaks each of its rules once (check_deps_fixture): it must fail
# with exit status 1 and name every file, line, include and link at fault, exactly as
# check_deps_expected.txt has them, and nothing else.
#
#   check_deps_test.sh TOOLS_DIR
set -euo pipefail
here="$(cd "$(dirname "$0")" && pwd)"
checkDeps="${1:?the folder of check-deps}/check-deps"
work="$(mktemp -d "${TMPDIR:-/tmp}/velvix-check-deps.XXXXXX")"
trap 'rm -rf "$work"' EXIT

cmake -S "$here/check_deps_fixture" -B "$work/build" >"$work/configure.log" 2>&1 ||
  { cat "$work/configure.log"; exit 1; }
status=0
"$checkDeps" "$work/build" >"$work/output" 2>&1 || status=$?
if [ "$status" -ne 1 ]; then
  echo "check-deps ended with status $status on the fixture, not 1:"
  cat "$work/output"
  exit 1
fi
diff -u "$here/check_deps_expected.txt" "$work/output"
