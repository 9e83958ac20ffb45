#pragma once
// TMotorDFe: base of every fiscal-document component.

#include "engines/core/DFeConversao.h"
#include "engines/core/DFeDateTime.h"
#include "engines/core/comp/Component.h"
#include "engines/core/ssl/DFeSSL.h"

#include <exception>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace dfe {

class TConfiguracoes;
class TMemIniFile;
class TRIDoViza;
class TIntegrador;

using TGravarLog = std::function<void(const std::string& ALogLine, bool& Tratado)>;
using TDFeOnTransmit =
    std::function<void(const std::string& Dados, const std::string& URL, const std::string& SoapAction,
                       const std::string& MimeType, std::string& Resposta, int& HTTPResultCode, int& InternalErrorCode)>;
using TDFeOnTransmitError =
    std::function<void(int HttpError, int InternalError, const std::string& URL, const std::string& DadosEnviados,
                       const std::string& SoapAction, bool& Retentar, bool& Tratado)>;

// Base of every fiscal-document component: owns the configuration tree, the signing and transport
// facade, the service-address table and the list of schema files, and offers the address and
// schema look-ups, saving of files, e-mail through a linked mail component and the one way in
// which the engine turns an error into an exception. The configuration and facade are built on
// first use, so that a document kind's CriarConfiguracoes override is the one called.
class TMotorDFe : public TComponent {
 public:
  TMotorDFe();
  ~TMotorDFe() override;

  TConfiguracoes& Configuracoes();
  TDFeSSL& SSL();
  // The facade when it already exists (the configuration's writers copy into it then).
  TDFeSSL* SSLSeCriado() const { return FSSL.get(); }

  TRIDoViza* MAIL() const { return FMAIL; }
  void SetMAIL(TRIDoViza* AValue);
  TIntegrador* Integrador() const { return FIntegrador; }
  void SetIntegrador(TIntegrador* AValue);

  TGravarLog OnGerarLog;
  TDFeOnTransmit OnTransmit;
  TDFeOnTransmitError OnTransmitError;
  std::function<void(TMotorDFe& Sender)> OnStatusChange;
  TDFeSSLAntesDeAssinar OnAntesDeAssinar() { return SSL().AntesDeAssinar; }
  void SetOnAntesDeAssinar(TDFeSSLAntesDeAssinar v) { SSL().AntesDeAssinar = std::move(v); }

  virtual void CarregarParamsIni(bool ApenasSeNaoCarregado = true);
  virtual std::string NomeServicoToNomeSchema(const std::string& NomeServico);
  virtual std::string ExtrairVersaoSchema(const std::string& NomeArquivo);
  virtual std::string FormatarVersao(double Versao);
  virtual double StrToVersao(const std::string& Texto);
  virtual void LocalizarArquivoSchema(const std::string& NomeSchema, double& Versao, std::string& ArqSchema);
  virtual std::string GetNomeModeloDFe();
  virtual std::string GetNameSpaceURI();
  virtual void EnviarEmail(const std::string& sPara, const std::string& sAssunto,
                           const std::vector<std::string>* sMensagem = nullptr,
                           const std::vector<std::string>* sCC = nullptr,
                           const std::vector<std::string>* Anexos = nullptr, const std::string* StreamNFe = nullptr,
                           const std::string& NomeArq = {}, const std::vector<std::string>* sReplyTo = nullptr,
                           const std::vector<std::string>* sBCC = nullptr);
  virtual double LerVersaoDeParams(const std::string& ModeloDFe, const std::string& UF,
                                   dfeConversao::TpcnTipoAmbiente TipoAmbiente, const std::string& NomeServico,
                                   double VersaoBase);
  virtual std::string LerURLDeParams(const std::string& ModeloDFe, const std::string& UF,
                                     dfeConversao::TpcnTipoAmbiente TipoAmbiente, const std::string& NomeServico,
                                     double VersaoBase);

  void LerServicoDeParams(const std::string& ModeloDFe, const std::string& UF,
                          dfeConversao::TpcnTipoAmbiente TipoAmbiente, const std::string& NomeServico, double& Versao,
                          std::string& URL, std::string& Servico, std::string& SoapAction);
  void LerServicoDeParams(const std::string& ModeloDFe, const std::string& UF,
                          dfeConversao::TpcnTipoAmbiente TipoAmbiente, const std::string& NomeServico, double& Versao,
                          std::string& URL);
  void LerServicoChaveDeParams(const std::string& NomeSessao, const std::string& NomeServico, double& Versao,
                               std::string& URL);
  void LerDeParams(const std::string& NomeSessao, const std::string& NomeServico, double& Versao,
                   std::string& Servico);

  bool Gravar(const std::string& NomeArquivo, const std::string& ConteudoXML, const std::string& aPath = {},
              bool ConteudoEhUTF8 = true);
  // Returns Tratado: the log handler dealt with the line.
  bool FazerLog(const std::string& Msg);
  // The engine's way to fail: logs "ERRO: " + text and raises EDFeException unless handled. An inner
  // exception's text is appended after TextoSeguro, like the message itself.
  void GerarException(const std::string& Msg, const std::exception* E = nullptr);
  // A processed file (nfeProc, cteProc, mdfeProc, procEventoNFe, ...) of the document or event of
  // `chave` against its layout's published schema `schema` ("procCTe_v4.00.xsd") in the configured
  // schema folder, before it is kept as authorised: a file the schema refuses, and a schema the
  // folder lacks (there is then nothing to confer with, and an unchecked file is not kept), raise
  // EDFeException naming the document, the schema file and the reason.
  void ConfereProcessado(const std::string& schema, const std::string& chave, const std::string& xml);

 protected:
  // A text an error shows and logs: an engine whose settings hold secrets blanks them here.
  virtual std::string TextoSeguro(const std::string& Texto) const { return Texto; }
  virtual std::unique_ptr<TConfiguracoes> CriarConfiguracoes();
  void Notification(TComponent& removido) override;

 private:
  void Inicializar();

  bool FInicializado = false;
  std::unique_ptr<TConfiguracoes> FConfiguracoes;
  std::unique_ptr<TDFeSSL> FSSL;
  std::unique_ptr<TMemIniFile> FPIniParams;
  bool FPIniParamsCarregado = false;
  // Each schema file's name as found and in lower case, compared on every validation.
  struct TArquivoSchema {
    std::string nome, minusculo;
  };
  std::vector<TArquivoSchema> FListaDeSchemas;
  std::optional<std::string> FPathSchemas;
  std::string FPSeparadorVersaoSchema = "_v";
  TRIDoViza* FMAIL = nullptr;
  TIntegrador* FIntegrador = nullptr;
};

}  // namespace dfe

// Callers outside the engine still name these without the namespace.
using dfe::TConfiguracoes;
using dfe::TMemIniFile;
using dfe::TRIDoViza;
using dfe::TIntegrador;
using dfe::TGravarLog;
using dfe::TDFeOnTransmit;
using dfe::TDFeOnTransmitError;
using dfe::TMotorDFe;

namespace DFeUtil {
// The current date-time in the component's configured time zone; an unknown state raises.
dfe::TDateTime ObterDataHoraFusoConfigurado(TMotorDFe& AOwner);
}  // namespace DFeUtil
