#pragma once
// TVinculoproduto: a supplier's product code linked to a product of the company, so that the next
// invoice of that supplier enters the same product. One link per supplier code; links are written
// and removed inside the invoice's batch.

#include <cstdint>
#include <string>
#include <vector>

#include "core/data/ClasseBase.h"
#include "purchases/calc/CalculoEntrada.h"

namespace qv::data {
class DataSet;
}

namespace qv::compras {

class TVinculoproduto : public qv::core::TClasseBase {
 public:
  TVinculoproduto();

  // The supplier's links whose product is active, in key order.
  static qv::core::TListaObjetos VinculosFornecedor(std::int64_t fornecedor);
  // The same links as the matching compares them, in the same order.
  static std::vector<calc::VinculoFornecedor> ParaLocalizacao(const qv::core::TListaObjetos& vinculos);
  // Into the open batch: a link for every item row marked INSEREVINCULOPRODUTO "S" (its product,
  // supplier code CODPRODFORNECEDOR, factor and barcode CODIGOBARRASXML when the row has it).
  static void GravaVinculos(std::int64_t fornecedor, qv::data::DataSet& itens);
  // Into the open batch: the delete of the supplier's link of that supplier code, the one the user
  // chose to unlink; false when there is none.
  static bool Desvincula(std::int64_t fornecedor, const std::string& codigoFornecedor);
};

}  // namespace qv::compras
