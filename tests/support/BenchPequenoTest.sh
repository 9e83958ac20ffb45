#!/usr/bin/env bash
# The small benchmark run (scripts/bench with QUORVANE_BENCH_PEQUENO=1, as CI makes it) over a program
# whose fixture fails when asked to (FalhaPlantadaBench.cpp), in the build given: a fixture that
# throws ends its program with its message and its clean-up run, and fails the run with no row left;
# a case that reports an error fails the run too; and the program as it is passes, each case once and
# at its smallest size. A program that lists no case, ends without reporting one, or runs outside the
# house's run of benchmarks fails the run by its name, and the closing line counts it among those built.
set -euo pipefail
ROOT=$(cd "$(dirname "$0")/../.." && pwd)
BUILD=$1
dir=$(mktemp -d /tmp/qvbenchpequeno.XXXXXX)
trap 'rm -rf "$dir"' EXIT
fail() { echo "FAIL: $*" >&2; echo "--- what the run said:" >&2; cat "$dir/err" >&2; exit 1; }
roda() {
  QUORVANE_BENCH_PEQUENO=1 QUORVANE_BENCH_SEM_BUILD=1 QUORVANE_BENCH_BUILD=$BUILD \
    QV_BENCH_FALHA_PLANTADA=$1 "$ROOT/scripts/bench" "$dir/tabela.md" . tests/support >"$dir/out" 2>"$dir/err"
}

# Its arguments read in the users' locale, where a decimal comma is the C library's after the program
# took the environment's locale: Google Benchmark's flags are still read with a point. The scratch
# folder its case leaves in the temporary folder goes with the program's run: the TMPDIR it was given
# is empty after it.
mkdir "$dir/tmp"
TMPDIR=$dir/tmp LC_ALL=pt_BR.UTF-8 "$BUILD/tests/support/quorvane_test_support_bench" --benchmark_min_time=0.1 \
  --benchmark_filter='^BM_TamanhoPlantado/10$' >"$dir/out" 2>"$dir/err" ||
  fail "the program refused its minimum time in pt_BR.UTF-8"
grep -q "BM_TamanhoPlantado/10 " "$dir/out" || fail "the program ran no case in pt_BR.UTF-8"
[ -z "$(ls -A "$dir/tmp")" ] || fail "the program left in its TMPDIR: $(ls -A "$dir/tmp" | tr '\n' ' ')"

# The fixture that throws after writing its first row.
if roda fixture; then fail "a fixture that threw did not fail the run"; fi
grep -q "the planted fixture failed after its first row" "$dir/err" || fail "the fixture's message was not shown"
grep -q "terminate called" "$dir/err" && fail "the program ended in terminate"
grep -q "^| quorvane_test_support_bench | .* | 0 |$" "$dir/tabela.md" || fail "the failed fixture's rows were left"
grep -q "FAILED: quorvane_test_support_bench stopped" "$dir/err" || fail "the stopped program was not named"
grep -qx "benchmarks: 0 passed, 1 failed, of 1 declared" "$dir/out" || fail "the closing line did not count the failure"

# The case that reports an error.
if roda caso; then fail "a case that reported an error did not fail the run"; fi
grep -q "FAILED: quorvane_test_support_bench BM_FixturePlantada.*the planted case came short" "$dir/err" ||
  fail "the case's error was not named"

# The program that lists no case, the one that ends without its table, the one outside the house's run.
for caso in "nenhum:lists no case" "calada:ended without reporting BM_FixturePlantada" \
  "fora:could not list its cases: this benchmark program ran outside qvbench::Executa"; do
  if roda "${caso%%:*}"; then fail "the planted ${caso%%:*} did not fail the run"; fi
  grep -q "FAILED: quorvane_test_support_bench ${caso#*:}" "$dir/err" || fail "the planted ${caso%%:*} was not named"
  grep -qx "benchmarks: 0 passed, 1 failed, of 1 declared" "$dir/out" || fail "the planted ${caso%%:*} was not counted"
done

# The program as it is: every case once, the sized one at its smallest size alone, nothing left.
roda "" || fail "the program as it is failed the run"
grep -qx "benchmarks: 1 passed, 0 failed, of 1 declared" "$dir/out" || fail "the closing line did not count the program"
grep -q "^| quorvane_test_support_bench | .* | 0 |$" "$dir/tabela.md" || fail "the program left rows"
casos=$(grep -c "^| quorvane_test_support_bench | BM_" "$dir/tabela.md" || true)
[ "$casos" -eq 2 ] || fail "$casos cases ran where each case once at its smallest size makes 2"
grep -q "BM_TamanhoPlantado/10/iterations:1/repeats:1 " "$dir/tabela.md" || fail "the sized case did not run once at 10"
echo "the small run failed on the planted fixture, case, silent program, missing table and foreign main, each named, with no row left, and passed without them; the program read its minimum time in pt_BR.UTF-8 and left nothing in its TMPDIR"
