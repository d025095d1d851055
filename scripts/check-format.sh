#!/usr/bin/env bash
# Fails when a C++ file under src/, tests/, tools/, bench/ or fuzz/ is not
# formatted as .clang-format says; prints the differences. Fix with
#   clang-format -i <file>
set -euo pipefail
cd "$(dirname "$0")/.."

list_files() {
  if git rev-parse --is-inside-work-tree >/dev/null 2>&1; then
    git ls-files -z --cached --others --exclude-standard -- 'src/*.cpp' 'src/*.h' 'tests/*.cpp' 'tests/*.h' 'tools/*.cpp' \
      'tools/*.h' 'bench/*.cpp' 'bench/*.h' 'fuzz/*.cpp' 'fuzz/*.h'
  else
    find src tests tools bench fuzz -type f \( -name '*.cpp' -o -name '*.h' \) -print0
  fi
}

if list_files | xargs -0 -r -P "$(nproc)" -n 40 clang-format --dry-run -Werror; then
  echo "format: clean"
else
  echo "format: the files above differ from .clang-format (run clang-format -i on them)" >&2
  exit 1
fi
