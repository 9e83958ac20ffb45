// Product-register reports: "Relação de Tabela de Preços Produtos" (each price table's products
// with the table's values and the promotion in force), "Relação de Produtos Não Vendidos",
// "Relação Composto x Insumo" (composites and their inputs) and "Relação de Produto Duplicado"
// (products sharing a barcode, description or reference).
#include "core/net/Sessao.h"
#include "platform/report/DisplayFormat.h"
#include "platform/report/ReportRenderer.h"
#include "reports/Consulta.h"
#include "reports/framework/Form_Rel_Declarativo.h"
#include "reports/framework/RelatorioPadrao.h"
#include "reportwindows/janelas/RelatoriosJanelas.h"

#include <QCheckBox>

#include <algorithm>

namespace qv::reports {

namespace produtos_cadastro_detail {

// Builds four product-register definitions on shared layout helpers. Grupo writes a group header
// from a list of fields, RodapeGrupo its count and optional sum, and LegendaResumo recaptions the
// count in the summary. The price-table report assembles its SQL line by line with conditions on
// the lines, while the other three call query members. Where a report has several variants, the
// dialog's state picks one, and the variant names the layout it prints with. Layout helpers read
// positions from what is already laid out, so columns come first, then groups, then the summary
// and its caption.
constexpr const char* kMoedaCadastro = "$#,0.00;-$#,0.00";
using qv::data::ftFloat;
using qv::data::ftInteger;
using qv::data::ftString;

// One shared font, created on first use. It is also the font the caption widths are measured with,
// so measuring and printing must go on using the same one.
const report::Font& Negrito() {
  static const report::Font f{"Segoe UI", 8, true, false};
  return f;
}

// The footer of a group: a caption with the group's count, and optionally a caption with the sum
// of a detail column under that column.
void RodapeGrupo(report::DataReport& r, report::Group& g, const std::string& contagem, const std::string& legendaSoma,
                 const std::string& campoSoma) {
  // The footer is written from nothing, so whatever AdicionaGrupo put there is gone and only the
  // elements below print.
  g.footer.elements.clear();
  // The caption is as wide as its text plus 8, and the count starts where it ends: a text
  // measuring 60 gives a width of 68 and a count at 72.
  const double lw = report::TextWidth(contagem, Negrito()) + 8;
  g.footer.Label("ppLabelContagemGrupo", 4, 2, lw, 14, contagem, Negrito());
  g.footer.Label("ppDBCalcContagemGrupo", 4 + lw, 2, 60, 14, "", Negrito()).aggregate =
      report::Element::Aggregate::Count;
  // Callers that want just the count pass an empty field and stop here.
  if (campoSoma.empty()) return;
  // campoSoma must name a detail column that Colunas has already added, because the sum takes its
  // place, width and number format from it.
  const report::Element* coluna = r.detail.Find("ppDBText" + campoSoma);
  // The caption starts 110 before the column and is 106 wide, so it ends 4 short of the sum.
  g.footer.Label("ppLabelSomaGrupo", coluna->x - 110, 2, 106, 14, legendaSoma, Negrito(), report::Align::Right);
  report::Element& s = g.footer.Label("ppDBCalcSomaGrupo", coluna->x, 2, coluna->w, 14, "", Negrito(), report::Align::Right);
  s.field = campoSoma;
  s.format = coluna->format;
  s.aggregate = report::Element::Aggregate::Sum;
}

// A group on `campo` whose header prints `legenda` and the fields, kept together on a page.
report::Group& Grupo(report::DataReport& r, const std::string& campo, const std::string& legenda,
                     const std::vector<std::string>& campos) {
  report::Group& g = AdicionaGrupo(r, campo, legenda);
  g.keepTogether = true;
  // Drops the elements bound to a field and keeps the plain caption. The loop below adds the
  // group's fields again under names of the same pattern, so leaving the old ones would print the
  // value twice.
  std::erase_if(g.header.elements, [](const report::Element& e) { return !e.field.empty(); });
  // The fields begin at 4 when there is no caption, otherwise 8 after the end of its measured
  // text.
  double x = 4 + (legenda.empty() ? 0 : report::TextWidth(legenda, Negrito()) + 8);
  // Fields before the last are 70 wide, and the last takes the rest of the line up to a margin of
  // 4. With no caption, two fields and a content width of 540, the code covers 4 to 74, the dash
  // 74 to 86, and the name starts at 86 with a width of 450.
  for (std::size_t i = 0; i < campos.size(); ++i) {
    if (i > 0) {
      g.header.Label("ppLabelTracoGrupo" + std::to_string(i), x, 2, 12, 14, " - ");
      x += 12;
    }
    const double w = i + 1 < campos.size() ? 70 : r.frame.ContentWidth() - x - 4;
    g.header.Label("ppDBTextGrupo" + campos[i], x, 2, w, 14, "").field = campos[i];
    x += w;
  }
  return g;
}

// The summary's count under a caption of its own, the count moved clear of a longer caption.
void LegendaResumo(report::DataReport& r, const std::string& texto) {
  // Works on the summary ResumoTotais creates, so it has to be called after it. Without a summary,
  // or without either of the two elements, nothing changes.
  if (!r.summary) return;
  report::Element* e = r.summary->Find("ppLabelTotalRegistros");
  report::Element* n = r.summary->Find("ppDBCalcTotalRegistros");
  if (!e || !n) return;
  e->text = texto;
  // The caption only grows and the count only moves right. For a caption at 4 widened from 80 to
  // 120, a count at 90 moves to 124, and one already at 130 stays.
  e->w = std::max(e->w, report::TextWidth(texto, Negrito()) + 8);
  n->x = std::max(n->x, e->x + e->w);
}

// ---- price tables ----
constexpr const char* kTabela = "chkTabela";
constexpr const char* kProdutoTabela = "chkProduto";
constexpr const char* kGrupoTabela = "cbFiltrarGrupo";
constexpr const char* kAgruparTabela = "rdgAgrupamento";
constexpr const char* kExibeCusto = "cbExibeCusto";

// True when the box is ticked and a record was really picked, so a ticked box with key 0 adds
// neither an SQL line nor a legend piece. The lambda keeps the pointer and not a copy of the text,
// so the argument must outlive it, as the constants above do.
Condicao ComChave(const char* filtro) {
  return [filtro](Estado e) { return e.Marcado(filtro) && e.Chave(filtro) > 0; };
}

// Each entry is a condition, a piece of SQL and its parameters, where {0} stands for the first
// parameter of that same line. Values go in as typed parameters and are not joined into the text.
// An empty condition keeps the line in every run.
std::vector<LinhaSql> SqlTabela(bool porProduto) {
  std::vector<LinhaSql> l = {{{}, " SELECT \n", {}}};
  // The names must match the fields declared in DefRelTabelaPrecoProduto; PROMOCIONAL is not among
  // them because it is calculated after the answer.
  const char* const colunas[] = {"CODEXTTABELA", "DESCRICAOTABELA", "CODEXTPRODUTO", "DESCRICAOPRODUTO", "VALORAVISTA",
                                 "VALORAPRAZO",  "PRECO",           "CUSTO",         "VALORPROMOCIONAL", "TIPO"};
  // TIPO ends the list without a comma. It must stay last, and a new column goes before it, or the
  // statement breaks at FROM.
  for (const char* c : colunas) l.push_back({{}, std::string("    ") + c + (std::string(c) == "TIPO" ? "\n" : ",\n"), {}});
  l.push_back({{}, " FROM RELATORIO.RELACAO_TABELA_PRECO \n", {}});
  l.push_back({{}, " WHERE \n", {}});
  // The company condition is unconditional and comes first after WHERE, so the optional lines can
  // all begin with AND and any subset of them still forms valid SQL.
  l.push_back({{}, " CODEMPRESA = {0} \n", {{Empresa(), ftInteger}}});
  l.push_back({ComChave(kTabela), " AND CODTABELA = {0} \n", {{Chave(kTabela), ftInteger}}});
  l.push_back({ComChave(kProdutoTabela), " AND CODPRODUTO = {0} \n", {{Chave(kProdutoTabela), ftInteger}}});
  l.push_back({ComChave(kGrupoTabela), " AND CODGRUPO = {0} \n", {{Chave(kGrupoTabela), ftInteger}}});
  // The second key is the field the layout groups on, the product code or the table code. Rows of
  // one group must arrive together, or the same header would print more than once. The third key
  // orders the rows inside the group.
  l.push_back({{},
               porProduto ? " ORDER BY   CODEMPRESA, CODEXTPRODUTO,DESCRICAOTABELA"
                          : " ORDER BY   CODEMPRESA,CODEXTTABELA,DESCRICAOPRODUTO ",
               {}});
  return l;
}

report::DataReport LayoutTabela(bool porProduto) {
  report::DataReport r = ppRelatorio("Tabela De Preços Produtos");
  const auto d = report::Align::Right;
  // The first two columns show whichever side is not in the group header: tables under a product,
  // or products under a table. The promotional column has no number format because its field is
  // already formatted text.
  std::vector<TColuna> colunas = {
      porProduto ? TColuna{"Cód. Tabela", "CODEXTTABELA", 1} : TColuna{"Cód. Produto", "CODEXTPRODUTO", 1},
      porProduto ? TColuna{"Tabela Preço", "DESCRICAOTABELA", 3.5} : TColuna{"Produto", "DESCRICAOPRODUTO", 3.5},
      {"Custo", "CUSTO", 1.1, kMoedaCadastro, d},
      {"Preço ", "PRECO", 1.1, "#,0.00", d},
      {"Promocional", "PROMOCIONAL", 1.2, {}, d},
      {"Tabela à vista ", "VALORAVISTA", 1.2, kMoedaCadastro, d},
      {"Tabela à Prazo", "VALORAPRAZO", 1.2, kMoedaCadastro, d}};
  Colunas(r, colunas);
  report::Group& g = porProduto ? Grupo(r, "CODEXTPRODUTO", "", {"CODEXTPRODUTO", "DESCRICAOPRODUTO"})
                                : Grupo(r, "CODEXTTABELA", "", {"CODEXTTABELA", "DESCRICAOTABELA"});
  // Prices of different rows are not added up, so the footer carries the count alone.
  RodapeGrupo(r, g, "Quantidade:", {}, {});
  return r;
}

// The promotional value as a percentage where the promotion is one, else as money.
qv::data::Variant Promocional(const qv::data::DataSet& d) {
  // The TIPO of the row decides the format: "S" prints the number with a percent sign and any
  // other value, an empty one included, as money. The result is text because one column mixes the
  // two.
  const double v = d.FieldByName("VALORPROMOCIONAL").AsFloat();
  return qv::data::Variant(report::FormatNumber(v, d.FieldByName("TIPO").AsString() == "S" ? "0.00 %"
                                                                                           : "$ #,0.00;-$ #,0.00"));
}

VarianteDef VarianteTabela(bool porProduto) {
  VarianteDef v;
  // Index 0 of the grouping radio selects the layout by table and 1 the layout by product, in the
  // order the options are listed in the definition. The two variants exclude each other, and each
  // brings the SQL sorted for its own layout.
  v.quando = RadioIgual(kAgruparTabela, porProduto ? 1 : 0);
  v.sql = SqlTabela(porProduto);
  v.layout = porProduto ? "ppRelatorioByProduto" : "ppRelatorio";
  v.titulo = "Relação de Tabela de Preços Produtos";
  // Uses the same conditions as the SQL lines, so a name is printed only when it really narrowed
  // the list. The group filter narrows too but has no piece here.
  v.legendas = {{"ppLabelFiltrosRelatorio",
                 {Peca([](Estado e) { return e.Nome(kTabela); }, ComChave(kTabela)),
                  Peca([](Estado e) { return e.Nome(kProdutoTabela); }, ComChave(kProdutoTabela))},
                 " - "}};
  return v;
}

// Sets the two clearing flags and nothing about the state of the records: the restriction to ATIVO
// "S" is added by the caller, and to the product alone.
FiltroDef PesquisaAtiva(const char* caixa, const char* legenda, const char* codigo, const char* nome,
                        const char* classe) {
  FiltroDef f = Pesquisa(caixa, legenda, codigo, nome, classe, "DESCRICAO");
  f.limpaAntes = true;
  f.limpaAoCancelar = true;
  return f;
}

// ---- products not sold ----
constexpr const char* kPeriodoNaoVendidos = "grpPeriodo";
constexpr const char* kGrupoNaoVendidos = "cbFiltraGrupo";
constexpr const char* kProdutoNaoVendidos = "cbFiltraProduto";

report::DataReport LayoutNaoVendidos() {
  report::DataReport r = ppRelatorio("Relação de produtos não vendidos");
  const auto d = report::Align::Right, c = report::Align::Center;
  Colunas(r, {{"Código", "CODIGOEXTERNO", 0.9, "00000"},
              {"Descrição", "DESCRICAO", 3.4},
              {"Qtd. Atual ", "QTDEAT", 1, "0.00;-0.00", d},
              {"Última Ent.", "DTULTIMAENTRADA", 1, {}, c},
              {"Última Venda", "DTULTIMAVENDA", 1, {}, c},
              {"Dias não Ven.", "DIASNAOVENDIDO", 0.9, {}, d},
              {"Vlr. Custo", "CUSTO", 1.1, kMoedaCadastro, d},
              {"Vlr. Venda", "PRECO", 1.1, kMoedaCadastro, d}});
  // Sums the cost and sale columns and creates the count that the next line renames, so the two
  // calls keep this order.
  ResumoTotais(r, {"CUSTO", "PRECO"}, "Totais:");
  LegendaResumo(r, "Total de registros:");
  return r;
}

// ---- composites and inputs ----
constexpr const char* kComposto = "cbFiltraProdutoComposto";
constexpr const char* kInsumo = "cbFiltraProdutoInsumo";

report::DataReport LayoutComposto() {
  report::DataReport r = ppRelatorio("Relação Composto Insumos");
  const auto d = report::Align::Right;
  Colunas(r, {{"Código", "CODIGOEXTERNOINSUMO", 1},
              {"Descrição Insumo", "NOMEINSUMO", 4},
              {"Valor Custo", "CUSTOINSUMO", 1.3, kMoedaCadastro, d},
              {"Quantidade", "QUANTIDADEINSUMO", 1.2, "#,0.000;-#,0.000", d},
              {"Custo Total", "CUSTOTOTAL", 1.3, kMoedaCadastro, d}});
  // Two composites of one name stay apart: the group breaks on the code.
  report::Group& g = Grupo(r, "CODIGOEXTERNOCOMPOSTO", "", {"CODIGOEXTERNOCOMPOSTO", "NOMECOMPOSTO"});
  // CUSTOTOTAL is among the columns above, as the footer's sum requires. It is summed twice, here
  // per composite and in the summary over the whole list.
  RodapeGrupo(r, g, "Total de Insumos:", "Custo Total:", "CUSTOTOTAL");
  ResumoTotais(r, {"CUSTOTOTAL"}, "Custo Geral Insumos:");
  LegendaResumo(r, "Total de Insumos Listado:");
  return r;
}

// ---- duplicated products ----
constexpr const char* kBarras = "cbFiltraCodBarrasDuplicado";
constexpr const char* kDescricaoDuplicada = "cbFiltraDescricaoDuplicada";
constexpr const char* kReferenciaDuplicada = "cbFiltraReferenciaDuplicada";
constexpr const char* kFiltraProdutos = "filtraProdutos";

// One shape serves the three kinds of duplicate. The shared value always arrives in
// CAMPODUPLICADO, whether barcode, description or reference, so just the title and the group's
// caption differ.
report::DataReport LayoutDuplicado(const std::string& titulo, const std::string& legenda) {
  report::DataReport r = ppRelatorio(titulo);
  Colunas(r, {{"Código", "CODIGO", 1}, {"Descrição", "DESCRICAOPRODUTO", 5}});
  report::Group& g = Grupo(r, "CAMPODUPLICADO", legenda, {"CAMPODUPLICADO"});
  RodapeGrupo(r, g, "Total Produtos:", {}, {});
  ResumoTotais(r, {});
  LegendaResumo(r, "Total Produtos:");
  return r;
}

using MembroDuplicado = bool (TConsulta::*)(qv::data::DataSet&, const std::string&);

// Ties together the check box that selects the variant, the column that must hold a value, the
// query member and the layout. The layout name must be one registered in DefRelProdutoDuplicado.
VarianteDef VarianteDuplicado(const char* caixa, const char* coluna, MembroDuplicado membro, const char* layout) {
  VarianteDef v;
  v.quando = Marcado(caixa);
  // The comparison needs no value, so both value slots are empty. Rows where the column is null
  // are left out, so products without a barcode, for example, do not count as duplicates of each
  // other.
  v.ligacoes = {{{}, coluna, ftString, qv::core::tcIsNotNull, {}, {}}};
  // The member pointer is captured by value and called on the query object handed in at run time.
  // The radio's value goes along as text, either "S" or the word NULL.
  v.membro = [membro](TConsulta& q, qv::data::DataSet& cds, Estado e) {
    return (q.*membro)(cds, e.ValorItem(kFiltraProdutos).AsString());
  };
  v.layout = layout;
  v.titulo = "Relação de Produtos Duplicados";
  return v;
}

}  // namespace produtos_cadastro_detail

ReportDef DefRelTabelaPrecoProduto() {
  using namespace produtos_cadastro_detail;
  FiltroDef produto = PesquisaAtiva(kProdutoTabela, "Filtrar Produto", "btnCodProduto", "edtNomeProduto", "TProduto");
  // Limits the product search to records whose ATIVO is "S"; the searches for table and group have
  // no such condition.
  produto.fixos = {{"ATIVO", qv::data::Variant("S")}};
  FiltroDef custo = Opcao(kExibeCusto, "Exibir Custo do Produto");
  // The cost is shown unless the user unticks it, which the step after the query acts on.
  custo.padrao = 1;
  // Table and product are checked when their box is ticked without a pick, and coletaErros gives
  // their messages a common heading. The two variants and the two layouts are registered in pairs,
  // and PROMOCIONAL is declared with the other fields because Promocional fills it.
  return DefRelatorio("TForm_Rel_TabelaPrecoProduto", "Tabela De Preços Produtos")
      .espera("Aguarde, Gerando relatório...", false)
      .filtro(PesquisaAtiva(kTabela, "Filtrar Tabela", "btnCodTabela", "edtNomeTabela", "TProdutoPreco"))
      .filtro(std::move(produto))
      .filtro(Pesquisa(kGrupoTabela, "Filtrar Grupo", "edtbtnCodExGrupo", "edtNomeGrupo", "TGrupo", "DESCRICAO"))
      .filtro(Radio(kAgruparTabela, "Agrupar por", {{"Tabela de Preço", {}}, {"Produto", {}}}, 0, 2))
      .filtro(std::move(custo))
      .coletaErros("Atenção! Erro(s) encontrado(s):", "")
      .checa([](Estado e) { return e.Marcado(kProdutoTabela) && e.Chave(kProdutoTabela) < 1; },
             "Código do Produto Inválido.")
      .checa([](Estado e) { return e.Marcado(kTabela) && e.Chave(kTabela) < 1; }, "Código da Tabela de Preços Inválido.")
      .campos({{"CODEXTTABELA", ftInteger},
               {"DESCRICAOTABELA", ftString, 80},
               {"CODEXTPRODUTO", ftInteger},
               {"DESCRICAOPRODUTO", ftString, 80},
               {"VALORAVISTA", qv::data::ftCurrency},
               {"VALORAPRAZO", qv::data::ftCurrency},
               {"PRECO", qv::data::ftCurrency},
               {"CUSTO", qv::data::ftCurrency},
               {"VALORPROMOCIONAL", qv::data::ftCurrency},
               {"TIPO", ftString, 1},
               {"PROMOCIONAL", ftString, 30}})
      .calculado("PROMOCIONAL", Promocional)
      .layout("ppRelatorio", [] { return LayoutTabela(false); })
      .layout("ppRelatorioByProduto", [] { return LayoutTabela(true); })
      .variante(VarianteTabela(false))
      .variante(VarianteTabela(true))
      // Unticked, the cost column leaves both layouts.
      .depoisConsulta([](ExecucaoRelatorio& x) {
        // Caption and value are hidden and not removed, so the other columns keep their places.
        // Both names derive from the field, and a header band or element that is not found is
        // skipped.
        if (x.dialogo.Marcado(kExibeCusto)) return;
        if (report::Band* h = x.layout.frame.FindBand("ppHeaderBand"))
          if (report::Element* e = h->Find("ppLabelCUSTO")) e->visible = false;
        if (report::Element* e = x.layout.detail.Find("ppDBTextCUSTO")) e->visible = false;
      })
      .build();
}

ReportDef DefRelProdutosNaoVendidos() {
  using namespace produtos_cadastro_detail;
  VarianteDef v;
  // Status index 0 sends no restriction, 1 sends "S" and 2 sends "N", taken from the value of the
  // selected option. The quantity box asks for more than 0, so zero and negative stock are left
  // out.
  v.ligacoes = {
      {RadioMaior("rdgStatus", 0), "AATIVO", ftString, qv::core::tcIgual, ValorRadio("rdgStatus"), {}},
      {Marcado(kGrupoNaoVendidos), "CCODGRUPO", ftInteger, qv::core::tcIgual, Chave(kGrupoNaoVendidos), {}},
      {Marcado(kProdutoNaoVendidos), "CCODPRODUTO", ftInteger, qv::core::tcIgual, Chave(kProdutoNaoVendidos), {}},
      {Marcado("cbFiltraQuantidade"), "QQTDEAT", ftFloat, qv::core::tcMaiorQue, Literal(qv::data::Variant(0)), {}},
  };
  v.membro = [](TConsulta& q, qv::data::DataSet& cds, Estado e) {
    // Company and period go as arguments, since they are needed in every run. The index of the
    // order radio is cast straight to TOrdemNaoVendidos, so the options must stay in the order of
    // that enumeration's values.
    return q.Rel_ProdutosNaoVendidos(cds, static_cast<int>(qv::core::SessaoAtiva().IDEmpresa()),
                                     e.Inicio(kPeriodoNaoVendidos).AsDate(), e.Fim(kPeriodoNaoVendidos).AsDate(),
                                     static_cast<TConsulta::TOrdemNaoVendidos>(e.Indice("rdgOrdenar")));
  };
  v.titulo = "Relação de Produtos não Vendidos";
  // The period has no check box in this dialog, so its piece is used whole, without a condition.
  v.legendas = {{"ppLabelFiltrosRelatorio", {PeriodoAte(kPeriodoNaoVendidos)}, ""}};
  FiltroDef produto =
      Pesquisa(kProdutoNaoVendidos, "Filtrar Produto", "edtbtnCodexProduto", "edtNomeProduto", "TProduto", "DESCRICAO");
  produto.enterVazioIgnora = true;
  FiltroDef grupo =
      Pesquisa(kGrupoNaoVendidos, "Filtrar Grupo", "edtbtnCodExGrupo", "edtNomeGrupo", "TGrupo", "DESCRICAO");
  grupo.enterVazioIgnora = true;
  // The ready-made checks for code and period are used for their falha predicate alone. The empty
  // message passed to them is not used, because each checa gives its own wording.
  return DefRelatorio("TForm_Rel_ProdutosNaoVendidos", "Produtos Não Vendidos")
      .vazio(SemResultado::CaixaRelatorio)
      .filtro(Periodo(kPeriodoNaoVendidos, "dedtDataInicial", "dedtDataFinal", "Período", RegraPeriodo::Hoje))
      .filtro(Radio("rdgStatus", "Status", {{"Todos", {}}, {"Ativo", "S"}, {"Inativo", "N"}}, 0, 2))
      .filtro(std::move(grupo))
      .filtro(std::move(produto))
      .filtro(Opcao("cbFiltraQuantidade", "Filtrar Quantidade atual maior que 0"))
      .filtro(Radio("rdgOrdenar", "Ordenar por",
                    {{"Código", {}}, {"Descrição", {}}, {"Quantidade", {}}, {"Última Entrada", {}},
                     {"Última Venda", {}}, {"Dias não vendidos", {}}, {"Valor de Custo", {}}, {"Valor de Venda", {}}},
                    0, 2))
      .checa(CodigoInvalido(kGrupoNaoVendidos, "").falha, "Código do grupo inválido!")
      .checa(CodigoInvalido(kProdutoNaoVendidos, "").falha, "Código do Produto inválido!")
      .checa(PeriodoInvertido(kPeriodoNaoVendidos, "").falha, "A data inicial é maior que a data final!")
      .campos({{"CODIGOEXTERNO", ftInteger},
               {"DESCRICAO", ftString, 60},
               {"QTDEAT", ftFloat},
               {"DTULTIMAENTRADA", qv::data::ftDate},
               {"DTULTIMAVENDA", qv::data::ftDate},
               {"DIASNAOVENDIDO", ftInteger},
               {"CUSTO", ftFloat},
               {"PRECO", ftFloat}})
      .layout("ppRelatorio", LayoutNaoVendidos)
      .variante(std::move(v))
      .build();
}

ReportDef DefRelProdutoCompostoInsumo() {
  using namespace produtos_cadastro_detail;
  // Asks for a ticked box and a real key. An input ticked with key 0 therefore goes to the simple
  // variant, where the binding on CODIGOINSUMO still applies.
  const auto porInsumo = [](Estado e) { return e.Marcado(kInsumo) && e.Chave(kInsumo) >= 1; };
  // Bindings of the simple variant only. The network code comes from the session and applies in
  // every run, and the two products apply when their boxes are ticked.
  const std::vector<Ligacao> filtros = {
      {{}, "CODREDE", ftInteger, qv::core::tcIgual, [](Estado) { return qv::data::Variant(qv::core::SessaoAtiva().IDRede()); }, {}},
      {Marcado(kComposto), "CODIGOCOMPOSTO", ftInteger, qv::core::tcIgual, Chave(kComposto), {}},
      {Marcado(kInsumo), "CODIGOINSUMO", ftInteger, qv::core::tcIgual, Chave(kInsumo), {}},
  };
  VarianteDef insumo;
  insumo.quando = porInsumo;
  // This call takes everything as arguments and has no bindings. The composite is 0 when its box
  // is unticked, so a key left in an unticked filter is not sent.
  insumo.membro = [](TConsulta& q, qv::data::DataSet& cds, Estado e) {
    const std::int64_t composto = e.Marcado(kComposto) ? e.Chave(kComposto) : 0;
    return q.Rel_RelacaoProdutoCompostoInsumoFiltros(cds, qv::core::SessaoAtiva().IDRede(), composto, e.Chave(kInsumo));
  };
  insumo.titulo = "Relação Composto Insumos";
  // Has no condition and covers the runs the input variant does not claim: no filter at all, or
  // the composite alone.
  VarianteDef simples;
  simples.ligacoes = filtros;
  simples.membro = [](TConsulta& q, qv::data::DataSet& cds, Estado) { return q.Rel_RelacaoProdutoCompostoInsumo(cds); };
  simples.titulo = "Relação Composto Insumos";
  return DefRelatorio("TForm_Rel_ProdutoCompostoInsumo", "Relação Composto Insumos")
      .filtro(Pesquisa(kComposto, "Filtrar Produto Composto", "edtbtnCodExProdutoComposto", "edtNomeProdutoComposto",
                       "TProduto", "DESCRICAO"))
      .filtro(Pesquisa(kInsumo, "Filtrar Produto Insumo", "edtbtnCodExProdutoInsumo", "edtNomeProdutoInsumo",
                       "TProduto", "DESCRICAO"))
      .campos({{"CODIGOCOMPOSTO", ftInteger},
               {"CODIGOEXTERNOCOMPOSTO", ftInteger},
               {"NOMECOMPOSTO", ftString, 120},
               {"CODIGOINSUMO", ftInteger},
               {"CODIGOEXTERNOINSUMO", ftInteger},
               {"NOMEINSUMO", ftString, 120},
               {"QUANTIDADEINSUMO", ftFloat},
               {"CUSTOINSUMO", ftFloat},
               {"CUSTOTOTAL", ftFloat}})
      .layout("ppRelatorio", LayoutComposto)
      .variante(std::move(insumo))
      .variante(std::move(simples))
      .build();
}

ReportDef DefRelProdutoDuplicado() {
  using namespace produtos_cadastro_detail;
  FiltroDef barras = Opcao(kBarras, "Código Barras Duplicados");
  // The dialog opens with the barcode search ticked, so it can run at once without meeting the
  // check for missing data.
  barras.padrao = 1;
  return DefRelatorio("TForm_Rel_Produto_Duplicado", "Relação de Produtos Duplicados")
      .vazio(SemResultado::CaixaRelatorio)
      .filtro(std::move(barras))
      .filtro(Opcao(kDescricaoDuplicada, "Descrição Duplicadas"))
      .filtro(Opcao(kReferenciaDuplicada, "Referência Duplicadas"))
      .filtro(Radio(kFiltraProdutos, "Filtrado por produtos", {{"Ativos", "S"}, {"Todos", "NULL"}}, 0, 2))
      // With every box unticked there is nothing to look for: said, and nothing is sent.
      .checa([](Estado e) { return !e.Marcado(kBarras) && !e.Marcado(kDescricaoDuplicada) && !e.Marcado(kReferenciaDuplicada); },
             "Dados Insuficientes!")
      .campos({{"CODIGO", ftInteger}, {"DESCRICAOPRODUTO", ftString, 120}, {"CAMPODUPLICADO", ftString, 120}})
      .layout("ppRelatorio", [] { return LayoutDuplicado("Produtos Duplicados Por Cód. Barras", "Código de Barras:"); })
      .layout("ppRelatorioDescricao", [] { return LayoutDuplicado("Produtos Duplicados Por Descrição", "Descrição:"); })
      .layout("ppRelatorioReferencia",
              [] { return LayoutDuplicado("Produtos Duplicados Por Referência", "Referência:"); })
      .variante(VarianteDuplicado(kBarras, "CODBARRASDUPLICADO", &TConsulta::Rel_Relacao_Produto_Duplicado_CodigoBarras,
                                  "ppRelatorio"))
      .variante(VarianteDuplicado(kDescricaoDuplicada, "DESCRICAODUPLICADO",
                                  &TConsulta::Rel_Relacao_Produto_Duplicado_Descricao, "ppRelatorioDescricao"))
      .variante(VarianteDuplicado(kReferenciaDuplicada, "REFERENCIADUPLICADO",
                                  &TConsulta::Rel_Relacao_Produto_Duplicado_Referencia, "ppRelatorioReferencia"))
      // Ticking one box unticks the other two; unticking leaves them.
      .aoMudar([](TForm_Rel_Declarativo& d, const std::string& filtro) {
        // The list must hold every box that takes part in the exclusion; a box added to the dialog
        // but not here would stay ticked beside the others.
        const char* const caixas[] = {kBarras, kDescricaoDuplicada, kReferenciaDuplicada};
        // filtro is a std::string, so find compares the text and not the pointers. Changes of
        // other filters leave here, and so does an unticking, which means the setChecked(false)
        // calls below cannot set off a chain.
        if (std::find(std::begin(caixas), std::end(caixas), filtro) == std::end(caixas) || !d.Marcado(filtro)) return;
        for (const char* c : caixas)
          if (filtro != c)
            if (auto* b = d.findChild<QCheckBox*>(c)) b->setChecked(false);
      })
      .build();
}

}  // namespace qv::reports
