#pragma once
// TVeiculo: a vehicle of the logged company, with the vehicles linked to it (a tractor unit's
// trailers) read into ListItem after every read. Its plate, RENAVAM, capacities, state, owner and
// the road-set, body and ownership codes (the MDF-e layout's) are what CT-e and MDF-e issuing read.
// An own vehicle ("P") has no owner: its owner code is cleared on every insert and update.

#include <cstdint>
#include <memory>
#include <string_view>

#include "core/data/ClasseBase.h"

namespace qv::frota {

class TVeiculo : public qv::core::TClasseBase {
 public:
  TVeiculo();
  ~TVeiculo() override;

  // The vehicle's TVeiculosVinculados rows, owned by the vehicle; replaced on every read.
  const qv::core::TListaObjetos& ListItem() const { return listItem_; }
  void SetListItem(qv::core::TListaObjetos lista) { listItem_ = std::move(lista); }

  void DepoisDoRead() override;
  void AntesDeInserir() override;
  void AntesDeAtualizar() override;
  // The vehicle's links are written with it.
  void Insere(std::string_view = {}, std::string_view = {}) override;
  void Atualiza(std::string_view = {}, std::string_view = {}) override;

  // The km the vehicle ran carried over to the tyres fitted on it: one km movement per fitted tyre
  // when the increment is not 0, inside the caller's batch (the fuelling's or oil change's save).
  static void AtualizaKMPneus(std::int64_t pCodigoVeiculo, double vKmVeiculo, double vKMIncrementado);

  static constexpr std::string_view kProprio = "P";
  static constexpr std::string_view kTerceiro = "T";

 private:
  void SemProprietarioSeProprio();

  qv::core::TListaObjetos listItem_;
  // Inside a caller's read batch the links arrive when the batch is answered: their reader lives
  // until then.
  std::unique_ptr<qv::core::TClasseBase> leitorVinculados_;
};

// A vehicle linked to another (CODVEICULO owns the link, CODVEICULOV is the linked vehicle); the
// database numbers its key.
class TVeiculosVinculados : public qv::core::TClasseBase {
 public:
  TVeiculosVinculados();
};

}  // namespace qv::frota
