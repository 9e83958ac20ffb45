/*
 * Keeps a vehicle together with the vehicles linked to it: each read reloads the links, and each
 * insert or update hands the base the link field.
 */
#include "fleet/records/Veiculo.h"

#include "fleet/records/Pneu.h"
#include "platform/data/DateTime.h"

namespace qv::frota {

using qv::core::TClasseBase;
using qv::data::Variant;

TVeiculo::TVeiculo() : TClasseBase("TVeiculo") {}
TVeiculo::~TVeiculo() = default;

void TVeiculo::DepoisDoRead() {
  TClasseBase::DepoisDoRead();
  // Emptied at once, since the new links may arrive only later; a reused object would otherwise
  // show the previous vehicle's links until then.
  listItem_.clear();
  leitorVinculados_ = std::make_unique<TVeiculosVinculados>();
  leitorVinculados_->SetFiltro("CODVEICULO", qv::core::tcIgual, GetCampo("CODIGO"), {}, true);
  leitorVinculados_->BDToList(listItem_);
}

void TVeiculo::SemProprietarioSeProprio() {
  // 0 stands for no owner. Both write hooks call this, so a vehicle changed from third-party to
  // own loses its old owner code.
  if (GetCampo("PROPRIO").AsString() == kProprio) SetCampo("CODPROPRIETARIO", Variant(0));
}

void TVeiculo::AntesDeInserir() {
  TClasseBase::AntesDeInserir();
  SemProprietarioSeProprio();
}

void TVeiculo::AntesDeAtualizar() {
  TClasseBase::AntesDeAtualizar();
  SemProprietarioSeProprio();
}

void TVeiculo::Insere(std::string_view, std::string_view) { TClasseBase::Insere("CODIGO", "CODVEICULO"); }
void TVeiculo::Atualiza(std::string_view, std::string_view) { TClasseBase::Atualiza("CODIGO", "CODVEICULO"); }

void TVeiculo::AtualizaKMPneus(std::int64_t pCodigoVeiculo, double vKmVeiculo, double vKMIncrementado) {
  // The movement is dated today, whatever day the caller's own record carries.
  MovimentaKmPneus(pCodigoVeiculo, vKmVeiculo, vKMIncrementado, qv::data::Date::Hoje());
}

TVeiculosVinculados::TVeiculosVinculados() : TClasseBase("TVeiculosVinculados") {}

}  // namespace qv::frota
