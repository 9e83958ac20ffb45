// "Relação Custo e Lucro de Pedido", "Relação Custo e Lucro de Orçamento" and "Relação de Custo e
// Lucro de O.S.": each order (quotation, service order) line of a period with what it cost and
// brought, simplified or detailed, grouped by document.
#include "platform/report/ReportRenderer.h"
#include "reports/Consulta.h"
#include "reports/framework/Form_Rel_Declarativo.h"
#include "reports/framework/RelatorioPadrao.h"
#include "reportwindows/janelas/RelatoriosJanelas.h"
#include "reportwindows/sales/LayoutConsignacao.h"
#include "platform/text/Inteiro.h"

namespace qv::reports {

namespace custo_lucro_pedido {

using qv::data::ftDate;
using qv::data::ftFloat;
using qv::data::ftInteger;
using qv::data::ftString;
using qv::data::Variant;

// Default filter names, used by the order and quotation windows. The service order window has
// other names for the period and the product, so shared code that serves all three should read
// `doc.periodo` and `doc.produto` instead of these constants.
constexpr const char* kPeriodo = "grpPeriodoEmissao";
constexpr const char* kTipo = "rgTipoRelatorio";
constexpr const char* kStatus = "rgStatus";
constexpr const char* kFinanceiro = "rgStatusFinanceiro";
constexpr const char* kProduto = "chkFiltrarProduto";
constexpr const char* kMoeda = "$#,0.00;-$#,0.00";

const report::Font kNegrito{"Segoe UI", 8, true, false};

// "caption value" pairs across a band, each value `largura` wide.
void Pares(report::Band& b, double y, const std::vector<std::tuple<std::string, std::string, std::string>>& pares,
           double largura) {
  // `x` walks along the band. With values 80 wide, a caption measuring 60 takes 4 to 70, its value
  // 70 to 150, and the next pair starts at 160.
  double x = 4;
  for (const auto& [legenda, campo, formato] : pares) {
    // The caption is measured in the font it is printed in, so captions of different lengths push
    // their values along instead of overlapping them.
    const double lw = report::TextWidth(legenda, kNegrito) + 6;
    // Field and band name together form the element's name, so a field should appear once per call
    // for a band.
    b.Label("ppLabel" + campo + b.name, x, y, lw, 14, legenda, kNegrito);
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
  // Serves the group footer and the report summary alike; the band's name keeps their elements
  // apart and `escopo` sets what is counted and summed.
  b.Label("ppLabelRegistros" + b.name, 4, 4, 110, 14, registros, kNegrito);
  report::Element& n = b.Label("ppDBCalcRegistros" + b.name, 114, 4, 50, 14, "", kNegrito);
  // Needs both elements to be in the band already, since it is given them by name.
  LegendaAntesDoValor(b, "ppLabelRegistros" + b.name, n.name);
  n.aggregate = report::Element::Aggregate::Count;
  n.scope = escopo;
  // One sum of money on the totals row. Position and width are left to the caller, because the two
  // layouts place their sums differently.
  const auto soma = [&](const std::string& campo, double x, double w) {
    report::Element& e = b.Label("ppDBCalc" + campo + b.name, x, 4, w, 14, "", kNegrito, report::Align::Right);
    e.field = campo;
    e.format = kMoeda;
    e.aggregate = report::Element::Aggregate::Sum;
    e.scope = escopo;
  };
  // Simplified layout: each sum stands under its own column, with the caption just left of the
  // cost.
  if (!equacao) {
    // The found columns are used without a null test, so the simplified detail must contain
    // CUSTOTOTAL, VALORLIQUIDO and VALORLUCRO. Removing or renaming one in `Layout` means changing
    // this branch too.
    const report::Element* custo = r.detail.Find("ppDBTextCUSTOTOTAL");
    b.Label("ppLabelTotais" + b.name, custo->x - 104, 4, 100, 14, totais, kNegrito, report::Align::Right);
    for (const char* campo : {"CUSTOTOTAL", "VALORLIQUIDO", "VALORLUCRO"}) {
      const report::Element* c = r.detail.Find(std::string("ppDBText") + campo);
      soma(campo, c->x, c->w);
    }
    return;
  }
  // The equation starts to the right of the count, which ends at 164.
  double x = 180;
  // An entry with an empty field is an operator: it gets a caption and no sum. The row reads net
  // value - cost = profit.
  for (const auto& [legenda, campo] : std::vector<std::pair<std::string, std::string>>{
           {"Valor Líquido:", "VALORLIQUIDO"}, {"-", ""}, {"Valor Custo:", "CUSTOTOTAL"}, {"=", ""},
           {"Valor Lucro:", "VALORLUCRO"}}) {
    const double lw = report::TextWidth(legenda, kNegrito) + 6;
    // The position is part of the name because "-" and "=" have no field to tell them apart. `x`
    // grows by at least 6 at each step, so the truncated numbers differ.
    b.Label("ppLabelEquacao" + std::to_string(static_cast<int>(x)) + b.name, x, 4, lw, 14, legenda, kNegrito);
    x += lw;
    if (campo.empty()) continue;
    soma(campo, x, 90);
    // The sum's width of 90 plus a gap of 10. A caption measuring 70 at 180 puts its sum at 256
    // and the "-" at 356.
    x += 100;
  }
}

// What differs between the order and the quotation reports.
struct Documento {
  // Used three ways: as the field on which the group breaks, as the value printed in its header
  // and as the field the number filter is compared with. It must therefore be among the fields of
  // both variants.
  const char* numero;         // the number's field, the group's break
  const char* rotuloNumero;
  const char* filtroNumero;   // its box and edit
  const char* editNumero;
  // Governs three places that must agree: the status radio in `Base`, the pair in the group header
  // and the condition in `Ligacoes`. Quotations have it false, and their field lists hold no
  // STATUSFINANCEIRO_STR.
  bool financeiro;            // orders have a financial status
  // As in the other two-element arrays here, index 0 is the simplified layout and index 1 the
  // detailed one.
  const char* titulo[2];      // simplified, detailed layouts
  const char* registros;      // the group footer's captions
  const char* totais;
  const char* totaisGerais[2];
  // Columns of the detailed layout alone; the simplified ones are fixed in `Layout`. Each field
  // named here must be in the detailed variant's field list.
  std::vector<TColuna> detalhe;
  // The members from here on have defaults, so the brace lists of orders and quotations can stop
  // at `detalhe`. New members with a default belong at the end, or those positional lists will
  // shift.
  const char* periodo = kPeriodo;  // the filters' names
  const char* produto = kProduto;
  const char* legendaPeriodo = "Período Emissão: ";
  // Null means that the simplified header uses `rotuloNumero` like the detailed one.
  const char* rotuloNumeroSimplificado = nullptr;  // the simplified header's, when it differs
  const char* rotuloFinanceiro[2] = {"Sts Financeiro:", "Status Financeiro:"};
};

// The static object is built on the first call and lives until the program ends. That matters
// because `Variante` and `Ligacoes` store lambdas that hold a reference to it and run long after
// the definition function has returned.
const Documento& Pedido() {
  static const Documento d{
      "NUMEROPEDIDO", "Nº Pedido:", "chkFiltrarNumeroPedido", "edtNumeroPedido", true,
      {"Custo e Lucro de Pedido", "Relação de Custo e Lucro de Pedido"}, "Total Registros:", "Totais:",
      {"Total Gerais:", "Total Gerais:"},
      {{"Cód. Prod", "CODEXPRODUTO", 0.9, {}, report::Align::Right},
       {"Descrição", "NOMEPRODUTO", 2.6},
       {"Quantidade", "QUANTIDADE", 0.9, "#,0.00;-#,0.00", report::Align::Right},
       {"Custo Unitário", "CUSTOUNITARIO", 1, kMoeda, report::Align::Right},
       {"Custo Total", "CUSTOTOTAL", 1, kMoeda, report::Align::Right},
       {"Vlr Unitário", "VALORUNITARIO", 1, kMoeda, report::Align::Right},
       {"Valor Bruto", "VALORTOTAL", 1, kMoeda, report::Align::Right},
       {"Vlr Acréscimo", "ACRESCIMO", 1, kMoeda, report::Align::Right},
       {"Vlr Desconto", "VALORDESCONTO", 1, kMoeda, report::Align::Right},
       {"Valor Líquido", "VALORLIQUIDO", 1, kMoeda, report::Align::Right},
       {"Lucro (Líq. - Cust.)", "VALORLUCRO", 1.2, kMoeda, report::Align::Right}}};
  return d;
}

// Differs from the order in its fields as well as its captions: the gross value is VALORBRUTO
// rather than VALORTOTAL, and there is no surcharge column.
const Documento& Orcamento() {
  static const Documento d{
      "NUMEROORCAMENTO", "Nº Orçamento:", "chkFiltrarNumeroOrcamento", "edtNumeroOrcamento", false,
      {"Custo e Lucro de Orçamento", "Relação de Custo e Lucro de Orçamento"}, "Registros Orçamento:",
      "Totais Orçamento:", {"Total Gerais:", "Totais Gerais:"},
      {{"Cód Prod", "CODEXPRODUTO", 0.9, {}, report::Align::Right},
       {"Descrição", "NOMEPRODUTO", 2.6},
       {"Quantidade", "QUANTIDADE", 0.9, "#,0.00;-#,0.00", report::Align::Right},
       {"Custo Unitário", "CUSTOUNITARIO", 1, kMoeda, report::Align::Right},
       {"Custo Total", "CUSTOTOTAL", 1, kMoeda, report::Align::Right},
       {"Valor Unitário", "VALORUNITARIO", 1, kMoeda, report::Align::Right},
       {"Valor Bruto", "VALORBRUTO", 1, kMoeda, report::Align::Right},
       {"Valor Desconto", "VALORDESCONTO", 1, kMoeda, report::Align::Right},
       {"Valor Líquido", "VALORLIQUIDO", 1, kMoeda, report::Align::Right},
       {"Lucro (Líq. - Cust.)", "VALORLUCRO", 1.2, kMoeda, report::Align::Right}}};
  return d;
}

const Documento& OrdemServico() {
  // Filled in by a lambda that runs once, because the members with defaults are changed by name
  // after the positional list. The static still ends up const.
  static const Documento d = [] {
    Documento o{"NUMEROORDEMSERVICO", "Nº Ordem Serviço:", "chkFiltraNumeroOS", "edtNumeroOS", true,
                {"Relação de Custo e Lucro O.S.", "Relação de Custo e Lucro de O.S."}, "Registros O.S.:",
                "Totais O.S.:", {"Total Gerais:", "Totais Gerais:"},
                {{"Cód. Prod", "CODEXPRODUTO", 0.9, {}, report::Align::Right},
                 {"Descrição", "NOMEPRODUTO", 2.6},
                 {"Quantidade", "QUANTIDADE", 0.9, "#,0.00;-#,0.00", report::Align::Right},
                 {"Custo Unitário", "CUSTOUNITARIO", 1, kMoeda, report::Align::Right},
                 {"Custo Total", "CUSTOTOTAL", 1, kMoeda, report::Align::Right},
                 {"Valor Unitário", "VALORUNITARIO", 1, kMoeda, report::Align::Right},
                 {"Valor Bruto", "VALORTOTAL", 1, kMoeda, report::Align::Right},
                 {"Valor Desconto", "VALORDESCONTO", 1, kMoeda, report::Align::Right},
                 {"Valor Líquido", "VALORLIQUIDO", 1, "#,0.00;-#,0.00", report::Align::Right},
                 {"Lucro (Líq. - Cust.)", "VALORLUCRO", 1.2, kMoeda, report::Align::Right}}};
    // These must be the names the service order definition registers, since the bindings and the
    // legend read the filters through them.
    o.periodo = "gbPeriodo";
    o.produto = "chkFiltraProduto";
    o.legendaPeriodo = "Período: ";
    o.rotuloNumeroSimplificado = "Nº O.S.:";
    // Both layouts share one caption here, unlike the default pair.
    o.rotuloFinanceiro[0] = o.rotuloFinanceiro[1] = "St. Financeiro:";
    return o;
  }();
  return d;
}

// `detalhado` decides the title, the page orientation, the columns, the header captions and the
// form of the totals together, so the two layouts cannot mix.
report::DataReport Layout(const Documento& doc, bool detalhado) {
  TOpcoesQuadro opcoes;
  // The detailed layouts have ten or eleven columns and need the width; the simplified one has six
  // and stays upright.
  opcoes.paisagem = detalhado;
  report::DataReport r = ppRelatorio(doc.titulo[detalhado ? 1 : 0], opcoes);
  const auto d = report::Align::Right;
  if (detalhado)
    Colunas(r, doc.detalhe);
  else
    Colunas(r, {{"Código", "CODEXPRODUTO", 0.9, {}, d},
                {"Descrição", "NOMEPRODUTO", 3},
                {"Quantidade", "QUANTIDADE", 1, "#,0.000;-#,0.000", d},
                {"Custo Total", "CUSTOTOTAL", 1.1, kMoeda, d},
                {"Valor Líquido", "VALORLIQUIDO", 1.1, kMoeda, d},
                {"Lucro", "VALORLUCRO", 1.1, kMoeda, d}});
  report::Group& g = AdicionaGrupo(r, doc.numero, "");
  g.keepTogether = true;
  // Keeps the first header element and drops the rest to make room for the pairs below. It relies
  // on `AdicionaGrupo` having put at least one element there, as `begin() + 1` is not valid on an
  // empty list.
  g.header.elements.erase(g.header.elements.begin() + 1, g.header.elements.end());
  // For service orders the simplified header says "Nº O.S.:" and the detailed one "Nº Ordem
  // Serviço:"; orders and quotations have one caption for both.
  const char* rotuloNumero = !detalhado && doc.rotuloNumeroSimplificado ? doc.rotuloNumeroSimplificado : doc.rotuloNumero;
  std::vector<std::tuple<std::string, std::string, std::string>> cabecalho = {
      {rotuloNumero, doc.numero, ""}, {"Data Emissão:", "DATAEMISSAO", ""}, {"Status:", "STATUS_STR", ""}};
  // Added only where the data set has the field, which leaves quotations with three pairs instead
  // of four.
  if (doc.financeiro) cabecalho.emplace_back(doc.rotuloFinanceiro[detalhado ? 1 : 0], "STATUSFINANCEIRO_STR", "");
  Pares(g.header, 2, cabecalho, 80);
  g.footer.elements.clear();
  // Must follow `Colunas`, because the simplified totals look up their positions in the detail
  // band.
  Totais(g.footer, r, report::Element::Scope::Group, doc.registros, doc.totais, detalhado);
  report::Band s;
  s.name = "ppSummaryBand";
  s.kind = report::BandKind::Summary;
  s.height = report::MmToPx(6);
  s.Line(0, 1, r.frame.ContentWidth(), 1);
  // Same figures as the group footer, but over the whole report and with the general captions.
  Totais(s, r, report::Element::Scope::Report, "Total Registros:", doc.totaisGerais[detalhado ? 1 : 0], detalhado);
  r.summary = std::move(s);
  return r;
}

// A typed number; an empty box is number 0, which no document has.
Valor Numero(const char* filtro, const char* campo) {
  // Returns a function that reads the box later, when the condition is evaluated. It captures the
  // two pointers, not their text, so callers must pass strings that outlive the definition, such
  // as the literals in `Documento`.
  return [filtro, campo](Estado e) {
    const std::string t = e.TextoFiltro(filtro);
    // An empty box gives 0, while "123" gives 123 as a 64-bit integer.
    return Variant(t.empty() ? std::int64_t{0} : qv::text::InteiroCampo<std::int64_t>(t, campo));
  };
}

// The queries of these reports take nothing but the data set, so company, period and all the
// user's choices reach them through this list. `doc` is captured by reference in the financial
// condition and must have static lifetime. That condition tests `doc.financeiro` first, so for
// quotations the radio they do not have is never asked for.
std::vector<Ligacao> Ligacoes(const Documento& doc) {
  using qv::core::tcIgual;
  return {
      {{}, "CODEMPRESA", ftInteger, tcIgual, Empresa(), {}},
      // The issue date is a day: the whole last day counts.
      {{}, "DATAEMISSAO", qv::data::ftDateTime, qv::core::tcBetween, Inicio(doc.periodo), Fim(doc.periodo)},
      {RadioMaior(kStatus, 0), "STATUS", ftString, tcIgual, ValorRadio(kStatus), {}},
      {[&doc](Estado e) { return doc.financeiro && e.Indice(kFinanceiro) > 0; },
       "STATUSFINANCEIRO",
       ftString,
       tcIgual,
       ValorRadio(kFinanceiro),
       {}},
      {Marcado(doc.filtroNumero), doc.numero, ftInteger, tcIgual, Numero(doc.filtroNumero, doc.numero), {}},
      // Ticked with nothing picked finds nothing.
      {Marcado(doc.produto), "CODPRODUTO", ftInteger, tcIgual, Chave(doc.produto), {}},
  };
}

// One variant per layout, picked by the report type radio: index 0 is simplified, 1 detailed.
// `campos` must cover the fields that `layout` prints and `layout` must be registered by the
// definition. `doc` is kept by reference in the legend, so pass one of the static documents.
VarianteDef Variante(const Documento& doc, bool detalhado, std::vector<CampoDef> campos, Membro membro,
                     const char* layout, const char* titulo) {
  VarianteDef v;
  v.quando = RadioIgual(kTipo, detalhado ? 1 : 0);
  v.ligacoes = Ligacoes(doc);
  v.campos = std::move(campos);
  v.membro = std::move(membro);
  v.layout = layout;
  v.titulo = titulo;
  v.legendas = {{"ppLabelFiltrosRelatorio",
                 {Peca([&doc](Estado e) {
                   // Evaluated when the legend is written, so it shows the dates then in the
                   // window. The wording comes from the document: service orders say "Período: ",
                   // the others "Período Emissão: ".
                   return doc.legendaPeriodo + DataCurta(e.Inicio(doc.periodo)) + " até " + DataCurta(e.Fim(doc.periodo));
                 })},
                 ""}};
  return v;
}

// The controls both reports share, the document's number box taking digits only.
DefRelatorio Base(const Documento& doc, const char* cls, const char* cabecalho, ItemLista statusA, ItemLista statusB,
                  const char* legendaNumero) {
  // Uses `kProduto` here and `kPeriodo` below rather than the document's own names, so this
  // function fits only documents that keep those defaults. The service order does not, and sets up
  // its window itself.
  FiltroDef produto =
      Pesquisa(kProduto, "Filtrar Produto", "btnPesquisaProduto", "edtDescricaoProduto", "TProduto", "DESCRICAO");
  produto.enterVazioIgnora = true;
  DefRelatorio def(cls, cabecalho);
  def.filtro(Periodo(kPeriodo, "dtpDataInicial", "dtpDataFinal", "Período Emissão"))
      .filtro(Radio(kTipo, "Tipo Relatório", {{"Simplificado", 0}, {"Detalhado", 1}}, 0, 2))
      .filtro(Radio(kStatus, "Status", {{"Todos", {}}, std::move(statusA), std::move(statusB)}, 0, 3));
  if (doc.financeiro)
    def.filtro(Radio(kFinanceiro, "Status Financeiro",
                     {{"Todos", {}}, {"Recebidos", Variant("R")}, {"Não Recebidos", Variant("N")}}, 0, 3));
  // The number is typed into a text filter but compared as an integer by `Numero`, which is why
  // the edit is limited to digits.
  def.filtro(TextoLike(doc.filtroNumero, legendaNumero, doc.editNumero, false))
      .filtro(std::move(produto))
      .aoCriar(consignacao::SoDigitos(doc.editNumero));
  // Returned before `build()`, so that each caller can still add its layouts and variants.
  return def;
}

}  // namespace custo_lucro_pedido

// The detailed variant loads what the simplified one does plus unit values, gross value, discount
// and surcharge. A column added to `Pedido` needs its field in the detailed list here.
ReportDef DefRelRelacaoPedidoCustoLucro() {
  using namespace custo_lucro_pedido;
  const Documento& doc = Pedido();
  // Both variants carry the same window title; the quotation report has a separate one for each.
  const char* titulo = "Relação Custo e Lucro de Pedido";
  return Base(doc, "TForm_Rel_RelacaoPedidoCustoLucro", "Custo e Lucro de Pedido", {"Normal", Variant("N")},
              {"Cancelado", Variant("C")}, "Filtrar Nº Pedido")
      .layout("ppCustoLucroPedidoSimplificado", [] { return Layout(Pedido(), false); })
      .layout("ppCustoLucroPedidoDetalhado", [] { return Layout(Pedido(), true); })
      .variante(Variante(doc, false,
                         {{"NUMEROPEDIDO", ftInteger}, {"DATAEMISSAO", ftDate}, {"CODEXPRODUTO", ftInteger},
                          {"NOMEPRODUTO", ftString, 120}, {"QUANTIDADE", ftFloat}, {"VALORLIQUIDO", ftFloat},
                          {"CUSTOTOTAL", ftFloat}, {"VALORLUCRO", ftFloat}, {"STATUS_STR", ftString, 20},
                          {"STATUSFINANCEIRO_STR", ftString, 20}},
                         [](TConsulta& q, qv::data::DataSet& cds, Estado) {
                           // Takes no arguments from the window; the filters are already described
                           // by the variant's bindings.
                           return q.Rel_RelacaoPedidosCustoLucroSimplificado(cds);
                         },
                         "ppCustoLucroPedidoSimplificado", titulo))
      .variante(Variante(doc, true,
                         {{"NUMEROPEDIDO", ftInteger}, {"DATAEMISSAO", ftDate}, {"CODEXPRODUTO", ftInteger},
                          {"NOMEPRODUTO", ftString, 120}, {"QUANTIDADE", ftFloat}, {"VALORUNITARIO", ftFloat},
                          {"VALORTOTAL", ftFloat}, {"VALORDESCONTO", ftFloat}, {"VALORLIQUIDO", ftFloat},
                          {"ACRESCIMO", ftFloat}, {"CUSTOUNITARIO", ftFloat}, {"CUSTOTOTAL", ftFloat},
                          {"VALORLUCRO", ftFloat}, {"STATUS_STR", ftString, 20}, {"STATUSFINANCEIRO_STR", ftString, 20}},
                         [](TConsulta& q, qv::data::DataSet& cds, Estado) {
                           return q.Rel_RelacaoPedidosCustoLucroDetalhado(cds);
                         },
                         "ppCustoLucroPedidoDetalhado", titulo))
      .build();
}

// Follows the order report but without a financial status. The status letters have their own
// meaning here: "C" is a captured quotation, whereas for orders it is a cancelled one.
ReportDef DefRelRelacaoOrcamentoCustoLucro() {
  using namespace custo_lucro_pedido;
  const Documento& doc = Orcamento();
  return Base(doc, "TForm_Rel_RelacaoOrcamentoCustoLucro", "Custo e Lucro de Orçamento", {"Aberto", Variant("A")},
              {"Capturado", Variant("C")}, "Filtrar Nº Orçamento")
      .layout("ppOrcamentoCustoLucroSimplificado", [] { return Layout(Orcamento(), false); })
      .layout("ppOrcamentoCustoLucroDetalhado", [] { return Layout(Orcamento(), true); })
      .variante(Variante(doc, false,
                         {{"NUMEROORCAMENTO", ftInteger}, {"DATAEMISSAO", ftDate}, {"CODPRODUTO", ftInteger},
                          {"CODEXPRODUTO", ftInteger}, {"NOMEPRODUTO", ftString, 120}, {"QUANTIDADE", ftFloat},
                          {"CUSTOTOTAL", ftFloat}, {"VALORLIQUIDO", ftFloat}, {"VALORLUCRO", ftFloat},
                          {"STATUS_STR", ftString, 20}},
                         [](TConsulta& q, qv::data::DataSet& cds, Estado) {
                           return q.Rel_RelacaoOrcamentoCustoLucroSimplificado(cds);
                         },
                         "ppOrcamentoCustoLucroSimplificado", "Relação Custo e Lucro de Orçamento Simplificado"))
      .variante(Variante(doc, true,
                         {{"NUMEROORCAMENTO", ftInteger}, {"DATAEMISSAO", ftDate}, {"CODEXPRODUTO", ftInteger},
                          {"NOMEPRODUTO", ftString, 120}, {"QUANTIDADE", ftFloat}, {"CUSTOUNITARIO", ftFloat},
                          {"CUSTOTOTAL", ftFloat}, {"VALORUNITARIO", ftFloat}, {"VALORBRUTO", ftFloat},
                          {"VALORDESCONTO", ftFloat}, {"VALORLIQUIDO", ftFloat}, {"VALORLUCRO", ftFloat},
                          {"STATUS_STR", ftString, 20}},
                         [](TConsulta& q, qv::data::DataSet& cds, Estado) {
                           // The detailed query must deliver VALORBRUTO, the name this document's
                           // columns use for the gross value.
                           return q.Rel_RelacaoOrcamentoCustoLucroDetalhado(cds);
                         },
                         "ppOrcamentoCustoLucroDetalhado", "Relação Custo e Lucro de Orçamento Detalhado"))
      .build();
}

// Sets up its filters without `Base`, because its period and product controls have other names.
// The layouts, bindings and variants are still the shared ones, driven by `OrdemServico()`, so a
// filter added to `Base` must be repeated here if service orders need it too.
ReportDef DefRelRelacaoCustoLucroOrdemServico() {
  using namespace custo_lucro_pedido;
  const Documento& doc = OrdemServico();
  const char* titulo = "Relação de Custo e Lucro de O.S.";
  // Registered under `doc.produto`, the name by which `Ligacoes` reads the picked key.
  FiltroDef produto =
      Pesquisa(doc.produto, "Filtrar Produto", "edtbtnCodExProduto", "edtNomeProduto", "TProduto", "DESCRICAO");
  produto.enterVazioIgnora = true;
  produto.zeroPesquisa = true;
  // Quantities stay as the view gives them: a line of 1.5 is not cut to a whole number.
  const std::vector<CampoDef> comuns = {{"NUMEROORDEMSERVICO", ftInteger}, {"DATAEMISSAO", ftDate},
                                        {"CODEXPRODUTO", ftInteger}, {"NOMEPRODUTO", ftString, 120},
                                        {"QUANTIDADE", ftFloat}};
  // Both lists start as copies of the common fields and then grow separately.
  std::vector<CampoDef> simplificado = comuns, detalhado = comuns;
  for (const char* c : {"CUSTOTOTAL", "VALORLIQUIDO", "VALORLUCRO"}) simplificado.push_back({c, ftFloat});
  // The fields the detailed columns of `OrdemServico` print beyond the common ones; keep the two
  // lists in step.
  for (const char* c : {"CUSTOUNITARIO", "CUSTOTOTAL", "VALORUNITARIO", "VALORTOTAL", "VALORDESCONTO", "VALORLIQUIDO",
                        "VALORLUCRO"})
    detalhado.push_back({c, ftFloat});
  // Goes through pointers so that the two vectors themselves are extended, not copies. The group
  // header prints both status texts in either layout.
  for (auto* campos : {&simplificado, &detalhado}) {
    campos->push_back({"STATUS_STR", ftString, 20});
    campos->push_back({"STATUSFINANCEIRO_STR", ftString, 20});
  }
  DefRelatorio def("TForm_Rel_Relacao_Custo_Lucro_OrdemServico", "Custo e Lucro de Ordem de Serviço");
  def.filtro(Periodo(doc.periodo, "dedtDataInicial", "dedtDataFinal", "Período Emissão"))
      .filtro(Radio(kTipo, "Tipo Relatório", {{"Sintético", 0}, {"Analítico", 1}}, 0, 2))
      .filtro(Radio(kStatus, "Status", {{"Todos", {}}, {"Aberto", Variant("A")}, {"Finalizada", Variant("F")}}, 0, 3))
      .filtro(Radio(kFinanceiro, "Status Financeiro",
                    {{"Todos", {}}, {"Recebidos", Variant("R")}, {"Não Recebidos", Variant("N")}}, 0, 3))
      .filtro(TextoLike(doc.filtroNumero, "Filtrar Nº Ordem de Serviço", doc.editNumero, false))
      .filtro(std::move(produto))
      .aoCriar(consignacao::SoDigitos(doc.editNumero))
      .layout("ppRelatorioCustoLucroSimplificado", [] { return Layout(OrdemServico(), false); })
      .layout("ppRelatorioCustoLucroDetalhado", [] { return Layout(OrdemServico(), true); })
      .variante(Variante(doc, false, simplificado,
                         [](TConsulta& q, qv::data::DataSet& cds, Estado) {
                           // As with orders, the query gets only the data set; number, product,
                           // status and period come from the bindings.
                           return q.Rel_RelacaoOrdemServicoCustoLucroSimplificado(cds);
                         },
                         "ppRelatorioCustoLucroSimplificado", titulo))
      .variante(Variante(doc, true, detalhado,
                         [](TConsulta& q, qv::data::DataSet& cds, Estado) {
                           return q.Rel_RelacaoOrdemServicoCustoLucroDetalhado(cds);
                         },
                         "ppRelatorioCustoLucroDetalhado", titulo));
  return def.build();
}

}  // namespace qv::reports
