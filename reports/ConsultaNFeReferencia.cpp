// Members of the query catalogue behind the documents an NF-e references: the items of inbound
// invoices to return, the items of consumer receipts to gather, the receipts already gathered, and
// the NF-e a CT-e carries with the FCP its destination state takes.

#include "reports/Consulta.h"

#include <map>

#include "core/base/API.h"
#include "core/data/Filtro.h"
#include "core/data/GatewaySQL.h"
#include "platform/data/DataSet.h"
#include "reports/ConsultaInterno.h"

namespace qv::reports {

using namespace qv::core;
using namespace interno;

namespace referencia_detail {

// The inbound-invoice columns that a group shares, and those summed over it.
constexpr const char* kGrupoNotaEntrada =
    "CODPRODUTO, CODIGOEXTERNOPRODUTO, NOMEPRODUTO, INFADICIONAIS, INDICADORTOTAL, ALIQUOTAICMS, ALIQUOTAPIS, "
    "ALIQUOTACOFINS, PERCENTUALREDBC, CODCSTIPI, DESCONTOPERCENTUAL, IPIPERCENTUAL, VALORUNITARIO, CODUNIDADE, CODCST, "
    "CODCSTORIGEM, CODCSTPIS, CODCSTCOFINS, CODCSOSN, ANP, CODUNIDADETRIBUTADA, QUANTIDADETRIBUTADA, PERCDESCMXM, "
    // The supplier's IBS/CBS codes and rates, which the return gives back.
    "CSTIBSCBS, CCLASSTRIB, ALIQUOTAIBSUF, PERCREDUCAOIBSUF, ALIQUOTAEFETIVAIBSUF, PERCDIFERIMENTOIBSUF, ALIQUOTAIBSMUN, "
    "PERCREDUCAOIBSMUN, ALIQUOTAEFETIVAIBSMUN, PERCDIFERIMENTOIBSMUN, ALIQUOTACBS, PERCREDUCAOCBS, ALIQUOTAEFETIVACBS, "
    "PERCDIFERIMENTOCBS";
// This list is used twice: to build the sums of the select and to scale them down once part of a
// group has been returned. A column belongs here only if it grows with the quantity. QUANTIDADE
// itself stays out because it is the base of that scaling and is written separately.
constexpr const char* kSomasNotaEntrada[] = {
    "VALORDESCONTO", "VALOROUTRASDESPESAS", "VALORBCICMS", "VALORICMS", "VALORBCICMSST", "VALORICMSST",
    "VALORBCPIS",    "VALORBCCOFINS",       "VALORPIS",    "VALORCOFINS", "VALOROUTROS", "VALORISENTO",
    "VALORIPI",      "DESCONTO",            "IPI",         "VALORBCIBSCBS"};

// Used as it stands both in SELECT and in GROUP BY, so the two cannot drift apart. As
// VALORUNITARIO is part of it, one product sold at two prices stays in two rows.
constexpr const char* kGrupoNFCe =
    "CODPRODUTO, CODIGOEXTERNOPRODUTO, NOMEPRODUTO, GORJETA, COUVERT, CODUNIDADE, INFADICIONAIS, INDICADORTOTAL, CODCST, "
    "CODCSTORIGEM, ALIQUOTAICMS, ALIQUOTAPIS, ALIQUOTACOFINS, PERCENTUALREDBC, CODCSTPIS, CODCSTCOFINS, CODCSOSN, "
    "CODCSTIPI, DESCONTOPERCENTUAL, IPIPERCENTUAL, IMPOSTOFEDERAL, IMPOSTOESTADUAL, IMPOSTOMUNICIPAL, VALORUNITARIO, "
    "ALIQUOTAISS, ANP, CODUNIDADETRIBUTADA, QUANTIDADETRIBUTADA, PERCDESCMXM, CUSTOITEM, TIPO, ALIQUOTAADREM, UFORIGEM, "
    "PERCENTORIGEM, PERCENTGLP, PERCENTGNN, PERCENTGNI, CODIGOANP";
// Unlike the list for inbound invoices, this one holds QUANTIDADE, since receipt items are only
// summed and not reduced afterwards.
constexpr const char* kSomasNFCe[] = {
    "QUANTIDADE",    "VALORDESCONTO", "VALOROUTRASDESPESAS", "VALORBCICMS", "VALORICMS",   "VALORBCICMSST",
    "VALORICMSST",   "VALORIMPOSTOITEM", "VALORBCPIS",       "VALORBCCOFINS", "VALORPIS",  "VALORCOFINS",
    "VALOROUTROS",   "VALORISENTO",   "VALORIPI",            "DESCONTO",    "IPI",         "VALORTOTAL",
    "VALORICMSMONORET", "BCMONORET"};

// Each column becomes a piece such as ", SUM(IPI) AS IPI". The leading comma means the result must
// follow another column, and the alias lets the dataset be read under the view's own names.
template <std::size_t N>
std::string Somas(const char* const (&campos)[N]) {
  std::string s;
  for (const char* c : campos) s += std::string(", SUM(") + c + ") AS " + c;
  return s;
}

// A field absent from the dataset and a null one both count as 0.
double Valor(const qv::data::DataSet& ds, const char* campo) {
  const auto* f = ds.FindField(campo);
  return f && !f->IsNull() ? f->AsFloat() : 0.0;
}

}  // namespace referencia_detail

using namespace referencia_detail;

// Works in three steps: the invoice items are grouped and summed, the quantities already returned
// are read per product, and those are taken off the groups in memory. Rows with nothing left
// disappear, so the result can be false even though the first read found items.
bool TConsulta::pesquisaNotaEntradaItens(qv::data::DataSet& pCds) {
  SetCamposDaConsulta({});
  const std::string grupo(kGrupoNotaEntrada);
  // CODIGOITEM is not a grouping column, so it can be sorted on only through MIN, which places
  // each group where its first item stood.
  ExecutaRelatorio(pCds, ComFiltrosView("SELECT " + grupo +
                                            ", 0.0 AS MVA, 0.0 AS IMPOSTOFEDERAL, 0.0 AS IMPOSTOESTADUAL, "
                                            "0.0 AS IMPOSTOMUNICIPAL, 0.0 AS VALORIMPOSTOITEM, SUM(QUANTIDADE) AS "
                                            "QUANTIDADE" + Somas(kSomasNotaEntrada) + " FROM PESQUISANOTAENTRADAITENS ",
                                        false, caTudo) +
                             " GROUP BY " + grupo + " ORDER BY MIN(CODIGOITEM)");

  // What was returned already, each NF-e item counted once however many of the invoices it names.
  qv::data::DataSet devolvido;
  SetCamposDaConsulta({});
  // The filters go inside the subquery, ahead of the DISTINCT and the sum. An item of quantity 3
  // that appears under two invoices therefore adds 3, not 6.
  ExecutaRelatorio(devolvido, "SELECT CODPRODUTO, SUM(QUANTIDADE) AS QUANTIDADE FROM (" +
                                  ComFiltrosView("SELECT DISTINCT CODIGOITEM, CODPRODUTO, QUANTIDADE FROM "
                                                 "NFEDEVOLUCAONOTAENTRADA ",
                                                 false, caTudo) +
                                  ") D GROUP BY CODPRODUTO");
  // Holds, per product, the returned quantity not yet taken off a row. The returns are known by
  // product alone, while pCds may have several rows for one product, such as one per price.
  std::map<std::int64_t, double> restante;
  if (devolvido.Active())
    for (devolvido.First(); !devolvido.Eof(); devolvido.Next())
      restante[devolvido.FieldByName("CODPRODUTO").AsInteger()] += Valor(devolvido, "QUANTIDADE");

  if (!restante.empty() && pCds.Active()) {
    // The header has no step because each path moves on by itself: Next after a kept row, nothing
    // after Delete, where the loop counts on the cursor already standing on the following row.
    for (pCds.First(); !pCds.Eof();) {
      // Held by reference, so what one row uses up is gone for the product's next row. A product
      // without returns gets an entry of 0 and its rows are left as they are.
      double& devolver = restante[pCds.FieldByName("CODPRODUTO").AsInteger()];
      const double quantidade = Valor(pCds, "QUANTIDADE");
      if (devolver <= 0 || quantidade <= 0) {
        pCds.Next();
        continue;
      }
      // With 8 returned and rows of 5 and 10, the first row gives up 5 and is deleted; the second
      // gives up the other 3 and keeps 7, so a VALORICMS of 20 there becomes 14.
      const double tirado = std::min(devolver, quantidade);
      devolver -= tirado;
      const double fica = quantidade - tirado;
      // The tolerance absorbs floating-point residue: a sum of 0.1 and 0.2 less 0.3 leaves a tiny
      // remainder that must not survive as a row.
      if (fica <= 1e-9) {
        pCds.Delete();
        continue;
      }
      pCds.Edit();
      for (const char* c : kSomasNotaEntrada) {
        // A discount or IPI typed as a percentage stays a percentage.
        if ((std::string_view(c) == "DESCONTO" && pCds.FieldByName("DESCONTOPERCENTUAL").AsString() == "S") ||
            (std::string_view(c) == "IPI" && pCds.FieldByName("IPIPERCENTUAL").AsString() == "S"))
          continue;
        // The amount per unit times the units that stay. The division relies on the check above
        // having skipped quantities of 0 or less, and on quantidade being the value from before
        // the change. A null sum is written back as 0.
        pCds.FieldByName(c).SetValue(Variant(API::Arredonda(Valor(pCds, c) / quantidade * fica)));
      }
      pCds.FieldByName("QUANTIDADE").SetValue(Variant(fica));
      pCds.Post();
      pCds.Next();
    }
  }
  // Puts the cursor back on the first row, as the loop leaves it at the end.
  if (pCds.Active()) pCds.First();
  return pCds.Active() && !pCds.IsEmpty();
}

bool TConsulta::pesquisaNFCeItens(qv::data::DataSet& pCds) {
  SetCamposDaConsulta({});
  const std::string grupo(kGrupoNFCe);
  return ExecutaRelatorio(pCds, ComFiltrosView("SELECT " + grupo + ", 0.0 AS MVA" + Somas(kSomasNFCe) +
                                                   " FROM PESQUISANFCEITENS ",
                                               false, caTudo) +
                                    " GROUP BY " + grupo + " ORDER BY MIN(CODIGOITEM)");
}

// The select renames many columns, but GROUP BY keeps the view's own names. A plain column added
// to the select must be added to grupo under its source name, or the server rejects the statement.
bool TConsulta::PesquisaItensNfceNfeAjuste(qv::data::DataSet& pCds) {
  SetCamposDaConsulta({});
  const std::string grupo =
      "CODPRODUTO, GORJETA, COUVERT, CODUNIDADE, INFADICIONAIS, INDICADORTOTAL, CODCFOP, CODCST, CODCSTORIGEM, "
      "ALIQUOTAICMS, ALIQUOTAPIS, ALIQUOTACOFINS, PERCENTUALREDBC, CODCSTPIS, CODCSTCOFINS, CODCSOSN, IMPOSTOFEDERAL, "
      "IMPOSTOESTADUAL, IMPOSTOMUNICIPAL, VALORUNITARIO, ANP, CODUNIDADETRIBUTADA, QUANTIDADETRIBUTADA, CUSTOITEM";
  // The inner select repeats CODIGONFCE as CODNFCE, so a filter may use either name.
  return ExecutaRelatorio(
      pCds,
      ComFiltrosView("SELECT CODPRODUTO, GORJETA AS ITEMGORJETA, COUVERT AS ITEMCOUVERT, CODUNIDADE, "
                     "INFADICIONAIS AS INFADICIONAL, INDICADORTOTAL AS INDTOTAL, CODCFOP, CODCST, CODCSTORIGEM, "
                     "ALIQUOTAICMS, ALIQUOTAPIS, ALIQUOTACOFINS, PERCENTUALREDBC AS PERCENTREDBC, CODCSTPIS, "
                     "CODCSTCOFINS, CODCSOSN, IMPOSTOFEDERAL AS IMPFEDERAL, IMPOSTOESTADUAL AS IMPESTADUAL, "
                     "IMPOSTOMUNICIPAL AS IMPMUNICIPAL, VALORUNITARIO AS VLUNITARIO, ANP AS CODANP, "
                     "CODUNIDADETRIBUTADA AS CODUNITRIB, QUANTIDADETRIBUTADA AS QUANTTRIB, CUSTOITEM, "
                     "SUM(QUANTIDADE) AS QUANTIDADE, SUM(VALORDESCONTO) AS VALORDESCONTO, SUM(VALOROUTRASDESPESAS) AS "
                     "VALOROUTRASDESPESAS, SUM(VALORBCICMS) AS VALORBCICMS, SUM(VALORICMS) AS VALORICMS, "
                     "SUM(VALORBCICMSST) AS VALORBCICMSST, SUM(VALORICMSST) AS VALORICMSST, SUM(VALORIMPOSTOITEM) AS "
                     "VALORIMPOSTOITEM, SUM(VALORBCPIS) AS VALORBCPIS, SUM(VALORBCCOFINS) AS VALORBCCOFINS, "
                     "SUM(VALORPIS) AS VALORPIS, SUM(VALORCOFINS) AS VALORCOFINS, SUM(VALOROUTROS) AS VALOROUTROS, "
                     "SUM(VALORISENTO) AS VALORISENTO, SUM(DESCONTO) AS DESCONTO, SUM(VALORTOTAL) AS VALORTOTAL "
                     "FROM (SELECT V.*, V.CODIGONFCE AS CODNFCE FROM PESQUISANFCEITENS V) I ",
                     false, caTudo) +
          " GROUP BY " + grupo + " ORDER BY MIN(CODIGOITEM)");
}

// Returns the receipts as " ( 12 , 15 )", or an empty string when there are none, so the caller
// must check before placing it after IN. DISTINCT is needed because several NF-e may reference one
// receipt. A receipt without a recipient counts as recipient 0 and is matched by a pCodPessoa of
// 0.
std::string TConsulta::GetNFeNFCe(std::int64_t pCodPessoa) {
  const std::string sql = ConverteClasseToSQL(
      "SELECT STRING_AGG( DISTINCT CAST( TNFeReferenciada.CODIGODOCUMENTOREF AS VARCHAR ) , ' , ' ) FROM "
      "TNFeReferenciada INNER JOIN TNFe ON TNFe.CODIGO = TNFeReferenciada.CODIGONFE INNER JOIN TNFCe ON "
      "TNFCe.CODIGO = TNFeReferenciada.CODIGODOCUMENTOREF WHERE TNFeReferenciada.TIPODOCUMENTO = 3 AND "
      "TNFe.STATUS = 'A' AND TNFe.CODEMPRESA = " + Empresa() + " AND TNFCe.CODEMPRESA = " + Empresa() +
      " AND COALESCE( TNFCe.CODDESTINATARIO , 0 ) = " + std::to_string(pCodPessoa) +
      " AND TNFCe.AMBIENTE = " + std::to_string(Ambiente(adNFCe)) + " ");
  Variant v;
  RodaAgora([&] { v = GatewaySQL().ValorImediato(sql, "TNFeReferenciada"); });
  const std::string lista = v.IsEmptyOrNull() ? std::string() : v.AsString();
  return lista.empty() ? std::string() : " ( " + lista + " )";
}

// The CT-e given in pCodCTe is left out of the count, so a CT-e that already holds the key does
// not report itself.
bool TConsulta::NFeExisteEmOutroCTe(const std::string& pChaveNFe, std::int64_t pCodCTe) {
  // The key comes from the window's grid or an imported file: it goes in as a quoted literal. Only
  // the logged company's CT-e count: another company of the network carrying the NF-e is not this
  // carrier's business, and naming it would tell what that company carries.
  const std::string sql = "SELECT COUNT(*) FROM cte_nfe INNER JOIN cte ON cte.cte_cd_cte = cte_nfe.cfe_cd_cte "
                          "WHERE cte_nfe.cfe_ds_chave = " + SqlTexto(pChaveNFe) +
                          " AND cte_nfe.cfe_cd_cte <> " + std::to_string(pCodCTe) +
                          " AND cte.cte_cd_empresa = " + Empresa();
  Variant v;
  RodaAgora([&] { v = GatewaySQL().ValorImediato(sql, "TCTeNFe"); });
  // A count that cannot be read as an integer is taken as 0, which answers that no other CT-e has
  // the key.
  return v.TryInt64().value_or(0) > 0;
}

// If the company has several rows for the state, the highest percentage wins: 1 and 2 give 2. MAX
// over no rows is null, which COALESCE turns into 0.
double TConsulta::PegaPercentualFcpDestinatario(int pCodUfDestinatario) {
  const std::string sql = ConverteClasseToSQL(
      "SELECT COALESCE( MAX( TFcpTransporte.PERCENTFCP ) , 0 ) AS PERCENTUALFCP FROM TFcpTransporte WHERE "
      "TFcpTransporte.CODUF = " + std::to_string(pCodUfDestinatario) + " AND TFcpTransporte.CODEMPRESA = " +
      Empresa() + " ");
  Variant v;
  RodaAgora([&] { v = GatewaySQL().ValorImediato(sql, "TFcpTransporte"); });
  return v.IsEmptyOrNull() ? 0.0 : v.AsDouble();
}

// The company goes in as the argument of the server function, and the filters then narrow the rows
// it returns.
bool TConsulta::pesquisaNFCE(qv::data::DataSet& pCds) {
  SetCamposDaConsulta({});
  return ExecutaRelatorio(pCds, ComFiltrosView("SELECT CODIGO, NUMERO, SERIENOTA, NOMEDESTINATARIO, DATAHORAEMISSAO, "
                                               "TOTALNOTA, TIPOEMISSAO, STATUS, CHAVEACESSO, XMLNOTA FROM "
                                               "PESQUISANFCE_002(" + Empresa() + ")",
                                               false, caTudo) +
                                    " ORDER BY SERIENOTA, NUMERO");
}

// Close to pesquisaNFCE, but TIPOEMISSAO is not selected and no ORDER BY is added, so code that
// handles both results cannot count on that column or on a row order here.
bool TConsulta::pesquisaCFE(qv::data::DataSet& pCds) {
  SetCamposDaConsulta({});
  return ExecutaRelatorio(pCds, ComFiltrosView("SELECT CODIGO, NUMERO, SERIENOTA, NOMEDESTINATARIO, DATAHORAEMISSAO, "
                                               "TOTALNOTA, STATUS, CHAVEACESSO, XMLNOTA FROM PESQUISA_CFE(" +
                                                   Empresa() + ")",
                                               false, caTudo));
}

}  // namespace qv::reports
