#pragma once
// DfeComponent: the engine component of one kind of document on TMotorDFe. What every kind's
// component has alike comes from its DfeKind: the model's name and namespace the service INI and
// schemas are looked up by, the status classes of a protocol's cStat, the component's status with
// its change notice, and the limit of events one call sends.

#include "engines/core/comp/MotorDFe.h"
#include "engines/core/dfe/DfeKind.h"

#include <string>

namespace dfe {

template <const DfeKind& Kind, class TStatus>
class DfeComponent : public TMotorDFe {
 public:
  static constexpr const DfeKind& kind() { return Kind; }

  TStatus Status() const { return FStatus; }
  // A different value fires OnStatusChange.
  void SetStatus(TStatus AValue) {
    if (AValue == FStatus) return;
    FStatus = AValue;
    if (OnStatusChange) OnStatusChange(*this);
  }

  // Status classes of a protocol's cStat.
  static bool CstatConfirmada(int AValue) { return Kind.Confirmed(AValue); }
  static bool CstatProcessado(int AValue) { return Kind.Processed(AValue); }
  static bool CstatCancelada(int AValue) { return Kind.Cancelled(AValue); }

  std::string GetNomeModeloDFe() override { return std::string(Kind.modelName); }
  std::string GetNameSpaceURI() override { return std::string(Kind.namespaceUri); }

 protected:
  // Refuses an empty event batch and one larger than the kind sends in one call.
  void VerificarLoteDeEventos(int n) {
    if (n <= 0) GerarException("ERRO: Nenhum Evento adicionado ao Lote");
    if (n > Kind.maxEvents)
      GerarException("ERRO: Conjunto de Eventos transmitidos (máximo de " + std::to_string(Kind.maxEvents) +
                     ") excedido. Quantidade atual: " + std::to_string(n));
  }

 private:
  TStatus FStatus{};
};

}  // namespace dfe
