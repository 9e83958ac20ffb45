#!/usr/bin/env bash
# The check of server/schema/estrutura.sql fails on a migration that changes a function without the
# file: a copy of the schema folder with one more migration, which redefines acesso.documento, is
# migrated on a fresh database and compared with the checked-in file. The check must fail, name that
# function as the one object changed, and show its new body. The copy's first file draws some 82,000
# OIDs before any table is made, as a cluster that has lived has: the tables' OIDs are then others than
# a fresh cluster's (today they cross from five digits to six, where names sort otherwise), and the
# names the schema makes of them must still compare as the same.
#   EstruturaPlantadaTest.sh SERVER_BIN
set -euo pipefail
ROOT=$(cd "$(dirname "$0")/../.." && pwd)
servidor=$1
dir=$(mktemp -d)
trap 'rm -rf "$dir"' EXIT
fail() { echo "FAIL: $*" >&2; echo "--- the check said:" >&2; cat "$dir/saida" >&2; exit 1; }

cp -R "$ROOT/server/schema" "$dir/schema"
# Each label of an enum takes an OID of its own (an even one: some two OIDs a label), all in one
# statement and under one lock.
cat >"$dir/schema/0000_oids_adiante.sql" <<'SQL'
DO $$BEGIN
  EXECUTE (SELECT 'CREATE TYPE public.oids_adiante AS ENUM (' || string_agg(quote_literal('v' || i), ', ') || ')'
             FROM generate_series(1, 41000) i);
  DROP TYPE public.oids_adiante;
END$$;
SQL
# Last of all the files, whatever number the repository's migrations reach.
cat >"$dir/schema/pos/9999_funcao_plantada.sql" <<'SQL'
CREATE OR REPLACE FUNCTION acesso.documento(texto text) RETURNS text
  LANGUAGE sql IMMUTABLE SET search_path = pg_catalog AS $$
  SELECT upper(coalesce(texto, '')) -- plantada
$$;
SQL
rc=0
"$ROOT/scripts/estrutura" confere --esquema "$dir/schema" --arquivo "$ROOT/server/schema/estrutura.sql" \
  --servidor "$servidor" >"$dir/saida" 2>&1 || rc=$?
cat "$dir/saida"
[ "$rc" = 1 ] || fail "the check ended with status $rc, expected 1 (a difference)"
grep -q "^estrutura: " "$dir/saida" && fail "the check did not run to its comparison"
grep -qxF "a migration changed the schema without estrutura.sql: run scripts/estrutura" "$dir/saida" ||
  fail "the check did not say what to do"
grep -qF "differs from the schema of a fresh database in 1 object(s):" "$dir/saida" ||
  fail "the check did not name one object changed"
grep -qxF "  changed: FUNCTION acesso.documento(text)" "$dir/saida" || fail "the check did not name acesso.documento(text)"
grep -qxF "+  SELECT upper(coalesce(texto, '')) -- plantada" "$dir/saida" || fail "the diff does not show the new body"
echo "PASS: the planted change of acesso.documento(text) is named"
