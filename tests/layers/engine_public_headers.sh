#!/bin/sh
# Fails when another product includes a header of the plug-in's src/ that the engine does not
# publish.
#   engine_public_headers.sh SRC PUBLIC_HEADERS PRODUCT_FOLDER...
# PUBLIC_HEADERS: paths below SRC separated by ';'.
src=$1 public=";$2;"
shift 2
folders=$(cd "$src" && for d in */; do printf '%s|' "${d%/}"; done)
unpublished=$(grep -rnoE "#include \"(${folders%|})/[^\"]+\"" "$@" | while IFS= read -r line; do
  header=${line#*#include \"}
  header=${header%\"}
  case $public in
  *";$header;"*) ;;
  *) echo "${line%%:*} includes $header, which the engine does not publish" ;;
  esac
done)
if [ -n "$unpublished" ]; then
  printf '%s\n' "$unpublished"
  exit 1
fi
