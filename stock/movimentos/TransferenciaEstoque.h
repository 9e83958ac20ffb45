#pragma once
// A stock transfer being built: items of (product, origin, destination, quantity) checked against
// what the origin holds less what earlier items of the same transfer already take from it, then
// written as pairs of kind-9 lines (out of the origin, into the destination) in one batch.

#include <cstdint>
#include <string>
#include <vector>

namespace qv::estoque {

struct ItemTransferencia {
  std::int64_t produto = 0;
  std::int64_t origem = 0;
  std::int64_t destino = 0;
  double quantidade = 0;
};

class TransferenciaEstoque {
 public:
  // What the items already included take from the product's stock in that origin.
  double Reservado(std::int64_t produto, std::int64_t origem) const;
  // The origin's quantity as the window shows it: what it holds less what the transfer takes.
  double Disponivel(std::int64_t produto, std::int64_t origem, double quantidadeNoLocal) const {
    return quantidadeNoLocal - Reservado(produto, origem);
  }
  // Empty when the item may be included; else the whole message with one line per fault.
  std::string Valida(const ItemTransferencia& item, double quantidadeNoLocal) const;
  void Inclui(const ItemTransferencia& item) { itens_.push_back(item); }
  void Exclui(std::size_t indice);
  void Limpa() { itens_.clear(); }
  const std::vector<ItemTransferencia>& Itens() const { return itens_; }

  // Every item as its two lines, all in one batch under "TControleEstoque": all or none.
  void Salva() const;

  // The product's quantity in a location of the logged company.
  static double QuantidadeNoLocal(std::int64_t produto, std::int64_t local);

 private:
  std::vector<ItemTransferencia> itens_;
};

}  // namespace qv::estoque
