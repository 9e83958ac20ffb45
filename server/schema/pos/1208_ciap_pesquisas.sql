-- The CIAP list and the inbound note items an entry may take. The list answers in the order its
-- callers read: code, user code, the asset's code and name, type, function, movement, conclusion and
-- total, with the company and the asset's key to filter on.
CREATE OR REPLACE VIEW public.pesquisaciap AS
  SELECT c.cia_cd_ciap AS codigo, c.cia_cd_codigo_externo AS codigoexciap, p.pro_cd_codigo_externo AS codexprodativoimob,
         p.pro_ds_nome::varchar(120) AS descricaoproativoimob, c.cia_cd_tipo_ativoimobilizado AS tipoativoimob,
         c.cia_ds_funcao::varchar(120) AS funcaoativoimob, c.cia_dt_movimento AS datamovimentoativoimob,
         c.cia_dt_conclusao AS dataconclusaoativoimob, c.cia_vl_valortotal AS valortotal,
         c.cia_cd_empresa AS codempresa, c.cia_cd_prod_ativoimobilizado AS codproativoimob
    FROM public.ciap c
    LEFT JOIN public.produto p ON p.pro_cd_produto = c.cia_cd_prod_ativoimobilizado;

-- The items of the company's inbound notes that carry ICMS and that no CIAP entry of the company took
-- yet (a note item credits one asset once), with the item's ICMS, above which no CIAP value goes.
CREATE OR REPLACE VIEW public.pesquisaativoimobilizadociapnotaentrada AS
  SELECT n.nen_cd_nota_entrada AS codnota, n.nen_dt_entrada AS dataentrada, i.nei_cd_produto AS codproduto,
         i.nei_cd_controleitem AS controledocitem, p.pro_cd_codigo_externo AS codexproduto,
         p.pro_ds_nome::varchar(120) AS descricao, coalesce(i.nei_vl_icms, 0) AS valoricmsitem,
         n.nen_cd_empresa AS codempresa, n.nen_cd_numero::text AS numerodocumento, n.nen_cd_fornecedor AS codfornecedor
    FROM public.nota_entrada n
    JOIN public.notaentrada_item i ON i.nei_cd_nota_entrada = n.nen_cd_nota_entrada
    LEFT JOIN public.produto p ON p.pro_cd_produto = i.nei_cd_produto
   WHERE coalesce(i.nei_vl_icms, 0) > 0
     AND NOT EXISTS (SELECT 1 FROM public.ciap_item ci JOIN public.ciap c ON c.cia_cd_ciap = ci.cii_cd_ciap
                      WHERE c.cia_cd_empresa = n.nen_cd_empresa AND ci.cii_cd_documento = n.nen_cd_nota_entrada
                        AND ci.cii_cd_controle_documento = i.nei_cd_controleitem);
