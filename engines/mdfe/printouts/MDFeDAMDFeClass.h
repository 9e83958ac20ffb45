#pragma once
// TMDFeDAMDFeClass: the MDF-e printout on the printout base: the settings the DAMDFE reads,
// the link with the MDF-e component whose manifests and events it prints, the PDF sub-folder of
// the first manifest, and the five print operations a working printout (TMDFeDAMDFeRL)
// implements.

#include "engines/core/DFeConversao.h"
#include "engines/mdfe/printouts/MDFeImpressaoFonte.h"
#include "engines/printouts/dfe/DfePrintoutComponent.h"

#include <cstdint>
#include <iosfwd>
#include <set>
#include <string>

namespace printouts {

enum TDadosExtrasMDFe : std::uint8_t { deValorTotal, deRelacaoDFe };
using TConjuntoDadosExtrasMDFe = std::set<TDadosExtrasMDFe>;

class TMDFeDAMDFeClass : public DfePrintoutComponent {
 public:
  TMDFeDAMDFeClass();
  ~TMDFeDAMDFeClass() override;

  TMDFeImpressaoFonte* MotorMDFe() const { return motorMDFe_; }
  // The component this printout prints for (not owned); null unlinks.
  void SetMotorMDFe(TMDFeImpressaoFonte* v) { motorMDFe_ = v; }

  bool ImprimeHoraSaida = false;
  std::string ImprimeHoraSaida_Hora;
  dfeConversao::TpcnTipoImpressao TipoDAMDFe = dfeConversao::tiSemGeracao;
  dfeConversao::TpcnTamanhoPapel TamanhoPapel = dfeConversao::tpA4;
  std::string Protocolo;
  bool Cancelada = false;
  bool Encerrado = false;
  TConjuntoDadosExtrasMDFe ImprimeDadosExtras{deValorTotal, deRelacaoDFe};
  bool ExibirMunicipioDescarregamento = false;

  // A missing manifest means every manifest of the linked component.
  virtual void ImprimirDAMDFe(const pmdfeMDFe::TMDFe* AMDFe = nullptr);
  virtual void ImprimirDAMDFePDF(const pmdfeMDFe::TMDFe* AMDFe = nullptr);
  virtual void ImprimirDAMDFePDF(std::ostream* AStream, const pmdfeMDFe::TMDFe* AMDFe = nullptr);
  virtual void ImprimirEVENTO(const pmdfeMDFe::TMDFe* AMDFe = nullptr);
  virtual void ImprimirEVENTOPDF(const pmdfeMDFe::TMDFe* AMDFe = nullptr);

  std::string GetSeparadorPathPDF(const std::string& aPath) const override;

 protected:
  // The linked component; raises EMDFeException when there is none.
  const TMDFeImpressaoFonte& Fonte() const;

 private:
  TMDFeImpressaoFonte* motorMDFe_ = nullptr;
};

}  // namespace printouts
