-- The version row of the auxiliary tables: one integer per cached table, raised whenever that
-- table's content changes, so workstations fetch it again. The columns follow the mapping of
-- TVersaoAuxiliares (which later adds the key's sequence); the row must exist from the start.
CREATE TABLE IF NOT EXISTS auxiliares.versao_auxiliares (
  vxa_cd_versao integer PRIMARY KEY,
  vxa_cd_cfop integer, vxa_cd_cest integer, vxa_cd_pais integer, vxa_cd_banco integer, vxa_cd_cst integer,
  vxa_cd_ncm integer, vxa_cd_csosn integer, vxa_cd_cstipi integer, vxa_cd_cstorigem integer,
  vxa_cd_cstcofins integer, vxa_cd_cstpis integer, vxa_cd_municipio integer, vxa_cd_naturezareceita integer,
  vxa_cd_unidade integer, vxa_cd_estado integer, vxa_cd_anp integer, vxa_cd_ajusteapuracao integer,
  vxa_cd_produtotipo integer, vxa_cd_naturezaoperacao integer, vxa_cd_classerisco integer,
  vxa_cd_grupoembalagem integer, vxa_cd_tipoeixo integer, vxa_cd_bandeiratef integer, vxa_cd_cnaetipo integer,
  vxa_cd_comissaotipo integer, vxa_cd_ajusteapuracaodiferencial integer, vxa_cd_tipoembarcacao integer,
  vxa_cd_pedidostatusandamento integer
);

INSERT INTO auxiliares.versao_auxiliares VALUES
  (1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1)
ON CONFLICT (vxa_cd_versao) DO NOTHING;
