// The fiscal-document relations' members: the fiscal values of outbound and inbound invoices per
// CFOP, and the payment forms of the entry notes.
#include "reports/Consulta.h"

#include <string>

#include "core/data/Filtro.h"
#include "reports/ConsultaInterno.h"

namespace qv::reports {

namespace {

constexpr const char* kSomasSaida =
    "SUM(VALORCONTABIL) VALORCONTABIL, SUM(VALORBCICMS) VALORBCICMS, SUM(VALORICMS) VALORICMS, "
    "SUM(VALORISENTO) VALORISENTO, SUM(VALOROUTRO) VALOROUTRO, SUM(VALORIPI) VALORIPI";
constexpr const char* kSomasEntrada =
    "SUM(VALORCONTABIL) AS VALORCONTABIL, SUM(VALORBCICMS) AS VALORBCICMS, SUM(VALORICMS) AS VALORICMS, "
    "SUM(VALORISENTO) AS VALORISENTO, SUM(VALOROUTRO) AS VALOROUTRO";

std::string SaidaPorCfop(int empresa, Date inicio, Date fim, int ambiente) {
  return " FROM RELATORIO.RELACAO_SAIDA_NOTAS_INFORMACAO_CFOP(" + std::to_string(empresa) + ", " +
         qv::core::SqlLiteral(Variant(inicio), qv::data::ftDate) + ", " +
         qv::core::SqlLiteral(Variant(fim), qv::data::ftDate) + ", " + std::to_string(ambiente) + ")";
}

}  // namespace

bool TConsulta::Rel_RelacaoSaidaNotasInformacaoCfopDetalhado(qv::data::DataSet& pCds, int pCodEmpresa,
                                                             Date pDataInicio, Date pDataFim, int pAmbiente) {
  return ExecutaRelatorio(
      pCds, ComFiltrosView("SELECT DATAEMISSAO, CFOPCODIGO, NUMERONF, SERIENF, CPFCNPJ, NOMEDESTINATARIO, "
                           "SUM(VALORCONTABIL) VALORCONTABIL, ALIQUOTAICMS, SUM(VALORICMS) VALORICMS, "
                           "SUM(VALORBCICMS) VALORBCICMS, SUM(VALORISENTO) VALORISENTO, SUM(VALOROUTRO) VALOROUTRO, "
                           "MODELONF, TIPOCONTRIBUENTE" +
                               SaidaPorCfop(pCodEmpresa, pDataInicio, pDataFim, pAmbiente),
                           false, caNenhuma) +
                " GROUP BY 1,2,3,4,5,6,8,13,14 ORDER BY 1,3,2,8");
}

bool TConsulta::Rel_RelacaoSaidaNotasInformacaoCfopDataCfop(qv::data::DataSet& pCds, int pCodEmpresa,
                                                            Date pDataInicio, Date pDataFim, int pAmbiente) {
  return ExecutaRelatorio(pCds, ComFiltrosView(std::string("SELECT DATAEMISSAO, CFOPCODIGO, DESCRICAOCFOP, ") +
                                                   kSomasSaida +
                                                   SaidaPorCfop(pCodEmpresa, pDataInicio, pDataFim, pAmbiente),
                                               false, caNenhuma) +
                                    " GROUP BY 1,2,3 ORDER BY 1,2");
}

bool TConsulta::Rel_RelacaoSaidaNotasInformacaoCfopCfop(qv::data::DataSet& pCds, int pCodEmpresa, Date pDataInicio,
                                                        Date pDataFim, int pAmbiente) {
  return ExecutaRelatorio(pCds, ComFiltrosView(std::string("SELECT CFOPCODIGO, DESCRICAOCFOP, ") + kSomasSaida +
                                                   SaidaPorCfop(pCodEmpresa, pDataInicio, pDataFim, pAmbiente),
                                               false, caNenhuma) +
                                    " GROUP BY 1,2 ORDER BY 1");
}

bool TConsulta::Rel_RelacaoEntradaNotasInformacaoCfopPorDataCfop(qv::data::DataSet& pCds) {
  return ExecutaRelatorio(pCds, ComFiltrosView(std::string("SELECT DATAENTRADA, CFOPCODIGO, DESCRICAOCFOP, ") +
                                                   kSomasEntrada + " FROM RELATORIO.RELACAO_ENTRADA_NOTAS_INFORMACAO_CFOP",
                                               false, caNenhuma) +
                                    " GROUP BY 1,2,3 ORDER BY 1,2");
}

bool TConsulta::Rel_RelacaoEntradaNotasInformacaoCfopPorCfop(qv::data::DataSet& pCds) {
  return ExecutaRelatorio(pCds, ComFiltrosView(std::string("SELECT CFOPCODIGO, DESCRICAOCFOP, ") + kSomasEntrada +
                                                   " FROM RELATORIO.RELACAO_ENTRADA_NOTAS_INFORMACAO_CFOP",
                                               false, caNenhuma) +
                                    " GROUP BY 1,2 ORDER BY 1,2");
}

bool TConsulta::Rel_RelacaoFormaPagamentoPorNotaEntrada(qv::data::DataSet& pCds, int pCodEmpresa, Date pDataInicio,
                                                        Date pDataFinal) {
  return ExecutaRelatorio(pCds, ComFiltrosView("SELECT * FROM RELATORIO.RELACAO_FORMA_PAGAMENTO_NOTA_ENTRADA(" +
                                                   std::to_string(pCodEmpresa) + ", " +
                                                   qv::core::SqlLiteral(Variant(pDataInicio), qv::data::ftDate) + ", " +
                                                   qv::core::SqlLiteral(Variant(pDataFinal), qv::data::ftDate) + ")",
                                               false, caComFiltros) +
                                    " ORDER BY 1,5 ");
}

}  // namespace qv::reports
