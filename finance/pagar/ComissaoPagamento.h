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

// What a payment paid and what it left out.
struct PagamentoComissoes {
  std::int64_t movimento = 0;  // the debit's key (the receipt's number)
  qv::data::Currency total;    // what the debit took: the entries paid now
  std::vector<ComissaoMarcada> pagas;
  // Marked entries another workstation paid or deleted since the list was read: not paid again.
  std::vector<ComissaoMarcada> foraDoPagamento;
};

// Pays the marked entries still open in one batch: one "O" debit "PAG. DE COMISSÃO " + the seller
// of the last of them, for their sum, from the configured commission account, and those entries
// marked paid with it. The batch locks the entries first and is refused when one stopped being open
// meanwhile, so two workstations never pay an entry twice. Without the account, chart entry or cost
// centre of the configuration nothing is written; with nothing still open, nothing either (an error
// that names what was paid elsewhere).
PagamentoComissoes PagaComissoes(const std::vector<ComissaoMarcada>& marcadas);
// The user's line about the entries a payment left out; empty when it left none out.
std::string AvisoForaDoPagamento(const std::vector<ComissaoMarcada>& fora);
// Deletes the open entries in one batch and marks as not generated the sales orders, rentals and
// consignments left without any entry; an entry from a return (negative commission) refuses the
// whole deletion.
void ExcluiComissoes(const std::vector<ComissaoMarcada>& marcadas);

}  // namespace qv::finance
