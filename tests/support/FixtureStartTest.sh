#!/usr/bin/env bash
# The fixtures' start: the ports they draw lie outside the kernel's ephemeral range, and a start that
# fails says why in the failing process's own words, at once, instead of trying again, and takes down the cluster
# it had started.
set -euo pipefail
ROOT=$(cd "$(dirname "$0")/../.." && pwd)
. "$ROOT/scripts/lib/pgcluster.sh"
dir=$(mktemp -d /tmp/qvfixturestart.XXXXXX)
chmod 755 "$dir"
holder=
cleanup() {
  [ -z "$holder" ] || kill "$holder" 2>/dev/null || true
  [ ! -d "$dir/paf" ] || { PAF_DIR=$dir/paf paf_stop; }
  [ ! -d "$dir/pg" ] || pg_stop "$dir/pg" immediate
  "$ROOT/tests/support/testdb" stop "$dir/env" >/dev/null 2>&1 || true
  rm -rf "$dir"
}
trap cleanup EXIT
fail() { echo "FAIL: $*" >&2; echo "--- what the start said:" >&2; cat "$dir/err" >&2 2>/dev/null || true; exit 1; }

# Every port drawn is outside the range the kernel gives outgoing connections, read here on its own.
read -r lo hi </proc/sys/net/ipv4/ip_local_port_range
for _ in $(seq 300); do
  p=$(fixture_port)
  { [ "$p" -ge 1024 ] && [ "$p" -le 65535 ] && { [ "$p" -lt "$lo" ] || [ "$p" -gt "$hi" ]; }; } ||
    fail "port $p lies in the ephemeral range $lo-$hi"
done

# A server that refuses its configuration: the fixture ends with its status and words, after one start.
cat >"$dir/server" <<'FAKE'
#!/usr/bin/env bash
# It reads the password as the real one does: gone before the fixture wrote it, it would fail the
# fixture's pipe (SIGPIPE) at random.
if [ "${1:-}" = hash-password ]; then cat >/dev/null; echo 'pbkdf2-sha256$200000$c2FsdA$aGFzaA'; exit 0; fi
echo x >>"$(dirname "$0")/starts"
# The folder of the configuration it was given is the cluster's the start made for it.
[ "${1:-}" != --config ] || dirname "$2" >"$(dirname "$0")/cluster"
echo "quorvane-server: o esquema /nao/existe não pode ser lido" >&2
exit 3
FAKE
chmod +x "$dir/server"
rc=0
"$ROOT/tests/support/testdb" start "$dir/env" "$dir/server" /nao/existe /nao/existe >/dev/null 2>"$dir/err" || rc=$?
[ "$rc" != 0 ] || fail "the fixture started with a server that exits at once"
grep -q "exited with status 3" "$dir/err" || fail "the server's exit status is not said"
grep -q "o esquema /nao/existe não pode ser lido" "$dir/err" || fail "the server's own words are not shown"
[ "$(wc -l <"$dir/starts")" = 1 ] || fail "the server was started $(wc -l <"$dir/starts") times for a fault no port explains"
# ... and takes down the cluster it had started for that server: its folder gone, none of its processes left.
cluster=$(cat "$dir/cluster")
[ ! -e "$cluster" ] || fail "the failed start left its cluster's folder $cluster"
for c in /proc/[0-9]*/cmdline; do
  ! tr '\0' ' ' 2>/dev/null <"$c" | grep -qF -- "$cluster/" || fail "the failed start left a process running on $cluster: $(tr '\0' ' ' <"$c")"
done

# PostgreSQL refusing a setting: its log's words reach the caller.
printf 'segredo\n' >"$dir/pw"
pg_init "$dir/pg" "$dir/pw"
rc=0
pg_start "$dir/pg" "$(fixture_port)" -c shared_buffers=muito 2>"$dir/err" || rc=$?
[ "$rc" != 0 ] || fail "PostgreSQL started with a setting it cannot read"
grep -q 'shared_buffers' "$dir/err" || fail "PostgreSQL's own words are not shown"
! pg_port_taken "$dir/pg" || fail "a refused setting was taken for a taken port"

# pg_auto_failover's monitor whose drawn port another process takes before it binds: made again on
# another port, its socket in its own folder (never the shared /var/run/postgresql, where another
# fixture's database of the same port, in another host's namespace, holds the lock).
if [ -x /usr/bin/pg_autoctl ]; then
  . "$ROOT/scripts/lib/autofailover.sh"
  on_host() { shift; "$@"; }
  # The holder says when it holds its port; a port another fixture had taken meanwhile (the draw only
  # probes) is drawn again, or the monitor could find it free later and the test blame the fixture.
  for _ in $(seq 20); do
    taken=$(fixture_port)
    rm -f "$dir/held"
    python3 -c 'import socket, sys, time
s = socket.socket(); s.bind(("127.0.0.1", int(sys.argv[1]))); s.listen(); open(sys.argv[2], "w").close(); time.sleep(600)' \
      "$taken" "$dir/held" 2>/dev/null &
    holder=$!
    while [ ! -e "$dir/held" ] && kill -0 "$holder" 2>/dev/null; do sleep 0.1; done
    [ ! -e "$dir/held" ] || break
    holder=
  done
  [ -n "$holder" ] || fail "no port of the fixtures' band could be held for the monitor's test"
  # The first draw is the port held; the next ones are the fixture's own (counted in a file: each
  # draw runs in a subshell).
  eval "real_$(declare -f fixture_port)"
  fixture_port() { echo x >>"$dir/draws"; if [ "$(wc -l <"$dir/draws")" = 1 ]; then echo "$taken"; else real_fixture_port; fi; }
  PAF_DIR=$dir/paf
  mkdir -p "$PAF_DIR"
  [ "$(id -u)" -ne 0 ] || chown postgres:postgres "$PAF_DIR"
  paf_on_free_port balanceador monitor "$PAF_DIR/monitor" paf_monitor 2>"$dir/err" ||
    fail "the monitor did not start on another port once its first was taken"
  [ "$PAF_PORT" != "$taken" ] || fail "the monitor was left on the port another process holds"
  grep -q "port $taken of monitor was taken meanwhile" "$dir/err" || fail "the taken port is not said"
  [ -S "$PAF_DIR/monitor/.s.PGSQL.$PAF_PORT" ] || fail "the monitor's socket is not in its own folder"
  [ ! -e "/var/run/postgresql/.s.PGSQL.$PAF_PORT" ] || fail "the monitor's socket is in the shared /var/run/postgresql"
fi
echo ok
