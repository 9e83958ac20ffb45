-- The payables per company: TITULO is the title's issue date (the list's movement date), and the
-- cost centre is there to filter by.
DROP VIEW IF EXISTS relatorio.relacao_titulos_pagar_empresas;
CREATE VIEW relatorio.relacao_titulos_pagar_empresas AS
  SELECT r.datavencimento, r.datatitulo AS titulo, r.numerotitulo, r.codfornecedor, r.nomefornecedor,
         r.codigoplano AS codplano, r.valor AS valortitulo, r.descricao, r.codplanoconta, r.datapagamento,
         r.valorpago, r.motivobaixado AS motivobaixa, r.origemdocumento, r.descricaoplano,
         e.emp_ds_fantasia AS nomefantasia, r.codempresa, r.status, r.codpessoa, r.codcentrocusto,
         r.codigoexterno
    FROM relatorio.relacao_titulos_pagar r
    LEFT JOIN public.empresa e ON e.emp_cd_empresa = r.codempresa;
