// "Valor Mercadoria Pelo Preço Venda": the company's fiscal stock valued at the products' sale
// prices, one line per product, optionally by group, filtered by product or description and by the
// product types and groups marked in two check lists.
#include "reports/Consulta.h"
#include "reports/framework/Form_Heranca_Diag.h"
#include "reports/framework/Form_Rel_Declarativo.h"
#include "reports/framework/RelatorioPadrao.h"
#include "reportwindows/janelas/RelatoriosJanelas.h"

#include <algorithm>
#include <tuple>

namespace qv::reports {

namespace valor_mercadoria_detail {

// Builds the report that values fiscal stock at sale price, in a plain and a grouped form. The
// Agrupamento radio picks one of two variants, which share their conditions and differ in the
// layout and in the grouping number handed to the query. Types and groups come from check lists
// that Lista fills from the registers when the filter asks for its source. Filter, field and
// layout names are strings repeated between the definition, the variants and the layouts, and they
// have to agree.
constexpr const char* kMoeda = "$#,0.00;-$#,0.00";
constexpr const char* kQuantidade = "#,0.000;-#,0.000";
constexpr const char* kPositivo = "cbFiltraEstoquePositivo";
constexpr const char* kAgrupamento = "rgAgrupamento";
constexpr const char* kProdutoValor = "cbFiltrarProduto";
constexpr const char* kDescricao = "cbFiltraDescricaoProduto";
constexpr const char* kTipo = "cbFiltraTipoProduto";
constexpr const char* kGrupo = "cbFiltraGrupo";

// One register row while it is being sorted. The shown text and the sort text are kept apart
// because a group's shown text starts with its external code, and sorting on that would order the
// list by code digits.
struct Linha {
  std::string texto;
  std::int64_t codigo;
  std::string ordem;
};

// A register's rows as check-list entries, in the list's own order.
std::vector<ItemLista> Lista(const char* classe, bool comCodigo) {
  // The data set lives only for this call; what the list needs is copied out row by row, so
  // nothing returned refers to it.
  qv::data::DataSet ds;
  // The two empty vectors pass no field and value restrictions to the look-up.
  TForm_Heranca_Diag::ComboGrid(classe, ds, std::vector<std::string>{}, std::vector<qv::data::Variant>{});
  std::vector<Linha> linhas;
  // An empty register never enters the loop and yields an empty list.
  for (ds.First(); !ds.Eof(); ds.Next()) {
    const std::string descricao = ds.FieldByName("DESCRICAO").AsString();
    std::string texto = descricao;
    // A group with external code 12 and description Bebidas shows as "12  Bebidas", while its sort
    // text stays "Bebidas".
    if (comCodigo) texto = ds.FieldByName("CODIGOEXTERNO").AsString() + "  " + descricao;
    linhas.push_back({texto, ds.FieldByName("CODIGO").AsInteger(), descricao});
  }
  if (comCodigo)  // groups: by description, then code
    std::stable_sort(linhas.begin(), linhas.end(), [](const Linha& a, const Linha& b) {
      // Two groups both called Bebidas, with codes 9 and 7, come out as 7 then 9, and both come
      // before Carnes whatever its code. Strings compare byte by byte, so capitals sort before
      // small letters.
      return std::tie(a.ordem, a.codigo) < std::tie(b.ordem, b.codigo);
    });
  else  // types: by code from the highest, then type
    std::stable_sort(linhas.begin(), linhas.end(), [](const Linha& a, const Linha& b) {
      // Codes 3, 9 and 5 come out as 9, 5, 3. The description decides only between equal codes.
      return a.codigo != b.codigo ? a.codigo > b.codigo : a.ordem < b.ordem;
    });
  std::vector<ItemLista> itens;
  // The value kept behind each entry is the internal CODIGO, not the external code shown. The
  // CODGRUPO and CODTIPOPRODUTO conditions are built from the ticked entries' values.
  for (const auto& l : linhas) itens.push_back({l.texto, qv::data::Variant(l.codigo)});
  return itens;
}

FiltroDef ListaMarcavel(const char* caixa, const char* legenda, const char* grade, const char* classe, bool comCodigo,
                        const char* esperaMarca, const char* esperaDesmarca) {
  FiltroDef f = Grade(caixa, legenda, grade, "");
  // The register is read when this function is called, not when the report is defined. It captures
  // the bare pointer classe, so callers must pass text that outlives the definition, as the string
  // literals below do.
  f.fonte = [classe, comCodigo] { return Lista(classe, comCodigo); };
  f.ocultaGrupo = true;
  f.esperaMarca = esperaMarca;
  f.esperaDesmarca = esperaDesmarca;
  return f;
}

report::DataReport Quadro(const std::string& titulo) {
  TOpcoesQuadro o;
  o.paisagem = true;
  report::DataReport r = ppRelatorio(titulo, o);
  // Both variants set no caption for this label, so the fixed text written here is what they
  // carry.
  if (report::Band* t = r.frame.FindBand("ppTitleBand"))
    if (report::Element* e = t->Find("ppLabelFiltrosRelatorio")) e->text = "Estoque Fiscal";
  return r;
}

void Resumo(report::DataReport& r) {
  ResumoTotais(r, {"VALORLIQUIDOPRODUTO"}, "Valor Total Mercadoria:");
}

report::DataReport LayoutSemGrupo() {
  report::DataReport r = Quadro("Valor da Mercadoria Pelo Preço de Venda");
  const auto d = report::Align::Right;
  Colunas(r, {{"Cód. Prod", "CODEXPRODUTO", 1, {}, report::Align::Center},
              {"Descrição Produto", "NOMEPRODUTO", 4},
              {"Grupo", "NOMEGRUPO", 2},
              {"Quant Estoque", "QUANTIDADE", 1.3, kQuantidade, d},
              {"Preço", "PRECO", 1.3, kMoeda, d},
              {"Vl Total Estoque", "VALORLIQUIDOPRODUTO", 1.5, kMoeda, d}});
  Resumo(r);
  return r;
}

report::DataReport LayoutPorGrupo() {
  report::DataReport r = Quadro("Valor Mercadoria Pelo Preço de Venda");
  const auto d = report::Align::Right, c = report::Align::Center;
  Colunas(r, {{"Cód. Produto", "CODEXPRODUTO", 1, {}, c},
              {"Código de Barras", "CODBARRAS", 1.6, {}, c},
              {"Nome Produto", "NOMEPRODUTO", 4},
              {"Quantidade Estoque", "QUANTIDADE", 1.4, kQuantidade, d},
              {"Preço Produto", "PRECO", 1.3, kMoeda, d},
              {"Valor Total Estoque", "VALORLIQUIDOPRODUTO", 1.5, kMoeda, d}});
  // The group name is stretched over the content width less 4 on either side: a width of 1000
  // gives x 4 and width 992, ending at 996.
  const double w = r.frame.ContentWidth();
  report::Group& g = AdicionaGrupo(r, "NOMEGRUPO", "");
  g.keepTogether = true;
  for (auto& e : g.header.elements)
    if (e.field == "NOMEGRUPO") {
      e.x = 4;
      e.w = w - 8;
      e.align = c;
    }
  // The default footer is dropped so that the count and the total below are the only things in it.
  g.footer.elements.clear();
  const report::Font negrito{"Segoe UI", 8, true, false};
  g.footer.Label("ppLabelRegistrosGrupo", 4, 2, 70, 14, "Registros:", negrito);
  g.footer.Label("ppDBCalcRegistrosGrupo", 74, 2, 60, 14, "", negrito).aggregate = report::Element::Aggregate::Count;
  // Finds the detail column by its field name, so Colunas must already have run and must include
  // VALORLIQUIDOPRODUTO. Reusing its position and width keeps the group total under the values it
  // adds up.
  const report::Element* valor = r.detail.Find("ppDBTextVALORLIQUIDOPRODUTO");
  // With the value column at 600, the caption runs from 520 to 596, leaving a gap of 4 before the
  // total.
  g.footer.Label("ppLabelTotaisGrupo", valor->x - 80, 2, 76, 14, "Totais:", negrito, d);
  report::Element& soma = g.footer.Label("ppDBCalcTotaisGrupo", valor->x, 2, valor->w, 14, "", negrito, d);
  soma.field = "VALORLIQUIDOPRODUTO";
  soma.format = kMoeda;
  soma.aggregate = report::Element::Aggregate::Sum;
  Resumo(r);
  return r;
}

// The number serves twice: it is the radio index that selects this variant and the grouping
// argument given to the query. 0 is ungrouped and 1 is by group, in the order of the radio's
// items.
VarianteDef Variante(int agrupamento, const char* layout) {
  VarianteDef v;
  v.quando = RadioIgual(kAgrupamento, agrupamento);
  // The product key goes in as text because its condition is declared as a string: key 15 becomes
  // "15". The two list conditions apply when something is ticked, so an untouched list does not
  // restrict the report to nothing.
  v.ligacoes = {
      {Marcado(kPositivo), "QUANTIDADE", qv::data::ftFloat, qv::core::tcMaiorQue, Literal(qv::data::Variant(0)), {}},
      {Marcado(kProdutoValor), "CODPRODUTO", qv::data::ftString, qv::core::tcIgual,
       [](Estado e) { return qv::data::Variant(std::to_string(e.Chave(kProdutoValor))); }, {}},
      {Marcado(kDescricao), "NOMEPRODUTO", qv::data::ftString, qv::core::tcLike, TextoDigitado(kDescricao), {}},
      {AlgumMarcado(kGrupo), "CODGRUPO", qv::data::ftInteger, qv::core::tcIn, ListaMarcados(kGrupo), {}},
      {AlgumMarcado(kTipo), "CODTIPOPRODUTO", qv::data::ftInteger, qv::core::tcIn, ListaMarcados(kTipo), {}},
  };
  // Captured by value, because the lambda runs after this function has returned and its parameter
  // is gone.
  v.membro = [agrupamento](TConsulta& q, qv::data::DataSet& cds, Estado) {
    return q.Rel_Relacao_Valor_Mercadoria_Preco_Venda(cds, agrupamento);
  };
  v.layout = layout;
  v.titulo = "Valor Mercadoria Pelo Preço de Venda";
  return v;
}

}  // namespace valor_mercadoria_detail

ReportDef DefRelRelacaoValorMercadoriaPrecoVenda() {
  using namespace valor_mercadoria_detail;
  // Another report of the unity batch keeps a group box of the same name in its anonymous namespace.
  using valor_mercadoria_detail::kGrupo;
  FiltroDef positivo = Opcao(kPositivo, "Apenas estoque positivo");
  positivo.padrao = 1;
  FiltroDef produto =
      Pesquisa(kProdutoValor, "Filtrar Produto", "edtbtnCodExProduto", "edtNomeProduto", "TProduto", "DESCRICAO");
  // Product and description each name the other as the filter to disable, so the exact product and
  // the description search are alternatives.
  produto.desabilita = kDescricao;
  FiltroDef descricao = TextoLike(kDescricao, "Filtrar Descrição Produto", "edtFiltraDescricaoProduto");
  descricao.desabilita = kProdutoValor;
  // The radio's items carry no values of their own; the variants tell them apart by index, so
  // reordering the items would swap the two reports. The two layout names must equal the ones
  // passed to Variante.
  return DefRelatorio("TForm_Rel_RelacaoValorMercadoriaPrecoVenda", "Valor Mercadoria Pelo Preço de Venda Estoque Fiscal")
      .filtro(std::move(positivo))
      .filtro(Radio(kAgrupamento, "Agrupamento", {{"Sem Agrupar", {}}, {"Por Grupo", {}}}, 0, 2))
      .filtro(std::move(produto))
      .filtro(std::move(descricao))
      .filtro(ListaMarcavel(kTipo, "Filtrar Tipo Produto", "grTipoProduto", "TProdutoTipo", false,
                            "Verificando e selecionando...", "Verificando e desmarcando os tipos de produtos..."))
      .filtro(ListaMarcavel(kGrupo, "Filtrar Grupo", "grGrupo", "TGrupo", true,
                            "Verificando e selecionando Grupos...", "Verificando e desmarcando os grupos..."))
      .campos({{"CODEXPRODUTO", qv::data::ftInteger},
               {"CODBARRAS", qv::data::ftString, 15},
               {"NOMEPRODUTO", qv::data::ftString, 120},
               {"PRECO", qv::data::ftFloat},
               {"QUANTIDADE", qv::data::ftFloat},
               {"VALORLIQUIDOPRODUTO", qv::data::ftFloat},
               {"NOMEGRUPO", qv::data::ftString, 60}})
      .layout("ppValorMercadoriaPeloPrecoVendaSemGrupo", LayoutSemGrupo)
      .layout("ppValorMercadoriaPeloPrecoVendaPorGrupo", LayoutPorGrupo)
      .variante(Variante(0, "ppValorMercadoriaPeloPrecoVendaSemGrupo"))
      .variante(Variante(1, "ppValorMercadoriaPeloPrecoVendaPorGrupo"))
      .build();
}

}  // namespace qv::reports
