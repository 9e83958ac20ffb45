// The members of the tax books and of the fiscal-document listings of purchases and products.

#include <string>

#include "platform/data/DataSet.h"
#include "reports/Consulta.h"
#include "reports/ConsultaInterno.h"

namespace qv::reports {

using interno::DataSQL;
using interno::Empresa;

bool TConsulta::Rel_RegistroModeloP(qv::data::DataSet& pCds, Date pDataInicio, Date pDataFim) {
  return ExecutaRelatorio(
      pCds, ComFiltrosView("SELECT CODEXTPRODUTO, DESCRICAO, UNI, CODNCM, QUANTATUAL, ESPECIE, SERIE, NUMERO, DATA, "
                           "DIA, CODCFOP, TIPO, CODIGO, QUANTIDADE, VALOR, VALORIPI FROM RELATORIO.relacao_registro_p3(" +
                               Empresa() + "," + DataSQL(pDataInicio) + "," + DataSQL(pDataFim) + ")",
                           false, caNenhuma));
}

bool TConsulta::Rel_RelacaoCompraVendaPisCofinsIcms(qv::data::DataSet& pCds, int pCodEmpresa, Date pDataInicio,
                                                   Date pDataFim) {
  return ExecutaRelatorio(pCds, ComFiltrosView("SELECT CSTPISCOFINS, CLASSIFICACAO, VALORSAIDA, VALORENTRADA FROM "
                                               "RELATORIO.RELACAO_COMPRA_VENDA_PISCOFINS_ICMS(" +
                                                   std::to_string(pCodEmpresa) + "," + DataSQL(pDataInicio) + "," +
                                                   DataSQL(pDataFim) + ")",
                                               false, caComFiltros));
}

bool TConsulta::Rel_Relacao_Venda_MonofasicoNaoMonofasico(qv::data::DataSet& pCds) {
  return ExecutaRelatorio(pCds, ComFiltrosView("SELECT OPERACAO, MONOFASICONAOMONOFASICO, CLASSIFICACAO, VALOR FROM "
                                               "RELATORIO.RELACAO_VENDAS_MONOFASICO_NAOMONOFASICO",
                                               false, caNenhuma) +
                                    " ORDER BY 1,3 DESC");
}

}  // namespace qv::reports
