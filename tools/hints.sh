# The commands the scripts print for the user to run next (sourced by run.sh, test.sh and
# tools/setup.sh, first of all, so that it sees the variables as the user gave them). A hint is
# meant to be copied and pasted: it repeats the variables the user gave, names the script as it
# was started, and quotes every word that the shell would otherwise split or expand (a clone
# under "My projects", a build folder with a space).

# The variables the scripts read from the user, as given (set and not empty).
QV_GIVEN=()
for qv_var in BUILD_DIR BUILD_TYPE QV_WERROR QV_XVFB QV_BENCH QT_QPA_PLATFORM; do
  if [ -n "${!qv_var:-}" ]; then QV_GIVEN+=("$qv_var=${!qv_var}"); fi
done
unset qv_var

# A word as the shell reads it back: as it is when it holds nothing the shell treats specially,
# else in single quotes (a quote inside becomes '\'').
qv_quote() {
  if [[ "$1" =~ ^[A-Za-z0-9_./:=+,@%-]+$ ]]; then
    printf '%s' "$1"
  else
    printf "'%s'" "${1//\'/\'\\\'\'}"
  fi
}

# NAME=value with the value quoted.
qv_assign() {
  printf '%s=%s' "${1%%=*}" "$(qv_quote "${1#*=}")"
}

# The command that started this, as it was typed (a bare name gets "./"): the given variables,
# each NAME=value argument in place of the given one of that name or after them, then the script.
qv_again() {
  local self="$0" words=() g a
  case "$self" in */*) ;; *) self="./$self" ;; esac
  for g in "${QV_GIVEN[@]}"; do
    for a in "$@"; do
      if [ "${a%%=*}" = "${g%%=*}" ]; then g="$a"; fi
    done
    words+=("$(qv_assign "$g")")
  done
  for a in "$@"; do
    case " ${QV_GIVEN[*]%%=*} " in *" ${a%%=*} "*) ;; *) words+=("$(qv_assign "$a")") ;; esac
  done
  words+=("$(qv_quote "$self")")
  echo "${words[*]}"
}
