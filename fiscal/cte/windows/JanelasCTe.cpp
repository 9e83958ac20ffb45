#include "fiscal/cte/windows/JanelasCTe.h"

#include "core/gui/RegistroJanelas.h"
#include "fiscal/cte/records/Cte.h"
#include "fiscal/cte/windows/Form_Cadastro_CTe.h"

namespace qv::cte {

void RegistraJanelasCTe() {
  // The window creates what it edits by class name: the CT-e with its lists, not a plain record.
  RegistraClassesCte();
  qv::core::gui::TRegistroJanelas::Registra<TForm_Cadastro_CTe>("TForm_Cadastro_CTe");
}

}  // namespace qv::cte
