# A primary and its synchronous standby watched by pg_auto_failover (Debian's
# postgresql-15-auto-failover): a monitor and a keeper beside each database. When the primary is lost
# the monitor has the standby promoted, with no person acting, and a lost primary whose keeper runs
# again comes back as a standby. Sourced after pgcluster.sh, not run.
#
# The keepers and the monitor run as the clusters' owner with their state under PAF_DIR (their
# configuration, state and pid files go where XDG_* point: never the owner's home, which another
# checkout's fixture shares). The databases listen on 127.0.0.1 only; the keepers, the monitor's
# health checks and the standby's stream log in without a password from there (pg_auto_failover's
# own roles), every other role by its password. Each database's socket is the owner's default
# directory; a link to it in the data directory lets pg_psql reach it as it reaches the others.
#
# On hosts of their own (scripts/lib/hosts.sh) each keeper runs on its database's host (on_host sets
# HOST_NETNS and HOST_LISTEN, the address it is reached at) and the monitor on one of its own
# (PAF_MONITOR_NETNS, its address PAF_MONITOR_ADDR); PAF_NET is where pg_auto_failover's own roles
# log in from (127.0.0.1/32, or the hosts' network).

PAF_BIN=${PAF_BIN:-/usr/bin/pg_autoctl}

# paf COMMAND...: runs it as the clusters' owner, with pg_auto_failover's state under PAF_DIR, in the C
# locale (pg_autoctl reads pg_controldata's words, which another locale translates).
paf() { pg_as_owner env LANG=C.UTF-8 LC_ALL=C.UTF-8 PATH="$PGBIN:$PATH" XDG_CONFIG_HOME="$PAF_DIR/xdg" XDG_DATA_HOME="$PAF_DIR/xdg" \
  XDG_RUNTIME_DIR="$PAF_DIR/xdg" "$@"; }

# paf_keep NAME COMMAND...: runs a pg_autoctl service in a session of its own, its pid in
# PAF_DIR/NAME.pid and its words in PAF_DIR/NAME.log.
paf_keep() {
  local name=$1; shift
  paf setsid "$PAF_BIN" "$@" >"$PAF_DIR/$name.log" 2>&1 &
  echo $! >"$PAF_DIR/$name.pid"
}

# paf_state NODE: the state the monitor last heard from the node.
paf_state() {
  HOST_NETNS=${PAF_MONITOR_NETNS:-${HOST_NETNS:-}} paf "$PAF_BIN" show state --pgdata "$PAF_DIR/monitor" 2>/dev/null |
    awk -F'|' -v n="$1" '{ gsub(/ /, "", $1) } $1 == n { gsub(/ /, "", $6); print $6 }'
}

# paf_wait NODE STATE SECONDS
paf_wait() {
  for _ in $(seq $((${3} * 4))); do
    [ "$(paf_state "$1")" = "$2" ] && return 0
    sleep 0.25
  done
  echo "pg_auto_failover: node $1 did not reach $2 in $3 s (now: $(paf_state "$1"))" >&2
  return 1
}

# paf_link DATADIR PORT: the socket's link in the data directory, for pg_psql.
paf_link() { pg_as_owner ln -sf "/var/run/postgresql/.s.PGSQL.$2" "$1/.s.PGSQL.$2"; }

# paf_monitor PORT: the monitor, in PAF_DIR/monitor. Its health checks look every second and give a
# node up after four without an answer, so a standby takes over within seconds of its primary's loss.
paf_monitor() {
  local port=$1 addr=${HOST_LISTEN:-127.0.0.1}
  PAF_MONITOR_PORT=$port PAF_MONITOR_ADDR=$addr PAF_MONITOR_NETNS=${HOST_NETNS:-}
  mkdir -p "$PAF_DIR/xdg"
  if [ "$(id -u)" -eq 0 ]; then chown postgres:postgres "$PAF_DIR" "$PAF_DIR/xdg"; fi
  paf "$PAF_BIN" create monitor --pgdata "$PAF_DIR/monitor" --pgport "$port" --hostname "$addr" --auth trust \
    --no-ssl >"$PAF_DIR/monitor-create.log" 2>&1 || { start_failed "the pg_auto_failover monitor" "" "$PAF_DIR/monitor-create.log"; return 1; }
  # pg_autoctl starts the monitor listening everywhere unless told otherwise.
  paf "$PAF_BIN" config set --pgdata "$PAF_DIR/monitor" postgresql.listen_addresses "$addr" >/dev/null
  pg_as_owner tee -a "$PAF_DIR/monitor/postgresql.auto.conf" >/dev/null <<CONF
pgautofailover.health_check_period = 1000
pgautofailover.health_check_timeout = 1000
pgautofailover.health_check_max_retries = 1
pgautofailover.health_check_retry_delay = 500
pgautofailover.node_considered_unhealthy_timeout = 4000
CONF
  paf_keep monitor run --pgdata "$PAF_DIR/monitor"
  for _ in $(seq 120); do
    paf "$PAF_BIN" show state --pgdata "$PAF_DIR/monitor" >/dev/null 2>&1 && return 0
    sleep 0.25
  done
  start_failed "the pg_auto_failover monitor" "$(cat "$PAF_DIR/monitor.pid")" "$PAF_DIR/monitor.log"
  return 1
}

# paf_node DATADIR PORT NAME STATE: a database and its keeper, registered with the monitor; the
# first stands alone ("single") until the next joins as its synchronous standby ("secondary").
paf_node() {
  local data=$1 port=$2 name=$3 state=$4 addr=${HOST_LISTEN:-127.0.0.1}
  mkdir -p "$(dirname "$data")"
  if [ "$(id -u)" -eq 0 ]; then chown postgres:postgres "$(dirname "$data")"; fi
  paf_keep "$name" create postgres --pgdata "$data" --pgport "$port" --hostname "$addr" --listen "$addr" \
    --auth trust --no-ssl --monitor "postgres://autoctl_node@${PAF_MONITOR_ADDR:-127.0.0.1}:$PAF_MONITOR_PORT/pg_auto_failover?sslmode=disable" \
    --name "$name" --run
  paf_wait "$name" "$state" 120 || { tail -n 20 "$PAF_DIR/$name.log" >&2; return 1; }
  paf_link "$data" "$port"
}

# paf_hba DATADIR PORT: who logs in how, before the standby copies it: the owner by its system
# user over the socket; pg_auto_failover's roles (the standby's stream, the monitor's health
# checks, a rejoining node's rewind) from 127.0.0.1 without a password; every other role by its
# password. pg_auto_failover adds its own lines after these.
paf_hba() {
  local own=trust net=${PAF_NET:-127.0.0.1/32}
  [ "$(id -u)" -ne 0 ] || own=peer
  pg_as_owner tee "$1/pg_hba.conf" >/dev/null <<HBA
local all postgres $own
local all all scram-sha-256
host replication pgautofailover_replicator $net trust
host all pgautofailover_replicator $net trust
host all pgautofailover_monitor $net trust
host all all $net scram-sha-256
HBA
  pg_psql "$1" "$2" "SELECT pg_reload_conf()" >/dev/null
}

# paf_rejoin NAME DATADIR: a lost node's keeper started again; it comes back as a standby.
paf_rejoin() { paf_keep "$1" run --pgdata "$2"; }

# paf_keeper DATADIR: the pid of that database's keeper (the leader of a session its services,
# its postmaster and every process of both belong to), from the keeper's own pid file.
paf_keeper() { head -n 1 "$PAF_DIR/xdg/pg_autoctl$1/pg_autoctl.pid" 2>/dev/null || true; }

# paf_stop: every keeper and the monitor, and their databases.
paf_stop() {
  local f sid sessions=()
  while read -r f; do
    sid=$(head -n 1 "$f")
    [ -n "$sid" ] && sessions+=("$sid")
  done < <(find "$PAF_DIR/xdg" -name pg_autoctl.pid 2>/dev/null)
  for sid in "${sessions[@]}"; do pkill -TERM -s "$sid" 2>/dev/null || true; done
  for _ in $(seq 50); do
    local left=0
    for sid in "${sessions[@]}"; do pgrep -s "$sid" >/dev/null && left=1; done
    [ "$left" = 0 ] && break
    sleep 0.1
  done
  for sid in "${sessions[@]}"; do pkill -9 -s "$sid" 2>/dev/null || true; done
}
