#include "taxfiles/janelas/JanelasArquivosFiscais.h"

#include "core/gui/Pesquisa.h"
#include "core/gui/RegistroJanelas.h"
#include "taxfiles/ciap/Form_DocFiscais_Ciap.h"
#include "taxfiles/janelas/Form_Cadastro_PlanoContaContabil.h"
#include "taxfiles/janelas/Form_Cadastro_Sintegra.h"
#include "taxfiles/janelas/Form_Exportar_Dados.h"
#include "taxfiles/janelas/Form_FechamentoMensal.h"
#include "taxfiles/janelas/Form_Input_ExportaArquivoContabil.h"
#include "taxfiles/janelas/Form_Input_Unificador_Sped_Contribuicoes.h"
#include "taxfiles/janelas/Form_Utilitario_Auditoria_Produto_Tributo.h"
#include "taxfiles/janelas/Form_cadastro_SpedContruibuicao.h"
#include "taxfiles/janelas/Form_cadastro_SpedFiscal.h"

namespace qv::arquivosfiscais {

void RegistraJanelasArquivosFiscais() {
  qv::core::gui::TRegistroJanelas::Registra<TForm_Cadastro_PlanoContaContabil>("TForm_Cadastro_PlanoContaContabil");
  // The accounts' look-ups over the accounting plan offer "Incluir Novo" through it.
  qv::core::gui::TForm_Pesquisa_v2::RegistraJanelaCadastro("TPlanoContaContabil", "TForm_Cadastro_PlanoContaContabil");
  qv::core::gui::TRegistroJanelas::Registra<TForm_Cadastro_Sintegra>("TForm_Cadastro_Sintegra");
  qv::core::gui::TRegistroJanelas::Registra<TForm_Exportar_Dados>("TForm_Exportar_Dados");
  qv::core::gui::TRegistroJanelas::Registra<TForm_FechamentoMensal>("TForm_FechamentoMensal");
  qv::core::gui::TRegistroJanelas::Registra<TForm_cadastro_SpedFiscal>("TForm_cadastro_SpedFiscal");
  qv::core::gui::TRegistroJanelas::Registra<TForm_cadastro_SpedContruibuicao>("TForm_cadastro_SpedContruibuicao");
  qv::core::gui::TRegistroJanelas::Registra<TForm_DocFiscais_Ciap>("TForm_DocFiscais_Ciap");
  qv::core::gui::TRegistroJanelas::Registra<TForm_Input_ExportaArquivoContabil>("TForm_Input_ExportaArquivoContabil");
  qv::core::gui::TRegistroJanelas::Registra<TForm_Input_Unificador_Sped_Contribuicoes>(
      "TForm_Input_Unificador_Sped_Contribuicoes");
  qv::core::gui::TRegistroJanelas::Registra<TForm_Utilitario_Auditoria_Produto_Tributo>(
      "TForm_Utilitario_Auditoria_Produto_Tributo");
}

}  // namespace qv::arquivosfiscais
