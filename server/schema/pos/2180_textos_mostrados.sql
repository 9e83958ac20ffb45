-- The texts the reports, the refusals and the look-ups of the server show, spelt as the program spells them:
-- each function or view below is the one in force, redefined with its shown texts mended (accents, the
-- comma's blanks) and nothing else.

-- From schema/pos/0165_demonstrativo_resultado.sql.
CREATE OR REPLACE FUNCTION relatorio.relacao_demonstrativo_resultado_dre_valor_agrupado(p_empresa integer,
                                                                                        p_inicio date, p_fim date)
RETURNS TABLE (codtipooperacao integer, tipooperacao varchar(20), descricao varchar(500), valor numeric(15,2))
LANGUAGE sql STABLE AS $$
  SELECT 1, 'RECEITAS'::varchar(20),
         (CASE WHEN p.ped_cd_avistaaprazo = 2 THEN 'PEDIDOS A PRAZO' ELSE 'PEDIDOS À VISTA' END)::varchar(500),
         p.ped_vl_valorliquido::numeric(15,2)
    FROM public.pedido p
   WHERE p.ped_cd_empresa = p_empresa
     AND p.ped_dt_emissao BETWEEN p_inicio AND p_fim
     AND coalesce(p.ped_fl_status, '') <> 'C'
     AND coalesce(p.ped_fl_statusfinanceiro, 'N') <> 'N'
  UNION ALL
  SELECT m.codtipooperacao, m.tipooperacao, m.descricaoconta::varchar(500), m.valor
    FROM relatorio.dre_movimentos(p_empresa, p_inicio, p_fim) m
   WHERE m.codtipooperacao <> 1
  UNION ALL
  SELECT 2, 'CMV-NFE'::varchar(20), 'CUSTO DAS MERCADORIAS VENDIDAS (NF-E)'::varchar(500), c.valor
    FROM relatorio.dre_cmv_nfe(p_empresa, p_inicio, p_fim) c;
$$;

-- From schema/pos/1005_relatorio_forma_pagamento_pedido.sql.
CREATE OR REPLACE FUNCTION relatorio.nome_forma_pagamento_pedido(p_codigo text)
  RETURNS varchar LANGUAGE sql IMMUTABLE AS $$
  SELECT (CASE p_codigo
            WHEN '01' THEN 'DINHEIRO'
            WHEN '02' THEN 'CHEQUE'
            WHEN '03' THEN 'CARTÃO DE CRÉDITO'
            WHEN '04' THEN 'CARTÃO DE DÉBITO'
            WHEN '05' THEN 'NOTAS'
            WHEN '15' THEN 'BOLETO BANCÁRIO'
            WHEN '16' THEN 'DEP. BANCÁRIO'
            WHEN '17' THEN 'PAG. INST. (PIX)'
            WHEN '18' THEN 'TRANSF. BANCÁRIA/CART. DIGITAL'
            WHEN '19' THEN 'PROG. FID./CASHBACK/CRÉD. VIRTUAL'
            WHEN '99' THEN 'CRÉDITO CLIENTE'
            ELSE coalesce(p_codigo, '')
          END)::varchar
$$;

-- From schema/pos/1052_relatorio_funcionario_despesa_filtros.sql.
CREATE OR REPLACE VIEW relatorio.relacao_funcionario_despesa AS
  SELECT p.pes_cd_codigo_externo AS codexfuncionario, p.pes_ds_nome AS nomefuncionario, pd.pdv_ds_pdv AS nomepdv,
         c.cai_cd_turno AS turno, f.fud_dt_movimento AS datamovimento,
         (CASE f.fud_cd_tipo_despesa WHEN 1 THEN 'Vale Funcionário' WHEN 2 THEN 'Quebra/Crédito Caixa'
                                     ELSE 'Não vinculado' END)::varchar(30) AS tipodespesadescricao,
         f.fud_cd_credito_debito AS creditodebito,
         (CASE f.fud_cd_credito_debito WHEN 1 THEN 'Débito' ELSE 'Crédito' END)::varchar(10) AS creditodebitodescricao,
         f.fud_vl_valor AS valor, f.fud_cd_empresa AS codempresa, f.fud_cd_funcionario AS codfuncionario,
         coalesce(f.fud_fl_estornado, 'N')::varchar(1) AS estornado,
         coalesce(f.fud_fl_gerou_financeiro, 'N')::varchar(1) AS geroufinanceiro,
         f.fud_dt_lancamento AS datalancamento,
         f.fud_cd_tipo_despesa AS tipodespesa,
         coalesce(f.fud_fl_gerou_financeiro, 'N')::varchar(1) AS status,
         coalesce(f.fud_cd_caixa, 0) AS codcaixa
    FROM public.funcionario_despesa f
    LEFT JOIN public.pessoa p ON p.pes_cd_pessoa = f.fud_cd_funcionario
    LEFT JOIN caixa.caixa c ON c.cai_cd_caixa = f.fud_cd_caixa
    LEFT JOIN public.pdv pd ON pd.pdv_cd_pdv = c.cai_cd_pdv;

-- From schema/pos/1094_relatorio_relacao_nfce.sql.
CREATE OR REPLACE FUNCTION relatorio.status_nfce(p_status varchar)
RETURNS varchar(26) LANGUAGE sql IMMUTABLE AS $$
  SELECT (CASE upper(coalesce(p_status, ''))
            WHEN 'A' THEN 'Autorizado'
            WHEN 'C' THEN 'Cancelado'
            WHEN 'S' THEN 'Cancelado por Substituição'
            WHEN 'G' THEN 'Não enviado'
            WHEN 'O' THEN 'Contingência'
            WHEN 'I' THEN 'Inutilizada'
            ELSE 'Não Gerado' END)::varchar(26)
$$;

-- From schema/pos/1095_relatorio_relacao_nota_entrada.sql.
CREATE OR REPLACE FUNCTION relatorio.relacao_forma_pagamento_nota_entrada(p_empresa integer, p_inicio date, p_fim date)
RETURNS TABLE (numeronf integer, nomefornecedor varchar, chavenf varchar, totalnota numeric,
               codtipopagamento varchar, nometipopagamento varchar, valorformapagamento numeric)
LANGUAGE sql STABLE AS $$
  SELECT n.nen_cd_numero::integer, f.pes_ds_nome::varchar, n.nen_ds_chave::varchar,
         coalesce(n.nen_vl_nota, 0)::numeric, p.nep_ds_tipopagamento::varchar,
         (CASE p.nep_ds_tipopagamento
            WHEN '01' THEN 'DINHEIRO'
            WHEN '02' THEN 'CHEQUE'
            WHEN '03' THEN 'CARTÃO DE CRÉDITO'
            WHEN '04' THEN 'CARTÃO DE DÉBITO'
            WHEN '05' THEN 'NOTAS(TÍTULOS RECEBER)'
            WHEN '15' THEN 'BOLETO BANCÁRIO'
            WHEN '16' THEN 'DEP. BANCÁRIO'
            WHEN '17' THEN 'PAG. INST. (PIX)'
            WHEN '18' THEN 'TRANSF. BANCÁRIA/CART. DIGITAL'
            WHEN '19' THEN 'CRÉDITO USADO PELO CLIENTE'
            ELSE 'OUTROS' END)::varchar,
         coalesce(p.nep_vl_valor, 0)::numeric
    FROM public.nota_entrada n
    JOIN public.notaentrada_forma_pagamento p ON p.nep_cd_nota_entrada = n.nen_cd_nota_entrada
    LEFT JOIN public.pessoa f ON f.pes_cd_pessoa = n.nen_cd_fornecedor
   WHERE n.nen_cd_empresa = p_empresa AND n.nen_dt_entrada >= p_inicio AND n.nen_dt_entrada < p_fim + 1
$$;

-- From schema/pos/1300_despesa_veiculo_multa.sql.
CREATE OR REPLACE FUNCTION public.veiculo_despesa_titulo_pago() RETURNS trigger
LANGUAGE plpgsql AS $$
BEGIN
  IF EXISTS (SELECT 1 FROM public.titulo_pagar t
              WHERE t.tpg_fl_tipodocumento = 1 AND t.tpg_cd_documentogerador = OLD.ved_cd_despesa
                AND t.tpg_cd_empresa = OLD.ved_cd_empresa AND COALESCE(t.tpg_fl_status, 'A') <> 'A') THEN
    RAISE EXCEPTION 'Existe um Título a Pagar já pago para esta despesa: ela não pode ser excluída.'
      USING ERRCODE = 'foreign_key_violation';
  END IF;
  RETURN OLD;
END
$$;

-- From schema/pos/1442_mensagens_nao_e_possivel.sql.
CREATE OR REPLACE FUNCTION public.contribuicao_finaliza_uma_vez() RETURNS trigger
LANGUAGE plpgsql AS $$
BEGIN
  IF OLD.con_fl_situacao = 'F' AND NEW.con_fl_situacao = 'F' THEN
    RAISE EXCEPTION 'Contribuição já finalizada, não é possível finalizar novamente!' USING ERRCODE = 'P0001';
  END IF;
  RETURN NEW;
END
$$;

-- From schema/pos/1442_mensagens_nao_e_possivel.sql.
CREATE OR REPLACE FUNCTION public.rota_em_uso() RETURNS trigger
LANGUAGE plpgsql AS $$
BEGIN
  IF EXISTS (SELECT 1 FROM public.pessoa_endereco WHERE end_cd_rota = OLD.rot_cd_rota)
     OR EXISTS (SELECT 1 FROM public.pedido WHERE ped_cd_rota = OLD.rot_cd_rota)
     OR EXISTS (SELECT 1 FROM public.romaneio WHERE rom_cd_rota = OLD.rot_cd_rota) THEN
    RAISE EXCEPTION 'Registro já utilizado, não é possível excluir esse registro' USING ERRCODE = '23503';
  END IF;
  RETURN OLD;
END
$$;

-- From schema/pos/1745_instantes_das_empresas_com_fuso.sql.
CREATE OR REPLACE FUNCTION public.empresa_guarda_consulta_mde() RETURNS trigger
LANGUAGE plpgsql AS $$
BEGIN
  IF NEW.emp_ts_consulta_mde IS NOT NULL
     AND (OLD.emp_ts_consulta_mde IS NULL OR NEW.emp_ts_consulta_mde > OLD.emp_ts_consulta_mde) THEN
    IF OLD.emp_ts_consulta_mde IS NOT NULL AND OLD.emp_ts_consulta_mde > now() - interval '1 hour' THEN
      RAISE EXCEPTION 'Próxima consulta permitida somente às: %',
        to_char(OLD.emp_ts_consulta_mde + interval '1 hour', 'DD/MM/YYYY HH24:MI:SS');
    END IF;
    NEW.emp_ts_consulta_mde := now();
  END IF;
  RETURN NEW;
END
$$;
