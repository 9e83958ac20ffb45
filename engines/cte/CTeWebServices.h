#pragma once
// The CT-e calls to the authority on the call every kind shares, with the CT-e service table:
// header "cteCabecMsg" only below layout 4.00, body "cteDadosMsg", the service and action names
// of each layout, the result elements an answer may come in. Here: service status, reception
// (4.00 synchronous, gzip and Base64, for CT-e, CT-e OS and GTV-e; 3.00 batches), the receipt
// polling, the situation query, the voiding (refused under 4.00), events (one per request) and
// the national distribution; TWebServices owns one of each for the component.

#include "engines/cte/ConversaoCTe.h"
#include "engines/core/DFeConversao.h"
#include "engines/core/DFeDateTime.h"
#include "engines/core/dfe/DfeWebService.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace dfe {
class TRetConsReciDFe;
class TRetDistDFeInt;
class TRetConsCad;
}  // namespace dfe

namespace cte {

using namespace pcteConversaoCTe;

class TMotorCTe;
class TConfiguracoesCTe;
class TEventoCTe;
class TRetEventoCTe;
class TRetConsSitCTe;
class TretEnvCTe;
class TProcCTe;
class Conhecimento;
struct TRetCancCTe;
struct TRetEventoCTeCollectionItem;

class TCTeWebService : public dfe::DfeWebService {
 public:
  TCTeWebService(TMotorCTe& AOwner, dfe::DfeChamada AChamada);
  void Clear() override;
  std::string ClassName() const override { return "TCTeWebService"; }

  TStatusMotorCTe Status = stCTeIdle;
  TLayOutCTe Layout = LayCTeStatusServico;

 protected:
  // The configured layout version: the header goes below 4.00.
  double VersaoLayout() override;
  // The address of `Layout` for the model and place, at or below the configured version.
  void DefinirURL() override;
  void DefinirServicoEAction() override;
  std::string GerarVersaoDadosSoap() override;
  // The transport's failure is also told in Portuguese.
  void GerarException(const std::string& AMsg, const std::exception* E = nullptr) override;

  // The service name and action suffix of the call for the configured layout.
  virtual std::string NomeServico() = 0;
  virtual std::string SufixoAcao() = 0;
  // The address of `Layout` under the model name and place, the wanted version the highest.
  void LerEndereco(const std::string& modelo, const std::string& local, dfeConversao::TpcnTipoAmbiente ambiente,
                   double versao);
  // SVC-RS or SVC-SP in those forms of emission, else the state of `cUF`.
  std::string LocalDaUF(int cUF);
  // The model name ("CTe", "CTeOS", "GTVe") of a key's characters 21 and 22.
  static std::string ModeloDaChave(const std::string& chave);
  bool EhVersao4();

  // A protocol applied to a document: the digest it repeats, the protocol's fields, the
  // processed envelope for a processed status (`montar`), and the document saved.
  void AplicarProtocolo(Conhecimento& doc, const TProcCTe& prot, const std::string& xmlProt, bool montar);
  Conhecimento* DocumentoDaChave(const std::string& chave);
  void SalvarConhecimento(Conhecimento& doc);

  TMotorCTe& FCTe;
  TConfiguracoesCTe& FConfiguracoesCTe;
};

class TCTeStatusServico : public TCTeWebService {
 public:
  explicit TCTeStatusServico(TMotorCTe& AOwner);
  void Clear() override;
  std::string ClassName() const override { return "TCTeStatusServico"; }

  std::string versao, verAplic, xMotivo, xObs;
  dfeConversao::TpcnTipoAmbiente tpAmb = dfeConversao::taHomologacao;
  int cStat = 0, cUF = 0, TMed = 0;
  dfe::TDateTime dhRecbto = 0, dhRetorno = 0;

 protected:
  std::string NomeServico() override;
  std::string SufixoAcao() override { return "/cteStatusServicoCT"; }
  void DefinirDadosMsg() override;
  std::string GerarMsgLog() override;
  bool TratarResposta() override;
  std::string GerarMsgErro(const std::exception& E) override;
};

class TCTeRecepcao : public TCTeWebService {
 public:
  explicit TCTeRecepcao(TMotorCTe& AOwner);
  ~TCTeRecepcao() override;
  void Clear() override;
  std::string ClassName() const override { return "TCTeRecepcao"; }

  std::string Lote;
  bool Sincrono = false;
  std::string Recibo, versao, verAplic, xMotivo, Protocolo, MsgUnZip;
  dfeConversao::TpcnTipoAmbiente TpAmb = dfeConversao::taHomologacao;
  int cStat = 0, cUF = 0, TMed = 0;
  dfe::TDateTime dhRecbto = 0;
  TRetConsSitCTe& CTeRetornoSincrono() { return *FRetornoSincrono; }

 protected:
  void PrepararServico() override;
  double VersaoLayout() override;
  void DefinirURL() override;
  std::string NomeServico() override;
  std::string SufixoAcao() override;
  void DefinirDadosMsg() override;
  std::string GerarMsgLog() override;
  bool TratarResposta() override;
  std::string GerarPrefixoArquivo() override;

 private:
  TModeloCTe Modelo() const { return FModelo; }
  TVersaoCTe FVersaoDF = ve400;
  TModeloCTe FModelo = moCTe;
  std::unique_ptr<TRetConsSitCTe> FRetornoSincrono;
  std::unique_ptr<TretEnvCTe> FRetorno;
};

// The receipt query alone: the documents are not touched.
class TCTeRecibo : public TCTeWebService {
 public:
  explicit TCTeRecibo(TMotorCTe& AOwner);
  ~TCTeRecibo() override;
  void Clear() override;
  std::string ClassName() const override { return "TCTeRecibo"; }

  std::string Recibo, versao, verAplic, xMotivo, xMsg;
  dfeConversao::TpcnTipoAmbiente TpAmb = dfeConversao::taHomologacao;
  int cStat = 0, cUF = 0, cMsg = 0;
  dfe::TRetConsReciDFe& CTeRetorno() { return *FRetorno; }

 protected:
  TCTeRecibo(TMotorCTe& AOwner, dfe::DfeChamada AChamada);
  void DefinirURL() override;
  std::string NomeServico() override { return "CteRetRecepcao"; }
  std::string SufixoAcao() override { return "/cteRetRecepcao"; }
  void DefinirDadosMsg() override;
  // True when the batch is processed (104).
  std::string GerarMsgLog() override;
  bool TratarResposta() override;
  // The answer read into CTeRetorno and the fields.
  void LerResposta();

  std::unique_ptr<dfe::TRetConsReciDFe> FRetorno;
};

// The receipt query repeated while the batch is still being processed, then its protocols
// applied to the documents.
class TCTeRetRecepcao : public TCTeRecibo {
 public:
  explicit TCTeRetRecepcao(TMotorCTe& AOwner);
  void Clear() override;
  std::string ClassName() const override { return "TCTeRetRecepcao"; }
  // The polling; true when at least one document of the batch is confirmed.
  bool Executar() override;

  std::string Protocolo, ChaveCTe;
  // Set by tests: how the polling waits.
  std::function<void(unsigned ms)> Esperar;

 protected:
  void DefinirURL() override;
  // True while the batch is still being processed (105).
  bool TratarResposta() override;
  std::string GerarPrefixoArquivo() override { return Recibo; }

 private:
  bool RegistraProtocolosDoLote();
};

class TCTeConsulta : public TCTeWebService {
 public:
  explicit TCTeConsulta(TMotorCTe& AOwner);
  ~TCTeConsulta() override;
  void Clear() override;
  std::string ClassName() const override { return "TCTeConsulta"; }

  // Keeps the digits; raises ECTeException `Chave "…" inválida.` for an invalid key.
  void SetCTeChave(const std::string& chave);
  const std::string& CTeChave() const { return FChave; }
  bool ExtrairEventos = false;

  std::string Protocolo, XMotivo, versao, verAplic, RetCTeDFe;
  dfe::TDateTime DhRecbto = 0;
  dfeConversao::TpcnTipoAmbiente TpAmb = dfeConversao::taHomologacao;
  int cStat = 0, cUF = 0;
  TRetConsSitCTe& Retorno() { return *FRetorno; }
  TProcCTe& protCTe();
  TRetCancCTe& retCancCTe();
  // The events of the answer, each with its processed XML once saved.
  std::vector<std::string> ArquivosEventos;

 protected:
  void DefinirURL() override;
  std::string NomeServico() override;
  std::string SufixoAcao() override { return "/cteConsultaCT"; }
  void DefinirDadosMsg() override;
  std::string GerarMsgLog() override;
  bool TratarResposta() override;
  std::string GerarUFSoap() override;
  std::string GerarPrefixoArquivo() override { return FChave; }
  std::string GerarMsgErro(const std::exception& E) override;

 private:
  void SalvaEventosDaConsulta();
  std::string FChave;
  std::unique_ptr<TRetConsSitCTe> FRetorno;
};

class TCTeInutilizacao : public TCTeWebService {
 public:
  explicit TCTeInutilizacao(TMotorCTe& AOwner);
  void Clear() override;
  std::string ClassName() const override { return "TCTeInutilizacao"; }

  std::string CNPJ;
  int Modelo = 57, Serie = 0, Ano = 0, NumeroInicial = 0, NumeroFinal = 0;
  // Trimmed; empty or under 15 characters raises.
  void SetJustificativa(const std::string& AValue);
  const std::string& Justificativa() const { return FJustificativa; }

  std::string ID, Protocolo, versao, verAplic, xMotivo, XML_procInutCTe, NomeArquivo;
  dfeConversao::TpcnTipoAmbiente TpAmb = dfeConversao::taHomologacao;
  int cStat = 0, cUF = 0;
  dfe::TDateTime dhRecbto = 0;

 protected:
  // Under 4.00 nothing is built or sent: the service no longer exists.
  void PrepararServico() override;
  void DefinirURL() override;
  std::string NomeServico() override { return "CteInutilizacao"; }
  std::string SufixoAcao() override { return "/cteInutilizacaoCT"; }
  void DefinirDadosMsg() override;
  std::string GerarMsgLog() override;
  bool TratarResposta() override;
  std::string GerarPrefixoArquivo() override;

 private:
  std::string FJustificativa;
};

// The taxpayer registry of a state, on the registry service the NF-e shares: one of CNPJ, CPF
// or IE (setting one empties the others).
class TCTeConsultaCadastro : public TCTeWebService {
 public:
  explicit TCTeConsultaCadastro(TMotorCTe& AOwner);
  ~TCTeConsultaCadastro() override;
  void Clear() override;
  std::string ClassName() const override { return "TCTeConsultaCadastro"; }

  std::string UF;
  void SetCNPJ(const std::string& v);
  void SetCPF(const std::string& v);
  void SetIE(const std::string& v);
  const std::string& CNPJ() const { return FCNPJ; }
  const std::string& CPF() const { return FCPF; }
  const std::string& IE() const { return FIE; }

  std::string versao, verAplic, xMotivo;
  int cStat = 0, cUF = 0;
  dfe::TDateTime DhCons = 0;
  dfe::TRetConsCad& RetConsCad() { return *FRetorno; }

 protected:
  void DefinirURL() override;
  void DefinirServicoEAction() override;
  std::string NomeServico() override { return {}; }
  std::string SufixoAcao() override { return {}; }
  void DefinirDadosMsg() override;
  void DefinirEnvelopeSoap() override;
  std::string GerarMsgLog() override;
  bool TratarResposta() override;

 private:
  std::string FCNPJ, FCPF, FIE;
  std::unique_ptr<dfe::TRetConsCad> FRetorno;
};

// Any ready message to any address with any action; the answer is the SOAP body as it came.
class TCTeEnvioWebService : public TCTeWebService {
 public:
  explicit TCTeEnvioWebService(TMotorCTe& AOwner);
  void Clear() override;
  std::string ClassName() const override { return "TCTeEnvioWebService"; }

  std::string XMLEnvio, URLEnvio, SoapActionEnvio, Versao;

 protected:
  void DefinirURL() override { URL = URLEnvio; }
  void DefinirServicoEAction() override;
  std::string NomeServico() override { return {}; }
  std::string SufixoAcao() override { return {}; }
  void DefinirDadosMsg() override;
  std::string GerarVersaoDadosSoap() override { return "<versaoDados>" + Versao + "</versaoDados>"; }
  bool TratarResposta() override;
  std::string GerarMsgErro(const std::exception& E) override;
};

// Sends the event at `Indice` of the component's batch, in a request of its own.
class TCTeEnvEvento : public TCTeWebService {
 public:
  TCTeEnvEvento(TMotorCTe& AOwner, TEventoCTe& AEvento);
  ~TCTeEnvEvento() override;
  void Clear() override;
  std::string ClassName() const override { return "TCTeEnvEvento"; }

  std::int64_t idLote = 0;
  int Indice = 0;
  int cStat = 0;
  std::string xMotivo;
  dfeConversao::TpcnTipoAmbiente TpAmb = dfeConversao::taHomologacao;
  TRetEventoCTe& EventoRetorno() { return *FRetorno; }

 protected:
  void DefinirURL() override;
  std::string NomeServico() override;
  std::string SufixoAcao() override { return "/cteRecepcaoEvento"; }
  void DefinirDadosMsg() override;
  void DefinirEnvelopeSoap() override;
  std::string GerarMsgLog() override;
  bool TratarResposta() override;
  std::string GerarPrefixoArquivo() override { return std::to_string(idLote); }
  std::string GerarMsgErro(const std::exception& E) override;

 private:
  TEventoCTe& FEvento;
  std::unique_ptr<TRetEventoCTe> FRetorno;
};

class TDistribuicaoDFe : public TCTeWebService {
 public:
  explicit TDistribuicaoDFe(TMotorCTe& AOwner);
  ~TDistribuicaoDFe() override;
  void Clear() override;
  std::string ClassName() const override { return "TDistribuicaoDFe"; }

  int cUFAutor = 0;
  std::string CNPJCPF, ultNSU, NSU, chCTe;
  std::string NomeArq;
  std::vector<std::string> ListaArqs;
  dfe::TRetDistDFeInt& retDistDFeInt() { return *FRetorno; }

 protected:
  void DefinirURL() override;
  std::string NomeServico() override { return "CTeDistribuicaoDFe"; }
  std::string SufixoAcao() override { return "/cteDistDFeInteresse"; }
  void DefinirDadosMsg() override;
  std::string GerarMsgLog() override;
  bool TratarResposta() override;
  std::string GerarMsgErro(const std::exception& E) override;

 private:
  std::unique_ptr<dfe::TRetDistDFeInt> FRetorno;
};

class TWebServices {
 public:
  explicit TWebServices(TMotorCTe& AOwner);
  ~TWebServices();

  TMotorCTe& MotorCTe() { return FCTe; }
  TCTeStatusServico& StatusServico() { return *FStatusServico; }
  TCTeRecepcao& Enviar() { return *FEnviar; }
  TCTeRetRecepcao& Retorno() { return *FRetorno; }
  TCTeRecibo& Recibo() { return *FRecibo; }
  TCTeConsulta& Consulta() { return *FConsulta; }
  TCTeInutilizacao& Inutilizacao() { return *FInutilizacao; }
  TCTeConsultaCadastro& ConsultaCadastro() { return *FConsultaCadastro; }
  TCTeEnvEvento& EnvEvento() { return *FEnvEvento; }
  TDistribuicaoDFe& DistribuicaoDFe() { return *FDistribuicaoDFe; }
  TCTeEnvioWebService& EnvioWebService() { return *FEnvioWebService; }

  // Sends, then polls the receipt unless the answer came at once; raises with the reason.
  bool Envia(const std::string& ALote, bool ASincrono);
  bool Envia(std::int64_t ALote, bool ASincrono) { return Envia(std::to_string(ALote), ASincrono); }
  bool EnviaOS(const std::string& ALote);
  bool EnviaOS(std::int64_t ALote) { return EnviaOS(std::to_string(ALote)); }
  void Inutiliza(const std::string& CNPJ, const std::string& AJustificativa, int Ano, int Modelo, int Serie,
                 int NumeroInicial, int NumeroFinal);

 private:
  TMotorCTe& FCTe;
  std::unique_ptr<TCTeStatusServico> FStatusServico;
  std::unique_ptr<TCTeRecepcao> FEnviar;
  std::unique_ptr<TCTeRetRecepcao> FRetorno;
  std::unique_ptr<TCTeRecibo> FRecibo;
  std::unique_ptr<TCTeConsulta> FConsulta;
  std::unique_ptr<TCTeInutilizacao> FInutilizacao;
  std::unique_ptr<TCTeConsultaCadastro> FConsultaCadastro;
  std::unique_ptr<TCTeEnvEvento> FEnvEvento;
  std::unique_ptr<TDistribuicaoDFe> FDistribuicaoDFe;
  std::unique_ptr<TCTeEnvioWebService> FEnvioWebService;
};

}  // namespace cte
