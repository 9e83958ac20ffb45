// "Variação Custo Entrada" (the unit entry cost of each product month by month), "Ultima
// Alteração de Preço do Produto" (each product's latest sale price in a period) and "Relação de
// Produtos Markup" (cost, price and markup by group).
#include "reports/Consulta.h"
#include "platform/text/Inteiro.h"
#include "reports/framework/Form_Rel_Declarativo.h"
#include "reports/framework/RelatorioPadrao.h"
#include "reportwindows/janelas/RelatoriosJanelas.h"

#include <QLocale>

#include <algorithm>
#include <cstdlib>

namespace qv::reports {

namespace {

// The part after the semicolon is the form for negative amounts, so the minus sign stands before
// the currency sign.
constexpr const char* kMoedaCusto = "$#,0.00;-$#,0.00";
// These ids are used twice: to create a filter on the dialog and to look up its tick, key or dates
// in the bindings and captions. The compiler can't notice a misspelt id, so both uses go through
// the constant.
constexpr const char* kPeriodoCusto = "grpPeriodo";
constexpr const char* kProdutoCusto = "cbFiltrarProduto";
constexpr const char* kGrupoCusto = "cbFiltrarGrupo";
constexpr const char* kSubGrupoCusto = "cbFiltrarSubGrupo";

// A group whose header is the field's value alone, centred, with an empty footer.
report::Group& GrupoCentrado(report::DataReport& r, const std::string& campo) {
  // The returned reference points into `r`, so it must not outlive the report.
  report::Group& g = AdicionaGrupo(r, campo, "");
  g.keepTogether = true;
  for (auto& e : g.header.elements)
    if (e.field == campo) {
      // Four units stay free on both sides, which keeps the centring true to the page: a content
      // width of 700 gives 692, running from 4 to 696.
      e.x = 4;
      e.w = r.frame.ContentWidth() - 8;
      e.align = report::Align::Center;
    }
  // With no elements left, the footer is just a gap of 4 units before the next group.
  g.footer.elements.clear();
  g.footer.height = 4;
  return g;
}

// The binding applies while `caixa` is ticked. The last member is the upper bound, which tcBetween
// needs and an equality leaves empty.
Ligacao FiltroMarcado(const char* caixa, const char* coluna, Valor valor) {
  return {Marcado(caixa), coluna, qv::data::ftInteger, qv::core::tcIgual, std::move(valor), {}};
}

// "05/2024" as the month's name and year, "Maio/2024".
qv::data::Variant NomeMes(const qv::data::DataSet& d) {
  // Registered below under the same field name that it reads.
  const std::string t = d.FieldByName("DATAENTRADA").AsString();
  // "05/2024" gives "05" and so 5. Text shorter than two characters, or whose start isn't a
  // number, gives 0 and falls to the next check.
  const int mes = t.size() >= 2 ? qv::text::LeInteiro<int>(t.substr(0, 2)).value_or(0) : 0;
  // Anything that isn't a month from 1 to 12 is printed as it came: "13/2024" stays "13/2024".
  if (mes < 1 || mes > 12) return qv::data::Variant(t);
  QString nome = QLocale(QLocale::Portuguese, QLocale::Brazil).standaloneMonthName(mes);
  // Qt gives Portuguese month names in lower case. The empty check comes first because `nome[0]`
  // needs at least one character.
  if (!nome.isEmpty()) nome[0] = nome[0].toUpper();
  // The rest of the text keeps its own slash: "/2024" is appended to "Maio". A bare "05" gives
  // just "Maio".
  return qv::data::Variant(nome.toStdString() + (t.size() > 2 ? t.substr(2) : std::string()));
}

report::DataReport LayoutVariacaoCusto() {
  report::DataReport r = ppRelatorio("Variação Custo Entrada");
  // The caption label below keeps 160 units free on both sides: a content width of 700 leaves it
  // 380, from 160 to 540.
  const double w = r.frame.ContentWidth();
  // Under the filter caption, clear of the printing date on the right.
  if (report::Band* t = r.frame.FindBand("ppTitleBand"))
    t->Label("lblFiltrosadicionais", 160, 62, w - 320, 14, "").align = report::Align::Center;
  Colunas(r, {{"Período Entrada", "DATAENTRADA", 3}, {"Custo Médio", "CUSTOMEDIO", 1.5, kMoedaCusto, report::Align::Right}});
  report::Group& g = AdicionaGrupo(r, "CODEXPRODUTO", "");
  g.keepTogether = true;
  // AdicionaGrupo has already put the code in the header. It is taken out first, or it would print
  // a second time beside the one placed below.
  g.header.elements.erase(std::remove_if(g.header.elements.begin(), g.header.elements.end(),
                                         [](const report::Element& e) { return e.field == "CODEXPRODUTO"; }),
                          g.header.elements.end());
  // The three pieces share one line without overlapping: code from 4 to 64, dash from 64 to 76,
  // description from 76 up to 4 units short of the right edge.
  g.header.Label("ppDBTextProduto", 4, 2, 60, 14, "").field = "CODEXPRODUTO";
  g.header.Label("ppLabelTraco", 64, 2, 12, 14, " - ");
  g.header.Label("ppDBTextDescricao", 76, 2, w - 80, 14, "").field = "DESCRICAO";
  g.footer.elements.clear();
  g.footer.height = 4;
  return r;
}

report::DataReport LayoutUltimaAlteracao() {
  report::DataReport r = ppRelatorio("Última Alteração Preço Produto");
  const auto c = report::Align::Center;
  Colunas(r, {{"Data Alteração", "DATAALTERACAO", 1.2, {}, c},
              {"Código", "CODEXPRODUTO", 1, {}, c},
              {"Descrição", "DESCRICAOPRODUTO", 4},
              {"Valor de Venda", "PRECOVENDA", 1.4, kMoedaCusto, report::Align::Right}});
  // The empty list asks for no summed column, since a total of different products' prices would
  // mean nothing.
  ResumoTotais(r, {});
  return r;
}

report::DataReport LayoutMarkup() {
  report::DataReport r = ppRelatorio("Relação de Produtos Markup");
  const auto d = report::Align::Right;
  Colunas(r, {{"Código", "CODEXPRODUTO", 1, {}, report::Align::Center},
              {"Descrição", "DESCRICAO", 4},
              {"Valor de Custo", "VALORCUSTO", 1.4, kMoedaCusto, d},
              {"Valor Venda", "PRECO", 1.4, kMoedaCusto, d},
              {"Markup", "MARKUP", 1.2, "0.00 %", d}});
  // The group is keyed on the name, not on CODGRUPO, which is loaded too but not printed.
  GrupoCentrado(r, "NOMEGRUPO");
  ResumoTotais(r, {});
  return r;
}

// The tick box and the description field have fixed names; the caller supplies the name of the
// code field.
FiltroDef PesquisaProduto(const char* codigo) {
  return Pesquisa(kProdutoCusto, "Filtrar Produto", codigo, "edtNomeProduto", "TProduto", "DESCRICAO");
}

}  // namespace

ReportDef DefRelVariacaoCustoEntrada() {
  // The last argument replaces Pesquisa's default code column, which the product and group filters
  // keep.
  FiltroDef subgrupo =
      Pesquisa(kSubGrupoCusto, "Filtrar SubGrupo", "edtbtnCodexSubGrupo", "edtNomeSubGrupo", "TSubGrupo", "DESCRICAO",
               "CODEXSUBGRUPO");
  // In the bindings below, an empty first member means no condition: period and company limit the
  // result whatever is ticked, while product, group and subgroup join in with their boxes.
  VarianteDef v;
  // Unchecked validation as the dialog has always had it: a ticked box without a pick finds nothing.
  v.ligacoes = {
      {{}, "DATAENTRADAFILTRO", qv::data::ftDate, qv::core::tcBetween, Inicio(kPeriodoCusto), Fim(kPeriodoCusto)},
      {{}, "CODEMPRESA", qv::data::ftInteger, qv::core::tcIgual, Empresa(), {}},
      FiltroMarcado(kProdutoCusto, "CODIGOPRODUTO", Chave(kProdutoCusto)),
      FiltroMarcado(kGrupoCusto, "CODGRUPO", Chave(kGrupoCusto)),
      FiltroMarcado(kSubGrupoCusto, "CODSUBGRUPO", Chave(kSubGrupoCusto)),
  };
  // The query takes no filter arguments, because the bindings above carry all of them; hence the
  // unnamed Estado.
  v.membro = [](TConsulta& q, qv::data::DataSet& cds, Estado) { return q.Rel_Relacao_Variacao_Custo_Entrada(cds); };
  v.titulo = "Variação Custo Entrada";
  // The names here must match labels in the layout: lblFiltrosadicionais is the one
  // LayoutVariacaoCusto adds. Its two pieces have their own conditions, so with only the group
  // ticked no "SubGrupo:" appears.
  v.legendas = {{"ppLabelFiltrosRelatorio", {PeriodoAte(kPeriodoCusto)}, ""},
                {"lblFiltrosadicionais",
                 {Peca([](Estado e) { return "Grupo: " + e.Nome(kGrupoCusto); }, Marcado(kGrupoCusto)),
                  Peca([](Estado e) { return "SubGrupo: " + e.Nome(kSubGrupoCusto); }, Marcado(kSubGrupoCusto))},
                 ""}};
  // `subgrupo` and `v` are moved into the builder, so they can't be used after this statement.
  // DATAENTRADA is a string field, not a date, because it holds month text that NomeMes rewrites.
  return DefRelatorio("TForm_Rel_Variacao_Custo_Entrada", "Variação Custo Entrada")
      .filtro(Periodo(kPeriodoCusto, "dedtDataInicial", "dedtDataFinal", "Período Entrada"))
      .filtro(Pesquisa(kProdutoCusto, "Filtrar Produto", "edtbtnCodexProduto", "edtNomeProduto", "TProduto", "DESCRICAO"))
      .filtro(std::move(subgrupo))
      .filtro(Pesquisa(kGrupoCusto, "Filtrar Grupo", "edtbtnCodexGrupo", "edtNomeGrupo", "TGrupo", "DESCRICAO"))
      .campos({{"NUMEROMES", qv::data::ftInteger},
               {"DATAENTRADA", qv::data::ftString, 40},
               {"CODEXPRODUTO", qv::data::ftInteger},
               {"DESCRICAO", qv::data::ftString, 120},
               {"CUSTOMEDIO", qv::data::ftFloat}})
      .calculado("DATAENTRADA", NomeMes)
      .layout("ppRelatorio", LayoutVariacaoCusto)
      .variante(std::move(v))
      .build();
}

ReportDef DefRelUltimaAlteracaoPrecoProduto() {
  FiltroDef produto = PesquisaProduto("edtbtnCodExProduto");
  // Set on this report's own copy, so the markup report, which uses the same helper, keeps the
  // default.
  produto.limpaAoCancelar = true;
  VarianteDef v;
  v.ligacoes = {FiltroMarcado(kProdutoCusto, "CODPRODUTO", Chave(kProdutoCusto))};
  // The period goes in as two dates instead of a binding, so a change to how it limits the prices
  // belongs in this call. The product stays a binding.
  v.membro = [](TConsulta& q, qv::data::DataSet& cds, Estado e) {
    return q.Rel_Relacao_Ultima_Alteracao_Preco_Produto(cds, e.Inicio(kPeriodoCusto).AsDate(), e.Fim(kPeriodoCusto).AsDate());
  };
  v.titulo = "Última Alteração de Preço do Produto";
  v.legendas = {{"ppLabelFiltrosRelatorio", {PeriodoAte(kPeriodoCusto)}, ""}};
  return DefRelatorio("TForm_Rel_Ultima_Alteracao_Preco_Produto", "Última Alteração Preço Produto")
      .vazio(SemResultado::CaixaRelatorio)
      .filtro(Periodo(kPeriodoCusto, "dedtDataInicial", "dedtDataFinal", "Período"))
      .filtro(std::move(produto))
      .campos({{"DATAALTERACAO", qv::data::ftDate},
               {"CODEXPRODUTO", qv::data::ftInteger},
               {"DESCRICAOPRODUTO", qv::data::ftString, 120},
               {"PRECOVENDA", qv::data::ftFloat}})
      .layout("ppRelatorio", LayoutUltimaAlteracao)
      .variante(std::move(v))
      .build();
}

ReportDef DefRelRelacaoProdutoMarkup() {
  VarianteDef v;
  // Company applies without a condition; the other two depend on their boxes. All three columns
  // are also declared as fields below, though LayoutMarkup prints none of them.
  v.ligacoes = {
      {{}, "CODEMPRESA", qv::data::ftInteger, qv::core::tcIgual, Empresa(), {}},
      FiltroMarcado(kProdutoCusto, "CODPRODUTO", Chave(kProdutoCusto)),
      FiltroMarcado(kGrupoCusto, "CODGRUPO", Chave(kGrupoCusto)),
  };
  v.membro = [](TConsulta& q, qv::data::DataSet& cds, Estado) { return q.Rel_Relacao_Produtos_Markup(cds); };
  v.semOrdem = true;
  v.titulo = "Relação de Produtos Markup";
  return DefRelatorio("TForm_Rel_RelacaoProdutoMarkup", "Relação de Produtos Markup")
      .vazio(SemResultado::CaixaRelatorio)
      .filtro(PesquisaProduto("edtbtnCodExProduto"))
      .filtro(Pesquisa(kGrupoCusto, "Filtrar Grupo", "edtbtnCodExGrupo", "edtNomeGrupo", "TGrupo", "DESCRICAO"))
      .campos({{"CODPRODUTO", qv::data::ftInteger},
               {"CODEMPRESA", qv::data::ftInteger},
               {"CODEXPRODUTO", qv::data::ftInteger},
               {"DESCRICAO", qv::data::ftString, 120},
               {"VALORCUSTO", qv::data::ftFloat},
               {"PRECO", qv::data::ftFloat},
               {"MARKUP", qv::data::ftFloat},
               {"CODGRUPO", qv::data::ftInteger},
               {"NOMEGRUPO", qv::data::ftString, 60}})
      .layout("ppRelatorio", LayoutMarkup)
      .variante(std::move(v))
      .build();
}

}  // namespace qv::reports
