#include "church/janelas/JanelasIgreja.h"

#include "church/janelas/Form_Cadastro_Atividade_Igreja.h"
#include "church/janelas/Form_Cadastro_Membros_Igreja.h"
#include "church/janelas/Form_Cadastro_TipoOferta_Igreja.h"
#include "church/janelas/Form_Movimento_Contribuicao_Igreja.h"
#include "church/records/Igreja.h"
#include "core/gui/Pesquisa.h"
#include "core/gui/RegistroJanelas.h"

namespace qv::igreja {

void RegistraJanelasIgreja() {
  RegistraClassesIgreja();
  using qv::core::gui::TRegistroJanelas;
  TRegistroJanelas::Registra<TForm_Cadastro_Membros_Igreja>("TForm_Cadastro_Membros_Igreja");
  TRegistroJanelas::Registra<TForm_Cadastro_Atividade_Igreja>("TForm_Cadastro_Atividade_Igreja");
  TRegistroJanelas::Registra<TForm_Cadastro_TipoOferta_Igreja>("TForm_Cadastro_TipoOferta_Igreja");
  TRegistroJanelas::Registra<TForm_Movimento_Contribuicao_Igreja>("TForm_Movimento_Contribuicao_Igreja");
  // The member look-ups offer "Incluir Novo" through the member window.
  qv::core::gui::TForm_Pesquisa_v2::RegistraJanelaCadastro("TMembro", "TForm_Cadastro_Membros_Igreja");
  qv::core::gui::TForm_Pesquisa_v2::RegistraJanelaCadastro("TAtividade", "TForm_Cadastro_Atividade_Igreja");
  qv::core::gui::TForm_Pesquisa_v2::RegistraJanelaCadastro("TTipoOferta", "TForm_Cadastro_TipoOferta_Igreja");
}

}  // namespace qv::igreja
