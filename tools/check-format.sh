#!/bin/sh
# Fails when a C++ file of the project is not as clang-format writes it
# (.clang-format). Compares the formatted text with the file itself: the
# tool's own dry run reports names of other scripts in comments as changes.
set -eu
cd "$(dirname "$0")/.."
status=0
for file in $(git ls-files '*.cpp' '*.h'); do
  if ! clang-format --style=file "$file" | cmp -s - "$file"; then
    echo "not formatted: $file (clang-format -i $file)" >&2
    status=1
  fi
done
exit $status
