#pragma once
// TChequePagar: a cheque the company issued. Open ("A") until it is paid ("P": the money leaves
// the account, one debit posted on the change to paid) or written off ("B", nothing posted).

#include <cstdint>
#include <string>
#include <vector>

#include "core/data/ClasseBase.h"
#include "platform/data/DateTime.h"

namespace qv::data {
class DataSet;
}

namespace qv::finance {

std::string TextoStatusChequePagar(std::string_view status);
// The same text as SQL over the status column `coluna`.
std::string SqlTextoStatusChequePagar(std::string_view coluna);

class TChequePagar : public qv::core::TClasseBase {
 public:
  TChequePagar();

  void AntesDeInserir() override;
  // The payment's debit joins the caller's batch; its errors reach the caller, who owns the batch.
  void DepoisDeAtualizar() override;

  // The rows printed on the cheques of the list: good-for date, clearing code, value, cheque date,
  // payee and observation, by cheque date and payee.
  static void PesquisaChequePagarImpressaoContinua(const std::vector<std::int64_t>& codigos, qv::data::DataSet& cds);
};

// How the marked cheques are paid: the day, the account the money leaves and where it is booked.
struct PagamentoCheques {
  qv::data::Date data;
  std::int64_t conta = 0;
  std::int64_t centroCusto = 0;
  std::int64_t planoConta = 0;
};

// Pays the cheques in one batch, one debit each; the account, cost centre and chart entry are
// required. A cheque no longer open fails the whole batch.
void PagaCheques(const std::vector<std::int64_t>& codigos, const PagamentoCheques& pagamento);
// Writes the cheques off in one batch with the justification; nothing is posted.
void BaixaCheques(const std::vector<std::int64_t>& codigos, const std::string& motivo);

}  // namespace qv::finance
