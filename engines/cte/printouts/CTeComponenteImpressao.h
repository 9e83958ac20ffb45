#pragma once
// The CT-e component as the source of its printout: its loaded documents, the contingency key and
// the PDF sub-folders its file settings make. The event batch and the voiding the component's
// calls leave are given beside it until the component holds them.

#include "engines/cte/printouts/CTeImpressaoFonte.h"

namespace cte {
class TMotorCTe;
class TEventoCTe;
}  // namespace cte

namespace printouts {

class TCTeComponenteImpressao : public TCTeImpressaoFonte {
 public:
  explicit TCTeComponenteImpressao(cte::TMotorCTe& componente) : c_(componente) {}

  // Not owned; none means no event and an empty voiding.
  const cte::TEventoCTe* EventoCTe = nullptr;
  const cte::TinutCTe* InutCTe = nullptr;

  int DocumentosCount() const override;
  const cte::TCTe& Documento(int i) const override;
  int EventosCount() const override;
  const cte::TInfEventoCollectionItem& Evento(int i) const override;
  const cte::TinutCTe& Inutilizacao() const override { return InutCTe ? *InutCTe : vazia_; }
  std::string GerarChaveContingencia(const cte::TCTe& c) const override { return ChaveContingenciaCTe(c); }
  std::string GetNomeModeloDFe() const override;
  std::string PathPDFSeparado(const std::string& pasta, const cte::TCTe& c, const std::string& modelo) const override;

 private:
  cte::TMotorCTe& c_;
  cte::TinutCTe vazia_;
};

}  // namespace printouts
