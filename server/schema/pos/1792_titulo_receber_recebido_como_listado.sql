-- The receipt of a title is saved from what the window's list shows, with nothing read when the
-- receipt screen opens: the list carries each title's state (its row's fingerprint) and its
-- customer's usable credit, and the receipt's save carries them back for the server to refuse a
-- title another workstation changed, received or linked to a bank slip since it was listed.

-- The fingerprint of a title's row, by its key. Costly and not inlined (its SET), so the list's planner
-- takes it only for the page's rows, after the sort and the limit, not for every title of the company.
CREATE OR REPLACE FUNCTION financeiro.titulo_receber_versao(p_titulo bigint) RETURNS text
LANGUAGE sql STABLE COST 1000 SET search_path = pg_catalog, public AS $$
  SELECT md5(t::text) FROM public.titulo_receber t WHERE t.tre_cd_titulo_receber = p_titulo
$$;

-- The window's list as before, with the title's fingerprint and the customer's usable credit.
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
         t.tre_cd_empresa AS empresa,
         financeiro.titulo_receber_versao(t.tre_cd_titulo_receber) AS versao,
         COALESCE(p.pes_vl_credito_uso, 0) AS creditocliente
    FROM public.titulo_receber t
    LEFT JOIN public.pessoa p ON p.pes_cd_pessoa = t.tre_cd_cliente
    LEFT JOIN public.centro_custo c ON c.cec_cd_centro_custo = t.tre_cd_centro_custo
    LEFT JOIN public.plano_conta pl ON pl.plc_cd_plano_conta = t.tre_cd_plano_conta
    LEFT JOIN financeiro.countboletobytitulo b ON b.codtitulo = t.tre_cd_titulo_receber;

-- A value as the messages show it: "1234,50".
CREATE OR REPLACE FUNCTION financeiro.texto_valor(p_valor numeric) RETURNS text
LANGUAGE sql IMMUTABLE AS $$
  SELECT replace(to_char(p_valor, 'FM999999999990.00'), '.', ',')
$$;

-- Locks the title (and, when credit is used, its customer) and fails the batch, nothing of the
-- receipt written, unless the title is still open, of the value listed, linked to no live bank
-- slip and otherwise as it was listed, and the customer still has the credit used. The message
-- names what changed.
CREATE OR REPLACE FUNCTION financeiro.recebe_titulo_confere(p_titulo bigint, p_versao text, p_valor numeric,
                                                            p_credito numeric) RETURNS integer
LANGUAGE plpgsql AS $$
DECLARE
  t public.titulo_receber;
  numero text;
  disponivel numeric;
  fim constant text := ' Nada foi gravado: pesquise-o novamente.';
BEGIN
  SELECT * INTO t FROM public.titulo_receber WHERE tre_cd_titulo_receber = p_titulo FOR UPDATE;
  IF NOT FOUND THEN
    RAISE EXCEPTION 'Título excluído por outra estação depois de listado.%', fim USING ERRCODE = 'P0001';
  END IF;
  numero := coalesce(nullif(trim(t.tre_ds_numero_titulo), ''), t.tre_cd_titulo_receber::text);
  IF t.tre_fl_status IS DISTINCT FROM 'A' THEN
    RAISE EXCEPTION 'Título % % por outra estação depois de listado.%', numero,
      CASE t.tre_fl_status WHEN 'R' THEN 'recebido' WHEN 'B' THEN 'baixado' WHEN 'C' THEN 'agrupado'
                           WHEN 'P' THEN 'processado' ELSE 'alterado' END, fim
      USING ERRCODE = 'P0001';
  END IF;
  IF t.tre_vl_titulo_receber IS DISTINCT FROM p_valor THEN
    RAISE EXCEPTION 'Título % alterado por outra estação depois de listado: valor de R$ % para R$ %.%', numero,
      financeiro.texto_valor(p_valor), financeiro.texto_valor(t.tre_vl_titulo_receber), fim
      USING ERRCODE = 'P0001';
  END IF;
  IF EXISTS (SELECT 1 FROM financeiro.countboletobytitulo b WHERE b.codtitulo = p_titulo AND b.numboleto > 0) THEN
    RAISE EXCEPTION 'Título % vinculado a boleto por outra estação depois de listado.%', numero, fim
      USING ERRCODE = 'P0001';
  END IF;
  IF financeiro.titulo_receber_versao(p_titulo) IS DISTINCT FROM p_versao THEN
    RAISE EXCEPTION 'Título % alterado por outra estação depois de listado %.%', numero,
      '(vencimento, desconto, descrição ou outros dados)', fim USING ERRCODE = 'P0001';
  END IF;
  IF coalesce(p_credito, 0) > 0 THEN
    SELECT coalesce(pes_vl_credito_uso, 0) INTO disponivel FROM public.pessoa
     WHERE pes_cd_pessoa = t.tre_cd_cliente FOR UPDATE;
    IF coalesce(disponivel, 0) < p_credito THEN
      RAISE EXCEPTION 'Crédito do cliente alterado por outra estação depois de listado: %.%',
        'disponível R$ ' || financeiro.texto_valor(coalesce(disponivel, 0)) || ', informado R$ ' ||
        financeiro.texto_valor(p_credito),
        fim USING ERRCODE = 'P0001';
    END IF;
  END IF;
  RETURN 1;
END
$$;
