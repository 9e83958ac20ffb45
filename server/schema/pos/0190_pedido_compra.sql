-- Purchase orders: the server numbers each company's orders on insert, and the views of the order
-- window (search, product look-up, printout) and of the order/invoice comparison.

-- The numbering of 0100 with the purchase-order kind added.
CREATE OR REPLACE FUNCTION public.proximo_numero_documento(p_documento text, p_empresa integer)
RETURNS integer
LANGUAGE plpgsql VOLATILE AS $$
DECLARE
  v_documento text := upper(p_documento);
  v_ultimo integer;
  v_maior integer;
BEGIN
  IF v_documento IS NULL OR v_documento NOT IN ('PEDIDO', 'ORCAMENTO', 'ROMANEIO', 'PEDIDOCOMPRA') THEN
    RAISE EXCEPTION 'documento sem numeração: %', p_documento;
  END IF;
  INSERT INTO public.numeracao_documento (documento, empresa, ultimo)
    VALUES (v_documento, p_empresa, 0)
    ON CONFLICT (documento, empresa) DO NOTHING;
  SELECT ultimo INTO v_ultimo FROM public.numeracao_documento
    WHERE documento = v_documento AND empresa = p_empresa FOR UPDATE;
  IF v_documento = 'PEDIDO' THEN
    SELECT COALESCE(MAX(ped_cd_numero), 0) INTO v_maior FROM public.pedido WHERE ped_cd_empresa = p_empresa;
  ELSIF v_documento = 'ORCAMENTO' THEN
    SELECT COALESCE(MAX(orc_cd_numero), 0) INTO v_maior FROM public.orcamento WHERE orc_cd_empresa = p_empresa;
  ELSIF v_documento = 'PEDIDOCOMPRA' THEN
    SELECT COALESCE(MAX(pdc_cd_numero), 0) INTO v_maior FROM public.pedido_compra WHERE pdc_cd_empresa = p_empresa;
  ELSE
    SELECT COALESCE(MAX(rom_cd_numero), 0) INTO v_maior FROM public.romaneio WHERE rom_cd_empresa = p_empresa;
  END IF;
  v_ultimo := GREATEST(v_ultimo, v_maior) + 1;
  UPDATE public.numeracao_documento SET ultimo = v_ultimo
    WHERE documento = v_documento AND empresa = p_empresa;
  RETURN v_ultimo;
END
$$;

-- The client never writes the number: every new order takes the company's next one, and an update
-- cannot change it.
CREATE OR REPLACE FUNCTION public.pedido_compra_numero() RETURNS trigger
LANGUAGE plpgsql AS $$
BEGIN
  IF TG_OP = 'INSERT' THEN
    NEW.pdc_cd_numero := public.proximo_numero_documento('PEDIDOCOMPRA', NEW.pdc_cd_empresa);
  ELSE
    NEW.pdc_cd_numero := OLD.pdc_cd_numero;
  END IF;
  RETURN NEW;
END
$$;
DROP TRIGGER IF EXISTS pedido_compra_numero ON public.pedido_compra;
CREATE TRIGGER pedido_compra_numero BEFORE INSERT OR UPDATE ON public.pedido_compra
  FOR EACH ROW EXECUTE FUNCTION public.pedido_compra_numero();

CREATE UNIQUE INDEX IF NOT EXISTS pedido_compra_empresa_numero ON public.pedido_compra (pdc_cd_empresa, pdc_cd_numero);
CREATE INDEX IF NOT EXISTS pedido_compra_item_pedido ON public.pedido_compra_item (pci_cd_pedido_compra, pci_cd_ordem);

CREATE OR REPLACE VIEW public.pesquisapedidocompra AS
SELECT c.pdc_cd_pedido_compra AS codigo,
       c.pdc_cd_numero AS numeropedidocompra,
       r.pes_ds_nome AS nomeresponsavel,
       f.pes_ds_nome AS nomefornecedor,
       e.emp_ds_razao AS razaoempresapedidocompra,
       e.emp_ds_fantasia AS fantasiaempresapedidocompra,
       c.pdc_dt_emissao AS dataemissao,
       c.pdc_dt_vencimento AS datavencimento,
       c.pdc_dt_entrega AS dataentrega,
       c.pdc_dt_consumo_inicio AS dataconsumoinicio,
       c.pdc_dt_consumo_fim AS dataconsumofim,
       c.pdc_fl_status AS status,
       c.pdc_vl_total AS valortotal,
       f.pes_ds_email AS email,
       c.pdc_cd_empresa AS codempresa,
       c.pdc_cd_fornecedor AS codfornecedor,
       c.pdc_cd_centro_custo AS codcentrocusto
  FROM public.pedido_compra c
  LEFT JOIN public.pessoa r ON r.pes_cd_pessoa = c.pdc_cd_responsavel
  LEFT JOIN public.pessoa f ON f.pes_cd_pessoa = c.pdc_cd_fornecedor
  LEFT JOIN public.empresa e ON e.emp_cd_empresa = c.pdc_cd_empresa_pedido;

CREATE OR REPLACE VIEW public.pesquisa_produto_simplificada AS
SELECT p.pro_cd_produto AS codigo,
       p.pro_cd_codigo_externo AS codigoexterno,
       p.pro_ds_nome AS descricao,
       coalesce(p.pro_vl_custo, 0) AS valorcusto,
       p.pro_ds_codigobarras AS codigobarras,
       p.pro_cd_rede AS codrede,
       p.pro_fl_ativo AS ativo
  FROM public.produto p;

CREATE OR REPLACE VIEW public.pedido_compra_impressao AS
SELECT c.pdc_cd_numero AS numeropedidocompra,
       c.pdc_dt_emissao AS dataemissao,
       c.pdc_dt_entrega AS dataentrega,
       c.pdc_dt_vencimento AS datavencimento,
       c.pdc_dt_consumo_inicio AS consumoinicio,
       c.pdc_dt_consumo_fim AS consumofim,
       pz.pra_ds_descricao::varchar(60) AS prazopag,
       c.pdc_ds_forma_pagamento::varchar(100) AS formapag,
       r.pes_ds_nome::varchar(60) AS responsavel,
       cc.cec_ds_centro_custo::varchar(60) AS centrocusto,
       c.pdc_vl_total AS valortotal,
       e.emp_ds_razao::varchar(80) AS razaoempresa,
       e.emp_ds_cnpj AS cnpjempresa,
       e.emp_ds_inscricaoestadual::varchar(15) AS ieempresa,
       e.emp_ds_fone AS telefoneempresa,
       (coalesce(e.emp_ds_logradouro, '') || CASE WHEN coalesce(e.emp_ds_numero, '') <> ''
                                                  THEN ', ' || e.emp_ds_numero ELSE '' END)::varchar(80) AS enderecoempresa,
       e.emp_ds_bairro::varchar(80) AS bairroempresa,
       e.emp_ds_cep::varchar(15) AS cepempresa,
       me.mun_ds_municipio::varchar(60) AS cidadeempresa,
       me.mun_ds_uf::varchar(2) AS ufempresa,
       f.pes_ds_nome::varchar(60) AS razaofornecedor,
       coalesce(pj.pju_ds_cnpj, pf.pfi_ds_cpf) AS cpfcnpj,
       coalesce(pj.pju_ds_inscricaoestadual, pf.pfi_ds_ie) AS iefornecedor,
       f.pes_ds_telefone1 AS telfornecedor,
       (coalesce(en.logradouro, '') || CASE WHEN en.numero IS NOT NULL THEN ', ' || en.numero ELSE '' END)::varchar(80)
         AS enderecofornecedor,
       en.bairro::varchar(80) AS bairrofornecedor,
       en.cep::varchar(15) AS cepfornecedor,
       en.municipio::varchar(60) AS cidadefornecedor,
       en.uf::varchar(2) AS uffornecedor,
       v.pes_ds_nome::varchar(60) AS vendedorfornecedor,
       i.pci_cd_ordem AS ordemitem,
       p.pro_cd_codigo_externo AS codigoproduto,
       p.pro_ds_nome::varchar(120) AS nomeproduto,
       (SELECT min(vp.vip_ds_codprodutofornecedor) FROM public.vinculoproduto vp
         WHERE vp.vip_cd_pessoa = c.pdc_cd_fornecedor AND vp.vip_cd_produto = i.pci_cd_produto) AS codprodfornecedor,
       u.uni_ds_unidade::varchar(2) AS unidadeproduto,
       i.pci_vl_unitario AS unitario,
       i.pci_qt_quantidade AS quantidade,
       i.pci_vl_total AS totalitem,
       c.pdc_tx_observacao AS observacao,
       c.pdc_cd_pedido_compra AS codigo
  FROM public.pedido_compra c
  JOIN public.pedido_compra_item i ON i.pci_cd_pedido_compra = c.pdc_cd_pedido_compra
  JOIN public.produto p ON p.pro_cd_produto = i.pci_cd_produto
  LEFT JOIN auxiliares.unidade_medida u ON u.uni_cd_unidade = p.pro_cd_unidademedidaentrada
  LEFT JOIN public.prazo pz ON pz.pra_cd_prazo = c.pdc_cd_prazo
  LEFT JOIN public.pessoa r ON r.pes_cd_pessoa = c.pdc_cd_responsavel
  LEFT JOIN public.centro_custo cc ON cc.cec_cd_centro_custo = c.pdc_cd_centro_custo
  LEFT JOIN public.empresa e ON e.emp_cd_empresa = c.pdc_cd_empresa_pedido
  LEFT JOIN auxiliares.municipio me ON me.mun_cd_municipio = e.emp_cd_municipio
  LEFT JOIN public.pessoa f ON f.pes_cd_pessoa = c.pdc_cd_fornecedor
  LEFT JOIN public.pessoa_juridica pj ON pj.pju_cd_pessoa = f.pes_cd_pessoa
  LEFT JOIN public.pessoa_fisica pf ON pf.pfi_cd_pessoa = f.pes_cd_pessoa
  LEFT JOIN public.pessoaenderecoprincipal en ON en.codigopessoa = f.pes_cd_pessoa
  LEFT JOIN public.cliente cl ON cl.cli_cd_pessoa = f.pes_cd_pessoa
  LEFT JOIN public.pessoa v ON v.pes_cd_pessoa = cl.cli_cd_vendedor;

-- The order side of the comparison with a supplier's NF-e: suppliers cite the number printed on
-- the order (xPed), so the order is found by its number within the company.
CREATE OR REPLACE VIEW public.pesquisapedidocompracomparacaonota AS
SELECT c.pdc_cd_numero AS pedidocompra,
       i.pci_cd_ordem AS controle,
       i.pci_qt_quantidade AS quantidade,
       c.pdc_cd_empresa AS codempresa
  FROM public.pedido_compra c
  JOIN public.pedido_compra_item i ON i.pci_cd_pedido_compra = c.pdc_cd_pedido_compra;
