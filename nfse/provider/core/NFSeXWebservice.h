#pragma once
// TNFSeXWebservice: one service call of the provider engine to a municipality's web service. The
// provider makes one per call, sets Prefixo (and Path), calls one service method and reads back Envio,
// Retorno and HtmlRetorno. Executar runs the whole exchange: frame, save, check the certificate, send,
// save the raw reply, clean it, detect SOAP faults, pick the response element and save it. The seven
// flavours below frame the request; the municipal classes derive from one of them.

#include "engines/core/DFeException.h"
#include "nfse/provider/core/NFSeXConversao.h"

#include <string>
#include <vector>

namespace dfe {
class TDFeSSLHttpClass;
class TMotorDFe;
class TXmlDocument;
}  // namespace dfe

namespace nfse::provider {

class TConfiguracoesNFSe;
class TMotorNFSeX;

// What the layout's writer raises for a note it cannot write (a service code without its sub-item, say);
// the pipeline answers it with X800 and the writer's text, and sends nothing.
class EEscritaRps : public dfe::EDFeException {
 public:
  using EDFeException::EDFeException;
};

// What is raised for a service the unit's system does not offer, before anything is sent; the pipeline
// answers it with X001.
class EServicoNaoImplementado : public dfe::EDFeException {
 public:
  EServicoNaoImplementado() : EDFeException("Serviço não implementado para este provedor.") {}
};

#define QV_NFSE_SERVICOS_WEBSERVICE(X)                                                                     \
  X(Recepcionar) X(ConsultarLote) X(ConsultarSituacao) X(ConsultarNFSePorRps) X(ConsultarNFSe)            \
  X(ConsultarNFSePorChave) X(ConsultarNFSePorFaixa) X(ConsultarNFSeServicoPrestado)                       \
  X(ConsultarNFSeServicoTomado) X(ConsultarLinkNFSe) X(Cancelar) X(GerarNFSe) X(RecepcionarSincrono)      \
  X(SubstituirNFSe) X(GerarToken) X(AbrirSessao) X(FecharSessao) X(TesteEnvio) X(EnviarEvento)            \
  X(ConsultarEvento) X(ConsultarDFe) X(ConsultarParam) X(ConsultarSeqRps)

// Raises EDFeException "Data de Validade do Certificado já expirou: dd/mm/yyyy" when the component checks
// validity and its configured certificate has expired; before a TLS handshake and before any signature.
void VerificarValidadeCertificado(TMotorNFSeX& comp);

class TNFSeXWebservice {
 public:
  TNFSeXWebservice(TMotorNFSeX& AOwner, TMetodo AMetodo, std::string AURL, std::string AMethod);
  virtual ~TNFSeXWebservice() = default;
  TNFSeXWebservice(const TNFSeXWebservice&) = delete;
  TNFSeXWebservice& operator=(const TNFSeXWebservice&) = delete;

  std::string Executar(const std::string& SOAPAction, const std::string& Message,
                       const std::vector<std::string>& ResponseTags, const std::vector<std::string>& Namespaces);
  std::string ExecutarComCabecalhoSoap(const std::string& SOAPAction, const std::string& Message,
                                       const std::string& SoapHeader, const std::vector<std::string>& ResponseTags,
                                       const std::vector<std::string>& Namespaces);

  // The services; each one a provider does not offer raises "Serviço não implementado para este provedor.".
#define QV_NFSE_DECLARA_SERVICO(Nome) virtual std::string Nome(const std::string& ACabecalho, const std::string& AMSG);
  QV_NFSE_SERVICOS_WEBSERVICE(QV_NFSE_DECLARA_SERVICO)
#undef QV_NFSE_DECLARA_SERVICO

  const std::string& Prefixo() const { return FPrefixo; }
  void SetPrefixo(std::string v) { FPrefixo = std::move(v); }
  const std::string& Path() const { return FPath; }
  void SetPath(std::string v) { FPath = std::move(v); }
  const std::string& HtmlRetorno() const { return FHtmlRetorno; }
  const std::string& Method() const { return FPMethod; }
  const std::string& URL() const { return FPURL; }
  const std::string& MimeType() const { return FPMimeType; }
  const std::string& Envio() const { return FPEnvio; }
  const std::string& Retorno() const { return FPRetorno; }
  // Scheme, "//", host and the "/" after it; the whole URL when it has no "/".
  std::string GetBaseURL() const;

  bool GravarArquivoTexto(const std::string& NomeArquivo, const std::string& Conteudo, const std::string& aPath = {});
  static std::string ExtrairHtmlRetorno(const std::string& Retorno);
  // The request's headers without any "Authorization" line, whatever its case, so a client sends one of its own.
  static void SemAutorizacao(std::vector<std::string>& Header);
  // The value of a Basic "Authorization" line: user and password in the Windows code page, in Base64.
  static std::string AutorizacaoBasica(const std::string& Usuario, const std::string& Senha);

 protected:
  virtual void RegistrarLog(const std::string& Msg, bool Exibir = false);
  virtual void LancarErro(const std::string& Msg, const std::exception* E = nullptr);
  virtual std::string ExtrairCorpoSoap(const std::string& Xml);
  virtual std::string PrefixoArquivo();
  virtual void GravarEnvio(const std::string& Envelope, const std::string& Mensagem);
  virtual void GravarRetornoBruto(const std::string& Retorno);
  virtual void GravarRetornoDados(const std::string& Resposta);
  virtual void IncluirCabecalhoAutorizacao(std::vector<std::string>& Header);
  virtual std::string MontarEnvelope(const std::string& Message, const std::string& SOAPAction,
                                     const std::string& SoapHeader, const std::vector<std::string>& Namespaces) = 0;
  virtual std::string ExtrairResposta(const std::string& Retorno, const std::vector<std::string>& ResponseTags);
  virtual std::string TratarXmlRetornado(const std::string& aXML);
  virtual void VerificarFalhaSoap(const dfe::TXmlDocument& Doc);
  virtual void ConfigurarCertificadoHttp();
  virtual void Transmitir(const std::string& SoapAction);
  virtual void LerRespostaHttp(int& HttpResultCode, int& InternalErrorCode);
  virtual void PrepararRequisicaoHttp();
  virtual void LevantarExcecaoHttp();

  // Points at the owner's HTTP client and clears it; every framing starts here.
  void LimparCliente();
  // The kept copy of a text: the configured credentials and the known credential fields blanked.
  std::string SemSegredos(const std::string& texto) const;
  void GravarXml(const std::string& nome, const std::string& conteudo, bool recebido = false);
  std::string Extensao(TFormatoArq f) const;

  TMotorNFSeX& FPDFeOwner;
  TConfiguracoesNFSe& FPConfiguracoes;
  dfe::TDFeSSLHttpClass* FPHttpClient = nullptr;
  std::string FPrefixo, FPath, FHtmlRetorno;
  std::string FPMethod;
  std::string FPFaultNode = "Fault", FPFaultCodeNode = "faultcode", FPFaultMsgNode = "faultstring";
  std::string FPURL, FPMimeType, FPEnvio, FPRetorno;
  bool FUseOuterXml = true;
  std::string FPArqEnv, FPArqResp;
  std::string FPMsgOrig;
  // The element of the reply that carries a token the service hands out; the calls that obtain one set it,
  // so that the token is hidden in this call's saved files too, before any reader has seen it.
  std::string FPElementoToken;

 private:
  std::string FTokenRecebido;
};

// What every flavour declares: the constructor of its callers and its framing.
#define QV_NFSE_SABOR(Classe)                                                                              \
 public:                                                                                                  \
  Classe(TMotorNFSeX& AOwner, TMetodo AMetodo, std::string AURL, std::string AMethod, std::string AMimeType); \
                                                                                                          \
 protected:                                                                                               \
  std::string MontarEnvelope(const std::string& Message, const std::string& SOAPAction,                   \
                             const std::string& SoapHeader, const std::vector<std::string>& Namespaces) override;

class TNFSeXWebserviceSoap11 : public TNFSeXWebservice {
  QV_NFSE_SABOR(TNFSeXWebserviceSoap11)
};

class TNFSeXWebserviceSoap12 : public TNFSeXWebservice {
  QV_NFSE_SABOR(TNFSeXWebserviceSoap12)
};

class TNFSeXWebserviceNoSoap : public TNFSeXWebservice {
  QV_NFSE_SABOR(TNFSeXWebserviceNoSoap)
  std::string ExtrairCorpoSoap(const std::string& Xml) override { return Xml; }
  // The trimmed WSUser and WSSenha, each checked with the provider's message.
  void Credenciais(std::string& Usuario, std::string& Senha);
};

class TNFSeXWebserviceRest : public TNFSeXWebserviceNoSoap {
  QV_NFSE_SABOR(TNFSeXWebserviceRest)
};

class TNFSeXWebserviceRest2 : public TNFSeXWebserviceNoSoap {
  QV_NFSE_SABOR(TNFSeXWebserviceRest2)
};

class TNFSeXWebserviceMulti1 : public TNFSeXWebserviceNoSoap {
  QV_NFSE_SABOR(TNFSeXWebserviceMulti1)
  std::string FPBound;

 public:
  const std::string& Bound() const { return FPBound; }
};

class TNFSeXWebserviceMulti2 : public TNFSeXWebserviceNoSoap {
  QV_NFSE_SABOR(TNFSeXWebserviceMulti2)
  std::string FPBound;

 public:
  const std::string& Bound() const { return FPBound; }
};

#undef QV_NFSE_SABOR

}  // namespace nfse::provider
