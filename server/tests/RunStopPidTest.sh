#!/usr/bin/env bash
# `scripts/run stop` kills a stand-in only while its recorded pid is still that stand-in: a pid given
# away to another program since (same number, another start time or another command) is left running,
# and its stale file removed.
set -euo pipefail
ROOT=$(cd "$(dirname "$0")/../.." && pwd)
dir=$(mktemp -d)
pids=()
cleanup() { for p in "${pids[@]}"; do kill "$p" 2>/dev/null || true; done; rm -rf "$dir"; }
trap cleanup EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }
. "$ROOT/scripts/lib/pidfile.sh"

# A stand-in under its real name, and a program that is not one.
mkdir -p "$dir/bin" "$dir/root/Servidor"
printf '#!/usr/bin/env bash\nexec -a "$(basename "$0")" sleep 600\n' >"$dir/bin/quorvane-fake-cnpj"
cp "$dir/bin/quorvane-fake-cnpj" "$dir/bin/quorvane-fake-cep"
chmod +x "$dir/bin/"*
SRV=$dir/root/Servidor

# The CNPJ stand-in recorded as scripts/run records it: stopped.
"$dir/bin/quorvane-fake-cnpj" & cnpj=$!; pids+=("$cnpj")
pid_record "$SRV/cnpj.pid" "$cnpj"
# The postal-code stand-in's pid now held by another program (the number alone, as older runs wrote it).
sleep 600 & outro=$!; pids+=("$outro")
echo "$outro" >"$SRV/cep.pid"
# The tax-classification stand-in's file names its program, but the process started after the record.
"$dir/bin/quorvane-fake-cep" & cep=$!; pids+=("$cep")
echo "$cep 1" >"$SRV/imendes.pid"
sleep 0.2

[ "$(pid_ours "$SRV/cnpj.pid" quorvane-fake-cnpj)" = "$cnpj" ] || fail "the recorded stand-in is not recognised"
! pid_ours "$SRV/cep.pid" quorvane-fake-cep >/dev/null || fail "another program's pid taken for the stand-in"
! pid_ours "$SRV/imendes.pid" quorvane-fake-cep >/dev/null || fail "a process started after the record taken for it"
echo "garbage" >"$SRV/tray.pid"
! pid_ours "$SRV/tray.pid" quorvane-fake-tray >/dev/null || fail "a file without a pid read as one"

out=$(QUORVANE_ROOT=$dir/root QUORVANE_BUILD=$dir/build "$ROOT/scripts/run" stop) || fail "scripts/run stop failed: $out"
for _ in $(seq 50); do kill -0 "$cnpj" 2>/dev/null || break; sleep 0.1; done
! kill -0 "$cnpj" 2>/dev/null || fail "the CNPJ stand-in was not stopped"
grep -q "CNPJ services stand-in stopped" <<<"$out" || fail "the stop was not said: $out"
kill -0 "$outro" 2>/dev/null || fail "scripts/run stop killed a program that reused a stand-in's pid"
kill -0 "$cep" 2>/dev/null || fail "scripts/run stop killed a process younger than its record"
! grep -q "postal-code\|tax-classification" <<<"$out" || fail "a stand-in not running was said stopped: $out"
for f in cnpj cep imendes tray; do [ ! -e "$SRV/$f.pid" ] || fail "$f.pid left behind"; done
echo ok
