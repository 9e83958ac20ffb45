-- The freight bills (DOCCOB): the number users know a bill by, per company, never reused; the CT-e a
-- bill names go with it and each CT-e is billed once, whichever workstation saves; the interchange
-- identification drawn by the server so that two bills of one minute never share it; the bills' rows
-- under the row rules of their bill; the search list.

-- ---- user number, per company ----
DROP TRIGGER IF EXISTS doccob_codigo_externo ON public.doccob;
CREATE TRIGGER doccob_codigo_externo BEFORE INSERT ON public.doccob FOR EACH ROW
  EXECUTE FUNCTION public.numera_codigo_externo('doc_cd_codigo_externo', 'doc_cd_empresa');
CREATE UNIQUE INDEX IF NOT EXISTS doccob_empresa_codigo_externo_uk
  ON public.doccob (doc_cd_empresa, doc_cd_codigo_externo);

-- ---- the CT-e of a bill ----
DO $$
BEGIN
  IF NOT EXISTS (SELECT 1 FROM pg_constraint WHERE conname = 'doccob_cte_dct_cd_doccob_fk') THEN
    ALTER TABLE public.doccob_cte ADD CONSTRAINT doccob_cte_dct_cd_doccob_fk FOREIGN KEY (dct_cd_doccob)
      REFERENCES public.doccob (doc_cd_doccob) ON DELETE CASCADE;
  END IF;
END
$$;
CREATE UNIQUE INDEX IF NOT EXISTS doccob_cte_cte_uk ON public.doccob_cte (dct_cd_cte);
CREATE INDEX IF NOT EXISTS doccob_cte_doccob_idx ON public.doccob_cte (dct_cd_doccob);

-- ---- interchange identification ----
-- "COB" + day, month, hours and minutes + a digit 0-8 the company has not used in that minute; when all
-- nine are taken, the next minute's. The lock is held to the end of the transaction, so two bills saved
-- at once wait for each other and draw different digits.
CREATE OR REPLACE FUNCTION public.doccob_identificacao(p_empresa integer, p_momento timestamp)
RETURNS varchar(12)
LANGUAGE plpgsql AS $$
DECLARE
  v_minuto timestamp := date_trunc('minute', p_momento);
  v_base text;
BEGIN
  PERFORM pg_advisory_xact_lock(hashtext('public.doccob_identificacao'), COALESCE(p_empresa, 0));
  LOOP
    v_base := 'COB' || to_char(v_minuto, 'DDMMHH24MI');
    FOR d IN 0..8 LOOP
      IF NOT EXISTS (SELECT 1 FROM public.doccob
                      WHERE doc_cd_empresa = p_empresa AND doc_ds_identificacao = v_base || d) THEN
        RETURN v_base || d;
      END IF;
    END LOOP;
    v_minuto := v_minuto + interval '1 minute';
  END LOOP;
END
$$;

-- A bill saved without an identification takes the server's, from its issue date and time.
CREATE OR REPLACE FUNCTION public.doccob_identifica() RETURNS trigger
LANGUAGE plpgsql AS $$
BEGIN
  IF COALESCE(btrim(NEW.doc_ds_identificacao), '') = '' THEN
    NEW.doc_ds_identificacao := public.doccob_identificacao(
        NEW.doc_cd_empresa,
        COALESCE(NEW.doc_dt_data_emissao, current_date) + COALESCE(NEW.doc_tm_hora_emissao, localtime));
  END IF;
  RETURN NEW;
END
$$;
DROP TRIGGER IF EXISTS doccob_identifica ON public.doccob;
CREATE TRIGGER doccob_identifica BEFORE INSERT ON public.doccob FOR EACH ROW
  EXECUTE FUNCTION public.doccob_identifica();
CREATE UNIQUE INDEX IF NOT EXISTS doccob_empresa_identificacao_uk
  ON public.doccob (doc_cd_empresa, doc_ds_identificacao);

-- ---- row rules ----
-- A bill's CT-e rows have no company column: they reach the rows whose bill the session reaches.
INSERT INTO public.tenancia_tabela (tet_ds_tabela, tet_fl_escopo, tet_ds_coluna, tet_ds_pai, tet_ds_chave_pai) VALUES
  ('public.doccob_cte', 'P', 'dct_cd_doccob', 'public.doccob', 'doc_cd_doccob')
ON CONFLICT (tet_ds_tabela) DO NOTHING;
SELECT public.tenancia_descobre();
UPDATE public.tenancia_tabela SET tet_fl_ativa = 'S'
 WHERE tet_ds_tabela = 'public.doccob' OR tet_ds_pai = 'public.doccob';

-- ---- search list ----
-- Free-text filter columns come upper-cased: the search form upper-cases the whole statement.
CREATE OR REPLACE VIEW public.pesquisadoccob AS
SELECT d.doc_cd_doccob AS codigo, d.doc_cd_empresa AS codempresa, d.doc_cd_codigo_externo AS codexterno,
       upper(d.doc_ds_descricao)::varchar(60) AS descricao, d.doc_dt_data_emissao AS dataemissao,
       upper(r.pes_ds_nome)::varchar(60) AS nomeremetente, upper(t.pes_ds_nome)::varchar(60) AS nomedestinatario,
       d.doc_vl_quantidade_total_cte AS quanttotalcte, d.doc_vl_valor_total_cte AS valortotalcte
  FROM public.doccob d
  LEFT JOIN public.pessoa r ON r.pes_cd_pessoa = d.doc_cd_remetente
  LEFT JOIN public.pessoa t ON t.pes_cd_pessoa = d.doc_cd_destinatario;
