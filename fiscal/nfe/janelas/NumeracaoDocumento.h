#pragma once
// The numbering of each kind of fiscal document the numbering dialog serves (NF-e, NFS-e, CT-e,
// MDF-e, CT-e OS), behind one interface: the next number of a series (the kind's GeraSerieNumero)
// and whether a number of the series is already issued or voided. Every kind is registered here
// from its records; a kind's module may register its own instead.

#include <memory>
#include <vector>

namespace qv::nfe {

class INumeracaoDocumento {
 public:
  virtual ~INumeracaoDocumento() = default;
  // [series, next number of that series].
  virtual std::vector<int> GeraSerieNumero(int pSerie) = 0;
  virtual bool NumeroEmUso(int pSerie, int pNumero) = 0;
};

// Tipo as the configuration sections number the kinds (0 NF-e, 1 NFS-e, 2 CT-e, 3 MDF-e, 4 CT-e OS).
void RegistraNumeracaoDocumento(int pTipo, std::shared_ptr<INumeracaoDocumento> n);
// Null when the kind's module has not registered one.
INumeracaoDocumento* NumeracaoDocumento(int pTipo);

}  // namespace qv::nfe
