#pragma once
// TFechamentoEstoque: a month's stock closing; its adjustments enter the ledger when it is saved and leave it
// when it is deleted. A company's closings form a chain of consecutive months; only months that have ended
// (their last day before the server's date) can be closed, and only the latest closing can be deleted.

#include <cstdint>
#include <string>

#include "platform/data/DateTime.h"
#include "stock/DocumentoComItens.h"

namespace qv::data {
class DataSet;
}

namespace qv::estoque {

class TFechamentoEstoque : public TDocumentoComItens {
 public:
  TFechamentoEstoque();
  void DepoisDeInserir() override;
  void DepoisDeApagar() override;

  // The lines' fields, in the order the closing query fills them.
  static void CriaItens(qv::data::DataSet& itens);
  // ESTOQUEMENSAL = INICIAL + ENTRADAS + SAIDAS (outputs come negative), APURADA = ESTOQUEMENSAL +
  // POSPERIODO, AJUSTADA = APURADA - ATUAL, on the current line.
  static void CalculaLinha(qv::data::DataSet& itens);
  // The month of `data` generated into `itens` (emptied first), with the formulas applied.
  static void GeraItensFechamento(qv::data::DataSet& itens, qv::data::Date data);

  static qv::data::Date UltimoDiaDoMes(qv::data::Date data);
  // The month after the last closing (a day beyond its length becomes its last day).
  static qv::data::Date ProximoMes(qv::data::Date ultimoFechamento);
  // Whether the month of `data` has ended by `servidor` (its last day is before it).
  static bool MesEncerrado(qv::data::Date data, qv::data::Date servidor);

  // Saves a new closing of the month of `data` (stored as its last day) with the lines of `itens` that have
  // any nonzero quantity, and their adjustments, in one batch; answers its key. Refused with
  // "Não é possível gerar fechamento de estoque para esse período" when the month has not ended, is not the
  // one after the last closing, or differs from the month the lines were generated for (`mesGerado`).
  static std::int64_t Grava(qv::data::DataSet& itens, qv::data::Date data, qv::data::Date mesGerado);
  // Deletes a closing and its adjustments; any but the latest is refused with "Somente poderá ser
  // excluido o ultimo fechamento".
  static void Exclui(std::int64_t codigo);
};

}  // namespace qv::estoque
