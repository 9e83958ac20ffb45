#include "integrations/fidelidade/janelas/JanelasFidelidade.h"

#include "core/gui/RegistroJanelas.h"
#include "integrations/fidelidade/janelas/Form_Cadastro_Fidelidade.h"
#include "integrations/fidelidade/janelas/Form_Cadastro_Fidelizacao.h"
#include "integrations/fidelidade/janelas/Form_Lista_Produtos_Fidelidade.h"
#include "integrations/fidelidade/janelas/Form_Pontos_Fidelidade.h"

namespace qv::fidelidade {

void RegistraJanelasFidelidade() {
  using qv::core::gui::TRegistroJanelas;
  TRegistroJanelas::Registra<TForm_Cadastro_Fidelidade>("TForm_Cadastro_Fidelidade", false);
  TRegistroJanelas::Registra<TForm_Cadastro_Fidelizacao>("TForm_Cadastro_Fidelizacao", false);
  TRegistroJanelas::Registra<TForm_Cadastro_Pontos_Fidelidade>("TForm_Cadastro_Pontos_Fidelidade", false);
  TRegistroJanelas::Registra<TForm_Baixa_Pontos_Fidelidade>("TForm_Baixa_Pontos_Fidelidade", false);
  TRegistroJanelas::Registra<TForm_Lista_Produtos_Fidelidade>("TForm_Lista_Produtos_Fidelidade", false);
  TRegistroJanelas::Registra<TForm_Cadastro_Produto_Pontua_Fidelidade>("TForm_Cadastro_Produto_Pontua_Fidelidade",
                                                                       false);
  TRegistroJanelas::Registra<TForm_Cadastro_Produtos_Fidelidade>("TForm_Cadastro_Produtos_Fidelidade", false);
}

}  // namespace qv::fidelidade
