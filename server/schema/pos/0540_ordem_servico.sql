-- Service orders: the server's per-company order numbers, lines that go with their order, an asset
-- that cannot vanish from under the orders that serviced it, the asset search and the product search
-- with the brand the service-order look-up filters by.

-- The numbering of 0450 with every document kind the server numbers. The branches of tables a
-- migration has not created yet are only reached once a document of that kind exists.
CREATE OR REPLACE FUNCTION public.proximo_numero_documento(p_documento text, p_empresa integer)
RETURNS integer
LANGUAGE plpgsql VOLATILE AS $$
DECLARE
  v_documento text := upper(p_documento);
  v_ultimo integer;
  v_maior integer;
BEGIN
  IF v_documento IS NULL OR v_documento NOT IN ('PEDIDO', 'ORCAMENTO', 'ROMANEIO', 'PEDIDOCOMPRA', 'BEM',
                                                'ORDEMSERVICO', 'CONSIGNACAO', 'DEMONSTRATIVOLOCACAO') THEN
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
  ELSIF v_documento = 'BEM' THEN
    SELECT COALESCE(MAX(bem_cd_codigo_externo), 0) INTO v_maior FROM public.bem WHERE bem_cd_empresa = p_empresa;
  ELSIF v_documento = 'ORDEMSERVICO' THEN
    SELECT COALESCE(MAX(ors_cd_numero_ordem_servico), 0) INTO v_maior FROM public.ordem_servico
     WHERE ors_cd_empresa = p_empresa;
  ELSIF v_documento = 'CONSIGNACAO' THEN
    SELECT COALESCE(MAX(con_cd_numeroconsignacao), 0) INTO v_maior FROM public.consignacao
     WHERE con_cd_empresa = p_empresa;
  ELSIF v_documento = 'DEMONSTRATIVOLOCACAO' THEN
    EXECUTE 'SELECT COALESCE(MAX(dem_cd_codigo_externo), 0) FROM public.demonstrativo_locacao WHERE dem_cd_empresa = $1'
      INTO v_maior USING p_empresa;
  ELSE
    SELECT COALESCE(MAX(rom_cd_numero), 0) INTO v_maior FROM public.romaneio WHERE rom_cd_empresa = p_empresa;
  END IF;
  v_ultimo := GREATEST(v_ultimo, v_maior) + 1;
  UPDATE public.numeracao_documento SET ultimo = v_ultimo
    WHERE documento = v_documento AND empresa = p_empresa;
  RETURN v_ultimo;
END
$$;

-- The client never sends the order's number: an order inserted without one takes its company's
-- next, and an update keeps the number the order has.
CREATE OR REPLACE FUNCTION public.ordem_servico_numero() RETURNS trigger
LANGUAGE plpgsql AS $$
BEGIN
  IF TG_OP = 'INSERT' THEN
    IF NEW.ors_cd_numero_ordem_servico IS NULL OR NEW.ors_cd_numero_ordem_servico <= 0 THEN
      NEW.ors_cd_numero_ordem_servico := public.proximo_numero_documento('ORDEMSERVICO', NEW.ors_cd_empresa);
    END IF;
  ELSE
    NEW.ors_cd_numero_ordem_servico := OLD.ors_cd_numero_ordem_servico;
  END IF;
  RETURN NEW;
END
$$;
DROP TRIGGER IF EXISTS ordem_servico_numero ON public.ordem_servico;
CREATE TRIGGER ordem_servico_numero BEFORE INSERT OR UPDATE ON public.ordem_servico
  FOR EACH ROW EXECUTE FUNCTION public.ordem_servico_numero();
CREATE UNIQUE INDEX IF NOT EXISTS ordem_servico_empresa_numero
  ON public.ordem_servico (ors_cd_empresa, ors_cd_numero_ordem_servico);

-- An order's product, service and payment lines are deleted with it; an asset serviced by an order
-- is kept.
DO $$
BEGIN
  IF NOT EXISTS (SELECT 1 FROM pg_constraint WHERE conname = 'ordem_servico_produtos_ordem_fk') THEN
    ALTER TABLE public.ordem_servico_produtos ADD CONSTRAINT ordem_servico_produtos_ordem_fk
      FOREIGN KEY (osp_cd_ordem_servico) REFERENCES public.ordem_servico (ors_cd_ordem_servico) ON DELETE CASCADE;
  END IF;
  IF NOT EXISTS (SELECT 1 FROM pg_constraint WHERE conname = 'ordem_servico_servico_ordem_fk') THEN
    ALTER TABLE public.ordem_servico_servico ADD CONSTRAINT ordem_servico_servico_ordem_fk
      FOREIGN KEY (oss_cd_ordem_servico) REFERENCES public.ordem_servico (ors_cd_ordem_servico) ON DELETE CASCADE;
  END IF;
  IF NOT EXISTS (SELECT 1 FROM pg_constraint WHERE conname = 'ordem_servico_pagamento_ordem_fk') THEN
    ALTER TABLE public.ordem_servico_pagamento ADD CONSTRAINT ordem_servico_pagamento_ordem_fk
      FOREIGN KEY (orp_cd_ordem_servico) REFERENCES public.ordem_servico (ors_cd_ordem_servico) ON DELETE CASCADE;
  END IF;
  IF NOT EXISTS (SELECT 1 FROM pg_constraint WHERE conname = 'ordem_servico_bem_fk') THEN
    ALTER TABLE public.ordem_servico ADD CONSTRAINT ordem_servico_bem_fk
      FOREIGN KEY (ors_cd_bem) REFERENCES public.bem (bem_cd_bem) ON DELETE RESTRICT;
  END IF;
END
$$;
-- The refusal under a name the program translates (the constraint's text is the server's language).
CREATE OR REPLACE FUNCTION public.bem_em_ordem_servico() RETURNS trigger
LANGUAGE plpgsql AS $$
BEGIN
  IF EXISTS (SELECT 1 FROM public.ordem_servico WHERE ors_cd_bem = OLD.bem_cd_bem) THEN
    RAISE EXCEPTION 'QV_BEM_UTILIZADO_ORDEM_SERVICO' USING ERRCODE = 'P0001';
  END IF;
  RETURN OLD;
END
$$;
DROP TRIGGER IF EXISTS bem_em_ordem_servico ON public.bem;
CREATE TRIGGER bem_em_ordem_servico BEFORE DELETE ON public.bem
  FOR EACH ROW EXECUTE FUNCTION public.bem_em_ordem_servico();
CREATE INDEX IF NOT EXISTS ordem_servico_produtos_ordem ON public.ordem_servico_produtos (osp_cd_ordem_servico);
CREATE INDEX IF NOT EXISTS ordem_servico_servico_ordem ON public.ordem_servico_servico (oss_cd_ordem_servico);
CREATE INDEX IF NOT EXISTS ordem_servico_bem ON public.ordem_servico (ors_cd_bem);

-- The lines reach the rows whose order the session reaches.
INSERT INTO public.tenancia_tabela (tet_ds_tabela, tet_fl_escopo, tet_ds_coluna, tet_ds_pai, tet_ds_chave_pai) VALUES
  ('public.ordem_servico_produtos', 'P', 'osp_cd_ordem_servico', 'public.ordem_servico', 'ors_cd_ordem_servico'),
  ('public.ordem_servico_servico', 'P', 'oss_cd_ordem_servico', 'public.ordem_servico', 'ors_cd_ordem_servico'),
  ('public.ordem_servico_pagamento', 'P', 'orp_cd_ordem_servico', 'public.ordem_servico', 'ors_cd_ordem_servico')
ON CONFLICT (tet_ds_tabela) DO NOTHING;

-- The assets' search list; the km, fuel and colour columns are filtered on, not shown.
CREATE OR REPLACE VIEW public.pesquisabem AS
  SELECT b.bem_cd_bem AS codigo, b.bem_cd_codigo_externo AS codexbem, b.bem_ds_descricao AS descricaobem,
         p.pes_cd_codigo_externo AS codexcliente, p.pes_ds_nome AS nomecliente, b.bem_cd_tipobem AS tipobem,
         b.bem_ds_marcageral AS marcageral, b.bem_ds_modelogeral AS modelogeral,
         b.bem_ds_numeroseriegeral AS numeroserie, b.bem_ds_acessoriosgeral AS acessoriogeral,
         b.bem_ds_placaveiculo AS placaveiculo, b.bem_ds_fabricanteveiculo AS fabricanteveiculo,
         b.bem_ds_modeloveiculo AS modeloveiculo, b.bem_cd_anoveiculo AS anoveiculo,
         b.bem_ds_chassiveiculo AS chassiveiculo, b.bem_cd_empresa AS codempresa,
         b.bem_vl_kmveiculo AS kmveiculo, b.bem_cd_combustivelveiculo AS codcombustivelveiculo,
         b.bem_ds_corveiculo AS corveiculo
    FROM public.bem b
    LEFT JOIN public.pessoa p ON p.pes_cd_pessoa = b.bem_cd_cliente;

-- The product list of 0009 with the brand's key, which the service-order product search filters by.
DROP FUNCTION IF EXISTS public.pesquisaprodutos(integer, text, text);
CREATE FUNCTION public.pesquisaprodutos(p_empresa integer, p_codprodutofornecedor text DEFAULT NULL,
                                        p_codfornecedor text DEFAULT NULL)
RETURNS TABLE (codigo integer, codigoexterno integer, ativo varchar, descricao varchar, unidadesaida varchar,
               preco numeric, quantidadeatual numeric, grupo varchar, codempresa integer, codbarras varchar,
               referencia varchar, tipo varchar, codtipoproduto integer, custo numeric, percentualdespesa numeric,
               lucroliquido numeric, descricaomarca varchar, tags varchar, aplicacao varchar, rede integer,
               codmarca integer)
LANGUAGE sql STABLE AS $$
  SELECT p.pro_cd_produto, p.pro_cd_codigo_externo, p.pro_fl_ativo, p.pro_ds_nome, u.uni_ds_unidade, p.pro_vl_preco,
         public.estoque_produto_empresa(p.pro_cd_produto, p_empresa), g.gru_ds_grupo, p.pro_cd_empresa,
         p.pro_ds_codigobarras, p.pro_ds_referencia, t.ptp_ds_descricao, p.pro_cd_tipo, p.pro_vl_custo,
         (SELECT f.fed_vl_percent_despesa_mensal FROM public.fechamento_despesa f WHERE f.fed_cd_empresa = p_empresa
           ORDER BY f.fed_dt_fechamento_despesa DESC, f.fed_cd_fechamento_despesa DESC LIMIT 1),
         p.pro_vl_valorlucroliquido, m.mar_ds_marca, p.pro_ds_tag, p.pro_ds_aplicacao, p.pro_cd_rede,
         p.pro_cd_marca
    FROM public.produto p
    LEFT JOIN auxiliares.unidade_medida u ON u.uni_cd_unidade = p.pro_cd_unidademedidasaida
    LEFT JOIN public.grupo g ON g.gru_cd_grupo = p.pro_cd_grupo
    LEFT JOIN auxiliares.produto_tipo t ON t.ptp_cd_produto_tipo = p.pro_cd_tipo
    LEFT JOIN public.marca m ON m.mar_cd_marca = p.pro_cd_marca
   WHERE p.pro_cd_rede = (SELECT emp_cd_rede FROM public.empresa WHERE emp_cd_empresa = p_empresa)
     AND p_codprodutofornecedor IS NULL AND p_codfornecedor IS NULL
$$;
