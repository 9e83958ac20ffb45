// The transport and service document reports' members: CT-e, MDF-e and their traceability, the
// service invoices received and issued, goods transfers by NF-e, promotional sales, and the fiscal
// documents per status with the duplicate-numbering checks.
#include "reports/Consulta.h"

#include <string>

#include "core/data/Filtro.h"
#include "reports/ConsultaInterno.h"

namespace qv::reports {

using namespace interno;

namespace {

std::string Literal(const Variant& v, qv::data::TFieldType tipo) { return qv::core::SqlLiteral(v, tipo); }

// The company, then the period as literal arguments of a set-returning function.
std::string Argumentos(int empresa, Date inicio, Date fim) {
  return std::to_string(empresa) + "," + Literal(Variant(inicio), qv::data::ftDate) + "," +
         Literal(Variant(fim), qv::data::ftDate);
}

constexpr const char* kNotaServicoEntrada = " FROM RELATORIO.RELACAO_NOTA_SERVICO_ENTRADA";

}  // namespace

bool TConsulta::Rel_RelacaoCte(qv::data::DataSet& pCds) {
  return ExecutaRelatorio(pCds, ComFiltrosView("SELECT SERIE, NUMERO, CODREMETENTE, NOMEREMETENTE AS REMETENTE, "
                                               "CODDESTINATARIO, NOMEDESTINATARIO AS DESTINATARIO, DATAHORAEMISSAO, "
                                               "VALORFRETE, TIPOCTE, STATUS, VALORIBS, VALORCBS, VALORTOTALDFE "
                                               "FROM RELATORIO.RELACAO_CTE",
                                               false, caNenhuma) +
                                    " ORDER BY 10,2,1,5");
}

// Series before number in the ordering, so two series of one number never interleave.
bool TConsulta::Rel_RelacaoCteDetalhado(qv::data::DataSet& pCds) {
  return ExecutaRelatorio(
      pCds, ComFiltrosView("SELECT SERIE, NUMERO, CODREMETENTE, NOMEREMETENTE, CODDESTINATARIO, NOMEDESTINATARIO, "
                           "DATAHORAEMISSAO, VALORFRETE, VALORCARGA, TIPOCTE, STATUS, CODEMPRESA, CFOP, DOCVINCULADO, "
                           "EMISSAODOCVINCULADO, VALORTOTALDOCVINCULADO, IDENTIFICACAODOCVINCULADO, TIPODOCVINCULADO "
                           "FROM RELATORIO.RELACAO_CTE_ANALITICO",
                           false, caNenhuma) +
                " ORDER BY 2,1,8,14");
}

bool TConsulta::Rel_Relacao_Cte_Uf_Origem_Destino(qv::data::DataSet& pCds) {
  return ExecutaRelatorio(pCds, ComFiltrosView("SELECT NUMEROCTE, SERIECTE, DATACTE, UFORIGEM, UFDESTINO, "
                                               "VALORMERCADORIA, VALORCARGAAVERB, VALORFRETE FROM "
                                               "RELATORIO.RELACAO_CTE_UF_ORIGEM_DESTINO",
                                               false, caNenhuma) +
                                    " ORDER BY 1,2,3");
}

bool TConsulta::Rel_MDFE_Simplificado(qv::data::DataSet& pCds) {
  return ExecutaRelatorio(pCds, ComFiltrosView("SELECT DISTINCT NUMERO, CHAVE, SERIE, MODELO, DATAHORAEMISSAO, "
                                               "DATAHORASAIDA, STATUS FROM relatorio.relacao_mdfe( " +
                                                   Empresa() + " )",
                                               false, caNenhuma));
}

// The conditions come typed from the dialog and are written here as literals, so no text of the
// dialog reaches the statement. The end bound takes the whole last day.
bool TConsulta::Rel_MDFE_Analitico(qv::data::DataSet& pCds, Date pDataInicio, Date pDataFim,
                                   const std::string& pStatus, std::int64_t pCodMotorista, std::int64_t pCodVeiculo) {
  std::string onde = " WHERE DATAHORAEMISSAO >= " + Literal(Variant(pDataInicio), qv::data::ftDate) +
                     " AND DATAHORAEMISSAO < " + Literal(Variant(pDataFim.AddDias(1)), qv::data::ftDate);
  if (!pStatus.empty()) onde += " AND STATUSFILTRO = " + Literal(Variant(pStatus), qv::data::ftString);
  if (pCodVeiculo >= 0) onde += " AND CODVEICULO = " + std::to_string(pCodVeiculo);
  if (pCodMotorista >= 0) onde += " AND CODMOTORISTA = " + std::to_string(pCodMotorista);
  const std::string fonte = " FROM relatorio.relacao_mdfe( " + Empresa() + " )";
  const std::string comuns = "NUMERO, CHAVE, SERIE, MODELO, DATE( DATAHORAEMISSAO) AS DATAHORAEMISSAO, DATAHORASAIDA, "
                             "STATUS, ";
  const std::string grupo = " GROUP BY 1,2,3,4,5,6,7,8,9,10,12 ";
  return ExecutaRelatorio(
      pCds, "SELECT " + comuns +
                "DESCRICAOVEICULO AS NOME, PLACA AS PLACACODMOTORISTA, CAST('Veículo' AS VARCHAR) AS VEICULOMOTORISTA, "
                "SUM(1) AS SOMA, 0 AS CODEXMOTORISTA" +
                fonte + onde + " AND CODVEICULO IS NOT NULL" + grupo + " UNION ALL SELECT " + comuns +
                "NOMEMOTORISTA AS NOME, CAST(MOT.PES_CD_CODIGO_EXTERNO AS VARCHAR) AS PLACACODMOTORISTA, "
                "CAST('Motorista' AS VARCHAR) AS VEICULOMOTORISTA, SUM(1) AS SOMA, MOT.PES_CD_CODIGO_EXTERNO AS "
                "CODEXMOTORISTA" +
                fonte + " LEFT JOIN public.pessoa mot ON mot.pes_cd_pessoa = CODMOTORISTA" + onde +
                " AND CODMOTORISTA IS NOT NULL" + grupo + "ORDER BY 1,10 DESC,12,9");
}

bool TConsulta::Rel_Rastreabilidade_Documento_MDfe(qv::data::DataSet& pCds) {
  return ExecutaRelatorio(
      pCds, ComFiltrosView("SELECT CODIGODADOMDFE, NUMERODADOMDFE, SERIEDADOMDFE, CHAVEDADOMDFE, DATAEMISSAODADOMDFE, "
                           "ORDEMMOTORISTA, NOMEMOTORISTA, ORDEMVEICULO, VEICULOPRINCIPAL, PLACAVEICULO, "
                           "DESCRICAOVEICULO, ORDEMCTE, NUMEROCTE, SERIECTE, DATAEMISSAOCTE, CHAVECTE, ORDEMNFE, "
                           "CHAVENFECTE FROM RELATORIO.RASTREABILIDADE_DOC_MDFE",
                           false, caNenhuma) +
                " ORDER BY 1,6,8,12,17,2");
}

bool TConsulta::Rel_RelacaoNFSEntrada(qv::data::DataSet& pCds) {
  return ExecutaRelatorio(pCds, ComFiltrosView("SELECT NUMERONFSE, SERIENFSE, DATAEMISSAO, DATAENTRADA, CODFORNECEDOR, "
                                               "CODEXFORNECEDOR, NOMEFORNECEDOR, CODCFOPNFSE, CFOPNFSE, VALORTOTAL, "
                                               "VALORDESCONTO, VALORLIQUIDO, CODEMPRESA FROM "
                                               "RELATORIO.RELACAO_NFS_ENTRADA",
                                               false, caNenhuma) +
                                    " ORDER BY 1,3,7");
}

bool TConsulta::Rel_RelacaoNFSEmissao(qv::data::DataSet& pCds) {
  return ExecutaRelatorio(pCds, ComFiltrosView("SELECT NUMERONFSE, SERIENFSE, DATAEMISSAO, CODTOMADOR, CODEXTOMADOR, "
                                               "NOMETOMADOR, VALORTOTAL, VALORDEDUCAO, VALORLIQUIDO, CODEMPRESA FROM "
                                               "RELATORIO.RELACAO_NFS_EMISSAO",
                                               false, caNenhuma) +
                                    " ORDER BY 1,3,6");
}

bool TConsulta::NotaServicoEntradaDetalhado(qv::data::DataSet& pCds, const std::string& pOrdem) {
  return ExecutaRelatorio(
      pCds, ComFiltrosView(std::string("SELECT DATAEMISSAO, DATAENTRADA, NUMERONSE, CHAVEACESSO, SERIE, MODELO, "
                                       "VALORSERVICO, VALORDESCONTOSERVICO, VALORSERVICOLIQUIDO, CODEXFORNECEDOR, "
                                       "NOMEFORNECEDOR, CONTROLEITEM, CODIGOLSTEX, DESCRICAOSERVICOITEM, CFOPITEM, "
                                       "ALIQUOTA, VALORBRUTOITEM, VALORFRETE, OUTROSVALORES, DESCONTOITEM, "
                                       "VALORTOTALITEM, DESCRICAOCSTICMS, SUM(VALORTOTALITEM)-SUM(DESCONTOITEM) AS "
                                       "TOTALSERVICOAUX") +
                               kNotaServicoEntrada,
                           false, caNenhuma) +
                " GROUP BY 1,2,3,4,5,6,7,8,9,10,11,12,13,14,15,16,17,18,19,20,21,22" + pOrdem);
}

bool TConsulta::NotaServicoEntradaCFOPCST(qv::data::DataSet& pCds) {
  return ExecutaRelatorio(
      pCds, ComFiltrosView(std::string("SELECT CFOPITEM, DESCRICAOCSTICMS, ALIQUOTA, VALORBRUTOITEM, OUTROSVALORES, "
                                       "VALORFRETE, DESCONTOITEM, VALORTOTALITEM, SUM(DESCONTOITEM) AS DESCONTONOTA, "
                                       "SUM(VALORTOTALITEM)-SUM(DESCONTOITEM) AS TOTALSERVICONOTA") +
                               kNotaServicoEntrada,
                           false, caNenhuma) +
                " GROUP BY 1,2,3,4,5,6,7,8 ORDER BY 1,2,3");
}

bool TConsulta::NotaServicoEntradaSintetico(qv::data::DataSet& pCds) {
  return ExecutaRelatorio(
      pCds, ComFiltrosView(std::string("SELECT DISTINCT DATAEMISSAO, DATAENTRADA, NUMERONSE, CHAVEACESSO, SERIE, "
                                       "MODELO, VALORSERVICO, VALORDESCONTOSERVICO, VALORSERVICOLIQUIDO, "
                                       "NOMEFORNECEDOR") +
                               kNotaServicoEntrada,
                           false, caNenhuma) +
                " ORDER BY 1,2,3,10");
}

bool TConsulta::NotaServicoEntradaSinteticoDetCFOP(qv::data::DataSet& pCds) {
  return ExecutaRelatorio(
      pCds, ComFiltrosView(std::string("SELECT SUM(VALORBRUTOITEM), SUM(VALORFRETE), SUM(OUTROSVALORES), "
                                       "SUM(DESCONTOITEM), SUM(VALORTOTALITEM), CFOPITEM, SUM(DESCONTOITEM) AS "
                                       "DESCONTONOTA, SUM(VALORTOTALITEM)-SUM(DESCONTOITEM) AS TOTALSERVICONOTA") +
                               kNotaServicoEntrada,
                           false, caNenhuma) +
                " GROUP BY 6 ORDER BY 6");
}

bool TConsulta::Relacao_Transferencia_Mercadoria_NFe(qv::data::DataSet& pCds, int pOrdem) {
  return ExecutaRelatorio(pCds, ComFiltrosView("SELECT DISTINCT NOMEDESTINATARIO, CODEXPRODUTO, NOMEPRODUTO, "
                                               "QUANTIDADE AS QUANTIDADE, CONCAT('NF-e de nº ',NUMERONFORIGEM)::VARCHAR "
                                               "AS DOCUMENTO FROM RELATORIO.RELACAO_TRANSFERENCIA_MERCADORIA_NFE",
                                               false, caNenhuma) +
                                    (pOrdem == 0 ? " ORDER BY 1,2,3" : " ORDER BY 1,3,2"));
}

bool TConsulta::Rel_VendasProdutoPromocional(qv::data::DataSet& pCds) {
  return ExecutaRelatorio(
      pCds, ComFiltrosView("SELECT CODEXPRODUTO, NOMEPRODUTO, CODEXGRUPO, NOMEGRUPO, VALORUNITARIO, SUM(QUANTIDADE) AS "
                           "QUANTIDADE, SUM(VALORDESCONTO) AS VALORDESCONTO, SUM(VALORTOTAL) AS VALORTOTAL, "
                           "DATAINICIAL, DATAFINAL FROM RELATORIO.RELACAO_VENDAS_PRODUTO_PROMOCIONAL(" +
                               Empresa() + ")",
                           false, caNenhuma) +
                " GROUP BY 1,2,3,4,5,9,10 ORDER BY 4,9,10");
}

bool TConsulta::Relacao_DocumentoFiscal_Status(qv::data::DataSet& pCds) {
  return ExecutaRelatorio(pCds, ComFiltrosView("SELECT TIPODOCUMENTO, STATUS, SUM(QUANTIDADE) QUANTIDADE, "
                                               "SUM(VALORTOTAL) VALORTOTAL FROM "
                                               "RELATORIO.RELACAO_DOCUMENTOFISCAL_STATUS",
                                               false, caNenhuma) +
                                    " GROUP BY 1,2 ORDER BY 1,2");
}

bool TConsulta::Rel_Duplicidade_Nfce(qv::data::DataSet& pCds, int pCodEmpresa, Date pDataInicio, Date pDataFim) {
  return ExecutaRelatorio(pCds, "SELECT STATUS, CHAVEACESSO, QUANTIDADE, VALORTOTAL FROM "
                                "RELATORIO.RELACAO_DUPLICIDADE_NFCE(" +
                                    Argumentos(pCodEmpresa, pDataInicio, pDataFim) + ") ");
}

bool TConsulta::Rel_Duplicidade_Nfe(qv::data::DataSet& pCds, int pCodEmpresa, Date pDataInicio, Date pDataFim) {
  return ExecutaRelatorio(pCds, "SELECT STATUS, CHAVEACESSO, QUANTIDADE, VALORTOTAL FROM "
                                "RELATORIO.RELACAO_DUPLICIDADE_NFE(" +
                                    Argumentos(pCodEmpresa, pDataInicio, pDataFim) + ") ");
}

}  // namespace qv::reports
