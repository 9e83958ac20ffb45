#include "fiscal/nfe/janelas/JanelasNFe.h"

#include "core/gui/RegistroJanelas.h"
#include "fiscal/nfe/janelas/Form_Cadastro_NFe.h"
#include "fiscal/nfe/janelas/Form_NumeroSerie.h"

namespace qv::nfe {

void RegistraJanelasNFe() {
  qv::core::gui::TRegistroJanelas::Registra<TForm_Cadastro_NFe>("TForm_Cadastro_NFe");
  // Shown modally by the windows that start a series.
  qv::core::gui::TRegistroJanelas::Registra<TForm_NumeroSerie>("TForm_NumeroSerie", false);
}

}  // namespace qv::nfe
