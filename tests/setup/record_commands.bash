# Sourced by every bash script of a test run (through BASH_ENV) and by ./volantra itself:
# writes each outside program that a script of the checkout runs to VOLANTRA_COMMAND_LOG, once
# a shell, for the package check (package_lists_check.sh beside this file), which finds the
# files and their packages. Scripts of the system are left alone.
[ -n "${VOLANTRA_COMMAND_LOG:-}" ] && [ -n "${VOLANTRA_SOURCE_DIR:-}" ] || return 0
case "$(realpath -- "$0" 2>/dev/null)" in
  "$VOLANTRA_SOURCE_DIR"/*) ;;
  *) return 0 ;;
esac

declare -gA volantra_known_words=()
while read -r volantra_word; do volantra_known_words[$volantra_word]=1; done < <(compgen -b; compgen -k)
unset volantra_word

# The program of a simple command: its first word, the value of a lone "$variable", or, after a
# wrapper such as timeout or env, the first word that is no option, duration or assignment.
volantra_record_command() {
  local word=${BASH_COMMAND%%[[:space:]]*}
  case "$word" in
    timeout | env | nice | nohup | setsid | stdbuf | xargs)
      local -a words
      read -r -a words <<<"$BASH_COMMAND"
      local i=1
      while [[ $i -lt ${#words[@]} && (${words[$i]} == -* || ${words[$i]} == *=* || ${words[$i]} =~ ^[0-9.]+[smhd]?$) ]]; do
        i=$((i + 1))
      done
      word=${words[$i]:-}
      ;;
  esac
  if [[ $word =~ ^\"?\$\{?([A-Za-z_][A-Za-z0-9_]*)\}?\"?$ ]]; then
    word=${!BASH_REMATCH[1]:-}
  fi
  [[ -n $word && -z ${volantra_known_words[$word]:-} ]] || return 0
  volantra_known_words[$word]=1
  [[ $word != *[\$\`\'\"\(\)=\<\>\|\&\;]* ]] && ! declare -F -- "$word" >/dev/null || return 0
  printf '%s\t%s\n' "$PWD" "$word" >>"$VOLANTRA_COMMAND_LOG"
}
set -T
trap 'volantra_record_command 2>/dev/null || true' DEBUG
