#!/bin/sh
# Fails on an include or a call that runs up the plug-in's layers.
#   layer_order.sh includes SRC LAYERS
#   layer_order.sh calls SRC LAYERS OBJECT_OR_ARCHIVE...
# LAYERS names the folders of SRC lowest first, separated by ';'. A folder may include and
# call its own and every lower folder. Calls are read from the compiled objects: a symbol one
# folder's object needs and only a higher folder's object defines. Weak definitions (inline
# functions, templates) are left to the include check.
mode=$1 src=$2 layers=$(printf '%s' "$3" | tr ';' ' ')
shift 3

rank() {
  r=0
  for layer in $layers; do
    [ "$layer" = "$1" ] && { echo $r; return; }
    r=$((r + 1))
  done
  echo -1
}

failed=0
case $mode in
includes)
  for folder in $layers; do
    own=$(rank "$folder")
    for above in $layers; do
      [ "$(rank "$above")" -gt "$own" ] || continue
      if grep -rnE "#include \"$above/" "$src/$folder"; then
        echo "  ^ $folder includes from $above, a layer above it"
        failed=1
      fi
    done
  done
  ;;
calls)
  # "file[member]: symbol type ..." or "file: symbol type ...": the source's folder by the
  # object's name (the source file names are unique across the folders).
  table=$(mktemp)
  for layer in $layers; do
    for source in "$src/$layer"/*.cpp; do
      [ -e "$source" ] && printf '%s %s\n' "$(basename "$source").o" "$(rank "$layer")"
    done
  done > "$table"
  # CMake hands a list of objects over as one argument.
  objects=$(printf '%s;' "$@")
  IFS=';'
  # shellcheck disable=SC2086
  set -- $objects
  unset IFS
  symbols=$(mktemp)
  trap 'rm -f "$table" "$symbols"' EXIT
  nm -A -P "$@" > "$symbols" || exit 2
  upward=$(awk -v table="$table" -v layers="$layers" '
    BEGIN {
      while ((getline line < table) > 0) { split(line, f, " "); rank_of[f[1]] = f[2] }
      count = split(layers, name, " ")
    }
    {
      file = $1; sub(/:$/, "", file); sub(/.*\[/, "", file); sub(/\]$/, "", file); sub(/.*\//, "", file)
      if (!(file in rank_of)) next
      symbol = $2; type = $3; r = rank_of[file]
      if (type == "U") { needs[symbol] = needs[symbol] " " r ":" file }
      else if (type ~ /^[TDBRGS]$/) { defined_rank[symbol] = r; defined_in[symbol] = file }
    }
    END {
      for (symbol in needs) {
        if (!(symbol in defined_rank)) continue
        n = split(needs[symbol], users, " ")
        for (i = 1; i <= n; ++i) {
          split(users[i], u, ":")
          if (u[1] + 0 < defined_rank[symbol] + 0) {
            printf "%s (%s) calls %s of %s (%s), a layer above it\n", u[2], name[u[1] + 1], symbol,
                   defined_in[symbol], name[defined_rank[symbol] + 1]
          }
        }
      }
    }' "$symbols")
  if [ -n "$upward" ]; then
    printf '%s\n' "$upward" | c++filt
    failed=1
  fi
  ;;
*) echo "unknown mode $mode"; exit 2 ;;
esac
exit $failed
