// The service invoice reports: "Relação Nota Fiscal Serviço" (the period's invoices received or
// issued) and "Entrada de Nota de Serviço" (the received service notes item by item per day or per
// supplier, per CFOP and CST, one line per note, and totals per CFOP).
#include "reports/Consulta.h"
#include "reports/framework/Form_Rel_Declarativo.h"
#include "reportwindows/fiscal/PecasDocumentosTransporte.h"
#include "reports/framework/RelatorioPadrao.h"
#include "reportwindows/janelas/RelatoriosJanelas.h"

#include <QCheckBox>

#include <string>
#include <tuple>
#include <vector>

namespace qv::reports {

namespace relacao_nota_servico_detail {

using namespace documentos_transporte;

using qv::data::ftDate;
using qv::data::ftFloat;
using qv::data::ftInteger;
using qv::data::ftString;
using qv::data::Variant;
using report::Align;
using report::Element;

// The mask has two sections split by a semicolon. The second is for negative amounts and puts the
// minus sign ahead of the `$`.
constexpr const char* kMoeda = "$#,0.00;-$#,0.00";
// The same mask with a space after the `$`. The totals of the note entry layouts use it, and so do
// the money columns of the two synthetic ones.
constexpr const char* kMoedaEspaco = "$ #,0.00;-$ #,0.00";

// Fixes Sum as the aggregate, so the caller chooses just the scope: Group for one day or supplier,
// Report for the whole run, Running for the page foot of LayoutCfopCst.
Element& Soma(report::Band& b, const std::string& nome, double x, double w, const std::string& campo,
              Element::Scope escopo, const std::string& formato, double y = 2) {
  return Agrega(b, nome, x, w, campo, Element::Aggregate::Sum, escopo, formato, y);
}

// The sum of `campo` under its column, `legenda` at its left.
void SomaSob(report::DataReport& r, report::Band& b, const std::string& sufixo, const std::string& legenda,
             const std::string& campo, Element::Scope escopo, const std::string& formato, double y = 2) {
  // The detail band must already hold its columns, so Colunas has to run before this. The position
  // comes from the column named after `campo`; when there is none the sum goes to the right
  // margin, 116 wide and ending 4 short of the content width.
  const Element* c = r.detail.Find("ppDBText" + campo);
  const double x = c ? c->x : r.frame.ContentWidth() - 120, w = c ? c->w : 116;
  // The caption ends 4 before the sum and is right-aligned against it: for a column at x = 600 it
  // runs from 410 to 596.
  b.Label("ppLabel" + sufixo, x - 190, y, 186, 14, legenda, Negrito(), Align::Right);
  // The sum has to stay the last element added. LayoutDetalhado and LayoutSinteticoCfop reach it
  // through `elements.back()` to change the field it adds up, and a label placed after it would be
  // changed instead.
  Soma(b, "ppDBCalc" + sufixo, x, w, campo, escopo, formato, y);
}

// The title band's line naming the form.
void Forma(report::DataReport& r, const std::string& forma) {
  // A frame with no title band gets no form line, and the layout goes on without it.
  if (report::Band* t = r.frame.FindBand("ppTitleBand")) {
    // The line sits at y 62 and is 14 high, so it ends at 76. The band is raised to at least 96 to
    // hold it, and a taller band keeps its height.
    t->height = std::max(t->height, 96.0);
    const double w = r.frame.ContentWidth();
    // The text is kept 30 mm clear of both edges, then centred in what is left.
    t->Label("ppLabelForma", report::MmToPx(30), 62, w - 2 * report::MmToPx(30), 14, forma,
             report::Font{"Segoe UI", 10, false, false}, Align::Center);
  }
}

// Lays captions and bound fields out on one line, from left to right. Each tuple is caption,
// field, field width and format. `x` is taken by value and serves as the cursor, so the caller's
// start position isn't changed.
void Pares(report::Band& b, double y, const std::vector<std::tuple<std::string, std::string, double, std::string>>& p,
           double x = 4) {
  for (const auto& [legenda, campo, largura, formato] : p) {
    if (!legenda.empty()) {
      // The caption is measured in the same bold font it is drawn with, plus 6 of air. With a text
      // width of 24 and x = 4, the field starts at 34; if that field is 20 wide, the next caption
      // starts at 62.
      const double lw = report::TextWidth(legenda, Negrito()) + 6;
      // The position is part of the name because entries without a field would otherwise share
      // one: the " - " and " = " of the note's footer both have an empty `campo` and differ only
      // by x.
      b.Label("ppLabel" + campo + std::to_string(static_cast<int>(x)), x, y, lw, 14, legenda, Negrito());
      x += lw;
    }
    // An entry with no field is a bare caption, such as the signs between the amounts. Its width
    // and format are ignored, and the cursor moves by the caption alone.
    if (campo.empty()) continue;
    // The label is created with no text and then bound to the field. No aggregate is set, so it
    // shows a row's own value and not a sum.
    Element& e = b.Label("ppDBText" + campo, x, y, largura, 14, "", Negrito());
    e.field = campo;
    e.format = formato;
    x += largura + 8;
  }
}

// One function for both kinds of invoice, since they share the title's stem and the net total. The
// field names in the columns must be among the `campos` of the matching variant in
// DefRelRelacaoNFS.
report::DataReport LayoutNfs(bool entrada) {
  report::DataReport r =
      ppRelatorio(entrada ? "Relação Nota Fiscal Serviço Entrada" : "Relação Nota Fiscal Serviço Emissão");
  const auto d = Align::Right;
  // Received invoices show the supplier, the entry date, the CFOP and a discount. Issued ones show
  // the client and the deductions, and have no entry date or CFOP column.
  if (entrada)
    Colunas(r, {{"Nº NFs", "NUMERONFSE", 0.8},
                {"Série", "SERIENFSE", 0.4},
                {"Emissão", "DATAEMISSAO", 0.8, "dd/mm/yyyy"},
                {"Entrada", "DATAENTRADA", 0.8, "dd/mm/yyyy"},
                {"Fornecedor", "NOMEFORNECEDOR", 2.2},
                {"Cfop", "CFOPNFSE", 0.5},
                {"Valor Bruto", "VALORTOTAL", 0.9, kMoeda, d},
                {"Desconto", "VALORDESCONTO", 0.9, kMoeda, d},
                {"Valor Líquido", "VALORLIQUIDO", 0.9, kMoeda, d}});
  else
    Colunas(r, {{"Nº NFs", "NUMERONFSE", 0.8},
                {"Série", "SERIENFSE", 0.4},
                {"Emissão", "DATAEMISSAO", 0.8, "dd/mm/yyyy"},
                {"Tomador", "NOMETOMADOR", 2.6},
                {"Valor Bruto", "VALORTOTAL", 0.9, kMoeda, d},
                {"Deduções", "VALORDEDUCAO", 0.9, kMoeda, d},
                {"Valor Líquido", "VALORLIQUIDO", 0.9, kMoeda, d}});
  // Only the net value is totalled; the gross, the discount and the deductions are shown per
  // invoice without a sum.
  ResumoTotais(r, {"VALORLIQUIDO"}, "Total Geral", kMoeda);
  return r;
}

// The two lists differ in one caption, "Frete" or "Valor Frete". Both are built on the first call
// and kept in statics, so the reference returned stays valid for the rest of the run.
const std::vector<TColuna>& ColunasItem(bool freteCurto) {
  static const auto montar = [](bool curto) {
    const auto d = Align::Right;
    return std::vector<TColuna>{{"Item", "CONTROLEITEM", 0.4},
                                {"Código", "CODIGOLSTEX", 0.5},
                                {"Serviço", "DESCRICAOSERVICO", 2.4},
                                {"CFOP", "CFOP", 0.5},
                                {"CST ICMS", "DESCRICAOCSTICMS", 0.5},
                                {"Alíquota", "ALIQUOTA", 0.6, "#,0.00;-#,0.00", d},
                                {"Valor Bruto", "VALORBRUTOITEM", 0.9, kMoeda, d},
                                {"Outros Valores", "OUTROSVALORES", 0.9, kMoeda, d},
                                {curto ? "Frete" : "Valor Frete", "VALORFRETE", 0.9, kMoeda, d},
                                {"Desconto", "DESCONTOITEM", 0.9, kMoeda, d},
                                {"Valor Item", "VALORTOTALITEM", 0.9, kMoeda, d}};
  };
  // `montar` is declared above these two because their initialisers call it.
  static const std::vector<TColuna> longo = montar(false), curto = montar(true);
  return freteCurto ? curto : longo;
}

// The items under their note, the notes under their day or supplier; each with its sum of the
// item nets.
report::DataReport LayoutDetalhado(bool porData) {
  TOpcoesQuadro o;
  o.paisagem = true;
  report::DataReport r =
      ppRelatorio(porData ? "Relação de Entrada de NFS Detalhada" : "Relação Entrada de NFS Detalhada", o);
  Forma(r, porData ? "Analítico por Data" : "Analítico por Fornecedor");
  // The columns come before any SomaSob, which looks up the place of VALORTOTALITEM among them.
  // The supplier form takes the short freight caption.
  Colunas(r, ColunasItem(!porData));
  const double w = r.frame.ContentWidth();
  // The outer group breaks on the day or on the supplier's name. The rows must arrive sorted that
  // way, or the same day or supplier would open more than one group; the two analytic variants
  // each pass their own ORDER BY for this.
  report::Group& g = AdicionaGrupo(r, porData ? "DATAEMISSAO" : "NOMEFORNECEDOR", "");
  // Only the supplier form asks for groups to be kept together; by day both the outer and the
  // inner group may split across pages.
  g.keepTogether = !porData;
  // Keeps just the first element AdicionaGrupo put in the header. The label added next takes the
  // place of the rest.
  g.header.elements.resize(1);
  // This label shows the group's key: centred and formatted as a date by day, left-aligned and
  // unformatted by supplier.
  Element& cabeca = g.header.Label("ppDBTextGrupoExterno", 4, 2, w - 8, 14, "", Negrito(),
                                   porData ? Align::Center : Align::Left);
  cabeca.field = porData ? "DATAEMISSAO" : "NOMEFORNECEDOR";
  if (porData) cabeca.format = "dd/mm/yyyy";
  // The footer is emptied first so that the sum below is the only one in it.
  g.footer.elements.clear();
  SomaSob(r, g.footer, "TotalGrupo", porData ? "ValorTotal Data Emissão:" : "Valor Total Fornecedor:",
          "VALORTOTALITEM", Element::Scope::Group, kMoedaEspaco);
  // SomaSob places the sum under the VALORTOTALITEM column, and then the field is switched to
  // TOTALSERVICOAUXILIAR. Passing that field to SomaSob directly would find no column of its name,
  // and the total would land at the right margin.
  g.footer.elements.back().field = "TOTALSERVICOAUXILIAR";
  // The work on the outer group is finished before this call, so no reference to it is used after
  // another group is added. The inner group breaks on the note number.
  report::Group& n = AdicionaGrupo(r, "NUMERONSE", "");
  n.keepTogether = !porData;
  n.header.elements.resize(1);
  // The header leaves out what the outer group already shows: by day it names the supplier and not
  // the issue date, by supplier it gives the issue date and not the name.
  if (porData)
    Pares(n.header, 2, {{"Mod:", "MODELO", 20, {}}, {"Série:", "SERIE", 24, {}}, {"Nº:", "NUMERONSE", 60, {}},
                        {"Entrada:", "DATAENTRADA", 60, "dd/mm/yyyy"}, {"Fornecedor:", "CODEXFORNECEDOR", 40, {}},
                        {"", "NOMEFORNECEDOR", 200, {}}, {"Chave:", "CHAVEACESSO", 260, {}}});
  else
    Pares(n.header, 2, {{"Mod:", "MODELO", 20, {}}, {"Série:", "SERIE", 24, {}}, {"Nº:", "NUMERONSE", 60, {}},
                        {"Emissão:", "DATAEMISSAO", 60, "dd/mm/yyyy"}, {"Entrada:", "DATAENTRADA", 60, "dd/mm/yyyy"},
                        {"Chave:", "CHAVEACESSO", 260, {}}});
  n.footer.elements.clear();
  // Reads as a sum on one line, gross - discount = note value, starting at mid page. The three
  // amounts are the note's own fields, not aggregates over its items, so they don't depend on how
  // many items the note has.
  Pares(n.footer, 2, {{"Total Bruto:", "VALORSERVICO", 80, kMoedaEspaco}, {" - ", "", 0, {}},
                      {"Desconto:", "VALORDESCONTOSERVICO", 80, kMoedaEspaco}, {" = ", "", 0, {}},
                      {"Valor da nota:", "VALORSERVICOLIQUIDO", 80, kMoedaEspaco}},
        w / 2);
  report::Band s = Resumo(r);
  // The y of 5 in place of the default 2 sets the total lower in the summary band.
  SomaSob(r, s, "TotalGeral", porData ? "Valor Total Geral:" : "ValorTotal Geral:", "VALORTOTALITEM",
          Element::Scope::Report, kMoedaEspaco, 5);
  // The same switch as in the group footer, so the grand total adds the same field as the group
  // totals above it.
  s.elements.back().field = "TOTALSERVICOAUXILIAR";
  // The summary is moved into the report once it is complete; `s` must not be used after this.
  r.summary = std::move(s);
  return r;
}

// One row per CFOP, CST and rate. There is no summary at the end of the report: the totals stand
// in a band at the foot of the page, built by hand below.
report::DataReport LayoutCfopCst() {
  TOpcoesQuadro o;
  o.paisagem = true;
  report::DataReport r = ppRelatorio("Entrada de Notas de Serviço - CFOP e CST", o);
  Forma(r, "CST e CFOP");
  const auto d = Align::Right;
  Colunas(r, {{"CFOP", "CFOP", 0.6},
              {"CST", "DESCRICAOCSTICMS", 0.5},
              {"Alíquota", "ALIQUOTA", 0.6, " #,0.00;- #,0.00", d},
              {"Valor Bruto", "VALORBRUTOITEM", 1, kMoeda, d},
              {"Outros Valores", "OUTROSVALORES", 1, kMoeda, d},
              {"Valor Frete", "VALORFRETE", 1, kMoeda, d},
              {"Desconto", "DESCONTOITEM", 1, kMoeda, d},
              {"Valor", "VALORTOTALITEM", 1, kMoeda, d}});
  // At every page's foot, the sums from the first row on.
  report::Band p;
  p.name = "ppPageSummaryBand";
  p.kind = report::BandKind::Summary;
  p.height = report::MmToPx(6);
  p.Line(0, 1, r.frame.ContentWidth(), 1);
  // Each caption and sum pair takes a slot of 240. The first caption runs from 4 to 104 and its
  // sum from 108 to 218; the next slots start at 244 and 484, and the last sum ends at 698.
  double x = 4;
  for (const auto& [legenda, campo] : std::vector<std::pair<std::string, std::string>>{
           {"Total Itens:", "VALORTOTALITEM"}, {"Desconto Notas:", "DESCONTONOTA"}, {"Total Notas:", "TOTALSERVICONOTA"}}) {
    p.Label("ppLabel" + campo, x, 5, 100, 14, legenda, Negrito(), Align::Right);
    // Running scope makes the last page's figure the total of the whole report. DESCONTONOTA and
    // TOTALSERVICONOTA have no column in this layout, so the query's variant must declare them for
    // these sums.
    Soma(p, "ppDBCalc" + campo, x + 104, 110, campo, Element::Scope::Running, kMoedaEspaco, 5);
    x += 240;
  }
  r.pageSummary = std::move(p);
  return r;
}

// The note list has no groups: each row carries the note's own totals, and the summary adds a
// count of the notes to the sum of their net values.
report::DataReport LayoutSintetico() {
  TOpcoesQuadro o;
  o.paisagem = true;
  report::DataReport r = ppRelatorio("Relação Entrada de Notas de Serviço", o);
  Forma(r, "Sintético");
  const auto d = Align::Right;
  Colunas(r, {{"Mod.", "MODELO", 0.4},
              {"Série", "SERIE", 0.4},
              {"Número", "NUMERONSE", 0.7},
              {"Emissão", "DATAEMISSAO", 0.7, "dd/mm/yyyy"},
              {"Entrada", "DATAENTRADA", 0.7, "dd/mm/yyyy"},
              {"Chave", "CHAVEACESSO", 2.6},
              {"Fornecedor", "NOMEFORNECEDOR", 2},
              {"Valor Bruto", "VALORSERVICO", 0.9, kMoedaEspaco, d},
              {"Desconto", "VALORDESCONTOSERVICO", 0.9, kMoedaEspaco, d},
              {"Valor", "VALORSERVICOLIQUIDO", 0.9, kMoedaEspaco, d}});
  report::Band s = Resumo(r);
  s.Label("ppLabelQuantidadeNF", 4, 5, 150, 14, "Quantidade de NF Total:", Negrito());
  Element& n = s.Label("ppDBCalcQuantidadeNF", 154, 5, 60, 14, "", Negrito());
  // Counts rows and has no field bound. That equals the number of notes as long as the query
  // returns one row for each.
  n.aggregate = Element::Aggregate::Count;
  n.scope = Element::Scope::Report;
  n.format = "#,0;-#,0";
  // VALORSERVICOLIQUIDO has a column here, so the sum finds its place by itself and its field
  // needs no switch.
  SomaSob(r, s, "TotalGeral", "Total Geral:", "VALORSERVICOLIQUIDO", Element::Scope::Report, kMoedaEspaco, 5);
  r.summary = std::move(s);
  return r;
}

// The only layout of the note entry report built without the landscape option, as it has just four
// columns.
report::DataReport LayoutSinteticoCfop() {
  report::DataReport r = ppRelatorio("Relação Entrada de NFS");
  Forma(r, " Sintético por CFOP");
  const auto d = Align::Right;
  Colunas(r, {{"Cfop", "CFOP", 0.6},
              {"Valor Bruto", "VALORBRUTOITEM", 1, kMoedaEspaco, d},
              {"Desconto", "DESCONTOITEM", 1, kMoedaEspaco, d},
              {"Valor", "VALORTOTALITEM", 1, kMoedaEspaco, d}});
  report::Band s = Resumo(r);
  SomaSob(r, s, "TotalGeral", "Total Geral:", "VALORTOTALITEM", Element::Scope::Report, kMoedaEspaco, 5);
  // The sum is placed under "Valor" but adds TOTALSERVICONOTA, so the grand total is not bound to
  // equal the sum of the VALORTOTALITEM figures printed above it.
  s.elements.back().field = "TOTALSERVICONOTA";
  r.summary = std::move(s);
  return r;
}

// Builds the choices of the model filter. The code stands in the text as well as in the key, so 57
// reads "57 - Conhecimento de Transporte Eletrônico" while 57 alone is what gets compared with
// MODELO.
std::vector<ItemLista> Modelos() {
  static const std::vector<std::pair<int, const char*>> m = {
      {0, "Nota Fiscal de Serviço Eletrônica"},
      {6, "Nota Fiscal/Conta de Energia Elétrica"},
      {7, "Nota Fiscal de Serviço de Transporte"},
      {8, "Conhecimento de Transporte Rodoviário de Cargas"},
      {9, "Conhecimento de Transporte Aquaviário de Cargas"},
      {10, "Conhecimento Transporte Aéreo"},
      {11, "Conhecimento de Transporte Ferroviário de Cargas"},
      {13, "Bilhete de Passagem Rodoviário"},
      {14, "Bilhete de Passagem Aquaviário"},
      {15, "Bilhete e Nota de Bagagem"},
      {16, "Bilhete de Passagem Ferroviário"},
      {17, "Despacho de Transporte"},
      {18, "Resumo de Movimento Diário"},
      {20, "Ordem de Coleta de Cargas"},
      {21, "Nota Fiscal de Serviço de Comunicação"},
      {22, "Nota Fiscal de Serviço de Telecomunicações"},
      {23, "Guia Nacional de Recolhimento de Tributos Estaduais - GNRE"},
      {24, "Autorização de Carregamento e Transporte"},
      {25, "Manifesto de Carga"},
      {26, "Conhecimento de Transporte Multimodal de Cargas"},
      {27, "Nota Fiscal de Serviço de Transporte Ferroviário"},
      {28, "Nota Fiscal/Conta de Gás"},
      {29, "Nota Fiscal/Conta de Água"},
      {57, "Conhecimento de Transporte Eletrônico"},
      {67, "Conhecimento de Transporte Eletrônico OS"}};
  // The table is static, but the list is made anew on each call and returned by value, so the
  // filter can own it.
  std::vector<ItemLista> itens;
  for (const auto& [modelo, descricao] : m) itens.push_back({std::to_string(modelo) + " - " + descricao, modelo});
  return itens;
}

}  // namespace relacao_nota_servico_detail

// Defines the invoice report: one period, one company and an optional person, with two variants
// chosen by the "Tipo" radio. Each variant has its own query, field list and layout.
ReportDef DefRelRelacaoNFS() {
  using namespace relacao_nota_servico_detail;
  // These names tie the filters, the bindings and the change handler together. They point to
  // string literals, so the lambdas that copy the pointers can still use them after this function
  // has returned.
  constexpr const char* kPeriodo = "grpPeriodo";
  constexpr const char* kTipo = "rgTipoNfs";
  constexpr const char* kPessoa = "cbFiltroFornecedorTomador";
  FiltroDef pessoa = Pesquisa(kPessoa, "Filtra Fornecedor/Tomador", "edtbtnCodExFornecedorTomador",
                              "edtNomeFornecedorTomador", "TPessoa");
  pessoa.ocultaGrupo = true;
  pessoa.grupo = "gbFornecedorTomador";
  pessoa.enterVazioAbre = true;
  // Suppliers for received invoices, clients for issued ones; a code of neither opens the window over
  // every person.
  pessoa.fixosDoDialogo = [kTipo](Estado e) {
    // The radio is read when the lambda is called, not when the report is defined, so the
    // restriction follows the current choice: index 0 gives FORNECEDOR = "S", index 1 gives
    // CLIENTE = "S".
    return std::vector<std::pair<std::string, qv::data::Variant>>{
        {e.Indice(kTipo) == 0 ? "FORNECEDOR" : "CLIENTE", qv::data::Variant("S")}};
  };
  pessoa.dialogoFixo = false;
  // Builds both variants, which differ in the radio value, the person column, the query, the
  // fields and the layout. It captures by reference and is called only inside this function, so
  // nothing it refers to is gone by then.
  auto variante = [&](bool entrada) {
    VarianteDef v;
    v.quando = RadioIgual(kTipo, entrada ? 0 : 1);
    // The bindings with an empty condition apply on every run; the person is bound only while its
    // box is ticked. The column is CODFORNECEDOR or CODTOMADOR to suit the query of the variant.
    v.ligacoes = {
        {{}, "DATAEMISSAO", ftDate, qv::core::tcBetween, Inicio(kPeriodo), Fim(kPeriodo)},
        {{}, "CODEMPRESA", ftInteger, qv::core::tcIgual, Empresa(), {}},
        {Marcado(kPessoa), entrada ? "CODFORNECEDOR" : "CODTOMADOR", ftInteger, qv::core::tcIgual, Chave(kPessoa), {}},
    };
    if (entrada) {
      // The query takes no filter value from the state, since the bindings above carry them.
      v.membro = [](TConsulta& q, qv::data::DataSet& cds, Estado) { return q.Rel_RelacaoNFSEntrada(cds); };
      // The number and series are strings for received invoices and integers for issued ones, so
      // the two field lists can't be merged.
      v.campos = {{"NUMERONFSE", ftString, 20},   {"SERIENFSE", ftString, 3},     {"DATAEMISSAO", ftDate},
                  {"DATAENTRADA", ftDate},        {"CODFORNECEDOR", ftInteger},   {"CODEXFORNECEDOR", ftInteger},
                  {"NOMEFORNECEDOR", ftString, 60}, {"CODCFOPNFSE", ftInteger},   {"CFOPNFSE", ftString, 5},
                  {"VALORTOTAL", ftFloat},        {"VALORDESCONTO", ftFloat},     {"VALORLIQUIDO", ftFloat},
                  {"CODEMPRESA", ftInteger}};
      // The name must match, letter for letter, one passed to `.layout` below. The issued layout
      // is spelt with a small r in both places.
      v.layout = "pprRelacaoNFSEntrada";
    } else {
      v.membro = [](TConsulta& q, qv::data::DataSet& cds, Estado) { return q.Rel_RelacaoNFSEmissao(cds); };
      v.campos = {{"NUMERONFSE", ftInteger},     {"SERIENFSE", ftInteger},   {"DATAEMISSAO", ftDate},
                  {"CODTOMADOR", ftInteger},     {"CODEXTOMADOR", ftInteger}, {"NOMETOMADOR", ftString, 60},
                  {"VALORTOTAL", ftFloat},       {"VALORDEDUCAO", ftFloat},  {"VALORLIQUIDO", ftFloat},
                  {"CODEMPRESA", ftInteger}};
      v.layout = "pprrelacaoNFSemissao";
    }
    v.titulo = "Relação Nota Fiscal Serviço";
    v.legendas = {{"ppLabelFiltrosRelatorio", {PeriodoAte(kPeriodo)}, ""}};
    return v;
  };
  return DefRelatorio("TForm_Rel_Relacao_NFS", "Relação Nota Fiscal Serviço")
      .vazio(SemResultado::CaixaRelatorio)
      .filtro(Periodo(kPeriodo, "dedtDataInicial", "dedtDataFinal", "Período"))
      .filtro(Radio(kTipo, "Tipo", {{"Entrada", 0}, {"Emissão", 1}}, 0, 2))
      .filtro(std::move(pessoa))
      .layout("pprRelacaoNFSEntrada", [] { return LayoutNfs(true); })
      .layout("pprrelacaoNFSemissao", [] { return LayoutNfs(false); })
      .variante(variante(true))
      .variante(variante(false))
      // Another kind of invoice is another person: the pick goes.
      .aoMudar([kTipo, kPessoa](TForm_Rel_Declarativo& d, const std::string& filtro) {
        // Runs for the other filters too, and must return for them, or changing the period would
        // drop the chosen person as well.
        if (filtro != kTipo) return;
        // `findChild` gives null when the form has no such box, and then there is nothing to
        // clear. Unticking is enough, because the person's binding depends on the tick.
        if (auto* c = d.findChild<QCheckBox*>(kPessoa)) c->setChecked(false);
      })
      .build();
}

// Defines the note entry report: five forms over one set of filters. The "Tipo Relatório" radio
// picks the variant, and that variant names the query to run, the fields it yields and the layout
// that prints them.
ReportDef DefRelNotaServicoEntrada() {
  using namespace relacao_nota_servico_detail;
  constexpr const char* kPeriodo = "grpPeriodo";
  constexpr const char* kTipo = "rgTipoRelatorio";
  constexpr const char* kData = "rgTipoData";
  constexpr const char* kFornecedor = "chkFiltrarFornecedor";
  constexpr const char* kCfop = "chkCFOP";
  constexpr const char* kCst = "chkCST";
  constexpr const char* kModelo = "chkModelo";
  FiltroDef fornecedor = Pesquisa(kFornecedor, "Filtrar Fornecedor", "btnPesquisaFornecedor", "edtFornecedor", "TPessoa");
  // A fixed value here, unlike in the invoice report, because the person is a supplier in each of
  // the five forms.
  fornecedor.fixos = {{"FORNECEDOR", Variant("S")}};
  fornecedor.limpaAntes = true;
  fornecedor.enterVazioIgnora = true;
  fornecedor.limpaAoCancelar = true;
  // The combo is created with an empty list and gets its source on the next line; the CST filter
  // below is made the same way.
  FiltroDef cfop = ComboClasse(kCfop, "Filtrar CFOP", "cmbCfop", {});
  cfop.fonte = FonteCfop("CFOP", "E");
  FiltroDef cst = ComboClasse(kCst, "Filtrar CST", "cmbCST", {});
  cst.fonte = FonteAuxiliar("CST.XML", "TCst", "CST", {"CST"});
  FiltroDef modelo = ComboLista(kModelo, "Filtrar Modelo", "dblcbModelo", Modelos());

  // Shared by both analytic variants, whose rows differ only in order. Counted in this list, "
  // ORDER BY 1,3,11 " means issue date, number and supplier name, and " ORDER BY 11,1,2,3 " puts
  // the name first, so fields should not be moved here without a look at those clauses.
  // TOTALSERVICOAUXILIAR has no column and only feeds the totals.
  const std::vector<CampoDef> itens = {
      {"DATAEMISSAO", ftDate},         {"DATAENTRADA", ftDate},          {"NUMERONSE", ftString, 20},
      {"CHAVEACESSO", ftString, 44},   {"SERIE", ftString, 3},           {"MODELO", ftInteger},
      {"VALORSERVICO", ftFloat},       {"VALORDESCONTOSERVICO", ftFloat}, {"VALORSERVICOLIQUIDO", ftFloat},
      {"CODEXFORNECEDOR", ftInteger},  {"NOMEFORNECEDOR", ftString, 60}, {"CONTROLEITEM", ftInteger},
      {"CODIGOLSTEX", ftString, 5},    {"DESCRICAOSERVICO", ftString, 60}, {"CFOP", ftString, 5},
      {"ALIQUOTA", ftFloat},           {"VALORBRUTOITEM", ftFloat},      {"VALORFRETE", ftFloat},
      {"OUTROSVALORES", ftFloat},      {"DESCONTOITEM", ftFloat},        {"VALORTOTALITEM", ftFloat},
      {"DESCRICAOCSTICMS", ftString, 2}, {"TOTALSERVICOAUXILIAR", ftFloat}};
  // `forma` is both the radio value that selects the variant and the test for the CFOP column.
  // `campos` is taken by value, so `itens` can be passed twice and each variant gets its own copy
  // to move from.
  auto variante = [&](int forma, Membro membro, std::vector<CampoDef> campos, const char* layout) {
    VarianteDef v;
    v.quando = RadioIgual(kTipo, forma);
    // Of the two period bindings just one applies, because the "Tipo Data" radio is on either 0 or
    // 1. The CFOP is matched with CFOPNOTA for the list of notes, form 3, and with CFOPITEM for
    // the other four. The remaining filters apply only when ticked.
    v.ligacoes = {
        {{}, "CODEMPRESA", ftInteger, qv::core::tcIgual, Empresa(), {}},
        {RadioIgual(kData, 0), "DATAEMISSAO", ftDate, qv::core::tcBetween, Inicio(kPeriodo), Fim(kPeriodo)},
        {RadioIgual(kData, 1), "DATAENTRADA", ftDate, qv::core::tcBetween, Inicio(kPeriodo), Fim(kPeriodo)},
        {Marcado(kModelo), "MODELO", ftInteger, qv::core::tcIgual, ChaveCombo(kModelo), {}},
        {Marcado(kFornecedor), "CODFORNECEDOR", ftInteger, qv::core::tcIgual, Chave(kFornecedor), {}},
        {Marcado(kCfop), forma == 3 ? "CFOPNOTA" : "CFOPITEM", ftString, qv::core::tcIgual, ChaveCombo(kCfop), {}},
        {Marcado(kCst), "DESCRICAOCSTICMS", ftString, qv::core::tcIgual, ChaveCombo(kCst), {}},
    };
    v.membro = std::move(membro);
    v.campos = std::move(campos);
    v.layout = layout;
    v.titulo = "Nota de Serviço de Entrada";
    v.legendas = {{"ppLabelFiltrosRelatorio", {PeriodoAte(kPeriodo)}, ""}};
    return v;
  };
  // The radio values 0 to 4 must agree with the first argument of the five variants, and each
  // variant's layout name with one of the five `.layout` names, the accent in "Sintético"
  // included.
  return DefRelatorio("TForm_Rel_NotaServicoEntrada", "Entrada de Notas de Serviço")
      .vazio(SemResultado::Advertencia)
      .filtro(Periodo(kPeriodo, "dedtDataInicial", "dedtDataFinal", "Período"))
      .filtro(Radio(kTipo, "Tipo Relatório",
                    {{"Analítico por Data", 0},
                     {"Analítico por Fornecedor", 1},
                     {"CFOP e CST", 2},
                     {"Sintético", 3},
                     {"Sintético por CFOP", 4}},
                    0, 2))
      .filtro(Radio(kData, "Tipo Data", {{"Emissão", 0}, {"Entrada", 1}}, 0, 2))
      .filtro(std::move(fornecedor))
      .filtro(std::move(cfop))
      .filtro(std::move(cst))
      .filtro(std::move(modelo))
      .layout("ppEntradaNotaServicoDetalhadoPorData", [] { return LayoutDetalhado(true); })
      .layout("ppEntradaNotaServicoDetalhadoPorFornecedor", [] { return LayoutDetalhado(false); })
      .layout("ppEntradaNotaServicoCFOPCST", LayoutCfopCst)
      .layout("ppRelatorioEntradaNotaServicoSintético", LayoutSintetico)
      .layout("ppEntradaNotaServicoSinteticoDetCFOP", LayoutSinteticoCfop)
      .variante(variante(
          0, [](TConsulta& q, qv::data::DataSet& c, Estado) { return q.NotaServicoEntradaDetalhado(c, " ORDER BY 1,3,11 "); },
          itens, "ppEntradaNotaServicoDetalhadoPorData"))
      .variante(variante(
          1, [](TConsulta& q, qv::data::DataSet& c, Estado) { return q.NotaServicoEntradaDetalhado(c, " ORDER BY 11,1,2,3 "); },
          itens, "ppEntradaNotaServicoDetalhadoPorFornecedor"))
      .variante(variante(
          2, [](TConsulta& q, qv::data::DataSet& c, Estado) { return q.NotaServicoEntradaCFOPCST(c); },
          {{"CFOP", ftString, 5}, {"DESCRICAOCSTICMS", ftString, 2}, {"ALIQUOTA", ftFloat}, {"VALORBRUTOITEM", ftFloat},
           {"OUTROSVALORES", ftFloat}, {"VALORFRETE", ftFloat}, {"DESCONTOITEM", ftFloat}, {"VALORTOTALITEM", ftFloat},
           {"DESCONTONOTA", ftFloat}, {"TOTALSERVICONOTA", ftFloat}},
          "ppEntradaNotaServicoCFOPCST"))
      .variante(variante(
          3, [](TConsulta& q, qv::data::DataSet& c, Estado) { return q.NotaServicoEntradaSintetico(c); },
          {{"DATAEMISSAO", ftDate}, {"DATAENTRADA", ftDate}, {"NUMERONSE", ftString, 20}, {"CHAVEACESSO", ftString, 44},
           {"SERIE", ftString, 3}, {"MODELO", ftInteger}, {"VALORSERVICO", ftFloat}, {"VALORDESCONTOSERVICO", ftFloat},
           {"VALORSERVICOLIQUIDO", ftFloat}, {"NOMEFORNECEDOR", ftString, 60}},
          "ppRelatorioEntradaNotaServicoSintético"))
      .variante(variante(
          4, [](TConsulta& q, qv::data::DataSet& c, Estado) { return q.NotaServicoEntradaSinteticoDetCFOP(c); },
          {{"VALORBRUTOITEM", ftFloat}, {"VALORFRETE", ftFloat}, {"OUTROSVALORES", ftFloat}, {"DESCONTOITEM", ftFloat},
           {"VALORTOTALITEM", ftFloat}, {"CFOP", ftString, 5}, {"DESCONTONOTA", ftFloat}, {"TOTALSERVICONOTA", ftFloat}},
          "ppEntradaNotaServicoSinteticoDetCFOP"))
      .build();
}

}  // namespace qv::reports
