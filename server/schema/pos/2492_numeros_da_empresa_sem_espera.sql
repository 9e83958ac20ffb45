-- The numbers a company's documents and records take (orders, quotations, service orders, consignments, purchase
-- orders, goods, rental statements, and the codes of its receivables and payables, accounts, their
-- movements and cost centres) come from the company's counter alone, never from a read of its
-- documents, and a save takes them without holding the counter to its commit:
--   - the server draws a save's numbers before the save's transaction, in the short transaction where it
--     draws its keys (public.numeros_da_gravacao: the counter's row is held for that moment only), for
--     the rows its statements write without their number, and hands them to the save's transaction as
--     a run (quorvane_numero.t<table>), from which each row takes the next. So a company's saves never
--     wait for one another's commit, and a dozen tills of one supermarket save as a dozen companies do;
--   - a row whose number the server did not foresee (one a function writes, or a statement whose rows
--     it cannot count) takes the next of the counter there and then, held to that save's commit;
--   - a row written with a number past the counter moves the counter on, so no later draw repeats it;
--   - the counter reads the company's documents once, when it is made (its first number ever).
-- These numbers may have gaps: a number drawn for a save that then fails, or for a row that came with a
-- number of its own, is given to no other. No law asks them to be gapless; they tell the company's
-- documents apart and in order. The fiscal documents' numbers are another matter: an NF-e's or NFC-e's
-- number within its series is sequential, and a number not used is voided with the tax authority
-- (inutilização, Ajuste SINIEF 07/05): they are drawn when the note is sent, under its series' lock held
-- to that commit (public.nfe_numero_livre), from the notes and the voided numbers of the series, so a
-- series has no gap that is not voided.

CREATE TABLE IF NOT EXISTS sigilo.numero_de_tabela (
  ndt_ds_tabela text PRIMARY KEY,
  ndt_ds_coluna name NOT NULL,
  ndt_ds_empresa name NOT NULL,
  ndt_ds_numeracao text NOT NULL,
  -- 'D': public.numeracao_documento (the document kinds); 'X': public.numero_externo (by table).
  ndt_fl_contador char(1) NOT NULL CHECK (ndt_fl_contador IN ('D', 'X')),
  -- Numbered at every insert, whatever the row brings (else only a row without a number of its own).
  ndt_fl_sempre boolean NOT NULL DEFAULT false
);
REVOKE ALL ON sigilo.numero_de_tabela FROM PUBLIC;
INSERT INTO sigilo.numero_de_tabela (ndt_ds_tabela, ndt_ds_coluna, ndt_ds_empresa, ndt_ds_numeracao, ndt_fl_contador, ndt_fl_sempre)
VALUES ('public.pedido', 'ped_cd_numeropedido', 'ped_cd_empresa', 'PEDIDO', 'D', false),
       ('public.ordem_servico', 'ors_cd_numero_ordem_servico', 'ors_cd_empresa', 'ORDEMSERVICO', 'D', false),
       ('public.demonstrativo_locacao', 'dem_cd_codigo_externo', 'dem_cd_empresa', 'DEMONSTRATIVOLOCACAO', 'D', false),
       ('public.orcamento', 'orc_cd_numeroorcamento', 'orc_cd_empresa', 'ORCAMENTO', 'D', false),
       ('public.consignacao', 'con_cd_numeroconsignacao', 'con_cd_empresa', 'CONSIGNACAO', 'D', true),
       ('public.pedido_compra', 'pdc_cd_numero', 'pdc_cd_empresa', 'PEDIDOCOMPRA', 'D', true),
       ('public.bem', 'bem_cd_codigo_externo', 'bem_cd_empresa', 'BEM', 'D', true),
       ('public.titulo_receber', 'tre_cd_codigo_externo', 'tre_cd_empresa', 'titulo_receber', 'X', false),
       ('public.titulo_pagar', 'tpg_cd_codigo_externo', 'tpg_cd_empresa', 'titulo_pagar', 'X', false),
       ('public.conta', 'con_cd_codigo_externo', 'con_cd_empresa', 'conta', 'X', false),
       ('public.conta_movimento', 'com_cd_codigo_externo', 'com_cd_empresa', 'conta_movimento', 'X', false),
       ('public.centro_custo', 'cec_cd_codigo_externo', 'cec_cd_empresa', 'centro_custo', 'X', false)
ON CONFLICT (ndt_ds_tabela) DO NOTHING;

-- Every counter stands at least at its company's highest number: the draws before read the documents
-- each time, so a number written by hand past the counter was not in it.
UPDATE public.numeracao_documento d SET ultimo = m.maior
  FROM (SELECT 'PEDIDO' AS documento, ped_cd_empresa AS empresa, max(ped_cd_numeropedido) AS maior FROM public.pedido GROUP BY 2
        UNION ALL SELECT 'ORDEMSERVICO', ors_cd_empresa, max(ors_cd_numero_ordem_servico) FROM public.ordem_servico GROUP BY 2
        UNION ALL SELECT 'DEMONSTRATIVOLOCACAO', dem_cd_empresa, max(dem_cd_codigo_externo) FROM public.demonstrativo_locacao GROUP BY 2
        UNION ALL SELECT 'CONSIGNACAO', con_cd_empresa, max(con_cd_numeroconsignacao) FROM public.consignacao GROUP BY 2
        UNION ALL SELECT 'PEDIDOCOMPRA', pdc_cd_empresa, max(pdc_cd_numero) FROM public.pedido_compra GROUP BY 2
        UNION ALL SELECT 'BEM', bem_cd_empresa, max(bem_cd_codigo_externo) FROM public.bem GROUP BY 2
        UNION ALL SELECT 'ORCAMENTO', orc_cd_empresa, max(orc_cd_numeroorcamento) FROM public.orcamento GROUP BY 2
        UNION ALL SELECT 'ROMANEIO', rom_cd_empresa, max(rom_cd_numeroromaneio) FROM public.romaneio GROUP BY 2) m
 WHERE d.documento = m.documento AND d.empresa = m.empresa AND m.maior > d.ultimo;
UPDATE public.numero_externo x SET ultimo = m.maior
  FROM (SELECT 'titulo_receber' AS tabela, tre_cd_empresa AS empresa, max(tre_cd_codigo_externo) AS maior FROM public.titulo_receber GROUP BY 2
        UNION ALL SELECT 'titulo_pagar', tpg_cd_empresa, max(tpg_cd_codigo_externo) FROM public.titulo_pagar GROUP BY 2
        UNION ALL SELECT 'conta', con_cd_empresa, max(con_cd_codigo_externo) FROM public.conta GROUP BY 2
        UNION ALL SELECT 'conta_movimento', com_cd_empresa, max(com_cd_codigo_externo) FROM public.conta_movimento GROUP BY 2
        UNION ALL SELECT 'centro_custo', cec_cd_empresa, max(cec_cd_codigo_externo) FROM public.centro_custo GROUP BY 2) m
 WHERE x.tabela = m.tabela AND x.empresa = m.empresa AND m.maior > x.ultimo;

-- `quantas` numbers of the numbering of table `tabela` (its registry row) for `empresa`: the first;
-- the counter's row held by the calling transaction until it ends. A counter made now starts past the
-- company's highest number of the table, read this once.
CREATE OR REPLACE FUNCTION sigilo.tira_numero(tabela text, p_empresa bigint, quantas bigint) RETURNS bigint
LANGUAGE plpgsql SET search_path = pg_catalog SET enable_seqscan = off SET jit = off AS $$
DECLARE
  r sigilo.numero_de_tabela;
  v_ultimo bigint;
BEGIN
  SELECT * INTO r FROM sigilo.numero_de_tabela n WHERE n.ndt_ds_tabela = tabela;
  IF NOT FOUND OR p_empresa IS NULL THEN
    RETURN NULL;
  END IF;
  IF quantas IS NULL OR quantas < 1 OR quantas > 100000 THEN
    RAISE EXCEPTION 'uma gravação tira de 1 a 100000 números; foram pedidos %', quantas USING ERRCODE = '54000';
  END IF;
  IF r.ndt_fl_contador = 'D' THEN
    UPDATE public.numeracao_documento d SET ultimo = d.ultimo + quantas
     WHERE d.documento = r.ndt_ds_numeracao AND d.empresa = p_empresa RETURNING d.ultimo INTO v_ultimo;
  ELSE
    UPDATE public.numero_externo x SET ultimo = x.ultimo + quantas
     WHERE x.tabela = r.ndt_ds_numeracao AND x.empresa = p_empresa RETURNING x.ultimo INTO v_ultimo;
  END IF;
  IF NOT FOUND THEN
    EXECUTE format('SELECT coalesce(max(%I), 0) FROM %s WHERE %I = $1', r.ndt_ds_coluna, r.ndt_ds_tabela, r.ndt_ds_empresa)
       INTO v_ultimo USING p_empresa;
    IF r.ndt_fl_contador = 'D' THEN
      INSERT INTO public.numeracao_documento AS d (documento, empresa, ultimo) VALUES (r.ndt_ds_numeracao, p_empresa, v_ultimo + quantas)
      ON CONFLICT ON CONSTRAINT numeracao_documento_pkey DO UPDATE SET ultimo = d.ultimo + quantas RETURNING d.ultimo INTO v_ultimo;
    ELSE
      INSERT INTO public.numero_externo AS x (tabela, empresa, ultimo) VALUES (r.ndt_ds_numeracao, p_empresa, v_ultimo + quantas)
      ON CONFLICT ON CONSTRAINT numero_externo_pkey DO UPDATE SET ultimo = x.ultimo + quantas RETURNING x.ultimo INTO v_ultimo;
    END IF;
  END IF;
  RETURN v_ultimo - quantas + 1;
END
$$;
REVOKE ALL ON FUNCTION sigilo.tira_numero(text, bigint, bigint) FROM PUBLIC;

-- `quantas` numbers of table `tabela` for the session's company, for a save the server is about to
-- run (in the short transaction before it, which it commits): the first and the table's oid, "n:oid";
-- nothing for a table numbered by no company counter, or a session of no company.
CREATE OR REPLACE FUNCTION public.numeros_da_gravacao(tabela text, quantas bigint) RETURNS text
LANGUAGE plpgsql SECURITY DEFINER SET search_path = pg_catalog AS $$
DECLARE
  alvo regclass := to_regclass(tabela);
  nome text;
  primeiro bigint;
BEGIN
  IF alvo IS NULL THEN
    RETURN NULL;
  END IF;
  nome := (SELECT format('%I.%I', n.nspname, c.relname) FROM pg_class c JOIN pg_namespace n ON n.oid = c.relnamespace WHERE c.oid = alvo);
  IF NOT has_table_privilege(session_user, alvo, 'INSERT') THEN
    RETURN NULL;
  END IF;
  primeiro := sigilo.tira_numero(nome, public.sessao_empresa(), quantas);
  RETURN CASE WHEN primeiro IS NULL THEN NULL ELSE primeiro || ':' || alvo::oid END;
END
$$;
REVOKE ALL ON FUNCTION public.numeros_da_gravacao(text, bigint) FROM PUBLIC;
INSERT INTO sigilo.funcao_do_programa (fun_ds_esquema, fun_ds_nome, fun_fl_comando) VALUES ('public', 'numeros_da_gravacao', 'N')
ON CONFLICT DO NOTHING;

-- A company's numbers of a row of `tabela` being written: the trigger's (sigilo.numera_da_empresa).
-- The next of the run the server handed the save, where it is the session's company's and its numbers
-- were drawn (not past the counter); else the next of the counter, held to the commit.
CREATE OR REPLACE FUNCTION sigilo.numero_da_linha(tabela regclass, nome_da_tabela text, p_empresa bigint) RETURNS bigint
LANGUAGE plpgsql SET search_path = pg_catalog SET enable_seqscan = off SET jit = off AS $$
DECLARE
  nome text := 'quorvane_numero.t' || tabela::oid;
  corrida text[] := string_to_array(nullif(current_setting(nome, true), ''), ':');
  r sigilo.numero_de_tabela;
  proximo bigint;
  ultima bigint;
  contador bigint;
BEGIN
  IF corrida IS NOT NULL AND p_empresa IS NOT DISTINCT FROM public.sessao_empresa() THEN
    proximo := corrida[1]::bigint;
    ultima := corrida[2]::bigint;
    SELECT * INTO r FROM sigilo.numero_de_tabela n WHERE n.ndt_ds_tabela = nome_da_tabela;
    contador := CASE r.ndt_fl_contador
                  WHEN 'D' THEN (SELECT d.ultimo FROM public.numeracao_documento d WHERE d.documento = r.ndt_ds_numeracao AND d.empresa = p_empresa)
                  WHEN 'X' THEN (SELECT x.ultimo FROM public.numero_externo x WHERE x.tabela = r.ndt_ds_numeracao AND x.empresa = p_empresa)
                END;
    IF proximo >= 1 AND proximo <= ultima AND ultima <= contador THEN
      PERFORM set_config(nome, CASE WHEN proximo < ultima THEN (proximo + 1) || ':' || ultima ELSE '' END, true);
      RETURN proximo;
    END IF;
  END IF;
  RETURN sigilo.tira_numero(nome_da_tabela, p_empresa, 1);
END
$$;
REVOKE ALL ON FUNCTION sigilo.numero_da_linha(regclass, text, bigint) FROM PUBLIC;

-- The numbering trigger of every table the registry numbers: a row inserted without its number (or
-- every row inserted, where the registry says so) takes one; a row inserted with a number past the
-- counter moves the counter on; an update keeps the number the row has.
CREATE OR REPLACE FUNCTION sigilo.numera_da_empresa() RETURNS trigger
LANGUAGE plpgsql SECURITY DEFINER SET search_path = pg_catalog, public SET enable_seqscan = off SET jit = off AS $$
DECLARE
  tabela text := format('%I.%I', TG_TABLE_SCHEMA, TG_TABLE_NAME);
  r sigilo.numero_de_tabela;
  linha jsonb := to_jsonb(NEW);
  v_empresa bigint;
  dado bigint;
BEGIN
  SELECT * INTO r FROM sigilo.numero_de_tabela n WHERE n.ndt_ds_tabela = tabela;
  IF NOT FOUND THEN
    RETURN NEW;
  END IF;
  IF TG_OP = 'UPDATE' THEN
    RETURN jsonb_populate_record(NEW, jsonb_build_object(r.ndt_ds_coluna, to_jsonb(OLD) -> r.ndt_ds_coluna));
  END IF;
  v_empresa := (linha ->> r.ndt_ds_empresa)::bigint;
  dado := (linha ->> r.ndt_ds_coluna)::bigint;
  IF r.ndt_fl_sempre OR coalesce(dado, 0) <= 0 THEN
    RETURN jsonb_populate_record(NEW, jsonb_build_object(r.ndt_ds_coluna, sigilo.numero_da_linha(TG_RELID, tabela, v_empresa)));
  END IF;
  IF r.ndt_fl_contador = 'D' THEN
    UPDATE public.numeracao_documento d SET ultimo = dado WHERE d.documento = r.ndt_ds_numeracao AND d.empresa = v_empresa
       AND d.ultimo < dado;
  ELSE
    UPDATE public.numero_externo x SET ultimo = dado WHERE x.tabela = r.ndt_ds_numeracao AND x.empresa = v_empresa
       AND x.ultimo < dado;
  END IF;
  RETURN NEW;
END
$$;
REVOKE ALL ON FUNCTION sigilo.numera_da_empresa() FROM PUBLIC;

-- The tables' numbering triggers, one function for all.
DROP TRIGGER IF EXISTS pedido_numero_ao_gravar ON public.pedido;
CREATE TRIGGER pedido_numero_ao_gravar BEFORE INSERT ON public.pedido FOR EACH ROW EXECUTE FUNCTION sigilo.numera_da_empresa();
DROP TRIGGER IF EXISTS ordem_servico_numero ON public.ordem_servico;
CREATE TRIGGER ordem_servico_numero BEFORE INSERT OR UPDATE ON public.ordem_servico FOR EACH ROW EXECUTE FUNCTION sigilo.numera_da_empresa();
DROP TRIGGER IF EXISTS demonstrativo_locacao_numero ON public.demonstrativo_locacao;
CREATE TRIGGER demonstrativo_locacao_numero BEFORE INSERT OR UPDATE ON public.demonstrativo_locacao FOR EACH ROW
  EXECUTE FUNCTION sigilo.numera_da_empresa();
DROP TRIGGER IF EXISTS orcamento_numero ON public.orcamento;
CREATE TRIGGER orcamento_numero BEFORE INSERT ON public.orcamento FOR EACH ROW EXECUTE FUNCTION sigilo.numera_da_empresa();
DROP TRIGGER IF EXISTS consignacao_numero ON public.consignacao;
CREATE TRIGGER consignacao_numero BEFORE INSERT OR UPDATE ON public.consignacao FOR EACH ROW EXECUTE FUNCTION sigilo.numera_da_empresa();
DROP TRIGGER IF EXISTS pedido_compra_numero ON public.pedido_compra;
CREATE TRIGGER pedido_compra_numero BEFORE INSERT OR UPDATE ON public.pedido_compra FOR EACH ROW EXECUTE FUNCTION sigilo.numera_da_empresa();
DROP TRIGGER IF EXISTS bem_numero ON public.bem;
CREATE TRIGGER bem_numero BEFORE INSERT OR UPDATE ON public.bem FOR EACH ROW EXECUTE FUNCTION sigilo.numera_da_empresa();
DROP TRIGGER IF EXISTS codigo_externo ON public.titulo_receber;
DROP TRIGGER IF EXISTS codigo_externo_grava ON public.titulo_receber;
CREATE TRIGGER codigo_externo BEFORE INSERT ON public.titulo_receber FOR EACH ROW EXECUTE FUNCTION sigilo.numera_da_empresa();
DROP TRIGGER IF EXISTS codigo_externo ON public.titulo_pagar;
CREATE TRIGGER codigo_externo BEFORE INSERT ON public.titulo_pagar FOR EACH ROW EXECUTE FUNCTION sigilo.numera_da_empresa();
DROP TRIGGER IF EXISTS codigo_externo ON public.conta;
CREATE TRIGGER codigo_externo BEFORE INSERT ON public.conta FOR EACH ROW EXECUTE FUNCTION sigilo.numera_da_empresa();
DROP TRIGGER IF EXISTS codigo_externo ON public.conta_movimento;
CREATE TRIGGER codigo_externo BEFORE INSERT ON public.conta_movimento FOR EACH ROW EXECUTE FUNCTION sigilo.numera_da_empresa();
DROP TRIGGER IF EXISTS codigo_externo ON public.centro_custo;
CREATE TRIGGER codigo_externo BEFORE INSERT ON public.centro_custo FOR EACH ROW EXECUTE FUNCTION sigilo.numera_da_empresa();
DROP FUNCTION IF EXISTS public.pedido_numero_ao_gravar();
DROP FUNCTION IF EXISTS public.ordem_servico_numero();
DROP FUNCTION IF EXISTS public.demonstrativo_locacao_numero();
DROP FUNCTION IF EXISTS public.consignacao_numero();
DROP FUNCTION IF EXISTS public.pedido_compra_numero();
DROP FUNCTION IF EXISTS public.bem_numero();
DROP FUNCTION IF EXISTS public.titulo_receber_codigo_externo();
DROP FUNCTION IF EXISTS public.titulo_receber_codigo_externo_grava();
DROP FUNCTION IF EXISTS public.titulo_pagar_codigo_externo();
DROP FUNCTION IF EXISTS public.conta_codigo_externo();
DROP FUNCTION IF EXISTS public.conta_movimento_codigo_externo();
DROP FUNCTION IF EXISTS public.centro_custo_codigo_externo();

-- The program's own draw of a document's number (`SELECT proximo_numero_documento('DOC', n)`, in a
-- request of its own): the company's counter alone, which reads the company's documents once, when it
-- is made.
CREATE OR REPLACE FUNCTION public.proximo_numero_documento(p_documento text, p_empresa bigint) RETURNS integer
LANGUAGE plpgsql SET enable_seqscan = off SET jit = off AS $_$
DECLARE
  v_documento text := upper(p_documento);
  v_ultimo integer;
  v_maior bigint;
BEGIN
  IF v_documento IS NULL OR v_documento NOT IN ('PEDIDO', 'ORCAMENTO', 'ROMANEIO', 'PEDIDOCOMPRA', 'BEM',
                                                'ORDEMSERVICO', 'CONSIGNACAO', 'DEMONSTRATIVOLOCACAO', 'LOTENFSE') THEN
    RAISE EXCEPTION 'documento sem numeração: %', p_documento;
  END IF;
  SELECT ultimo INTO v_ultimo FROM public.numeracao_documento
   WHERE documento = v_documento AND empresa = p_empresa FOR UPDATE;
  IF NOT FOUND THEN
    v_maior := CASE v_documento
      WHEN 'PEDIDO' THEN (SELECT max(ped_cd_numeropedido) FROM public.pedido WHERE ped_cd_empresa = p_empresa)
      WHEN 'ORCAMENTO' THEN (SELECT max(orc_cd_numeroorcamento) FROM public.orcamento WHERE orc_cd_empresa = p_empresa)
      WHEN 'PEDIDOCOMPRA' THEN (SELECT max(pdc_cd_numero) FROM public.pedido_compra WHERE pdc_cd_empresa = p_empresa)
      WHEN 'BEM' THEN (SELECT max(bem_cd_codigo_externo) FROM public.bem WHERE bem_cd_empresa = p_empresa)
      WHEN 'ORDEMSERVICO' THEN (SELECT max(ors_cd_numero_ordem_servico) FROM public.ordem_servico WHERE ors_cd_empresa = p_empresa)
      WHEN 'CONSIGNACAO' THEN (SELECT max(con_cd_numeroconsignacao) FROM public.consignacao WHERE con_cd_empresa = p_empresa)
      WHEN 'DEMONSTRATIVOLOCACAO' THEN (SELECT max(dem_cd_codigo_externo) FROM public.demonstrativo_locacao WHERE dem_cd_empresa = p_empresa)
      -- The first batch goes on after the batches already sent.
      WHEN 'LOTENFSE' THEN (SELECT max(nfs_cd_lote) FROM public.nfs WHERE nfs_cd_empresa = p_empresa)
      ELSE (SELECT max(rom_cd_numeroromaneio) FROM public.romaneio WHERE rom_cd_empresa = p_empresa)
    END;
    INSERT INTO public.numeracao_documento (documento, empresa, ultimo)
    VALUES (v_documento, p_empresa, least(coalesce(v_maior, 0), 2147483646)) ON CONFLICT (documento, empresa) DO NOTHING;
    SELECT ultimo INTO v_ultimo FROM public.numeracao_documento
     WHERE documento = v_documento AND empresa = p_empresa FOR UPDATE;
  END IF;
  -- A batch of NFS-e starts again at 1 past the end of the 32-bit range.
  v_ultimo := CASE WHEN v_documento = 'LOTENFSE' AND v_ultimo >= 2147483647 THEN 1 ELSE v_ultimo + 1 END;
  UPDATE public.numeracao_documento SET ultimo = v_ultimo WHERE documento = v_documento AND empresa = p_empresa;
  RETURN v_ultimo;
END
$_$;
