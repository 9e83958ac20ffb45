#include "stock/FechamentoEstoque.h"

#include "stock/ControleEstoque.h"

namespace qv::estoque {

TFechamentoEstoque::TFechamentoEstoque()
    : TDocumentoComItens("TFechamentoEstoque", "TFechamentoEstoqueItem", "CODFECHAMENTO") {}

void TFechamentoEstoque::DepoisDeInserir() {
  TDocumentoComItens::DepoisDeInserir();
  const auto doc = ParaEstoque();
  TControleEstoque::BaixaEstoque(FechamentoEstoque{doc}, toInserir);
}

void TFechamentoEstoque::DepoisDeApagar() {
  TDocumentoComItens::DepoisDeApagar();
  const auto doc = ParaEstoque();
  TControleEstoque::BaixaEstoque(FechamentoEstoque{doc}, toExcluir);
}

}  // namespace qv::estoque
