# Pid files of the processes scripts/run starts (sourced, not run). A recorded pid may belong to
# another program by the time it is read (the stand-in ended and the kernel gave its number away), so
# a pid file holds the process's start time beside its number, and a pid counts as ours only while
# that same process runs the program the caller names.

# pid_start_time PID: the process's start time in clock ticks since boot (field 22 of /proc/PID/stat;
# the fields are counted after the command name, which may itself hold spaces and parentheses).
pid_start_time() {
  local stat
  stat=$(cat "/proc/$1/stat" 2>/dev/null) || return 1
  stat=${stat##*) }
  set -- $stat
  [ -n "${20:-}" ] && echo "${20}"
}

# pid_record FILE PID: records PID and its start time in FILE.
pid_record() {
  echo "$2 $(pid_start_time "$2" || echo 0)" >"$1"
}

# pid_ours FILE NAME: prints the recorded pid while that process still runs and its command line
# names NAME; fails otherwise. A file written before start times were recorded holds the pid alone:
# the command line decides.
pid_ours() {
  local pid='' started='' now cmd
  [ -f "$1" ] || return 1
  read -r pid started <"$1" || [ -n "${pid:-}" ] || return 1
  [[ "$pid" =~ ^[1-9][0-9]*$ ]] || return 1
  kill -0 "$pid" 2>/dev/null || return 1
  cmd=$(tr '\0' ' ' <"/proc/$pid/cmdline" 2>/dev/null) || return 1
  [[ "$cmd" == *"$2"* ]] || return 1
  if [ -n "${started:-}" ]; then
    now=$(pid_start_time "$pid") || return 1
    [ "$now" = "$started" ] || return 1
  fi
  echo "$pid"
}
