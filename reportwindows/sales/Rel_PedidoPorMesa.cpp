// "Relação de Pedido Por Mesa": the company's orders taken on restaurant tables in a period, one
// line each, or per issue day with their discount, surcharge, cover charge and tip.
#include "reports/framework/Form_Rel_Declarativo.h"
#include "reports/framework/RelatorioPadrao.h"
#include "reportwindows/janelas/RelatoriosJanelas.h"

#include <QString>

#include <cmath>

namespace qv::reports {

namespace pedido_mesa {

using qv::data::ftCurrency;
using qv::data::ftDate;
using qv::data::ftFloat;
using qv::data::ftInteger;
using qv::data::ftString;
using qv::data::Variant;

// The filters are declared under these keys in DefRelPedidoPorMesa and read back under them by the
// conditions and values below. kTipo chooses between the two variants, while the other filters
// only change which SQL lines are used and with what values.
constexpr const char* kPeriodo = "grpPeriodo";
constexpr const char* kCliente = "chkFiltrarCliente";
constexpr const char* kPdv = "chkFiltrarPdv";
constexpr const char* kGarcom = "chkFiltrarGarcom";
constexpr const char* kTipo = "rgTipoRelatorio";
constexpr const char* kDesconto = "chkFiltraDesconto";
constexpr const char* kStatus = "rgStatus";
constexpr const char* kMoeda = "$#,0.00;-$#,0.00";
constexpr const char* kTitulo = "Relação de Pedido Por Mesa";

const report::Font kNegrito{"Segoe UI", 8, true, false};

// At each page's foot, the lines of that page counted and the values summed under their columns.
void RodapePagina(report::DataReport& r, const std::vector<std::string>& somas) {
  // Call this after Colunas: the sums are placed by looking up columns that must already be in the
  // detail band.
  report::Band& b = *r.pageSummary;
  b.height = report::MmToPx(6);
  b.Label("ppLabelTotalMesas", 4, 5, 80, 14, "Total Mesas:", kNegrito);
  report::Element& n = b.Label("ppDBCalcTotalMesas", 84, 5, 50, 14, "", kNegrito);
  // The count has no field because it counts lines, not distinct tables: two orders on table 5
  // count as 2.
  n.aggregate = report::Element::Aggregate::Count;
  n.scope = report::Element::Scope::Page;
  for (std::size_t i = 0; i < somas.size(); ++i) {
    // Columns are found by "ppDBText" plus the field name, and the result is used at once, so each
    // name in the list must be a column of this layout.
    const report::Element* coluna = r.detail.Find("ppDBText" + somas[i]);
    // Only the first sum gets a caption, set to its left. With that column at x = 500 the caption
    // runs from 416 to 496, leaving a gap of 4.
    if (i == 0)
      b.Label("ppLabelTotalGeral", coluna->x - 84, 5, 80, 14, "Total Geral:", kNegrito, report::Align::Right);
    report::Element& e = b.Label("ppDBCalcTotalGeral" + somas[i], coluna->x, 5, coluna->w, 14, "", kNegrito,
                                 report::Align::Right);
    e.field = somas[i];
    // The total takes its column's format, so both read alike unless the caller changes it
    // afterwards, as Analitico does.
    e.format = coluna->format;
    e.aggregate = report::Element::Aggregate::Sum;
    e.scope = report::Element::Scope::Page;
  }
}

report::DataReport Sintetico() {
  report::DataReport r = ppRelatorio(kTitulo);
  const auto d = report::Align::Right;
  Colunas(r, {{"Pedido", "NUMEROPEDIDO", 0.8, {}, d},
              {"Mesa", "MESA", 0.6, {}, d},
              {"Cliente", "NOMEDESTINATARIO", 3},
              {"Data Pedido", "DATAEMISSAO", 1, {}, report::Align::Center},
              {"Cód. PDV", "CODEXPDV", 0.8, {}, d},
              {"Val. Líquido", "VALORLIQUIDO", 1.2, kMoeda, d}});
  RodapePagina(r, {"VALORLIQUIDO"});
  return r;
}

// Keep these in the left-to-right order of the columns in Analitico. The first one carries the
// caption on its left, and a field from the middle would put that caption over another total.
const std::vector<std::string> kValores = {"VALORTOTAL", "DESCONTO", "ACRESCIMO", "COUVERT", "GORJETA",
                                           "VALORLIQUIDO"};

// The issue date is not a column here: it is the group key, so each day forms a block with its own
// totals. The rows come from the same SQL as in Sintetico.
report::DataReport Analitico() {
  report::DataReport r = ppRelatorio(kTitulo);
  const auto d = report::Align::Right;
  Colunas(r, {{"Pedido", "NUMEROPEDIDO", 0.8, {}, d},
              {"Mesa", "MESA", 0.6, {}, d},
              {"Cliente", "NOMEDESTINATARIO", 2},
              {"PDV", "CODEXPDV", 0.5, {}, d},
              {"Val. Total", "VALORTOTAL", 1, kMoeda, d},
              {"Desconto", "DESCONTO", 1, kMoeda, d},
              {"Acréscimo", "ACRESCIMO", 1, kMoeda, d},
              {"Couvert", "COUVERT", 1, kMoeda, d},
              {"Gorjeta", "GORJETA", 1, "#,0.00;-#,0.00", d},
              {"Val. Líquido", "VALORLIQUIDO", 1.1, kMoeda, d}});
  report::Group& g = AdicionaGrupo(r, "DATAEMISSAO", "");
  g.keepTogether = true;
  // Whatever AdicionaGrupo put in the footer is dropped before the line, count and sums are added;
  // cleared later, this would remove them too.
  g.footer.elements.clear();
  g.footer.height = report::MmToPx(6);
  g.footer.Line(0, 1, r.frame.ContentWidth(), 1);
  g.footer.Label("ppLabelMesas", 4, 5, 50, 14, "Mesas:", kNegrito);
  report::Element& n = g.footer.Label("ppDBCalcMesas", 54, 5, 50, 14, "", kNegrito);
  n.aggregate = report::Element::Aggregate::Count;
  n.scope = report::Element::Scope::Group;
  // Same placement as in RodapePagina, but scoped to the day and with a narrower caption: for a
  // first column at x = 300 it runs from 236 to 296.
  for (const std::string& campo : kValores) {
    const report::Element* coluna = r.detail.Find("ppDBText" + campo);
    if (campo == kValores.front())
      g.footer.Label("ppLabelTotalGrupo", coluna->x - 64, 5, 60, 14, "Total:", kNegrito, report::Align::Right);
    report::Element& e = g.footer.Label("ppDBCalcGrupo" + campo, coluna->x, 5, coluna->w, 14, "", kNegrito,
                                        report::Align::Right);
    e.field = campo;
    e.format = coluna->format;
    e.aggregate = report::Element::Aggregate::Sum;
    e.scope = report::Element::Scope::Group;
  }
  // Page totals are plain amounts.
  RodapePagina(r, kValores);
  // Only the sums are reformatted, which drops the currency sign copied from the columns; the line
  // count keeps its own format. This has to follow RodapePagina, which creates the elements.
  for (report::Element& e : r.pageSummary->elements)
    if (e.aggregate == report::Element::Aggregate::Sum) e.format = "#,0.00;-#,0.00";
  return r;
}

// A code box holding a whole number above 0.
bool CodigoPositivo(const std::string& texto) {
  // The conversion clears ok for empty text, letters, decimals and numbers too large for 64 bits,
  // so all of these are refused. " 12 " passes after trimming, while "0", "-3" and "1.5" do not.
  bool ok = false;
  const qlonglong n = QString::fromStdString(texto).trimmed().toLongLong(&ok);
  return ok && n > 0;
}

// True means the check fails. It looks at the typed text, and only while the box is ticked, so an
// unused filter never blocks the report.
Condicao CodigoRuim(const char* filtro) {
  return [filtro](Estado e) { return e.Marcado(filtro) && !CodigoPositivo(e.Codigo(filtro)); };
}

// Unlike CodigoRuim this looks at the key of the chosen record. A ticked filter without a key
// above 0 adds no SQL line, so it does not narrow the result.
Condicao Escolhido(const char* filtro) {
  return [filtro](Estado e) { return e.Marcado(filtro) && e.Chave(filtro) > 0; };
}

// The discount comparison chosen in the list; nothing chosen compares as equal.
Condicao Desconto(int indice) {
  // Sql asks this once for each of 0, 1 and 2, and with the box ticked exactly one answers true.
  // Index 2 selects only "less than"; index -1 falls back to 1, "equal".
  return [indice](Estado e) {
    if (!e.Marcado(kDesconto)) return false;
    const int i = e.Indice(kDesconto);
    return (i < 0 || i > 2 ? 1 : i) == indice;
  };
}

// The amount to the cent, as the box shows it.
Valor ValorDesconto() {
  // Rounding matters most for the equality test, where stray digits would match no order: 10.126
  // becomes 1012.6, then 1013, then 10.13.
  return [](Estado e) { return Variant(std::round(e.ValorItem(kDesconto).AsDouble() * 100) / 100); };
}

// Each entry holds a condition, a piece of text and the values for its placeholders, which are
// numbered from {0} again in every entry. The company line is unconditional and holds the WHERE,
// so any optional line after it can begin with AND.
std::vector<LinhaSql> Sql() {
  std::vector<LinhaSql> l;
  l.push_back({{}, "SELECT NUMEROPEDIDO, MESA, CODDESTINATARIO, NOMEDESTINATARIO, CODVENDEDOR, CODEXVENDEDOR, "
                   "NOMEVENDEDOR, VALORTOTAL, DESCONTO, ACRESCIMO, COUVERT, GORJETA, VALORLIQUIDO, DATAEMISSAO, "
                   "CODPDV, CODEXPDV, CODEMPRESA\n",
               {}});
  l.push_back({{}, "FROM RELATORIO.RELACAO_PEDIDO_MESA\n", {}});
  l.push_back({{}, "WHERE CODEMPRESA = {0}\n", {{Empresa(), ftInteger}}});
  l.push_back({{}, "AND DATAEMISSAO BETWEEN {0} AND {1}\n", {{Inicio(kPeriodo), ftDate}, {Fim(kPeriodo), ftDate}}});
  l.push_back({Escolhido(kCliente), "AND CODDESTINATARIO = {0}\n", {{Chave(kCliente), ftInteger}}});
  l.push_back({Escolhido(kPdv), "AND CODPDV = {0}\n", {{Chave(kPdv), ftInteger}}});
  l.push_back({Escolhido(kGarcom), "AND CODVENDEDOR = {0}\n", {{Chave(kGarcom), ftInteger}}});
  // The array order is the meaning of the index in Desconto: 0 greater, 1 equal, 2 less. Change
  // the two together.
  const char* comparacoes[] = {"AND DESCONTO > {0}\n", "AND DESCONTO = {0}\n", "AND DESCONTO < {0}\n"};
  for (int i = 0; i < 3; ++i) l.push_back({Desconto(i), comparacoes[i], {{ValorDesconto(), ftCurrency}}});
  l.push_back({RadioIgual(kStatus, 1), "AND STATUS = 'N'\n", {}});
  l.push_back({RadioIgual(kStatus, 2), "AND STATUS = 'C'\n", {}});
  // The daily form groups on the issue day: a day's orders must come together.
  l.push_back({{}, "ORDER BY DATAEMISSAO, NUMEROPEDIDO", {}});
  return l;
}

VarianteDef Variante(bool analitica) {
  VarianteDef v;
  // Anything other than index 1 counts as the summary form, even -1 for no selection, so exactly
  // one of the two variants applies.
  v.quando = [analitica](Estado e) { return (e.Indice(kTipo) == 1) == analitica; };
  v.sql = Sql();
  v.layout = analitica ? "ppReportAnalitico" : "ppRelatorio";
  v.titulo = analitica ? "Relação de Pedido Por Mesa Analítico" : kTitulo;
  v.legendas = {{"ppLabelFiltrosRelatorio",
                 {Peca([](Estado e) {
                   return "COM MOVIMENTO ENTRE " + DataCurta(e.Inicio(kPeriodo)) + " E " + DataCurta(e.Fim(kPeriodo));
                 })},
                 ""}};
  return v;
}

}  // namespace pedido_mesa

ReportDef DefRelPedidoPorMesa() {
  using namespace pedido_mesa;
  // Customers and waiters are both searched in TPessoa; the fixed values set on each filter are
  // what tell the two searches apart.
  FiltroDef cliente = Pesquisa(kCliente, "Filtrar Cliente", "edtbtnCodExCliente", "edtNomeCliente", "TPessoa");
  cliente.fixos = {{"CLIENTE", Variant("S")}};
  FiltroDef pdv = Pesquisa(kPdv, "Filtrar Pdv", "edtbtnCodExPdv", "edtDescricaoPdv", "TPdv", "DESCRICAO");
  FiltroDef garcom = Pesquisa(kGarcom, "Filtrar Garçom", "edtbtnCodExGarcom", "edtNomeGarcom", "TPessoa");
  garcom.fixos = {{"FUNCIONARIO", Variant("S")}};
  // The loop goes through pointers so that the filters themselves are changed, and it must run
  // before they are moved into the definition below.
  for (FiltroDef* f : {&cliente, &pdv, &garcom}) {
    f->limpaAntes = true;
    f->enterVazioIgnora = true;
  }
  FiltroDef desconto = ComparaValor(kDesconto, "Filtra Desconto", "cxCBoxDesconto", "cxSEditDesconto");
  // The default is "equal", the same comparison Desconto falls back to.
  desconto.padrao = 1;
  // Only the captions change. Going through QString upper-cases accented letters too, which a
  // byte-by-byte conversion of UTF-8 would miss.
  for (ItemLista& i : desconto.itens) i.legenda = QString::fromStdString(i.legenda).toUpper().toStdString();
  // The field list names the same columns as the SELECT in Sql, so a column added to one belongs
  // in the other. The layout names must match those chosen in Variante.
  return DefRelatorio("TForm_Rel_PedidoPorMesa", "Pedido Por Mesa")
      .filtro(Periodo(kPeriodo, "dedtDataInicial", "dedtDataFinal", "Período", RegraPeriodo::Hoje))
      .filtro(std::move(cliente))
      .filtro(std::move(pdv))
      .filtro(std::move(garcom))
      .filtro(Radio(kTipo, "Tipo Relatório", {{"Sintético", 0}, {"Analítico", 1}}, 0, 2))
      .filtro(std::move(desconto))
      .filtro(Radio(kStatus, "Status", {{"Todos", {}}, {"Finalizados", Variant("N")}, {"Cancelados", Variant("C")}},
                    0, 3))
      .checa(CodigoRuim(kGarcom), "Código do Vendedor inválido!")
      .checa(CodigoRuim(kCliente), "Código do cliente inválido!")
      .checa(PeriodoInvertido(kPeriodo, "").falha, "A data inicial é maior que a data final!")
      .campos({{"NUMEROPEDIDO", ftInteger},
               {"MESA", ftInteger},
               {"CODDESTINATARIO", ftInteger},
               {"NOMEDESTINATARIO", ftString, 60},
               {"CODVENDEDOR", ftInteger},
               {"CODEXVENDEDOR", ftInteger},
               {"NOMEVENDEDOR", ftString, 60},
               {"VALORTOTAL", ftCurrency},
               {"DESCONTO", ftCurrency},
               {"ACRESCIMO", ftCurrency},
               {"COUVERT", ftCurrency},
               {"GORJETA", ftCurrency},
               {"VALORLIQUIDO", ftFloat},
               {"DATAEMISSAO", ftDate},
               {"CODPDV", ftInteger},
               {"CODEXPDV", ftInteger},
               {"CODEMPRESA", ftInteger}})
      .layout("ppRelatorio", Sintetico)
      .layout("ppReportAnalitico", Analitico)
      .variante(Variante(false))
      .variante(Variante(true))
      .build();
}

}  // namespace qv::reports
