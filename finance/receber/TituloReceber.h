#pragma once
// TTituloReceber: an amount a customer owes, with its due date. Its receipt ("A" to "R") posts the
// cash part to the receiving account and turns what was paid beyond the title into customer
// credit; `Estorna` undoes a receipt whole and reopens the title.

#include <cstdint>
#include <string>

#include "core/data/ClasseBase.h"
#include "finance/Recibo.h"

namespace qv::data {
class DataSet;
}

namespace qv::finance {

class TTituloReceber : public qv::core::TClasseBase {
 public:
  TTituloReceber();

  // The receipt posting, once, on the save that changes the state to "R" with cash received.
  void DepoisDeAtualizar() override;

  // Whether the receipt just saved generated customer credit, and the receipt of that credit: the
  // caller asks "Deseja imprimir recibo?" after its batch was committed, never inside it.
  bool GerouCredito() const;
  TRecibo ReciboCreditoGerado() const;
  static constexpr const char* kPerguntaRecibo = "Deseja imprimir recibo?";

  // Reverses the receipt of title `pCodigo` (nothing for an unknown code): its live cash and Pix
  // movements once each, its cards, its cheques in portfolio, every live credit line, its
  // transfers with the refund of integrated Pix payments, then the title back to "A" keeping its
  // value. Joins the caller's batch or commits one of its own; a refused Pix refund refuses the
  // whole reversal with the provider's text.
  static void Estorna(std::int64_t pCodigo);

  // The payments of a title: rows tipo / numero / valor ("DINHEIRO", "CHEQUE", "CARTAO", "CREDITO").
  static void consultaPagamento(std::int64_t pID, qv::data::DataSet& pCds);
  // Whether document `pCodigo` is a sales order of the point-of-sale program (a cash-register code).
  static bool VerificaVinculoTituloComMervoPdv(std::int64_t pCodigo);
  // False when title `pCodigo` was paid by an integrated Pix payment (a live transfer of the title
  // with the provider's transaction): its reversal refunds the payer.
  static bool TituloSemPixIntegrado(std::int64_t pCodigo);
};

}  // namespace qv::finance
