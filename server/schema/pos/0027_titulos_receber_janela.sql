-- The receivable titles window: its list, and the changes it makes to titles that must still be
-- open (another workstation may have received, grouped or written them off meanwhile).

-- The list is searched by company, status and due date.
CREATE INDEX IF NOT EXISTS titulo_receber_empresa_vencimento
  ON public.titulo_receber (tre_cd_empresa, tre_fl_status, tre_dt_vencimento);

-- The window's list, one row per title, with its bank slips counted.
CREATE OR REPLACE VIEW public.pesquisatituloreceber AS
  SELECT t.tre_cd_titulo_receber AS codigo,
         p.pes_ds_nome AS nomecliente,
         t.tre_dt_vencimento AS vencimento,
         t.tre_vl_titulo_receber AS valor,
         t.tre_cd_centro_custo AS codcentrocusto,
         c.cec_ds_centro_custo AS nomecentrocusto,
         t.tre_cd_documentogerador AS coddocumento,
         t.tre_cd_cliente AS codcliente,
         t.tre_cd_plano_conta AS codplanoconta,
         pl.plc_ds_plano_conta AS nomeplanoconta,
         t.tre_ds_numero_titulo AS numerotitulo,
         t.tre_dt_recebimento AS recebimento,
         t.tre_vl_recebido AS valorrecebido,
         t.tre_ds_titulo_receber AS descricao,
         t.tre_vl_desconto AS desconto,
         t.tre_vl_acrescimo AS acrescimo,
         t.tre_fl_status AS status,
         t.tre_dt_titulo_receber AS datatitulo,
         t.tre_cd_conta_recebimento AS codcontareceb,
         t.tre_cd_titulo_convertido AS codtituloconvert,
         t.tre_fl_tipodocumento AS tipodocumento,
         t.tre_cd_codigo_externo AS codigoexterno,
         p.pes_ds_email AS emailcliente,
         b.numboleto AS boletovinculado,
         COALESCE(t.tre_cd_documentogerador::text, '') AS documento,
         p.pes_cd_codigo_externo AS codexcliente,
         t.tre_cd_empresa AS empresa
    FROM public.titulo_receber t
    LEFT JOIN public.pessoa p ON p.pes_cd_pessoa = t.tre_cd_cliente
    LEFT JOIN public.centro_custo c ON c.cec_cd_centro_custo = t.tre_cd_centro_custo
    LEFT JOIN public.plano_conta pl ON pl.plc_cd_plano_conta = t.tre_cd_plano_conta
    LEFT JOIN financeiro.countboletobytitulo b ON b.codtitulo = t.tre_cd_titulo_receber;

-- Refuses (and so rolls back the batch it runs in) unless every title given is still open; locks
-- them until the batch ends.
CREATE OR REPLACE FUNCTION financeiro.exige_titulos_receber_abertos(p_titulos integer[]) RETURNS integer
LANGUAGE plpgsql AS $$
DECLARE
  abertos integer;
BEGIN
  SELECT count(*) INTO abertos FROM (
    SELECT 1 FROM public.titulo_receber
     WHERE tre_cd_titulo_receber = ANY (p_titulos) AND tre_fl_status = 'A' FOR UPDATE) x;
  IF abertos <> cardinality(ARRAY(SELECT DISTINCT unnest(p_titulos))) THEN
    RAISE EXCEPTION 'Títulos alterados por outra estação: só títulos em aberto podem ser alterados. Pesquise novamente.'
      USING ERRCODE = 'P0001';
  END IF;
  RETURN abertos;
END
$$;

-- The titles a grouping replaces become "C", pointing at the new title; only open ones change.
CREATE OR REPLACE FUNCTION financeiro.agrupa_titulos_receber(p_titulos integer[], p_novo integer) RETURNS integer
LANGUAGE plpgsql AS $$
DECLARE
  alterados integer;
BEGIN
  UPDATE public.titulo_receber
     SET tre_fl_status = 'C', tre_cd_titulo_convertido = p_novo
   WHERE tre_cd_titulo_receber = ANY (p_titulos) AND tre_fl_status = 'A';
  GET DIAGNOSTICS alterados = ROW_COUNT;
  IF alterados <> cardinality(ARRAY(SELECT DISTINCT unnest(p_titulos))) THEN
    RAISE EXCEPTION 'Títulos alterados por outra estação: só títulos em aberto podem ser agrupados. Pesquise novamente.'
      USING ERRCODE = 'P0001';
  END IF;
  RETURN alterados;
END
$$;

-- The write-off of one open title, with its justification.
CREATE OR REPLACE FUNCTION financeiro.baixa_titulo_receber(p_titulo integer, p_motivo text) RETURNS integer
LANGUAGE plpgsql AS $$
DECLARE
  alterados integer;
BEGIN
  UPDATE public.titulo_receber
     SET tre_fl_status = 'B', tre_ds_motivobaixa = left(p_motivo, 120), tre_vl_valor_dinheiro = 0,
         tre_dt_recebimento = current_date
   WHERE tre_cd_titulo_receber = p_titulo AND tre_fl_status = 'A';
  GET DIAGNOSTICS alterados = ROW_COUNT;
  IF alterados <> 1 THEN
    RAISE EXCEPTION 'Título alterado por outra estação: só títulos em aberto podem ser baixados. Pesquise novamente.'
      USING ERRCODE = 'P0001';
  END IF;
  RETURN alterados;
END
$$;
