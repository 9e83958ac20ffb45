#include "fiscal/nfe/janelas/JanelasNFe.h"

#include "core/gui/RegistroJanelas.h"
#include "fiscal/nfe/janelas/Form_Cadastro_NFe.h"
#include "fiscal/nfe/janelas/Form_Input_NFECFOP.h"
#include "fiscal/nfe/janelas/Form_NumeroSerie.h"
#include "fiscal/nfe/janelas/Form_XML.h"

namespace qv::nfe {

void RegistraJanelasNFe() {
  qv::core::gui::TRegistroJanelas::Registra<TForm_Cadastro_NFe>("TForm_Cadastro_NFe");
  // Shown modally by the windows that start a series.
  qv::core::gui::TRegistroJanelas::Registra<TForm_NumeroSerie>("TForm_NumeroSerie", false);
  // Shown modally by their callers: the CFOP of an order with tax substitution, a generated XML.
  qv::core::gui::TRegistroJanelas::Registra<TForm_Input_NFECFOP>("TForm_Input_NFECFOP", false);
  qv::core::gui::TRegistroJanelas::Registra<TForm_XML>("TForm_XML", false);
}

}  // namespace qv::nfe
