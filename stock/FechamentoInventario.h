#pragma once
// TFechamentoInventario: the month's inventory book (quantities and costs per product); it moves no stock. Its
// lines are numbered by their table, so two workstations never draw the same one. The static members work on
// the inventory window's lines in memory: generation from the ledger or a stock closing, the recount of a
// stored inventory, the corrections of negative quantities and costs, the proposal of a total cost and the
// save.

#include <cstdint>
#include <functional>
#include <string>

#include "platform/data/Currency.h"
#include "platform/data/DateTime.h"
#include "stock/DocumentoComItens.h"

namespace qv::data {
class DataSet;
}

namespace qv::estoque {

class TFechamentoInventario : public TDocumentoComItens {
 public:
  TFechamentoInventario();

  // The lines' fields: CODPRODUTO, CODIGOEXTERNO, NOMEPRODUTO, VALORCUSTO, VALORVENDA, ATUAL, UNIDADE, NCM,
  // TIPO, ESTOQUEMENSAL, CODINVENTARIO, CODIGO, CUSTOTOTALITEM and CUSTOORIGINALITEM (the base of the cost
  // proposal, not stored).
  static void CriaItens(qv::data::DataSet& itens);
  // A line's total: quantity and unit cost each taken to four decimals, multiplied, rounded to cents.
  static qv::data::Currency TotalLinha(double quantidade, double custo);
  // CUSTOTOTALITEM of the current line, posted.
  static void CalculaLinha(qv::data::DataSet& itens);
  // Σ CUSTOTOTALITEM of the lines `conta` selects (all when empty).
  static qv::data::Currency Total(qv::data::DataSet& itens,
                                  const std::function<bool(qv::data::DataSet&)>& conta = {});

  // The lines of a new inventory of the month of `data`, from the ledger (`fechamento` 0) or from that stock
  // closing: the month's quantity starts at the current one. Answers the total cost.
  static qv::data::Currency GeraItens(qv::data::DataSet& itens, qv::data::Date data, std::int64_t fechamento);
  // A stored inventory's lines counted again from the ledger up to the month's end.
  static qv::data::Currency RecontaItens(qv::data::DataSet& itens, qv::data::Date data, std::int64_t inventario);

  // The month's quantity of the lines `seleciona` picks set to 0; answers `total` less their totals.
  static qv::data::Currency ZeraQuantidades(qv::data::DataSet& itens,
                                            const std::function<bool(qv::data::DataSet&)>& seleciona,
                                            qv::data::Currency total);
  // Negative unit costs set to 0.
  static void ZeraCustosNegativos(qv::data::DataSet& itens);
  // The unit costs of the lines with a positive quantity of the month rescaled from their base costs so that
  // the total comes as close as the cents allow to `proposto`, with up to two corrections from the last line
  // backwards. Answers the new total. Refused with a message when a line to scale has a negative cost, or
  // when there is nothing to scale from (base total 0 or no positive quantity).
  static qv::data::Currency PropoeCustoTotal(qv::data::DataSet& itens, qv::data::Currency proposto,
                                             qv::data::Currency base);

  // Why the lines cannot be saved ("" when they can): negative costs or quantities of the month.
  static std::string RecusaGravar(qv::data::DataSet& itens);
  // Stores the inventory of the month of `data` (as its last day) with the lines whose quantity of the month
  // or current quantity is not 0 and the total of those lines, in one batch: a new one when `codigo` is 0
  // (refused when the company already has that month's inventory), else the stored one replaced, lines
  // included. Answers its key.
  static std::int64_t Grava(qv::data::DataSet& itens, std::int64_t codigo, qv::data::Date data,
                            qv::data::Date inclusao);
};

}  // namespace qv::estoque
