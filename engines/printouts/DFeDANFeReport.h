#pragma once

// The common base of the DANFE and DANFCe printouts: the link to the NF-e component, the
// printing entry points, the shared display options and the item and additional-data texts.
#include "engines/core/DFeConversao.h"
#include "engines/core/DFeException.h"
#include "engines/nfe/NFeException.h"
#include "engines/nfe/NFeImpressaoFonte.h"
#include "engines/printouts/DFeReport.h"
#include "engines/printouts/dfe/DfePrintoutComponent.h"
#include "platform/data/Currency.h"

#include <iosfwd>
#include <set>
#include <string>

namespace nfe {
class TNFe;
}

namespace printouts {

using dfeConversao::TpcnTipoImpressao;

// The NF-e printouts raise the NF-e engine's errors.
using ENFeException = nfe::ENFeException;

enum TpcnTributos : std::uint8_t { trbNenhum, trbNormal, trbSeparadamente };
enum TinfAdcProd : std::uint8_t { infNenhum, infDescricao, infSeparadamente };
enum TValorLiquido : std::uint8_t { TVLFrete, TVLDesconto, TVLOutros, TVLSeguros };
using TValoresLiquido = std::set<TValorLiquido>;

class TDFeDANFeReport : public DfePrintoutComponent {
 public:
  TDFeDANFeReport();
  ~TDFeDANFeReport() override;

  // The class name used in "não implementado" errors.
  virtual std::string NomeClasse() const { return "TDFeDANFeReport"; }

  TNFeImpressaoFonte* MotorNFe() const { return motorNFe_; }
  void SetMotorNFe(TNFeImpressaoFonte* v) { motorNFe_ = v; }

  bool ImprimeTotalLiquido = false;
  std::string Protocolo;
  bool Cancelada = false;
  bool ImprimeCodigoEan = false;
  bool ImprimeInfContr = true;
  bool ExibeICMSDesoneradoComoDesconto = false;
  qv::data::Currency vTribFed, vTribEst, vTribMun;
  TpcnTributos ImprimeTributos = trbNormal;
  bool QuebraLinhaEmDetalhamentos = true;
  bool ExibeTotalTributosItem = false;
  TinfAdcProd ExibeInforAdicProduto = infDescricao;
  bool ImprimeNomeFantasia = false;
  bool ImprimeXPedNItemPed = false;
  int IndexImpressaoIndividual = 0;

  TpcnTipoImpressao TipoDANFE() const { return tipoDANFE_; }
  virtual void SetTipoDANFE(TpcnTipoImpressao v);

  // Entry points; ANFe null means the notes of the linked component. Those a printout does
  // not implement raise ENFeException "<name> não implementado em: <class>".
  virtual void ImprimirDANFE(const nfe::TNFe* ANFe = nullptr);
  virtual void ImprimirDANFECancelado(const nfe::TNFe* ANFe = nullptr);
  virtual void ImprimirDANFEResumido(const nfe::TNFe* ANFe = nullptr);
  virtual void ImprimirDANFEPDF(const nfe::TNFe* ANFe = nullptr);
  virtual void ImprimirDANFEPDF(std::ostream* AStream, const nfe::TNFe* ANFe = nullptr);
  virtual void ImprimirDANFEResumidoPDF(const nfe::TNFe* ANFe = nullptr);
  virtual void ImprimirDANFEResumidoPDF(std::ostream* AStream, const nfe::TNFe* ANFe = nullptr);
  virtual void ImprimirEVENTO(const nfe::TNFe* ANFe = nullptr);
  virtual void ImprimirEVENTOPDF(const nfe::TNFe* ANFe = nullptr);
  virtual void ImprimirEVENTOPDF(std::ostream* AStream, const nfe::TNFe* ANFe = nullptr);
  virtual void ImprimirINUTILIZACAO(const nfe::TNFe* ANFe = nullptr);
  virtual void ImprimirINUTILIZACAOPDF(const nfe::TNFe* ANFe = nullptr);
  virtual void ImprimirINUTILIZACAOPDF(std::ostream* AStream, const nfe::TNFe* ANFe = nullptr);

  std::string GetSeparadorPathPDF(const std::string& aPath) const override;

  // Texts shared by the layouts (inItem is a 0-based item index).
  virtual std::string SeparadorDetalhamentos() const;
  virtual std::string ManterCodigo(const std::string& scEAN, const std::string& scProd) const;
  virtual std::string ManterNomeImpresso(const std::string& sXNome, const std::string& sXFant) const;
  virtual std::string ManterUnidades(const std::string& sUCom, const std::string& sUTrib) const;
  virtual std::string ManterQuantidades(double dQCom, double dQTrib) const;
  virtual std::string ManterValoresUnitarios(double dVCom, double dVTrib) const;
  virtual std::string ManterInfAdFisco(const nfe::TNFe& ANFe) const;
  virtual std::string TrataDocumento(const std::string& sCNPJCPF) const;
  virtual std::string ManterinfAdProd(const nfe::TNFe& aNFE, int inItem) const;
  virtual std::string ManterXPedNItemPed(const nfe::TNFe& aNFE, int inItem) const;
  virtual std::string ManterInfCompl(const nfe::TNFe& ANFe) const;
  virtual std::string ManterInfContr(const nfe::TNFe& ANFe) const;
  virtual std::string ManterObsFisco(const nfe::TNFe& ANFe) const;
  virtual std::string ManterProcreferenciado(const nfe::TNFe& ANFe) const;
  virtual std::string ManterVprod(double dVProd, double dvDesc) const;
  virtual std::string ManterCst(dfeConversao::TpcnCRT dCRT, dfeConversao::TpcnCSOSNIcms dCSOSN,
                                dfeConversao::TpcnCSTIcms dCST) const;
  virtual std::string ManterdvTotTrib(double dvTotTrib) const;

  std::string ManterXProd(const nfe::TNFe& aNFE, int inItem) const;
  double CalcularValorLiquidoItem(const nfe::TNFe& ANFe, int ANItem, const TValoresLiquido& ATipoCalculo) const;
  double CalcularValorLiquidoItem(const nfe::TNFe& ANFe, int ANItem) const;
  double CalcularValorDescontoItem(const nfe::TNFe& ANFe, int ANItem) const;
  double CalcularValorDescontoTotal(const nfe::TNFe& ANFe) const;

 protected:
  [[noreturn]] void NaoImplementado(const std::string& nome) const;
  // The notes to print: ANFe alone, or every note of the linked component.
  std::vector<const nfe::TNFe*> NotasParaImprimir(const nfe::TNFe* ANFe) const;
  void SetArquivoPDFDireto(const std::string& v) { SetArquivoPDF(v); }

 private:
  TNFeImpressaoFonte* motorNFe_ = nullptr;
  TpcnTipoImpressao tipoDANFE_ = dfeConversao::tiRetrato;
};

// An item index inside the note's items.
bool ItemValido(const nfe::TNFe& n, int i);

}  // namespace printouts
