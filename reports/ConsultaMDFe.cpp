// Members of the query catalogue behind the manifest window: its list, the NF-e picker and the
// documents already carried by a manifest.

#include "reports/Consulta.h"

#include "core/data/GatewaySQL.h"
#include "platform/data/DataSet.h"
#include "reports/ConsultaInterno.h"

namespace qv::reports {

using namespace interno;

namespace {
// Reads manifests in two ways: filtered lists that fill the caller's dataset, and lists of
// document codes returned as SQL text. This select is shared by the full list and the paged one,
// so both show the same columns under the same filters. The code lists are aggregated by the
// server into a single value and read at once through RodaAgora, because the caller needs the text
// as the return value.
constexpr const char* kPesquisaMDFe =
    " SELECT CODIGO, NUMERO, CHAVEACESSO, DATAHORAEMISSAO, SERIE, STATUS, NOMEMOTORISTA, PLACAPRINCIPAL, "
    "NOMEEMBARCACAO, TIPOEMBARCACAO, NUMEROVIAGEM, FORMAEMISSAO FROM PESQUISAMDFE ";
}  // namespace

bool TConsulta::pesquisaMDFE(qv::data::DataSet& pCds) {
  SetCamposDaConsulta({});
  return ExecutaRelatorio(pCds, ComFiltrosView(kPesquisaMDFe, false, caComFiltros) + " ORDER BY NUMERO, CODIGO");
}

// The sort columns are passed apart from the statement, so no ORDER BY is added here. They match
// the order of pesquisaMDFE, and CODIGO separates manifests that share a NUMERO; without it a page
// boundary could fall between equal keys.
TConsulta::TTotalPesquisa TConsulta::PaginaMDFe(qv::data::DataSet& pCds, int pLimite,
                                                qv::core::PosicaoPagina& pPosicao) {
  SetCamposDaConsulta({});
  return ExecutaPagina(pCds, ComFiltrosView(kPesquisaMDFe, false, caComFiltros), {"NUMERO", "CODIGO"}, pLimite,
                       pPosicao);
}

bool TConsulta::PesquisaInclusaoVariasNFes_MDFe(qv::data::DataSet& pCds) {
  SetCamposDaConsulta({});
  return ExecutaRelatorio(pCds, ComFiltrosView(" SELECT CODIGO, NUMERONFE, CODEMPRESA, DESTINATARIO, DATAEMISSAO, "
                                               "CHAVEACESSO FROM PESQUISA_INCLUSAO_VARIAS_NFE_MDFE ",
                                               false, caComFiltros) +
                                    " ORDER BY NUMERONFE, CODIGO");
}

namespace {

// The codes of `campo` of the item class `classe` whose manifest is the company's, in the
// environment, and not cancelled.
std::string CodigosCarregados(const TConsulta& q, const std::string& classe, const std::string& campo) {
  const std::string col = classe + "." + campo;
  // A null STATUS counts as not cancelled: without COALESCE the comparison would give null and
  // drop the row. The aggregate sorts by the column itself, not by its text.
  const std::string sql = q.ConverteClasseToSQL(
      "SELECT STRING_AGG( CAST( " + col + " AS VARCHAR ) , ' , ' ORDER BY " + col + " ) FROM " + classe +
      " INNER JOIN TMDFe ON TMDFe.CODIGO = " + classe + ".CODMDFE WHERE TMDFe.CODEMPRESA = " + Empresa() +
      " AND COALESCE( TMDFe.STATUS , '' ) <> 'C' AND TMDFe.AMBIENTE = " +
      std::to_string(TConsulta::Ambiente(adMDFe)) + " AND " + col +
      " IS NOT NULL ");
  qv::data::Variant v;
  // RodaAgora joins any thread it starts before returning, so v is filled, or the error rethrown,
  // by the next line.
  RodaAgora([&] { v = qv::core::GatewaySQL().ValorImediato(sql, classe); });
  const std::string lista = v.IsEmptyOrNull() ? std::string() : v.AsString();
  // Codes 4 and 9 give " ( 4 , 9 )", ready to follow IN. With no codes the aggregate is null and
  // the result is empty, without parentheses, so callers must test for that before appending it.
  return lista.empty() ? std::string() : " ( " + lista + " )";
}

}  // namespace

std::string TConsulta::GetMDFECTE() { return CodigosCarregados(*this, "TMDFeCTe", "CODCTE"); }
std::string TConsulta::GetMDFENFE() { return CodigosCarregados(*this, "TMDFeNFe", "CODNFe"); }

}  // namespace qv::reports
