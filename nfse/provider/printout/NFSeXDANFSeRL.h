#pragma once
// The DANFSe of the provider engine: the printout linked to a TMotorNFSeX that prints or saves as PDF its
// notes, in the portrait layout or, for the providers that have their own, the SimplISS or ISSnet one.
#include "nfse/common/danfse/DANFSeVinculo.h"
#include "nfse/provider/core/NotasFiscais.h"

#include <string>

namespace report {
struct Report;
}

namespace nfse::provider::danfse {

// The provider's printed data, refreshed from the first note (or the configured issuer) before each print;
// only Logo is a setting.
struct TPrestadorConfig {
  std::string RazaoSocial, NomeFantasia, InscricaoMunicipal, InscricaoEstadual, CNPJ, Endereco, Complemento,
      Municipio, UF, Fone, EMail, Logo, Numero, CEP, Bairro, CodigoMunicipio;
};

// The taker's fields printed where the note leaves its own empty.
struct TTomadorConfig {
  std::string InscricaoEstadual, InscricaoMunicipal, Fone, Endereco, Complemento, Email;
};

class TNFSeXDANFSeClass
    : public nfse::danfse::TDANFSeVinculado<TMotorNFSeX, provider::TNFSeXDANFSeClass> {
 public:
  TNFSeXDANFSeClass();

  // Raises "DANFSeX.ComponenteNFSe deve ser do tipo TMotorNFSeX" for another kind of component, the old link kept.
  void SetComponenteNFSe(dfe::TComponent* Value);

  TPrestadorConfig Prestador;
  TTomadorConfig Tomador;
  std::string OutrasInformacaoesImp;
  std::string Prefeitura;
  std::string Atividade;
  bool Cancelada = false;
  bool ImprimeCanhoto = false;
  TTipoDANFSE TipoDANFSE = tpPadrao;
  int TamanhoFonte = 6;
  bool FormatarNumeroDocumentoNFSe = true;

  virtual void VisualizarDANFSe(TNFSe* NFSe = nullptr);
  void ImprimirDANFSe(TNFSe* NFSe = nullptr) override;
  void ImprimirDANFSePDF(TNFSe* NFSe = nullptr) override;
  std::string ImprimirDANFSePDFStream(TNFSe* NFSe = nullptr) override;

  std::string GetSeparadorPathPDF(const std::string& aPath) const override;
  void PreencherDadosPrestador();
};

class TNFSeXDANFSeRL : public TNFSeXDANFSeClass {
 public:
  bool DetalharServico = false;  // read by the SimplISS layout only

  void ImprimirDANFSe(TNFSe* NFSe = nullptr) override;
  void ImprimirDANFSePDF(TNFSe* NFSe = nullptr) override;
  std::string ImprimirDANFSePDFStream(TNFSe* NFSe = nullptr) override;

  // The report of one note in the layout of the configured provider (Provedor set from the configuration),
  // the provider block refreshed.
  report::Report Relatorio(TNFSe& NFSe);

 private:
  std::vector<TNFSe*> Notas(TNFSe* NFSe);
};

}  // namespace nfse::provider::danfse
