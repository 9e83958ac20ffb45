/*
 * Collects transfer items, checks them against the origin's stock and posts them as stock lines.
 * Inclui does not check, so the caller runs Valida first, with the quantity from
 * QuantidadeNoLocal. Salva leaves the list filled, and Limpa empties it.
 */
#include "stock/movimentos/TransferenciaEstoque.h"

#include "finance/receber/Lote.h"
#include "platform/data/DataSet.h"
#include "reports/Consulta.h"
#include "stock/ControleEstoque.h"

namespace qv::estoque {

namespace {
// Tolerance for rounding in doubles: 0.3 held less 0.1 taken gives 0.19999999999999998, which
// would otherwise refuse 0.2.
constexpr double kFolga = 1e-9;
}

double TransferenciaEstoque::Reservado(std::int64_t produto, std::int64_t origem) const {
  double r = 0;
  for (const auto& i : itens_)
    if (i.produto == produto && i.origem == origem) r += i.quantidade;
  return r;
}

// The checks are independent, so one item can collect several lines. With 10 in the origin and 4
// taken by earlier items, 6 passes and 7 is refused.
std::string TransferenciaEstoque::Valida(const ItemTransferencia& item, double quantidadeNoLocal) const {
  std::string linhas;
  if (item.origem == item.destino) linhas += " - Estoque de Saída deve ser diferente do de entrada. \r\n";
  if (item.quantidade > Disponivel(item.produto, item.origem, quantidadeNoLocal) + kFolga)
    linhas += " - Quantidade de Saída é menor que total transferido.\r\n";
  if (item.quantidade <= 0) linhas += " - Quantidade transferida deve ser maior que zero.\r\n";
  if (linhas.empty()) return {};
  return "Campo(s) informado(s) inválido(s). Favor corrigir o(s) seguinte(s) campo(s) para prosseguir:\r" + linhas;
}

void TransferenciaEstoque::Exclui(std::size_t indice) {
  if (indice < itens_.size()) itens_.erase(itens_.begin() + static_cast<std::ptrdiff_t>(indice));
}

void TransferenciaEstoque::Salva() const {
  qv::finance::receber::EmLoteRepassando("TControleEstoque", [&] {
    for (const auto& i : itens_) {
      TControleEstoque::BaixaEstoque(TEstoqueTransferencia{i.produto, i.origem, -i.quantidade});
      TControleEstoque::BaixaEstoque(TEstoqueTransferencia{i.produto, i.destino, i.quantidade});
    }
  });
}

// Matches column 0 and returns column 2, so it depends on the query's column order. A location
// without a row counts as 0.
double TransferenciaEstoque::QuantidadeNoLocal(std::int64_t produto, std::int64_t local) {
  qv::data::DataSet ds;
  qv::reports::TConsulta consulta;
  consulta.LocalEstoqueProdutoTransferencia(ds, produto);
  for (ds.First(); !ds.Eof(); ds.Next())
    if (ds.Fields(0).AsInteger() == local) return ds.Fields(2).AsFloat();
  return 0;
}

}  // namespace qv::estoque
