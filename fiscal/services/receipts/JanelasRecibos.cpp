#include "fiscal/services/receipts/JanelasRecibos.h"

#include "core/gui/RegistroJanelas.h"
#include "fiscal/services/receipts/Form_Cadastro_NFCe.h"
#include "fiscal/services/receipts/NFCe.h"

namespace qv::servicos {

void RegistraJanelasRecibos() {
  RegistraClassesNFCe();
  qv::core::gui::TRegistroJanelas::Registra<TForm_Cadastro_NFCe>("TForm_Cadastro_NFCe");
  qv::core::gui::TRegistroJanelas::Registra<TForm_Cadastro_CFe>("TForm_Cadastro_CFe");
}

}  // namespace qv::servicos
