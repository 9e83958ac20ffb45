// The fleet's record classes made known by name; it names every record, so it stands above them all.
#include "core/data/RegistroClasses.h"
#include "finance/receber/TituloReceber.h"
#include "fleet/records/ControleViagens.h"
#include "fleet/records/DespesaVeiculo.h"
#include "fleet/records/Frota.h"
#include "fleet/records/LancamentosVeiculo.h"
#include "fleet/records/ManutencaoPneu.h"
#include "fleet/records/ManutencaoPneuVeiculo.h"
#include "fleet/records/Pneu.h"
#include "fleet/records/Romaneio.h"
#include "fleet/records/Rota.h"
#include "fleet/records/TipoVeiculo.h"
#include "fleet/records/Veiculo.h"

namespace qv::frota {

// Ties each record class to the text other code uses for it, so that a caller holding only a class
// name can get an object of the right type from the registry. The text is written by hand and not
// derived from the template argument, so the compiler does not notice a mismatch: it has to equal
// the name callers pass and the one the class's constructor gives TClasseBase.
void RegistraClassesFrota() {
  using qv::core::TRegistroClasses;
  TRegistroClasses::Registra<TVeiculo>("TVeiculo");
  TRegistroClasses::Registra<TVeiculosVinculados>("TVeiculosVinculados");
  TRegistroClasses::Registra<TTipoVeiculo>("TTipoVeiculo");
  TRegistroClasses::Registra<TEixoVeiculo>("TEixoVeiculo");
  // TTipoEixo is not registered: the axle kinds are an auxiliary table the program's start caches
  // (app's floor), so its rows are read on no room's floor.
  TRegistroClasses::Registra<TPneu>("TPneu");
  TRegistroClasses::Registra<TMovimentacaoPneu>("TMovimentacaoPneu");
  TRegistroClasses::Registra<TManutencaoPneu>("TManutencaoPneu");
  TRegistroClasses::Registra<TManutencaoPneuVeiculo>("TManutencaoPneuVeiculo");
  TRegistroClasses::Registra<TManutencaoPneuVeiculoItem>("TManutencaoPneuVeiculoItem");
  TRegistroClasses::Registra<TAbastecimento>("TAbastecimento");
  TRegistroClasses::Registra<TTrocaOleo>("TTrocaOleo");
  TRegistroClasses::Registra<TPedagio>("TPedagio");
  TRegistroClasses::Registra<TVeiculoDespesa>("TVeiculoDespesa");
  TRegistroClasses::Registra<TVeiculoDespesaProduto>("TVeiculoDespesaProduto");
  TRegistroClasses::Registra<TMulta>("TMulta");
  // The trip and its eight item kinds. The trip's save is given its grids paired with these same
  // names, so a renamed class has to be renamed there as well.
  TRegistroClasses::Registra<TControleViagens>("TControleViagens");
  TRegistroClasses::Registra<TControleViagensVeiculo>("TControleViagensVeiculo");
  TRegistroClasses::Registra<TControleViagensMotorista>("TControleViagensMotorista");
  TRegistroClasses::Registra<TControleViagensAbastecimento>("TControleViagensAbastecimento");
  TRegistroClasses::Registra<TControleViagensPedagio>("TControleViagensPedagio");
  TRegistroClasses::Registra<TControleViagensMercadoria>("TControleViagensMercadoria");
  TRegistroClasses::Registra<TControleViagensNf>("TControleViagensNf");
  TRegistroClasses::Registra<TControleViagensNfe>("TControleViagensNfe");
  TRegistroClasses::Registra<TControleViagensNfOutros>("TControleViagensNfOutros");
  TRegistroClasses::Registra<TRota>("TRota");
  // The load list and its two row classes are registered by a function beside their own code; a
  // further load-list class belongs there and not in this list.
  RegistraClassesRomaneio();
  // The title class comes from the finance namespace and may have been registered elsewhere by
  // then. The check leaves an earlier registration in place, so this function can run before or
  // after that one.
  if (!TRegistroClasses::Registrada("TTituloReceber"))
    TRegistroClasses::Registra<qv::finance::TTituloReceber>("TTituloReceber");
}

}  // namespace qv::frota
