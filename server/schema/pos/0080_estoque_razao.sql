-- Stock: five append-only ledgers and the balances the server keeps from them. A ledger line is
-- never changed or removed (a document's change is written as counter-lines), and every balance
-- moves in the same transaction as the line that moves it, so a rolled-back batch leaves neither.

-- Balances written before they were kept here may hold one key twice: merge them before the keys
-- become unique.
DO $$
DECLARE
  b text[];
  saldos text[][] := ARRAY[
    ['estoque', 'est_cd_estoque', 'est_vl_quantidade', 'est_cd_produto, est_cd_local_estoque'],
    ['estoque_grade', 'esg_cd_estoque', 'esg_vl_quantidade', 'esg_cd_produto_grade, esg_cd_local_estoque'],
    ['estoque_reserva', 'esr_cd_estoque_reserva', 'esr_vl_quantidade',
     'esr_cd_produto, esr_cd_local_estoque, esr_cd_tipo'],
    ['estoque_remessa', 'ere_cd_estoque_remessa', 'ere_vl_quantidade', 'ere_cd_produto, ere_cd_local_estoque'],
    ['estoque_uso_consumo', 'euc_cd_estoque_uso_consumo', 'euc_vl_quantidade', 'euc_cd_produto, euc_cd_local_estoque'],
    ['estoque_lote', 'esl_cd_estoque_lote', 'esl_vl_quantidade',
     'esl_cd_produto, esl_cd_local_estoque, esl_cd_fornecedor, esl_ds_lote, esl_dt_fabricacao, esl_dt_validade']];
BEGIN
  FOREACH b SLICE 1 IN ARRAY saldos LOOP
    EXECUTE format('UPDATE public.%1$I s SET %3$I = t.q FROM (SELECT min(%2$I) AS k, sum(coalesce(%3$I, 0)) AS q '
                   'FROM public.%1$I GROUP BY %4$s HAVING count(*) > 1) t WHERE s.%2$I = t.k', b[1], b[2], b[3], b[4]);
    EXECUTE format('DELETE FROM public.%1$I s USING (SELECT %2$I AS k, row_number() OVER (PARTITION BY %4$s '
                   'ORDER BY %2$I) AS n FROM public.%1$I) t WHERE s.%2$I = t.k AND t.n > 1', b[1], b[2], b[3], b[4]);
    EXECUTE format('CREATE UNIQUE INDEX IF NOT EXISTS %I ON public.%I (%s) NULLS NOT DISTINCT',
                   b[1] || '_chave_saldo', b[1], b[4]);
  END LOOP;
END
$$;

CREATE INDEX IF NOT EXISTS estoque_movimento_documento_idx
  ON public.estoque_movimento (esm_cd_tipo_doc_origem, esm_cd_documento_origem);
CREATE INDEX IF NOT EXISTS estoque_movimento_produto_idx
  ON public.estoque_movimento (esm_cd_produto, esm_cd_local_estoque);
CREATE INDEX IF NOT EXISTS estoque_movimento_remessa_origem_idx
  ON public.estoque_movimento_remessa (eme_cd_doc_entrada_origem);
CREATE INDEX IF NOT EXISTS producao_documento_idx ON public.producao (prd_cd_tipodocumento, prd_cd_documento);

-- Ledgers are append-only.
CREATE OR REPLACE FUNCTION public.estoque_razao_imutavel() RETURNS trigger
LANGUAGE plpgsql AS $$
BEGIN
  RAISE EXCEPTION 'Os lançamentos de estoque não podem ser alterados nem excluídos: registre um estorno.'
    USING ERRCODE = 'check_violation';
END
$$;

DO $$
DECLARE
  t text;
BEGIN
  FOREACH t IN ARRAY ARRAY['estoque_movimento', 'estoque_movimento_lote', 'estoque_movimento_remessa',
                           'estoque_movimento_reserva', 'estoque_movimento_uso_consumo'] LOOP
    EXECUTE format('DROP TRIGGER IF EXISTS %1$I ON public.%2$I', t || '_imutavel', t);
    EXECUTE format('CREATE TRIGGER %1$I BEFORE UPDATE OR DELETE OR TRUNCATE ON public.%2$I '
                   'FOR EACH STATEMENT EXECUTE FUNCTION public.estoque_razao_imutavel()', t || '_imutavel', t);
  END LOOP;
END
$$;

-- Balances from each new line.
CREATE OR REPLACE FUNCTION public.estoque_movimento_saldo() RETURNS trigger
LANGUAGE plpgsql AS $$
BEGIN
  INSERT INTO public.estoque AS s (est_cd_produto, est_cd_local_estoque, est_vl_quantidade)
  VALUES (NEW.esm_cd_produto, NEW.esm_cd_local_estoque, coalesce(NEW.esm_vl_quantidade_movimentada, 0))
  ON CONFLICT (est_cd_produto, est_cd_local_estoque)
  DO UPDATE SET est_vl_quantidade = coalesce(s.est_vl_quantidade, 0) + EXCLUDED.est_vl_quantidade;
  IF coalesce(NEW.esm_cd_produto_grade, 0) > 0 THEN
    INSERT INTO public.estoque_grade AS s (esg_cd_produto_grade, esg_cd_local_estoque, esg_vl_quantidade)
    VALUES (NEW.esm_cd_produto_grade, NEW.esm_cd_local_estoque, coalesce(NEW.esm_vl_quantidade_movimentada, 0))
    ON CONFLICT (esg_cd_produto_grade, esg_cd_local_estoque)
    DO UPDATE SET esg_vl_quantidade = coalesce(s.esg_vl_quantidade, 0) + EXCLUDED.esg_vl_quantidade;
  END IF;
  RETURN NULL;
END
$$;

CREATE OR REPLACE FUNCTION public.estoque_movimento_lote_saldo() RETURNS trigger
LANGUAGE plpgsql AS $$
BEGIN
  INSERT INTO public.estoque_lote AS s (esl_cd_produto, esl_cd_local_estoque, esl_cd_fornecedor, esl_ds_lote,
                                        esl_dt_fabricacao, esl_dt_validade, esl_vl_quantidade)
  VALUES (NEW.eml_cd_produto, NEW.eml_cd_local_estoque, NEW.eml_cd_fornecedor, NEW.eml_ds_lote,
          NEW.eml_dt_fabricacao, NEW.eml_dt_validade, coalesce(NEW.eml_vl_quantidade_movimentada, 0))
  ON CONFLICT (esl_cd_produto, esl_cd_local_estoque, esl_cd_fornecedor, esl_ds_lote, esl_dt_fabricacao,
               esl_dt_validade)
  DO UPDATE SET esl_vl_quantidade = coalesce(s.esl_vl_quantidade, 0) + EXCLUDED.esl_vl_quantidade;
  RETURN NULL;
END
$$;

CREATE OR REPLACE FUNCTION public.estoque_movimento_remessa_saldo() RETURNS trigger
LANGUAGE plpgsql AS $$
BEGIN
  INSERT INTO public.estoque_remessa AS s (ere_cd_produto, ere_cd_local_estoque, ere_vl_quantidade)
  VALUES (NEW.eme_cd_produto, NEW.eme_cd_local_estoque, coalesce(NEW.eme_vl_quantidade_movimentada, 0))
  ON CONFLICT (ere_cd_produto, ere_cd_local_estoque)
  DO UPDATE SET ere_vl_quantidade = coalesce(s.ere_vl_quantidade, 0) + EXCLUDED.ere_vl_quantidade;
  RETURN NULL;
END
$$;

CREATE OR REPLACE FUNCTION public.estoque_movimento_reserva_saldo() RETURNS trigger
LANGUAGE plpgsql AS $$
BEGIN
  INSERT INTO public.estoque_reserva AS s (esr_cd_produto, esr_cd_local_estoque, esr_cd_tipo, esr_vl_quantidade)
  VALUES (NEW.emr_cd_produto, NEW.emr_cd_local_estoque, NEW.emr_cd_tipo_doc_origem,
          coalesce(NEW.emr_vl_quantidade_movimentada, 0))
  ON CONFLICT (esr_cd_produto, esr_cd_local_estoque, esr_cd_tipo)
  DO UPDATE SET esr_vl_quantidade = coalesce(s.esr_vl_quantidade, 0) + EXCLUDED.esr_vl_quantidade;
  RETURN NULL;
END
$$;

CREATE OR REPLACE FUNCTION public.estoque_movimento_uso_consumo_saldo() RETURNS trigger
LANGUAGE plpgsql AS $$
BEGIN
  INSERT INTO public.estoque_uso_consumo AS s (euc_cd_produto, euc_cd_local_estoque, euc_vl_quantidade)
  VALUES (NEW.emu_cd_produto, NEW.emu_cd_local_estoque, coalesce(NEW.emu_vl_quantidade_movimentada, 0))
  ON CONFLICT (euc_cd_produto, euc_cd_local_estoque)
  DO UPDATE SET euc_vl_quantidade = coalesce(s.euc_vl_quantidade, 0) + EXCLUDED.euc_vl_quantidade;
  RETURN NULL;
END
$$;

DO $$
DECLARE
  t text;
BEGIN
  FOREACH t IN ARRAY ARRAY['estoque_movimento', 'estoque_movimento_lote', 'estoque_movimento_remessa',
                           'estoque_movimento_reserva', 'estoque_movimento_uso_consumo'] LOOP
    EXECUTE format('DROP TRIGGER IF EXISTS %1$I ON public.%2$I', t || '_saldo', t);
    EXECUTE format('CREATE TRIGGER %1$I AFTER INSERT ON public.%2$I FOR EACH ROW EXECUTE FUNCTION public.%1$I()',
                   t || '_saldo', t);
  END LOOP;
END
$$;

-- Every difference between a balance and the sum of its ledger: one row per balance key whose stored
-- quantity is not the ledger's (a missing row counts as 0). Empty when all balances hold. With a
-- company, only the keys of its locations.
CREATE OR REPLACE FUNCTION public.verifica_saldos_estoque(p_empresa integer DEFAULT NULL)
RETURNS TABLE (saldo text, codproduto integer, codlocalestoque integer, chave text, quantidadesaldo numeric,
               quantidaderazao numeric)
LANGUAGE sql STABLE AS $$
  WITH locais AS (
    SELECT loe_cd_local_estoque AS l FROM public.local_estoque WHERE p_empresa IS NULL OR loe_cd_empresa = p_empresa
    UNION ALL SELECT 0 WHERE p_empresa IS NULL),
  d AS (
    SELECT 'estoque'::text AS saldo, coalesce(s.p, r.p) AS p, coalesce(s.l, r.l) AS l, ''::text AS k,
           coalesce(s.q, 0) AS qs, coalesce(r.q, 0) AS qr
      FROM (SELECT est_cd_produto p, est_cd_local_estoque l, est_vl_quantidade q FROM public.estoque
             WHERE est_cd_local_estoque IN (SELECT l FROM locais)) s
      FULL JOIN (SELECT esm_cd_produto p, esm_cd_local_estoque l, sum(esm_vl_quantidade_movimentada) q
                   FROM public.estoque_movimento WHERE esm_cd_local_estoque IN (SELECT l FROM locais)
                  GROUP BY 1, 2) r ON r.p = s.p AND r.l = s.l
    UNION ALL
    SELECT 'estoque_grade', NULL, coalesce(s.l, r.l), coalesce(s.g, r.g)::text, coalesce(s.q, 0), coalesce(r.q, 0)
      FROM (SELECT esg_cd_produto_grade g, esg_cd_local_estoque l, esg_vl_quantidade q FROM public.estoque_grade
             WHERE esg_cd_local_estoque IN (SELECT l FROM locais)) s
      FULL JOIN (SELECT esm_cd_produto_grade g, esm_cd_local_estoque l, sum(esm_vl_quantidade_movimentada) q
                   FROM public.estoque_movimento
                  WHERE esm_cd_produto_grade > 0 AND esm_cd_local_estoque IN (SELECT l FROM locais)
                  GROUP BY 1, 2) r ON r.g = s.g AND r.l = s.l
    UNION ALL
    SELECT 'estoque_lote', coalesce(s.p, r.p), coalesce(s.l, r.l),
           concat_ws('|', coalesce(coalesce(s.f, r.f)::text, ''), coalesce(s.lt, r.lt, ''),
                     coalesce(coalesce(s.df, r.df)::text, ''), coalesce(coalesce(s.dv, r.dv)::text, '')),
           coalesce(s.q, 0), coalesce(r.q, 0)
      FROM (SELECT esl_cd_produto p, esl_cd_local_estoque l, esl_cd_fornecedor f, esl_ds_lote lt,
                   esl_dt_fabricacao df, esl_dt_validade dv, esl_vl_quantidade q FROM public.estoque_lote
             WHERE esl_cd_local_estoque IN (SELECT l FROM locais)) s
      FULL JOIN (SELECT eml_cd_produto p, eml_cd_local_estoque l, eml_cd_fornecedor f, eml_ds_lote lt,
                        eml_dt_fabricacao df, eml_dt_validade dv, sum(eml_vl_quantidade_movimentada) q
                   FROM public.estoque_movimento_lote WHERE eml_cd_local_estoque IN (SELECT l FROM locais)
                  GROUP BY 1, 2, 3, 4, 5, 6) r
        ON r.p = s.p AND r.l = s.l AND r.f IS NOT DISTINCT FROM s.f AND r.lt IS NOT DISTINCT FROM s.lt
       AND r.df IS NOT DISTINCT FROM s.df AND r.dv IS NOT DISTINCT FROM s.dv
    UNION ALL
    SELECT 'estoque_remessa', coalesce(s.p, r.p), coalesce(s.l, r.l), '', coalesce(s.q, 0), coalesce(r.q, 0)
      FROM (SELECT ere_cd_produto p, ere_cd_local_estoque l, ere_vl_quantidade q FROM public.estoque_remessa
             WHERE ere_cd_local_estoque IN (SELECT l FROM locais)) s
      FULL JOIN (SELECT eme_cd_produto p, eme_cd_local_estoque l, sum(eme_vl_quantidade_movimentada) q
                   FROM public.estoque_movimento_remessa WHERE eme_cd_local_estoque IN (SELECT l FROM locais)
                  GROUP BY 1, 2) r ON r.p = s.p AND r.l = s.l
    UNION ALL
    SELECT 'estoque_reserva', coalesce(s.p, r.p), coalesce(s.l, r.l), coalesce(s.t, r.t)::text, coalesce(s.q, 0),
           coalesce(r.q, 0)
      FROM (SELECT esr_cd_produto p, esr_cd_local_estoque l, esr_cd_tipo t, esr_vl_quantidade q
              FROM public.estoque_reserva WHERE esr_cd_local_estoque IN (SELECT l FROM locais)) s
      FULL JOIN (SELECT emr_cd_produto p, emr_cd_local_estoque l, emr_cd_tipo_doc_origem t,
                        sum(emr_vl_quantidade_movimentada) q
                   FROM public.estoque_movimento_reserva WHERE emr_cd_local_estoque IN (SELECT l FROM locais)
                  GROUP BY 1, 2, 3) r ON r.p = s.p AND r.l = s.l AND r.t IS NOT DISTINCT FROM s.t
    UNION ALL
    SELECT 'estoque_uso_consumo', coalesce(s.p, r.p), coalesce(s.l, r.l), '', coalesce(s.q, 0), coalesce(r.q, 0)
      FROM (SELECT euc_cd_produto p, euc_cd_local_estoque l, euc_vl_quantidade q FROM public.estoque_uso_consumo
             WHERE euc_cd_local_estoque IN (SELECT l FROM locais)) s
      FULL JOIN (SELECT emu_cd_produto p, emu_cd_local_estoque l, sum(emu_vl_quantidade_movimentada) q
                   FROM public.estoque_movimento_uso_consumo WHERE emu_cd_local_estoque IN (SELECT l FROM locais)
                  GROUP BY 1, 2) r ON r.p = s.p AND r.l = s.l)
  SELECT saldo, p, l, k, qs, qr FROM d WHERE qs <> qr ORDER BY 1, 2, 3, 4;
$$;

-- Sets every balance the check finds wrong to its ledger's sum (missing rows are created). Answers
-- how many were set. For a database whose balances were written by hand or before the ledgers.
CREATE OR REPLACE FUNCTION public.repara_saldos_estoque(p_empresa integer DEFAULT NULL) RETURNS integer
LANGUAGE plpgsql AS $$
DECLARE
  d record;
  n integer := 0;
  c text[];
BEGIN
  FOR d IN SELECT * FROM public.verifica_saldos_estoque(p_empresa) LOOP
    c := string_to_array(d.chave, '|');
    CASE d.saldo
      WHEN 'estoque' THEN
        INSERT INTO public.estoque AS s (est_cd_produto, est_cd_local_estoque, est_vl_quantidade)
        VALUES (d.codproduto, d.codlocalestoque, d.quantidaderazao)
        ON CONFLICT (est_cd_produto, est_cd_local_estoque) DO UPDATE SET est_vl_quantidade = EXCLUDED.est_vl_quantidade;
      WHEN 'estoque_grade' THEN
        INSERT INTO public.estoque_grade AS s (esg_cd_produto_grade, esg_cd_local_estoque, esg_vl_quantidade)
        VALUES (d.chave::integer, d.codlocalestoque, d.quantidaderazao)
        ON CONFLICT (esg_cd_produto_grade, esg_cd_local_estoque) DO UPDATE SET esg_vl_quantidade = EXCLUDED.esg_vl_quantidade;
      WHEN 'estoque_remessa' THEN
        INSERT INTO public.estoque_remessa AS s (ere_cd_produto, ere_cd_local_estoque, ere_vl_quantidade)
        VALUES (d.codproduto, d.codlocalestoque, d.quantidaderazao)
        ON CONFLICT (ere_cd_produto, ere_cd_local_estoque) DO UPDATE SET ere_vl_quantidade = EXCLUDED.ere_vl_quantidade;
      WHEN 'estoque_reserva' THEN
        INSERT INTO public.estoque_reserva AS s (esr_cd_produto, esr_cd_local_estoque, esr_cd_tipo, esr_vl_quantidade)
        VALUES (d.codproduto, d.codlocalestoque, nullif(d.chave, '')::integer, d.quantidaderazao)
        ON CONFLICT (esr_cd_produto, esr_cd_local_estoque, esr_cd_tipo)
        DO UPDATE SET esr_vl_quantidade = EXCLUDED.esr_vl_quantidade;
      WHEN 'estoque_uso_consumo' THEN
        INSERT INTO public.estoque_uso_consumo AS s (euc_cd_produto, euc_cd_local_estoque, euc_vl_quantidade)
        VALUES (d.codproduto, d.codlocalestoque, d.quantidaderazao)
        ON CONFLICT (euc_cd_produto, euc_cd_local_estoque) DO UPDATE SET euc_vl_quantidade = EXCLUDED.euc_vl_quantidade;
      WHEN 'estoque_lote' THEN
        UPDATE public.estoque_lote SET esl_vl_quantidade = d.quantidaderazao
         WHERE esl_cd_produto = d.codproduto AND esl_cd_local_estoque = d.codlocalestoque
           AND esl_cd_fornecedor IS NOT DISTINCT FROM nullif(c[1], '')::integer
           AND esl_ds_lote IS NOT DISTINCT FROM c[2]
           AND esl_dt_fabricacao IS NOT DISTINCT FROM nullif(c[3], '')::date
           AND esl_dt_validade IS NOT DISTINCT FROM nullif(c[4], '')::date;
        IF NOT FOUND THEN
          INSERT INTO public.estoque_lote (esl_cd_produto, esl_cd_local_estoque, esl_cd_fornecedor, esl_ds_lote,
                                           esl_dt_fabricacao, esl_dt_validade, esl_vl_quantidade)
          VALUES (d.codproduto, d.codlocalestoque, nullif(c[1], '')::integer, c[2], nullif(c[3], '')::date,
                  nullif(c[4], '')::date, d.quantidaderazao);
        END IF;
    END CASE;
    n := n + 1;
  END LOOP;
  RETURN n;
END
$$;
