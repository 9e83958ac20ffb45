#pragma once

// The DANFE printout of NF-e (model 55): chooses the layout by TipoDANFE, names the PDF files
// and previews, prints or saves the notes, their events and a number voiding.
#include "engines/printouts/NFeDANFEClass.h"

#include <cstdint>
#include <string>
#include <vector>

namespace printouts {

enum TNomeFonte : std::uint8_t { nfTimesNewRoman, nfCourierNew, nfArial };

struct TFonte {
  TNomeFonte Nome = nfTimesNewRoman;
  bool Negrito = false;
  int TamanhoFonteRazaoSocial = 8;
  int TamanhoFonteEndereco = 0;
  int TamanhoFonteInformacoesComplementares = 8;
  int TamanhoFonteDemaisCampos = 8;
};

class TNFeDANFeRL : public TNFeDANFEClass {
 public:
  TNFeDANFeRL();
  std::string NomeClasse() const override { return "TNFeDANFeRL"; }

  std::string MarcadAgua;
  int LarguraCodProd = 54;
  int AltLinhaComun = 30;
  int EspacoEntreProdutos = 7;
  bool AlternaCoresProdutos = false;
  std::uint32_t CorDestaqueProdutos = 0xFFFFFF;
  int TamanhoLogoHeight = 0;
  int TamanhoLogoWidth = 0;
  int RecuoEndereco = 0;
  int RecuoEmpresa = 0;
  bool LogoemCima = false;
  int RecuoLogo = 0;
  bool ImprimeContinuacaoDadosAdicionaisPrimeiraPagina = false;
  // The national NF-e portal address printed under the key.
  std::string EnderecoPortalNacional = "www.nfe.fazenda.gov.br/portal";

  TFonte& Fonte() { return fonte_; }
  const TFonte& Fonte() const { return fonte_; }

  bool ExibeEAN() const { return exibeEAN_; }
  virtual void SetExibeEAN(bool v);
  void SetTipoDANFE(TpcnTipoImpressao v) override;

  void ImprimirDANFE(const nfe::TNFe* ANFe = nullptr) override;
  void ImprimirDANFECancelado(const nfe::TNFe* ANFe = nullptr) override;
  void ImprimirDANFEPDF(const nfe::TNFe* ANFe = nullptr) override;
  void ImprimirDANFEPDF(std::ostream* AStream, const nfe::TNFe* ANFe = nullptr) override;
  void ImprimirEVENTO(const nfe::TNFe* ANFe = nullptr) override;
  void ImprimirEVENTOPDF(const nfe::TNFe* ANFe = nullptr) override;
  void ImprimirEVENTOPDF(std::ostream* AStream, const nfe::TNFe* ANFe = nullptr) override;
  void ImprimirINUTILIZACAO(const nfe::TNFe* ANFe = nullptr) override;
  void ImprimirINUTILIZACAOPDF(const nfe::TNFe* ANFe = nullptr) override;
  void ImprimirINUTILIZACAOPDF(std::ostream* AStream, const nfe::TNFe* ANFe = nullptr) override;

 private:
  using ParEvento = Par<nfe::TInfEventoCollectionItem, nfe::TNFe>;
  std::vector<ParEvento> ParesEventos(const nfe::TNFe* ANFe) const;
  // The landscape layout prints a percentage discount in place of the net value, and the
  // setting stays off on the component afterwards.
  void PrepararLayout();

  TFonte fonte_;
  bool exibeEAN_ = false;
};

}  // namespace printouts
