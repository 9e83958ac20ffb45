-- Several report functions read their keys through a view or another function's columns, under
-- names of their own (`r.codproduto`, `n.idcliente`, `d.codpdv`), and still cast them to 32-bit
-- integers on their way out: once the product, group, stock location, person, PDV or order passes
-- 2^31 the report fails with "integer out of range" for every company. Those casts become 64-bit
-- ones (the functions already answer these columns as bigint); the casts of numbers, series and
-- codes that are not keys are left as they are.
DO $migracao$
DECLARE
  f record;
  e text;
  definicao text;
  nova text;
BEGIN
  FOR f IN SELECT v.funcao, v.expressoes
             FROM (VALUES ('relatorio.contagemestoquecaixa',
                           ARRAY['r.codproduto', 'r.codgrupo', 'r.codlocalestoque', 'r.codfabricante', 'r.codsubgrupo',
                                 'r.codmarca']),
                          ('relatorio.relacao_formapagamento_documentosfiscais', ARRAY['d.codpdv']),
                          ('relatorio.relacao_forma_pagamento_funcionario', ARRAY['l.vendedor']),
                          ('relatorio.relacao_nfce', ARRAY['n.codpdv', 'n.codpedido', 'n.codvendedor', 'n.idcliente']),
                          ('relatorio.relacao_nfce_cst_cfop', ARRAY['n.codpdv', 'n.idcliente']),
                          ('relatorio.relacao_nfce_detalhada',
                           ARRAY['n.codpdv', 'n.codproduto', 'n.codvendedor', 'n.idcliente']),
                          ('relatorio.relacao_proxima_troca_os', ARRAY['l.codigo'])) v(funcao, expressoes) LOOP
    FOR definicao IN SELECT pg_get_functiondef(p.oid) FROM pg_proc p
                      WHERE p.oid IN (SELECT oid FROM pg_proc WHERE proname = split_part(f.funcao, '.', 2)
                                         AND pronamespace = split_part(f.funcao, '.', 1)::regnamespace) LOOP
      nova := definicao;
      FOREACH e IN ARRAY f.expressoes LOOP
        nova := regexp_replace(nova, '(\m' || replace(e, '.', '\.') || ')::(integer|int4|int)\M', '\1::bigint', 'g');
      END LOOP;
      IF nova <> definicao THEN
        EXECUTE nova;
      END IF;
    END LOOP;
  END LOOP;
END
$migracao$;
