#pragma once
// TDFeSSL: the certificate, signing and transport facade of the fiscal engines.

#include "engines/core/ssl/DFeSSLTypes.h"
#include "engines/core/ssl/DadosCertificado.h"
#include "engines/core/ssl/DonoSSL.h"

#include <functional>
#include <iosfwd>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

namespace dfe {

class TDFeSSLCryptClass;
class TDFeSSLHttpClass;
class TDFeSSLXmlSignClass;
struct TDFeXmlAssinado;
struct TDFeSendThreadState;

// Called by Assinar before signing; a handler that changes ConteudoXML signs the document itself.
using TDFeSSLAntesDeAssinar =
    std::function<void(std::string& ConteudoXML, const std::string& docElement, const std::string& infElement,
                       const std::string& SignatureNode, const std::string& SelectionNamespaces,
                       const std::string& IdSignature)>;

// The one object through which the fiscal engines reach the certificate, sign and validate XML,
// compute digests and send requests. Cryptography, XML work and networking are done by three
// exchangeable back-ends chosen by SSLCryptLib, SSLXmlSignLib and SSLHttpLib, which it makes and which
// ask it for settings and the certificate through TDonoSSL.
class TDFeSSL : public TDonoSSL {
 public:
  TDFeSSL();
  virtual ~TDFeSSL();
  TDFeSSL(const TDFeSSL&) = delete;
  TDFeSSL& operator=(const TDFeSSL&) = delete;

  void Clear();

  // Settings.
  TSSLCryptLib SSLCryptLib() const { return FSSLCryptLib; }
  void SetSSLCryptLib(TSSLCryptLib v);
  TSSLHttpLib SSLHttpLib() const override { return FSSLHttpLib; }
  void SetSSLHttpLib(TSSLHttpLib v);
  TSSLXmlSignLib SSLXmlSignLib() const { return FSSLXmlSignLib; }
  void SetSSLXmlSignLib(TSSLXmlSignLib v);
  TSSLType SSLType() const override { return FSSLType; }
  void SetSSLType(TSSLType v) { FSSLType = v; }
  TSSLDgst SSLDgst() const override { return FSSLDgst; }
  void SetSSLDgst(TSSLDgst v) { FSSLDgst = v; }
  TSSLStoreLocation StoreLocation() const override { return FStoreLocation; }
  void SetStoreLocation(TSSLStoreLocation v) { FStoreLocation = v; }
  const std::string& StoreName() const override { return FStoreName; }
  void SetStoreName(const std::string& v) { FStoreName = v; }
  const std::string& ArquivoPFX() const override { return FArquivoPFX; }
  void SetArquivoPFX(const std::string& v);
  const std::string& DadosPFX() const override { return FDadosPFX; }
  void SetDadosPFX(const std::string& v) override;
  const std::string& URLPFX() const override { return FURLPFX; }
  void SetURLPFX(const std::string& v);
  const std::string& NumeroSerie() const override { return FNumeroSerie; }
  void SetNumeroSerie(const std::string& v) override;
  std::string Senha() const override;
  void SetSenha(const std::string& v);
  const std::string& ProxyHost() const override { return FProxyHost; }
  void SetProxyHost(const std::string& v) { FProxyHost = v; }
  const std::string& ProxyPort() const override { return FProxyPort; }
  void SetProxyPort(const std::string& v) { FProxyPort = v; }
  const std::string& ProxyUser() const override { return FProxyUser; }
  void SetProxyUser(const std::string& v) { FProxyUser = v; }
  const std::string& ProxyPass() const override { return FProxyPass; }
  void SetProxyPass(const std::string& v) { FProxyPass = v; }
  int TimeOut() const override { return FTimeOut; }  // milliseconds
  void SetTimeOut(int v) { FTimeOut = v; }
  bool TimeOutPorThread() const { return FTimeOutPorThread; }
  void SetTimeOutPorThread(bool v) { FTimeOutPorThread = v; }
  const std::string& NameSpaceURI() const { return FNameSpaceURI; }
  void SetNameSpaceURI(const std::string& v) { FNameSpaceURI = v; }
  bool UseCertificateHTTP() const override { return FUseCertificateHTTP; }
  void SetUseCertificateHTTP(bool v) override { FUseCertificateHTTP = v; }
  TDFeSSLAntesDeAssinar AntesDeAssinar;

  // Read-only properties.
  bool CertificadoLido() const override;
  void* CertContextWinApi();
  std::string CertNumeroSerie();
  TDFeDateTime CertDataVenc();
  std::string CertCertificadora();
  std::string CertIssuerName();
  std::string CertSubjectName();
  std::string CertRazaoSocial();
  std::string CertCNPJ();
  TSSLTipoCertificado CertTipo();
  TDadosCertificado& DadosCertificado() override;
  TListaCertificados& ListaCertificados();
  int HTTPResultCode() const override;
  int InternalErrorCode() const;
  TDFeSSLCryptClass& SSLCryptClass() override { return *FSSLCryptClass; }
  TDFeSSLHttpClass& SSLHttpClass() { return *FSSLHttpClass; }
  TDFeSSLXmlSignClass& SSLXmlSignClass() { return *FSSLXmlSignClass; }

  // Signing and validation.
  std::string Assinar(const std::string& ConteudoXML, const std::string& docElement, const std::string& infElement,
                      const std::string& SignatureNode = "", const std::string& SelectionNamespaces = "",
                      const std::string& IdSignature = "", const std::string& IdAttr = "",
                      const std::string& IdSignatureValue = "");
  bool Validar(const std::string& ConteudoXML, const std::string& ArqSchema, std::string& MsgErro);
  bool VerificarAssinatura(const std::string& ConteudoXML, std::string& MsgErro, const std::string& infElement = "",
                           const std::string& SignatureNode = "", const std::string& SelectionNamespaces = "",
                           const std::string& IdSignature = "", const std::string& IdAttr = "");
  // The same on a document kept as its signed tree (TDFeXmlAssinado): signed once from its text,
  // then validated (the element named `elemento`, the root when empty) and verified on that tree.
  TDFeXmlAssinado AssinarDocumento(const std::string& ConteudoXML, const std::string& docElement,
                                   const std::string& infElement);
  bool ValidarAssinado(const TDFeXmlAssinado& Documento, const std::string& elemento, const std::string& ArqSchema,
                       std::string& MsgErro);
  bool VerificarAssinado(const TDFeXmlAssinado& Documento, std::string& MsgErro, const std::string& infElement);
  void InserirAntesDaAssinatura(TDFeXmlAssinado& Documento, const std::string& Elemento);
  // The signatures of elements `infElement` inside a larger document made again where they stand
  // (see TDFeSSLXmlSignClass::AssinarNoLugar).
  std::string AssinarNoLugar(const std::string& ConteudoXML, const std::string& infElement, const std::string& IdAttr,
                             const std::string& elementoTrecho = "", std::vector<std::string>* Trechos = nullptr);

  // Digests, RSA signatures and HMAC.
  std::string CalcHash(std::istream* AStream, TSSLDgst Digest, TSSLHashOutput ModoSaida = TSSLHashOutput::outHexa,
                       bool Assina = false);
  std::string CalcHash(const std::string& BinaryString, TSSLDgst Digest,
                       TSSLHashOutput ModoSaida = TSSLHashOutput::outHexa, bool Assina = false) override;
  std::string CalcHash(const std::vector<std::string>& AStringList, TSSLDgst Digest,
                       TSSLHashOutput ModoSaida = TSSLHashOutput::outHexa, bool Assina = false);
  std::string CalcHashArquivo(const std::string& NomeArquivo, TSSLDgst Digest,
                              TSSLHashOutput ModoSaida = TSSLHashOutput::outHexa, bool Assina = false);
  bool ValidarHash(std::istream* AStream, TSSLDgst Digest, const std::string& Hash, bool Assinado = false);
  bool ValidarHash(const std::string& SourceString, TSSLDgst Digest, const std::string& Hash,
                   bool Assinado = false) override;
  bool ValidarHash(const std::vector<std::string>& AStringList, TSSLDgst Digest, const std::string& Hash,
                   bool Assinado = false);
  std::string CalcHMAC(const std::string& BinaryString, const std::string& AKey, TSSLDgst Digest);

  // Certificate.
  void CarregarCertificado();
  void CarregarCertificadoSeNecessario();
  void DescarregarCertificado() override;
  void LerCertificadosStore();
  std::string SelecionarCertificado();
  bool CarregarCertificadoPublico(const std::string& DadosX509Base64) override;
  void ValidarCNPJCertificado(const std::string& CNPJDocumento);

  // Transport.
  std::string Enviar(const std::string& ConteudoXML, const std::string& AURL, const std::string& ASoapAction,
                     const std::string& AMimeType = "", const std::string& AAuthorizationHeader = "",
                     bool AValidateReturnCode = true);
  void HTTPMethod(const std::string& AMethod, const std::string& AURL);
  std::string HTTPGet(const std::string& AURL) override;
  std::string HTTPPost(const std::string& ADataToSend, const std::string& AURL);

  // Creates an HTTP back-end of the kind the setting names, reading this facade's settings.
  std::unique_ptr<TDFeSSLHttpClass> CriarHttpClass(TSSLHttpLib lib);

 private:
  std::string EnviarPorThread(const std::string& ConteudoXML, const std::string& AURL,
                              const std::string& ASoapAction, const std::string& AMimeType);
  void ColetarThreadsEncerradas(bool aguardarTodas);

  TSSLCryptLib FSSLCryptLib = TSSLCryptLib::cryNone;
  TSSLHttpLib FSSLHttpLib = TSSLHttpLib::httpNone;
  TSSLXmlSignLib FSSLXmlSignLib = TSSLXmlSignLib::xsNone;
  TSSLType FSSLType = TSSLType::LT_TLSv1_2;
  TSSLDgst FSSLDgst = TSSLDgst::dgstSHA1;
  TSSLStoreLocation FStoreLocation = TSSLStoreLocation::slCurrentUser;
  std::string FStoreName = "My";
  std::string FArquivoPFX, FDadosPFX, FURLPFX, FNumeroSerie;
  std::string FSenhaCifrada, FK;
  std::string FProxyHost, FProxyPort, FProxyUser, FProxyPass;
  int FTimeOut = kTimeOutPadraoMs;
  bool FTimeOutPorThread = false;
  std::string FNameSpaceURI;
  bool FUseCertificateHTTP = true;

  std::unique_ptr<TDFeSSLCryptClass> FSSLCryptClass;
  std::unique_ptr<TDFeSSLHttpClass> FSSLHttpClass;
  std::unique_ptr<TDFeSSLXmlSignClass> FSSLXmlSignClass;

  // Serialises Enviar in both modes; send threads that outlive their caller keep using it, so the
  // destructor waits for them first.
  std::mutex FSendLock;
  std::mutex FThreadsLock;
  std::vector<std::shared_ptr<TDFeSendThreadState>> FThreads;
};

}  // namespace dfe

// Callers outside the engine still name these without the namespace.
using dfe::TDFeSSLCryptClass;
using dfe::TDFeSSLHttpClass;
using dfe::TDFeSSLXmlSignClass;
using dfe::TDFeXmlAssinado;
using dfe::TDFeSendThreadState;
using dfe::TDFeSSLAntesDeAssinar;
using dfe::TDFeSSL;
