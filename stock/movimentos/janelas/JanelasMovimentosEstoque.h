#pragma once

namespace qv::estoque {
// The loss, return and transfer windows and the remittance-note picker.
void RegistraJanelasMovimentosEstoque();
}  // namespace qv::estoque
