#pragma once
// The DANFSe of the classic engine: the printout linked to a TMotorNFSeClassico that prints or saves as PDF its notes
// in the one portrait layout, filling what a note leaves empty from its own texts.
#include "nfse/common/danfse/DANFSeVinculo.h"
#include "nfse/classic/ComponenteNFSe.h"

#include <string>
#include <vector>

namespace report {
struct Report;
}

namespace nfse::classic::danfse {

class TNFSeDANFSeClass : public nfse::danfse::TDANFSeVinculado<TMotorNFSeClassico, classic::TNFSeDANFSeClass> {
 public:
  // Raises "DANFSe.NFSe deve ser do tipo TMotorNFSeClassico" for another kind of component, the old link kept.
  void SetComponenteNFSe(dfe::TComponent* Value);

  std::string PrestLogo, Prefeitura, RazaoSocial, UF, Endereco, Complemento, Fone, Municipio, OutrasInformacaoesImp,
      InscMunicipal, EMail_Prestador, CNPJ_Prestador;
  std::string T_InscEstadual, T_InscMunicipal, T_Fone, T_Endereco, T_Complemento, T_Email;
  std::string Atividade;
  bool Cancelada = false;
  bool ImprimeCanhoto = false;
  TTipoDANFSE TipoDANFSE = tpPadrao;
  int TamanhoFonte = 6;
  bool FormatarNumeroDocumentoNFSe = true;

  virtual void VisualizarDANFSe(TNFSe* NFSe = nullptr);
  void ImprimirDANFSe(TNFSe* NFSe = nullptr) override;
  void ImprimirDANFSePDF(TNFSe* NFSe = nullptr) override;

  std::string GetSeparadorPathPDF(const std::string& aPath) const override;
};

class TNFSeDANFSeRL : public TNFSeDANFSeClass {
 public:
  bool PrintDialog = true;
  bool DetalharServico = false;

  void ImprimirDANFSe(TNFSe* NFSe = nullptr) override;
  void ImprimirDANFSePDF(TNFSe* NFSe = nullptr) override;

  // The portrait report of one note; with DetalharServico a zero item total is computed into the note.
  report::Report Relatorio(TNFSe& NFSe);
  // The reports of one job: the note given, or every loaded note in list order.
  std::vector<report::Report> Job(TNFSe* NFSe = nullptr);

 private:
  std::vector<TNFSe*> Notas(TNFSe* NFSe);
};

}  // namespace nfse::classic::danfse
