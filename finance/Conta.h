#pragma once
// TConta: a cash box or bank account. Its balance is kept by the server from the account's
// movements; the client writes it once, as 0, and reads it afterwards.

#include <cstdint>
#include <string_view>

#include "core/data/ClasseBase.h"

namespace qv::data {
class DataSet;
}

namespace qv::finance {

class TConta : public qv::core::TClasseBase {
 public:
  TConta();

  void AntesDeInserir() override;
  // An account marked "Gera Boleto" is refused without its bank and its agreement ("Convênio" or
  // "Nº Cedente" of its slip settings), naming the field.
  void AntesDeAtualizar() override;

  // 0 for code 0, without reading; otherwise the stored balance of that account.
  static qv::data::Currency GetSaldoConta(std::int64_t pCodigoConta);

  // One object of class `objetoitem` per record of `cds`, from its first record, into the items
  // (linked to this account when it has a code) or the items as loaded.
  void preencheItens(std::string_view objetoitem, qv::data::DataSet& cds);
  void preencheItensOld(std::string_view objetoitem, qv::data::DataSet& cds);
};

}  // namespace qv::finance
