-- The NFC-e relation's three readings of a company's receipts of one environment and period: one
-- row per receipt, one row per item summed by CFOP, CST (or CSOSN) and rate, and one row per item
-- with its receipt's header. The receipt's order gives its seller and its cash shift; a receipt
-- without a client has a null name (the dialog prints "CONSUMIDOR FINAL"). The period is of days:
-- the whole of its last day counts.

CREATE INDEX IF NOT EXISTS nfce_item_nfce ON public.nfce_item (nci_cd_nfce);

CREATE OR REPLACE FUNCTION relatorio.status_nfce(p_status varchar)
RETURNS varchar(26) LANGUAGE sql IMMUTABLE AS $$
  SELECT (CASE upper(coalesce(p_status, ''))
            WHEN 'A' THEN 'Autorizado'
            WHEN 'C' THEN 'Cancelado'
            WHEN 'S' THEN 'Cancelado por Substituição'
            WHEN 'G' THEN 'Não enviado'
            WHEN 'O' THEN 'Contigência'
            WHEN 'I' THEN 'Inutilizada'
            ELSE 'Não Gerado' END)::varchar(26)
$$;

-- The receipts of the period with their order's seller and shift.
CREATE OR REPLACE VIEW relatorio.nfce_periodo AS
  SELECT n.nfc_cd_nfce AS chave,
         n.nfc_cd_empresa AS codempresa,
         n.nfc_cd_ambiente AS ambiente,
         n.nfc_dh_emissao AS datahoraemissao,
         n.nfc_cd_serie AS serie,
         n.nfc_cd_numero AS numero,
         n.nfc_ds_chaveacesso AS chaveacesso,
         n.nfc_ds_protocolo AS protocolo,
         coalesce(n.nfc_vl_totalnota, 0) AS valor,
         coalesce(n.nfc_fl_status, '')::varchar(1) AS status,
         n.nfc_cd_destinatario AS idcliente,
         c.pes_cd_codigo_externo AS codexcliente,
         c.pes_ds_nome AS nomecliente,
         n.nfc_cd_pdv AS codpdv,
         pe.ped_cd_numeropedido AS codpedido,
         pe.ped_cd_vendedor AS codvendedor,
         v.pes_ds_nome AS nomevendedor,
         cx.cai_cd_turno AS turnopdv
    FROM public.nfce n
    LEFT JOIN public.pessoa c ON c.pes_cd_pessoa = n.nfc_cd_destinatario AND n.nfc_cd_destinatario > 0
    LEFT JOIN LATERAL (SELECT p.ped_cd_numeropedido, p.ped_cd_vendedor, p.ped_cd_caixa
                         FROM public.pedido p
                        WHERE p.ped_cd_tipodocumento = 2 AND p.ped_cd_coddocumento = n.nfc_cd_nfce
                        ORDER BY p.ped_cd_pedido
                        LIMIT 1) pe ON true
    LEFT JOIN public.pessoa v ON v.pes_cd_pessoa = pe.ped_cd_vendedor
    LEFT JOIN caixa.caixa cx ON cx.cai_cd_caixa = pe.ped_cd_caixa;

DROP FUNCTION IF EXISTS relatorio.relacao_nfce(integer, integer, date, date);
CREATE FUNCTION relatorio.relacao_nfce(p_empresa integer, p_ambiente integer, p_inicio date, p_fim date)
RETURNS TABLE (modelo integer, serie integer, numero integer, datahoraemissao timestamp,
               datahorasaida timestamp, chaveacesso varchar, protocolo varchar, codpedido integer,
               valor numeric, status varchar, codcliente integer, nomecliente varchar, codvendedor integer,
               nomevendedor varchar, statusstr varchar(26), turnopdv integer, codpdv integer)
LANGUAGE sql STABLE AS $$
  SELECT 65, n.serie::integer, n.numero::integer, n.datahoraemissao::timestamp, n.datahoraemissao::timestamp,
         n.chaveacesso::varchar, n.protocolo::varchar, n.codpedido::integer, n.valor::numeric, n.status::varchar,
         n.idcliente::integer, n.nomecliente::varchar, n.codvendedor::integer, n.nomevendedor::varchar,
         relatorio.status_nfce(n.status), n.turnopdv::integer, n.codpdv::integer
    FROM relatorio.nfce_periodo n
   WHERE n.codempresa = p_empresa AND n.ambiente = p_ambiente
     AND n.datahoraemissao >= p_inicio AND n.datahoraemissao < p_fim + 1
$$;

-- One row per item: the item's CFOP (CODCFOP its key), its CSOSN where it has one or else its CST.
CREATE OR REPLACE VIEW relatorio.nfce_itens_periodo AS
  SELECT n.*,
         i.nci_cd_nfce_item AS chaveitem,
         cf.cfo_ds_cfop AS cfop,
         i.nci_cd_cfop AS codcfop,
         coalesce(CASE WHEN i.nci_cd_csosn IS NOT NULL THEN so.cso_ds_csosn END, st.cst_ds_cst, '')::varchar(20)
           AS descricaocstcsosn,
         coalesce(i.nci_pc_icms, 0) AS aliquota,
         pr.pro_ds_nome AS descricaoproduto,
         pr.pro_cd_codigo_externo AS codproduto,
         coalesce(i.nci_qt_quantidade, 0) AS quantidade,
         coalesce(i.nci_vl_unitario, 0) AS valorunitario,
         coalesce(i.nci_vl_desconto, 0) AS valordesconto,
         coalesce(i.nci_vl_outrasdespesas, 0) AS valoroutrasdespesas,
         coalesce(i.nci_vl_total, 0) AS valortotal
    FROM relatorio.nfce_periodo n
    JOIN public.nfce_item i ON i.nci_cd_nfce = n.chave
    LEFT JOIN public.produto pr ON pr.pro_cd_produto = i.nci_cd_produto
    LEFT JOIN auxiliares.cfop cf ON cf.cfo_cd_cfop = i.nci_cd_cfop
    LEFT JOIN auxiliares.cst st ON st.cst_cd_cst = i.nci_cd_cst
    LEFT JOIN auxiliares.csosn so ON so.cso_cd_csosn = i.nci_cd_csosn;

DROP FUNCTION IF EXISTS relatorio.relacao_nfce_cst_cfop(integer, integer, date, date);
CREATE FUNCTION relatorio.relacao_nfce_cst_cfop(p_empresa integer, p_ambiente integer, p_inicio date, p_fim date)
RETURNS TABLE (cfop varchar, codcfop integer, descricaocstcsosn varchar, aliquota numeric, status varchar,
               valor numeric, statusstr varchar(26), codcliente integer, codpdv integer, turnopdv integer)
LANGUAGE sql STABLE AS $$
  SELECT n.cfop::varchar, n.codcfop::integer, n.descricaocstcsosn::varchar, n.aliquota::numeric, n.status::varchar,
         n.valortotal::numeric, relatorio.status_nfce(n.status), n.idcliente::integer, n.codpdv::integer,
         n.turnopdv::integer
    FROM relatorio.nfce_itens_periodo n
   WHERE n.codempresa = p_empresa AND n.ambiente = p_ambiente
     AND n.datahoraemissao >= p_inicio AND n.datahoraemissao < p_fim + 1
$$;

DROP FUNCTION IF EXISTS relatorio.relacao_nfce_detalhada(integer, integer, date, date);
CREATE FUNCTION relatorio.relacao_nfce_detalhada(p_empresa integer, p_ambiente integer, p_inicio date, p_fim date)
RETURNS TABLE (datahoraemissao timestamp, status varchar, codcliente integer, cfop varchar, codcfop integer,
               descricaocstcsosn varchar, aliquota numeric, descricaoproduto varchar, modelo integer,
               numeronfce integer, serie integer, chaveacesso varchar, destinatario varchar, quantidade numeric,
               valorunitario numeric, valordesconto numeric, valoroutrasdespesas numeric, valortotal numeric,
               controle integer, protocolo varchar, totalnota numeric, datahorasaida timestamp, codproduto integer,
               codvendedor integer, nomevendedor varchar, statusstr varchar(26), idcliente integer, codpdv integer,
               turnopdv integer)
LANGUAGE sql STABLE AS $$
  SELECT n.datahoraemissao::timestamp, n.status::varchar, n.codexcliente::integer, n.cfop::varchar,
         n.codcfop::integer, n.descricaocstcsosn::varchar, n.aliquota::numeric, n.descricaoproduto::varchar, 65,
         n.numero::integer, n.serie::integer, n.chaveacesso::varchar, n.nomecliente::varchar,
         n.quantidade::numeric, n.valorunitario::numeric, n.valordesconto::numeric, n.valoroutrasdespesas::numeric,
         n.valortotal::numeric,
         (row_number() OVER (PARTITION BY n.chave ORDER BY n.chaveitem))::integer,
         n.protocolo::varchar, n.valor::numeric, n.datahoraemissao::timestamp, n.codproduto::integer,
         n.codvendedor::integer, n.nomevendedor::varchar, relatorio.status_nfce(n.status), n.idcliente::integer,
         n.codpdv::integer, n.turnopdv::integer
    FROM relatorio.nfce_itens_periodo n
   WHERE n.codempresa = p_empresa AND n.ambiente = p_ambiente
     AND n.datahoraemissao >= p_inicio AND n.datahoraemissao < p_fim + 1
$$;
