/*
 * Passes the odometer readings of fuellings and oil changes on to the vehicle's tyres. The
 * after-save steps call AvancaKmPneusAte once the base's own step is done.
 */
#include "fleet/records/LancamentosVeiculo.h"

#include "fleet/records/Frota.h"
#include "fleet/records/Pneu.h"
#include "fleet/records/Veiculo.h"
#include "platform/data/DateTime.h"
#include "reports/Consulta.h"

namespace qv::frota {

using qv::data::Variant;

void AvancaKmPneusAte(std::int64_t veiculo, double kmVeiculo) {
  if (veiculo <= 0) return;
  const double atual = KmAtualVeiculo(veiculo);
  // From a recorded 50000, a reading of 50300 passes on 50300 and the difference, 300. An equal or
  // lower one does nothing.
  if (kmVeiculo > atual) TVeiculo::AtualizaKMPneus(veiculo, kmVeiculo, kmVeiculo - atual);
}

bool EmPeriodoManutencao(double kmVeiculo, double kmProximaManutencao) {
  // Reaching the exact km already counts: 60000 against 60000 is true.
  return kmProximaManutencao > 0 && kmVeiculo >= kmProximaManutencao;
}

TAbastecimento::TAbastecimento() : TClasseBase("TAbastecimento") {}

void TAbastecimento::DepoisDeInserir() {
  TClasseBase::DepoisDeInserir();
  AvancaKmPneusAte(Inteiro(*this, "CODVEICULO"), Numero(*this, "KMVEICULO"));
}

void TAbastecimento::DepoisDeAtualizar() {
  TClasseBase::DepoisDeAtualizar();
  AvancaKmPneusAte(Inteiro(*this, "CODVEICULO"), Numero(*this, "KMVEICULO"));
}

TTrocaOleo::TTrocaOleo() : TClasseBase("TTrocaOleo") {}

void TTrocaOleo::AntesDeInserir() {
  TClasseBase::AntesDeInserir();
  // Set just before the insert, replacing any date the record already held.
  SetCampo("DTLANCAMENTO", Variant(qv::reports::TConsulta().GetDataServidor()));
}

void TTrocaOleo::DepoisDeInserir() {
  TClasseBase::DepoisDeInserir();
  AvancaKmPneusAte(Inteiro(*this, "CODVEICULO"), Numero(*this, "KMVEICULO"));
}

TPedagio::TPedagio() : TClasseBase("TPedagio") {}

TMulta::TMulta() : TClasseBase("TMulta") {}

}  // namespace qv::frota
