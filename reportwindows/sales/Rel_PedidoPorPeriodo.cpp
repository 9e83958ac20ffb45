// "Relação Pedido Por Período": the sales orders of a period, one line each or with their items,
// by status, billing, linked fiscal document, recipient, point of sale, discount and surcharge,
// optionally with the complements sold with them.
#include "platform/report/ReportRenderer.h"
#include "platform/text/Inteiro.h"
#include "reports/Consulta.h"
#include "reports/framework/Form_Rel_Declarativo.h"
#include "reports/framework/RelatorioPadrao.h"
#include "reportwindows/janelas/RelatoriosJanelas.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QRadioButton>

#include <tuple>

namespace qv::reports {

namespace pedido_periodo {

using qv::data::ftDate;
using qv::data::ftFloat;
using qv::data::ftInteger;
using qv::data::ftString;
using qv::data::Variant;

// Defines the form, queries and printed layouts for the orders of a period, in four variants made
// of two choices: summary or item list, with or without complements. The filters hold the state;
// the variant matching it supplies the query, its conditions and a layout name, and the layout
// functions draw the rows. The constants double as filter names and Qt object names, so
// conditions, change handler and definition must share them. Calculated _STR fields turn stored
// codes into the words printed. Layouts, fields and columns are tied by text alone, so renames
// must reach both sides.
constexpr const char* kPeriodo = "grpPeriodo";
constexpr const char* kStatus = "rgStatus";
constexpr const char* kFinanceiro = "rgStatusFinanceiro";
constexpr const char* kVinculo = "rgDocumentoVinculado";
constexpr const char* kDestinatario = "cbFiltraDestinatario";
constexpr const char* kTipo = "rgTipoRelatorio";
constexpr const char* kDesconto = "chkFiltrarDesconto";
constexpr const char* kPdv = "chkFiltrarPDV";
constexpr const char* kTurno = "chkFiltrarTurno";
constexpr const char* kTipoData = "rgTipoData";
constexpr const char* kComplementos = "cbFiltraComplementos";
constexpr const char* kOrdenacao = "rgOrdenacao";
constexpr const char* kAcrescimo = "chkFiltraAcrescimo";
constexpr const char* kMoeda = "$#,0.00;-$#,0.00";
constexpr const char* kQuantidade = "#,0.000;-#,0.000";

const report::Font kNegrito{"Segoe UI", 8, true, false};

// A count, then each sum after its caption, flowing on as many lines as the page's width needs.
void Totais(report::Band& b, const report::DataReport& r, report::Element::Scope escopo, const std::string& registros,
            const std::vector<std::pair<std::string, std::string>>& somas) {
  // The detail must already hold its columns and b.name must be set: each sum is looked up by its
  // column, and element names end in the band's name, which keeps a group footer and the summary
  // apart.
  const double largura = r.frame.ContentWidth();
  b.Line(0, 1, largura, 1);
  double x = 4, y = 5;
  // An empty caption leaves the count out; the item layouts do this, as their rows are items and a
  // count would not number orders.
  if (!registros.empty()) {
    const double lw = report::TextWidth(registros, kNegrito) + 6;
    b.Label("ppLabelRegistros" + b.name, x, y, lw, 14, registros, kNegrito);
    report::Element& n = b.Label("ppDBCalcRegistros" + b.name, x + lw, y, 40, 14, "", kNegrito);
    n.aggregate = report::Element::Aggregate::Count;
    n.scope = escopo;
    x += lw + 50;
  }
  for (const auto& [legenda, campo] : somas) {
    const report::Element* c = r.detail.Find("ppDBText" + campo);
    // A sum whose column is not in the detail is skipped without taking up room. The complement
    // variants can therefore pass the same list although their surcharge column was removed.
    if (!c) continue;
    const double lw = report::TextWidth(legenda, kNegrito) + 6;
    // Each sum needs its caption plus 90 units. On a width of 700, a caption with lw 100 still
    // fits at x 510; at x 511 it starts the next row, 16 further down.
    if (x + lw + 90 > largura) {
      x = 4;
      y += 16;
    }
    b.Label("ppLabel" + campo + b.name, x, y, lw, 14, legenda, kNegrito);
    report::Element& e = b.Label("ppDBCalc" + campo + b.name, x + lw, y, 86, 14, "", kNegrito);
    e.field = campo;
    e.format = c->format;
    e.aggregate = report::Element::Aggregate::Sum;
    e.scope = escopo;
    x += lw + 96;
  }
  // One row of sums gives a height of 24, two give 40.
  b.height = y + 19;
}

// "caption value" pairs across a band line, each value as wide as given.
void Pares(report::Band& b, double y, const std::vector<std::tuple<std::string, std::string, double>>& pares) {
  double x = 4;
  for (const auto& [legenda, campo, largura] : pares) {
    // Nothing wraps here, unlike in Totais, so the widths passed in have to fit the page. With lw
    // 90 and a value 60 wide, the value starts at x 94 and the next pair at x 164.
    const double lw = report::TextWidth(legenda, kNegrito) + 6;
    b.Label("ppLabel" + campo + b.name, x, y, lw, 14, legenda, kNegrito);
    b.Label("ppDBText" + campo + b.name, x + lw, y, largura, 14, "", kNegrito).field = campo;
    x += lw + largura + 10;
  }
}

void Complementos(report::DataReport& r) {
  // The sub-report belongs to r, so filling sub changes r. Its field names are those of the
  // subquery in Variante, and its total takes width and format from sub, not from the order
  // columns.
  report::DataReport& sub = SubRelatorio(r, "Complementos",
                                         {{"Código", "CODIGO", 0.6, {}, report::Align::Right},
                                          {"Descrição", "NOMECOMPLEMENTO", 3},
                                          {"Quantidade", "QUANTIDADE", 1, kQuantidade, report::Align::Right}});
  report::Band s;
  s.name = "ppSummaryBandComplementos";
  s.kind = report::BandKind::Summary;
  Totais(s, sub, report::Element::Scope::Report, "", {{"Quantidade Total:", "QUANTIDADE"}});
  sub.summary = std::move(s);
}

// One line per order, per linked-document kind. The complement variant drops the surcharge
// column to leave the complements their room on a portrait page.
report::DataReport Sintetico(bool complementos) {
  TOpcoesQuadro o;
  o.paisagem = !complementos;
  report::DataReport r = ppRelatorio("Relação Pedido Por Período Sintético", o);
  const auto d = report::Align::Right;
  std::vector<TColuna> colunas = {{"Número ", "NUMEROPEDIDO", 0.7, {}, d},
                                  {"Destinatário", "NOMEDESTINATARIO", 3},
                                  {"Data Emissão", "DATAEMISSAO", 1, {}, report::Align::Center},
                                  {"Valor Bruto", "VALORBRUTO", 1, kMoeda, d},
                                  {"Acréscimo", "VALORACRESCIMO", 1, kMoeda, d},
                                  {"Desconto", "DESCONTO", 1, kMoeda, d},
                                  {"Valor Líquido", "VALORLIQUIDO", 1, kMoeda, d}};
  // Index 4 is VALORACRESCIMO; a column inserted before it shifts this offset. The erase has to
  // come before Colunas, which receives the final list.
  if (complementos) colunas.erase(colunas.begin() + 4);
  Colunas(r, colunas);
  report::Group& g = AdicionaGrupo(r, "VINCULODOCUMENTO", "");
  // The group is still keyed on the numeric code; only the field printed in its header changes to
  // the words.
  for (report::Element& e : g.header.elements)
    if (e.field == "VINCULODOCUMENTO") e.field = "VINCULO_STR";
  g.footer.elements.clear();
  g.footer.name = "ppGroupFooterBand1";
  Totais(g.footer, r, report::Element::Scope::Group, "Total Registros:",
         {{"Total Bruto:", "VALORBRUTO"}, {"Total Acréscimo:", "VALORACRESCIMO"}, {"Total Desconto", "DESCONTO"},
          {"Total Líquido:", "VALORLIQUIDO"}});
  report::Band s;
  s.name = "ppSummaryBand";
  s.kind = report::BandKind::Summary;
  Totais(s, r, report::Element::Scope::Report, "Total Registros:",
         {{"Total Geral Bruto:", "VALORBRUTO"}, {"Total Acréscimo:", "VALORACRESCIMO"},
          {"Total Geral Desconto:", "DESCONTO"}, {"Total Geral Líquido:", "VALORLIQUIDO"}});
  r.summary = std::move(s);
  if (complementos) Complementos(r);
  return r;
}

// Each order with its header lines, its items and its note and totals.
report::DataReport Analitico(bool complementos) {
  TOpcoesQuadro o;
  o.paisagem = !complementos;
  report::DataReport r = ppRelatorio("Relação Pedido Por Período Analítico", o);
  const auto d = report::Align::Right;
  std::vector<TColuna> colunas = {{"Cód Produto", "CODEXPRODUTO", 0.8, {}, d},
                                  {"Descrição Produto", "NOMEPRODUTO", 2.6},
                                  {"Quantidade", "QUANTIDADE", 1, kQuantidade, d},
                                  {"Valor Unitário", "VALORUNITARIO", 1.2, kMoeda, d},
                                  {"Valor Bruto", "VALORTOTAL", 1, kMoeda, d},
                                  {"Acréscimo", "VALORACRESCIMO", 1, kMoeda, d},
                                  {"Desconto", "DESCONTO", 1, kMoeda, d},
                                  {"Valor Líquido", "VALORLIQUIDO", 1, kMoeda, d}};
  // The surcharge sits at index 5 here, one place later than in Sintetico.
  if (complementos) colunas.erase(colunas.begin() + 5);
  Colunas(r, colunas);
  report::Group& g = AdicionaGrupo(r, "NUMEROPEDIDO", "");
  g.keepTogether = true;
  // The group's shape stays, grown to the two lines.
  g.header.elements.erase(g.header.elements.begin() + 1, g.header.elements.end());
  // Two rows of 14 at y 3 and y 19 end at 33, inside the 36. The one element kept by the erase is
  // stretched to match, so AdicionaGrupo must have put at least one there.
  g.header.height = 36;
  g.header.elements.front().h = g.header.height;
  Pares(g.header, 3, {{"Número Pedido:", "NUMEROPEDIDO", 60}, {"Destinatário:", "NOMEDESTINATARIO", 280},
                      {"Data Emissão:", "DATAEMISSAO", 70}});
  Pares(g.header, 19, {{"Status Pedido:", "STATUS_STR", 70}, {"Status Financeiro Pedido:", "STATUSFINANCEIRO_STR", 90},
                       {"Vínculo Pedido:", "VINCULO_STR", 110}});
  g.footer.elements.clear();
  g.footer.name = "ppGroupFooterBand1";
  Totais(g.footer, r, report::Element::Scope::Group, "",
         {{"Total Bruto Pedido:", "VALORTOTAL"}, {"Total Acréscimo Pedido:", "VALORACRESCIMO"},
          {"Total DescontoPedido:", "DESCONTO"}, {"Total Líquido Pedido:", "VALORLIQUIDO"}});
  // The note above the totals, on the whole width.
  for (report::Element& e : g.footer.elements) e.y += 16;
  // The totals move down before the note is added, so the note itself stays at y 3 and ends at 17,
  // above the first totals row, now at 21. With one row of totals the footer grows from 24 to 40.
  g.footer.height += 16;
  g.footer.Label("ppDBTextOBSERVACAOPEDIDO", 4, 3, r.frame.ContentWidth() - 8, 14, "").field = "OBSERVACAOPEDIDO";
  report::Band s;
  s.name = "ppSummaryBand";
  s.kind = report::BandKind::Summary;
  Totais(s, r, report::Element::Scope::Report, "",
         {{"Total Geral Bruto", "VALORTOTAL"}, {"Total Geral Acréscimo:", "VALORACRESCIMO"},
          {"Total Geral Desconto", "DESCONTO"}, {"Total Geral Líquido", "VALORLIQUIDO"}});
  r.summary = std::move(s);
  if (complementos) Complementos(r);
  return r;
}

// The comparison chosen for an amount box: one condition per item of its list.
std::vector<Ligacao> Compara(const char* caixa, const char* coluna) {
  // The three conditions wait for different list indexes: 0 is greater than, 1 equal, 2 less than.
  // At most one applies at a time, and none while the box is unticked; index 2 with 10 typed asks
  // for the column below 10. The lambdas keep the pointer caixa, not a copy of the text, so it
  // must outlive them, as the constants above do.
  std::vector<Ligacao> l;
  const qv::core::TComparacao comparacoes[] = {qv::core::tcMaiorQue, qv::core::tcIgual, qv::core::tcMenorQue};
  for (int i = 0; i < 3; ++i)
    l.push_back({[caixa, i](Estado e) { return e.Marcado(caixa) && e.Indice(caixa) == i; }, coluna,
                 qv::data::ftCurrency, comparacoes[i], [caixa](Estado e) { return e.ValorItem(caixa); }, {}});
  return l;
}

// The filters of the orders and of their complements; the complements' view spells the linked
// document's column its own way and takes no amount filter.
std::vector<Ligacao> Ligacoes(bool complementos) {
  using qv::core::tcIgual;
  // Each entry has a test on the form, then a column, type, comparison and values; company and
  // status have an empty test and do not depend on another choice. The two date entries test
  // opposite choices of kTipoData, so one period limits either the issue or the opening date.
  // Financial status is filtered from index 1 on, as index 0 means all.
  std::vector<Ligacao> l = {
      // The issue date and the cash desk's opening date are days: the whole last day counts.
      {RadioIgual(kTipoData, 0), "DATAEMISSAO", qv::data::ftDateTime, qv::core::tcBetween, Inicio(kPeriodo),
       Fim(kPeriodo)},
      {RadioIgual(kTipoData, 1), "DATAABERTURA", qv::data::ftDateTime, qv::core::tcBetween, Inicio(kPeriodo),
       Fim(kPeriodo)},
      {{}, "CODEMPRESA", ftInteger, tcIgual, Empresa(), {}},
      {{}, "STATUS", ftString, tcIgual, ValorRadio(kStatus), {}},
      {RadioMaior(kFinanceiro, 0), "STATUSFINANCEIRO", ftString, tcIgual, ValorRadio(kFinanceiro), {}},
  };
  if (complementos) {
    // The radio index minus 1 is the stored kind: Não Vinculado, index 1, gives 0, NF-e gives 1
    // and NFC-e gives 2. Index 0 adds no condition.
    l.push_back({RadioMaior(kVinculo, 0), "VINCULODUCUMENTO", ftInteger, tcIgual, IndiceRadio(kVinculo, -1), {}});
  } else {
    // For the orders, a link counts only with a document behind it: unlinked means CODDOCUMENTO 0
    // whatever the kind, and a kind is matched together with CODDOCUMENTO above 0. Choosing NFC-e
    // thus adds two conditions, kind 2 and a document. Vinculo words the item rows by the same
    // rule.
    l.push_back({RadioIgual(kVinculo, 1), "CODDOCUMENTO", ftInteger, tcIgual, Literal(Variant(0)), {}});
    l.push_back({RadioMaior(kVinculo, 1), "VINCULODOCUMENTO", ftInteger, tcIgual, IndiceRadio(kVinculo, -1), {}});
    l.push_back({RadioMaior(kVinculo, 1), "CODDOCUMENTO", ftInteger, qv::core::tcMaiorQue, Literal(Variant(0)), {}});
  }
  l.push_back({Marcado(kDestinatario), "CODDESTINATARIO", ftInteger, tcIgual, Chave(kDestinatario), {}});
  l.push_back({Marcado(kPdv), "CODPDV", ftInteger, tcIgual, Chave(kPdv), {}});
  l.push_back({Marcado(kTurno), "TURNOPDV", ftInteger, tcIgual, Inteiro(kTurno), {}});
  if (!complementos)
    for (const auto& [caixa, coluna] : {std::pair{kDesconto, "DESCONTO"}, std::pair{kAcrescimo, "VALORACRESCIMO"}})
      for (Ligacao& c : Compara(caixa, coluna)) l.push_back(std::move(c));
  return l;
}

bool Analitica(Estado e) { return e.Indice(kTipo) == 1; }

VarianteDef Variante(bool analitica, bool complementos) {
  VarianteDef v;
  // Two yes/no tests are compared with the two flags, so exactly one of the four registered
  // variants matches a given state of the form, whatever their order.
  v.quando = [analitica, complementos](Estado e) {
    return Analitica(e) == analitica && e.Marcado(kComplementos) == complementos;
  };
  // The orders take the full set of filters even with complements; the shorter set goes to the
  // subquery below. An amount filter narrows the orders but not the complement rows.
  v.ligacoes = Ligacoes(false);
  if (analitica) {
    v.membro = [](TConsulta& q, qv::data::DataSet& cds, Estado) { return q.Rel_PedidoPorPeriodoAnalitico(cds); };
    // CODDOCUMENTO is in this list but not in the definition's, which is how Vinculo tells an item
    // row from an order row. The gross value is VALORTOTAL here and VALORBRUTO there.
    v.campos = {{"NUMEROPEDIDO", ftInteger},       {"DESTINATARIOIDENTIFICADO", ftString, 1},
                {"CODDESTINATARIO", ftInteger},    {"CODEXDESTINATARIO", ftInteger},
                {"NOMEDESTINATARIO", ftString, 60}, {"DATAEMISSAO", ftDate},
                {"DATAENTREGA", ftDate},           {"STATUS", ftString, 1},
                {"STATUSFINANCEIRO", ftString, 1}, {"VINCULODOCUMENTO", ftInteger},
                {"CODEMPRESA", ftInteger},         {"ORDENACAOITEM", ftInteger},
                {"CODPRODUTO", ftInteger},         {"CODEXPRODUTO", ftInteger},
                {"NOMEPRODUTO", ftString, 120},    {"QUANTIDADE", ftFloat},
                {"VALORUNITARIO", ftFloat},        {"VALORTOTAL", ftFloat},
                {"DESCONTO", ftFloat},             {"VALORLIQUIDO", ftFloat},
                {"VALORACRESCIMO", ftFloat},       {"CODDOCUMENTO", ftInteger},
                {"OBSERVACAOPEDIDO", ftString, 2000}, {"VINCULO_STR", ftString, 20},
                {"STATUS_STR", ftString, 20},      {"STATUSFINANCEIRO_STR", ftString, 20}};
    v.layout = complementos ? "pprrelacaopedidoanaliticocomplemento" : "pprrelacaopedidoanalitico";
    v.titulo = "Relação Pedido Por Período Analítico";
  } else {
    // The chosen ordering index goes to the summary query; the item query takes none.
    v.membro = [](TConsulta& q, qv::data::DataSet& cds, Estado e) {
      return q.Rel_PedidoPorPeriodoSintetico(cds, e.Indice(kOrdenacao));
    };
    v.layout = complementos ? "pprrelacaopedidosinteticocomplemento" : "pprrelacaopedidosintetico";
    v.titulo = "Relação Pedido Por Período Sintético";
  }
  if (complementos) {
    SubconsultaDef s;
    s.campos = {{"CODIGO", ftInteger}, {"NOMECOMPLEMENTO", ftString, 100}, {"QUANTIDADE", ftFloat}};
    s.ligacoes = Ligacoes(true);
    s.membro = [](TConsulta& q, qv::data::DataSet& cds, Estado) { return q.Rel_PedidoPorPeriodoComplemento(cds); };
    v.subconsultas.push_back(std::move(s));
  }
  v.legendas = {{"ppLabelFiltrosRelatorio", {PeriodoAte(kPeriodo)}, ""}};
  return v;
}

// The linked document in words. An item row also knows whether a document was issued: a kind
// without one is not linked.
Variant Vinculo(const qv::data::DataSet& d) {
  const int vinculo = qv::text::Estreito<int>(d.FieldByName("VINCULODOCUMENTO").AsInteger(), "VINCULODOCUMENTO");
  const qv::data::Field* documento = d.FindField("CODDOCUMENTO");
  // Without the document field the kind alone decides, and anything other than 1 or 2 reads as not
  // linked.
  if (!documento) return Variant(vinculo == 1 ? "Vinculado NF-e" : vinculo == 2 ? "Vinculado NFC-e" : "Não Vinculado");
  const bool emitido = documento->AsInteger() != 0;
  // Kind 1 with document 0 is not linked; kind 1 with document 57 is Vinculado NF-e. A negative
  // kind, or one above 2 with a document, ends in the empty text.
  if (vinculo == 0 || (vinculo > 0 && !emitido)) return Variant("Não Vinculado");
  if (vinculo == 1) return Variant("Vinculado NF-e");
  if (vinculo == 2) return Variant("Vinculado NFC-e");
  return Variant("");
}

void AoMudar(TForm_Rel_Declarativo& d, const std::string& filtro) {
  if (filtro == kVinculo) {
    // An NF-e is not issued at a point of sale: its orders have no terminal or shift to filter.
    const bool nfe = d.Indice(kVinculo) == 2;
    for (const char* caixa : {kPdv, kTurno}) {
      // Disabling is not enough, because the conditions on CODPDV and TURNOPDV depend on the tick.
      // Choosing another kind later enables the boxes again but does not restore their ticks.
      if (nfe)
        if (auto* c = d.findChild<QCheckBox*>(caixa)) c->setChecked(false);
      if (auto* g = d.findChild<QGroupBox*>(QString("grp") + caixa)) g->setEnabled(!nfe);
    }
  } else if (filtro == kTipo) {
    // The item list has its own fixed order.
    const bool analitica = Analitica(d);
    // The first choice is restored before the group is disabled, so a return to the summary starts
    // with the order by Destinatário.
    if (analitica)
      if (auto* b = d.findChild<QRadioButton*>(QString(kOrdenacao) + "_0")) b->setChecked(true);
    if (auto* g = d.findChild<QGroupBox*>(kOrdenacao)) g->setEnabled(!analitica);
  }
}

}  // namespace pedido_periodo

ReportDef DefRelPedidoPorPeriodo() {
  using namespace pedido_periodo;
  FiltroDef destinatario = Pesquisa(kDestinatario, "Filtrar Destinatário", "edtbtnCodExDestinatario",
                                    "edtNomeDestinatario", "TPessoa");
  destinatario.fixos = {{"CLIENTE", Variant("S")}};
  destinatario.falha = FalhaPesquisa::ErroAtencao;
  destinatario.textoNaoEncontrado = "Cliente não encontrado";
  destinatario.mantemAoDesmarcar = true;
  FiltroDef pdv = Pesquisa(kPdv, "Filtrar PDV", "btnPesquisaPDV", "edtPDV", "TPdv", "DESCRICAO");
  pdv.mantemAoDesmarcar = true;
  // Compara turns the position in this box's list into a comparison, so the default of 1 set below
  // stands for equal.
  FiltroDef desconto = ComparaValor(kDesconto, "Filtra Desconto", "cxCBoxDesconto", "cxSEditDesconto");
  FiltroDef acrescimo = ComparaValor(kAcrescimo, "Filtra Acréscimo", "cxCBoxAcrescimo", "cxSEditAcrescimo");
  // Nothing chosen compares as equal.
  desconto.padrao = acrescimo.padrao = 1;
  // The radio values are the codes compared with the columns: N or C for STATUS, R or N for
  // STATUSFINANCEIRO. The two checks cover a search box ticked without a valid key, whose value
  // would otherwise go into a condition. Filters moved into the chain must not be used after it.
  return DefRelatorio("TForm_Rel_PedidoPorPeriodo", "Pedido Por Período")
      .filtro(Periodo(kPeriodo, "dedtDataInicial", "dedtDataFinal", "Período"))
      .filtro(Radio(kStatus, "Status", {{"Normal", Variant("N")}, {"Cancelado", Variant("C")}}))
      .filtro(Radio(kFinanceiro, "Status Financeiro",
                    {{"Todos", {}}, {"Faturados", Variant("R")}, {"Não Faturados", Variant("N")}}))
      .filtro(Radio(kVinculo, "Documento Vinculado",
                    {{"Todos", {}}, {"Não Vinculado", 0}, {"NF-e", 1}, {"NFC-e", 2}}, 0, 2))
      .filtro(std::move(destinatario))
      .filtro(Radio(kTipo, "Tipo Relatório", {{"Sintético", 0}, {"Analítico", 1}}, 0, 2))
      .filtro(std::move(desconto))
      .filtro(std::move(pdv))
      .filtro(Turno(kTurno, "Filtrar Turno", "edtTurno"))
      .filtro(Radio(kTipoData, "Tipo Data", {{"Emissão Pedido", 0}, {"Abertura Turno", 1}}, 0, 2))
      .filtro(Opcao(kComplementos, "Filtrar Complementos"))
      .filtro(Radio(kOrdenacao, "Ordenar por:",
                    {{"Destinatário", 0}, {"Núm. Pedido", 1}, {"VL.Bruto", 2}, {"Dt. Emissão", 3}, {"VL. Líquido", 4}},
                    0, 2))
      .filtro(std::move(acrescimo))
      .checa(ChaveInvalida(kPdv, "").falha, "Selecione um PDV válido!")
      .checa(ChaveInvalida(kDestinatario, "").falha, "Selecione um Destinatário válido!")
      .campos({{"NUMEROPEDIDO", ftInteger},
               {"DESTINATARIOIDENTIFICADO", ftString, 1},
               {"CODDESTINATARIO", ftInteger},
               {"CODEXDESTINATARIO", ftInteger},
               {"NOMEDESTINATARIO", ftString, 60},
               {"DATAEMISSAO", ftDate},
               {"DATAENTREGA", ftDate},
               {"STATUS", ftString, 1},
               {"STATUSFINANCEIRO", ftString, 1},
               {"VINCULODOCUMENTO", ftInteger},
               {"VALORBRUTO", ftFloat},
               {"DESCONTO", ftFloat},
               {"VALORLIQUIDO", ftFloat},
               {"CODEMPRESA", ftInteger},
               {"VALORACRESCIMO", ftFloat},
               {"VINCULO_STR", ftString, 20},
               {"STATUS_STR", ftString, 20},
               {"STATUSFINANCEIRO_STR", ftString, 20}})
      .calculado("VINCULO_STR", Vinculo)
      .calculado("STATUS_STR",
                 [](const qv::data::DataSet& d) {
                   const std::string s = d.FieldByName("STATUS").AsString();
                   return Variant(s == "N" ? "Normal" : s == "C" ? "Cancelado" : "");
                 })
      .calculado("STATUSFINANCEIRO_STR",
                 [](const qv::data::DataSet& d) {
                   // The filter calls these same codes Faturados for R and Não Faturados for N. A
                   // code other than these two prints as blank.
                   const std::string s = d.FieldByName("STATUSFINANCEIRO").AsString();
                   return Variant(s == "N" ? "Não Recebido" : s == "R" ? "Recebido" : "");
                 })
      .layout("pprrelacaopedidosintetico", [] { return Sintetico(false); })
      .layout("pprrelacaopedidoanalitico", [] { return Analitico(false); })
      .layout("pprrelacaopedidosinteticocomplemento", [] { return Sintetico(true); })
      .layout("pprrelacaopedidoanaliticocomplemento", [] { return Analitico(true); })
      .variante(Variante(false, false))
      .variante(Variante(true, false))
      .variante(Variante(false, true))
      .variante(Variante(true, true))
      .aoMudar(AoMudar)
      .build();
}

}  // namespace qv::reports
