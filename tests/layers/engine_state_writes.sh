#!/bin/sh
# Fails when a window or the shell changes the engine's slot, playback, set or run state or
# its settings itself instead of calling the engine's operations: an assignment, an
# increment, a copy into it or a reference to it that is not const. Run from src/.
state='playing|forward|selected_slot|monitored_track|time_multiplier|stop_requested|aircraft_count|track_file_loaded|slots|set_table|last_loaded_set|current_airport|settings|auto_load_active|windows_built'
lvalue="(^|[^.>_[:alnum:]])($state)(\\[[^]]*\\])*(\\.[[:alnum:]_]+(\\[[^]]*\\])*)*"
found=$(grep -rnE \
  -e "$lvalue[[:space:]]*([-+*/%|&^]|<<|>>)?=([^=]|\$)" \
  -e "$lvalue[[:space:]]*(\\+\\+|--)" \
  -e "(\\+\\+|--)[[:space:]]*($state)([^[:alnum:]_]|\$)" \
  -e "(CopyBounded|memcpy|memset|memmove|strcpy|strncpy|snprintf)\\([[:space:]]*($state)([^[:alnum:]_]|\$)" \
  -e "(^|[^[:alnum:]_])(TrackSlot|SetEntry)[[:space:]]*&" \
  ui widgets shell | grep -vE "const (TrackSlot|SetEntry)[[:space:]]*&")
if [ -n "$found" ]; then
  echo "Engine state changed outside the engine's operations:"
  printf "%s\n" "$found"
  exit 1
fi
