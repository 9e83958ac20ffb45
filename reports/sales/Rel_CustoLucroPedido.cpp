// "Relação Custo e Lucro de Pedido": each order line of a period with what it cost and brought,
// simplified or detailed, grouped by order.
#include "platform/report/ReportRenderer.h"
#include "reports/Consulta.h"
#include "reports/framework/Form_Rel_Declarativo.h"
#include "reports/framework/RelatorioPadrao.h"
#include "reports/janelas/RelatoriosJanelas.h"

#include <QLineEdit>
#include <QRegularExpressionValidator>

namespace qv::reports {

namespace custo_lucro_pedido {

using qv::data::ftDate;
using qv::data::ftFloat;
using qv::data::ftInteger;
using qv::data::ftString;
using qv::data::Variant;

// The control names below are each used twice or more: where the filter is declared in
// DefRelRelacaoPedidoCustoLucro and where Ligacoes, Numero or Variante reads its state. Keeping
// the text in one constant means a renamed control cannot leave a condition pointing at a filter
// that no longer exists.
constexpr const char* kPeriodo = "grpPeriodoEmissao";
constexpr const char* kTipo = "rgTipoRelatorio";
constexpr const char* kStatus = "rgStatus";
constexpr const char* kFinanceiro = "rgStatusFinanceiro";
constexpr const char* kNumero = "chkFiltrarNumeroPedido";
// The name of the edit box itself, apart from its tick box kNumero: the creation hook finds the
// widget by it, while Numero reads the text through kNumero.
constexpr const char* kNumeroEdit = "edtNumeroPedido";
constexpr const char* kProduto = "chkFiltrarProduto";
constexpr const char* kMoeda = "$#,0.00;-$#,0.00";
constexpr const char* kTitulo = "Relação Custo e Lucro de Pedido";

const report::Font kNegrito{"Segoe UI", 8, true, false};

// "caption value" pairs across a band, each value `largura` wide.
void Pares(report::Band& b, double y, const std::vector<std::tuple<std::string, std::string, std::string>>& pares,
           double largura) {
  // A running left edge: each pair moves it by caption width, value width and a gap of 10, so a
  // longer caption pushes the later pairs to the right.
  double x = 4;
  for (const auto& [legenda, campo, formato] : pares) {
    // Measured in the same bold font the caption is drawn in; measuring in another would let the
    // value overlap its caption. The 6 is the gap between the two.
    const double lw = report::TextWidth(legenda, kNegrito) + 6;
    b.Label("ppLabel" + campo + b.name, x, y, lw, 14, legenda, kNegrito);
    // The label is created with no text and becomes a data value once its field is set. It is
    // filled in at once, before the next pair adds another element to the band.
    report::Element& v = b.Label("ppDBText" + campo + b.name, x + lw, y, largura, 14, "", kNegrito);
    v.field = campo;
    v.format = formato;
    x += lw + largura + 10;
  }
}

// A count and the sums of cost, net value and profit under their columns; the detailed layout
// writes them as net less cost equals profit.
void Totais(report::Band& b, const report::DataReport& r, report::Element::Scope escopo, const std::string& registros,
            const std::string& totais, bool equacao) {
  // The band's name ends every element name made here, so the group footer and the summary, which
  // both call this function, do not give two elements the same name. The band must therefore be
  // named before it is passed in.
  b.Label("ppLabelRegistros" + b.name, 4, 4, 110, 14, registros, kNegrito);
  report::Element& n = b.Label("ppDBCalcRegistros" + b.name, 114, 4, 50, 14, "", kNegrito);
  n.aggregate = report::Element::Aggregate::Count;
  n.scope = escopo;
  // Adds one summed column at x. The same scope as the count is used, so in a footer it covers one
  // order and in the summary the whole report.
  const auto soma = [&](const std::string& campo, double x, double w) {
    report::Element& e = b.Label("ppDBCalc" + campo + b.name, x, 4, w, 14, "", kNegrito, report::Align::Right);
    e.field = campo;
    e.format = kMoeda;
    e.aggregate = report::Element::Aggregate::Sum;
    e.scope = escopo;
  };
  if (!equacao) {
    // Looks up the detail column to line up with it, so Colunas must already have run on r with
    // CUSTOTOTAL, VALORLIQUIDO and VALORLUCRO among its columns: the results of Find are used
    // directly.
    const report::Element* custo = r.detail.Find("ppDBTextCUSTOTOTAL");
    // 100 wide and starting 104 to the left, the caption ends 4 before the cost column. A cost
    // column at x = 400 puts it from 296 to 396.
    b.Label("ppLabelTotais" + b.name, custo->x - 104, 4, 100, 14, totais, kNegrito, report::Align::Right);
    for (const char* campo : {"CUSTOTOTAL", "VALORLIQUIDO", "VALORLUCRO"}) {
      const report::Element* c = r.detail.Find(std::string("ppDBText") + campo);
      soma(campo, c->x, c->w);
    }
    return;
  }
  // The equation is laid out from left to right and ignores the detail columns. It starts at 180
  // because the record count before it ends at 114 + 50 = 164.
  double x = 180;
  for (const auto& [legenda, campo] : std::vector<std::pair<std::string, std::string>>{
           {"Valor Líquido:", "VALORLIQUIDO"}, {"-", ""}, {"Valor Custo:", "CUSTOTOTAL"}, {"=", ""},
           {"Valor Lucro:", "VALORLUCRO"}}) {
    const double lw = report::TextWidth(legenda, kNegrito) + 6;
    // The whole part of x serves as a unique number in the name: every step moves x by at least
    // the 6 added to the caption width, so no two captions of a band share it.
    b.Label("ppLabelEquacao" + std::to_string(static_cast<int>(x)) + b.name, x, 4, lw, 14, legenda, kNegrito);
    x += lw;
    // The signs "-" and "=" have no field, so they take up their own width and add no sum.
    if (campo.empty()) continue;
    soma(campo, x, 90);
    x += 100;
  }
}

// Builds either form of the report. The steps depend on each other: the columns come first because
// Totais reads their positions, and the group's default header and footer must exist before they
// are cut down and refilled.
report::DataReport Layout(bool detalhado) {
  TOpcoesQuadro opcoes;
  // The detailed form has eleven columns, with widths that add up to 12.6, against six and 8.2 in
  // the simplified one, so only it is turned to landscape.
  opcoes.paisagem = detalhado;
  report::DataReport r = ppRelatorio(detalhado ? "Relação de Custo e Lucro de Pedido" : "Custo e Lucro de Pedido", opcoes);
  const auto d = report::Align::Right;
  if (detalhado)
    Colunas(r, {{"Cod Prod", "CODEXPRODUTO", 0.9, {}, d},
                {"Descrição", "NOMEPRODUTO", 2.6},
                {"Quantidade", "QUANTIDADE", 0.9, "#,0.00;-#,0.00", d},
                {"Custo Unitário", "CUSTOUNITARIO", 1, kMoeda, d},
                {"Custo Total", "CUSTOTOTAL", 1, kMoeda, d},
                {"Vlr Unitário", "VALORUNITARIO", 1, kMoeda, d},
                {"Valor Bruto", "VALORTOTAL", 1, kMoeda, d},
                {"Vlr Acréscimo", "ACRESCIMO", 1, kMoeda, d},
                {"Vlr Desconto", "VALORDESCONTO", 1, kMoeda, d},
                {"Valor Líquido", "VALORLIQUIDO", 1, kMoeda, d},
                {"Lucro (Líq. - Cust.)", "VALORLUCRO", 1.2, kMoeda, d}});
  else
    Colunas(r, {{"Código", "CODEXPRODUTO", 0.9, {}, d},
                {"Descrição", "NOMEPRODUTO", 3},
                {"Quantidade", "QUANTIDADE", 1, "#,0.000;-#,0.000", d},
                {"Custo Total", "CUSTOTOTAL", 1.1, kMoeda, d},
                {"Valor Líquido", "VALORLIQUIDO", 1.1, kMoeda, d},
                {"Lucro", "VALORLUCRO", 1.1, kMoeda, d}});
  report::Group& g = AdicionaGrupo(r, "NUMEROPEDIDO", "");
  g.keepTogether = true;
  // Keeps the first element the framework put in the header and drops the rest, which Pares then
  // replaces with four pairs. This needs at least one element there, as begin() + 1 is not valid
  // on an empty list.
  g.header.elements.erase(g.header.elements.begin() + 1, g.header.elements.end());
  Pares(g.header, 2,
        {{"Nº Pedido:", "NUMEROPEDIDO", ""},
         {"Data Emissão:", "DATAEMISSAO", ""},
         {"Status:", "STATUS_STR", ""},
         {detalhado ? "Status Financeiro:" : "Sts Financeiro:", "STATUSFINANCEIRO_STR", ""}},
        80);
  // The framework's own footer elements go first, or they would print together with the totals
  // added next.
  g.footer.elements.clear();
  Totais(g.footer, r, report::Element::Scope::Group, "Total Registros:", "Totais:", detalhado);
  report::Band s;
  // Set before anything is added, because Totais builds its element names from it.
  s.name = "ppSummaryBand";
  s.kind = report::BandKind::Summary;
  s.height = report::MmToPx(6);
  s.Line(0, 1, r.frame.ContentWidth(), 1);
  Totais(s, r, report::Element::Scope::Report, "Total Registros:", "Total Gerais:", detalhado);
  // Moved in last: s is empty of use after this, and Totais above still needed r with its detail
  // band.
  r.summary = std::move(s);
  return r;
}

// A typed order number; an empty box is number 0, which no order has.
Variant Numero(Estado e) {
  // The text goes straight to std::stoll, which throws on text that does not begin with a number.
  // The validator set in the creation hook keeps to digits, so "" gives 0 and "00123" gives 123.
  const std::string t = e.TextoFiltro(kNumero);
  return Variant(static_cast<std::int64_t>(t.empty() ? 0 : std::stoll(t)));
}

std::vector<Ligacao> Ligacoes() {
  using qv::core::tcIgual;
  return {
      {{}, "CODEMPRESA", ftInteger, tcIgual, Empresa(), {}},
      // The issue date is a day: the whole last day counts.
      {{}, "DATAEMISSAO", qv::data::ftDateTime, qv::core::tcBetween, Inicio(kPeriodo), Fim(kPeriodo)},
      {RadioMaior(kStatus, 0), "STATUS", ftString, tcIgual, ValorRadio(kStatus), {}},
      {RadioMaior(kFinanceiro, 0), "STATUSFINANCEIRO", ftString, tcIgual, ValorRadio(kFinanceiro), {}},
      {Marcado(kNumero), "NUMEROPEDIDO", ftInteger, tcIgual, Numero, {}},
      // Ticked with nothing picked filters on key 0 and finds nothing.
      {Marcado(kProduto), "CODPRODUTO", ftInteger, tcIgual, Chave(kProduto), {}},
  };
}

// Pairs one radio choice with its query, fields and layout. The two forms must keep opposite
// values of kTipo, 0 and 1, so that exactly one of them answers a choice.
VarianteDef Variante(bool detalhado) {
  VarianteDef v;
  v.quando = RadioIgual(kTipo, detalhado ? 1 : 0);
  v.ligacoes = Ligacoes();
  // Must match, letter for letter, a name registered with .layout in
  // DefRelRelacaoPedidoCustoLucro.
  v.layout = detalhado ? "ppCustoLucroPedidoDetalhado" : "ppCustoLucroPedidoSimplificado";
  v.titulo = kTitulo;
  v.legendas = {{"ppLabelFiltrosRelatorio",
                 {Peca([](Estado e) {
                   // Runs with the window's state as its argument, so the caption shows the dates
                   // chosen then and not those at the time the definition was built.
                   return "Período Emissão: " + DataCurta(e.Inicio(kPeriodo)) + " até " + DataCurta(e.Fim(kPeriodo));
                 })},
                 ""}};
  if (detalhado) {
    // Fifteen fields: the eleven columns of the layout and the four the order header prints. A
    // field added to the layout has to be added here too. STATUS_STR and STATUSFINANCEIRO_STR are
    // for printing; the filters compare STATUS and STATUSFINANCEIRO.
    v.campos = {{"NUMEROPEDIDO", ftInteger},    {"DATAEMISSAO", ftDate},      {"CODEXPRODUTO", ftInteger},
                {"NOMEPRODUTO", ftString, 120}, {"QUANTIDADE", ftFloat},      {"VALORUNITARIO", ftFloat},
                {"VALORTOTAL", ftFloat},        {"VALORDESCONTO", ftFloat},   {"VALORLIQUIDO", ftFloat},
                {"ACRESCIMO", ftFloat},         {"CUSTOUNITARIO", ftFloat},   {"CUSTOTOTAL", ftFloat},
                {"VALORLUCRO", ftFloat},        {"STATUS_STR", ftString, 20}, {"STATUSFINANCEIRO_STR", ftString, 20}};
    v.membro = [](TConsulta& q, qv::data::DataSet& cds, Estado) { return q.Rel_RelacaoPedidosCustoLucroDetalhado(cds); };
  } else {
    // Ten fields, the six columns and the four of the order header. The unit values, gross value,
    // surcharge and discount are absent, so the simplified layout cannot print them.
    v.campos = {{"NUMEROPEDIDO", ftInteger}, {"DATAEMISSAO", ftDate},        {"CODEXPRODUTO", ftInteger},
                {"NOMEPRODUTO", ftString, 120}, {"QUANTIDADE", ftFloat},     {"VALORLIQUIDO", ftFloat},
                {"CUSTOTOTAL", ftFloat},     {"VALORLUCRO", ftFloat},        {"STATUS_STR", ftString, 20},
                {"STATUSFINANCEIRO_STR", ftString, 20}};
    v.membro = [](TConsulta& q, qv::data::DataSet& cds, Estado) {
      return q.Rel_RelacaoPedidosCustoLucroSimplificado(cds);
    };
  }
  return v;
}

}  // namespace custo_lucro_pedido

ReportDef DefRelRelacaoPedidoCustoLucro() {
  using namespace custo_lucro_pedido;
  FiltroDef produto =
      Pesquisa(kProduto, "Filtrar Produto", "btnPesquisaProduto", "edtDescricaoProduto", "TProduto", "DESCRICAO");
  // Set on a named variable because it must be in place before the filter is moved into the chain
  // below.
  produto.enterVazioIgnora = true;
  return DefRelatorio("TForm_Rel_RelacaoPedidoCustoLucro", "Custo e Lucro de Pedido")
      .filtro(Periodo(kPeriodo, "dtpDataInicial", "dtpDataFinal", "Período Emissão"))
      .filtro(Radio(kTipo, "Tipo Relatório", {{"Simplificado", 0}, {"Detalhado", 1}}, 0, 2))
      .filtro(Radio(kStatus, "Status", {{"Todos", {}}, {"Normal", Variant("N")}, {"Cancelado", Variant("C")}}, 0, 3))
      .filtro(Radio(kFinanceiro, "Status Financeiro",
                    {{"Todos", {}}, {"Recebidos", Variant("R")}, {"Não Recebidos", Variant("N")}}, 0, 3))
      .filtro(TextoLike(kNumero, "Filtrar Nº Pedido", kNumeroEdit, false))
      .filtro(std::move(produto))
      .layout("ppCustoLucroPedidoSimplificado", [] { return Layout(false); })
      .layout("ppCustoLucroPedidoDetalhado", [] { return Layout(true); })
      .variante(Variante(false))
      .variante(Variante(true))
      // The number box takes digits only: what it holds is always a number, or nothing.
      .aoCriar([](TForm_Rel_Declarativo& d) {
        // When no child has that name the hook does nothing. The validator is given the edit as
        // its parent, which deletes it with the edit. Nine digits at most keep the number at
        // 999999999 or less, well inside what std::stoll reads.
        if (auto* e = d.findChild<QLineEdit*>(kNumeroEdit))
          e->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("\\d{0,9}")), e));
      })
      .build();
}

}  // namespace qv::reports
