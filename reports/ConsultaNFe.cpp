// Members of the query catalogue behind the NF-e window: its list, and the stock closing that
// bounds which notes may still be sent or cancelled.

#include "reports/Consulta.h"

#include "core/data/GatewaySQL.h"
#include "platform/data/DataSet.h"
#include "reports/ConsultaInterno.h"

namespace qv::reports {

using namespace qv::core;
using namespace interno;

// The recipient's name is matched without regard to case.
bool TConsulta::pesquisaNFE(qv::data::DataSet& pCds) {
  SetCamposDaConsulta({});
  return ExecutaRelatorio(pCds, ComFiltrosView(" SELECT CODIGO, NUMERO, SERIE, NOMEDESTINATARIO, DATAHORAEMISAO, "
                                               "VALORTOTAL, STATUS, TIPONFE, CODEMPRESA, AMBIENTE, CHAVEACESSO, "
                                               "CHAVENFEREFERENCIADA, NFEVIAPEDIDO, NFEVIAORDEMSERVICO, "
                                               "NFEVIAPRODUTOPERDA, NFEVIACONSIGNACAO, NFEVIAPRODUTODEVOLUCAO "
                                               "FROM PESQUISANFE ",
                                               false, caComFiltros) +
                                    " ORDER BY NUMERO, CODIGO");
}

Date TConsulta::GetUltimoFechamento() {
  TClasseBase f("TFechamentoEstoque");
  const Variant v = GatewaySQL().ValorImediato(
      f.ConverteClasseToSQL(" SELECT MAX( TFechamentoEstoque.DATA ) FROM TFechamentoEstoque WHERE "
                            "TFechamentoEstoque.CODEMPRESA = " + Empresa() + " "),
      "TFechamentoEstoque");
  return v.IsEmptyOrNull() ? Date() : v.AsDate();
}

}  // namespace qv::reports
