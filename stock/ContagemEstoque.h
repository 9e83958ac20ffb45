#pragma once
// TContagemEstoque: a stock count of one location (0: the principal one). Its counted quantities enter the
// ledger once, on the save that brings it into "G" (the company's initial stock), and leave it when a count
// in "G" is deleted. An adjustment NF-e built from a count marks it "J".

#include <cstdint>
#include <string>
#include <string_view>

#include "stock/DocumentoComItens.h"

namespace qv::data {
class DataSet;
}

namespace qv::estoque {

class TContagemEstoque : public TDocumentoComItens {
 public:
  TContagemEstoque();
  void DepoisDeAtualizar() override;
  void DepoisDeApagar() override;

  // Lines a count (and an NF-e built from it) may hold: MAXIMOITEMSPERMITIDONF of section "Sistema" of
  // Sistema.ini; missing, unreadable, below 1 or above 600 gives 600.
  static int MaximoItensPermitido();
  static int MaximoItensPermitido(std::string_view valorConfigurado);

  // QUANTIDADEAJUSTE of every line of `itens` (CODPRODUTO, QUANTIDADE, QUANTIDADEAJUSTE): the counted
  // quantity less the product's ledger sum in the location; the counted quantity when it has no movement.
  static void AbasteceValoresAjusteItens(qv::data::DataSet& itens, std::int64_t localEstoque);

  // Why the count cannot become the company's initial stock now, in the order the checks run; empty when
  // it can. The count is read afresh, so a status another workstation changed is seen.
  static std::string RecusaGerarEstoque(std::int64_t codigo);
  // The question "Gerar Estoque" asks first: the counted quantities add to what the count's location
  // already holds, said with how many of the count's products hold stock there and one of them summed.
  static std::string PerguntaGerarEstoque(std::int64_t codigo);
  // "Gerar Estoque": the count becomes "G" and its lines enter the ledger (kind 11), in one batch. A
  // refusal raises its message.
  static void GerarEstoqueInicial(std::int64_t codigo);

};

}  // namespace qv::estoque
