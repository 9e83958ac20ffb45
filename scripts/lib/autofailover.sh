# A primary and its synchronous standby watched by pg_auto_failover (Debian's
# postgresql-15-auto-failover): a monitor and a keeper beside each database. When the primary is lost
# the monitor has the standby promoted, with no person acting, and a lost primary whose keeper runs
# again comes back as a standby. Sourced after pgcluster.sh, not run.
#
# The keepers and the monitor run as the clusters' owner with their state under PAF_DIR (their
# configuration, state and pid files go where XDG_* point: never the owner's home, which another
# checkout's fixture shares). The databases listen on 127.0.0.1 only; the keepers, the monitor's
# health checks and the standby's stream log in without a password from there (pg_auto_failover's
# own roles), every other role by its password. Each database's socket is in its own data directory:
# in the shared /var/run/postgresql another fixture's database on the same port, in another host's
# namespace, holds the socket's lock. Its configuration includes ../socket.conf, a file beside the
# data directory that says where: a standby copies the include with the rest of the primary's folder,
# not the file, and so finds its own (pg_autoctl reaches each database where its postmaster says).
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

# paf_keep NAME DATADIR COMMAND...: runs a pg_autoctl service of that database in a session of its
# own, reaching it over the socket in its folder; its pid in PAF_DIR/NAME.pid, its words in
# PAF_DIR/NAME.log.
paf_keep() {
  local name=$1 data=$2; shift 2
  paf setsid env PGHOST="$data" "$PAF_BIN" "$@" >"$PAF_DIR/$name.log" 2>&1 &
  echo $! >"$PAF_DIR/$name.pid"
}

# paf_state NODE: the state the monitor last heard from the node.
paf_state() {
  HOST_NETNS=${PAF_MONITOR_NETNS:-${HOST_NETNS:-}} paf "$PAF_BIN" show state --pgdata "$PAF_DIR/monitor" 2>/dev/null |
    awk -F'|' -v n="$1" '{ gsub(/ /, "", $1) } $1 == n { gsub(/ /, "", $6); print $6 }'
}

# paf_wait NODE STATE SECONDS [DATADIR]: given the node's folder, it gives up at once when the
# node's database could not take its port.
paf_wait() {
  for _ in $(seq $((${3} * 4))); do
    [ "$(paf_state "$1")" = "$2" ] && return 0
    [ -z "${4:-}" ] || ! paf_port_taken "$1" "$4" || { echo "pg_auto_failover: node $1's port was taken" >&2; return 1; }
    sleep 0.25
  done
  echo "pg_auto_failover: node $1 did not reach $2 in $3 s (now: $(paf_state "$1"))" >&2
  return 1
}

# paf_socket_dir DATADIR: that database's socket in its own folder, told by the file beside it.
paf_socket_dir() {
  echo "unix_socket_directories = '$1'" | pg_as_owner tee "$(dirname "$1")/socket.conf" >/dev/null
}

# paf_initdb DATADIR: a new cluster for pg_autoctl to take as it finds it, its socket in its folder
# (pg_autoctl's own initdb leaves it in the shared directory).
paf_initdb() {
  pg_as_owner "$PGBIN/initdb" -D "$1" -U postgres --auth=trust -E UTF8 --locale=C.UTF-8 >/dev/null &&
    echo "include_if_exists = '../socket.conf'" | pg_as_owner tee -a "$1/postgresql.conf" >/dev/null
}

# paf_port_taken NAME DATADIR: whether that node's database (or the monitor's) did not start only
# because another took its port between the probe and the bind.
paf_port_taken() {
  grep -qs 'could not bind\|Address already in use\|could not create any TCP/IP sockets\|lock file .* already exists' \
    "$PAF_DIR/$1.log" "$PAF_DIR/$1-create.log" "$2/startup.log" "$2"/log/*
}

# paf_forget NAME DATADIR: a node that did not start put away, to be made again on another port: its
# keeper's session ended, the node dropped from the monitor, its folder and pg_autoctl's state gone.
paf_forget() {
  local sid
  sid=$(paf_keeper "$2")
  [ -z "$sid" ] || pkill -9 -s "$sid" 2>/dev/null || true
  [ "$1" = monitor ] || HOST_NETNS=${PAF_MONITOR_NETNS:-${HOST_NETNS:-}} paf "$PAF_BIN" drop node --force \
    --monitor "$(paf_monitor_url)" --formation default --name "$1" >/dev/null 2>&1 || true
  rm -rf "$2" "$PAF_DIR/xdg/pg_autoctl$2" "$PAF_DIR/$1.log" "$PAF_DIR/$1-create.log"
}

# paf_on_free_port HOST NAME DATADIR COMMAND [ARGS...]: on_host HOST COMMAND PORT ARGS... (the
# caller's on_host) on a free port, tried again on another while the port was taken between the
# probe and the bind; the port it took in PAF_PORT.
paf_on_free_port() {
  local host=$1 name=$2 data=$3 cmd=$4; shift 4
  for try in 1 2 3 4 5; do
    PAF_PORT=$(fixture_port) || return 1
    on_host "$host" "$cmd" "$PAF_PORT" "$@" && return 0
    paf_port_taken "$name" "$data" && [ "$try" -lt 5 ] || return 1
    echo "pg_auto_failover: port $PAF_PORT of $name was taken meanwhile; again on another" >&2
    paf_forget "$name" "$data"
  done
}

paf_monitor_url() { echo "postgres://autoctl_node@${PAF_MONITOR_ADDR:-127.0.0.1}:$PAF_MONITOR_PORT/pg_auto_failover?sslmode=disable"; }

# paf_monitor PORT: the monitor, in PAF_DIR/monitor. Its health checks look every second and give a
# node up after four without an answer, so a standby takes over within seconds of its primary's loss.
paf_monitor() {
  local port=$1 addr=${HOST_LISTEN:-127.0.0.1}
  PAF_MONITOR_PORT=$port PAF_MONITOR_ADDR=$addr PAF_MONITOR_NETNS=${HOST_NETNS:-}
  mkdir -p "$PAF_DIR/xdg"
  if [ "$(id -u)" -eq 0 ]; then chown postgres:postgres "$PAF_DIR" "$PAF_DIR/xdg"; fi
  paf_socket_dir "$PAF_DIR/monitor"
  paf_initdb "$PAF_DIR/monitor" || { start_failed "the pg_auto_failover monitor's database" "" /dev/null; return 1; }
  paf env PGHOST="$PAF_DIR/monitor" "$PAF_BIN" create monitor --pgdata "$PAF_DIR/monitor" --pgport "$port" --hostname "$addr" --auth trust \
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
  paf_keep monitor "$PAF_DIR/monitor" run --pgdata "$PAF_DIR/monitor"
  for _ in $(seq 120); do
    paf "$PAF_BIN" show state --pgdata "$PAF_DIR/monitor" >/dev/null 2>&1 && return 0
    ! paf_port_taken monitor "$PAF_DIR/monitor" || break
    sleep 0.25
  done
  start_failed "the pg_auto_failover monitor" "$(cat "$PAF_DIR/monitor.pid")" "$PAF_DIR/monitor.log"
  return 1
}

# paf_node PORT DATADIR NAME STATE [OPTION...]: a database and its keeper, registered with the
# monitor; the first stands alone ("single") until the next joins as its synchronous standby
# ("secondary"), which pg_auto_failover copies from the primary (its socket setting with it). The
# keeper reaches its database over the socket in the data directory (PGHOST). The options go to
# pg_autoctl create postgres.
paf_node() {
  local port=$1 data=$2 name=$3 state=$4 addr=${HOST_LISTEN:-127.0.0.1}
  shift 4
  mkdir -p "$(dirname "$data")"
  if [ "$(id -u)" -eq 0 ]; then chown postgres:postgres "$(dirname "$data")"; fi
  paf_socket_dir "$data"
  [ "$state" != single ] || paf_initdb "$data" || return 1
  paf_keep "$name" "$data" create postgres --pgdata "$data" --pgport "$port" --hostname "$addr" \
    --listen "$addr" --auth trust --no-ssl --monitor "$(paf_monitor_url)" --name "$name" "$@" --run
  paf_wait "$name" "$state" 120 "$data" || { tail -n 20 "$PAF_DIR/$name.log" >&2; return 1; }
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
paf_rejoin() { paf_keep "$1" "$2" run --pgdata "$2"; }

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
