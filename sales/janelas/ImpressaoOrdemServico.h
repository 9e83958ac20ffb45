#pragma once
// The service order's printouts: the full order with its products and services grouped by
// technician, the workshop's copy without any price, the two-copy receipt and the blank workshop
// check list.
#include "platform/report/Report.h"

namespace qv::data {
class DataSet;
}

namespace qv::vendas {

class TForm_Cadastro_OrdemServico;

enum class TLayoutOrdemServico { pprImpressao, ViaMecanico, pprImpressaoViaDupla, pprImpressaoCheckList };

// The pages of `layout` over the order's three print datasets (the check list reads none of them).
report::Report MontaImpressaoOrdemServico(const qv::data::DataSet& dados, const qv::data::DataSet& produtos,
                                          const qv::data::DataSet& servicos, TLayoutOrdemServico layout);

// The four print entries of the window's options menu: checks, rows, preview (print or PDF).
void ImprimeOrdemServico(TForm_Cadastro_OrdemServico& janela, TLayoutOrdemServico layout);

}  // namespace qv::vendas
