#!/usr/bin/env bash
# A Release build of the program embeds only the maker's key of the updates, even when it is
# configured with a development key: the unit that holds the trusted keys is compiled in Release
# with a development key of the test's own, and its object is read. The keys are Ed25519
# SubjectPublicKeyInfo in PEM (RFC 8410), whose base64 begins "MCowBQYDK2VwAyEA" (the DER prefix
# of such a key), one for each key the object trusts.
#   ChaveDeReleaseTest.sh SOURCE_DIR WORK_DIR
set -euo pipefail
src=$1 work=$2
mkdir -p "$work"
chave=$work/desenvolvimento.pem
[ -s "$chave" ] || openssl genpkey -algorithm ed25519 -out "$chave" 2>/dev/null
publica=$(openssl pkey -in "$chave" -pubout | sed -n 2p)
launcher=()
command -v ccache >/dev/null && launcher=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache)
cmake -S "$src" -B "$work/build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DCMAKE_UNITY_BUILD=ON "${launcher[@]}" \
  -DQUORVANE_BENCHMARKS_IN_ALL=OFF "-DQUORVANE_CHAVE_DESENVOLVIMENTO=$chave" >"$work/configura.log" 2>&1 ||
  { cat "$work/configura.log" >&2; exit 1; }
# The objects of the update's unit (its library's), as the program links them.
objetos=$(cd "$work/build" && ninja -t targets all | sed -n 's|^\(app/abertura/CMakeFiles/quorvane_app_abertura\.dir/[^:]*\.o\):.*|\1|p')
[ -n "$objetos" ] || { echo "no object of quorvane_app_abertura in the Release build" >&2; exit 1; }
# shellcheck disable=SC2086
(cd "$work/build" && ninja $objetos >"$work/compila.log" 2>&1) || { tail -30 "$work/compila.log" >&2; exit 1; }
texto=$(cd "$work/build" && strings -a $objetos)
chaves=$(grep -o 'MCowBQYDK2VwAyEA[A-Za-z0-9+/=]*' <<<"$texto" | sort -u)
if grep -qF "$publica" <<<"$chaves"; then
  echo "the Release build embeds the development key $publica" >&2; exit 1
fi
n=$(grep -c . <<<"$chaves" || true)
[ "$n" -eq 1 ] || { echo "the Release build trusts $n keys, not the maker's alone:" >&2; echo "$chaves" >&2; exit 1; }
echo "only one key in the Release build: $chaves"
