#pragma once
// What an NF-e's authorisation, cancellation, voiding or deletion does to the rest of the system:
// stock movements (fiscal, remittance, lot), receivable titles from its duplicates and their
// write-off, the release of sales-order reserves and of the documents it was issued from. Those
// belong to the stock, receivables and sales modules, which register here at start; the record
// calls them inside its save batch, on the status transition only (a save that keeps the status
// moves nothing), in the order of registration.

#include <memory>
#include <string>
#include <string_view>

namespace qv::nfe {

class TNFe;

class IEfeitosNFe {
 public:
  virtual ~IEfeitosNFe() = default;
  // STATUS changed from `statusAnterior` to the record's current one.
  virtual void NaTransicao(TNFe& nfe, std::string_view statusAnterior) = 0;
  // The record was deleted (its origin documents are released whatever its status).
  virtual void NaExclusao(TNFe& nfe) = 0;
};

// Appends an effect; `nome` replaces an earlier registration of the same name (tests, reloads).
void RegistraEfeitosNFe(std::string nome, std::shared_ptr<IEfeitosNFe> efeitos);
void RemoveEfeitosNFe(std::string_view nome);

}  // namespace qv::nfe
