-- Once the authority has answered, a fiscal document is kept as it was answered: it is not deleted,
-- its fiscal columns and its lines do not change and its status does not go back, from any
-- workstation or through any path. This was the NF-e's alone; every document the house keeps (the
-- CT-e, the CT-e OS, the MDF-e, the NFC-e, the NFS-e, the CF-e SAT and the CT-e's correction
-- letters) had no such guard, and a processed CT-e could be deleted by whoever had the table.
--
-- One rule per document table: its name in the messages, its status column, its number, the status
-- values a document still being typed carries (an empty status is one too; every other value is an
-- answer of the authority: authorised, cancelled, denied, voided, annulled, closed, substituted,
-- issued in contingency) and the columns the answers and the storage keep writing afterwards.
CREATE OR REPLACE FUNCTION public.documento_fiscal_regra(p_tabela text, OUT nome text, OUT genero text,
                                                         OUT status text, OUT numero text, OUT editaveis text[],
                                                         OUT livres text[])
LANGUAGE sql IMMUTABLE AS $$
  SELECT r.nome, r.genero, r.status, r.numero, r.editaveis, r.livres FROM (VALUES
    ('nfe', 'NF-e', 'a', 'nfe_fl_status', 'nfe_cd_numeronfe', ARRAY['G', 'N'],
     ARRAY['nfe_fl_status', 'nfe_ds_chaveacesso', 'nfe_ds_protocolo', 'nfe_ds_recibo', 'nfe_tx_xml',
           'nfe_tx_xmlevento', 'nfe_ds_caminhoxmls3']),
    -- The invoicing of a CT-e and its substitution mark it after its authorisation.
    ('cte', 'CT-e', 'o', 'cte_fl_status', 'cte_cd_nct', ARRAY['N', 'G'],
     ARRAY['cte_fl_status', 'cte_ds_chave', 'cte_ds_protocolocte', 'cte_ds_recibocte', 'cte_tx_xml',
           'cte_tx_xmlevento', 'cte_ds_justificativacancelamento', 'cte_ds_verproc', 'cte_fl_faturado',
           'cte_fl_substituido']),
    ('cteos', 'CT-e OS', 'o', 'cto_fl_status', 'cto_cd_numero', ARRAY['N', 'G'],
     ARRAY['cto_fl_status', 'cto_ds_chave', 'cto_ds_protocolocte', 'cto_ds_recibocte', 'cto_tx_xml',
           'cto_tx_xmlevento', 'cto_ds_justificativacancelamento', 'cto_ds_verproc', 'cto_fl_substituido']),
    -- The authorisation writes the form of issue back (a manifest issued in contingency goes out normal).
    ('mdfe', 'MDF-e', 'o', 'mdf_fl_status', 'mdf_cd_nmdfe', ARRAY['N', 'G'],
     ARRAY['mdf_fl_status', 'mdf_ds_chave', 'mdfe_ds_protocolo', 'mdfe_ds_recibo', 'mdf_tx_xml',
           'mdf_tx_xmlevento', 'mdf_ds_justificativacancelamento', 'mdf_cd_formaemissao', 'mdf_ds_verproc']),
    -- "O": issued offline in contingency and handed to the consumer, sent later. "X" is a receipt the
    -- point of sale has not sent (the list's green "Não Enviada"), given up as a "G" one is.
    ('nfce', 'NFC-e', 'a', 'nfc_fl_status', 'nfc_cd_numero', ARRAY['G', 'X'],
     ARRAY['nfc_fl_status', 'nfc_ds_chaveacesso', 'nfc_ds_protocolo', 'nfc_tx_xml', 'nfc_tx_xml_evento']),
    ('sat', 'CF-e SAT', 'o', 'sat_fl_status', 'sat_cd_numero', ARRAY['G', 'N'],
     ARRAY['sat_fl_status', 'sat_ds_chaveacesso', 'sat_tx_xml']),
    -- 0 not processed, 1 sent with the batch still being processed, 4 found neither in force nor
    -- cancelled; 2 authorised and 3 cancelled are kept. The answers write the batch and the number.
    ('nfs', 'NFS-e', 'a', 'nfs_cd_situacao', 'nfs_cd_numero', ARRAY['0', '1', '4'],
     ARRAY['nfs_cd_situacao', 'nfs_ds_numero_nfs', 'nfs_ds_protocolo', 'nfs_tx_xml', 'nfs_cd_lote',
           'nfs_fl_consultado']),
    -- 1 once the authority registered the letter (event answer 135).
    ('cte_carta_correcao', 'Carta de correção do CT-e', 'a', 'ccc_cd_status', 'ccc_cd_sequencia', ARRAY['0'],
     ARRAY['ccc_cd_status', 'ccc_tx_xml', 'ccc_dt_datahora']),
    ('cteos_carta_correcao', 'Carta de correção do CT-e OS', 'a', 'ctc_cd_status', 'ctc_cd_sequencia', ARRAY['0'],
     ARRAY['ctc_cd_status', 'ctc_tx_xml', 'ctc_dt_datahora'])
  ) AS r(tabela, nome, genero, status, numero, editaveis, livres)
  WHERE r.tabela = p_tabela
$$;

CREATE OR REPLACE FUNCTION public.documento_fiscal_editavel(p_tabela text, p_status text) RETURNS boolean
LANGUAGE sql IMMUTABLE AS $$
  SELECT coalesce(p_status, '') = '' OR EXISTS (SELECT 1 FROM public.documento_fiscal_regra(p_tabela) r
                                                 WHERE p_status = ANY (r.editaveis))
$$;

-- "CT-e 15 já processado (status A)": the start of every refusal, the document named as its users do.
CREATE OR REPLACE FUNCTION public.documento_fiscal_rotulo(p_tabela text, p_linha jsonb) RETURNS text
LANGUAGE sql IMMUTABLE AS $$
  SELECT format('%s %s já processad%s (status %s)', r.nome, coalesce(p_linha ->> r.numero, 'sem número'), r.genero,
                p_linha ->> r.status)
    FROM public.documento_fiscal_regra(p_tabela) r
$$;

CREATE OR REPLACE FUNCTION public.documento_fiscal_protege() RETURNS trigger
LANGUAGE plpgsql AS $$
DECLARE
  r record;
  antes jsonb := to_jsonb(OLD);
  depois jsonb;
BEGIN
  SELECT * INTO r FROM public.documento_fiscal_regra(TG_TABLE_NAME);
  IF public.documento_fiscal_editavel(TG_TABLE_NAME, antes ->> r.status) THEN
    RETURN CASE WHEN TG_OP = 'DELETE' THEN OLD ELSE NEW END;
  END IF;
  IF TG_OP = 'DELETE' THEN
    RAISE EXCEPTION '%: não pode ser excluíd%.', public.documento_fiscal_rotulo(TG_TABLE_NAME, antes), r.genero
      USING ERRCODE = 'check_violation';
  END IF;
  depois := to_jsonb(NEW);
  IF public.documento_fiscal_editavel(TG_TABLE_NAME, depois ->> r.status) THEN
    RAISE EXCEPTION '%: o status não volta a %.', public.documento_fiscal_rotulo(TG_TABLE_NAME, antes),
      coalesce(nullif(depois ->> r.status, ''), 'vazio') USING ERRCODE = 'check_violation';
  END IF;
  IF (depois - r.livres) IS DISTINCT FROM (antes - r.livres) THEN
    RAISE EXCEPTION '%: os dados fiscais não podem ser alterados.', public.documento_fiscal_rotulo(TG_TABLE_NAME, antes)
      USING ERRCODE = 'check_violation';
  END IF;
  RETURN NEW;
END
$$;

-- A line names its document directly or through the lines above it. The trigger's arguments are the
-- way up: the line's column of its parent's key, then for each table above it its name and key
-- column, and (but for the document itself) its own column of the next parent's key. A line whose
-- document is not there (a batch writing lines before their document, a cascade after it) passes.
CREATE OR REPLACE FUNCTION public.documento_fiscal_protege_linha() RETURNS trigger
LANGUAGE plpgsql AS $$
DECLARE
  tabela constant text := TG_ARGV[TG_NARGS - 2];
  r record;
  linha jsonb;
  ref bigint;
  i integer;
  documento jsonb;
BEGIN
  SELECT * INTO r FROM public.documento_fiscal_regra(tabela);
  FOREACH linha IN ARRAY CASE TG_OP WHEN 'INSERT' THEN ARRAY[to_jsonb(NEW)]
                                    WHEN 'DELETE' THEN ARRAY[to_jsonb(OLD)]
                                    ELSE ARRAY[to_jsonb(OLD), to_jsonb(NEW)] END LOOP
    ref := (linha ->> TG_ARGV[0])::bigint;
    i := 1;
    documento := NULL;
    WHILE ref IS NOT NULL LOOP
      IF i + 2 = TG_NARGS THEN
        -- Only its status and number: the document's XML stays where it is.
        EXECUTE format('SELECT jsonb_build_object(%L, t.%I, %L, t.%I) FROM public.%I t WHERE %I = $1', r.status,
                       r.status, r.numero, r.numero, tabela, TG_ARGV[i + 1]) INTO documento USING ref;
        EXIT;
      END IF;
      EXECUTE format('SELECT t.%I::bigint FROM public.%I t WHERE %I = $1', TG_ARGV[i + 2], TG_ARGV[i], TG_ARGV[i + 1])
        INTO ref USING ref;
      i := i + 3;
    END LOOP;
    IF documento IS NOT NULL AND NOT public.documento_fiscal_editavel(tabela, documento ->> r.status) THEN
      RAISE EXCEPTION '%: as linhas do documento (%) não podem ser alteradas.',
        public.documento_fiscal_rotulo(tabela, documento), TG_TABLE_NAME USING ERRCODE = 'check_violation';
    END IF;
  END LOOP;
  RETURN CASE WHEN TG_OP = 'DELETE' THEN OLD ELSE NEW END;
END
$$;

-- The NF-e's own guard of its row and its lines gives way to the one guard of every document.
DROP TRIGGER IF EXISTS nfe_protege_fiscal ON public.nfe;
DO $$
DECLARE
  t record;
BEGIN
  FOR t IN SELECT g.tgrelid::regclass::text AS tabela FROM pg_trigger g WHERE g.tgname = 'nfe_protege_linha' LOOP
    EXECUTE format('DROP TRIGGER nfe_protege_linha ON %s', t.tabela);
  END LOOP;
END
$$;
DROP FUNCTION IF EXISTS public.nfe_protege_fiscal();
DROP FUNCTION IF EXISTS public.nfe_protege_linha();

-- Each document table gets the guard of its row, and every line below it (the lines the tenancy
-- classes tie to a parent, down from the document) the guard of its lines with its way up.
DO $$
DECLARE
  d text;
  l record;
BEGIN
  FOREACH d IN ARRAY ARRAY['nfe', 'cte', 'cteos', 'mdfe', 'nfce', 'sat', 'nfs', 'cte_carta_correcao',
                           'cteos_carta_correcao'] LOOP
    CONTINUE WHEN to_regclass('public.' || d) IS NULL;
    EXECUTE format('DROP TRIGGER IF EXISTS documento_fiscal_protege ON public.%I', d);
    EXECUTE format('CREATE TRIGGER documento_fiscal_protege BEFORE UPDATE OR DELETE ON public.%I '
                   'FOR EACH ROW EXECUTE FUNCTION public.documento_fiscal_protege()', d);
    FOR l IN
      WITH RECURSIVE abaixo(tabela, caminho, nivel) AS (
        SELECT split_part(t.tet_ds_tabela, '.', 2),
               ARRAY[t.tet_ds_coluna, d, t.tet_ds_chave_pai], 1
          FROM public.tenancia_tabela t
         WHERE t.tet_fl_escopo = 'P' AND t.tet_ds_pai = 'public.' || d
        UNION ALL
        SELECT split_part(t.tet_ds_tabela, '.', 2),
               ARRAY[t.tet_ds_coluna, a.tabela, t.tet_ds_chave_pai] || a.caminho, a.nivel + 1
          FROM public.tenancia_tabela t
          JOIN abaixo a ON t.tet_ds_pai = 'public.' || a.tabela
         WHERE t.tet_fl_escopo = 'P' AND a.nivel < 6
      )
      SELECT a.tabela, a.caminho FROM abaixo a WHERE to_regclass('public.' || a.tabela) IS NOT NULL
    LOOP
      EXECUTE format('DROP TRIGGER IF EXISTS documento_fiscal_protege_linha ON public.%I', l.tabela);
      EXECUTE format('CREATE TRIGGER documento_fiscal_protege_linha BEFORE INSERT OR UPDATE OR DELETE ON public.%I '
                     'FOR EACH ROW EXECUTE FUNCTION public.documento_fiscal_protege_linha(%s)', l.tabela,
                     (SELECT string_agg(quote_literal(c), ', ') FROM unnest(l.caminho) c));
    END LOOP;
  END LOOP;
END
$$;
