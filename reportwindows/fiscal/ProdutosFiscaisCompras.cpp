// "Relação de Compra de Produtos por Fornecedor": the products bought from each supplier, summed per
// supplier and product or listed per invoice, at the average cost or at each purchase's unit cost;
// "Relação de Compra de Produto Por Período": the quantity of each product bought and its average cost.
#include "reports/Consulta.h"
#include "reports/framework/Form_Rel_Declarativo.h"
#include "reports/framework/RelatorioPadrao.h"
#include "reportwindows/janelas/RelatoriosJanelas.h"

#include <tuple>

namespace qv::reports {

namespace produtos_fiscais_compras {

using qv::data::ftDate;
using qv::data::ftFloat;
using qv::data::ftInteger;
using qv::data::ftString;
using qv::data::Variant;
using report::Align;

// The part after the semicolon is the mask for negative amounts, which puts the minus ahead of the
// $ sign. Money shows two decimals and quantities three, and both reports in this namespace share
// the two masks.
constexpr const char* kMoeda = "$#,0.00;-$#,0.00";
constexpr const char* kQuantidade = "#,0.000;-#,0.000";
// These names tie a filter to the code that reads it: the same constant creates the filter in the
// dialog and is passed to Marcado, Inicio, Fim, Chave or Indice in the bindings and legends.
// Changing a name in one place only would cut that tie, so go through the constants.
constexpr const char* kEmissao = "cbFiltraDataEmissao";
constexpr const char* kEntrada = "cbFiltraDataEntrada";
constexpr const char* kProduto = "cbFiltraProduto";
constexpr const char* kFornecedor = "cbFiltraFornecedor";
constexpr const char* kFabricante = "cbFiltraFabricante";
constexpr const char* kSubGrupo = "cbFiltraSubGrupo";
constexpr const char* kTags = "cbFiltroTags";
constexpr const char* kCusto = "rgTipoCusto";
constexpr const char* kTipo = "rgTipoRelatorio";

// Captions and sums of the quantity and value under their columns, with the count on the left.
void Totais(report::DataReport& r, report::Band& b, report::Element::Scope escopo) {
  const report::Font negrito{"Segoe UI", 8, true, false};
  // The band may already hold elements, as a group footer from AdicionaGrupo can, so it is emptied
  // first to keep them from printing among these totals.
  b.elements.clear();
  b.height = report::MmToPx(5);
  b.Label("ppLabelTotalRegistros", 4, 2, 100, 14, "Total Registros:", negrito);
  // A count needs no field: the text stays empty and the aggregate fills it. The scope comes from
  // the caller, so the same code counts the rows of one supplier or of the whole report.
  report::Element& n = b.Label("ppDBCalcTotalRegistros", 104, 2, 50, 14, "", negrito);
  n.aggregate = report::Element::Aggregate::Count;
  n.scope = escopo;
  // The first entry spells out std::tuple so that the second, a bare braced list, can take its
  // type.
  for (const auto& [campo, legenda, formato] :
       {std::tuple{"QUANTIDADEENTRADA", "Quantidade Total:", kQuantidade}, {"VALORTOTAL", "Valor Total:", kMoeda}}) {
    // The column's element is looked up by name in the detail band and used straight away, so
    // Colunas must already have run and both QUANTIDADEENTRADA and VALORTOTAL must be among the
    // columns.
    const report::Element* coluna = r.detail.Find(std::string("ppDBText") + campo);
    // The caption ends 4 units short of the column: for a column at x = 500 it runs from 388 to
    // 496. The sum then takes the column's own x and width, right-aligned, so its digits line up
    // with those above it.
    b.Label(std::string("ppLabel") + campo, coluna->x - 112, 2, 108, 14, legenda, negrito, Align::Right);
    report::Element& e = b.Label(std::string("ppDBCalc") + campo, coluna->x, 2, coluna->w, 14, "", negrito, Align::Right);
    e.field = campo;
    e.format = formato;
    e.aggregate = report::Element::Aggregate::Sum;
    e.scope = escopo;
  }
}

// Builds one of the four layouts from two flags. The order matters: the columns come first,
// because Totais places its sums by them, then the supplier group with its footer, then the
// summary band.
report::DataReport Layout(bool analitico, bool custoMedio) {
  TOpcoesQuadro o;
  // The analytic layout has ten columns against eight in the synthetic one, so it alone is laid
  // out in landscape. This is set before ppRelatorio, and the content width used below is read
  // from the report that it returns.
  o.paisagem = analitico;
  report::DataReport r = ppRelatorio("Relação Compra Produtos por Fornecedor", o);
  const double w = r.frame.ContentWidth();
  // The subtitle occupies 62 to 76 from the top of the band, so the band is made at least 96 high;
  // a taller one keeps its height. A report without a title band simply gets no subtitle.
  if (report::Band* t = r.frame.FindBand("ppTitleBand")) {
    t->height = std::max(t->height, 96.0);
    t->Label("ppLabelSubtitulo", report::MmToPx(30), 62, w - 2 * report::MmToPx(30), 14,
             std::string(analitico ? "Analítico" : "Sintético") + (custoMedio ? " - Custo Médio" : " - Custo Unitário"),
             report::Font{"Segoe UI", 10, false, false}, Align::Center);
  }
  const auto d = Align::Right;
  std::vector<TColuna> colunas;
  if (analitico) colunas = {{"Data Entrada", "DATAENTRADA", 1}, {"Número NF", "NUMERONF", 0.9}};
  // Only the caption changes with the cost type. The field is VALORUNITARIO in all four layouts,
  // and the query that the variant calls decides whether it holds the average or the purchase's
  // own cost.
  const char* unitario = analitico ? (custoMedio ? "Valor Médio" : "Valor Unitário") : (custoMedio ? "Vl Médio" : "Vl Unitário");
  for (const TColuna& c : std::vector<TColuna>{
           {"Código", "CODEXTPRODUTO", 0.8},
           {"Cód Produto Forn.", "CODPROFORNECEDOR", 1.1},
           {"Descrição", "DESCRICAO", analitico ? 2.6 : 2.2},
           {analitico ? "Valor Venda" : "Vl Venda", "VALORVENDA", 1, kMoeda, d},
           {unitario, "VALORUNITARIO", 1, kMoeda, d},
           {"Quantidade", "QUANTIDADEENTRADA", 1, kQuantidade, d},
           {"Quant. Atual", "QUANTATUAL", 1, kQuantidade, d},
           {analitico ? "Valor Total" : "Vl Total", "VALORTOTAL", 1.1, kMoeda, d}})
    colunas.push_back(c);
  Colunas(r, colunas);
  // The supplier is the outer group and has an empty caption, so its header shows the name alone.
  // Finish with this reference before the next AdicionaGrupo call: if the groups sit in a vector,
  // adding one can leave it dangling.
  report::Group& fornecedor = AdicionaGrupo(r, "NOMEFORNECEDOR", "");
  // Stretches the name over the full width, less 4 units at either side, so that it is centred on
  // the page and not on its original box.
  if (report::Element* e = fornecedor.header.Find("ppDBTextGrupoNOMEFORNECEDOR"))
    e->x = 4, e->w = w - 8, e->align = Align::Center;
  Totais(r, fornecedor.footer, report::Element::Scope::Group);
  // The emission date is a second group inside the supplier, present only when invoices are
  // listed. Its footer is emptied and set to zero height, so a change of date takes no space and
  // the totals appear per supplier only.
  if (analitico) {
    report::Group& emissao = AdicionaGrupo(r, "DATAEMISSAO", "Data Emissão:");
    emissao.footer.elements.clear();
    emissao.footer.height = 0;
  }
  // The summary is optional, so a fresh band has to be assigned before it is dereferenced; this
  // also replaces any summary that ppRelatorio supplied. Totais fills it with the same three
  // figures, this time over the whole report.
  r.summary = report::Band{};
  r.summary->name = "ppSummaryBand";
  r.summary->kind = report::BandKind::Summary;
  Totais(r, *r.summary, report::Element::Scope::Report);
  return r;
}

// The list is built once and returned by reference. The fields bound by the synthetic layouts must
// appear here under the same names; CamposAnaliticos copies these entries, so a field added here
// reaches both kinds.
const std::vector<CampoDef>& CamposSinteticos() {
  static const std::vector<CampoDef> c = {
      {"CODEMPRESA", ftInteger},        {"CODFORNECEDOR", ftInteger},   {"NOMEFORNECEDOR", ftString, 60},
      {"CODPRODUTO", ftInteger},        {"CODEXTPRODUTO", ftInteger},   {"CODPROFORNECEDOR", ftString, 60},
      {"DESCRICAO", ftString, 120},     {"VALORVENDA", ftFloat},        {"QUANTATUAL", ftFloat},
      {"VALORUNITARIO", ftFloat},       {"QUANTIDADEENTRADA", ftFloat}, {"VALORTOTAL", ftFloat}};
  return c;
}

// Takes the twelve synthetic fields and adds three: the two dates at the front and NUMERONF
// between CODFORNECEDOR and NOMEFORNECEDOR, fifteen in all.
std::vector<CampoDef> CamposAnaliticos() {
  std::vector<CampoDef> c = {{"DATAEMISSAO", ftDate}, {"DATAENTRADA", ftDate}};
  for (const CampoDef& s : CamposSinteticos()) {
    // The test comes before the push, which is what puts NUMERONF ahead of the supplier name. If
    // NOMEFORNECEDOR were renamed in the synthetic list, NUMERONF would silently drop out.
    if (s.nome == "NOMEFORNECEDOR") c.push_back({"NUMERONF", ftInteger});
    c.push_back(s);
  }
  return c;
}

// An invalid date gives an empty string, as QDate::toString does.
std::string Dia(const QDate& d) { return d.toString("dd/MM/yyyy").toStdString(); }

// Makes one of the four variants, which differ in condition, field list, layout name and query
// (membro) but share the bindings, title and legend.
VarianteDef Variante(bool analitico, bool custoMedio, Membro membro) {
  using qv::core::tcIgual;
  VarianteDef v;
  // The cost index runs opposite to the flag: custoMedio is true for index 0, while analitico is
  // true for index 1. Analytic at average cost therefore matches kTipo 1 and kCusto 0, and each
  // pair of radio choices selects exactly one variant.
  v.quando = [analitico, custoMedio](Estado e) {
    return e.Indice(kTipo) == (analitico ? 1 : 0) && e.Indice(kCusto) == (custoMedio ? 0 : 1);
  };
  v.campos = analitico ? CamposAnaliticos() : CamposSinteticos();
  // Each binding starts with its condition, so a filter restricts the query only while its box is
  // ticked. CODFABRICANTE, CODSUBGRUPO and the tag expression are not in the field lists; they
  // must be known to the query, not to the layout.
  v.ligacoes = {
      {Marcado(kEmissao), "DATAEMISSAO", ftDate, qv::core::tcBetween, Inicio(kEmissao), Fim(kEmissao)},
      {Marcado(kEntrada), "DATAENTRADA", ftDate, qv::core::tcBetween, Inicio(kEntrada), Fim(kEntrada)},
      {Marcado(kProduto), "CODPRODUTO", ftInteger, tcIgual, Chave(kProduto), {}},
      {Marcado(kFornecedor), "CODFORNECEDOR", ftInteger, tcIgual, Chave(kFornecedor), {}},
      {Marcado(kFabricante), "CODFABRICANTE", ftInteger, tcIgual, Chave(kFabricante), {}},
      {Marcado(kSubGrupo), "CODSUBGRUPO", ftInteger, tcIgual, Chave(kSubGrupo), {}},
      // The rows whose tag list shares a tag with the chosen ones.
      {Marcado(kTags), "string_to_array(TAG,',')", ftString, qv::core::tcinArray,
       [](Estado e) { return Variant(ListaTags(e.TextoFiltro(kTags))); }, {}},
  };
  v.membro = std::move(membro);
  // The name must match one registered with .layout in DefRelCompraProdutoFornecedor; true and
  // true, for example, give "AnaliticoCustoMedio".
  v.layout = std::string(analitico ? "Analitico" : "Sintetico") + (custoMedio ? "CustoMedio" : "CustoUnitario");
  v.titulo = "Relação de Compra de Produtos por Fornecedor";
  // The two pieces exclude each other: the entry period is printed only when the emission filter
  // is unticked, so with both ticked the line shows the emission period.
  v.legendas = {{"ppLabelFiltrosRelatorio",
                 {Peca([](Estado e) { return "Período Emissão: " + Dia(e.DataInicio(kEmissao)) + " até " +
                                             Dia(e.DataFim(kEmissao)); },
                       Marcado(kEmissao)),
                  Peca([](Estado e) { return "Período Entrada: " + Dia(e.DataInicio(kEntrada)) + " até " +
                                             Dia(e.DataFim(kEntrada)); },
                       [](Estado e) { return !e.Marcado(kEmissao) && e.Marcado(kEntrada); })},
                 ""}};
  return v;
}

}  // namespace produtos_fiscais_compras

ReportDef DefRelCompraProdutoFornecedor() {
  using namespace produtos_fiscais_compras;
  FiltroDef fornecedor =
      Pesquisa(kFornecedor, "Filtrar Fornecedor", "edtbtnCodExFornecedor", "edtNomeFornecedor", "TPessoa");
  // Limits the search in TPessoa, which also serves other roles, to the people marked as
  // suppliers.
  fornecedor.fixos = {{"FORNECEDOR", Variant("S")}};
  FiltroDef fabricante =
      Pesquisa(kFabricante, "Filtrar Fabricante", "edtbtnCodExFabricante", "edtNomeFabricante", "TFabricante", "DESCRICAO");
  fabricante.enterVazioIgnora = true;
  FiltroDef subgrupo = Pesquisa(kSubGrupo, "Filtrar Sub Grupo", "edtbtnCodExSubGrupo", "edtNomeSubGrupo", "TSubGrupo",
                                "DESCRICAO", "CODEXSUBGRUPO");
  subgrupo.limpaAntes = true;
  // The radio entries must keep their order, since the conditions in Variante compare their
  // indexes. Both start at 0, so the dialog opens on the synthetic report at average cost. The
  // check stops a run whose tag filter is ticked but has no text. The adjusted filters are moved
  // in, so they must be complete by this point.
  return DefRelatorio("TForm_Rel_Compra_Produto_Fornecedor", "Relação de Compra de Produtos por Fornecedor")
      .vazio(SemResultado::CaixaRelatorio)
      .filtro(NoGrupo(PeriodoMarcado(kEmissao, "Filtrar Data Emissão", "dedtDataInicioEmissao", "dedtDataFimEmissao"),
                      "Data Emissão"))
      .filtro(NoGrupo(PeriodoMarcado(kEntrada, "Filtrar Data Entrada", "dedtDataInicioEntrada", "dedtDataFimEntrada"),
                      "Data Entrada"))
      .filtro(NoGrupo(Pesquisa(kProduto, "Filtrar Produto", "edtbtnCodExProduto", "edtNomeProduto", "TProduto", "DESCRICAO"),
                      "Produto"))
      .filtro(NoGrupo(std::move(fornecedor), "Fornecedor"))
      .filtro(NoGrupo(std::move(fabricante), "Fabricante"))
      .filtro(NoGrupo(std::move(subgrupo), "Sub Grupo"))
      .filtro(NoGrupo(Tags(kTags, "Filtrar por Tags", "tedtPesquisaTags"), "Tag"))
      .filtro(Radio(kCusto, "Tipo de Custo", {{"Média de Custo", 0}, {"Custo Unitário", 1}}, 0, 2))
      .filtro(Radio(kTipo, "Tipo de Relatório", {{"Sintético", 0}, {"Analítico", 1}}, 0, 2))
      .checa([](Estado e) { return e.Marcado(kTags) && e.TextoFiltro(kTags).empty(); }, "Digite o nome das tags!")
      .campos(CamposSinteticos())
      .layout("SinteticoCustoMedio", [] { return Layout(false, true); })
      .layout("SinteticoCustoUnitario", [] { return Layout(false, false); })
      .layout("AnaliticoCustoMedio", [] { return Layout(true, true); })
      .layout("AnaliticoCustoUnitario", [] { return Layout(true, false); })
      .variante(Variante(false, true,
                         [](TConsulta& q, qv::data::DataSet& cds, Estado) {
                           // The query must agree with the flags given to Variante just above:
                           // false and true mean synthetic at average cost. A mismatched pair
                           // would print unit costs under the "Vl Médio" caption.
                           return q.Rel_CompraProdutoFornecedorCustoMedioSintetico(cds);
                         }))
      .variante(Variante(false, false,
                         [](TConsulta& q, qv::data::DataSet& cds, Estado) {
                           return q.Rel_CompraProdutoFornecedorCustoUnitarioSintetico(cds);
                         }))
      .variante(Variante(true, true,
                         [](TConsulta& q, qv::data::DataSet& cds, Estado) {
                           return q.Rel_CompraProdutoFornecedorCustoMedioAnalitico(cds);
                         }))
      .variante(Variante(true, false,
                         [](TConsulta& q, qv::data::DataSet& cds, Estado) {
                           return q.Rel_CompraProdutoFornecedorCustoUnitarioAnalitico(cds);
                         }))
      .build();
}

// Has one variant without a condition, as there are no report kinds to choose between, and a
// single layout.
ReportDef DefRelCompraProdutoPeriodo() {
  using namespace produtos_fiscais_compras;
  constexpr const char* kPeriodo = "grpPeriodoEntrada";
  FiltroDef fornecedor =
      Pesquisa(kFornecedor, "Filtrar Fornecedor", "edtbtnCodExFornecedor", "edtNomeFornecedor", "TPessoa");
  fornecedor.fixos = {{"FORNECEDOR", Variant("S")}};
  VarianteDef v;
  // The period comes from a filter with no box to tick, so its binding carries an empty condition;
  // product and supplier still depend on theirs.
  v.ligacoes = {
      {{}, "DATAENTRADA", ftDate, qv::core::tcBetween, Inicio(kPeriodo), Fim(kPeriodo)},
      {Marcado(kProduto), "CODPRODUTO", ftInteger, qv::core::tcIgual, Chave(kProduto), {}},
      {Marcado(kFornecedor), "CODFORNECEDOR", ftInteger, qv::core::tcIgual, Chave(kFornecedor), {}},
  };
  v.membro = [](TConsulta& q, qv::data::DataSet& cds, Estado) { return q.Rel_Compra_Produto_Periodo(cds); };
  v.titulo = "Relação de Compra de Produto Por Período";
  v.legendas = {{"ppLabelFiltrosRelatorio", {PeriodoAte(kPeriodo)}, ""}};
  // The quantity field here is QUANTIDADEDENTRADA, not the QUANTIDADEENTRADA of the supplier
  // report. The field list, the column and the total must all use this spelling. Totais cannot
  // serve this layout, because it looks for the other name and for VALORTOTAL.
  return DefRelatorio("TForm_Rel_Compra_Produto_Periodo", "Relação de Compra de Produto Por Período")
      .vazio(SemResultado::CaixaRelatorio)
      .filtro(Periodo(kPeriodo, "dedtPeriodoInicial", "dedtPeriodoFinal", "Período Entrada"))
      .filtro(Pesquisa(kProduto, "Filtrar Produto", "edtbtnCodExProduto", "edtNomeProduto", "TProduto", "DESCRICAO"))
      .filtro(std::move(fornecedor))
      .campos({{"CODEXTPRODUTO", ftInteger},
               {"DESCRICAO", ftString, 120},
               {"VALORVENDA", ftFloat},
               {"QUANTATUAL", ftFloat},
               {"VALORMEDIO", ftFloat},
               {"QUANTIDADEDENTRADA", ftFloat}})
      .layout("ppRelatorio",
              [] {
                report::DataReport r = ppRelatorio("Relação de Compra de Produto Por Período");
                const auto d = Align::Right;
                Colunas(r, {{"Código", "CODEXTPRODUTO", 0.9},
                            {"Descrição", "DESCRICAO", 3},
                            {"Valor Venda", "VALORVENDA", 1.1, kMoeda, d},
                            {"Valor Médio", "VALORMEDIO", 1.1, kMoeda, d},
                            {"Quant Atual", "QUANTATUAL", 1.1, kQuantidade, d},
                            {"Quant Entrada", "QUANTIDADEDENTRADA", 1.1, kQuantidade, d}});
                // Only the quantity bought is summed; a sum of prices or averages over different
                // products would mean nothing.
                ResumoTotais(r, {"QUANTIDADEDENTRADA"}, "Quantidade Geral Entrada:", kQuantidade);
                return r;
              })
      .variante(std::move(v))
      .build();
}

}  // namespace qv::reports
