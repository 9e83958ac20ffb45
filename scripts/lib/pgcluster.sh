# PostgreSQL 15 cluster helpers shared by scripts/run and the test fixture (sourced, not run).
# As root the cluster runs as the postgres user (initdb refuses root); otherwise as the caller.
# HOST_NETNS: the network namespace its commands run in (a host of its own, scripts/lib/hosts.sh).
PGBIN=${PGBIN:-/usr/lib/postgresql/15/bin}

pg_as_owner() {
  local in=()
  [ -z "${HOST_NETNS:-}" ] || in=(nsenter --net=/run/netns/"$HOST_NETNS")
  if [ "$(id -u)" -eq 0 ]; then "${in[@]}" runuser -u postgres -- "$@"; else "${in[@]}" "$@"; fi
}

# pg_free_port START: the first port from START on that nothing listens on.
pg_free_port() {
  local p=$1
  while (exec 3<>"/dev/tcp/127.0.0.1/$p") 2>/dev/null; do p=$((p + 1)); done
  echo "$p"
}

# The test fixtures' ports lie outside the kernel's ephemeral range: a port inside it can become the
# local end of any outgoing connection between the probe and the bind, or still be held by one in
# TIME_WAIT, and a probe sees neither; outside it only a listener takes a port, and a probe sees that.
# The band above the range is taken, or the one below it where too little is left above.
fixture_port_band() {
  local lo hi
  read -r lo hi </proc/sys/net/ipv4/ip_local_port_range
  if [ $((65535 - hi)) -ge 1000 ]; then
    echo "$((hi + 1)) 65535"
  elif [ $((lo - 10000)) -ge 1000 ]; then
    echo "10000 $((lo - 1))"
  else
    echo "no band of ports outside the kernel's ephemeral range ($lo-$hi in /proc/sys/net/ipv4/ip_local_port_range) is left for the test fixtures" >&2
    return 1
  fi
}

# fixture_port: a port of that band nothing listens on, drawn at random so that fixtures of several
# checkouts started at once seldom probe the same one.
fixture_port() {
  local band lo hi p
  band=$(fixture_port_band) || return 1
  read -r lo hi <<<"$band"
  for _ in $(seq 200); do
    p=$((lo + (RANDOM * 32768 + RANDOM) % (hi - lo + 1)))
    (exec 3<>"/dev/tcp/127.0.0.1/$p") 2>/dev/null || { echo "$p"; return 0; }
  done
  echo "no free port in $lo-$hi after 200 draws" >&2
  return 1
}

# ours PID TEXT: true while PID is still a process whose command line holds TEXT (the file it was
# started with): a process that has ended may have left its number to another's, which a stop by the
# remembered number would end instead (another fixture's server, killed as it started).
ours() { local c; [ -n "$1" ] && c=$(tr '\0' ' ' 2>/dev/null <"/proc/$1/cmdline") && [[ $c == *"$2"* ]]; }

# start_failed WHAT [PID] LOG...: says on standard error that WHAT did not start and, given its PID,
# whether it exited (with what status) or runs without being ready; then the last lines of each LOG,
# the process's own words.
start_failed() {
  local what=$1 pid=$2 status; shift 2
  if [ -z "$pid" ]; then
    echo "$what did not start" >&2
  elif ! kill -0 "$pid" 2>/dev/null; then
    wait "$pid" 2>/dev/null && status=0 || status=$?
    echo "$what did not start: it exited with status $status" >&2
  else
    echo "$what did not start: it runs but was not ready in time" >&2
  fi
  for log in "$@"; do
    [ -s "$log" ] || continue
    echo "--- the last lines of $log:" >&2
    tail -n 30 "$log" >&2
  done
}

# pg_init DATADIR SUPERPASSWORD_FILE: a new cluster; loopback TCP needs a password, the socket
# (in the data folder, reachable by the owner only) does not. Started from /, as the psql runs below.
pg_init() {
  local data=$1 pwfile=$2
  mkdir -p "$data"
  chmod 700 "$data"
  if [ "$(id -u)" -eq 0 ]; then chown postgres:postgres "$data" "$pwfile"; fi
  (cd / && pg_as_owner "$PGBIN/initdb" -D "$data" -U postgres --pwfile="$pwfile" \
    --auth-local=trust --auth-host=scram-sha-256 -E UTF8 --locale=C.UTF-8 >/dev/null)
}

# pg_allow_net DATADIR NETWORK: clients and standbys of that network (CIDR) log in by password.
pg_allow_net() {
  printf 'host all all %s scram-sha-256\nhost replication all %s scram-sha-256\n' "$2" "$2" >>"$1/pg_hba.conf"
}

# What one backend may take of the machine beside the cluster's shared memory, in MiB: its address
# space is bounded when the postmaster starts (RLIMIT_AS, which every backend inherits), so a
# statement that builds past it fails alone with "out of memory" (53200), gives back what it took and
# leaves the other sessions and the host as they were. Counted on top of shared_buffers and 256 MiB
# of the server's own code and maps.
PG_BACKEND_MEMORY_MB=${PG_BACKEND_MEMORY_MB:-1024}

# pg_backend_limit_kb [extra server options]: that bound in KiB, with the shared_buffers the options
# give (PostgreSQL's 128MB otherwise).
pg_backend_limit_kb() {
  local shared=128 opt
  for opt in "$@"; do
    case $opt in
    shared_buffers=*MB) shared=${opt#shared_buffers=}; shared=${shared%MB} ;;
    shared_buffers=*GB) shared=${opt#shared_buffers=}; shared=$((${shared%GB} * 1024)) ;;
    esac
  done
  echo $(((shared + 256 + PG_BACKEND_MEMORY_MB) * 1024))
}

# pg_start DATADIR PORT [extra server options]; it listens on HOST_LISTEN (127.0.0.1), each backend
# within PG_BACKEND_MEMORY_MB.
pg_start() {
  local data=$1 port=$2 limit; shift 2
  limit=$(pg_backend_limit_kb "$@")
  (ulimit -v "$limit" && cd / && pg_as_owner "$PGBIN/pg_ctl" -D "$data" -l "$data/server.log" -w -t 60 \
    -o "-p $port -k $data -c listen_addresses=${HOST_LISTEN:-127.0.0.1} $*" start >/dev/null) \
    || { start_failed "PostgreSQL in $data (port $port)" "" "$data/server.log"; return 1; }
}

# pg_port_taken DATADIR: whether the last start failed only because its port was taken meanwhile.
pg_port_taken() { tail -n 20 "$1/server.log" 2>/dev/null | grep -q 'could not bind\|Address already in use'; }

# pg_start_fixture DATADIR ERRFILE [extra server options]: pg_start on a port of the fixtures' band
# (fixture_port), which it sets in $port. A free port can be taken by another fixture between the
# probe and the bind (test runs of several checkouts side by side): another is tried then, and any
# other failure stops the start at once, PostgreSQL's words on standard error.
pg_start_fixture() {
  local data=$1 err=$2 try; shift 2
  for try in 1 2 3 4 5; do
    port=$(fixture_port)
    pg_start "$data" "$port" "$@" 2>"$err" && return 0
    if [ "$try" -eq 5 ] || ! pg_port_taken "$data"; then cat "$err" >&2; return 1; fi
  done
}

pg_running() { pg_as_owner "$PGBIN/pg_ctl" -D "$1" status >/dev/null 2>&1; }

pg_stop() { pg_as_owner "$PGBIN/pg_ctl" -D "$1" -m "${2:-fast}" -w stop >/dev/null 2>&1 || true; }

# pg_psql DATADIR PORT SQL...: runs statements as the superuser over the private socket. The psql runs
# of these helpers start from /: the cluster's owner may not enter the caller's folder (a checkout
# under another user's /tmp folder), and psql says so at every start.
pg_psql() {
  local data=$1 port=$2; shift 2
  local args=()
  for s in "$@"; do args+=(-c "$s"); done
  (cd / && pg_as_owner psql -X -q -h "$data" -p "$port" -U postgres -d postgres -v ON_ERROR_STOP=1 "${args[@]}")
}

# pg_privileges DATADIR PORT DATABASE OWNER [ROLE...]: takes from PUBLIC, as the superuser, what only
# it can (server/privilegios.sql) and gives it to the schema owner, and bounds what one statement of
# each program ROLE may take of the server; read on standard input, so the postgres user needs no
# access to the checkout.
pg_privileges() {
  local data=$1 port=$2 db=$3 owner=$4; shift 4
  local roles
  roles=$(IFS=,; echo "$*")
  (cd / && pg_as_owner psql -X -q -h "$data" -p "$port" -U postgres -d "$db" -v ON_ERROR_STOP=1 -v dono="$owner" \
    ${roles:+-v papeis="$roles"}) <"$(dirname "${BASH_SOURCE[0]}")/../../server/privilegios.sql" >/dev/null
}

# pg_first_password DATADIR PORT DATABASE COMPANY LOGIN HASH: gives a seeded user its password's
# hash, as the superuser: the server sets a first password only with its user (the registration, a
# branch), so a development database's seeded user gets one here. Read on standard input.
pg_first_password() {
  printf "INSERT INTO sigilo.usuario_credencial (usu_cd_usuario, cre_ds_hash, cre_dt_alteracao) SELECT usu_cd_usuario, '%s', now() FROM public.usuario WHERE usu_cd_empresa = %s AND usu_ds_login = '%s' ON CONFLICT (usu_cd_usuario) DO UPDATE SET cre_ds_hash = EXCLUDED.cre_ds_hash, cre_dt_alteracao = now()\n" \
    "$6" "$4" "$5" | (cd / && pg_as_owner psql -X -q -h "$1" -p "$2" -U postgres -d "$3" -v ON_ERROR_STOP=1 >/dev/null)
}

random_secret() { head -c 24 /dev/urandom | base64 | tr -d '/+=' | head -c 32; }

# The primary's options for streaming to hot standbys: hot_standby_feedback on the standbys keeps
# the primary's clean-up from cancelling their long reads.
PG_PRIMARY_OPTS="-c wal_level=replica -c max_wal_senders=10 -c max_replication_slots=10"

# pg_replication_role DATADIR PORT ROLE PASSWORD: the role the standbys stream as.
pg_replication_role() {
  pg_psql "$1" "$2" "CREATE ROLE $3 REPLICATION LOGIN PASSWORD '$4'"
}

# pg_standby DATADIR PRIMARYPORT SLOT ROLE PASSWORD [PRIMARYHOST]: a hot standby copied from the running primary
# (pg_basebackup -R writes its connection to the primary; -C -S a replication slot of its own, so the
# primary keeps the WAL it has not received yet). Started with pg_start and hot_standby_feedback=on.
pg_standby() {
  local data=$1 port=$2 slot=$3 role=$4 pw=$5 host=${6:-127.0.0.1}
  mkdir -p "$data"; chmod 700 "$data"
  if [ "$(id -u)" -eq 0 ]; then chown postgres:postgres "$data"; fi
  pg_as_owner env PGPASSWORD="$pw" pg_basebackup -h "$host" -p "$port" -U "$role" -D "$data" -R -C -S "$slot" \
    -X stream -c fast 2>&1 >/dev/null | { grep -v 'skipping special file' >&2 || true; }
}
