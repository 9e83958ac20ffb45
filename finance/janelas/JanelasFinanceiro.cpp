/*
 * Joins the finance windows to the rest of the program through one function, which hands over two
 * constant tables, one of ribbon buttons and one of rights, and then registers classes and
 * windows. The parts are linked by text: a button names its window with a string such as
 * "TForm_Boleto", and that string is also the key under which the class is registered. The
 * compiler cannot check such a pair, so a rename has to be made in the button table, the
 * registration and the look-up pairs together. Windows without a button here are registered too,
 * so that other code can open them by name.
 */
#include "finance/janelas/JanelasFinanceiro.h"

#include "app/principal/ComandosPrincipal.h"
#include "app/permissao/CatalogoPermissao.h"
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

namespace {

// This room's buttons on the main window's ribbon, each at its place among every room's buttons.
constexpr qv::app::TComandoPrincipal kComandosDaSala[] = {
    {150, "tabCadastro", "Geral", "Bandeiras de Cartões", 2, qv::app::TAcaoComando::AbreJanela, "TForm_Cadastro_Administradora"},
    {180, "tabCadastro", "Geral", "Crédito Pessoa", 0, qv::app::TAcaoComando::AbreJanela, "TForm_Cadastro_Credito_Pessoa"},
    {260, "tabCadastro", "Outros", "Contas", 1, qv::app::TAcaoComando::AbreJanela, "TForm_Cadastro_Conta"},
    {270, "tabCadastro", "Outros", "Centro de Custo", 1, qv::app::TAcaoComando::AbreJanela, "TForm_Cadastro_CentroCusto"},
    {280, "tabCadastro", "Outros", "Plano de Contas", 1, qv::app::TAcaoComando::AbreJanela, "TForm_Cadastro_PlanoConta"},
    {540, "tabFinanceiro", "Movimentos", "Movimento de Contas", 1, qv::app::TAcaoComando::AbreJanela, "TForm_Cadastro_ContaMovimento"},
    {550, "tabFinanceiro", "Contas a Receber", "Títulos a Receber", 1, qv::app::TAcaoComando::AbreJanela, "TForm_cadastro_TituloReceber"},
    {560, "tabFinanceiro", "Contas a Receber", "Boletos", 1, qv::app::TAcaoComando::AbreJanela, "TForm_Boleto"},
    {570, "tabFinanceiro", "Contas a Receber", "Pix Cobrança", 0, qv::app::TAcaoComando::AbreJanela, "TForm_PixCobranca"},
    {580, "tabFinanceiro", "Contas a Receber", "Cheques a Receber", 1, qv::app::TAcaoComando::AbreJanela, "TForm_Cadastro_ChequeReceber"},
    {590, "tabFinanceiro", "Contas a Receber", "Cartões a Receber", 1, qv::app::TAcaoComando::AbreJanela, "TForm_Cadastro_Cartao"},
    {600, "tabFinanceiro", "Contas a Receber", "Carteiras Digitais", 0, qv::app::TAcaoComando::AbreJanela, "TForm_Cadastro_CarteiraDigital"},
    {610, "tabFinanceiro", "Contas a Pagar", "Títulos a Pagar", 1, qv::app::TAcaoComando::AbreJanela, "TForm_cadastro_TituloPagar"},
    {620, "tabFinanceiro", "Contas a Pagar", "Cheques a Pagar", 1, qv::app::TAcaoComando::AbreJanela, "TForm_Cadastro_ChequePagar"},
    {630, "tabFinanceiro", "Caixa", "Fechamento de Caixa", 1, qv::app::TAcaoComando::AbreJanela, "TForm_Fecha_Caixa"},
    {640, "tabFinanceiro", "Caixa", "Despesas de Funcionário", 0, qv::app::TAcaoComando::AbreJanela, "TForm_Cadastro_Funcionario_Despesa"},
    {650, "tabFinanceiro", "Comissão", "Pagamento Comissão", 1, qv::app::TAcaoComando::AbreJanela, "TForm_Movimento_ComissaoPagamento"},
    {660, "tabFinanceiro", "Utilitários", "Fechamento Despesa", 0, qv::app::TAcaoComando::AbreJanela, "TForm_Cadastro_Fechamento_Despesa"},
    {670, "tabFinanceiro", "Utilitários", "Cartão", 0, qv::app::TAcaoComando::AbreJanela, "TForm_Consolidacao_Cartao", -1, "Consolidação"},
    {680, "tabFinanceiro", "Utilitários", "Bancária", 0, qv::app::TAcaoComando::AbreJanela, "TForm_Consolidacao_Bancaria", -1, "Consolidação"},
};

// The rights of this room's windows; their codes are what the server stores per user.
constexpr qv::app::EntradaCatalogo kPermissoesDaSala[] = {
    {"Cadastros", 109, "Contas", "Form_Cadastro_Conta", 1, "Consultar"},
    {"Cadastros", 109, "Contas", "Form_Cadastro_Conta", 2, "Inserir"},
    {"Cadastros", 109, "Contas", "Form_Cadastro_Conta", 3, "Alterar"},
    {"Cadastros", 109, "Contas", "Form_Cadastro_Conta", 4, "Excluir"},
    {"Cadastros", 110, "Centros de Custo", "Form_Cadastro_CentroCusto", 1, "Consultar"},
    {"Cadastros", 110, "Centros de Custo", "Form_Cadastro_CentroCusto", 2, "Inserir"},
    {"Cadastros", 110, "Centros de Custo", "Form_Cadastro_CentroCusto", 3, "Alterar"},
    {"Cadastros", 110, "Centros de Custo", "Form_Cadastro_CentroCusto", 4, "Excluir"},
    {"Cadastros", 111, "Planos de Conta", "Form_Cadastro_PlanoConta", 1, "Consultar"},
    {"Cadastros", 111, "Planos de Conta", "Form_Cadastro_PlanoConta", 2, "Inserir"},
    {"Cadastros", 111, "Planos de Conta", "Form_Cadastro_PlanoConta", 3, "Excluir"},
    {"Cadastros", 112, "Administradoras", "Form_Cadastro_Administradora", 1, "Consultar"},
    {"Cadastros", 112, "Administradoras", "Form_Cadastro_Administradora", 2, "Inserir"},
    {"Cadastros", 112, "Administradoras", "Form_Cadastro_Administradora", 3, "Alterar"},
    {"Cadastros", 112, "Administradoras", "Form_Cadastro_Administradora", 4, "Excluir"},
    {"Cadastros", 126, "Crédito Pessoa", "Form_Cadastro_Credito_Pessoa", 1, "Consultar"},
    {"Cadastros", 126, "Crédito Pessoa", "Form_Cadastro_Credito_Pessoa", 2, "Inserir"},
    {"Cadastros", 126, "Crédito Pessoa", "Form_Cadastro_Credito_Pessoa", 3, "Alterar"},
    {"Cadastros", 126, "Crédito Pessoa", "Form_Cadastro_Credito_Pessoa", 4, "Excluir"},
    {"Financeiro", 301, "Movimento de Conta", "Form_Cadastro_ContaMovimento", 1, "Consultar"},
    {"Financeiro", 301, "Movimento de Conta", "Form_Cadastro_ContaMovimento", 2, "Inserir"},
    {"Financeiro", 301, "Movimento de Conta", "Form_Cadastro_ContaMovimento", 4, "Excluir"},
    {"Financeiro", 301, "Movimento de Conta", "Form_Cadastro_ContaMovimento", 5, "Transferir"},
    {"Financeiro", 301, "Movimento de Conta", "Form_Cadastro_ContaMovimento", 6, "Estornar"},
    {"Financeiro", 302, "Títulos a Receber", "Form_cadastro_TituloReceber", 1, "Consultar"},
    {"Financeiro", 302, "Títulos a Receber", "Form_cadastro_TituloReceber", 2, "Inserir"},
    {"Financeiro", 302, "Títulos a Receber", "Form_cadastro_TituloReceber", 3, "Alterar"},
    {"Financeiro", 302, "Títulos a Receber", "Form_cadastro_TituloReceber", 4, "Excluir"},
    {"Financeiro", 302, "Títulos a Receber", "Form_cadastro_TituloReceber", 5, "Receber"},
    {"Financeiro", 302, "Títulos a Receber", "Form_cadastro_TituloReceber", 6, "Agrupar"},
    {"Financeiro", 302, "Títulos a Receber", "Form_cadastro_TituloReceber", 7, "Mensalidade"},
    {"Financeiro", 302, "Títulos a Receber", "Form_cadastro_TituloReceber", 8, "Estornar"},
    {"Financeiro", 302, "Títulos a Receber", "Form_cadastro_TituloReceber", 9, "Renegociar"},
    {"Financeiro", 302, "Títulos a Receber", "Form_cadastro_TituloReceber", 10, "Anuidade"},
    {"Financeiro", 303, "Cheques a Receber", "Form_Cadastro_ChequeReceber", 1, "Consultar"},
    {"Financeiro", 303, "Cheques a Receber", "Form_Cadastro_ChequeReceber", 2, "Inserir"},
    {"Financeiro", 303, "Cheques a Receber", "Form_Cadastro_ChequeReceber", 3, "Alterar"},
    {"Financeiro", 303, "Cheques a Receber", "Form_Cadastro_ChequeReceber", 4, "Excluir"},
    {"Financeiro", 303, "Cheques a Receber", "Form_Cadastro_ChequeReceber", 5, "Receber"},
    {"Financeiro", 304, "Cartões a Receber", "Form_Cadastro_Cartao", 1, "Consultar"},
    {"Financeiro", 304, "Cartões a Receber", "Form_Cadastro_Cartao", 2, "Inserir"},
    {"Financeiro", 304, "Cartões a Receber", "Form_Cadastro_Cartao", 3, "Alterar"},
    {"Financeiro", 304, "Cartões a Receber", "Form_Cadastro_Cartao", 4, "Excluir"},
    {"Financeiro", 304, "Cartões a Receber", "Form_Cadastro_Cartao", 5, "Receber"},
    {"Financeiro", 305, "Títulos a Pagar", "Form_Cadastro_TituloPagar", 1, "Consultar"},
    {"Financeiro", 305, "Títulos a Pagar", "Form_Cadastro_TituloPagar", 2, "Inserir"},
    {"Financeiro", 305, "Títulos a Pagar", "Form_Cadastro_TituloPagar", 3, "Alterar"},
    {"Financeiro", 305, "Títulos a Pagar", "Form_Cadastro_TituloPagar", 4, "Excluir"},
    {"Financeiro", 305, "Títulos a Pagar", "Form_Cadastro_TituloPagar", 5, "Pagar"},
    {"Financeiro", 305, "Títulos a Pagar", "Form_Cadastro_TituloPagar", 6, "Imprimir"},
    {"Financeiro", 305, "Títulos a Pagar", "Form_Cadastro_TituloPagar", 7, "Gerar Cheque"},
    {"Financeiro", 306, "Cheques a Pagar", "Form_Cadastro_ChequePagar", 1, "Consultar"},
    {"Financeiro", 306, "Cheques a Pagar", "Form_Cadastro_ChequePagar", 2, "Inserir"},
    {"Financeiro", 306, "Cheques a Pagar", "Form_Cadastro_ChequePagar", 3, "Alterar"},
    {"Financeiro", 306, "Cheques a Pagar", "Form_Cadastro_ChequePagar", 4, "Excluir"},
    {"Financeiro", 306, "Cheques a Pagar", "Form_Cadastro_ChequePagar", 5, "Pagar"},
    {"Financeiro", 308, "Caixa", "Form_Fecha_Caixa", 1, "Consultar"},
    {"Financeiro", 308, "Caixa", "Form_Fecha_Caixa", 2, "Inserir"},
    {"Financeiro", 308, "Caixa", "Form_Fecha_Caixa", 3, "Alterar"},
    {"Financeiro", 308, "Caixa", "Form_Fecha_Caixa", 4, "Excluir"},
    {"Financeiro", 308, "Caixa", "Form_Fecha_Caixa", 5, "Conferência"},
    {"Financeiro", 308, "Caixa", "Form_Fecha_Caixa", 6, "Estornar"},
    {"Financeiro", 309, "Boletos", "Form_Boleto", 1, "Consultar"},
    {"Financeiro", 309, "Boletos", "Form_Boleto", 2, "Inserir"},
    {"Financeiro", 309, "Boletos", "Form_Boleto", 3, "Alterar"},
    {"Financeiro", 309, "Boletos", "Form_Boleto", 4, "Excluir"},
    {"Financeiro", 310, "Pagamento Comissão", "Form_Movimento_ComissaoPagamento", 1, "Consultar"},
    {"Financeiro", 310, "Pagamento Comissão", "Form_Movimento_ComissaoPagamento", 2, "Inserir"},
    {"Financeiro", 310, "Pagamento Comissão", "Form_Movimento_ComissaoPagamento", 3, "Alterar"},
    {"Financeiro", 310, "Pagamento Comissão", "Form_Movimento_ComissaoPagamento", 4, "Excluir"},
    {"Financeiro", 311, "Fechamento Despesa", "Form_Cadastro_Fechamento_Despesa", 1, "Consultar"},
    {"Financeiro", 311, "Fechamento Despesa", "Form_Cadastro_Fechamento_Despesa", 2, "Inserir"},
    {"Financeiro", 311, "Fechamento Despesa", "Form_Cadastro_Fechamento_Despesa", 3, "Alterar"},
    {"Financeiro", 311, "Fechamento Despesa", "Form_Cadastro_Fechamento_Despesa", 4, "Excluir"},
    {"Financeiro", 312, "Funcionário Despesa", "Form_Cadastro_Funcionario_Despesa", 1, "Consultar"},
    {"Financeiro", 312, "Funcionário Despesa", "Form_Cadastro_Funcionario_Despesa", 2, "Inserir"},
    {"Financeiro", 312, "Funcionário Despesa", "Form_Cadastro_Funcionario_Despesa", 3, "Alterar"},
    {"Financeiro", 312, "Funcionário Despesa", "Form_Cadastro_Funcionario_Despesa", 4, "Excluir"},
    {"Financeiro", 313, "Carteira Digital", "Form_Cadastro_CarteiraDigital", 1, "Consultar"},
    {"Financeiro", 313, "Carteira Digital", "Form_Cadastro_CarteiraDigital", 2, "Inserir"},
    {"Financeiro", 313, "Carteira Digital", "Form_Cadastro_CarteiraDigital", 3, "Alterar"},
    {"Financeiro", 313, "Carteira Digital", "Form_Cadastro_CarteiraDigital", 4, "Excluir"},
    {"Financeiro", 313, "Carteira Digital", "Form_Cadastro_CarteiraDigital", 5, "Receber"},
    {"Financeiro", 314, "Consolidação de Cartão", "Form_Consolidacao_Cartao", 1, "Consultar"},
    {"Financeiro", 314, "Consolidação de Cartão", "Form_Consolidacao_Cartao", 2, "Inserir"},
    {"Financeiro", 314, "Consolidação de Cartão", "Form_Consolidacao_Cartao", 3, "Alterar"},
    {"Financeiro", 314, "Consolidação de Cartão", "Form_Consolidacao_Cartao", 4, "Excluir"},
    {"Financeiro", 314, "Consolidação de Cartão", "Form_Consolidacao_Cartao", 5, "Receber"},
    {"Financeiro", 315, "Consolidação Bancária", "Form_Consolidacao_Bancaria", 1, "Consultar"},
    {"Financeiro", 315, "Consolidação Bancária", "Form_Consolidacao_Bancaria", 2, "Inserir"},
    {"Financeiro", 315, "Consolidação Bancária", "Form_Consolidacao_Bancaria", 3, "Alterar"},
    {"Financeiro", 315, "Consolidação Bancária", "Form_Consolidacao_Bancaria", 4, "Excluir"},
    {"Financeiro", 315, "Consolidação Bancária", "Form_Consolidacao_Bancaria", 5, "Receber"},
    {"Financeiro", 316, "Pix Cobrança", "Form_PixCobranca", 1, "Consultar"},
    {"Financeiro", 316, "Pix Cobrança", "Form_PixCobranca", 2, "Excluir"},
    {"Financeiro", 316, "Pix Cobrança", "Form_PixCobranca", 3, "Alterar"},
    {"Financeiro", 316, "Pix Cobrança", "Form_PixCobranca", 4, "Inserir"},
    {"Financeiro", 316, "Pix Cobrança", "Form_PixCobranca", 5, "Receber"},
    {"Financeiro", 318, "Importar Títulos", "Form_Importa_Planilha", 1, "Consultar"},
    {"Financeiro", 318, "Importar Títulos", "Form_Importa_Planilha", 2, "Inserir"},
    {"Financeiro", 318, "Importar Títulos", "Form_Importa_Planilha", 3, "Alterar"},
};

}  // namespace

// Has to run before anything opens a finance window by name or relies on a class installed here. A
// new window needs its include and a Registra line; a ribbon button needs a row in
// kComandosDaSala, rights of its own need rows in kPermissoesDaSala, and a look-up that offers to
// add records needs a RegistraJanelaCadastro pair.
void RegistraJanelasFinanceiro() {
  // Every row has the action AbreJanela and names a class that is registered further down, so a
  // new row needs a matching Registra line. The leading number gives the place among the buttons
  // of all rooms and is not contiguous here: 280 is followed by 540. The rows 670 and 680 carry
  // the extra text "Consolidação", without which their captions "Cartão" and "Bancária" would say
  // little.
  qv::app::RegistraComandos(kComandosDaSala);
  // A right is the window's number together with an action number: 302 with 5 is "Receber" on the
  // receivable titles. Action numbers have a meaning only within their window. For example, 3 is
  // "Alterar" for Form_Cadastro_Conta but "Excluir" for Form_Cadastro_PlanoConta, and
  // Form_PixCobranca has "Excluir" at 2 and "Inserir" at 4. As the codes are stored per user,
  // renumbering a row would change what existing users may do; a new action should take a number
  // its window does not use yet. The form names here lack the leading T of the window keys.
  qv::app::RegistraPermissoes(kPermissoesDaSala);
  RegistraClassesFinanceiro();
  // The windows below finance that read accounts, cost centres and card administrators, and the
  // CT-e's billing, which writes receivable titles, get finance's classes.
  qv::core::TClasseDeCima<qv::app::PapelConta>::Instala<TConta>();
  // The role type is declared outside finance and the class that fills it inside, so code that
  // knows only PapelCentroCusto needs no finance header. The dependency runs from finance to the
  // module with the role and not back.
  qv::core::TClasseDeCima<qv::app::PapelCentroCusto>::Instala<TCentroCusto>();
  qv::core::TClasseDeCima<qv::app::PapelAdministradora>::Instala<TAdministradora>();
  // This role belongs to the CT-e module, while the three above come from the app layer; its
  // header is the one under fiscal/cte/registro.
  qv::core::TClasseDeCima<qv::cte::PapelTituloReceber>::Instala<TTituloReceber>();
  // The pix and boletos namespaces keep registrations in functions of their own, which are only
  // called from here. An addition to one of those groups belongs in its function; their main
  // windows, however, are registered in the list below.
  pix::RegistraCobrancaTovanel();
  boletos::RegistraClassesBoletos();
  boletos::RegistraSeletoresBoleto();
  using qv::core::gui::TRegistroJanelas;
  // The template argument is the class and the string is the key that callers and the ribbon use.
  // The key is typed by hand, so it has to repeat the class name exactly; here it matches row 270
  // of the button table. The windows from here to TForm_Boleto leave out the second argument,
  // while those after it pass false because their callers prepare or show them.
  TRegistroJanelas::Registra<TForm_Cadastro_CentroCusto>("TForm_Cadastro_CentroCusto");
  TRegistroJanelas::Registra<TForm_Fecha_Caixa>("TForm_Fecha_Caixa");
  // Easy to confuse with TForm_Cadastro_Fechamento_Despesa further down: this window has button
  // 640 and rights number 312, the other has button 660 and rights number 311.
  TRegistroJanelas::Registra<TForm_Cadastro_Funcionario_Despesa>("TForm_Cadastro_Funcionario_Despesa");
  // The lower-case c in "cadastro" is part of the class name and of the key, here and on the next
  // line. Rows 610 and 550 of the button table spell it the same way, unlike the other register
  // windows, which have a capital C.
  TRegistroJanelas::Registra<TForm_cadastro_TituloPagar>("TForm_cadastro_TituloPagar");
  TRegistroJanelas::Registra<TForm_cadastro_TituloReceber>("TForm_cadastro_TituloReceber");
  // The rights of this window go from 2 to 4, as it has no "Alterar"; "Excluir" keeps the number 4
  // that it has for most of the other windows.
  TRegistroJanelas::Registra<TForm_Cadastro_ContaMovimento>("TForm_Cadastro_ContaMovimento");
  TRegistroJanelas::Registra<TForm_Cadastro_Conta>("TForm_Cadastro_Conta");
  TRegistroJanelas::Registra<TForm_Cadastro_PlanoConta>("TForm_Cadastro_PlanoConta");
  // Goes by different names on screen: the ribbon button says "Bandeiras de Cartões", while the
  // rights list says "Administradoras". Whoever searches for one caption has to know the other.
  TRegistroJanelas::Registra<TForm_Cadastro_Administradora>("TForm_Cadastro_Administradora");
  TRegistroJanelas::Registra<TForm_Cadastro_Credito_Pessoa>("TForm_Cadastro_Credito_Pessoa");
  // Links look-ups over TPessoaCredito to the window registered just above, as the group at the
  // end does for other registers. The data class and the window put the two words in opposite
  // order, so neither name can be derived from the other. The full qualification is needed because
  // the using declaration for TForm_Pesquisa_v2 comes later in the function.
  qv::core::gui::TForm_Pesquisa_v2::RegistraJanelaCadastro("TPessoaCredito", "TForm_Cadastro_Credito_Pessoa");
  TRegistroJanelas::Registra<TForm_Cadastro_Cartao>("TForm_Cadastro_Cartao");
  TRegistroJanelas::Registra<TForm_Cadastro_CarteiraDigital>("TForm_Cadastro_CarteiraDigital");
  TRegistroJanelas::Registra<TForm_Cadastro_ChequePagar>("TForm_Cadastro_ChequePagar");
  TRegistroJanelas::Registra<TForm_Cadastro_ChequeReceber>("TForm_Cadastro_ChequeReceber");
  TRegistroJanelas::Registra<TForm_Cadastro_Fechamento_Despesa>("TForm_Cadastro_Fechamento_Despesa");
  TRegistroJanelas::Registra<TForm_Movimento_ComissaoPagamento>("TForm_Movimento_ComissaoPagamento");
  // Has no button in kComandosDaSala, so it is reached through this key and not from the ribbon
  // rows of this room. It still has rights of its own, under number 318.
  TRegistroJanelas::Registra<TForm_Importa_Planilha>("TForm_Importa_Planilha");
  // The key leaves out the pix namespace, as the key of the boletos window does below. Two windows
  // with the same class name in different namespaces would therefore ask for the same key.
  TRegistroJanelas::Registra<pix::TForm_PixCobranca>("TForm_PixCobranca");
  TRegistroJanelas::Registra<TForm_Consolidacao_Cartao>("TForm_Consolidacao_Cartao");
  TRegistroJanelas::Registra<TForm_Consolidacao_Bancaria>("TForm_Consolidacao_Bancaria");
  TRegistroJanelas::Registra<boletos::TForm_Boleto>("TForm_Boleto");
  // Callers assign the receipt before showing it.
  TRegistroJanelas::Registra<TForm_EmiteRecibo>("TForm_EmiteRecibo", false);
  // Dialogs the callers show themselves.
  TRegistroJanelas::Registra<TForm_Pesquisa_PlanoConta>("TForm_Pesquisa_PlanoConta", false);
  // The answer lies in the public members Codigo and RespostaForm, so the caller has to keep hold
  // of the object until it has read them after the dialog closes.
  TRegistroJanelas::Registra<TForm_Seleciona_Conta>("TForm_Seleciona_Conta", false);
  TRegistroJanelas::Registra<TForm_ParcelamentoTituloReceber>("TForm_ParcelamentoTituloReceber", false);
  // Opened from the receivables window.
  TRegistroJanelas::Registra<TForm_Cadastro_MensalidadeTituloReceber>("TForm_Cadastro_MensalidadeTituloReceber",
                                                                       false);
  // Registered like the monthly window, but used differently before it is shown. The monthly
  // window has PegaClientesGeraMensalidade, which its opener calls on the created object and which
  // decides whether to show it at all. This window has no such check and reports an empty search
  // itself, in Gerar.
  TRegistroJanelas::Registra<TForm_Cadastro_Anuidade_Titulo_Receber>("TForm_Cadastro_Anuidade_Titulo_Receber", false);
  // Neither this window nor the two before it has a rights entry under its own name. The
  // receivable titles window lists actions with the matching captions: 7 "Mensalidade", 9
  // "Renegociar" and 10 "Anuidade", all under number 302.
  TRegistroJanelas::Registra<TForm_Financeiro_Renegociar_Titulo>("TForm_Financeiro_Renegociar_Titulo", false);
  // The look-ups over these registers offer "Incluir Novo" through their windows.
  using qv::core::gui::TForm_Pesquisa_v2;
  // The first text names the data class that is searched and the second the key of the window that
  // adds a record to it. For example, a look-up over TConta leads to TForm_Cadastro_Conta. The
  // second text has to equal a key given to Registra above, and a misspelling would still compile.
  TForm_Pesquisa_v2::RegistraJanelaCadastro("TConta", "TForm_Cadastro_Conta");
  TForm_Pesquisa_v2::RegistraJanelaCadastro("TCentroCusto", "TForm_Cadastro_CentroCusto");
  // This leads to the window that maintains the chart of accounts, not to
  // TForm_Pesquisa_PlanoConta, which only picks an existing entry and is registered separately
  // above.
  TForm_Pesquisa_v2::RegistraJanelaCadastro("TPlanoConta", "TForm_Cadastro_PlanoConta");
  TForm_Pesquisa_v2::RegistraJanelaCadastro("TAdministradora", "TForm_Cadastro_Administradora");
}

}  // namespace qv::finance
