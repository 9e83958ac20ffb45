#pragma once
// TChequePagar: a cheque the company issued. Open ("A") until it is paid ("P": the money leaves
// the account, one debit posted on the change to paid) or written off ("B", nothing posted).

#include <cstdint>
#include <string>
#include <vector>

#include "core/data/ClasseBase.h"

namespace qv::data {
class DataSet;
}

namespace qv::finance {

std::string TextoStatusChequePagar(std::string_view status);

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

}  // namespace qv::finance
