// Members of the query catalogue over the church: the member and contribution lists, the
// contribution report's rows and an offering type's financial settings.

#include "core/net/Sessao.h"
#include "platform/data/DataSet.h"
#include "reports/Consulta.h"
#include "reports/ConsultaInterno.h"

namespace qv::reports {

using namespace qv::core;
using namespace interno;

// Builds one SELECT per member and hands it to ExecutaRelatorio, which fills the dataset. The list
// and print members pass their text through ComFiltrosView, so filters set on the object
// beforehand take part, and ORDER BY is appended afterwards because it must follow the conditions.
// PegaDadosFinanceirosTipoOferta goes another way: it reads by key and company into a dataset of
// its own and returns plain values.
bool TConsulta::PesquisaMembro(qv::data::DataSet& pCds) {
  return ExecutaRelatorio(pCds, ComFiltrosView("SELECT CODIGO, CODEMPRESA, CODEXTERNO, NOMECOMPLETO, APELIDO, CPF, "
                                               "TELEFONE1, CELULAR1, MEMBROIGREJA FROM PESQUISAMEMBRO",
                                               false, caTudo) +
                                    " ORDER BY CODEXTERNO");
}

bool TConsulta::PesquisaContribuicao(qv::data::DataSet& pCds) {
  return ExecutaRelatorio(pCds, ComFiltrosView("SELECT CODIGO, CODEXTERNO, CODEMPRESA, DATACONTRIBUICAO, DESCRICAO, "
                                               "SITTUACAO, VALORAPRESENTADO, VALORAPURADO, IMPRESSO FROM "
                                               "PESQUISACONTRIBUICAO",
                                               false, caTudo) +
                                    " ORDER BY DATACONTRIBUICAO, CODEXTERNO");
}

// One view serves two printouts. With pComLinhas there is a row for each contribution line;
// without it the line columns are left out and DISTINCT folds the repeated header data, so a
// contribution with three lines gives one row instead of three.
bool TConsulta::ImprimirContribuicao(qv::data::DataSet& pCds, bool pComLinhas) {
  const std::string linhas =
      pComLinhas ? ", CODEXMEMBRO, NOMEMEMBRO, TIPOOFERTA, VALORCONTRIBUICAO" : std::string();
  // CODLINHA is selected and sorted on just in the detailed form. In the DISTINCT form it would
  // tell the lines apart again and undo the folding.
  return ExecutaRelatorio(pCds, ComFiltrosView("SELECT " + std::string(pComLinhas ? "" : "DISTINCT ") +
                                                   "CODIGO, CODEXCONTRIBUICAO, DATACONTRIBUICAO, NOMERESPONSAVEL, "
                                                   "SITUACAO, DESCRICAO, VALORAPRESENTADO, VALORAPURADO, "
                                                   "TESTEMUNHA1, TESTEMUNHA2" + linhas +
                                                   (pComLinhas ? ", CODLINHA" : "") + " FROM IMPRESSAOCONTRIBUICAO",
                                               false, caNenhuma) +
                                    (pComLinhas ? " ORDER BY CODLINHA" : ""));
}

TDadosFinanceirosTipoOferta TConsulta::PegaDadosFinanceirosTipoOferta(std::int64_t pCodTipoOferta) {
  qv::data::DataSet ds;
  // Only the class-named text goes through ConverteClasseToSQL; the company condition already uses
  // the table's own column name, so it is appended after the conversion.
  ExecutaRelatorio(ds, ConverteClasseToSQL(" SELECT TTipoOferta.CODPLANOCONTAS AS CODPLANOCONTAS , "
                                           "TTipoOferta.CODCENTROCUSTO AS CODCENTROCUSTO , TTipoOferta.CODCONTA AS "
                                           "CODCONTA FROM TTipoOferta WHERE TTipoOferta.CODIGO = ") +
                           std::to_string(pCodTipoOferta) +
                           " AND tip_cd_empresa = " + std::to_string(EmpresaLogada()));
  TDadosFinanceirosTipoOferta d;
  // An unknown code, or one of another company, leaves the default-constructed result.
  if (ds.IsEmpty()) return d;
  d.planoContas = ds.FieldByName("CODPLANOCONTAS").AsInteger();
  d.centroCusto = ds.FieldByName("CODCENTROCUSTO").AsInteger();
  d.conta = ds.FieldByName("CODCONTA").AsInteger();
  return d;
}

}  // namespace qv::reports
