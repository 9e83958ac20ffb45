#include "stock/ControleUsoConsumo.h"

#include "stock/ControleEstoqueUsoConsumo.h"

namespace qv::estoque {

TControleUsoConsumo::TControleUsoConsumo()
    : TDocumentoComItens("TControleUsoConsumo", "TControleUsoConsumoProduto", "CODCONTROLEUSOCONSUMO") {}

void TControleUsoConsumo::DepoisDeInserir() {
  TDocumentoComItens::DepoisDeInserir();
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
  const auto doc = ParaEstoque();
  TControleEstoqueUsoConsumo::BaixaEstoque(ControleUsoConsumo{doc}, toExcluir);
}

}  // namespace qv::estoque
