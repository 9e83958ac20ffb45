-- Rental statements: the server's per-company numbers, items that go with their statement, a
-- consignment that cannot vanish from under a statement that lists it, and the three lists the
-- statement window reads.
CREATE OR REPLACE FUNCTION public.demonstrativo_locacao_numero() RETURNS trigger
LANGUAGE plpgsql AS $$
BEGIN
  IF TG_OP = 'INSERT' THEN
    IF NEW.dem_cd_codigo_externo IS NULL OR NEW.dem_cd_codigo_externo <= 0 THEN
      NEW.dem_cd_codigo_externo := public.proximo_numero_documento('DEMONSTRATIVOLOCACAO', NEW.dem_cd_empresa);
    END IF;
  ELSE
    NEW.dem_cd_codigo_externo := OLD.dem_cd_codigo_externo;
  END IF;
  RETURN NEW;
END
$$;
DROP TRIGGER IF EXISTS demonstrativo_locacao_numero ON public.demonstrativo_locacao;
CREATE TRIGGER demonstrativo_locacao_numero BEFORE INSERT OR UPDATE ON public.demonstrativo_locacao
  FOR EACH ROW EXECUTE FUNCTION public.demonstrativo_locacao_numero();
CREATE UNIQUE INDEX IF NOT EXISTS demonstrativo_locacao_empresa_numero
  ON public.demonstrativo_locacao (dem_cd_empresa, dem_cd_codigo_externo);

DO $$
BEGIN
  IF NOT EXISTS (SELECT 1 FROM pg_constraint WHERE conname = 'demonstrativo_locacao_item_demonstrativo_fk') THEN
    ALTER TABLE public.demonstrativo_locacao_item ADD CONSTRAINT demonstrativo_locacao_item_demonstrativo_fk
      FOREIGN KEY (dei_cd_demonstrativo_locacao) REFERENCES public.demonstrativo_locacao (dem_cd_demonstrativo_locacao)
      ON DELETE CASCADE;
  END IF;
  IF NOT EXISTS (SELECT 1 FROM pg_constraint WHERE conname = 'demonstrativo_locacao_item_consignacao_fk') THEN
    ALTER TABLE public.demonstrativo_locacao_item ADD CONSTRAINT demonstrativo_locacao_item_consignacao_fk
      FOREIGN KEY (dei_cd_consignacao) REFERENCES public.consignacao (con_cd_consignacao) ON DELETE RESTRICT;
  END IF;
END
$$;
-- The refusal under a name the program translates.
CREATE OR REPLACE FUNCTION public.consignacao_em_demonstrativo() RETURNS trigger
LANGUAGE plpgsql AS $$
BEGIN
  IF EXISTS (SELECT 1 FROM public.demonstrativo_locacao_item WHERE dei_cd_consignacao = OLD.con_cd_consignacao) THEN
    RAISE EXCEPTION 'QV_CONSIGNACAO_EM_DEMONSTRATIVO' USING ERRCODE = 'P0001';
  END IF;
  RETURN OLD;
END
$$;
DROP TRIGGER IF EXISTS consignacao_em_demonstrativo ON public.consignacao;
CREATE TRIGGER consignacao_em_demonstrativo BEFORE DELETE ON public.consignacao
  FOR EACH ROW EXECUTE FUNCTION public.consignacao_em_demonstrativo();
CREATE INDEX IF NOT EXISTS demonstrativo_locacao_item_demonstrativo
  ON public.demonstrativo_locacao_item (dei_cd_demonstrativo_locacao);
CREATE INDEX IF NOT EXISTS demonstrativo_locacao_item_consignacao ON public.demonstrativo_locacao_item (dei_cd_consignacao);

-- The items reach the rows whose statement the session reaches.
INSERT INTO public.tenancia_tabela (tet_ds_tabela, tet_fl_escopo, tet_ds_coluna, tet_ds_pai, tet_ds_chave_pai) VALUES
  ('public.demonstrativo_locacao_item', 'P', 'dei_cd_demonstrativo_locacao', 'public.demonstrativo_locacao',
   'dem_cd_demonstrativo_locacao')
ON CONFLICT (tet_ds_tabela) DO NOTHING;

CREATE OR REPLACE VIEW public.pesquisademonstrativolocacao AS
  SELECT d.dem_cd_demonstrativo_locacao AS codigo, d.dem_cd_codigo_externo AS codexterno,
         d.dem_cd_empresa AS codempresa, d.dem_ds_descricao AS descricao
    FROM public.demonstrativo_locacao d;

-- One row per consignment with what its payment lines hold by payment form: cash "01", cheque
-- "02", card "03", notes "15", Pix "17" and digital wallets and transfers "18".
CREATE OR REPLACE VIEW public.pesquisaexportaconsignacao AS
  SELECT c.con_cd_consignacao AS codigo, c.con_cd_destinatario AS coddestinatario,
         c.con_cd_numeroconsignacao AS numeroconsignacao, d.pes_ds_nome::varchar(60) AS nomedestinatario,
         f.pfi_ds_cpf::varchar(15) AS cpf,
         COALESCE(SUM(p.cop_vl_valor) FILTER (WHERE p.cop_ds_tipopagamento = '01'), 0) AS valordinheiro,
         COALESCE(SUM(p.cop_vl_valor) FILTER (WHERE p.cop_ds_tipopagamento = '15'), 0) AS valornotas,
         COALESCE(SUM(p.cop_vl_valor) FILTER (WHERE p.cop_ds_tipopagamento = '02'), 0) AS valorcheque,
         COALESCE(SUM(p.cop_vl_valor) FILTER (WHERE p.cop_ds_tipopagamento = '03'), 0) AS valorcartao,
         COALESCE(SUM(p.cop_vl_valor) FILTER (WHERE p.cop_ds_tipopagamento = '18'), 0) AS valorcarteiradigital,
         COALESCE(SUM(p.cop_vl_valor) FILTER (WHERE p.cop_ds_tipopagamento = '17'), 0) AS valorpix,
         c.con_cd_empresa AS codempresa, c.con_dt_emissao AS dataemissao
    FROM public.consignacao c
    LEFT JOIN public.pessoa d ON d.pes_cd_pessoa = c.con_cd_destinatario
    LEFT JOIN public.pessoa_fisica f ON f.pfi_cd_pessoa = c.con_cd_destinatario
    LEFT JOIN public.consignacao_pagamento p ON p.cop_cd_consignacao = c.con_cd_consignacao
   -- The filtered columns are grouped on, so a company's period is picked before the sums run.
   GROUP BY c.con_cd_consignacao, c.con_cd_empresa, c.con_dt_emissao, d.pes_ds_nome, f.pfi_ds_cpf;

CREATE OR REPLACE VIEW public.impressaodemonstrativolocacao AS
  SELECT d.dem_cd_demonstrativo_locacao AS codigo, d.dem_dt_datainicio_impressao AS dataimpressaoinicio,
         d.dem_dt_datafim_impressao AS dataimpressaofim, COALESCE(i.dei_vl_valordinheiro, 0) AS valordinheiro,
         COALESCE(i.dei_vl_valorcartao, 0) AS valorcartao, COALESCE(i.dei_vl_valornotas, 0) AS valornotas,
         COALESCE(i.dei_vl_valorcarteirasdigitais, 0) AS valorcarteirasdigitais,
         p.pes_ds_nome::varchar(60) AS destinatario, f.pfi_ds_cpf::varchar(15) AS cpf,
         c.con_cd_numeroconsignacao AS numeroconsignacao, d.dem_cd_empresa AS codempresa
    FROM public.demonstrativo_locacao d
    JOIN public.demonstrativo_locacao_item i ON i.dei_cd_demonstrativo_locacao = d.dem_cd_demonstrativo_locacao
    LEFT JOIN public.consignacao c ON c.con_cd_consignacao = i.dei_cd_consignacao
    LEFT JOIN public.pessoa p ON p.pes_cd_pessoa = c.con_cd_destinatario
    LEFT JOIN public.pessoa_fisica f ON f.pfi_cd_pessoa = c.con_cd_destinatario;
CREATE INDEX IF NOT EXISTS consignacao_pagamento_consignacao ON public.consignacao_pagamento (cop_cd_consignacao);
