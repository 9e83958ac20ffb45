// Members of the query catalogue over receivables: cards to receive, monthly fees and annuities.

#include <tuple>

#include "platform/data/DataSet.h"
#include "platform/text/Texto.h"
#include "reports/Consulta.h"
#include "reports/ConsultaInterno.h"

namespace qv::reports {

using namespace qv::core;
using namespace interno;

namespace receber_detail {

// The class text upper-cased and converted, then " WHERE " or " AND " with the property filters.
std::string ComFiltrosClasse(const TConsulta& q, const std::string& texto, const char* juncao) {
  // The conversion covers the statement alone. The filter text is joined on afterwards and is not
  // converted here, so it goes in exactly as MontaFiltroClasse writes it.
  std::string sql = q.ConverteClasseToSQL(qv::text::Maiusculas(texto));
  if (q.GetFiltrosCount() > 0) {
    // With no filters the statement goes out as it came, without a dangling WHERE or AND.
    std::string filtro;
    q.MontaFiltroClasse(filtro);
    // The caller picks the joining word by what its text already holds: "WHERE " for the card
    // list, which has no condition, and " AND " for the monthly fees, which already filter by
    // document type.
    sql += juncao + filtro;
  }
  return sql;
}

}  // namespace receber_detail

using namespace receber_detail;

// Lists cards with the amount expected or received for each. For a card neither received nor
// written off, the amount is worked out from the administrator's rate: VALOR 200 at 3 gives 200 -
// 200 * 3 / 100 = 194. The left join keeps a card without an administrator, and its missing rate
// counts as 0 there, so the full VALOR is expected.
bool TConsulta::Rel_CartoesAReceber(qv::data::DataSet& pCds) {
  const std::string texto =
      " SELECT TCartao.BOMPARA AS BOMPARA , TCartao.DATAMOVIMENTO AS DATAMOVIMENTO , TCartao.PARCELA AS PARCELA , "
      "CAST( CONCAT( TCartao.PARCELA , '/' , TCartao.QUANTIDADEPARCELA ) AS VARCHAR(10) ) AS PARCELAS , TCartao.QUANTIDADEPARCELA AS "
      "QUANTIDADEPARCELA , TCartao.VALOR AS VALOR , TAdministradora.DESCRICAO AS DESCRICAO , TCartao.DATAREMESSA AS "
      "DATAREMESSA , CASE WHEN TCartao.STATUS = 'R' THEN TCartao.VALORCOMISSAO WHEN TCartao.STATUS = 'B' THEN 0.00 "
      "ELSE TAdministradora.VALORCOMISSAO END AS VALORCOMISSAO , CASE WHEN TCartao.STATUS IN ('R', 'B') THEN "
      "TCartao.VALRECEBIDO ELSE TCartao.VALOR - ( TCartao.VALOR * COALESCE( TAdministradora.VALORCOMISSAO , 0 ) / "
      "100 ) END AS VALRECEBIDO , TCartao.NUMERODOCUMENTO AS NUMERODOCUMENTO , CAST( CASE WHEN TCartao.STATUS = 'R' "
      "THEN 'Recebidos' WHEN TCartao.STATUS = 'B' THEN 'Baixados' ELSE 'A Receber' END AS VARCHAR(10) ) AS STATUS , TCartao.MOTIVOBAIXA "
      "AS MOTIVOBAIXA FROM TCartao LEFT JOIN TAdministradora ON TAdministradora.CODIGO = TCartao.CODADMINISTRADORA ";
  // The fields as the report reads them: the server names a computed column after the first column
  // it reads, so the instalment text would come back under the instalment number's name.
  if (!pCds.HasFields()) {
    // Names and sizes follow the aliases and casts of the statement above; PARCELAS and STATUS are
    // cast to VARCHAR(10) to fit their 10 characters here. A column added to one list belongs in
    // the other too.
    for (const auto& [nome, tipo, tamanho] : std::initializer_list<std::tuple<const char*, TFieldType, int>>{
             {"BOMPARA", ftDate, 0}, {"DATAMOVIMENTO", ftDate, 0}, {"PARCELA", ftInteger, 0},
             {"PARCELAS", ftString, 10}, {"QUANTIDADEPARCELA", ftInteger, 0}, {"VALOR", ftFloat, 0},
             {"DESCRICAO", ftString, 60}, {"DATAREMESSA", ftDate, 0}, {"VALORCOMISSAO", ftFloat, 0},
             {"VALRECEBIDO", ftFloat, 0}, {"NUMERODOCUMENTO", ftString, 20}, {"STATUS", ftString, 10},
             {"MOTIVOBAIXA", ftString, 120}})
      pCds.AddFieldDef(nome, tipo, tamanho);
    pCds.CreateDataSet();
  }
  // The positions count the select list: status text, administrator's description, BOMPARA, then
  // instalment number and text. Inserting a column before the twelfth shifts the sort.
  return ExecutaRelatorio(pCds, ComFiltrosClasse(*this, texto, "WHERE ") + " ORDER BY 12, 7, 1, 3, 4");
}

bool TConsulta::ImprimirCarneTituloReceber(qv::data::DataSet& pDataset, const std::string& /*pCodigosTitulos*/) {
  // The filters of this object choose the rows. They are sorted by customer name, due date and
  // internal code, so a customer's instalments stay together.
  return ExecutaRelatorio(pDataset, ComFiltrosView("SELECT CODINTERNO, DATAEMISSAO, DATAVENCIMENTO, NOMECLIENTE, NUMERO, "
                                                   "PARCELA, VALOR, ACRESCIMO, DESCONTO, VALORPAGO "
                                                   "FROM PESQUISATITULOSRECEBERCARNE",
                                                   false, caComFiltros) +
                                        " ORDER BY 4, 3, 1");
}

bool TConsulta::Rel_MensalidadeGerada(qv::data::DataSet& pCds) {
  const std::string texto =
      " SELECT TTituloReceber.VENCIMENTO AS VENCIMENTO , TTituloReceber.CODCLIENTE AS CODCLIENTE , TPessoa.NOME AS "
      "NOME , TTituloReceber.VALOR AS VALOR FROM TTituloReceber INNER JOIN TPessoa ON TPessoa.CODIGO = "
      "TTituloReceber.CODCLIENTE WHERE TTituloReceber.TIPODOCUMENTO = '5' ";
  // The field list is emptied before the run, since the result's columns are the aliases written
  // in this statement.
  SetCamposDaConsulta({});
  return ExecutaRelatorio(pCds, ComFiltrosClasse(*this, texto, " AND "));
}

bool TConsulta::Rel_Anuidade(qv::data::DataSet& pCds, std::int64_t pCodEmpresa, int pOrdem) {
  // 0 sorts by the first column and 1 by the second; another value leaves the server's own order.
  // The function is read with SELECT *, so its column order decides what these positions mean.
  const char* ordem = pOrdem == 0 ? " ORDER BY 1" : pOrdem == 1 ? " ORDER BY 2" : "";
  SetCamposDaConsulta({});
  return ExecutaRelatorio(pCds, ComFiltrosView(" SELECT * FROM RELATORIO.RELACAO_ANUIDADE_GERADA(" +
                                                   std::to_string(pCodEmpresa) + ") ",
                                               false, caNenhuma) +
                                    ordem);
}

}  // namespace qv::reports
