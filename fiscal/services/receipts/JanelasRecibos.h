#pragma once
// Registers the consumer-receipt records and the back office's receipt windows by their class names.

namespace qv::servicos {

void RegistraJanelasRecibos();

}  // namespace qv::servicos
