#pragma once
// TPesquisaEnderecoController: a person's addresses for the sales windows, picked in the look-up
// window or the principal one read directly. Class operations only; the caller owns the result.

#include <cstdint>
#include <memory>

#include "platform/data/DataSet.h"
#include "registers/Pessoa.h"

namespace qv::registers {

struct TPesquisaEnderecoController {
  // The address the user picks among the person's own; nullptr for no person or a cancel. The
  // copy carries the values only (no filters, no old values).
  static std::unique_ptr<TPessoaEndereco> Pesquisa(std::int64_t pPessoa);
  // The person's principal address, or nullptr when it has none.
  static std::unique_ptr<TPessoaEndereco> PesquisaEnderecoPrincipal(std::int64_t pPessoa);
  // The same in two halves: the read queued into `lido` (inside a read batch it joins the batch's
  // request), then the address taken from what it poured.
  static void LeEnderecoPrincipal(std::int64_t pPessoa, qv::data::DataSet& lido);
  // The same read for the person whose key the program's own `selectDaPessoa` gives (a search by
  // another field, answered by the server in the same request).
  static void LeEnderecoPrincipalDe(const std::string& selectDaPessoa, qv::data::DataSet& lido);
  static std::unique_ptr<TPessoaEndereco> EnderecoPrincipalLido(qv::data::DataSet& lido);
};

}  // namespace qv::registers
