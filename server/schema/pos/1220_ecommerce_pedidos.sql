-- The order side of the e-commerce platform: the links of customers, orders and progress statuses to
-- the platform's ids, what the import and the update push read, and the guards that keep one
-- platform order from becoming two sales orders.

-- The links carry a key of their own, assigned here; the older tables get it filled in.
UPDATE public.pedido_tray SET ptr_cd_pedido_tray = nextval('public.pedido_tray_ptr_cd_pedido_tray_seq')
 WHERE ptr_cd_pedido_tray IS NULL;
CREATE UNIQUE INDEX IF NOT EXISTS pedido_tray_chave ON public.pedido_tray (ptr_cd_pedido_tray);
CREATE UNIQUE INDEX IF NOT EXISTS pedido_tray_pedido ON public.pedido_tray (ptr_cd_pedido);
CREATE INDEX IF NOT EXISTS pedido_tray_idpedidotray ON public.pedido_tray (ptr_cd_idpedidotray);
UPDATE public.pedido_tray SET ptr_fl_atualizado = 'N' WHERE ptr_fl_atualizado IS NULL;
ALTER TABLE public.pedido_tray ALTER COLUMN ptr_fl_atualizado SET DEFAULT 'N';
DO $$
BEGIN
  IF NOT EXISTS (SELECT 1 FROM pg_constraint WHERE conrelid = 'public.pedido_tray'::regclass AND contype = 'f') THEN
    ALTER TABLE public.pedido_tray ADD CONSTRAINT pedido_tray_pedido_fk FOREIGN KEY (ptr_cd_pedido)
      REFERENCES public.pedido (ped_cd_pedido) ON DELETE CASCADE;
  END IF;
END $$;

UPDATE auxiliares.pedido_status_andamento_tray
   SET pst_cd_pedido_status_andamento_tray = nextval('auxiliares.pedido_status_andamento_tray_seq')
 WHERE pst_cd_pedido_status_andamento_tray IS NULL;
CREATE UNIQUE INDEX IF NOT EXISTS pedido_status_andamento_tray_chave
  ON auxiliares.pedido_status_andamento_tray (pst_cd_pedido_status_andamento_tray);
CREATE UNIQUE INDEX IF NOT EXISTS pedido_status_andamento_tray_empresa_status
  ON auxiliares.pedido_status_andamento_tray (pst_cd_empresa, pst_cd_status_andamento);

-- One person per platform customer in a company: a second link would make the next order of that
-- customer pick either.
CREATE UNIQUE INDEX IF NOT EXISTS pessoa_tray_empresa_idtray ON public.pessoa_tray (pet_cd_empresa, pet_cd_idtray);
INSERT INTO public.tenancia_tabela (tet_ds_tabela, tet_fl_escopo, tet_ds_coluna) VALUES
  ('public.pessoa_tray', 'E', 'pet_cd_empresa')
ON CONFLICT (tet_ds_tabela) DO NOTHING;

-- A platform order is one sales order of a company: two workstations importing the same order at
-- once must not both store it. The link has no company of its own; its order's is compared.
CREATE OR REPLACE FUNCTION public.pedido_tray_unico() RETURNS trigger
LANGUAGE plpgsql AS $$
DECLARE
  empresa integer;
BEGIN
  SELECT ped_cd_empresa INTO empresa FROM public.pedido WHERE ped_cd_pedido = NEW.ptr_cd_pedido;
  PERFORM pg_advisory_xact_lock(hashtext('pedido_tray'), NEW.ptr_cd_idpedidotray);
  IF EXISTS (SELECT 1 FROM public.pedido_tray t JOIN public.pedido p ON p.ped_cd_pedido = t.ptr_cd_pedido
              WHERE t.ptr_cd_idpedidotray = NEW.ptr_cd_idpedidotray AND p.ped_cd_empresa = empresa
                AND t.ptr_cd_pedido <> NEW.ptr_cd_pedido) THEN
    RAISE EXCEPTION 'Pedido % do E-commerce já importado.', NEW.ptr_cd_idpedidotray USING ERRCODE = 'unique_violation';
  END IF;
  RETURN NEW;
END $$;
DROP TRIGGER IF EXISTS pedido_tray_unico ON public.pedido_tray;
CREATE TRIGGER pedido_tray_unico BEFORE INSERT OR UPDATE OF ptr_cd_idpedidotray, ptr_cd_pedido ON public.pedido_tray
  FOR EACH ROW EXECUTE FUNCTION public.pedido_tray_unico();

-- An order already pushed back is offered again once what the platform shows of it changes: its
-- progress, its shipping, its payment date, or its NF-e being authorised.
CREATE OR REPLACE FUNCTION public.pedido_tray_desatualiza_pedido() RETURNS trigger
LANGUAGE plpgsql AS $$
BEGIN
  IF NEW.ped_cd_status_andamento IS DISTINCT FROM OLD.ped_cd_status_andamento
     OR NEW.ped_ds_codigo_envio IS DISTINCT FROM OLD.ped_ds_codigo_envio
     OR NEW.ped_dt_envio IS DISTINCT FROM OLD.ped_dt_envio
     OR NEW.ped_dt_pagamento IS DISTINCT FROM OLD.ped_dt_pagamento
     OR NEW.ped_cd_coddocumento IS DISTINCT FROM OLD.ped_cd_coddocumento THEN
    UPDATE public.pedido_tray SET ptr_fl_atualizado = 'N'
     WHERE ptr_cd_pedido = NEW.ped_cd_pedido AND ptr_fl_atualizado IS DISTINCT FROM 'N';
  END IF;
  RETURN NEW;
END $$;
DROP TRIGGER IF EXISTS pedido_tray_desatualiza ON public.pedido;
CREATE TRIGGER pedido_tray_desatualiza AFTER UPDATE ON public.pedido
  FOR EACH ROW EXECUTE FUNCTION public.pedido_tray_desatualiza_pedido();

CREATE OR REPLACE FUNCTION public.pedido_tray_desatualiza_nfe() RETURNS trigger
LANGUAGE plpgsql AS $$
BEGIN
  IF NEW.nfe_fl_status = 'A' AND OLD.nfe_fl_status IS DISTINCT FROM 'A' THEN
    UPDATE public.pedido_tray t SET ptr_fl_atualizado = 'N'
      FROM public.pedido p
     WHERE p.ped_cd_pedido = t.ptr_cd_pedido AND p.ped_cd_tipodocumento = 1 AND p.ped_cd_coddocumento = NEW.nfe_cd_nfe
       AND t.ptr_fl_atualizado IS DISTINCT FROM 'N';
  END IF;
  RETURN NEW;
END $$;
DROP TRIGGER IF EXISTS pedido_tray_desatualiza ON public.nfe;
CREATE TRIGGER pedido_tray_desatualiza AFTER UPDATE OF nfe_fl_status ON public.nfe
  FOR EACH ROW EXECUTE FUNCTION public.pedido_tray_desatualiza_nfe();

-- Names compared without accents and case: the platform's "Vitória" is the shipped "Vitória", and
-- the import looks it up as "VITORIA".
CREATE OR REPLACE FUNCTION public.sem_acento(texto text) RETURNS text
LANGUAGE sql IMMUTABLE STRICT PARALLEL SAFE AS $$
  SELECT upper(translate(texto, 'áàãâäéèëêíìîïóòöõôúùüûçñÁÀÃÂÄÉÈËÊÍÌÎÏÓÒÖÕÔÚÙÜÛÇÑ',
                                'aaaaaeeeeiiiiooooouuuucnAAAAAEEEEIIIIOOOOOUUUUCN'))
$$;

-- A municipality by its name and state, and its country by name: every row that matches, the
-- municipality's code first.
CREATE OR REPLACE FUNCTION public.pega_dados_cidade_pais(p_cidade text, p_uf text, p_pais text)
RETURNS TABLE (codigo integer, nome varchar, uf varchar, codigopais integer, nomepais varchar)
LANGUAGE sql STABLE AS $$
  SELECT m.mun_cd_municipio, m.mun_ds_municipio::varchar, m.mun_ds_uf::varchar, p.pai_cd_pais, p.pai_ds_nome::varchar
    FROM auxiliares.municipio m
    JOIN auxiliares.paises p ON public.sem_acento(p.pai_ds_nome) = public.sem_acento(p_pais)
   WHERE public.sem_acento(m.mun_ds_municipio) = public.sem_acento(p_cidade) AND upper(m.mun_ds_uf) = upper(p_uf)
   ORDER BY 1, 4
$$;

-- The platform status id of each order's progress status goes back with the order (not the text the
-- platform last showed); the payment lines are left-joined, so an order without one is pushed too.
DROP VIEW IF EXISTS public.pesquisadadospedidoatualizacaotray;
CREATE VIEW public.pesquisadadospedidoatualizacaotray AS
SELECT p.ped_cd_pedido AS codigo,
       p.ped_dt_entrega AS dataentrega,
       p.ped_ds_codigo_envio AS codigoenvio,
       p.ped_dt_envio AS dataenvio,
       p.ped_dt_pagamento AS datapagamento,
       s.pst_cd_idtray AS statustray,
       g.ppa_fl_tipopagamento AS nometipopagamento,
       g.ppa_vl_valor AS valor,
       g.ppa_fl_tipopagamento AS descricaopagamento,
       n.nfe_dt_dhemi AS datanfe,
       n.nfe_cd_numeronfe AS numeronfe,
       n.nfe_cd_serie AS serienfe,
       n.nfe_vl_totalnota AS totalnfe,
       n.nfe_ds_chaveacesso AS chaveacesso,
       n.nfe_tx_xml AS xmlnfe,
       t.ptr_cd_idpedidotray AS idpedidotray
  FROM public.pedido p
  JOIN public.pedido_tray t ON t.ptr_cd_pedido = p.ped_cd_pedido
  LEFT JOIN auxiliares.pedido_status_andamento_tray s
    ON s.pst_cd_empresa = p.ped_cd_empresa AND s.pst_cd_status_andamento = p.ped_cd_status_andamento
  LEFT JOIN public.pedido_pagamento g ON g.ppa_cd_pedido = p.ped_cd_pedido
  LEFT JOIN public.nfe n ON p.ped_cd_tipodocumento = 1 AND n.nfe_cd_nfe = p.ped_cd_coddocumento AND n.nfe_fl_status = 'A';

-- The company's published products with their platform ids and their group's category.
CREATE OR REPLACE FUNCTION public.pesquisa_produto_integrados_tray(p_empresa integer)
RETURNS TABLE (codigoproduto integer, codigoexterno integer, ean varchar, descricao varchar, produtoncm varchar,
               descricaototal text, descricaoresumida varchar, valorvenda numeric, valorcusto numeric,
               valorpromocional numeric, iniciopromocao date, fimpromocao date, valoripi numeric, marca varchar,
               modelo varchar, peso numeric, quantidade numeric, urlimagem1 text, urlimagem2 text,
               urlimagem3 text, urlimagem4 text, urlimagem5 text, urlimagem6 text, referencia varchar,
               idtray integer, grupoidtray integer, quantidadeatual numeric)
LANGUAGE sql STABLE AS $$
  SELECT p.pro_cd_produto, p.pro_cd_codigo_externo, p.pro_ds_codigobarras::varchar, p.pro_ds_nome::varchar,
         n.ncm_ds_ncm::varchar, NULL::text, NULL::varchar, t.prt_vl_valorvenda, p.pro_vl_custo, NULL::numeric,
         NULL::date, NULL::date, NULL::numeric, NULL::varchar, NULL::varchar, p.pro_vl_peso, t.prt_vl_quantidade,
         NULL::text, NULL::text, NULL::text, NULL::text, NULL::text, NULL::text, p.pro_ds_referencia::varchar,
         t.prt_cd_idtray, g.grt_cd_idtray, p.pro_vl_quantidadeatual
    FROM public.produto_tray t
    JOIN public.produto p ON p.pro_cd_produto = t.prt_cd_produto
    LEFT JOIN auxiliares.ncm n ON n.ncm_cd_ncm = p.pro_cd_ncm
    LEFT JOIN public.grupo_tray g ON g.grt_cd_grupo = p.pro_cd_grupo AND g.grt_cd_empresa = p_empresa
   WHERE t.prt_cd_empresa = p_empresa
   ORDER BY 1
$$;

CREATE OR REPLACE FUNCTION public.pesquisa_grupo_integrado_tray(p_empresa integer)
RETURNS TABLE (codigogrupo integer, codigoexterno integer, nomegrupo varchar, idtray integer)
LANGUAGE sql STABLE AS $$
  SELECT g.gru_cd_grupo, g.gru_cd_codigo_externo, g.gru_ds_grupo::varchar, t.grt_cd_idtray
    FROM public.grupo_tray t JOIN public.grupo g ON g.gru_cd_grupo = t.grt_cd_grupo
   WHERE t.grt_cd_empresa = p_empresa
   ORDER BY 1
$$;
