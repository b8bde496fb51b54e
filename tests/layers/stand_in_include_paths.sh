#!/bin/sh
# Fails when code that ships (the modules, the recorder, vld and what they share) is compiled
# with a folder of the simulator stand-in on its include path.
#   stand_in_include_paths.sh COMPILE_COMMANDS SOURCE_DIR
awk -v source="$2" '
  /"command":/ { command = $0 }
  /"file":/ {
    file = $0
    sub(/.*"file": *"/, "", file); sub(/".*/, "", file)
    if (index(file, source "/src/") != 1 && index(file, source "/recorder/") != 1 &&
        index(file, source "/tools/vld/") != 1 && index(file, source "/common/") != 1) next
    ++checked
    rest = command
    while (match(rest, /-(I|isystem ?)[^ "]+/)) {
      folder = substr(rest, RSTART, RLENGTH)
      sub(/^-(I|isystem ?)/, "", folder)
      if (folder == source "/sim" || index(folder, source "/sim/") == 1) {
        print file " is compiled with " folder " on its include path"
        failed = 1
      }
      rest = substr(rest, RSTART + RLENGTH)
    }
  }
  END {
    if (checked == 0) { print "no shipped source in the compile commands"; exit 1 }
    exit failed
  }' "$1"
