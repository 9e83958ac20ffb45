/*
 * Fills the label list from the product look-ups. A search reads its products into a local
 * dataset, then copies into the list, by field name, the columns both datasets have. The
 * single-product search writes one row and leaves it open for the window to post, while the list
 * searches append and post row by row. The invoice and production searches empty the list first;
 * the range and price-change searches add to what it holds. The product list must already have
 * been created, whereas the nutrition search creates its own list when it is closed.
 */
#include "registers/janelas/ControleEtiqueta.h"

#include "core/base/Erros.h"
#include "core/data/Filtro.h"
#include "core/gui/Pesquisa.h"
#include "core/net/Sessao.h"
#include "platform/data/DataSet.h"
#include "platform/data/DateTime.h"
#include "platform/ui/UiService.h"
#include "registers/Produto.h"

#include <initializer_list>
#include <memory>
#include <vector>

namespace qv::registers {

namespace etiqueta_detail {

using qv::core::AppError;
using qv::core::Variant;
using qv::data::DataSet;
using namespace qv::data;

// Every field of the single-product copy, in the look-up's order.
constexpr std::initializer_list<const char*> kProduto = {
    "CODIGO", "CODIGOEXTERNO", "DESCRICAO", "REFERENCIA", "CODIGOBARRAS", "PRECO",
    "UNIDADE", "DIASVALIDADE", "PESO", "USAGRADE", "INGREDIENTES", "EXISTEINFNUTRICIOANAL"};

// Copies the named fields (only those both datasets have) into the destination's current row.
void Copia(const DataSet& de, DataSet& para, std::initializer_list<const char*> campos) {
  // A name missing on either side is skipped without an error, so a misspelt field shows up as an
  // empty column, not as a failure. The callers put the destination in insert or edit state first.
  for (const char* c : campos) {
    const Field* origem = de.FindField(c);
    Field* destino = para.FindField(c);
    if (origem && destino) destino->SetValue(origem->Value());
  }
}

void CopiaProduto(const DataSet& de, DataSet& para) { Copia(de, para, kProduto); }

void Esvazia(DataSet& lista) {
  // A row still open is cancelled, not posted, so what was typed in it is dropped before the rows
  // go.
  if (lista.State() == DataSetState::dsEdit || lista.State() == DataSetState::dsInsert) lista.Cancel();
  if (!lista.IsEmpty()) lista.EmptyDataSet();
}

void Quantidade(DataSet& lista, double q) { lista.FieldByName("QUANTIDADETIQUETA").SetValue(Variant(q)); }

// The look-up's product in the current row (edited, not posted: the window posts it).
void PreencheLinha(const DataSet& produto, DataSet& lista) {
  // A row already open is reused. Otherwise an empty list gets a new row and a filled one has its
  // current row overwritten, so a second search replaces the product there instead of adding a
  // row.
  if (lista.State() != DataSetState::dsEdit && lista.State() != DataSetState::dsInsert) {
    if (lista.IsEmpty())
      lista.Append();
    else
      lista.Edit();
  }
  CopiaProduto(produto, lista);
  // Cost and promotion are outside kProduto because the other searches copy a different set; they
  // reach the list when this look-up answers them.
  Copia(produto, lista, {"CUSTO", "INICIOPROMOCAO", "FINALPROMOCAO", "VALORPROMOCIONAL"});
}

// The code of the active product the product search window chooses; 0 when none.
std::int64_t EscolheNaPesquisa() {
  auto produto = std::make_unique<TProduto>();
  produto->SetFiltro("ATIVO", qv::core::tcIgual, Variant("S"), {}, true);
  auto escolhido = qv::core::gui::TPesquisa::PesquisaClasseProduto(std::move(produto));
  // CODIGO tells whether a product was chosen, but the answer is CODIGOEXTERNO, which the caller
  // looks up again as a product code. With key 57 and code 1200 the result is 1200; an unreadable
  // code gives 0, the same as no choice.
  if (!escolhido || escolhido->GetCampo("CODIGO").TryInt64().value_or(0) <= 0) return 0;
  return escolhido->GetCampo("CODIGOEXTERNO").TryInt64().value_or(0);
}

// The code of the one the user chooses among the products a shared barcode or reference found;
// 0 when none.
std::int64_t EscolheEntre(DataSet& encontrados) {
  // The look-up answers in lower case; the product's properties are named in capitals.
  DataSet opcoes;
  opcoes.AddFieldDef("CODIGO", ftInteger);
  opcoes.AddFieldDef("CODIGOEXTERNO", ftInteger);
  opcoes.AddFieldDef("DESCRICAO", ftString, 120);
  opcoes.AddFieldDef("REFERENCIA", ftString, 20);
  opcoes.AddFieldDef("CODIGOBARRAS", ftString, 15);
  opcoes.AddFieldDef("PRECO", ftFloat);
  opcoes.CreateDataSet();
  for (encontrados.First(); !encontrados.Eof(); encontrados.Next()) {
    opcoes.Append();
    Copia(encontrados, opcoes, {"CODIGO", "CODIGOEXTERNO", "DESCRICAO", "REFERENCIA", "CODIGOBARRAS", "PRECO"});
    opcoes.Post();
  }
  // The window works over opcoes by address, so the dataset has to stay in scope until the choice
  // is back.
  auto escolhido = qv::core::gui::TPesquisa::PesquisaClasse(std::make_unique<TProduto>(), &opcoes, "Produtos");
  if (!escolhido || escolhido->GetCampo("CODIGO").TryInt64().value_or(0) <= 0) return 0;
  return escolhido->GetCampo("CODIGOEXTERNO").TryInt64().value_or(0);
}

}  // namespace etiqueta_detail

using namespace etiqueta_detail;

void TControleEtiqueta::CriaListaEtiqueta(DataSet& lista) {
  // Closing and clearing the definitions first lets the list be created again; rows it held are
  // lost.
  lista.Close();
  lista.ClearFieldDefs();
  // The number beside the type is the text size, 0 for types that take none. These names are what
  // Copia matches against the look-ups, so renaming one here stops its column from being filled.
  const std::pair<const char*, std::pair<qv::core::TFieldType, int>> campos[] = {
      {"CODIGO", {ftInteger, 0}},        {"CODIGOEXTERNO", {ftInteger, 0}},   {"DESCRICAO", {ftString, 120}},
      {"REFERENCIA", {ftString, 20}},    {"CODIGOBARRAS", {ftString, 15}},    {"PRECO", {ftFloat, 0}},
      {"UNIDADE", {ftString, 6}},        {"DIASVALIDADE", {ftInteger, 0}},    {"PESO", {ftFloat, 0}},
      {"USAGRADE", {ftString, 1}},       {"INGREDIENTES", {ftMemo, 0}},       {"CODGRADE", {ftInteger, 0}},
      {"DESCRICAOGRADE", {ftString, 60}}, {"QUANTIDADETIQUETA", {ftFloat, 0}}, {"EXISTEINFNUTRICIOANAL", {ftBoolean, 0}},
      {"CODIGOFORNECEDOR", {ftString, 60}}, {"DATAFABRICACAO", {ftDate, 0}},  {"LOTEPRODUCAO", {ftString, 20}},
      {"CUSTO", {ftFloat, 0}},           {"DATA_EMISSAO", {ftDate, 0}},       {"DATA_ENTRADA", {ftDate, 0}},
      {"INICIOPROMOCAO", {ftDate, 0}},   {"FINALPROMOCAO", {ftDate, 0}},      {"VALORPROMOCIONAL", {ftFloat, 0}},
      {"MARCADO", {ftBoolean, 0}}};
  for (const auto& [nome, tipo] : campos) lista.AddFieldDef(nome, tipo.first, tipo.second);
  lista.CreateDataSet();
}

void TControleEtiqueta::CriaListaNutricional(DataSet& lista) {
  lista.Close();
  lista.ClearFieldDefs();
  lista.AddFieldDef("CODPRODUTO", ftInteger);
  lista.AddFieldDef("DESCRICAO", ftString, 60);
  lista.AddFieldDef("VALORNUTRICIONAL", ftString, 60);
  lista.AddFieldDef("VALORPERCENTNUTRICIONAL", ftFloat);
  lista.CreateDataSet();
}

bool TControleEtiqueta::PesquisaProdutoEtiqueta(std::string_view texto, DataSet& lista, int tipo, bool botaoPesquisa) {
  qv::ui::EsperaAberta espera("Pesquisando, aguarde...");
  DataSet produto;
  std::string valor(texto);
  // With the button, the typed text and the given type are both ignored: the chosen code takes
  // their place and is looked up as type 2, the product code.
  if (botaoPesquisa) {
    const std::int64_t codigo = EscolheNaPesquisa();
    if (codigo <= 0) return false;
    valor = std::to_string(codigo);
    tipo = 2;
  }
  TProduto::PesquisaProdutoEtiqueta(valor, tipo, produto);
  if (produto.RecordCount() > 1) {
    // One barcode or reference shared by several products: the user chooses among them.
    const std::int64_t codigo = EscolheEntre(produto);
    if (codigo <= 0) return false;
    // The choice is read again by its code, replacing the several rows in produto with the chosen
    // one. If three products share a barcode and the user takes 1200, this look-up runs for
    // "1200".
    TProduto::PesquisaProdutoEtiqueta(std::to_string(codigo), 2, produto);
  }
  // No row, several rows still, or a key that is not positive ends here with the list untouched.
  if (produto.RecordCount() != 1 || produto.FieldByName("CODIGO").AsInteger() <= 0) return false;
  produto.First();
  PreencheLinha(produto, lista);
  return true;
}

void TControleEtiqueta::PesquisaProdutoFaixa(std::int64_t inicial, std::int64_t final, DataSet& lista,
                                             double quantidade) {
  // The check comes before the query and before the first Append, so a refused range leaves the
  // list as it was.
  if (const std::string erro = ValidaFaixa(inicial, final, quantidade); !erro.empty())
    throw AppError("Campo(s) informado(s) inválido(s). Favor corrigir para prosseguir:\n" + erro);
  qv::ui::EsperaAberta espera("Pesquisando, aguarde...");
  // The range itself, not a list of every code in it: the same rows in a statement of fixed size.
  TProduto filtro;
  filtro.SetFiltro("ATIVO", qv::core::tcIgual, Variant("S"), {}, true);
  filtro.SetFiltro("CODIGOEXTERNO", qv::core::tcBetween, Variant(inicial), Variant(final), true);
  DataSet encontrados;
  filtro.BDToClientDataset(encontrados);
  for (encontrados.First(); !encontrados.Eof(); encontrados.Next()) {
    lista.Append();
    // UNIDADE, USAGRADE, INGREDIENTES and the nutrition flag are not copied here and stay unset in
    // rows that come from a range.
    Copia(encontrados, lista, {"CODIGO", "CODIGOEXTERNO", "DESCRICAO", "REFERENCIA", "CODIGOBARRAS", "PRECO",
                               "DIASVALIDADE", "PESO", "CUSTO"});
    Quantidade(lista, quantidade);
    lista.Post();
  }
}

void TControleEtiqueta::PesquisaProdutoNotaEntrada(std::int64_t notaEntrada, DataSet& lista, bool etiquetaPorUnidade) {
  qv::ui::EsperaAberta espera("Pesquisando itens da nota, aguarde...");
  // Emptied before the look-up, so an invoice without items leaves an empty list, not the previous
  // invoice's rows.
  Esvazia(lista);
  DataSet itens;
  TProduto::PesquisaProdutoEtiquetaNotaEntrada(notaEntrada, itens);
  for (itens.First(); !itens.Eof(); itens.Next()) {
    lista.Append();
    CopiaProduto(itens, lista);
    Copia(itens, lista, {"CODGRADE", "DESCRICAOGRADE", "CODIGOFORNECEDOR", "DATA_EMISSAO", "DATA_ENTRADA"});
    // An item with quantity 12 asks for 12 labels when labels go by unit, and for 1 otherwise.
    Quantidade(lista, etiquetaPorUnidade ? itens.FieldByName("QUANTIDADETIQUETA").AsFloat() : 1.0);
    lista.Post();
  }
}

void TControleEtiqueta::PesquisaProdutoProducao(std::int64_t producao, DataSet& lista) {
  qv::ui::EsperaAberta espera("Pesquisando itens da produção, aguarde...");
  Esvazia(lista);
  DataSet itens;
  TProduto::PesquisaProdutoEtiquetaProducao(producao, itens);
  for (itens.First(); !itens.Eof(); itens.Next()) {
    lista.Append();
    CopiaProduto(itens, lista);
    // The number of labels comes from the look-up as it stands, with the manufacturing date and
    // the lot.
    Copia(itens, lista, {"QUANTIDADETIQUETA", "DATAFABRICACAO", "LOTEPRODUCAO"});
    lista.Post();
  }
}

void TControleEtiqueta::PesquisaProdutoAlteracaoPreco(DataSet& lista, const Date& fim, const Date& inicio) {
  qv::ui::EsperaAberta espera("Pesquisando, aguarde...");
  DataSet itens;
  // This method receives the end of the period before its start, while the look-up takes the start
  // first. Both are dates, so a swap would compile.
  TProduto::PesquisaProdutoEtiquetaAlteracaoPreco(itens, inicio, fim);
  for (itens.First(); !itens.Eof(); itens.Next()) {
    lista.Append();
    CopiaProduto(itens, lista);
    Quantidade(lista, 1.0);
    lista.Post();
  }
}

void TControleEtiqueta::PesquisaProdutoTabelaNutricionalEtiqueta(std::string_view produtos, DataSet& nutricional) {
  DataSet fatos;
  TProdutoTabelaNutricional::PesquisaProdutoTabelaNutricionalEtiqueta(produtos, fatos);
  // Returning here also leaves a list that was never created closed, so a caller cannot count on
  // it being open.
  if (fatos.IsEmpty()) return;
  if (!nutricional.Active()) CriaListaNutricional(nutricional);
  Esvazia(nutricional);
  for (fatos.First(); !fatos.Eof(); fatos.Next()) {
    nutricional.Append();
    Copia(fatos, nutricional, {"CODPRODUTO", "DESCRICAO", "VALORNUTRICIONAL", "VALORPERCENTNUTRICIONAL"});
    nutricional.Post();
  }
}

std::string TControleEtiqueta::ValidaItem(bool temProduto, double quantidade) {
  std::string r;
  if (!temProduto) r += " - Produto. \n";
  if (quantidade == 0) r += " - Quantidade Etiquetas. \n";
  return r;
}

std::string TControleEtiqueta::ValidaFaixa(std::int64_t inicial, std::int64_t final, double quantidade) {
  // The checks are independent and each failure adds its line: 0 to 0 reports the first code, the
  // last code and their order together.
  std::string r;
  if (inicial < 1) r += " - Faixa inicial deve ser maior que 0 \n";
  if (final < 1) r += " - Faixa final deve ser maior que 0 \n";
  // Equal ends are refused too, so 5 to 5 is not a range; a single product goes through the single
  // search.
  if (final <= inicial) r += " - Faixa final deve ser maior que a faixa inicial \n";
  if (quantidade <= 0) r += " - Quantidade deve ser maior que 0 \n";
  // The difference is one less than the number of codes: 1 to 10000 gives 9999 and passes, 1 to
  // 10001 gives 10000 and is refused.
  if (final - inicial >= kFaixaMaxima)
    r += " - Faixa deve ter no máximo " + std::to_string(kFaixaMaxima) + " códigos \n";
  return r;
}

}  // namespace qv::registers
