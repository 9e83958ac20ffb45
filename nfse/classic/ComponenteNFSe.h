#pragma once
// TMotorNFSeClassico: the component through which the program issues service invoices with the classic engine.
// It owns the RPS list, the configuration loaded for the issuer's municipality and the batch request
// (batch message and the provider's envelope) built from them.

#include <functional>
#include <memory>
#include <string>

#include "engines/core/DFeException.h"
#include "engines/core/comp/MotorDFe.h"
#include "nfse/classic/ConfiguracoesNFSe.h"
#include "nfse/classic/NFSe.h"

namespace nfse::classic {

class ENFSeException : public dfe::EDFeException {
 public:
  using dfe::EDFeException::EDFeException;
};

class TNotasFiscais;
class TNFSeLoteRPS;
class TNFSeWebService;
class TNFSeEnviarLoteRPS;
class TNFSeConsultarSituacaoLoteRPS;
class TNFSeConsultarLoteRPS;
class TNFSeConsultarNFSeRPS;
class TNFSeCancelarNFSe;
class TNFSeConsultarNFSe;
class TNFSeSubstituirNFSe;
class TNFSeSessao;
class TNFSeGerarNFSe;
class TNFSeEnviarSincrono;
class TNFSeConsultarURL;
class TNFSeEnvioWebService;

// What the component asks of a linked DANFSe printout: print or make the PDF of one note, or of every
// note of the list when none is given.
class TNFSeDANFSeClass {
 public:
  virtual ~TNFSeDANFSeClass() = default;
  virtual void ImprimirDANFSe(TNFSe* NFSe = nullptr) = 0;
  virtual void ImprimirDANFSePDF(TNFSe* NFSe = nullptr) = 0;
  // The PDF file of the last ImprimirDANFSePDF.
  virtual std::string ArquivoPDF() const = 0;
  TnfseProvedor Provedor = proNenhum;
};

class TMotorNFSeClassico : public TMotorDFe {
 public:
  TMotorNFSeClassico();
  ~TMotorNFSeClassico() override;

  TConfiguracoesNFSe& Configuracoes() { return static_cast<TConfiguracoesNFSe&>(TMotorDFe::Configuracoes()); }
  TNotasFiscais& NotasFiscais() { return *FNotasFiscais; }
  // The batch request of the last GerarLote or Enviar: its message, envelope, address and action.
  TNFSeLoteRPS& Lote();
  TNFSeEnviarLoteRPS& EnviarLoteRPS() { return *FEnviarLoteRPS; }
  TNFSeConsultarSituacaoLoteRPS& ConsSitLoteRPS() { return *FConsSitLoteRPS; }
  TNFSeConsultarLoteRPS& ConsLote() { return *FConsLote; }
  TNFSeConsultarNFSeRPS& ConsNFSeRps() { return *FConsNFSeRps; }
  TNFSeCancelarNFSe& CancNFSe() { return *FCancNFSe; }
  TNFSeConsultarNFSe& ConsNFSe() { return *FConsNFSe; }
  TNFSeSubstituirNFSe& SubNFSe() { return *FSubNFSe; }
  TNFSeSessao& AbrirSessao() { return *FAbrirSessao; }
  TNFSeSessao& FecharSessao() { return *FFecharSessao; }
  TNFSeGerarNFSe& GerarNFSe() { return *FGerarNFSe; }
  TNFSeEnviarSincrono& EnviarSincronoRPS() { return *FEnviarSincrono; }
  TNFSeConsultarURL& ConsURL() { return *FConsURL; }
  // A ready XML sent where the caller says; its notes are not read.
  TNFSeEnvioWebService& EnvioWebService() { return *FEnvioWebService; }

  // How the component waits between the calls that follow a batch; the tests count the pauses here
  // instead of sleeping.
  std::function<void(unsigned Milissegundos)> Aguardar;

  // Checks the list (1 to 50 RPS; one for the systems whose request carries a single RPS), signs every
  // RPS and sends the batch; with ConsultaLoteAposEnvio it follows the batch (its status for the
  // version 1 systems, then the batch query, polled while the batch is not processed for the version
  // 2 ones) and merges the notes that come back. A refused call raises its Msg.
  bool Enviar(const std::string& ALote, bool Imprimir = true);
  // The synchronous send: the notes that come in the answer are merged at once; otherwise the batch is
  // followed as after Enviar.
  bool EnviarSincrono(const std::string& ALote, bool Imprimir = true);
  bool ConsultarSituacao(const std::string& AProtocolo, const std::string& ANumLote = {});
  bool ConsultarLoteRps(const std::string& ANumLote, const std::string& AProtocolo);
  // The note issued from an RPS, merged into the list; a refused query raises its Msg.
  bool ConsultarNFSeporRps(const std::string& ANumero, const std::string& ASerie, const std::string& ATipo);
  bool ConsultarNFSe(dfe::TDateTime ADataInicial, dfe::TDateTime ADataFinal, const std::string& ANumeroNFSe = {},
                     int APagina = 1, const std::string& ACNPJTomador = {}, const std::string& AIMTomador = {},
                     const std::string& ANomeInter = {}, const std::string& ACNPJInter = {},
                     const std::string& AIMInter = {}, const std::string& ASerie = {});
  // The public viewing address of a note; an empty address is a failure.
  bool ConsultarURL(const std::string& ACNPJPrestador, const std::string& AIMPrestador, const std::string& ANumeroNFSe,
                    const std::string& ACodigoTribMun = {});
  // Cancels a note and sends the first RPS of the list in its place, in one request.
  bool SubstituirNFSe(const std::string& ACodigoCancelamento, const std::string& ANumeroNFSe,
                      const std::string& AMotivoCancelamento = {});
  // Cancels a note and, for the systems that confirm by a query, reads it again by its RPS.
  bool CancelarNFSe(const std::string& ACodigoCancelamento, const std::string& ANumeroNFSe = {},
                    const std::string& AMotivoCancelamento = {}, const std::string& ANumLote = {},
                    const std::string& ACodigoVerificacao = {}, const std::string& ASerieNFSe = {},
                    const std::string& ANumeroRps = {}, const std::string& ASerieRps = {}, double AValorNFSe = 0);
  // Checks the list for the generation of one note (at most 1 RPS, 3 for WebISS and BHISS), signs it and
  // asks the municipality for the note, which is merged into the list; a refusal raises its Msg.
  bool Gerar(int ARps, int ALote = 1, bool Imprimir = true);
  // Builds and signs the batch request without sending it.
  bool GerarLote(const std::string& ALote, int AqMaxRps = 50, bool ASincrono = false);

  std::string GetNumID(const TNFSe* ANFSe);
  // The configured address of a service in the environment; the version is left as given.
  using TMotorDFe::LerServicoDeParams;
  void LerServicoDeParams(TLayOutNFSe LayOutServico, double& Versao, std::string& URL);
  // The SHA-512 digest (lower-case hex) of the message's printable characters followed by the access key.
  std::string GerarIntegridade(const std::string& AXML);
  static TSchemaNFSe IdentificaSchema(const std::string& AXML);
  std::string LinkNFSe(const std::string& ANumeroNFSe, const std::string& ACodVerificacao,
                       const std::string& AChaveAcesso = {});
  static bool cStatConfirmada(int AValue) { return AValue == 100 || AValue == 150; }
  static bool cStatProcessado(int AValue) {
    return AValue == 100 || AValue == 110 || AValue == 150 || AValue == 301 || AValue == 302;
  }
  TNFSeDANFSeClass* DANFSE() const { return FDANFSE; }
  void SetDANFSE(TNFSeDANFSeClass* v) { FDANFSE = v; }
  TStatusMotorNFSeClassico Status() const { return FStatus; }
  void SetStatus(TStatusMotorNFSeClassico v);

  std::string GetNomeModeloDFe() override { return "NFSe"; }
  std::string GetNameSpaceURI() override { return {}; }

 protected:
  std::unique_ptr<TConfiguracoes> CriarConfiguracoes() override;
  // The configured secrets and the address's query values blanked.
  std::string TextoSeguro(const std::string& Texto) const override;

 private:
  void ConferirQuantidade(int maximo);
  bool Envia(const std::string& ALote);
  bool EnviaSincrono(const std::string& ALote);
  // After a send: the status query of the version 1 systems, then the batch query, polled while the
  // batch is not processed.
  bool Acompanhar(bool consultaSituacao, bool semConsultaDoLote, bool sondaOLote);
  // With a linked printout: the confirmed notes printed when asked, and the component idle.
  void ImprimirConfirmadas(bool Imprimir);
  void FalhaDoServico(const TNFSeWebService& servico);
  // Runs the service; a refusal raises its messages.
  bool Chamar(TNFSeWebService& servico);

  std::unique_ptr<TNotasFiscais> FNotasFiscais;
  std::unique_ptr<TNFSeEnviarLoteRPS> FEnviarLoteRPS;
  std::unique_ptr<TNFSeConsultarSituacaoLoteRPS> FConsSitLoteRPS;
  std::unique_ptr<TNFSeConsultarLoteRPS> FConsLote;
  std::unique_ptr<TNFSeConsultarNFSeRPS> FConsNFSeRps;
  std::unique_ptr<TNFSeCancelarNFSe> FCancNFSe;
  std::unique_ptr<TNFSeConsultarNFSe> FConsNFSe;
  std::unique_ptr<TNFSeSubstituirNFSe> FSubNFSe;
  std::unique_ptr<TNFSeSessao> FAbrirSessao, FFecharSessao;
  std::unique_ptr<TNFSeGerarNFSe> FGerarNFSe;
  std::unique_ptr<TNFSeEnviarSincrono> FEnviarSincrono;
  std::unique_ptr<TNFSeConsultarURL> FConsURL;
  std::unique_ptr<TNFSeEnvioWebService> FEnvioWebService;
  TStatusMotorNFSeClassico FStatus = stNFSeIdle;
  TNFSeDANFSeClass* FDANFSE = nullptr;
};

}  // namespace nfse::classic
