// "Relação de Produtos": the network's products in five shapes chosen under "Exibir" (tax codes,
// detailed tax codes, the list, the detailed list, the inactivated products), each with its own
// columns and layout, under one set of filters.
#include "core/net/Sessao.h"
#include "reports/Consulta.h"
#include "reports/framework/Form_Rel_Declarativo.h"
#include "reports/framework/RelatorioPadrao.h"
#include "reportwindows/janelas/RelatoriosJanelas.h"

#include <QGroupBox>

namespace qv::reports {

namespace relacao_produtos_detail {

// The part before the semicolon formats positive amounts and zero. The part after it formats
// negative ones and puts the minus ahead of the currency sign.
constexpr const char* kMoeda = "$#,0.00;-$#,0.00";
// These strings are the identity of each filter. The same constant names the box in
// DefRelRelacaoProdutos, drives the conditions and values in Filtros, and for kStatus also finds
// the group box on the form. Changing the text here keeps all those uses in step, whereas a
// literal typed in one place would detach it from the rest.
constexpr const char* kExibir = "rddRelatorio";
constexpr const char* kOrdenar = "rdgOrdenar";
constexpr const char* kStatus = "rdgStatus";
constexpr const char* kGrupo = "cbFiltraGrupo";
constexpr const char* kSubGrupo = "cbFiltraSubGrupo";
constexpr const char* kMarca = "cbFiltraMarca";
constexpr const char* kFabricante = "cbFiltraFabricante";
constexpr const char* kProdutoLista = "cbFiltraProduto";
constexpr const char* kDescricao = "cbFiltraProdutoDescricao";
constexpr const char* kReferencia = "cbFiltraProdutoReferencia";
constexpr const char* kBalanca = "cbFiltraProdutoBalanca";
constexpr const char* kTipo = "cbFiltraTipoProduto";
constexpr const char* kTags = "cbFiltraTags";

// The values are positions in the "Exibir" radio, so their order must follow its options:
// Tributacao is 0, the first option, and Inativados is 4, the fifth. Both the variant conditions
// and the change handler compare the radio's index with them, so a new shape has to go in at the
// same place in both lists.
enum Exibir { Tributacao, TributacaoDetalhado, Lista, ListaDetalhada, Inativados };

using qv::data::ftFloat;
using qv::data::ftInteger;
using qv::data::ftString;

// Builds an equality binding: when the condition holds, the column is compared with the value. The
// callers pass {} as the condition for bindings that hang on no box. LIKE bindings cannot go
// through here because the operator is fixed, so Filtros writes those out in full.
Ligacao Igual(Condicao quando, const char* coluna, qv::data::TFieldType tipo, Valor valor) {
  return {std::move(quando), coluna, tipo, qv::core::tcIgual, std::move(valor), {}};
}

// The filters of the table, in its order; the detailed tax list scopes the network itself and
// names its code and description CODIGO and NOME.
std::vector<Ligacao> Filtros(Exibir exibir) {
  // The detailed tax shape differs in three ways below: no CODREDE binding, NOME in place of
  // DESCRICAO and CODIGO in place of CODIGOEXTERNO. The remaining columns keep one name for all
  // five shapes.
  const bool detalhado = exibir == TributacaoDetalhado;
  std::vector<Ligacao> l;
  if (!detalhado)
    l.push_back(Igual({}, "CODREDE", ftInteger, [](Estado) { return qv::data::Variant(qv::core::SessaoAtiva().IDRede()); }));
  if (exibir == Inativados)
    l.push_back(Igual({}, "STATUS", ftString, Literal(qv::data::Variant("NÃO"))));
  else
    l.push_back(Igual(RadioMaior(kStatus, 0), "STATUS", ftString, ValorRadio(kStatus)));
  // From here on each binding depends on its own tick, so an unticked box leaves its column out of
  // the filter. Ticked boxes add up: group and brand together narrow the list by both.
  l.push_back(Igual(Marcado(kGrupo), "CODGRUPO", ftInteger, Chave(kGrupo)));
  // The tick is the whole criterion here. There is no value to type, so a fixed "S" is sent.
  l.push_back(Igual(Marcado(kBalanca), "BALANCA", ftString, Literal(qv::data::Variant("S"))));
  l.push_back(Igual(Marcado(kTipo), "TIPOPRODUTO", ftInteger, ChaveCombo(kTipo)));
  // The typed text is matched with LIKE rather than equality, as are the tags and the reference
  // below.
  l.push_back({Marcado(kDescricao), detalhado ? "NOME" : "DESCRICAO", ftString, qv::core::tcLike,
               TextoDigitado(kDescricao), {}});
  l.push_back(Igual(Marcado(kFabricante), "CODFABRICANTE", ftInteger, Chave(kFabricante)));
  // The product is matched by the code typed in its box, while group, subgroup, brand and
  // manufacturer go by Chave and compare with their own COD columns.
  l.push_back(Igual(Marcado(kProdutoLista), detalhado ? "CODIGO" : "CODIGOEXTERNO", ftInteger, CodigoDigitado(kProdutoLista)));
  l.push_back({Marcado(kTags), "TAG", ftString, qv::core::tcLike, TextoDigitado(kTags), {}});
  l.push_back({Marcado(kReferencia), "REFERENCIA", ftString, qv::core::tcLike, TextoDigitado(kReferencia), {}});
  l.push_back(Igual(Marcado(kSubGrupo), "CODSUBGRUPO", ftInteger, Chave(kSubGrupo)));
  l.push_back(Igual(Marcado(kMarca), "CODMARCA", ftInteger, Chave(kMarca)));
  return l;
}

using MembroLista = bool (TConsulta::*)(qv::data::DataSet&, int, int);

// Each shape pours its answer into fields of its own: the run's dataset takes them anew.
VarianteDef Variante(Exibir exibir, MembroLista membro, std::vector<CampoDef> campos, const char* layout,
                     const char* titulo) {
  VarianteDef v;
  // The shape's enum value is compared with the radio's index, so one variant at most matches a
  // given choice.
  v.quando = RadioIgual(kExibir, exibir);
  v.ligacoes = Filtros(exibir);
  // The member pointer and the field list are captured by value because the lambda runs long after
  // this function has returned. The bindings are not applied here; they travel separately in
  // v.ligacoes.
  v.membro = [membro, campos](TConsulta& q, qv::data::DataSet& cds, Estado e) {
    // The order matters: old definitions go first, then this shape's fields are added, then the
    // dataset is created from them, and only then can the query fill it. Without the clearing, a
    // run of "Produtos Inativados" after "Relação de Produto" would add its fields to those of the
    // earlier shape.
    cds.ClearFieldDefs();
    for (const CampoDef& c : campos) cds.AddFieldDef(c.nome, c.tipo, c.tamanho);
    cds.CreateDataSet();
    // The query receives the company of the active session and the bare index of "Ordenar por",
    // for example 5 for "Preço". Reordering those options would therefore change what each query
    // is asked for. Its bool result is passed on unchanged.
    return (q.*membro)(cds, static_cast<int>(qv::core::SessaoAtiva().IDEmpresa()), e.Indice(kOrdenar));
  };
  // This must be one of the names registered with .layout in DefRelRelacaoProdutos, since the two
  // are tied only by the text.
  v.layout = layout;
  v.titulo = titulo;
  return v;
}

// Common frame of the five layouts. The subtitle goes into the filter label of the title band, and
// a layout that gives none leaves that label blank.
report::DataReport Quadro(const std::string& titulo, bool paisagem, const std::string& subtitulo = {}) {
  TOpcoesQuadro o;
  o.paisagem = paisagem;
  report::DataReport r = ppRelatorio(titulo, o);
  // Band and label are both looked up by name and tested, so a frame lacking either one simply
  // gets no subtitle. The pointers reach into r, so the text is set in place before r is returned.
  if (report::Band* t = r.frame.FindBand("ppTitleBand"))
    if (report::Element* e = t->Find("ppLabelFiltrosRelatorio")) e->text = subtitulo;
  return r;
}

// Columns find their data by field name, so each one needs a matching field in the variant that
// uses this layout. The order is free: CODCST is the fourth column here but the sixth field there.
report::DataReport LayoutTributacao() {
  report::DataReport r = Quadro("RELAÇÃO DE PRODUTOS", false, "INFORMAÇÕES DE TRIBUTAÇÃO");
  Colunas(r, {{"Código ", "CODIGOEXTERNO", 1},
              {"Referência", "REFERENCIA", 1.4},
              {"Descrição", "DESCRICAO", 4},
              {"CST", "CODCST", 0.7},
              {"CFOP", "CODCFOP", 0.8},
              {"Aliq.", "ALIQUOTAICMS", 0.8, "#0.00", report::Align::Right},
              {"CSOSN", "CODCSOSN", 0.8},
              {"CEST", "CODCEST", 1},
              {"NCM", "CODNCM", 1.1}});
  // The empty list means that no column is totalled, since codes and rates have no meaningful sum.
  ResumoTotais(r, {});
  return r;
}

// Sixteen columns on a landscape page. Its dataset has seventeen fields: REFERENCIA is received
// but not printed.
report::DataReport LayoutTributacaoDetalhado() {
  report::DataReport r = Quadro("RELAÇÃO DE PRODUTOS", true, "INFORMAÇÕES DE TRIBUTAÇÃO");
  Colunas(r, {{"Código ", "CODIGO", 0.9},
              {"Descrição", "NOME", 3.4},
              {"CST Ent", "CSTENTRADA", 0.7},
              {"CST Saí", "CSTSAIDA", 0.7},
              {"CST PIS Ent", "CSTPISENTRADA", 0.8},
              {"CST PIS Saí", "CSTPISSAIDA", 0.8},
              {"CST Cof Ent", "CSTCOFINSENTRADA", 0.8},
              {"CST Cof Saí", "CSTCOFINSSAIDA", 0.8},
              {"CFOP Ent", "CFOPENTRADA", 0.8},
              {"CFOP Saí", "CFOPSAIDA", 0.8},
              {"Aliq", "ALIQUOTA", 0.7, "#0.00", report::Align::Right},
              {"CSOSN", "CSOSN", 0.7},
              {"CEST", "CEST", 0.9},
              {"Nat. Receita", "NATUREZARECEITA", 0.9},
              {"NCM", "NCM", 0.9},
              {"NCM EX", "EXNCM", 0.7}});
  ResumoTotais(r, {});
  return r;
}

// Quantities show three decimals here and two in the detailed list, so 1.5 appears with 500 or
// with 50 after the separator.
report::DataReport LayoutLista() {
  report::DataReport r = Quadro("Relação de Produtos", false);
  const auto d = report::Align::Right;
  Colunas(r, {{"Código", "CODIGOEXTERNO", 1},
              {"Referência", "REFERENCIA", 1.4},
              {"Descrição", "DESCRICAO", 4},
              {"Quant Atual", "QUANTIDADEATUAL", 1.2, "#,0.000;-#,0.000", d},
              {"Ativo", "STATUS", 0.6},
              {"Custo", "CUSTO", 1.2, kMoeda, d},
              {"Preço", "PRECO", 1.2, kMoeda, d}});
  // Cost and price are totalled as they stand in the rows; the quantity column plays no part.
  ResumoTotais(r, {"CUSTO", "PRECO"}, "Total:");
  return r;
}

report::DataReport LayoutListaDetalhada() {
  report::DataReport r = Quadro("Relação de Produto Detalhado", true);
  const auto d = report::Align::Right;
  Colunas(r, {{"Cód. Prod", "CODIGOEXTERNO", 1},
              {"Referência", "REFERENCIA", 1.4},
              {"Código de Barras", "CODBARRAS", 1.6},
              {"Descrição", "DESCRICAO", 4},
              {"Grupo", "NOMEGRUPO", 2},
              {"Uni. Med. S.", "UNIDADEMEDIDASAIDA", 0.9},
              {"Quant. Atual", "QUANTIDADEATUAL", 1.1, "#,0.00;-#,0.00", d},
              {"Preço", "PRECO", 1.2, kMoeda, d}});
  ResumoTotais(r, {"PRECO"}, "Total:");
  return r;
}

// The only layout with the reason for inactivation. It has no status column, because Filtros holds
// every row of this shape to the same status.
report::DataReport LayoutInativados() {
  report::DataReport r = Quadro("", false);
  const auto d = report::Align::Right;
  Colunas(r, {{"Código", "CODIGOEXTERNO", 1},
              {"Descrição", "DESCRICAO", 4},
              {"Custo", "CUSTO", 1.2, kMoeda, d},
              {"Preço", "PRECO", 1.2, kMoeda, d},
              {"Motivo da Inativação", "MOTIVOULTINATIVACAO", 3.5}});
  ResumoTotais(r, {"CUSTO", "PRECO"}, "Total:");
  return r;
}

// Search box whose name column is DESCRICAO. The code column is CODIGOEXTERNO unless the caller
// says otherwise, which only the subgroup does, with CODEXSUBGRUPO.
FiltroDef Procura(const char* caixa, const char* legenda, const char* codigo, const char* nome, const char* classe,
                  const char* colunaCodigo = "CODIGOEXTERNO") {
  return Pesquisa(caixa, legenda, codigo, nome, classe, "DESCRICAO", colunaCodigo);
}

}  // namespace relacao_produtos_detail

// Ties the pieces together by name and position: filter names feed Filtros, layout names are
// picked by the variants, and radio positions select the shape and the sort order. The filters
// built as locals are moved into the chain, so they must be fully set up before it starts.
ReportDef DefRelRelacaoProdutos() {
  using namespace relacao_produtos_detail;
  FiltroDef produto = Procura(kProdutoLista, "Filtrar Produto", "edtbtnCodExProduto", "edtNomeProduto", "TProduto");
  // Product and description name each other in desabilita, making them alternatives: a single
  // product by code, or several by part of the description.
  produto.desabilita = kDescricao;
  FiltroDef descricao = TextoLike(kDescricao, "Filtrar Descrição Produto", "edtFiltraProdutoDescricao", false);
  descricao.desabilita = kProdutoLista;
  FiltroDef tipo = ComboClasse(kTipo, "Filtrar Tipo Produto", "lcbTipoProduto", "TProdutoTipo");
  // The combo's entries come from an auxiliary source, with CODIGO as the key and DESCRICAO as the
  // text. Filtros compares the chosen key with TIPOPRODUTO.
  tipo.fonte = FonteAuxiliar("PRODUTOTIPO.XML", "TProdutoTipo", "CODIGO", {"DESCRICAO"});
  tipo.padrao = 0;
  FiltroDef fabricante =
      Procura(kFabricante, "Filtrar Fabricante", "edtbtnCodExFabricante", "edtNomeFabricante", "TFabricante");
  // Set for the manufacturer alone; the other search boxes keep the default.
  fabricante.enterVazioIgnora = true;
  return DefRelatorio("TForm_Rel_RelacaoProdutos", "Relação de Produtos")
      .filtro(Radio(kExibir, "Exibir",
                    {{"Informações de Tributação", {}},
                     {"Informações de Tributação Detalhado", {}},
                     {"Relação de Produto", {}},
                     {"Relação de Produto Detalhado", {}},
                     {"Produtos Inativados", {}}},
                    0, 1))
      .filtro(Radio(kOrdenar, "Ordenar por",
                    {{"Código", {}}, {"Descrição", {}}, {"Data de Cadastro", {}}, {"Ativo", {}}, {"Custo", {}},
                     {"Preço", {}}},
                    0, 2))
      .filtro(Radio(kStatus, "Status", {{"Todos", {}}, {"Ativo", "SIM"}, {"Inativo", "NÃO"}}, 0, 2))
      .filtro(Procura(kGrupo, "Filtrar Grupo", "edtbtnCodExGrupo", "edtNomeGrupo", "TGrupo"))
      .filtro(Procura(kSubGrupo, "Filtrar Sub Grupo", "edtbtnCodExSubGrupo", "edtNomeSubGrupo", "TSubGrupo",
                      "CODEXSUBGRUPO"))
      .filtro(Procura(kMarca, "Filtrar Marca", "edtbtnCodExMarca", "edtNomeMarca", "TMarca"))
      .filtro(std::move(fabricante))
      .filtro(std::move(produto))
      .filtro(std::move(descricao))
      .filtro(TextoLike(kReferencia, "Filtrar Referência Produto", "edtFiltraProdutoReferencia", false))
      .filtro(Opcao(kBalanca, "Filtrar Produto de Balança"))
      .filtro(std::move(tipo))
      .filtro(Tags(kTags, "Filtrar Tags", "edtTags"))
      // A ticked box with nothing to filter by is refused before anything is sent.
      .checa(CodigoInvalido(kProdutoLista, "").falha, "Código do Produto inválido!")
      .checa([](Estado e) { return e.Marcado(kReferencia) && e.TextoFiltro(kReferencia).empty(); },
             "Digite a referência do produto!")
      .layout("ppRelatorio", LayoutTributacao)
      .layout("ppProdutoTributacaoDetalhado", LayoutTributacaoDetalhado)
      .layout("ppRel_Principal", LayoutLista)
      .layout("ppRelacaoProdutoDetalhado", LayoutListaDetalhada)
      .layout("ppProdutosInativados", LayoutInativados)
      .variante(Variante(Tributacao, &TConsulta::Rel_Relacao_Produto_Tributacao,
                         {{"CODIGOEXTERNO", ftInteger},
                          {"REFERENCIA", ftString, 30},
                          {"DESCRICAO", ftString, 120},
                          {"CODCEST", ftString, 8},
                          {"CODCFOP", ftString, 5},
                          {"CODCST", ftString, 3},
                          {"CODCSOSN", ftString, 20},
                          {"ALIQUOTAICMS", ftFloat},
                          {"CODNCM", ftString, 8}},
                         "ppRelatorio", "INFORMAÇÕES DE TRIBUTAÇÃO"))
      .variante(Variante(TributacaoDetalhado, &TConsulta::Rel_Relacao_Produto_Tributacao_Detalhado,
                         {{"CODIGO", ftInteger},         {"REFERENCIA", ftString, 20},
                          {"NOME", ftString, 120},       {"NCM", ftString, 20},
                          {"EXNCM", ftString, 20},       {"CSTPISSAIDA", ftString, 50},
                          {"CSTCOFINSSAIDA", ftString, 50}, {"CSTPISENTRADA", ftString, 50},
                          {"CSTCOFINSENTRADA", ftString, 50}, {"NATUREZARECEITA", ftString, 50},
                          {"CSTSAIDA", ftString, 50},    {"CSTENTRADA", ftString, 50},
                          {"CFOPSAIDA", ftString, 50},   {"CFOPENTRADA", ftString, 50},
                          {"ALIQUOTA", ftFloat},         {"CSOSN", ftString, 50},
                          {"CEST", ftString, 50}},
                         "ppProdutoTributacaoDetalhado", "INFORMAÇÕES DE TRIBUTAÇÃO DETALHADAS"))
      .variante(Variante(Lista, &TConsulta::Rel_Relacao_Produto_Cadastro,
                         {{"CODIGOEXTERNO", ftInteger},
                          {"REFERENCIA", ftString, 20},
                          {"DESCRICAO", ftString, 120},
                          {"QUANTIDADEATUAL", ftFloat},
                          {"STATUS", ftString, 3},
                          {"CUSTO", ftFloat},
                          {"PRECO", ftFloat}},
                         "ppRel_Principal", "Relação de Produtos"))
      .variante(Variante(ListaDetalhada, &TConsulta::Rel_Relacao_Produto_Cadastro_Detalhado,
                         {{"CODIGOEXTERNO", ftInteger},
                          {"REFERENCIA", ftString, 20},
                          {"DESCRICAO", ftString, 120},
                          {"QUANTIDADEATUAL", ftFloat},
                          {"PRECO", ftFloat},
                          {"CODBARRAS", ftString, 15},
                          {"UNIDADEMEDIDASAIDA", ftString, 10},
                          {"NOMEGRUPO", ftString, 60}},
                         "ppRelacaoProdutoDetalhado", "Relação de Produtos"))
      .variante(Variante(Inativados, &TConsulta::Rel_Relacao_Produtos_Inativados,
                         {{"CODIGOEXTERNO", ftInteger},
                          {"DESCRICAO", ftString, 120},
                          {"PRECO", ftFloat},
                          {"CUSTO", ftFloat},
                          {"MOTIVOULTINATIVACAO", ftString, 200}},
                         "ppProdutosInativados", "Relação de Produtos Inativados"))
      // "Status" means nothing to the inactivated list, which lists the inactive only.
      .aoMudar([](TForm_Rel_Declarativo& d, const std::string& filtro) {
        // The handler is told of changes to other filters too, and only "Exibir" affects the
        // Status box.
        if (filtro != kExibir) return;
        // The box is found by its filter name, and nothing happens if the form has none. Choosing
        // another shape enables it again with its selection untouched. Disabling is only a cue for
        // the user, as the fixed "NÃO" in Filtros is what restricts the rows.
        if (auto* g = d.findChild<QGroupBox*>(kStatus)) g->setEnabled(d.Indice(kExibir) != Inativados);
      })
      .build();
}

}  // namespace qv::reports
