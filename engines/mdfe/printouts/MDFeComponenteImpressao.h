#pragma once
// The MDF-e component as the source of its printout: its manifests, its event batch and the PDF
// sub-folders its file settings make. A driver links one beside each component.

#include "engines/mdfe/printouts/MDFeImpressaoFonte.h"

namespace mdfe {
class TMotorMDFe;
}

namespace printouts {

class TMDFeComponenteImpressao : public TMDFeImpressaoFonte {
 public:
  explicit TMDFeComponenteImpressao(mdfe::TMotorMDFe& componente) : c_(componente) {}

  int DocumentosCount() const override;
  const pmdfeMDFe::TMDFe& Documento(int i) const override;
  int EventosCount() const override;
  const mdfe::TInfEventoCollectionItem& Evento(int i) const override;
  const TSemInutilizacaoMDFe& Inutilizacao() const override { return inut_; }
  std::string GetNomeModeloDFe() const override { return "MDFe"; }
  std::string PathPDFSeparado(const std::string& pasta, const pmdfeMDFe::TMDFe& m,
                              const std::string& modelo) const override;

 private:
  mdfe::TMotorMDFe& c_;
  TSemInutilizacaoMDFe inut_;
};

}  // namespace printouts
