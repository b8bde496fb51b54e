#!/usr/bin/env bash
# The package check: every file the builds and tests took from the system must come from a
# package that ./volantra installs on a fresh Debian 12 machine (the lists of `./volantra
# packages`, with what apt brings along: their dependencies and recommendations), or from
# the base of such a machine (the required packages, apt, git, ca-certificates). The files:
# every header the compilers read and every library and object the linkers took (their .d
# files in each build folder), the compilers and tools of each build's CMake cache, the
# programs each compiler runs, and the programs the project's bash scripts ran (the log of
# record_commands.bash). A file below node_modules/NAME/ comes from the npm package NAME,
# which must be one of the npm packages of the script. Fails naming each file and package.
#   package_lists_check.sh [--lists FILE] COMMAND_LOG BUILD_DIR...
# --lists reads the lists from FILE (lines as `./volantra packages` prints them) instead.
set -euo pipefail
lists_file=
if [ "${1:-}" = --lists ]; then
  lists_file=$2
  shift 2
fi
[ $# -ge 1 ] || { echo "usage: package_lists_check.sh [--lists FILE] COMMAND_LOG BUILD_DIR..." >&2; exit 2; }
command_log=$1
shift
source_dir=$(cd "$(dirname "$0")/../.." && pwd -P)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# Lines "WHERE<TAB>FILE": the absolute files each build used.
used_files() {
  local build label
  for build in "$@"; do
    [ -d "$build" ] || continue
    label="the $(basename "$build") build"
    find "$build" -name '*.d' -type f -exec awk -v label="$label" '
      { gsub(/\\ /, "\001") }
      { for (i = 1; i <= NF; i++) if ($i ~ /^\// && $i !~ /:$/) { f = $i; gsub("\001", " ", f); print label "\t" f } }' {} + |
      sort -u
    [ -f "$build/CMakeCache.txt" ] || continue
    local value compiler
    # The programs a build runs (CMake finds more, such as a linker the compiler driver never
    # calls) and the programs the project's own find_program() found.
    sed -nE -e 's/^CMAKE_(COMMAND|CTEST_COMMAND|MAKE_PROGRAM|AR|RANLIB|RC_COMPILER|DLLTOOL):[A-Z]+=(\/.*)$/\2/p' \
      -e '/^CMAKE_/d' -e 's/^[A-Za-z0-9_.+-]+:FILEPATH=(\/[^;]*)$/\1/p' "$build/CMakeCache.txt" |
      while read -r value; do [ -f "$value" ] && [ -x "$value" ] && printf '%s\t%s\n' "$label (CMake)" "$value"; done
    for compiler in $(sed -nE 's/^CMAKE_(C|CXX)_COMPILER:[A-Z]+=(.+)$/\2/p' "$build/CMakeCache.txt" | sort -u); do
      # The compiler, what it runs to compile and link, and the linker it names.
      { echo "$compiler"
        "$compiler" -### -x c /dev/null -o "$work/a.out" 2>&1 | sed -nE 's/^ "?([^" ]+)"? .*/\1/p'
        "$compiler" -print-prog-name=ld; } |
        while read -r value; do
          [[ $value == /* ]] || value=$(type -P "$value" || true)
          [ -n "$value" ] && printf '%s\t%s\n' "$label (run by $(basename "$compiler"))" "$value"
        done
    done
  done
  [ -f "$command_log" ] || return 0
  local folder word
  sort -u "$command_log" | while IFS=$'\t' read -r folder word; do
    case "$word" in
      /*) ;;
      */*) word=$folder/$word ;;
      *) word=$(type -P "$word" || true) ;;
    esac
    [ -n "$word" ] && [ -f "$word" ] && printf '%s\t%s\n' "a script of the checkout" "$word"
  done
}

used_files "$@" | awk -F'\t' '!seen[$2]++' >"$work/used"
# Ours, but for what npm installed there: the checkout and the build folders.
ours=("$source_dir")
for build in "$@"; do [ -d "$build" ] && ours+=("$(cd "$build" && pwd -P)"); done
cut -f2 "$work/used" | tr '\n' '\0' | xargs -0 -r realpath -m -- >"$work/resolved"
cut -f2 "$work/used" | tr '\n' '\0' | xargs -0 -r realpath -m -s -- >"$work/plain"
paste "$work/used" "$work/plain" "$work/resolved" | awk -F'\t' -v ours="$(printf '%s\n' "${ours[@]}")" '
  BEGIN { n = split(ours, dirs, "\n") }
  $4 !~ /\/node_modules\// { for (i = 1; i <= n; i++) if (index($4 "/", dirs[i] "/") == 1) next }
  { print }' >"$work/outside"

# The names a file may have in the package database: as used, with its links resolved, and
# with or without /usr on a merged-/usr system.
awk -F'\t' '{
  for (i = 2; i <= 4; i++) {
    f = $i; print $2 "\t" f
    if (f ~ /^\/(lib|lib64|bin|sbin)\//) print $2 "\t/usr" f
    else if (f ~ /^\/usr\/(lib|lib64|bin|sbin)\//) print $2 "\t" substr(f, 5)
  }
}' "$work/outside" | sort -u >"$work/names"

# The owners of each file: the packages whose file lists hold one of its names.
find /var/lib/dpkg/info -name '*.list' -print0 | xargs -0 awk -F'\t' -v names="$work/names" '
  BEGIN { while ((getline line < names) > 0) { split(line, f, "\t"); wanted[f[2]] = wanted[f[2]] "\n" f[1] } }
  $0 in wanted {
    package = FILENAME; sub(/.*\//, "", package); sub(/\.list$/, "", package); sub(/:.*/, "", package)
    n = split(substr(wanted[$0], 2), files, "\n")
    for (i = 1; i <= n; i++) print files[i] "\t" package
  }' | sort -u >"$work/owners"

# The packages a fresh machine has after ./volantra: the base and the lists, each with what
# apt installs along (pre-dependencies, dependencies, recommendations; of alternatives the
# first one installed here; a virtual package by what provides it here).
if [ -n "$lists_file" ]; then cp "$lists_file" "$work/lists"; else "$source_dir/volantra" packages >"$work/lists"; fi
{
  sed -n 's/^debian //p' "$work/lists"
  printf '%s\n' apt git ca-certificates
  dpkg-query -W -f='${db:Status-Abbrev} ${Package} ${Priority}\n' | awk '$1 == "ii" && $3 == "required" { print $2 }'
} >"$work/roots"
dpkg-query -W -f='${db:Status-Abbrev}\t${Package}\t${Provides}\t${Pre-Depends}, ${Depends}, ${Recommends}\n' |
  awk -F'\t' -v roots="$work/roots" '
  function bare(name) { gsub(/\([^)]*\)|:[a-z0-9]+| /, "", name); return name }
  # The installed packages that stand for a name: itself, or what provides it.
  function resolve(name) { return (name in installed) ? name : providers[name] }
  $1 ~ /^ii/ {
    installed[$2] = 1; depends[$2] = $4
    n = split($3, provided, ",")
    for (i = 1; i <= n; i++) { p = bare(provided[i]); if (p != "") providers[p] = providers[p] (providers[p] == "" ? "" : " ") $2 }
  }
  END {
    while ((getline line < roots) > 0) queue[++tail] = line
    for (head = 1; head <= tail; head++) {
      n = split(resolve(queue[head]), real, " ")
      for (i = 1; i <= n; i++) {
        if (real[i] in closure) continue
        closure[real[i]] = 1; print real[i]
        m = split(depends[real[i]], clauses, ",")
        for (j = 1; j <= m; j++) {
          k = split(clauses[j], alternatives, "|")
          for (a = 1; a <= k; a++) {
            name = bare(alternatives[a])
            if (name != "" && resolve(name) != "") { queue[++tail] = name; break }
          }
        }
      }
    }
  }' | sort -u >"$work/closure"
sed -n 's/^npm \(@\{0,1\}[^@]*\).*/\1/p' "$work/lists" | sort -u >"$work/npm"

# The verdict on each file: ours to skip, an npm package of the lists, a package of the closure.
awk -F'\t' -v owners="$work/owners" -v closure="$work/closure" -v npm="$work/npm" '
  BEGIN {
    while ((getline line < owners) > 0) { split(line, f, "\t"); owner[f[1]] = owner[f[1]] " " f[2] }
    while ((getline line < closure) > 0) allowed[line] = 1
    while ((getline line < npm) > 0) npm_listed[line] = 1
  }
  {
    file = $2; where = $1
    if (match(file, /.*\/node_modules\//)) {
      rest = substr(file, RLENGTH + 1); n = split(rest, parts, "/")
      name = (parts[1] ~ /^@/) ? parts[1] "/" parts[2] : parts[1]
      if (name in npm_listed) { npm_files++; next }
      problem(file, where, "the npm package " name, "npm_packages"); next
    }
    if (!(file in owner)) { problem(file, where, "no package", ""); next }
    n = split(substr(owner[file], 2), packages, " ")
    ok = 0
    for (i = 1; i <= n; i++) if (packages[i] in allowed) ok = 1
    if (ok) { debian_files++; for (i = 1; i <= n; i++) if (packages[i] in allowed) used[packages[i]] = 1; next }
    problem(file, where, "the Debian package " packages[1], "")
  }
  function problem(file, where, source, list) {
    failures++
    if (source == "no package")
      printf "FAIL %s (read by %s) comes from no package: a fresh machine lacks it\n", file, where
    else if (list != "")
      printf "FAIL %s (read by %s) comes from %s, which is not in %s of ./volantra\n", file, where, source, list
    else
      printf "FAIL %s (read by %s) comes from %s, which no list of ./volantra brings: add it to the list of the command that needs it\n", file, where, source
  }
  END {
    for (p in used) packages_used++
    if (failures) { printf "package check: %d files a fresh machine would lack\n", failures; exit 1 }
    printf "package check: %d files from the system, from %d Debian packages, %d from npm packages: all brought by the lists of ./volantra\n", debian_files, packages_used, npm_files + 0
  }' "$work/outside"
