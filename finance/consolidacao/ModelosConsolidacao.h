#pragma once
// The web API's answers to the reconciliation uploads, as the windows read them: the card
// acquirer's payments beside the company's card receivables, and the bank statement's lines beside
// the account movements that may be theirs. The JSON members are the fields' names.

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "platform/data/Currency.h"

namespace qv::finance {

class TContaMovimento;

// A payment line of the acquirer's file; dates are the server's texts.
struct TPayment {
  std::string date, authorization, paymentDate;
  int numberInstallments = 0;
  std::string status, description;
  qv::data::Currency value;
  std::string brand;
  int installments = 0;
  qv::data::Currency paymentValue, discountValue, discountRates;
};

// A card receivable of the company as the server sends it.
struct TCards {
  std::string movimentDate, authorization;
  std::int64_t costCenterId = 0, accountId = 0;
  std::string paymentDate;
  int numberInstallments = 0;
  std::int64_t id = 0;
  std::string status, description, document;
  std::int64_t accountPlanId = 0;
  qv::data::Currency value;
  std::string brand;
  int installments = 0;
  qv::data::Currency paymentValue, discountRates;
  int remittance = 0;
};

// One entry of the card answer; a part the server sent as null is absent.
struct TConsolidation {
  std::optional<TPayment> payment;
  std::optional<TCards> card;          // the open receivable matched to the payment
  std::optional<TCards> consolidated;  // the receivable already reconciled for it
};

// A line of the bank statement.
struct TOfxMovement {
  std::string date, description, identification, authorization;
  std::string type;  // "Crédito" or "Débito"
  qv::data::Currency value;  // without sign
  std::int64_t id = 0;             // the line's key on the server
  std::int64_t consolidation = 0;  // the uploaded statement's key
  std::int64_t document = 0;       // the linked account movement; 0 when none
  std::string bankId, accountId;
};

// An account movement of the system.
struct TSystemMovement {
  std::int64_t id = 0;
  std::string date, type, description;
  std::int64_t account = 0;
  qv::data::Currency value;
  std::string comments;
  std::int64_t costCenterId = 0, accountPlanId = 0;
  std::string costCenterName, accountPlanName, accountPlanDesc;
  // The codes the user knows the movement and its account by, read from their registers (the service
  // sends their keys, which no screen shows); 0 while unread.
  std::int64_t code = 0, accountCode = 0;
};

// A statement line with its candidates and the movement chosen for it, always a copy of its own.
class TConsolidationMovement {
 public:
  TOfxMovement ofx;
  std::vector<TSystemMovement> movement;
  std::optional<TSystemMovement> consolidated;

  bool PossuiDocumentoVinculado() const { return ofx.document > 0; }
  // Chooses a copy of the first candidate of that code; nothing changes when none has it.
  void VinculaMovimento(std::int64_t pMovimentoId);
  void VinculaMovimento(TSystemMovement pMovimento);
  // A movement stored from the line becomes a candidate and the chosen one.
  void VinculaMovimento(const TContaMovimento* pContaMovimento);
  void DesvinculaMovimento();
  static TSystemMovement CopiaMovimento(const TSystemMovement& m);
};

// The statement being reconciled and its totals; a line counts negative when its type is exactly
// "Débito".
class TConsolidacao {
 public:
  explicit TConsolidacao(std::vector<TConsolidationMovement> AListaMovimento)
      : FListaMovimento(std::move(AListaMovimento)) {}
  void ForIn(const std::function<void(TConsolidationMovement&)>& pExecuta);
  qv::data::Currency Total() const;
  qv::data::Currency Consolidado() const;  // lines chosen and linked
  qv::data::Currency Combinado() const;    // lines chosen
  std::vector<TConsolidationMovement>& Lista() { return FListaMovimento; }
  // Fills every candidate's code and its account's from the registers, in one read.
  void LeCodigos();

 private:
  std::vector<TConsolidationMovement> FListaMovimento;
};

struct TItemDocumento {
  std::int64_t Consolidacao = 0, Item = 0, Documento = 0;
};

// The answers' readers. The answers come from outside: anything but an array of objects of the
// members' types raises AppError ("Resposta inválida do serviço: …"); unknown members are ignored,
// missing ones stay empty.
std::vector<TConsolidation> LeConsolidacoesCartao(const std::string& json);
// Entries of exactly one candidate arrive with a copy of it chosen.
std::vector<TConsolidationMovement> LeMovimentosConsolidacao(const std::string& json);

}  // namespace qv::finance
