#include "finance/janelas/JanelasFinanceiro.h"

#include "app/configuracao/PapeisCadastro.h"
#include "core/data/ClasseDeCima.h"
#include "core/gui/Pesquisa.h"
#include "core/gui/RegistroJanelas.h"
#include "finance/CentroCusto.h"
#include "finance/Conta.h"
#include "finance/Financeiro.h"
#include "finance/receber/Cartao.h"
#include "finance/receber/TituloReceber.h"
#include "fiscal/cte/registro/PapeisCTe.h"
#include "finance/boletos/Boleto.h"
#include "finance/janelas/Form_Cadastro_CentroCusto.h"
#include "finance/janelas/Form_EmiteRecibo.h"
#include "finance/janelas/caixa/Form_Cadastro_Funcionario_Despesa.h"
#include "finance/janelas/caixa/Form_Fecha_Caixa.h"
#include "finance/janelas/Form_Financeiro_Renegociar_Titulo.h"
#include "finance/janelas/Form_ParcelamentoTituloReceber.h"
#include "finance/janelas/Form_Pesquisa_PlanoConta.h"
#include "finance/janelas/Form_Seleciona_Conta.h"
#include "finance/janelas/boletos/Form_Boleto.h"
#include "finance/janelas/boletos/SeletoresBoleto.h"
#include "finance/janelas/cartoes/Form_Cadastro_Administradora.h"
#include "finance/janelas/cartoes/Form_Cadastro_Cartao.h"
#include "finance/janelas/carteiras/Form_Cadastro_CarteiraDigital.h"
#include "finance/janelas/cheques/Form_Cadastro_ChequePagar.h"
#include "finance/janelas/cheques/Form_Cadastro_ChequeReceber.h"
#include "finance/janelas/despesas/Form_Cadastro_Fechamento_Despesa.h"
#include "finance/janelas/comissoes/Form_Movimento_ComissaoPagamento.h"
#include "finance/janelas/contas/Form_Cadastro_Conta.h"
#include "finance/janelas/contas/Form_Cadastro_ContaMovimento.h"
#include "finance/janelas/contas/Form_Cadastro_PlanoConta.h"
#include "finance/janelas/credito/Form_Cadastro_Credito_Pessoa.h"
#include "finance/janelas/pagar/Form_cadastro_TituloPagar.h"
#include "finance/janelas/pix/Form_PixCobranca.h"
#include "finance/janelas/pix/TovanelCobranca.h"
#include "finance/janelas/receber/Form_Importa_Planilha.h"
#include "finance/janelas/consolidacao/Form_Consolidacao_Bancaria.h"
#include "finance/janelas/consolidacao/Form_Consolidacao_Cartao.h"
#include "finance/janelas/receber/Form_cadastro_TituloReceber.h"
#include "finance/janelas/Form_SerieTitulos.h"

namespace qv::finance {

void RegistraJanelasFinanceiro() {
  RegistraClassesFinanceiro();
  // The windows below finance that read accounts, cost centres and card administrators, and the
  // CT-e's billing, which writes receivable titles, get finance's classes.
  qv::core::TClasseDeCima<qv::app::PapelConta>::Instala<TConta>();
  qv::core::TClasseDeCima<qv::app::PapelCentroCusto>::Instala<TCentroCusto>();
  qv::core::TClasseDeCima<qv::app::PapelAdministradora>::Instala<TAdministradora>();
  qv::core::TClasseDeCima<qv::cte::PapelTituloReceber>::Instala<TTituloReceber>();
  pix::RegistraCobrancaTovanel();
  boletos::RegistraClassesBoletos();
  boletos::RegistraSeletoresBoleto();
  using qv::core::gui::TRegistroJanelas;
  TRegistroJanelas::Registra<TForm_Cadastro_CentroCusto>("TForm_Cadastro_CentroCusto");
  TRegistroJanelas::Registra<TForm_Fecha_Caixa>("TForm_Fecha_Caixa");
  TRegistroJanelas::Registra<TForm_Cadastro_Funcionario_Despesa>("TForm_Cadastro_Funcionario_Despesa");
  TRegistroJanelas::Registra<TForm_cadastro_TituloPagar>("TForm_cadastro_TituloPagar");
  TRegistroJanelas::Registra<TForm_cadastro_TituloReceber>("TForm_cadastro_TituloReceber");
  TRegistroJanelas::Registra<TForm_Cadastro_ContaMovimento>("TForm_Cadastro_ContaMovimento");
  TRegistroJanelas::Registra<TForm_Cadastro_Conta>("TForm_Cadastro_Conta");
  TRegistroJanelas::Registra<TForm_Cadastro_PlanoConta>("TForm_Cadastro_PlanoConta");
  TRegistroJanelas::Registra<TForm_Cadastro_Administradora>("TForm_Cadastro_Administradora");
  TRegistroJanelas::Registra<TForm_Cadastro_Credito_Pessoa>("TForm_Cadastro_Credito_Pessoa");
  qv::core::gui::TForm_Pesquisa_v2::RegistraJanelaCadastro("TPessoaCredito", "TForm_Cadastro_Credito_Pessoa");
  TRegistroJanelas::Registra<TForm_Cadastro_Cartao>("TForm_Cadastro_Cartao");
  TRegistroJanelas::Registra<TForm_Cadastro_CarteiraDigital>("TForm_Cadastro_CarteiraDigital");
  TRegistroJanelas::Registra<TForm_Cadastro_ChequePagar>("TForm_Cadastro_ChequePagar");
  TRegistroJanelas::Registra<TForm_Cadastro_ChequeReceber>("TForm_Cadastro_ChequeReceber");
  TRegistroJanelas::Registra<TForm_Cadastro_Fechamento_Despesa>("TForm_Cadastro_Fechamento_Despesa");
  TRegistroJanelas::Registra<TForm_Movimento_ComissaoPagamento>("TForm_Movimento_ComissaoPagamento");
  TRegistroJanelas::Registra<TForm_Importa_Planilha>("TForm_Importa_Planilha");
  TRegistroJanelas::Registra<pix::TForm_PixCobranca>("TForm_PixCobranca");
  TRegistroJanelas::Registra<TForm_Consolidacao_Cartao>("TForm_Consolidacao_Cartao");
  TRegistroJanelas::Registra<TForm_Consolidacao_Bancaria>("TForm_Consolidacao_Bancaria");
  TRegistroJanelas::Registra<boletos::TForm_Boleto>("TForm_Boleto");
  // Callers assign the receipt before showing it.
  TRegistroJanelas::Registra<TForm_EmiteRecibo>("TForm_EmiteRecibo", false);
  // Dialogs the callers show themselves.
  TRegistroJanelas::Registra<TForm_Pesquisa_PlanoConta>("TForm_Pesquisa_PlanoConta", false);
  TRegistroJanelas::Registra<TForm_Seleciona_Conta>("TForm_Seleciona_Conta", false);
  TRegistroJanelas::Registra<TForm_ParcelamentoTituloReceber>("TForm_ParcelamentoTituloReceber", false);
  // Opened from the receivables window.
  TRegistroJanelas::Registra<TForm_Cadastro_MensalidadeTituloReceber>("TForm_Cadastro_MensalidadeTituloReceber",
                                                                       false);
  TRegistroJanelas::Registra<TForm_Cadastro_Anuidade_Titulo_Receber>("TForm_Cadastro_Anuidade_Titulo_Receber", false);
  TRegistroJanelas::Registra<TForm_Financeiro_Renegociar_Titulo>("TForm_Financeiro_Renegociar_Titulo", false);
  // The look-ups over these registers offer "Incluir Novo" through their windows.
  using qv::core::gui::TForm_Pesquisa_v2;
  TForm_Pesquisa_v2::RegistraJanelaCadastro("TConta", "TForm_Cadastro_Conta");
  TForm_Pesquisa_v2::RegistraJanelaCadastro("TCentroCusto", "TForm_Cadastro_CentroCusto");
  TForm_Pesquisa_v2::RegistraJanelaCadastro("TPlanoConta", "TForm_Cadastro_PlanoConta");
  TForm_Pesquisa_v2::RegistraJanelaCadastro("TAdministradora", "TForm_Cadastro_Administradora");
}

}  // namespace qv::finance
