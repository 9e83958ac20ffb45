#include "taxfiles/janelas/JanelasArquivosFiscais.h"

#include "core/gui/RegistroJanelas.h"
#include "taxfiles/janelas/Form_Cadastro_Sintegra.h"
#include "taxfiles/janelas/Form_FechamentoMensal.h"
#include "taxfiles/janelas/Form_Utilitario_Auditoria_Produto_Tributo.h"

namespace qv::arquivosfiscais {

void RegistraJanelasArquivosFiscais() {
  qv::core::gui::TRegistroJanelas::Registra<TForm_Cadastro_Sintegra>("TForm_Cadastro_Sintegra");
  qv::core::gui::TRegistroJanelas::Registra<TForm_FechamentoMensal>("TForm_FechamentoMensal");
  qv::core::gui::TRegistroJanelas::Registra<TForm_Utilitario_Auditoria_Produto_Tributo>(
      "TForm_Utilitario_Auditoria_Produto_Tributo");
}

}  // namespace qv::arquivosfiscais
