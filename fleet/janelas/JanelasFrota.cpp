/*
 * Makes the fleet's windows, ribbon buttons, user rights and classes known to the rest of the
 * program, which reaches them by name instead of including their headers. The two tables are plain
 * data, and RegistraJanelasFrota hands them over and then ties class names to window types. The
 * same window name recurs in several places: a ribbon row and a look-up's register window carry it
 * as registered, while the rights table writes it without the leading "T". Those texts have to
 * agree, as the compiler cannot compare them.
 */
#include "fleet/janelas/JanelasFrota.h"

#include "app/principal/ComandosPrincipal.h"
#include "app/permissao/CatalogoPermissao.h"
#include "app/configuracao/PapeisCadastro.h"
#include "core/data/ClasseDeCima.h"
#include "core/gui/Pesquisa.h"
#include "core/gui/RegistroJanelas.h"
#include "fiscal/mdfe/registro/PapeisMDFe.h"
#include "fleet/cte/OrigemCTeViagem.h"
#include "fleet/janelas/Form_Cadastro_Controle_Viagens.h"
#include "fleet/janelas/Form_Cadastro_LancamentosVeiculo.h"
#include "fleet/janelas/Form_Cadastro_Manutencao_Pneu.h"
#include "fleet/janelas/Form_Cadastro_Pneu.h"
#include "fleet/janelas/Form_Cadastro_Romaneio.h"
#include "fleet/janelas/Form_Cadastro_Rota.h"
#include "fleet/janelas/Form_Cadastro_TipoVeiculo.h"
#include "fleet/janelas/Form_Cadastro_VeiculoDespesa.h"
#include "fleet/janelas/Form_Cadastro_Veiculo.h"
#include "fleet/janelas/Form_FaturamentoControleViagens.h"
#include "fleet/janelas/Form_Movimento_Manutencao_Pneu.h"
#include "fleet/records/Rota.h"
#include "fleet/records/Veiculo.h"
#include "registers/janelas/PapeisPessoa.h"
#include "fleet/records/Frota.h"

namespace qv::frota {

namespace {

// This room's buttons on the main window's ribbon, each at its place among every room's buttons.
constexpr qv::app::TComandoPrincipal kComandosDaSala[] = {
    {100, "tabCadastro", "Geral", "Controle de Rota", 2, qv::app::TAcaoComando::AbreJanela, "TForm_Cadastro_Rota"},
    {230, "tabCadastro", "Veículos", "Veículos", 1, qv::app::TAcaoComando::AbreJanela, "TForm_Cadastro_Veiculo"},
    {240, "tabCadastro", "Veículos", "Pneus", 3, qv::app::TAcaoComando::AbreJanela, "TForm_Cadastro_Pneu"},
    {250, "tabCadastro", "Veículos", "Tipo Veículo", 1, qv::app::TAcaoComando::AbreJanela, "TForm_Cadastro_TipoVeiculo"},
    {320, "tabMovimento", "Movimento", "Controle de Viagens", 3, qv::app::TAcaoComando::AbreJanela, "TForm_Cadastro_Controle_Viagens"},
    {330, "tabMovimento", "Movimento", "Manutenção de Veículos", 3, qv::app::TAcaoComando::AbreJanela, "TForm_Cadastro_VeiculoDespesa"},
    {340, "tabMovimento", "Movimento", "Manutenção de Pneus", 3, qv::app::TAcaoComando::AbreJanela, "TForm_Movimento_Manutencao_Pneu"},
    {350, "tabMovimento", "Movimento", "Abastecimentos", 3, qv::app::TAcaoComando::AbreJanela, "TForm_Cadastro_Abastecimento"},
    {360, "tabMovimento", "Movimento", "Troca de Óleo", 3, qv::app::TAcaoComando::AbreJanela, "TForm_Cadastro_TrocaOleo"},
    {370, "tabMovimento", "Movimento", "Multas", 3, qv::app::TAcaoComando::AbreJanela, "TForm_Cadastro_Multa"},
    {380, "tabMovimento", "Movimento", "Pedágio", 3, qv::app::TAcaoComando::AbreJanela, "TForm_Cadastro_Pedagio"},
    {420, "tabMovimento", "", "Romaneio", 2, qv::app::TAcaoComando::AbreJanela, "TForm_Cadastro_Romaneio"},
};

// The rights of this room's windows; their codes are what the server stores per user.
constexpr qv::app::EntradaCatalogo kPermissoesDaSala[] = {
    {"Cadastros", 106, "Tipo Veículo", "Form_Cadastro_TipoVeiculo", 1, "Consultar"},
    {"Cadastros", 106, "Tipo Veículo", "Form_Cadastro_TipoVeiculo", 2, "Inserir"},
    {"Cadastros", 106, "Tipo Veículo", "Form_Cadastro_TipoVeiculo", 3, "Alterar"},
    {"Cadastros", 106, "Tipo Veículo", "Form_Cadastro_TipoVeiculo", 4, "Excluir"},
    {"Cadastros", 107, "Pneus", "Form_Cadastro_Pneu", 1, "Consultar"},
    {"Cadastros", 107, "Pneus", "Form_Cadastro_Pneu", 2, "Inserir"},
    {"Cadastros", 107, "Pneus", "Form_Cadastro_Pneu", 3, "Alterar"},
    {"Cadastros", 107, "Pneus", "Form_Cadastro_Pneu", 4, "Excluir"},
    {"Cadastros", 108, "Veículos", "Form_Cadastro_Veiculo", 1, "Consultar"},
    {"Cadastros", 108, "Veículos", "Form_Cadastro_Veiculo", 2, "Inserir"},
    {"Cadastros", 108, "Veículos", "Form_Cadastro_Veiculo", 3, "Alterar"},
    {"Cadastros", 108, "Veículos", "Form_Cadastro_Veiculo", 4, "Excluir"},
    {"Cadastros", 116, "Rota", "Form_Cadastro_Rota", 1, "Consultar"},
    {"Cadastros", 116, "Rota", "Form_Cadastro_Rota", 2, "Inserir"},
    {"Cadastros", 116, "Rota", "Form_Cadastro_Rota", 3, "Alterar"},
    {"Cadastros", 116, "Rota", "Form_Cadastro_Rota", 4, "Excluir"},
    {"Movimentos", 201, "Romaneio de Cargas", "Form_Cadastro_Romaneio", 1, "Consultar"},
    {"Movimentos", 201, "Romaneio de Cargas", "Form_Cadastro_Romaneio", 2, "Inserir"},
    {"Movimentos", 201, "Romaneio de Cargas", "Form_Cadastro_Romaneio", 3, "Alterar"},
    {"Movimentos", 201, "Romaneio de Cargas", "Form_Cadastro_Romaneio", 4, "Excluir"},
    {"Movimentos", 201, "Romaneio de Cargas", "Form_Cadastro_Romaneio", 5, "Imprimir"},
    {"Movimentos", 202, "Manutenção de Veículos", "Form_Cadastro_VeiculoDespesa", 1, "Consultar"},
    {"Movimentos", 202, "Manutenção de Veículos", "Form_Cadastro_VeiculoDespesa", 2, "Inserir"},
    {"Movimentos", 202, "Manutenção de Veículos", "Form_Cadastro_VeiculoDespesa", 3, "Alterar"},
    {"Movimentos", 202, "Manutenção de Veículos", "Form_Cadastro_VeiculoDespesa", 4, "Excluir"},
    {"Movimentos", 203, "Abastecimentos", "Form_Cadastro_Abastecimento", 1, "Consultar"},
    {"Movimentos", 203, "Abastecimentos", "Form_Cadastro_Abastecimento", 2, "Inserir"},
    {"Movimentos", 203, "Abastecimentos", "Form_Cadastro_Abastecimento", 3, "Alterar"},
    {"Movimentos", 203, "Abastecimentos", "Form_Cadastro_Abastecimento", 4, "Excluir"},
    {"Movimentos", 204, "Troca de Óleo", "Form_Cadastro_TrocaOleo", 1, "Consultar"},
    {"Movimentos", 204, "Troca de Óleo", "Form_Cadastro_TrocaOleo", 2, "Inserir"},
    {"Movimentos", 204, "Troca de Óleo", "Form_Cadastro_TrocaOleo", 3, "Alterar"},
    {"Movimentos", 204, "Troca de Óleo", "Form_Cadastro_TrocaOleo", 4, "Excluir"},
    {"Movimentos", 205, "Movimentação de Pneus", "Form_Movimento_Manutencao_Pneu", 1, "Consultar"},
    {"Movimentos", 205, "Movimentação de Pneus", "Form_Movimento_Manutencao_Pneu", 2, "Inserir"},
    {"Movimentos", 205, "Movimentação de Pneus", "Form_Movimento_Manutencao_Pneu", 3, "Alterar"},
    {"Movimentos", 205, "Movimentação de Pneus", "Form_Movimento_Manutencao_Pneu", 4, "Excluir"},
    {"Movimentos", 206, "Manutenção", "Form_Cadastro_Manutencao_Pneu", 1, "Consultar"},
    {"Movimentos", 206, "Manutenção", "Form_Cadastro_Manutencao_Pneu", 2, "Inserir"},
    {"Movimentos", 206, "Manutenção", "Form_Cadastro_Manutencao_Pneu", 3, "Alterar"},
    {"Movimentos", 206, "Manutenção", "Form_Cadastro_Manutencao_Pneu", 4, "Excluir"},
    {"Movimentos", 206, "Manutenção", "Form_Cadastro_Manutencao_Pneu", 5, "Retornar"},
    {"Movimentos", 207, "Multas", "Form_Cadastro_Multa", 1, "Consultar"},
    {"Movimentos", 207, "Multas", "Form_Cadastro_Multa", 2, "Inserir"},
    {"Movimentos", 207, "Multas", "Form_Cadastro_Multa", 3, "Alterar"},
    {"Movimentos", 207, "Multas", "Form_Cadastro_Multa", 4, "Excluir"},
    {"Movimentos", 208, "Controle de Viagens", "Form_Cadastro_Controle_Viagens", 1, "Consultar"},
    {"Movimentos", 208, "Controle de Viagens", "Form_Cadastro_Controle_Viagens", 2, "Inserir"},
    {"Movimentos", 208, "Controle de Viagens", "Form_Cadastro_Controle_Viagens", 3, "Alterar"},
    {"Movimentos", 208, "Controle de Viagens", "Form_Cadastro_Controle_Viagens", 4, "Excluir"},
    {"Movimentos", 208, "Controle de Viagens", "Form_Cadastro_Controle_Viagens", 5, "Imprimir"},
    {"Movimentos", 208, "Controle de Viagens", "Form_Cadastro_Controle_Viagens", 6, "Faturar"},
    {"Movimentos", 209, "Pedágio", "Form_Cadastro_Pedagio", 1, "Consultar"},
    {"Movimentos", 209, "Pedágio", "Form_Cadastro_Pedagio", 2, "Inserir"},
    {"Movimentos", 209, "Pedágio", "Form_Cadastro_Pedagio", 3, "Alterar"},
    {"Movimentos", 209, "Pedágio", "Form_Cadastro_Pedagio", 4, "Excluir"},
    {"Financeiro", 307, "Fatura Romaneios", "Form_FaturamentoRomaneio", 1, "Consultar"},
    {"Financeiro", 307, "Fatura Romaneios", "Form_FaturamentoRomaneio", 2, "Faturar"},
};

}  // namespace

// Has to run before the main window offers the fleet's buttons and before a window is asked for by
// name. A new window needs its line below, and, where it applies, a ribbon row, its rights and a
// look-up entry.
void RegistraJanelasFrota() {
  // Each row's last text is the window the button opens, and all twelve are registered further
  // down. The leading numbers run from 100 to 420 with gaps, so a button can be put between two
  // others without renumbering. The table has static storage, so references to its rows stay good
  // for the whole run.
  qv::app::RegistraComandos(kComandosDaSala);
  // A right is a window's code together with an action's number: 201 with 5 is "Imprimir" on the
  // load list. Since those numbers are kept per user, a new action takes the next free number and
  // existing ones stay as they are. Code asks by text instead: TPainelPneus::AbreManutencoes
  // checks "Form_Cadastro_Manutencao_Pneu" with "Retornar", which is the row 206 with 5, so
  // renaming either text in the table breaks that check.
  qv::app::RegistraPermissoes(kPermissoesDaSala);
  // The record classes go in along with their windows; the look-ups registered at the end are
  // keyed by the names of such classes.
  RegistraClassesFrota();
  // The windows below the fleet that pick vehicles, trailers, routes and trips get the fleet's classes.
  qv::core::TClasseDeCima<qv::app::PapelVeiculo>::Instala<TVeiculo>();
  // The role type is declared by the module that needs the class, and the fleet's class is
  // installed into it from here. The dependency thus points from the fleet down to that module,
  // which never has to include a fleet header.
  qv::core::TClasseDeCima<qv::mdfe::PapelVeiculosVinculados>::Instala<TVeiculosVinculados>();
  // Called for its effect alone: whatever it may return is not used here.
  OrigemCTeViagem();
  // The role for routes belongs to the registers module, which can then work with TRota without
  // knowing it by type.
  qv::core::TClasseDeCima<qv::registers::PapelRota>::Instala<TRota>();
  using qv::core::gui::TRegistroJanelas;
  // The text is the key a window is asked for by, and nothing ties it to the class beside it: a
  // slip in the text still compiles and leaves the window unreachable under its real name.
  TRegistroJanelas::Registra<TForm_Cadastro_Veiculo>("TForm_Cadastro_Veiculo");
  TRegistroJanelas::Registra<TForm_Cadastro_TipoVeiculo>("TForm_Cadastro_TipoVeiculo");
  TRegistroJanelas::Registra<TForm_Cadastro_Pneu>("TForm_Cadastro_Pneu");
  // This one has no button on the ribbon. The tyre panel opens it by this very name through
  // API::CriaForm, and also creates it directly when a tyre is sent for repair.
  TRegistroJanelas::Registra<TForm_Cadastro_Manutencao_Pneu>("TForm_Cadastro_Manutencao_Pneu");
  TRegistroJanelas::Registra<TForm_Movimento_Manutencao_Pneu>("TForm_Movimento_Manutencao_Pneu");
  TRegistroJanelas::Registra<TForm_Cadastro_Controle_Viagens>("TForm_Cadastro_Controle_Viagens");
  // Neither a ribbon row nor a rights entry of its own exists for this window in the tables above;
  // invoicing appears there as the action "Faturar" of the trips window.
  TRegistroJanelas::Registra<TForm_FaturamentoControleViagens>("TForm_FaturamentoControleViagens");
  // This window and the next three are each opened from their own ribbon button under "Movimento",
  // at places 350 to 380.
  TRegistroJanelas::Registra<TForm_Cadastro_Abastecimento>("TForm_Cadastro_Abastecimento");
  TRegistroJanelas::Registra<TForm_Cadastro_TrocaOleo>("TForm_Cadastro_TrocaOleo");
  TRegistroJanelas::Registra<TForm_Cadastro_Pedagio>("TForm_Cadastro_Pedagio");
  TRegistroJanelas::Registra<TForm_Cadastro_Multa>("TForm_Cadastro_Multa");
  TRegistroJanelas::Registra<TForm_Cadastro_VeiculoDespesa>("TForm_Cadastro_VeiculoDespesa");
  // The load list's button is the one row whose group text is empty.
  TRegistroJanelas::Registra<TForm_Cadastro_Romaneio>("TForm_Cadastro_Romaneio");
  TRegistroJanelas::Registra<TForm_Cadastro_Rota>("TForm_Cadastro_Rota");
  // The look-ups over vehicles and their kinds offer "Incluir Novo" through these windows.
  qv::core::gui::TForm_Pesquisa_v2::RegistraJanelaCadastro("TVeiculo", "TForm_Cadastro_Veiculo");
  // The first text is the record class searched for, the second the window that registers a new
  // one. The window must be among those registered above, as these four are.
  qv::core::gui::TForm_Pesquisa_v2::RegistraJanelaCadastro("TTipoVeiculo", "TForm_Cadastro_TipoVeiculo");
  qv::core::gui::TForm_Pesquisa_v2::RegistraJanelaCadastro("TPneu", "TForm_Cadastro_Pneu");
  // A look-up over a fleet class not named in these four lines gets no register window from here.
  qv::core::gui::TForm_Pesquisa_v2::RegistraJanelaCadastro("TRota", "TForm_Cadastro_Rota");
}

}  // namespace qv::frota
