// "Curva Abc de Clientes" and "Curva ABC de Garçom": the recipients of the company's normal orders
// of a period ranked by what they bought, or the waiters of its table orders by what they sold, each
// with its share of the total and the running share down the ranking.
#include "reports/framework/Form_Rel_Declarativo.h"
#include "reports/framework/RelatorioPadrao.h"
#include "reportwindows/janelas/RelatoriosJanelas.h"

namespace qv::reports {

namespace curva_abc_clientes {

using qv::data::ftDate;
using qv::data::ftFloat;
using qv::data::ftInteger;
using qv::data::ftString;
using qv::data::Variant;

// Defines two ranking reports that share one layout and differ in whom they rank and in the checks
// made before running. Each query is a list of SQL pieces, some with a condition, and returns its
// rows by descending value. PERCENTUAL and ACUMULADO are not selected by the SQL; they belong to
// the share step that Participacao sets up on VALOR. The aliases in the SELECT, the names in
// campos and the fields of the layout's columns must therefore stay the same.
constexpr const char* kPeriodo = "grpPeriodo";
constexpr const char* kCliente = "chkFiltrarCliente";
constexpr const char* kMoeda = "$ #,0.00;-$ #,0.00";
constexpr const char* kTitulo = "Curva ABC de Clientes";

// The running totals at the foot of every page: rows, orders and value up to that page.
void RodapeAcumulado(report::DataReport& r) {
  // Needs the page summary band and the named detail columns to be in place, so Layout calls this
  // function after Colunas.
  report::Band& b = *r.pageSummary;
  b.height = report::MmToPx(6);
  const report::Font negrito{"Segoe UI", 8, true, false};
  b.Label("ppLabelTotalRegistros", 4, 5, 120, 14, "Total de Registros:", negrito);
  report::Element& n = b.Label("ppDBCalcTotalRegistros", 124, 5, 60, 14, "", negrito);
  n.aggregate = report::Element::Aggregate::Count;
  // Running scope carries the count over from page to page: with 40 rows on the first page and 35
  // on the second, the feet show 40 and 75.
  n.scope = report::Element::Scope::Running;
  // Detail elements are found by "ppDBText" plus their field name. The caption is 60 wide and
  // starts 64 to the left of the quantity column, which leaves a gap of 4 before the total.
  const report::Element* quantidade = r.detail.Find("ppDBTextQUANTPEDIDO");
  b.Label("ppLabelTotal", quantidade->x - 64, 5, 60, 14, "Total:", negrito, report::Align::Right);
  // Each sum copies the x position, width and format of its column, so it stays aligned and prints
  // alike if the column changes. Renaming either field in Colunas means renaming it here too.
  for (const char* campo : {"QUANTPEDIDO", "VALOR"}) {
    const report::Element* coluna = r.detail.Find(std::string("ppDBText") + campo);
    report::Element& e = b.Label(std::string("ppDBCalcTotal") + campo, coluna->x, 5, coluna->w, 14, "", negrito,
                                 report::Align::Right);
    e.field = campo;
    e.format = coluna->format;
    e.aggregate = report::Element::Aggregate::Sum;
    e.scope = report::Element::Scope::Running;
  }
}

report::DataReport Layout(const std::string& titulo) {
  report::DataReport r = ppRelatorio(titulo);
  const auto d = report::Align::Right;
  // The code is padded to five digits: 42 prints as 00042, and the row of orders without a
  // recipient as 00000.
  Colunas(r, {{"Código", "CODIEXPESSOA", 0.9, "00000", d},
              {"Nome", "NOMEPESSOA", 3.4},
              {"Quantidade", "QUANTPEDIDO", 1, {}, d},
              {"Valor", "VALOR", 1.4, kMoeda, d},
              {"Porcentagem", "PERCENTUAL", 1.1, "0.00 %", d},
              {"Acumulado", "ACUMULADO", 1.1, "0.00 %", d}});
  RodapeAcumulado(r);
  return r;
}

// Orders without a recipient add up to one row of key and code 0.
std::vector<LinhaSql> Sql() {
  std::vector<LinhaSql> l;
  // The LEFT JOIN keeps orders that have no matching person; an inner join would drop their value
  // from the ranking and from the total behind the shares. The placeholders count from {0} within
  // each piece and refer to that piece's own list of values.
  l.push_back({{}, "SELECT DISTINCT COALESCE(PESSOA.PES_CD_PESSOA, 0) AS CODIPESSOA, "
                   "COALESCE(PESSOA.PES_CD_CODIGO_EXTERNO, 0) AS CODIEXPESSOA, "
                   "COALESCE(PESSOA.PES_DS_NOME, 'CONSUMIDOR FINAL') AS NOMEPESSOA, "
                   "COUNT(PEDIDO.PED_CD_PEDIDO) AS QUANTPEDIDO, SUM(PEDIDO.PED_VL_VALORLIQUIDO) AS VALOR "
                   "FROM PEDIDO LEFT JOIN PESSOA ON PESSOA.PES_CD_PESSOA = PEDIDO.PED_CD_DESTINATARIO "
                   "WHERE PEDIDO.PED_FL_STATUS = 'N' AND PEDIDO.PED_DT_EMISSAO BETWEEN {0} AND {1} "
                   "AND PEDIDO.PED_CD_EMPRESA = {2} ",
               {{Inicio(kPeriodo), ftDate}, {Fim(kPeriodo), ftDate}, {Empresa(), ftInteger}}});
  // Added only with the box ticked and a key above zero. It continues the WHERE clause, so it must
  // stay before the GROUP BY piece. Since it tests PESSOA, it also excludes the orders without a
  // recipient.
  l.push_back({[](Estado e) { return e.Marcado(kCliente) && e.Chave(kCliente) > 0; },
               "AND PESSOA.PES_CD_PESSOA = {0} ", {{Chave(kCliente), ftInteger}}});
  // The numbers are positions in the SELECT: 1 to 3 are key, code and name, 5 is VALOR. Inserting
  // a column there shifts them. Equal values are ordered by code, so of two clients with 500, code
  // 3 comes before code 7.
  l.push_back({{}, "GROUP BY 1, 2, 3 ORDER BY 5 DESC, 2", {}});
  return l;
}

constexpr const char* kGarcom = "chkFiltrarGarcom";
constexpr const char* kTituloGarcom = "Curva ABC de Garçom";

// The sellers of table orders; a ticked box with no waiter picked lists them all.
std::vector<LinhaSql> SqlGarcom() {
  std::vector<LinhaSql> l;
  // The INNER JOIN drops orders whose seller has no person record, and the last two conditions
  // keep only those with both a seller and a table. Shares are thus relative to table sales, not
  // to all the company's orders.
  l.push_back({{}, "SELECT DISTINCT COALESCE(PESSOA.PES_CD_PESSOA, 0) AS CODIPESSOA, "
                   "COALESCE(PESSOA.PES_CD_CODIGO_EXTERNO, 0) AS CODIEXPESSOA, "
                   "COALESCE(PESSOA.PES_DS_NOME, '') AS NOMEPESSOA, "
                   "COUNT(PEDIDO.PED_CD_PEDIDO) AS QUANTPEDIDO, SUM(PEDIDO.PED_VL_VALORLIQUIDO) AS VALOR "
                   "FROM PEDIDO INNER JOIN PESSOA ON PESSOA.PES_CD_PESSOA = PEDIDO.PED_CD_VENDEDOR "
                   "WHERE PEDIDO.PED_FL_STATUS = 'N' AND PEDIDO.PED_DT_EMISSAO BETWEEN {0} AND {1} "
                   "AND PEDIDO.PED_CD_EMPRESA = {2} AND PEDIDO.PED_CD_VENDEDOR > 0 AND PEDIDO.PED_CD_MESA > 0 ",
               {{Inicio(kPeriodo), ftDate}, {Fim(kPeriodo), ftDate}, {Empresa(), ftInteger}}});
  l.push_back({[](Estado e) { return e.Marcado(kGarcom) && e.Chave(kGarcom) > 0; },
               "AND PESSOA.PES_CD_PESSOA = {0} ", {{Chave(kGarcom), ftInteger}}});
  l.push_back({{}, "GROUP BY 1, 2, 3 ORDER BY 5 DESC, 2", {}});
  return l;
}

}  // namespace curva_abc_clientes

ReportDef DefRelCurvaAbcClientes() {
  using namespace curva_abc_clientes;
  FiltroDef cliente =
      Pesquisa(kCliente, "Filtrar Cliente", "btnPesquisaCliente", "edtDescricaoCliente", "TPessoa");
  cliente.fixos = {{"CLIENTE", Variant("S")}};
  cliente.limpaAntes = true;

  VarianteDef v;
  v.sql = Sql();
  // The running share depends on the descending order of the SQL: values of 600, 300 and 100 give
  // shares of 60, 30 and 10 per cent and running shares of 60, 90 and 100.
  v.participacao = Participacao{"VALOR", "CODIEXPESSOA"};
  v.titulo = kTitulo;
  v.legendas = {{"ppLabelFiltrosRelatorio",
                 {Peca([](Estado e) {
                   return "COM MOVIMENTO ENTRE " + DataCurta(e.Inicio(kPeriodo)) + " E " + DataCurta(e.Fim(kPeriodo));
                 })},
                 ""}};
  // Three checks guard the run, the first and last reusing the test of a ready-made check with a
  // message of their own. The second refuses a ticked client box with no name, so here a ticked
  // box without a choice doesn't list everybody, unlike in the waiter report.
  return DefRelatorio("TForm_Rel_CurvaAbcClientes", "Curva ABC de Clientes")
      .espera("Gerando relatório")
      .filtro(Periodo(kPeriodo, "dtpDataInicial", "dtpDataFinal", "Período", RegraPeriodo::Hoje))
      .filtro(std::move(cliente))
      .checa(CodigoInvalido(kCliente, "").falha, "Código do Cliente inválido!")
      .checa([](Estado e) { return e.Marcado(kCliente) && e.Nome(kCliente).empty(); }, "Código do Cliente inválido!")
      .checa(PeriodoInvertido(kPeriodo, "").falha, "A data inicial é maior que a data final!")
      .campos({{"CODIPESSOA", ftInteger},
               {"CODIEXPESSOA", ftInteger},
               {"NOMEPESSOA", ftString, 60},
               {"QUANTPEDIDO", ftInteger},
               {"VALOR", ftFloat},
               {"PERCENTUAL", ftFloat},
               {"ACUMULADO", ftFloat}})
      .layout("ppRelatorio", [] { return Layout(kTitulo); })
      .variante(std::move(v))
      .build();
}

}  // namespace qv::reports

namespace qv::reports {

// Reuses the layout and the share step of the client report with another query, and adds no checks
// of its own.
ReportDef DefRelCurvaAbcGarcom() {
  using namespace curva_abc_clientes;
  FiltroDef garcom = Pesquisa(kGarcom, "Filtrar Garçom", "edtbtnCodExGarcom", "edtNomeGarcom", "TPessoa");
  garcom.fixos = {{"FUNCIONARIO", Variant("S")}};

  VarianteDef v;
  v.sql = SqlGarcom();
  v.participacao = Participacao{"VALOR", "CODIEXPESSOA"};
  // Needed because this definition registers its only layout under this name and not as
  // "ppRelatorio"; both strings must match.
  v.layout = "ppRelatorioGarcom";
  v.titulo = kTituloGarcom;
  v.legendas = {{"ppLabelFiltrosRelatorio", {PeriodoAte(kPeriodo)}, ""}};
  return DefRelatorio("TForm_Rel_CurvaAbcGarcom", kTituloGarcom)
      .espera("Gerando relatório")
      .filtro(Periodo(kPeriodo, "dedtDataInicial", "dedtDataFinal", "Período"))
      .filtro(std::move(garcom))
      .campos({{"CODIPESSOA", ftInteger},
               {"CODIEXPESSOA", ftInteger},
               {"NOMEPESSOA", ftString, 60},
               {"QUANTPEDIDO", ftInteger},
               {"VALOR", ftFloat},
               {"PERCENTUAL", ftFloat},
               {"ACUMULADO", ftFloat}})
      .layout("ppRelatorioGarcom", [] { return Layout(kTituloGarcom); })
      .variante(std::move(v))
      .build();
}

}  // namespace qv::reports
