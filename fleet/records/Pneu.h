#pragma once
// TPneu, a tyre of the logged company, and TMovimentacaoPneu, one event of its life on a vehicle:
// fitting ("N"), removal ("R"), retirement ("I") and km update ("A", also the maintenance sending
// and return, which carry vehicle 0). Inserting a movement moves its tyre in the same batch: onto
// the vehicle at the position, off it, or on by the kilometres the vehicle ran since its greatest
// recorded reading. Movements are never changed or deleted.
//
// One test tells where a tyre is: it is loose when it has no vehicle (null or 0) and no position
// (null or empty); anything else is fitted, however it got there.

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

#include "core/data/ClasseBase.h"

namespace qv::data {
class Date;
}

namespace qv::frota {

class TPneu : public qv::core::TClasseBase {
 public:
  TPneu();

  // Adds KmAtual - vUltimoKm to KM when KmAtual is the greater (in the object; the caller saves).
  void calculaKm(double KmAtual, double vUltimoKm);
  // Whether any movement names this tyre, maintenance movements included.
  bool GetHaMovimentacao();
  bool Solto() const;
  // A fitted tyre, or one with any movement, is refused: "Este pneu possui movimentação! Não é
  // possível exclui-lo".
  void AntesDeApagar() override;

  // Restricts a search of tyres to the loose, active ones (the fitting and maintenance look-ups).
  static void FiltraSoltosAtivos(qv::core::TClasseBase& busca);

  static constexpr std::string_view kAtivo = "S";
};

class TMovimentacaoPneu : public qv::core::TClasseBase {
 public:
  TMovimentacaoPneu();
  void DepoisDeInserir() override;

  static constexpr std::string_view kInclusao = "N";
  static constexpr std::string_view kRemocao = "R";
  static constexpr std::string_view kInativacao = "I";
  static constexpr std::string_view kAtualizacao = "A";
};

// Makes a loose tyre inactive (with today as its inactivation date) or active again (without one);
// a fitted tyre is refused.
void AlternaAtivoPneu(std::int64_t pneu);

// Whether any tyre is fitted on the vehicle.
bool HaPneusNoVeiculo(std::int64_t veiculo);

// The texts users read for the codes: condition ("Novo" ...), tread type (the register's or the
// grid's shorter text) and movement type ("Inclusão" ...). A code outside a table reads as given,
// the tread type as "Nenhum".
std::string TextoStatusPneu(std::string_view codigo);
std::string TextoTipoPneu(std::string_view codigo, bool curto);
std::string TextoTipoMovimentacao(std::string_view codigo);

// Runs the action inside the caller's batch, or in a batch of its own committed at its end and
// dropped on any failure.
void NoLoteDaAcao(std::string_view classe, const std::function<void()>& acao);

// ---- movements written for the user's actions on a vehicle's tyres ----
// Each action is one batch: when the caller has a batch open its statements join it, otherwise the
// action opens and commits its own, so a failure anywhere leaves every tyre as it was.

// A km update ("A") for every tyre fitted on the vehicle, except `exceto`, when the increment is not
// 0. Each movement records the reading and the tyre's km plus the increment; the tyre itself moves
// on by the movement's own rule.
void MovimentaKmPneus(std::int64_t veiculo, double kmVeiculo, double incremento, const qv::data::Date& data,
                      std::int64_t exceto = 0);

// The vehicle's greatest recorded reading, read now.
double KmAtualVeiculo(std::int64_t veiculo);

// The checks of a typed reading before a tyre is fitted or taken off; "KM inválido!" with the detail.
void ValidaKmColocacao(double kmAtual, double kmInformado);
void ValidaKmRemocao(double kmAtual, double kmInformado);

// Fits a loose tyre at a position of the vehicle: the km pass of the fitted tyres, then the fitting.
void ColocaPneu(std::int64_t veiculo, std::int64_t pneu, const std::string& posicao, double km,
                const qv::data::Date& data);
// Takes a fitted tyre off its vehicle (retired too, when `inativa`): the km pass of the other fitted
// tyres, then the removal, which adds the distance since the last reading to this tyre only.
void RetiraPneu(std::int64_t pneu, double km, bool inativa, const qv::data::Date& data);

}  // namespace qv::frota
