#pragma once
// TNFeUtils: the program's driver of the NF-e engine. One is made for one action (send, check,
// batch send, taxpayer query, loading a stored XML), configured from the logged company's
// configuration at creation, and freed afterwards.

#include "fiscal/nfe/envio/PreencheNFe.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace nfe {
class TZIRoNFe;
}
namespace printouts {
class TZIRoNFeDANFeRL;
class TZIRoNFeDANFEAdapter;
}

namespace qv::nfe {

class TNFe;

class TNFeUtils {
 public:
  TNFeUtils(bool pVerificaCertifacado, bool pContigencia);
  ~TNFeUtils();
  TNFeUtils(const TNFeUtils&) = delete;
  TNFeUtils& operator=(const TNFeUtils&) = delete;

  ::nfe::TZIRoNFe& NFe() { return *FNfe; }
  printouts::TZIRoNFeDANFeRL& Danfe() { return *FDanfe; }
  bool VerificaCertificado() const { return FVerificaCertificado; }
  bool EnvioSimplificadoImprime() const { return FEnvioSimplificadoImprime; }
  bool EnvioSimplificadoEnviaEmail() const { return FEnvioSimplificadoEnviaEmail; }

  // Texts the record's rows read that their mapping does not join (the recipient's documents and
  // address, and the other parties').
  TComplementosNFe& Complementos() { return complementos_; }

  void AtualizaDataValidadeCertificadoConfiguracao(const qv::data::Date& pDataValidade);
  bool VerificaStatusServico(bool AExibeMensagem);
  void ConsultaCNPJ(const std::string& pCNPJ, const std::string& pUF);
  void CarregaXML(int pCodigo);

  // Fills, generates and signs one note (the list holds only it afterwards). Always 0.
  int Gerar(TNFe& pNfe, bool pVisualizaXML);
  void Enviar(TNFe& pNfe, bool pVisualizaXML, bool pContigencia);
  bool VerificaStatus(TNFe& pNfe, std::string& pErro);
  bool EnviarEmLote(std::vector<TNFe*> pListaNfe);

  // The context the fillers read: the company row, its accountant, the technical responsible and
  // the engine's emission form, environment and DANFE kind.
  TContextoPreenchimento Contexto();

  // The send report of the last Enviar/EnviarEmLote (what was shown, or would have been).
  const std::string& Relatorio() const { return relatorio_; }

  // Supplies, for a record about to be filled, the texts its mapping does not join (the products'
  // texts are joined by the item's mapping).
  using TComplementador = std::function<void(const TNFe&, TComplementosNFe&)>;
  static void SetComplementador(TComplementador f);
  // The default: the recipient, the delivery and pick-up places and the carrier from the person
  // register (documents, registrations, main address, e-mail).
  static void ComplementaPessoas(const TNFe& pNfe, TComplementosNFe& c);

  // E-mail of an authorised note after the user's yes; the mail module installs it.
  static void SetEnviaEmail(std::function<void(TNFe&)> f);

 private:
  void ConfiguraComponente(bool pContigencia);
  bool VerificaStatusChave(TNFe& pNfe, std::string& pErro, const std::string& chave);
  void GuardaAntesDeEnviar(TNFe& pNfe, int indice);
  void OfereceImpressaoEmail(TNFe& pNfe);

  std::unique_ptr<::nfe::TZIRoNFe> FNfe;
  std::unique_ptr<printouts::TZIRoNFeDANFeRL> FDanfe;
  std::unique_ptr<printouts::TZIRoNFeDANFEAdapter> FDanfeAdapter;
  bool FVerificaCertificado = false;
  bool FEnvioSimplificadoImprime = false;
  bool FEnvioSimplificadoEnviaEmail = false;
  TComplementosNFe complementos_;
  std::string relatorio_;
};

// The key that a "duplicate with another key" answer (539) names in its reason.
std::string ChaveDoMotivo(const std::string& xMotivo);

}  // namespace qv::nfe
