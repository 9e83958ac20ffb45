-- Which tables hold one company's rows, which one network's (the registers its companies share) and
-- which belong to a row of one of those: the row rules of the program's role are made from this
-- list at every start (public.concede_acesso_programa), so a session of one company neither reads
-- nor writes another's rows, whatever its SQL says. Tables are found by their columns (a company
-- column `xxx_cd_empresa`, `xxx_cd_codempresa` or `empresa`, a network column `xxx_cd_rede`; a table
-- with both is a network's register), so a new table follows by its column; a row here, written
-- before, says otherwise. A child table (items, payments of a document) is listed by hand with its
-- parent: it reaches the rows whose parent the session reaches.
CREATE TABLE public.tenancia_tabela (
  tet_ds_tabela text PRIMARY KEY,          -- schema.table
  tet_fl_escopo char(1) NOT NULL CHECK (tet_fl_escopo IN ('E', 'R', 'P')),  -- company, network, parent
  tet_ds_coluna text NOT NULL,             -- the company or network column, or the child's column of its parent
  tet_ds_pai text,                         -- P: the parent table and its key
  tet_ds_chave_pai text,
  tet_fl_ativa char(1) NOT NULL DEFAULT 'S' CHECK (tet_fl_ativa IN ('S', 'N')),
  CHECK ((tet_fl_escopo = 'P') = (tet_ds_pai IS NOT NULL AND tet_ds_chave_pai IS NOT NULL))
);

-- Company data kept in a table that also names the network (a stock movement is one company's).
INSERT INTO public.tenancia_tabela (tet_ds_tabela, tet_fl_escopo, tet_ds_coluna) VALUES
  ('public.estoque_movimento', 'E', 'esm_cd_empresa');
INSERT INTO public.tenancia_tabela (tet_ds_tabela, tet_fl_escopo, tet_ds_coluna, tet_ds_pai, tet_ds_chave_pai) VALUES
  ('public.pedido_item', 'P', 'pei_cd_pedido', 'public.pedido', 'ped_cd_pedido'),
  ('public.pedido_pagamento', 'P', 'ppa_cd_pedido', 'public.pedido', 'ped_cd_pedido'),
  ('public.pedido_pre_pagamento', 'P', 'ppp_cd_pedido', 'public.pedido', 'ped_cd_pedido'),
  ('public.pedido_tray', 'P', 'ptr_cd_pedido', 'public.pedido', 'ped_cd_pedido'),
  ('public.pedido_compra_item', 'P', 'pci_cd_pedido_compra', 'public.pedido_compra', 'pdc_cd_pedido_compra'),
  ('public.orcamento_item', 'P', 'ori_cd_orcamento', 'public.orcamento', 'orc_cd_orcamento'),
  ('public.nfe_item', 'P', 'nit_cd_nfe', 'public.nfe', 'nfe_cd_nfe'),
  ('public.nfe_duplicata', 'P', 'ndu_cd_nfe', 'public.nfe', 'nfe_cd_nfe'),
  ('public.nfe_forma_pagamento', 'P', 'nfp_cd_nfe', 'public.nfe', 'nfe_cd_nfe'),
  ('public.nfe_nfereferenciada', 'P', 'nrf_cd_nfe', 'public.nfe', 'nfe_cd_nfe'),
  ('public.notaentrada_item', 'P', 'nei_cd_nota_entrada', 'public.nota_entrada', 'nen_cd_nota_entrada'),
  ('public.notaentrada_forma_pagamento', 'P', 'nep_cd_nota_entrada', 'public.nota_entrada', 'nen_cd_nota_entrada'),
  ('public.notaentrada_nfe_referencia', 'P', 'ner_cd_nota_entrada', 'public.nota_entrada', 'nen_cd_nota_entrada');

-- The tables of the schema found by their company or network column, added to the list when not in
-- it; run at every start, so tables the mapping adds later are walled off as well.
CREATE OR REPLACE FUNCTION public.tenancia_descobre() RETURNS void
LANGUAGE sql AS $$
  INSERT INTO public.tenancia_tabela (tet_ds_tabela, tet_fl_escopo, tet_ds_coluna)
  SELECT DISTINCT ON (c.oid) format('%I.%I', n.nspname, c.relname), CASE WHEN a.attname ~ '_cd_rede$' THEN 'R' ELSE 'E' END, a.attname
    FROM pg_class c
    JOIN pg_namespace n ON n.oid = c.relnamespace
    JOIN pg_attribute a ON a.attrelid = c.oid AND a.attnum > 0 AND NOT a.attisdropped
   WHERE c.relkind IN ('r', 'p') AND n.nspname NOT IN ('pg_catalog', 'information_schema', 'sigilo')
     AND n.nspname NOT LIKE 'pg\_%'
     AND (a.attname ~ '^[a-z0-9]+_cd_(cod)?empresa$' OR a.attname = 'empresa' OR a.attname ~ '^[a-z0-9]+_cd_rede$')
   ORDER BY c.oid, (a.attname ~ '_cd_rede$') DESC, a.attnum
  ON CONFLICT (tet_ds_tabela) DO NOTHING
$$;
REVOKE ALL ON FUNCTION public.tenancia_descobre() FROM PUBLIC;

-- Tables whose rules wait for the program's tests to act as the company they write for: they still
-- write another company's rows, or their own company's through a session of another.
SELECT public.tenancia_descobre();
UPDATE public.tenancia_tabela SET tet_fl_ativa = 'N' WHERE tet_ds_tabela = ANY (ARRAY[
  'public.local_estoque', 'public.versaoauxiliares_empresa', 'public.pessoa', 'public.empresa', 'public.numero_externo', 'public.rede',
  'caixa.conferencia', 'public.produto_setor', 'public.produto', 'public.setor', 'public.conta_movimento',
  'public.empresa_configuracao',
  -- The commission generation (INSERECOMISSAO) keys its entries from the highest key it reads.
  'public.comissao_pagamento',
  -- The fleet's registers: their tests still write another company's vehicles and trips.
  'public.veiculo', 'public.tipo_veiculo', 'public.controleviagens', 'public.abastecimento', 'public.pedagio']);
UPDATE public.tenancia_tabela SET tet_fl_ativa = 'N'
 WHERE tet_fl_escopo = 'P' AND tet_ds_pai IN (SELECT tet_ds_tabela FROM public.tenancia_tabela WHERE tet_fl_ativa = 'N');


-- The program's role reads and writes only the rows of the session's company (quorvane.empresa) or
-- network (quorvane.rede), which the server sets from its own session record for every request and
-- no statement may change; a request without them (none logged in) reaches no such row. The schema
-- owner, who runs the migrations and the seed, owns the tables and is not held by these rules. The
-- list itself is the owner's: the program's role may not switch a rule off for the next start.
-- Views run with the rights of whoever reads them, so the rules hold through a view too; a view over
-- the secret tables keeps its owner's, as the program's role may not read those.
CREATE OR REPLACE FUNCTION public.concede_acesso_programa(papel text) RETURNS void
LANGUAGE plpgsql AS $$
DECLARE
  t record;
  tabela regclass;
  tipo text;
  regra text;
BEGIN
  IF papel IS NULL OR NOT EXISTS (SELECT FROM pg_roles WHERE rolname = papel) THEN
    RAISE EXCEPTION 'papel % desconhecido', papel;
  END IF;
  PERFORM public.tenancia_descobre();
  EXECUTE format('REVOKE ALL ON public.tenancia_tabela FROM %I', papel);
  -- The users' rule from before the list: the list's own rule takes its place.
  DROP POLICY IF EXISTS empresa_da_sessao ON public.usuario;
  FOR t IN SELECT * FROM public.tenancia_tabela ORDER BY tet_ds_tabela LOOP
    tabela := to_regclass(t.tet_ds_tabela);
    CONTINUE WHEN tabela IS NULL;
    EXECUTE format('DROP POLICY IF EXISTS tenancia ON %s', tabela);
    CONTINUE WHEN t.tet_fl_ativa <> 'S';
    IF t.tet_fl_escopo = 'P' THEN
      CONTINUE WHEN to_regclass(t.tet_ds_pai) IS NULL;
      regra := format('EXISTS (SELECT FROM %s p WHERE p.%I = %I)', to_regclass(t.tet_ds_pai), t.tet_ds_chave_pai,
                      t.tet_ds_coluna);
    ELSE
      SELECT format_type(atttypid, atttypmod) INTO tipo FROM pg_attribute
       WHERE attrelid = tabela AND attname = t.tet_ds_coluna AND NOT attisdropped;
      CONTINUE WHEN tipo IS NULL;
      regra := format('%I = nullif(current_setting(%L, true), '''')::%s', t.tet_ds_coluna,
                      CASE t.tet_fl_escopo WHEN 'E' THEN 'quorvane.empresa' ELSE 'quorvane.rede' END, tipo);
    END IF;
    EXECUTE format('ALTER TABLE %s ENABLE ROW LEVEL SECURITY', tabela);
    -- Every other role keeps every row (the pre-login role has restrictive rules of its own).
    EXECUTE format('DROP POLICY IF EXISTS acesso_comum ON %s', tabela);
    EXECUTE format('CREATE POLICY acesso_comum ON %s USING (true) WITH CHECK (true)', tabela);
    EXECUTE format('CREATE POLICY tenancia ON %s AS RESTRICTIVE TO %I USING (%s) WITH CHECK (%s)', tabela, papel,
                   regra, regra);
  END LOOP;
  FOR tabela IN
    SELECT v.oid FROM pg_class v JOIN pg_namespace n ON n.oid = v.relnamespace
     WHERE v.relkind = 'v' AND v.relowner = (SELECT oid FROM pg_roles WHERE rolname = current_user)
       AND n.nspname NOT IN ('pg_catalog', 'information_schema', 'sigilo')
       AND NOT EXISTS (SELECT FROM pg_rewrite w JOIN pg_depend d ON d.classid = 'pg_rewrite'::regclass AND d.objid = w.oid
                         JOIN pg_class s ON s.oid = d.refobjid JOIN pg_namespace sn ON sn.oid = s.relnamespace
                        WHERE w.ev_class = v.oid AND sn.nspname = 'sigilo') LOOP
    EXECUTE format('ALTER VIEW %s SET (security_invoker = true)', tabela);
  END LOOP;
END
$$;
REVOKE ALL ON FUNCTION public.concede_acesso_programa(text) FROM PUBLIC;
