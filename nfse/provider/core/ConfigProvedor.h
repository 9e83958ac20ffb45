#pragma once
// The five records in which a provider describes the municipal system it talks to (general behaviour,
// service addresses, message names, what is signed, schema files) and its `Params` pairs. The addresses
// and `Params` come from the municipality registry through the loaders here; everything else from the
// provider's defaults. A new record holds empty texts, zeros and false.

#include "engines/core/comp/XmlBase.h"
#include "nfse/provider/core/NFSeXConversao.h"

#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace qv::os {
class IniFile;
}

namespace nfse::provider {

// The municipality's `Params`: "Key:value|Key2:|Key3:a,b". Names are matched ignoring letter case.
class TNFSeXConfigParams {
 public:
  const std::string& AsString() const { return FAsString; }
  // The trimmed text replaces the pairs, split at every "|"; each pair is split at its first ":" only,
  // so a host text such as "URLProducao:host:8443" keeps its port.
  void SetAsString(std::string_view AValue);

  bool TemParametro(std::string_view AParam) const;
  std::string ValorParametro(std::string_view AParam) const;
  // Whether AValor, in lower case, occurs in the lower-case value of AParam; an empty AValor never does.
  bool ParamTemValor(std::string_view AParam, std::string_view AValor) const;

  const std::vector<std::pair<std::string, std::string>>& Pares() const { return fSL; }

 private:
  const std::pair<std::string, std::string>* Achar(std::string_view AParam) const;
  std::string FAsString;
  std::vector<std::pair<std::string, std::string>> fSL;
};

struct TNFSeXAutenticacao {
  bool RequerCertificado = false;
  bool RequerLogin = false;
  bool RequerChaveAcesso = false;
  bool RequerChaveAutorizacao = false;
  bool RequerFraseSecreta = false;
  // The emitter's CNPJ and municipal registration name the sender in the header of every request.
  bool RequerIdentificacao = false;
};

#define QV_NFSE_SERVICOS_DISPONIBILIZADOS(X)                                                                 \
  X(EnviarLoteAssincrono) X(EnviarLoteSincrono) X(EnviarUnitario) X(ConsultarSituacao) X(ConsultarLote)   \
  X(ConsultarRps) X(ConsultarNfse) X(ConsultarFaixaNfse) X(ConsultarServicoPrestado)                      \
  X(ConsultarServicoTomado) X(CancelarNfse) X(SubstituirNfse) X(GerarToken) X(EnviarEvento)               \
  X(ConsultarEvento) X(ConsultarDFe) X(ConsultarParam) X(ConsultarSeqRps) X(ConsultarLinkNfse)            \
  X(ConsultarNfseChave) X(TestarEnvio)
#define QV_NFSE_CAMPO_BOOL(Nome) bool Nome = false;

struct TNFSeXServicosDispobilizados {
  QV_NFSE_SERVICOS_DISPONIBILIZADOS(QV_NFSE_CAMPO_BOOL)
};

struct TNFSeXParticularidades {
  bool PermiteMaisDeUmServico = false;
  bool PermiteTagOutrasInformacoes = false;
};

class TConfigGeral {
 public:
  std::string Identificador;
  std::string QuebradeLinha;
  bool UseCertificateHTTP = false;
  bool UseAuthorizationHeader = false;
  int NumMaxRpsGerar = 0;
  int NumMaxRpsEnviar = 0;
  int NumMinRpsEnviar = 0;
  bool TabServicosExt = false;
  TmodoEnvio ModoEnvio = meAutomatico;
  bool ConsultaSitLote = false;
  bool ConsultaLote = false;
  bool ConsultaNFSe = false;
  bool ConsultaPorFaixa = false;
  bool CancPreencherMotivo = false;
  bool CancPreencherSerieNfse = false;
  bool CancPreencherCodVerificacao = false;
  bool ConsultaPorFaixaPreencherNumNfseFinal = false;
  const TNFSeXConfigParams& Params() const { return FParams; }
  TNFSeXConfigParams& Params() { return FParams; }
  TnfseProvedor Provedor = proNenhum;
  TVersaoNFSe Versao = ve100;
  std::string xMunicipio;
  XmlBase::TTipoAmbiente Ambiente = XmlBase::TTipoAmbiente::taProducao;
  std::string CodIBGE;
  bool DetalharServico = false;
  TLayout Layout = loABRASF;
  std::string IniTabServicos;
  TFormatoArq FormatoArqEnvio = tfaXml;
  TFormatoArq FormatoArqRetorno = tfaXml;
  TFormatoArq FormatoArqEnvioSoap = tfaXml;
  TFormatoArq FormatoArqRetornoSoap = tfaXml;
  TFormatoArq FormatoArqRecibo = tfaXml;
  TFormatoArq FormatoArqNota = tfaXml;
  TFormatoArq FormatoArqEvento = tfaXml;
  bool ImprimirLocalPrestServ = false;
  const TNFSeXAutenticacao& Autenticacao() const { return FAutenticacao; }
  TNFSeXAutenticacao& Autenticacao() { return FAutenticacao; }
  const TNFSeXServicosDispobilizados& ServicosDisponibilizados() const { return FServicos; }
  TNFSeXServicosDispobilizados& ServicosDisponibilizados() { return FServicos; }
  TNFSeXParticularidades Particularidades;
  bool ImprimirOptanteSN = false;

  void LoadParams(const qv::os::IniFile& aini, std::string_view ASession);

 private:
  TNFSeXConfigParams FParams;
  TNFSeXAutenticacao FAutenticacao;
  TNFSeXServicosDispobilizados FServicos;
};

// The 23 service addresses of one environment, in the registry's key order after `Recepcionar`.
#define QV_NFSE_ENDERECOS_SERVICO(X)                                                                       \
  X(ConsultarSituacao) X(ConsultarLote) X(ConsultarNFSeRps) X(ConsultarNFSe) X(ConsultarLinkNFSe)         \
  X(CancelarNFSe) X(GerarNFSe) X(RecepcionarSincrono) X(SubstituirNFSe) X(AbrirSessao) X(FecharSessao)    \
  X(GerarToken) X(EnviarEvento) X(ConsultarEvento) X(ConsultarDFe) X(ConsultarParam)                     \
  X(ConsultarNFSePorChave) X(ConsultarNFSePorFaixa) X(ConsultarNFSeServicoPrestado)                       \
  X(ConsultarNFSeServicoTomado) X(TesteEnvio) X(ConsultarSeqRps)
#define QV_NFSE_CAMPO_TEXTO(Nome) std::string Nome;

// One environment's address set; the loaders of TConfigWebServices fill it.
class TWebserviceInfo {
 public:
  const std::string& LinkURL() const { return FLinkURL; }
  const std::string& NameSpace() const { return FNameSpace; }
  const std::string& XMLNameSpace() const { return FXMLNameSpace; }
  const std::string& SoapAction() const { return FSoapAction; }
  const std::string& Recepcionar() const { return FEnderecos.Recepcionar; }
#define QV_NFSE_LEITOR(Nome) \
  const std::string& Nome() const { return FEnderecos.Nome; }
  QV_NFSE_ENDERECOS_SERVICO(QV_NFSE_LEITOR)
#undef QV_NFSE_LEITOR

 private:
  friend class TConfigWebServices;
  struct Enderecos {
    std::string Recepcionar;
    QV_NFSE_ENDERECOS_SERVICO(QV_NFSE_CAMPO_TEXTO)
  };
  std::string FLinkURL, FNameSpace, FXMLNameSpace, FSoapAction;
  Enderecos FEnderecos;
};

// Each loader overwrites its fields from the section, whether the key is there or not.
class TConfigWebServices {
 public:
  std::string VersaoDados;
  std::string VersaoAtrib;
  std::string AtribVerLote;
  const TWebserviceInfo& Producao() const { return FProducao; }
  const TWebserviceInfo& Homologacao() const { return FHomologacao; }

  // `Recepcionar` first; every other address defaults to it, so one line serves every service.
  void LoadUrlProducao(const qv::os::IniFile& aini, std::string_view ASession);
  void LoadUrlHomologacao(const qv::os::IniFile& aini, std::string_view ASession);
  void LoadLinkUrlProducao(const qv::os::IniFile& aini, std::string_view ASession);
  void LoadLinkUrlHomologacao(const qv::os::IniFile& aini, std::string_view ASession);
  void LoadNameSpaceProducao(const qv::os::IniFile& aini, std::string_view ASession);
  void LoadNameSpaceHomologacao(const qv::os::IniFile& aini, std::string_view ASession);
  void LoadXMLNameSpaceProducao(const qv::os::IniFile& aini, std::string_view ASession);
  void LoadXMLNameSpaceHomologacao(const qv::os::IniFile& aini, std::string_view ASession);
  void LoadSoapActionProducao(const qv::os::IniFile& aini, std::string_view ASession);
  void LoadSoapActionHomologacao(const qv::os::IniFile& aini, std::string_view ASession);

 private:
  static void LoadUrl(TWebserviceInfo& info, const qv::os::IniFile& aini, std::string_view ASession,
                      std::string_view prefixo);
  TWebserviceInfo FProducao;
  TWebserviceInfo FHomologacao;
};

// What a provider takes from the registry when it is created: everything from the municipality's section
// M, and from the provider's section P each set M leaves empty. The whole production (test) address set
// comes from P when M has no ProRecepcionar (HomRecepcionar) and always for the national standard, like
// the link templates; namespaces, SOAP actions and Params only when M gives none.
void LerDoRegistro(const qv::os::IniFile& aini, std::string_view secaoMunicipio, std::string_view secaoProvedor,
                   TnfseProvedor Provedor, TConfigGeral& Geral, TConfigWebServices& WebServices);

struct TDocElement {
  std::string xmlns;
  std::string InfElemento;
  std::string DocElemento;
};

#define QV_NFSE_MENSAGENS(X)                                                                               \
  X(XmlRps) X(LoteRps) X(LoteRpsSincrono) X(ConsultarSituacao) X(ConsultarLote) X(ConsultarNFSeRps)       \
  X(ConsultarNFSe) X(ConsultarNFSePorChave) X(ConsultarNFSePorFaixa) X(ConsultarNFSeServicoPrestado)      \
  X(ConsultarNFSeServicoTomado) X(ConsultarLinkNFSe) X(CancelarNFSe) X(GerarNFSe) X(SubstituirNFSe)       \
  X(AbrirSessao) X(FecharSessao) X(GerarToken) X(EnviarEvento) X(ConsultarEvento) X(ConsultarDFe)         \
  X(ConsultarParam) X(ConsultarSeqRps)
#define QV_NFSE_CAMPO_DOC(Nome) TDocElement Nome;

struct TConfigMsgDados {
  std::string Prefixo;
  std::string PrefixoTS;
  std::string DadosCabecalho;
  QV_NFSE_MENSAGENS(QV_NFSE_CAMPO_DOC)
  bool GerarNSLoteRps = false;
  bool GerarPrestadorLoteRps = false;
  bool UsarNumLoteConsLote = false;
};

#define QV_NFSE_ASSINAVEIS(X)                                                                              \
  X(Rps) X(LoteRps) X(ConsultarSituacao) X(ConsultarLote) X(ConsultarNFSeRps) X(ConsultarNFSe)            \
  X(ConsultarNFSePorChave) X(ConsultarNFSePorFaixa) X(ConsultarNFSeServicoPrestado)                       \
  X(ConsultarNFSeServicoTomado) X(ConsultarLinkNFSe) X(CancelarNFSe) X(RpsGerarNFSe) X(LoteGerarNFSe)     \
  X(RpsSubstituirNFSe) X(SubstituirNFSe) X(AbrirSessao) X(FecharSessao) X(GerarToken) X(EnviarEvento)     \
  X(ConsultarEvento) X(ConsultarDFe) X(ConsultarParam) X(ConsultarSeqRps)

struct TConfigAssinar {
  QV_NFSE_ASSINAVEIS(QV_NFSE_CAMPO_BOOL)
  bool IncluirURI = false;
  bool AssinaturaAdicional = false;
  TAssinaturas Assinaturas = taConfigProvedor;
  std::string IdSignatureValue;
};

#define QV_NFSE_SCHEMAS(X)                                                                                 \
  X(Recepcionar) X(ConsultarSituacao) X(ConsultarLote) X(ConsultarNFSeRps) X(ConsultarNFSe)               \
  X(ConsultarNFSePorChave) X(ConsultarNFSePorFaixa) X(ConsultarNFSeServicoPrestado)                       \
  X(ConsultarNFSeServicoTomado) X(CancelarNFSe) X(GerarNFSe) X(RecepcionarSincrono) X(SubstituirNFSe)     \
  X(AbrirSessao) X(FecharSessao) X(Teste) X(GerarToken) X(EnviarEvento) X(ConsultarEvento) X(ConsultarDFe) \
  X(ConsultarParam) X(ConsultarSeqRps) X(ConsultarLinkNFSe)

struct TConfigSchemas {
  QV_NFSE_SCHEMAS(QV_NFSE_CAMPO_TEXTO)
  bool Validar = false;
};

}  // namespace nfse::provider
