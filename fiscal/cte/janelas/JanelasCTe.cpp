#include "fiscal/cte/janelas/JanelasCTe.h"

#include "core/gui/Pesquisa.h"
#include "core/gui/RegistroJanelas.h"
#include "fiscal/cte/envio/CteUtils.h"
#include "fiscal/cte/registro/Cte.h"
#include "fiscal/cte/janelas/Form_Cadastro_CTe.h"
#include "fiscal/cte/janelas/Form_Cadastro_CTeOS.h"
#include "fiscal/cte/janelas/Form_Cadastro_Cc_Cte.h"
#include "fiscal/cte/janelas/Form_Input_DadosEntregaCTe.h"

namespace qv::cte {

void RegistraJanelasCTe() {
  // The window creates what it edits by class name: the CT-e with its lists, not a plain record.
  RegistraClassesCte();
  qv::core::gui::TRegistroJanelas::Registra<TForm_Cadastro_CTe>("TForm_Cadastro_CTe");
  // Opened modally by the CT-e window for the listed document.
  qv::core::gui::TRegistroJanelas::Registra<TForm_Cadastro_Cc_Cte>("TForm_Cadastro_Cc_Cte", false);
  qv::core::gui::TRegistroJanelas::Registra<TForm_Cadastro_CTeOS>("TForm_Cadastro_CTeOS");
  qv::core::gui::TRegistroJanelas::Registra<TForm_Cadastro_Cc_CteOs>("TForm_Cadastro_Cc_CteOs", false);
  // A party not registered yet is registered from its look-up ("Incluir Novo") and then picked.
  qv::core::gui::TForm_Pesquisa_v2::RegistraJanelaCadastro("TPessoa", "TForm_Cadastro_Pessoa");
  // The delivery events ask their data in the delivery dialog, which the CT-e window's events open.
  qv::core::gui::TRegistroJanelas::Registra<TForm_Input_DadosEntregaCTe>("TForm_Input_DadosEntregaCTe", false);
  TCteUtils::SetDialogoEntrega(PedeDadosEntrega);
}

}  // namespace qv::cte
