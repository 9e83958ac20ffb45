#!/usr/bin/env bash
# scripts/bench's lanes, over stand-in programs (faixa_plantada) in a build of their own, two lanes
# (QUORVANE_BENCH_JOBS=2): the programs that need no seeded template run two at a time while the seed
# runs; the one that seeds runs once its template stands; the one declared alone (a .sozinho file
# beside it; first by name, so a run that ignored the mark would start it beside the others) runs with
# nothing beside it, the seed included; each runs once and the run passes. The seeded one runs beside
# another program, and alone when the disk has no room for another copy of its template
# (QUORVANE_BENCH_FOLGA_MB). When the seed fails, the
# program that needed its template fails by its name and the others still run.
set -euo pipefail
ROOT=$(cd "$(dirname "$0")/../.." && pwd)
BUILD=$1
dir=$(mktemp -d /tmp/qvbenchfaixas.XXXXXX)
trap 'rm -rf "$dir"' EXIT
fail() { echo "FAIL: $*" >&2; echo "--- what the run said:" >&2; cat "$dir/err" >&2; exit 1; }
b=$dir/build
mkdir -p "$b/server" "$b/faixas" "$dir/faixas/rodando"
ln -s "$BUILD/server/quorvane-server" "$b/server/quorvane-server"
for n in qv_faixa_0_sozinho_bench qv_faixa_a_bench qv_faixa_b_bench qv_faixa_c_bench qv_faixa_d_bench qv_faixa_semeada_bench; do
  cp "$ROOT/tests/support/faixa_plantada" "$b/faixas/$n"
  echo "$b/faixas/$n" >>"$b/benchmarks.txt"
done
: >"$b/faixas/qv_faixa_0_sozinho_bench.sozinho"
: >"$b/faixas/qv_faixa_semeada_bench.semeia"
roda() {
  rm -f "$dir/faixas/registro"
  QV_FAIXAS=$dir/faixas QV_FAIXA_ESPERA=qv_faixa_d_bench QUORVANE_BENCH_JOBS=2 QUORVANE_BENCH_SEM_BUILD=1 \
    QUORVANE_BENCH_BUILD=$b "$ROOT/scripts/bench" "$dir/tabela.md" . faixas >"$dir/out" 2>"$dir/err"
}
# ordem [SEEDED_ALONE]: the order of the run the registro shows, as above; with SEEDED_ALONE, the seeded
# program ran with nothing beside it, else beside the one that waited for it.
ordem() {
  python3 - "$dir/faixas/registro" "${1:-}" <<'PY' || fail "the lanes ran out of order: $(cat "$dir/faixas/registro")"
import sys
inicio, fim = {}, {}
semeia = semeou = None
for linha in open(sys.argv[1]):
    evento, nome, t = linha.split()
    t = int(t)
    if evento == "semeia": semeia = t
    elif evento == "semeou": semeou = t
    elif evento == "comeca":
        if nome in inicio: sys.exit("%s ran twice" % nome)
        inicio[nome] = t
    else: fim[nome] = t
if len(inicio) != 6 or set(inicio) != set(fim): sys.exit("not every program ran once: %s" % sorted(inicio))
if semeia is None or semeou is None: sys.exit("the seed did not run")
def ao_mesmo_tempo(t):
    return sum(1 for n in inicio if inicio[n] <= t < fim[n])
mais = max(ao_mesmo_tempo(inicio[n]) for n in inicio)
if mais != 2: sys.exit("%d programs ran at once, where two lanes make 2" % mais)
so = "qv_faixa_0_sozinho_bench"
for n in inicio:
    if n != so and inicio[n] < fim[so] and inicio[so] < fim[n]: sys.exit("%s ran beside the one declared alone" % n)
if inicio[so] < semeou: sys.exit("the one declared alone ran beside the seed")
if inicio["qv_faixa_semeada_bench"] < semeou: sys.exit("the seeded program ran before its template stood")
if not any(inicio[n] < semeou for n in inicio): sys.exit("no program ran beside the seed")
se, esp = "qv_faixa_semeada_bench", "qv_faixa_d_bench"
beside = [n for n in inicio if n != se and inicio[n] < fim[se] and inicio[se] < fim[n]]
if sys.argv[2] and beside: sys.exit("the seeded program ran beside %s with no room for its copy" % beside)
if not sys.argv[2] and esp not in beside: sys.exit("the seeded program did not run beside the one that waited for it")
PY
}
roda || fail "the run failed"
grep -qx "benchmarks: 6 passed, 0 failed, of 6 declared" "$dir/out" || fail "the closing line did not count 6 passed"
ordem

# With no room on the disk for another copy of the seeded template, its program waits for the lanes.
QUORVANE_BENCH_FOLGA_MB=1000000000 roda || fail "the run with no room for a copy failed"
ordem sozinha
# A seed that fails: the program that needed its template is named and not run, the others pass.
if QV_FAIXA_SEMEIA_FALHA=1 roda; then fail "a failed seed did not fail the run"; fi
grep -q "FAILED: qv_faixa_semeada_bench did not run: the seed of qv_faixa_semeada_bench failed: the planted seed failed" "$dir/err" ||
  fail "the program whose seed failed was not named with the seed's message"
grep -qx "benchmarks: 5 passed, 1 failed, of 6 declared" "$dir/out" || fail "the closing line did not count 5 passed and 1 failed"
[ "$(grep -c '^comeca ' "$dir/faixas/registro")" -eq 5 ] || fail "the programs that needed no seed did not all run"
echo "two lanes ran the programs two at a time beside the seed, the seeded one after its template, the one declared alone with nothing beside it; with no room for a copy the seeded one ran alone; a failed seed failed only the program that needed it"
