#pragma once
// TProdutoDevolucao: one product line a customer brought back from a sales document (NF-e, NFC-e,
// sales order or a sale of a regime-4 company). The record moves no stock; when its value becomes
// customer credit, its insert posts the credit and a debit and a credit movement on a money account
// in the caller's batch, and its deletion reverses all three. The stock comes back later, by the
// return NF-e or by a stock line written here without one.

#include <cstdint>
#include <string>
#include <vector>

#include "core/data/ClasseBase.h"
#include "platform/data/Currency.h"
#include "stock/movimentos/ReciboDevolucao.h"

namespace qv::estoque {

class TProdutoDevolucao : public qv::core::TClasseBase {
 public:
  TProdutoDevolucao();

  // Account, cost centre and chart entry of the two movements, and the credited customer's name
  // for their text (not stored).
  std::int64_t vCodContaCreditoProdutoDevolucao = 0;
  std::int64_t vCodCentroCustoCreditoProdutoDevolucao = 0;
  std::int64_t vCodPlanoContaCreditoProdutoDevolucao = 0;
  std::string vNomePessoalCreditoProdutoDevolucao;

  void AntesDeInserir() override;
  void DepoisDeInserir() override;
  void DepoisDeApagar() override;

  // 1 "NF-e", 2 "MEI", 3 "NFC-e", 4 "Pedido", else empty.
  static std::string TextoTipoDocumento(std::int64_t tipo);
};

// A source document's item with the quantity the customer brings back (a row of the item grid).
struct ItemDevolucao {
  std::int64_t CODPRODUTO = 0;
  std::int64_t CODIGOEXTERNO = 0;
  std::string NOMEPRODUTO;
  double QUANTIDADETOTALVENDIDA = 0;
  double QUANTIDADEDOC = 0;
  double QUANTIDADEDEV = 0;
  std::string CHAVEACESSO;
  std::int64_t CODIGODOCUMENTO = 0;
  int TIPODOCUMENTO = 0;
  std::int64_t CONTROLEDOCITEM = 0;
  qv::data::Currency TOTALITEM;
  std::int64_t CODPEDIDO = 0;
};

// The customer the returned value is credited to, and where the two movements go.
struct CreditoDevolucao {
  std::int64_t cliente = 0;
  std::string nomeCliente;
  std::int64_t conta = 0;
  std::int64_t centroCusto = 0;
  std::int64_t planoConta = 0;
};

namespace devolucoes {

// The value of the returned quantity: item total ÷ quantity sold × quantity returned, rounded once
// to cents (5 sold for 100.00, 2 returned: 40.00).
qv::data::Currency ValorDevolvido(qv::data::Currency totalItem, double vendida, double devolvida);

// What a save stored: the keys of its lines (the first is the receipt number) and the receipt.
struct Gravacao {
  std::vector<std::int64_t> codigos;
  ReciboDevolucao recibo;
};

// One batch under "TProdutoDevolucao": a return line per item with a quantity (keys drawn at once
// from the sequence), its credit postings when `credito` names a customer, the commission
// counter-entry of order items and the stored receipt. Raises "Nenhum produto com quantidade maior
// que zero!" when no item has a quantity, "Quantidade inválida!" when one exceeds what may still
// be returned, "Cliente Crédito não informado" for a credit without customer.
Gravacao Incluir(const std::vector<ItemDevolucao>& itens, const CreditoDevolucao* credito);

// Deletes a return without NF-e or stock line in a batch of its own (its credit is reversed in the
// same batch).
void Excluir(std::int64_t codigo);

// Puts the goods of returns without NF-e back into the principal location (kind 12 for an order,
// kind 10 for a regime-4 sale): per return, the stock line and the mark CODNFE = -1 in one batch,
// refused when another workstation did it first. Returns how many were processed.
int RetornaEstoque(const std::vector<std::int64_t>& codigos, bool regimeMEI);

}  // namespace devolucoes

// The marks of the return list: marked rows share one kind (fiscal or not), at most 600.
class SelecaoDevolucao {
 public:
  static constexpr int kLimite = 600;
  // Empty when marked or unmarked; else the message that refused it (the row stays as it was).
  std::string Alterna(std::int64_t codigo, std::int64_t codNFe, const std::string& fiscal);
  bool Marcado(std::int64_t codigo) const;
  int Quantidade() const { return static_cast<int>(marcados_.size()); }
  void Limpa() { marcados_.clear(); }
  const std::vector<std::pair<std::int64_t, std::string>>& Marcados() const { return marcados_; }

 private:
  std::vector<std::pair<std::int64_t, std::string>> marcados_;
};

}  // namespace qv::estoque
