#include "fleet/janelas/JanelasFrota.h"

#include "app/configuracao/PapeisCadastro.h"
#include "core/data/ClasseDeCima.h"
#include "core/gui/Pesquisa.h"
#include "core/gui/RegistroJanelas.h"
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

void RegistraJanelasFrota() {
  RegistraClassesFrota();
  // The windows below the fleet that pick vehicles and routes get the fleet's classes.
  qv::core::TClasseDeCima<qv::app::PapelVeiculo>::Instala<TVeiculo>();
  qv::core::TClasseDeCima<qv::registers::PapelRota>::Instala<TRota>();
  using qv::core::gui::TRegistroJanelas;
  TRegistroJanelas::Registra<TForm_Cadastro_Veiculo>("TForm_Cadastro_Veiculo");
  TRegistroJanelas::Registra<TForm_Cadastro_TipoVeiculo>("TForm_Cadastro_TipoVeiculo");
  TRegistroJanelas::Registra<TForm_Cadastro_Pneu>("TForm_Cadastro_Pneu");
  TRegistroJanelas::Registra<TForm_Cadastro_Manutencao_Pneu>("TForm_Cadastro_Manutencao_Pneu");
  TRegistroJanelas::Registra<TForm_Movimento_Manutencao_Pneu>("TForm_Movimento_Manutencao_Pneu");
  TRegistroJanelas::Registra<TForm_Cadastro_Controle_Viagens>("TForm_Cadastro_Controle_Viagens");
  TRegistroJanelas::Registra<TForm_FaturamentoControleViagens>("TForm_FaturamentoControleViagens");
  TRegistroJanelas::Registra<TForm_Cadastro_Abastecimento>("TForm_Cadastro_Abastecimento");
  TRegistroJanelas::Registra<TForm_Cadastro_TrocaOleo>("TForm_Cadastro_TrocaOleo");
  TRegistroJanelas::Registra<TForm_Cadastro_Pedagio>("TForm_Cadastro_Pedagio");
  TRegistroJanelas::Registra<TForm_Cadastro_Multa>("TForm_Cadastro_Multa");
  TRegistroJanelas::Registra<TForm_Cadastro_VeiculoDespesa>("TForm_Cadastro_VeiculoDespesa");
  TRegistroJanelas::Registra<TForm_Cadastro_Romaneio>("TForm_Cadastro_Romaneio");
  TRegistroJanelas::Registra<TForm_Cadastro_Rota>("TForm_Cadastro_Rota");
  // The look-ups over vehicles and their kinds offer "Incluir Novo" through these windows.
  qv::core::gui::TForm_Pesquisa_v2::RegistraJanelaCadastro("TVeiculo", "TForm_Cadastro_Veiculo");
  qv::core::gui::TForm_Pesquisa_v2::RegistraJanelaCadastro("TTipoVeiculo", "TForm_Cadastro_TipoVeiculo");
  qv::core::gui::TForm_Pesquisa_v2::RegistraJanelaCadastro("TPneu", "TForm_Cadastro_Pneu");
  qv::core::gui::TForm_Pesquisa_v2::RegistraJanelaCadastro("TRota", "TForm_Cadastro_Rota");
}

}  // namespace qv::frota
