/*
 * Ties the saving of a withdrawal document to its stock movement and checks whether the requested
 * goods are there. After each insert, update or delete, a hook runs the base step, takes the
 * document through ParaEstoque and hands it to TControleEstoqueUsoConsumo with the matching
 * operation. ValidaRetiradas works apart from the hooks, on plain lines and the balances read by
 * Saldos.
 */
#include "stock/ControleUsoConsumo.h"

#include <map>
#include <utility>

#include "core/data/Filtro.h"
#include "platform/data/DateTime.h"
#include "stock/ControleEstoqueUsoConsumo.h"

namespace qv::estoque {

// The last name is the item field holding the document's CODIGO; the base uses it to read the
// items and to link them on saving.
TControleUsoConsumo::TControleUsoConsumo()
    : TDocumentoComItens("TControleUsoConsumo", "TControleUsoConsumoProduto", "CODCONTROLEUSOCONSUMO") {}

void TControleUsoConsumo::AntesDeAtualizar() {
  TDocumentoComItens::AntesDeAtualizar();
  // Every save changes the header, so an edit of the lines alone still reaches the stock hook.
  SetCampo("DATAALTERACAO", qv::data::DateTime::Agora());
}

void TControleUsoConsumo::DepoisDeInserir() {
  TDocumentoComItens::DepoisDeInserir();
  // Kept in a named variable because ControleUsoConsumo holds only a reference to it.
  const auto doc = ParaEstoque();
  TControleEstoqueUsoConsumo::BaixaEstoque(ControleUsoConsumo{doc}, toInserir);
}

void TControleUsoConsumo::DepoisDeAtualizar() {
  TDocumentoComItens::DepoisDeAtualizar();
  const auto doc = ParaEstoque();
  TControleEstoqueUsoConsumo::BaixaEstoque(ControleUsoConsumo{doc}, toAlterar);
}

void TControleUsoConsumo::DepoisDeApagar() {
  TDocumentoComItens::DepoisDeApagar();
  // The returning lines are built from the items still held in memory, as the base step has
  // already deleted their rows.
  const auto doc = ParaEstoque();
  TControleEstoqueUsoConsumo::BaixaEstoque(ControleUsoConsumo{doc}, toExcluir);
}

namespace {

// The company's balance rows of the product (the base search adds the company), optionally of one location.
qv::core::TListaObjetos Saldos(std::int64_t produto, std::int64_t local) {
  qv::core::TClasseBase saldo("TEstoqueUsoConsumo");
  saldo.SetFiltro("CODPRODUTO", qv::core::tcIgual, produto);
  if (local != 0) saldo.SetFiltro("CODLOCALESTOQUE", qv::core::tcIgual, local);
  return saldo.BDToList();
}

}  // namespace

// A `local` of 0 drops the location filter, so the result is then the sum over all the company's
// locations.
double TControleUsoConsumo::EstoqueLocal(std::int64_t produto, std::int64_t local) {
  double total = 0;
  for (const auto& s : Saldos(produto, local)) total += s->GetCampo("QUANTIDADE").TryDouble().value_or(0);
  return total;
}

// A row is enough: a product whose balance is 0 still answers true.
bool TControleUsoConsumo::PossuiEstoque(std::int64_t produto) { return !Saldos(produto, 0).empty(); }

std::string TControleUsoConsumo::ValidaRetiradas(const std::vector<Retirada>& linhas,
                                                 const std::vector<Retirada>& carregadas) {
  using Chave = std::pair<std::int64_t, std::int64_t>;
  // Summed per product and location first, so two lines of 4 are tested as 8 and cannot each pass
  // against a stock of 5.
  std::map<Chave, double> pedido;
  for (const auto& l : linhas) {
    if (l.produto == 0) return "Produto não encontrado!";
    if (l.quantidade <= 0) return "Quantidade inválida!";
    pedido[{l.produto, l.local}] += l.quantidade;
  }
  std::map<Chave, double> devolvido;
  for (const auto& c : carregadas) devolvido[{c.produto, c.local}] += c.quantidade;
  for (const auto& [chave, quantidade] : pedido) {
    // The balance already lacks what this document took. With 2 left and 5 taken as loaded, 7 are
    // available: asking for 7 passes and 8 fails. A key absent from the loaded lines adds 0.
    const double disponivel = EstoqueLocal(chave.first, chave.second) + devolvido[chave];
    // Quantities carry three decimals; a difference below that is rounding, not a shortage.
    if (quantidade - disponivel > 0.0005) return "Quantidade inválida!";
  }
  return {};
}

}  // namespace qv::estoque
