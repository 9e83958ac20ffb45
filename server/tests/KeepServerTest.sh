#!/usr/bin/env bash
# The watcher scripts/run starts the application server under: a server that dies is started again
# and the log says so; one that dies at its start is left down; stopping the watcher stops the server.
set -euo pipefail
ROOT=$(cd "$(dirname "$0")/../.." && pwd)
dir=$(mktemp -d)
trap 'rm -rf "$dir"' EXIT
fail() { echo "FAIL: $*" >&2; echo "--- log:" >&2; cat "$dir/log" >&2 2>/dev/null || true; exit 1; }

# A stand-in server: each start is counted; what it does is read from the file named by its turn.
cat >"$dir/server" <<'FAKE'
#!/usr/bin/env bash
dir=$(dirname "$0")
n=$(( $(cat "$dir/starts" 2>/dev/null || echo 0) + 1 ))
echo "$n" >"$dir/starts"
echo "$$" >"$dir/pid"
echo "listening"
exec bash -c "$(cat "$dir/turn$n" 2>/dev/null || echo 'sleep 600')"
FAKE
chmod +x "$dir/server"

wait_for() {  # wait_for SECONDS COMMAND...
  local until=$((SECONDS + $1)); shift
  until "$@"; do [ $SECONDS -lt $until ] || return 1; sleep 0.1; done
}

# The first server dies after four seconds (status 3) and is started again; the second dies at once
# (status 4) and is left down, and the watcher ends. The watcher counts whole seconds, so the
# least uptime leaves a loaded machine two of them to start a server that dies at once.
echo 'sleep 4; exit 3' >"$dir/turn1"
echo 'exit 4' >"$dir/turn2"
QUORVANE_MIN_UPTIME=3 "$ROOT/scripts/lib/keep-server" "$dir/server" "$dir/server.json" "$dir/out" "$dir/log" &
watcher=$!
wait_for 20 grep -qs "ended at start (status 4); not restarting" "$dir/log" || fail "the second death was not reported"
grep -q "the application server ended (status 3); starting it again" "$dir/log" || fail "the restart was not reported"
[ "$(cat "$dir/starts")" = 2 ] || fail "started $(cat "$dir/starts") times, expected 2"
wait_for 5 bash -c "! kill -0 $watcher 2>/dev/null" || fail "the watcher kept running after a death at start"
rc=0; wait "$watcher" || rc=$?
[ "$rc" = 1 ] || fail "the watcher ended with status $rc, expected 1"

# Stopping the watcher stops its server.
rm -f "$dir/starts" "$dir/log" "$dir/pid" "$dir"/turn*
"$ROOT/scripts/lib/keep-server" "$dir/server" "$dir/server.json" "$dir/out" "$dir/log" &
watcher=$!
wait_for 10 test -s "$dir/pid" || fail "the server did not start"
wait_for 10 bash -c "kill -0 \$(cat '$dir/pid') 2>/dev/null" || fail "the server is not running"
server=$(cat "$dir/pid")
kill -TERM "$watcher"
wait_for 10 bash -c "! kill -0 $server 2>/dev/null" || { kill "$server"; fail "the server outlived its watcher"; }
wait "$watcher" || fail "the watcher did not end cleanly when stopped"
echo "ok"
