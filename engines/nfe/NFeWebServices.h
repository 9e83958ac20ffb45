#pragma once

// The state tax authority's NF-e and NFC-e web services: one class per service, each a call of
// the engine's SOAP template, and the set that the component owns.

#include "engines/core/DFeDateTime.h"
#include "engines/core/comp/DFeWebService.h"
#include "engines/core/dfe/DfeWebService.h"
#include "engines/nfe/NFeTipos.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace dfe {
class TGerador;
class TMotorDFe;
class TRetConsReciDFe;
class TRetConsCad;
class TRetDistDFeInt;
struct TdocZipCollectionItem;
}  // namespace dfe
using dfe::TGerador;
using dfe::TMotorDFe;
using dfe::TRetConsReciDFe;
using dfe::TRetConsCad;
using dfe::TRetDistDFeInt;
using dfe::TdocZipCollectionItem;

namespace nfe {

class TNFe;
class TProcNFe;
class TConfiguracoesNFe;
class TEventoNFe;
class TRetEventoNFe;
class TretEnvNFe;
class TRetConsSitNFe;
struct TRetCancNFe;
class TRetAdmCSCNFCe;
class TRetEventoNFeCollectionItem;

// What the services need of one invoice of the component's container: a document of the calls
// every kind shares, with its NF-e model.
class INotaFiscalWS : public dfe::IDfeDocumentoWS {
 public:
  virtual TNFe& NFe() = 0;
  // The digest of the model's signature.
  std::string DigestValue() override;
};

class INotasFiscaisWS : public dfe::IDfeDocumentosWS {
 public:
  INotaFiscalWS& Item(std::size_t i) override = 0;
};

// The component as the services see it: the engine component itself, its NF-e settings, its
// status, its container and its event batch.
class INFeWebServicesDono : public dfe::IDfeWebServicesDono {
 public:
  virtual TConfiguracoesNFe& ConfiguracoesNFe() = 0;
  virtual void SetStatus(dfeConversaoNFe::TStatusMotorNFe AStatus) = 0;
  virtual INotasFiscaisWS& NotasFiscais() = 0;
  virtual TEventoNFe& EventoNFe() = 0;

  void SetStatusServico(int AStatus) final {
    SetStatus(static_cast<dfeConversaoNFe::TStatusMotorNFe>(AStatus));
  }
  dfe::IDfeDocumentosWS& Documentos() final { return NotasFiscais(); }
};

// The component's protocol codes: processed (authorised or denied) and cancelled.
bool CstatProcessado(int cStat);
bool CstatCancelada(int cStat);
// NFC-e with 3.10 except state code 13; otherwise any version from 3.10 on.
bool EhAutorizacao(TpcnVersaoDF versao, TpcnModeloDF modelo, int cUF);

// One invoice's protocol as the answers carry it.
struct TDadosProtocoloWS {
  TpcnTipoAmbiente tpAmb = taHomologacao;
  std::string verAplic, chNFe;
  dfe::TDateTime dhRecbto = 0;
  std::string nProt, digVal;
  int cStat = 0;
  std::string xMotivo;
  int cMsg = 0;
  std::string xMsg;
  std::string XML;  // the protNFe element
};

// Base of every NF-e web service, on the call every kind shares and the NF-e service table. It
// holds the header that every answer of the authority carries; Clear starts it over with the
// configured environment and state. A service whose callers spell a header field otherwise
// (TpAmb, XMotivo, DhRecbto) names it with a reference to the field here.
class TNFeWebService : public dfe::DfeWebService {
 public:
  // What sets one service apart from the others: a row of the NF-e service table.
  using TServico = dfe::DfeServico;
  TNFeWebService(INFeWebServicesDono& ADono, const TServico& AServico);
  TNFeWebService(INFeWebServicesDono& ADono, dfe::DfeChamada AChamada);
  void Clear() override;
  std::string ClassName() const override { return "TNFeWebService"; }

  std::string versao;
  TpcnTipoAmbiente tpAmb = taHomologacao;
  std::string verAplic;
  int cStat = 0;
  std::string xMotivo;
  int cUF = 0;
  dfe::TDateTime dhRecbto = 0;

  dfeConversaoNFe::TStatusMotorNFe Status = dfeConversaoNFe::stIdle;
  dfeConversaoNFe::TLayOut Layout = dfeConversaoNFe::LayNfeStatusServico;
  // Host-name fragment of the virtual authority of Rio Grande do Sul, whose clock the status
  // answer corrects.
  inline static std::string HostSVRS = "svrs.rs.gov.br";

 protected:
  double VersaoLayout() override;
  bool DeveSalvar(dfe::IDfeDocumentoWS& doc) override;
  void DefinirURL() override;
  std::string GerarVersaoDadosSoap() override;
  void DefinirParamsIntegrador() override;
  void EnviarDados() override;

  TpcnModeloDF ObterModeloPorChave(const std::string& AChave);
  std::string UFChave(int cUF) const;
  std::string Namespace() const;
  void LerServico(TpcnModeloDF modelo, const std::string& UF, TpcnTipoAmbiente amb, dfeConversaoNFe::TLayOut layout, double versao);
  std::string VersaoTexto(double v) const;
  std::string GerarMsgErroPadrao(const std::string& titulo, const std::exception& E) const;
  // The batch version: the first invoice's layout, or the configured one for an empty container.
  TpcnVersaoDF VersaoDoLote();
  // The address of a batch service: model, state and environment of the first invoice (which must be
  // the configured environment), and the authorisation or the older reception layout. Answers the
  // environment.
  TpcnTipoAmbiente DefinirURLDoLote(TpcnVersaoDF versao, dfeConversaoNFe::TLayOut autorizacao, dfeConversaoNFe::TLayOut recepcao);
  // The container's first invoice whose key is that one's digits.
  INotaFiscalWS* NotaPorChave(const std::string& AChave);
  // Attaches the protocol, builds the nfeProc for a processed code and saves it.
  void AnexarProtocolo(INotaFiscalWS& nota, const TDadosProtocoloWS& p);

  INFeWebServicesDono& FDono;
  TConfiguracoesNFe& FConfNFe;
};

// The NF-e service table: one row per call.
extern const dfe::DfeServico kServicosNFe[11];

// A text the authority or the caller supplies, made safe as part of a file name.
std::string NomeArquivoSeguro(const std::string& s);

class TNFeStatusServico : public TNFeWebService {
 public:
  explicit TNFeStatusServico(INFeWebServicesDono& ADono);
  void Clear() override;
  std::string ClassName() const override { return "TNFeStatusServico"; }

  int TMed = 0;
  dfe::TDateTime dhRetorno = 0;
  std::string xObs;

  // The clock the SVRS correction compares with; tests set it.
  std::function<dfe::TDateTime()> Relogio;

 protected:
  void DefinirServicoEAction() override;
  void DefinirDadosMsg() override;
  bool TratarResposta() override;
  std::string GerarMsgLog() override;
  std::string GerarMsgErro(const std::exception& E) override;
};

class TNFeRecepcao : public TNFeWebService {
 public:
  explicit TNFeRecepcao(INFeWebServicesDono& ADono);
  ~TNFeRecepcao() override;
  void Clear() override;
  std::string ClassName() const override { return "TNFeRecepcao"; }

  std::string Lote;
  bool Sincrono = false;
  bool Zipado = false;

  std::string Recibo, Protocolo;
  TpcnTipoAmbiente& TpAmb = tpAmb;
  int TMed = 0;

  TRetConsSitNFe& RetornoSincrono() { return *FRetSinc; }
  TretEnvNFe& RetornoAssincrono() { return *FRetAsync; }

 protected:
  void PrepararServico() override;
  void DefinirURL() override;
  void DefinirServicoEAction() override;
  void DefinirDadosMsg() override;
  bool TratarResposta() override;
  std::string GerarMsgLog() override;
  std::string GerarMsgErro(const std::exception& E) override;
  std::string GerarPrefixoArquivo() override;

 private:
  bool LeituraAssincrona();
  TpcnVersaoDF FVersaoDF = ve400;
  std::unique_ptr<TRetConsSitNFe> FRetSinc;
  std::unique_ptr<TretEnvNFe> FRetAsync;
};

class TNFeRetRecepcao : public TNFeWebService {
 public:
  explicit TNFeRetRecepcao(INFeWebServicesDono& ADono, bool AAnexar = true);
  ~TNFeRetRecepcao() override;
  void Clear() override;
  bool Executar() override;
  std::string ClassName() const override { return FAnexar ? "TNFeRetRecepcao" : "TNFeRecibo"; }

  std::string Recibo, Protocolo, ChaveNFe;
  std::string xMsg;
  TpcnTipoAmbiente& TpAmb = tpAmb;
  int cMsg = 0;
  TRetConsReciDFe& NFeRetorno() { return *FRetorno; }

  // Pauses between attempts; tests replace it.
  std::function<void(unsigned ms)> Aguardar;

 protected:
  void PrepararServico() override;
  void DefinirURL() override;
  void DefinirServicoEAction() override;
  void DefinirDadosMsg() override;
  bool TratarResposta() override;
  std::string GerarMsgLog() override;
  std::string GerarMsgErro(const std::exception& E) override;
  std::string GerarPrefixoArquivo() override;

 private:
  bool TratarRespostaFinal();
  bool FAnexar;
  TpcnVersaoDF FVersaoDF = ve400;
  std::unique_ptr<TRetConsReciDFe> FRetorno;
};

// The receipt's result asked once; nothing is attached to the invoices.
class TNFeRecibo : public TNFeRetRecepcao {
 public:
  explicit TNFeRecibo(INFeWebServicesDono& ADono) : TNFeRetRecepcao(ADono, false) {}
  bool Executar() override { return TDFeWebService::Executar(); }
};

// Writes the protocol-query request.
class TConsSitNFe {
 public:
  bool GerarXML(const std::string& ANameSpace);
  std::string ObterNomeArquivo() const;
  TpcnTipoAmbiente tpAmb = taHomologacao;
  std::string chNFe, Versao, XML;
  std::vector<std::string> Alertas;
};

class TNFeConsulta : public TNFeWebService {
 public:
  explicit TNFeConsulta(INFeWebServicesDono& ADono);
  ~TNFeConsulta() override;
  void Clear() override;
  std::string ClassName() const override { return "TNFeConsulta"; }

  const std::string& NFeChave() const { return FNFeChave; }
  void SetNFeChave(const std::string& AValue);
  bool ExtrairEventos = false;

  std::string Protocolo, RetNFeDFe;
  std::string& XMotivo = xMotivo;
  dfe::TDateTime& DhRecbto = dhRecbto;
  TpcnTipoAmbiente& TpAmb = tpAmb;
  TProcNFe& protNFe() { return *FprotNFe; }
  TRetCancNFe& retCancNFe() { return *FretCancNFe; }
  TRetConsSitNFe& Retorno() { return *FRet; }

 protected:
  void DefinirURL() override;
  void DefinirServicoEAction() override;
  std::string GerarUFSoap() override;
  void DefinirDadosMsg() override;
  bool TratarResposta() override;
  std::string GerarMsgLog() override;
  std::string GerarMsgErro(const std::exception& E) override;
  std::string GerarPrefixoArquivo() override;

 private:
  void SalvarEventos(const std::string& Bloco);
  void AtualizarNota(INotaFiscalWS& nota, bool achouProtocolo);
  std::string FNFeChave;
  std::unique_ptr<TProcNFe> FprotNFe;
  std::unique_ptr<TRetCancNFe> FretCancNFe;
  std::unique_ptr<TRetConsSitNFe> FRet;
};

// The authority's answer to a voiding (retInutNFe), or the answer part of a stored document.
class TRetInutNFe {
 public:
  bool LerXml(const std::string& AXML);
  std::string versao, Id, verAplic, xMotivo, xJust, CNPJ, nProt;
  TpcnTipoAmbiente tpAmb = taHomologacao;
  int cStat = 0, cUF = 0, ano = 0, Modelo = 0, Serie = 0, nNFIni = 0, nNFFin = 0;
  dfe::TDateTime dhRecbto = 0;
};

// The voiding request (inutNFe) and its voiding ID.
class TinutNFe {
 public:
  TinutNFe();
  ~TinutNFe();
  bool GerarXML(const std::string& ANameSpace);
  std::string ObterNomeArquivo() const;
  TGerador& Gerador() { return *FGerador; }

  TpcnTipoAmbiente tpAmb = taHomologacao;
  int cUF = 0, ano = 0, modelo = 0, serie = 0, nNFIni = 0, nNFFin = 0;
  std::string CNPJ, xJust, ID, Versao;

 private:
  std::unique_ptr<TGerador> FGerador;
};

class TNFeInutilizacao : public TNFeWebService {
 public:
  explicit TNFeInutilizacao(INFeWebServicesDono& ADono);
  void Clear() override;
  std::string ClassName() const override { return "TNFeInutilizacao"; }

  std::string CNPJ;
  int Modelo = 55, Serie = 0, Ano = 0, NumeroInicial = 0, NumeroFinal = 0;
  const std::string& Justificativa() const { return FJustificativa; }
  void SetJustificativa(const std::string& AValue);
  std::string ID, NomeArquivo;

  std::string Protocolo, XML_ProcInutNFe;
  TpcnTipoAmbiente& TpAmb = tpAmb;
  std::vector<std::string> Alertas;  // of the last request written

  std::string GerarPathInutilizacao();

 protected:
  void DefinirURL() override;
  void DefinirServicoEAction() override;
  void DefinirDadosMsg() override;
  bool TratarResposta() override;
  std::string GerarMsgLog() override;
  std::string GerarMsgErro(const std::exception& E) override;
  std::string GerarPrefixoArquivo() override;

 private:
  std::string FJustificativa;
  std::string FXMLAssinado;
};

class TNFeEnvEvento : public TNFeWebService {
 public:
  TNFeEnvEvento(INFeWebServicesDono& ADono, TEventoNFe& AEvento);
  ~TNFeEnvEvento() override;
  void Clear() override;
  std::string ClassName() const override { return "TNFeEnvEvento"; }

  std::int64_t idLote = 0;
  TpcnTipoAmbiente& TpAmb = tpAmb;
  TRetEventoNFe& EventoRetorno() { return *FRetorno; }

  std::string GerarPathEvento(const std::string& ACNPJ, const std::string& AIE);

 protected:
  void DefinirURL() override;
  void DefinirServicoEAction() override;
  void DefinirDadosMsg() override;
  bool TratarResposta() override;
  std::string GerarMsgLog() override;
  std::string GerarMsgErro(const std::exception& E) override;
  std::string GerarPrefixoArquivo() override;

 private:
  TEventoNFe& FEvento;
  std::unique_ptr<TRetEventoNFe> FRetorno;
  std::string FCNPJ, FIE;
};

class TNFeConsultaCadastro : public TNFeWebService {
 public:
  explicit TNFeConsultaCadastro(INFeWebServicesDono& ADono);
  ~TNFeConsultaCadastro() override;
  void Clear() override;
  std::string ClassName() const override { return "TNFeConsultaCadastro"; }

  std::string UF;
  const std::string& IE() const { return FIE; }
  const std::string& CNPJ() const { return FCNPJ; }
  const std::string& CPF() const { return FCPF; }
  void SetIE(const std::string& v);
  void SetCNPJ(const std::string& v);
  void SetCPF(const std::string& v);

  dfe::TDateTime DhCons = 0;
  TRetConsCad& RetConsCad() { return *FRet; }

 protected:
  void PrepararServico() override;
  void FinalizarServico() override;
  void DefinirURL() override;
  void DefinirServicoEAction() override;
  std::string GerarUFSoap() override;
  void DefinirDadosMsg() override;
  bool TratarResposta() override;
  std::string GerarMsgLog() override;

 private:
  std::string FIE, FCNPJ, FCPF, FOldBodyElement;
  std::unique_ptr<TRetConsCad> FRet;
};

class TAdministrarCSCNFCe : public TNFeWebService {
 public:
  explicit TAdministrarCSCNFCe(INFeWebServicesDono& ADono);
  ~TAdministrarCSCNFCe() override;
  void Clear() override;
  std::string ClassName() const override { return "TAdministrarCSCNFCe"; }

  std::string RaizCNPJ;
  dfeConversao::TpcnIndOperacao indOP = dfeConversao::ioConsultaCSC;
  int idCsc = 0;
  std::string codigoCsc;
  TRetAdmCSCNFCe& retAdmCSCNFCe() { return *FRet; }

 protected:
  void DefinirServicoEAction() override;
  void DefinirDadosMsg() override;
  bool TratarResposta() override;
  std::string GerarMsgLog() override;
  std::string GerarMsgErro(const std::exception& E) override;
  // The saved request and answer files never hold a CSC in the clear.
  void SalvarEnvio() override;
  void SalvarResposta() override;

 private:
  std::unique_ptr<TRetAdmCSCNFCe> FRet;
};

class TDistribuicaoDFe : public TNFeWebService {
 public:
  explicit TDistribuicaoDFe(INFeWebServicesDono& ADono);
  ~TDistribuicaoDFe() override;
  void Clear() override;
  std::string ClassName() const override { return "TDistribuicaoDFe"; }

  int cUFAutor = 0;
  std::string CNPJCPF, ultNSU, NSU, chNFe;
  std::string NomeArq;
  std::vector<std::string> ListaArqs;
  TRetDistDFeInt& retDistDFeInt() { return *FRet; }

  std::string GerarPathDistribuicao(TdocZipCollectionItem& AItem);

 protected:
  void DefinirURL() override;
  void DefinirServicoEAction() override;
  void DefinirDadosMsg() override;
  bool TratarResposta() override;
  std::string GerarMsgLog() override;
  std::string GerarMsgErro(const std::exception& E) override;

 private:
  std::unique_ptr<TRetDistDFeInt> FRet;
};

class TNFeEnvioWebService : public TNFeWebService {
 public:
  explicit TNFeEnvioWebService(INFeWebServicesDono& ADono);
  void Clear() override;
  std::string ClassName() const override { return "TNFeEnvioWebService"; }

  std::string XMLEnvio, URLEnvio, SoapActionEnvio, Versao;

 protected:
  void DefinirURL() override;
  void DefinirServicoEAction() override;
  void DefinirDadosMsg() override;
  std::string GerarVersaoDadosSoap() override;
  bool TratarResposta() override;
  std::string GerarMsgErro(const std::exception& E) override;
};

// The web services of one component.
class TWebServices {
 public:
  explicit TWebServices(INFeWebServicesDono& ADono);
  ~TWebServices();
  TWebServices(const TWebServices&) = delete;
  TWebServices& operator=(const TWebServices&) = delete;

  TNFeStatusServico& StatusServico() { return *FStatusServico; }
  TNFeRecepcao& Enviar() { return *FEnviar; }
  TNFeRetRecepcao& Retorno() { return *FRetorno; }
  TNFeRecibo& Recibo() { return *FRecibo; }
  TNFeConsulta& Consulta() { return *FConsulta; }
  TNFeInutilizacao& Inutilizacao() { return *FInutilizacao; }
  TNFeConsultaCadastro& ConsultaCadastro() { return *FConsultaCadastro; }
  TNFeEnvEvento& EnvEvento() { return *FEnvEvento; }
  TAdministrarCSCNFCe& AdministrarCSCNFCe() { return *FAdministrarCSCNFCe; }
  TDistribuicaoDFe& DistribuicaoDFe() { return *FDistribuicaoDFe; }
  TNFeEnvioWebService& EnvioWebService() { return *FEnvioWebService; }

  bool Envia(std::int64_t ALote, bool ASincrono = false, bool AZipado = false);
  bool Envia(const std::string& ALote, bool ASincrono = false, bool AZipado = false);
  void Inutiliza(const std::string& ACNPJ, const std::string& AJustificativa, int Ano, int Modelo, int Serie,
                 int NumeroInicial, int NumeroFinal);

 private:
  INFeWebServicesDono& FDono;
  std::unique_ptr<TNFeStatusServico> FStatusServico;
  std::unique_ptr<TNFeRecepcao> FEnviar;
  std::unique_ptr<TNFeRetRecepcao> FRetorno;
  std::unique_ptr<TNFeRecibo> FRecibo;
  std::unique_ptr<TNFeConsulta> FConsulta;
  std::unique_ptr<TNFeInutilizacao> FInutilizacao;
  std::unique_ptr<TNFeConsultaCadastro> FConsultaCadastro;
  std::unique_ptr<TNFeEnvEvento> FEnvEvento;
  std::unique_ptr<TAdministrarCSCNFCe> FAdministrarCSCNFCe;
  std::unique_ptr<TDistribuicaoDFe> FDistribuicaoDFe;
  std::unique_ptr<TNFeEnvioWebService> FEnvioWebService;
};

}  // namespace nfe
