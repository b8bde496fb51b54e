#!/usr/bin/env bash
# The package check on small builds: a compiler's .d file and a log of commands run that name
# files of this machine, judged against lists that lack or hold their packages.
#   package_lists_check_test.sh
set -uo pipefail
check=$(dirname "$0")/package_lists_check.sh
for file in /usr/include/zlib.h /usr/bin/unzip; do
  dpkg -S "$file" >/dev/null 2>&1 || { echo "SKIPPED: $file is not installed from a package here"; exit 77; }
done
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
mkdir -p "$work/elsewhere" "$work/dev/CMakeFiles/x.dir"
echo '/* not from any package */' >"$work/elsewhere/own.h"
failures=0

# NAME | LISTS (lines of `./volantra packages`, ; between them) | FILE IN THE .d FILE | COMMAND RUN
#      | EXIT | WHAT THE OUTPUT HOLDS
cases=(
  "a header of a package outside the lists|debian make|/usr/include/zlib.h||1|FAIL /usr/include/zlib.h (read by the dev build) comes from the Debian package zlib1g-dev"
  "a header of a dependency of a listed package|debian make;debian libpng-dev|/usr/include/zlib.h||0|all brought by the lists"
  "a program a script ran, from a package outside the lists|debian make||unzip|1|FAIL /usr/bin/unzip (read by a script of the checkout) comes from the Debian package unzip"
  "a program a script ran, from a listed package|debian make;debian unzip||unzip|0|all brought by the lists"
  "a file of no package|debian make|$work/elsewhere/own.h||1|FAIL $work/elsewhere/own.h (read by the dev build) comes from no package"
  "an npm tool that is not listed|debian make|$work/dev/npm/node_modules/@acme/zigtool/lib/zig.h||1|comes from the npm package @acme/zigtool, which is not in npm_packages"
  "a listed npm tool|debian make;npm @acme/zigtool@1.2.3|$work/dev/npm/node_modules/@acme/zigtool/lib/zig.h||0|1 from npm packages"
  "a file of the build itself|debian make|$work/dev/generated/version.h||0|all brought by the lists"
)
for line in "${cases[@]}"; do
  IFS='|' read -r name lists depended command expected_status expected_text <<<"$line"
  tr ';' '\n' <<<"$lists" >"$work/lists"
  printf 'x.o: %s\n' "$depended" >"$work/dev/CMakeFiles/x.dir/x.o.d"
  : >"$work/commands"
  [ -z "$command" ] || printf '%s\t%s\n' "$work" "$command" >"$work/commands"
  output=$("$check" --lists "$work/lists" "$work/commands" "$work/dev" 2>&1)
  status=$?
  if [ "$status" -ne "$expected_status" ] || [[ $output != *"$expected_text"* ]]; then
    echo "FAIL $name: exit $status (want $expected_status), output:"
    echo "$output"
    failures=$((failures + 1))
  else
    echo "ok   $name"
  fi
done
exit $((failures > 0))
