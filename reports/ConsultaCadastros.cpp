// Register look-up members of the query catalogue: the person search, the clients whose fee data
// change together and the company's CFOP list.

#include "reports/Consulta.h"

#include "platform/data/DataSet.h"
#include "reports/ConsultaInterno.h"

namespace qv::reports {

using namespace interno;

bool TConsulta::PesquisaPessoa(qv::data::DataSet& pCds) {
  const std::string sql = ComFiltrosView(
      "SELECT CODIGO, CODIGOEXTERNO, NOME, CNPJ, CPF, TELEFONE, CELULAR, EMAIL, REDE, ATIVA, TIPOCLIENTE "
      "FROM PESQUISAPESSOA",
      false, caComFiltros);
  return ExecutaRelatorio(pCds, sql);
}

bool TConsulta::PesquisaAlteracaoMensalidadeAnuidade(qv::data::DataSet& pCds) {
  const std::string sql = ComFiltrosView(
      "SELECT CODIGO, CODIGOEXTERNO, NOMEPESSOA, TIPOPESSOA, CODPESSOA, GERAMENSALIDADE, DIAMESMENSALIDADE, "
      "VALORMENSALIDADE, GERAANUIDADE, MESVENCIMENTOANUIDADE, DIAMESANUIDADE, VALORANUIDADE "
      "FROM PESQUISAALTERACAOMENSALIDADEANUIDADE(" +
          Empresa() + ")",
      false, caComFiltros);
  return ExecutaRelatorio(pCds, sql);
}

bool TConsulta::ComboGridCfop(qv::data::DataSet& pCds) {
  return ExecutaRelatorio(pCds,
                          "select codigo, tipo, movimentaestoque, cfop, descricao, observacao, iddestino, "
                          "alteraestoque, tipooperacao, naturezaoperacao, desativavaloraproxtributo from "
                          "atualizacfopcliente(" +
                              Empresa() + ")");
}

}  // namespace qv::reports
