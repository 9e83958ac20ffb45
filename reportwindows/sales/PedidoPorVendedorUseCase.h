#pragma once
// The orders per seller net of what customers brought back: one statement over the orders, their
// fiscal documents and the returns, the returns counted against the orders emitted in the period or
// by the day they were made.
#include "platform/data/Variant.h"

#include <cstdint>
#include <string>

namespace qv::data {
class DataSet;
}

namespace qv::reports {

// The linked document of the orders, and of the returns counted with them.
enum class TPPVTipoDocumento { Todos, SemVinculo, Nfe, Nfce };

struct TPedidoPorVendedorInput {
  std::int64_t Vendedor = 0;     // 0: every seller
  std::int64_t Destinatario = 0; // 0: every recipient
  TPPVTipoDocumento TipoDocumento = TPPVTipoDocumento::Todos;
  qv::data::Date Inicio;
  qv::data::Date Fim;

  void LimpaDados();
};

class TPedidoPorVendedorUseCase {
 public:
  // Per seller: CODVENDEDOR, NOMEVENDEDOR, VALORLIQUIDO (net less returned), VALORBRUTO, DESCONTO,
  // VALORDEVOLVIDO, by the seller's name.
  static void PorEmissao(const TPedidoPorVendedorInput& input, qv::data::DataSet& dados);
  static void PorDevolucao(const TPedidoPorVendedorInput& input, qv::data::DataSet& dados);

  static std::string SqlPorEmissao(const TPedidoPorVendedorInput& input);
  static std::string SqlPorDevolucao(const TPedidoPorVendedorInput& input);
};

}  // namespace qv::reports
