#pragma once
// Registers the stock windows, the stock classes and the stock effect of NF-e at program start.

namespace qv::estoque {

void RegistraJanelasEstoque();

}  // namespace qv::estoque
