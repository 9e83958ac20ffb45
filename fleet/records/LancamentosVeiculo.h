#pragma once
// What is recorded against a vehicle as it runs: TAbastecimento (a fuelling), TTrocaOleo (an oil
// change, which has no company of its own and is its vehicle's), TPedagio (a toll) and TMulta (a
// traffic fine). A fuelling or an oil change at a reading above the vehicle's greatest recorded one carries the difference over
// to the tyres fitted on the vehicle, in the save's own batch; a reading at or below it moves no
// tyre, so a late or mistyped reading never takes kilometres off them.

#include <array>
#include <string_view>

#include "core/data/ClasseBase.h"

namespace qv::frota {

class TAbastecimento : public qv::core::TClasseBase {
 public:
  TAbastecimento();
  void DepoisDeInserir() override;
  // Called by the base only when a column changed.
  void DepoisDeAtualizar() override;
};

class TTrocaOleo : public qv::core::TClasseBase {
 public:
  TTrocaOleo();
  // The entry date is the server's, whatever the workstation's clock says.
  void AntesDeInserir() override;
  void DepoisDeInserir() override;
};

class TPedagio : public qv::core::TClasseBase {
 public:
  TPedagio();
};

// A traffic fine of a vehicle and its driver; it creates no payable and moves nothing else.
class TMulta : public qv::core::TClasseBase {
 public:
  TMulta();
};

// The fine's coded fields as the window lists them.
struct CodigoMulta {
  int codigo;
  std::string_view texto;
};
inline constexpr std::array<CodigoMulta, 4> kClassificacoesMulta{
    {{1, "Leve"}, {2, "Média"}, {3, "Grave"}, {4, "Gravíssima"}}};
inline constexpr std::array<CodigoMulta, 4> kReconhecimentosCondutor{{
    {1, "Reconhecido na autuação"},
    {2, "Formulário de reconhecimento encaminhado ao motorista para assinatura"},
    {3, "Formulário de reconhecimento encaminhado ao órgão responsável"},
    {4, "Reconhecimento mediante solicitação"},
}};
inline constexpr std::array<CodigoMulta, 2> kResponsaveisPagamentoMulta{{{1, "Motorista"}, {2, "Empresa"}}};

// The vehicle's tyres run on from its greatest recorded reading, read now (the record being saved is
// not yet part of it), to `kmVeiculo` when that is above it.
void AvancaKmPneusAte(std::int64_t veiculo, double kmVeiculo);

// Whether a reading has reached the vehicle's next-maintenance km; a vehicle without one (0) never has.
bool EmPeriodoManutencao(double kmVeiculo, double kmProximaManutencao);

inline constexpr std::string_view kAvisoManutencao =
    "Veículo já se encontra em período de manutenção de acordo com o km estipulado. Favor Verificar!";
inline constexpr std::string_view kPerguntaKmMenor =
    "Km lançado menor que o km atual do veículo.\r\nO lançamento do mesmo não acarretará na alteração do km atual "
    "do veículo.\r\nDeseja realmente lançar esse km do veículo?";

}  // namespace qv::frota
