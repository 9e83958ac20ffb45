#pragma once
// TControleUsoConsumo: goods of the company's own use taken by an employee; each save moves the use-and-
// consumption stock (changes as counter-lines). A document never takes more of a product from a location
// than the location holds plus what the document itself took there when it was read.

#include <cstdint>
#include <string>
#include <vector>

#include "stock/DocumentoComItens.h"

namespace qv::estoque {

class TControleUsoConsumo : public TDocumentoComItens {
 public:
  TControleUsoConsumo();
  void AntesDeAtualizar() override;
  void DepoisDeInserir() override;
  void DepoisDeAtualizar() override;
  void DepoisDeApagar() override;

  struct Retirada {
    std::int64_t produto = 0;
    std::int64_t local = 0;
    double quantidade = 0;
  };
  // The product's use-and-consumption stock in one of the company's locations.
  static double EstoqueLocal(std::int64_t produto, std::int64_t local);
  // Whether the product has any use-and-consumption stock row in the company ("Produto não possui
  // estoque." otherwise).
  static bool PossuiEstoque(std::int64_t produto);
  // The check of a document's lines: "Produto não encontrado!" for a line without product, "Quantidade
  // inválida!" for a quantity of 0 or less or when the lines of one product and location sum to more
  // than the location holds plus what the lines as read (`carregadas`) took there; empty when they pass.
  static std::string ValidaRetiradas(const std::vector<Retirada>& linhas, const std::vector<Retirada>& carregadas);
};

}  // namespace qv::estoque
