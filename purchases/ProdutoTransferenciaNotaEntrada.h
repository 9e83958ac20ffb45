#pragma once
// TProdutoTransferenciaNotaEntrada: how much of an inbound-invoice item is to be passed on by an
// outgoing transfer NF-e. The records move no stock; the NF-e built from them does, and its save
// writes its key into CODNFE, after which a record can be neither marked nor deleted. No item is
// transferred beyond what it brought in (the server refuses the batch that would pass it).

#include <cstdint>
#include <string>
#include <vector>

#include "core/data/ClasseBase.h"
#include "fiscal/nfe/modelo/RespostasMontagem.h"
#include "stock/movimentos/NFeMovimentoEstoque.h"

namespace qv::nfe {
struct TNFeEmMontagem;
}

namespace qv::compras {

class TProdutoTransferenciaNotaEntrada : public qv::core::TClasseBase {
 public:
  TProdutoTransferenciaNotaEntrada();
  void AntesDeInserir() override;
};

// One invoice item row of the window with the quantity typed.
struct ItemTransferencia {
  std::int64_t CODPRODUTO = 0;
  double QUANTIDADENOTA = 0;  // what is left to transfer
  double QUANTIDADETRANSF = 0;
  double VALORUNITARIO = 0;
  std::int64_t CODIGODOCUMENTO = 0;
  std::int64_t CONTROLEDOCITEM = 0;
};

namespace transferencias {

// "Quantidade inválida!" when the typed quantity passes what is left of the item; empty otherwise.
std::string ValidaQuantidade(const ItemTransferencia& i);
// The rows with a quantity above 0, in one batch; "Nenhum produto com quantidade maior que zero!"
// when there is none. Answers how many records were stored.
int Incluir(const std::vector<ItemTransferencia>& itens);
// "Registro para transferência já gerou NF-e.Exclusão não permitida." for a record with its NF-e.
void Exclui(std::int64_t codigo);
// The items of the transfer NF-e of the marked records, by the records' dates: CFOP key 265, CST
// key 11, CSOSN key 10, the record's unit value (else the product's cost), the tax unit by the
// product's factor. "Informe um registro de transferência para continuar!" without records.
qv::estoque::NFeOrigem MontaNFeTransferencia(const std::vector<std::int64_t>& codigos, int tipoImposto);

}  // namespace transferencias

// The NF-e of the transfers `marcados`, built into `nota` with no window: header defaults, the
// transfer CFOP, the items with their taxes and the totals; the recipient is the user's, on the
// NF-e window. Its questions and wait go to `respostas`. False when nothing was built (the user kept a note being typed).
bool MontaNFeTransferenciaNotaEntrada(const std::vector<std::int64_t>& marcados, qv::nfe::TNFeEmMontagem& nota,
                                      qv::nfe::TRespostasMontagem& respostas = qv::nfe::RespostasInstaladas());

}  // namespace qv::compras
