#!/usr/bin/env bash
# Every C and C++ file of ours as .clang-format lays it out: the rule is
# checked here, in the quick label, so that it cannot drift. Prints each
# place clang-format would change and fails; `clang-format -i FILE` mends it.
set -euo pipefail
cd "$(dirname "$0")/../.."
command -v clang-format >/dev/null || { echo "clang-format is not installed" >&2; exit 1; }
mapfile -t files < <(find world support shell tools bench tests \
  -path '*/node_modules' -prune -o -type f \( -name '*.cpp' -o -name '*.h' -o -name '*.c' \) -print |
  sort)
[ ${#files[@]} -gt 0 ] || { echo "no sources found" >&2; exit 1; }
clang-format --dry-run --Werror "${files[@]}"
echo "${#files[@]} files as .clang-format lays them out"
