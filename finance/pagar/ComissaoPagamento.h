#pragma once
// TComissaoPagamento: the commission a seller earned on one item of a sales order (or of a rental
// or consignment), open until paid. Paying a selection books one debit for its sum; deleting open
// entries frees their documents for a new generation.

#include <cstdint>
#include <string>
#include <vector>

#include "core/data/ClasseBase.h"

namespace qv::finance {

class TComissaoPagamento : public qv::core::TClasseBase {
 public:
  TComissaoPagamento();
  void AntesDeInserir() override;
};

// One marked entry of the commission list.
struct ComissaoMarcada {
  std::int64_t codigo = 0;
  std::int64_t pedido = 0;
  int tipoGerada = 0;  // 0 sales order, other values rental or consignment
  qv::data::Currency valor;
  std::string vendedor;
};

// Pays the entries in one batch: one "O" debit "PAG. DE COMISSAO " + the seller of the last entry,
// for their sum, from the configured commission account, and the entries marked paid with it.
// Without the account, chart entry or cost centre of the configuration nothing is written. The
// movement's key (the receipt's number).
std::int64_t PagaComissoes(const std::vector<ComissaoMarcada>& marcadas);
// Deletes the open entries in one batch and marks as not generated the sales orders, rentals and
// consignments left without any entry; an entry from a return (negative commission) refuses the
// whole deletion.
void ExcluiComissoes(const std::vector<ComissaoMarcada>& marcadas);

}  // namespace qv::finance
