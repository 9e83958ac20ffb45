#include "stock/ContagemEstoque.h"

#include "stock/ControleEstoque.h"

namespace qv::estoque {

TContagemEstoque::TContagemEstoque()
    : TDocumentoComItens("TContagemEstoque", "TContagemEstoqueItem", "CODCONTAGEMESTOQUE") {}

void TContagemEstoque::DepoisDeAtualizar() {
  TDocumentoComItens::DepoisDeAtualizar();
  if (GetCampo("STATUS").AsString() != "G" || GetCampoOld("STATUS").AsString() == "G") return;
  const auto doc = ParaEstoque();
  TControleEstoque::BaixaEstoque(ContagemEstoque{doc}, toInserir);
}

void TContagemEstoque::DepoisDeApagar() {
  TDocumentoComItens::DepoisDeApagar();
  const auto doc = ParaEstoque();
  TControleEstoque::BaixaEstoque(ContagemEstoque{doc}, toExcluir);
}

}  // namespace qv::estoque
