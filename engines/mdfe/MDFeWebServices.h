#pragma once
// The MDF-e calls to the authority on the shared call frame: every call carries the header
// mdfeCabecMsg with cUF and versaoDados and its message in mdfeDadosMsg; the address comes from
// the MDF-e service table (every state uses the SVRS). Here: service status, the send (one
// manifest, synchronous or by receipt) with its receipt polling and query, the situation, the
// event send, the manifests a CNPJ or CPF still has open, the DF-e distribution, the free-form
// send, and the holder of one call object each.

#include "engines/core/DFeConversao.h"
#include "engines/core/DFeDateTime.h"
#include "engines/core/comp/DFeWebService.h"
#include "engines/core/dfe/OwningList.h"
#include "engines/mdfe/ConversaoMDFe.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace dfe {
class TRetConsReciDFe;
class TRetDistDFeInt;
}

namespace mdfe {

class TMotorMDFe;
class TEventoMDFe;
class TRetEventoMDFe;
class TManifesto;

// What a protocol gives the manifest it authorises.
struct TProtocoloMDFe {
  dfeConversao::TpcnTipoAmbiente tpAmb = dfeConversao::taHomologacao;
  std::string verAplic, chMDFe, nProt, digVal, xMotivo;
  dfe::TDateTime dhRecbto = 0;
  int cStat = 0;
};

class TMDFeWebService : public dfe::TDFeWebService {
  friend class TWebServices;

 public:
  // `nome` and `operacao` build Servico and SoapAction; `arqEnv` and `arqResp` name the saved files.
  TMDFeWebService(TMotorMDFe& AOwner, TLayOutMDFe ALayout, std::string nome, std::string operacao,
                  std::string arqEnv, std::string arqResp);

  TLayOutMDFe Layout;

 protected:
  void PrepararServico() override;
  void FinalizarServico() override;
  void DefinirURL() override;
  void DefinirServicoEAction() override;
  std::string GerarVersaoDadosSoap() override;
  void GerarException(const std::string& Msg, const std::exception* E = nullptr) override;
  // The answer element `raiz` cut out of the SOAP answer into RetWS; raises when it is missing.
  const std::string& LerRetorno(const std::string& raiz);
  std::string Namespace() const;
  // The first loaded manifest whose key is `chave` (digits compared); nullptr for none.
  TManifesto* ManifestoDaChave(const std::string& chave) const;
  // Gives the manifest the protocol (refused when its digest is not the document's with
  // ValidarDigest on) and, with `montar`, makes its text the mdfeProc of `xmlProt`, saved with
  // `gravar` when the configuration saves.
  void AnexarProtocolo(TManifesto& man, const TProtocoloMDFe& p, const std::string& xmlProt, bool montar,
                       bool gravar = true);
  // Raises "Tamanho do XML de Dados superior a 1024 Kbytes..." for a message over the limit.
  void ConferirTamanhoDadosMsg();

  TMotorMDFe& FMDFe;
  std::string FUF;  // the state of the address; the configured one when empty
  dfeConversao::TpcnTipoAmbiente FAmbiente = dfeConversao::taHomologacao;
  // The component's status while the call runs.
  TStatusMotorMDFe FStatus = stMDFeIdle;
  std::string FNome, FOperacao;
};

class TMDFeStatusServico : public TMDFeWebService {
 public:
  explicit TMDFeStatusServico(TMotorMDFe& AOwner);
  std::string ClassName() const override { return "TMDFeStatusServico"; }

  std::string versao, verAplic, xMotivo, xObs;
  dfeConversao::TpcnTipoAmbiente tpAmb = dfeConversao::taHomologacao;
  int cStat = 0, cUF = 0, TMed = 0;
  dfe::TDateTime dhRecbto = 0, dhRetorno = 0;

 protected:
  void DefinirDadosMsg() override;
  bool TratarResposta() override;
  std::string GerarMsgErro(const std::exception& E) override;
  std::string GerarMsgLog() override;
};

class TMDFeEnvEvento : public TMDFeWebService {
 public:
  TMDFeEnvEvento(TMotorMDFe& AOwner, TEventoMDFe& AEvento);
  ~TMDFeEnvEvento() override;
  void Clear() override;
  std::string ClassName() const override { return "TMDFeEnvEvento"; }

  std::int64_t idLote = 0;
  int cStat = 0;
  std::string xMotivo;
  dfeConversao::TpcnTipoAmbiente TpAmb = dfeConversao::taHomologacao;
  TRetEventoMDFe& EventoRetorno() { return *FRetorno; }

 protected:
  void DefinirURL() override;
  void DefinirDadosMsg() override;
  bool TratarResposta() override;
  std::string GerarPrefixoArquivo() override { return std::to_string(idLote); }
  std::string GerarMsgErro(const std::exception& E) override;
  std::string GerarMsgLog() override;

 private:
  TEventoMDFe& FEvento;
  std::unique_ptr<TRetEventoMDFe> FRetorno;
};

// The situation answer `retConsSitMDFe` (also the synchronous `retMDFe` read under that name):
// its protocol, each processed event and the infrastructure protocol.
struct TProcInfraSA {
  std::string nProtDTe;
  dfe::TDateTime dhProt = 0;
};
class TRetConsSitMDFe {
 public:
  TRetConsSitMDFe();
  ~TRetConsSitMDFe();
  std::string versao, verAplic, xMotivo;
  dfeConversao::TpcnTipoAmbiente tpAmb = dfeConversao::taHomologacao;
  int cStat = 0, cUF = 0;
  // The authorisation protocol (cMsg and xMsg inside infProt, or in infFisco beside it).
  struct {
    std::string chMDFe, nProt, digVal, xMotivo, verAplic, xMsg;
    dfe::TDateTime dhRecbto = 0;
    int cStat = 0, cMsg = 0;
  } protMDFe;
  dfe::OwningList<TRetEventoMDFe> procEventoMDFe;
  TProcInfraSA procInfraSA;
  // False for a text that holds no answer.
  bool LerXml(const std::string& texto);
};

class TMDFeConsulta : public TMDFeWebService {
 public:
  explicit TMDFeConsulta(TMotorMDFe& AOwner);
  ~TMDFeConsulta() override;
  void Clear() override;
  std::string ClassName() const override { return "TMDFeConsulta"; }

  // Raises EMDFeException `Chave "…" inválida.` for digits that form no valid key.
  void SetMDFeChave(const std::string& chave);
  const std::string& MDFeChave() const { return FChave; }

  // Saves each processed event the answer lists, one file per event.
  bool ExtrairEventos = false;
  std::string Protocolo, XMotivo, versao, verAplic;
  // The loaded manifest's mdfeProc and the events the answer lists, as one document (MDFeDFe).
  std::string RetMDFeDFe;
  dfe::TDateTime DhRecbto = 0;
  dfeConversao::TpcnTipoAmbiente TpAmb = dfeConversao::taHomologacao;
  int cStat = 0, cUF = 0;
  TRetConsSitMDFe& Retorno() { return *FRetorno; }

 protected:
  void DefinirURL() override;
  void DefinirDadosMsg() override;
  bool TratarResposta() override;
  std::string GerarUFSoap() override;
  std::string GerarPrefixoArquivo() override { return FChave; }
  std::string GerarMsgErro(const std::exception& E) override;
  std::string GerarMsgLog() override;

 private:
  // The processed events of the answer, from the first to the end of the answer's content.
  std::string EventosDaResposta() const;
  void GravarEventosExtraidos(const std::string& eventos);
  std::string FChave;
  std::unique_ptr<TRetConsSitMDFe> FRetorno;
};

// Raises EMDFeException when the first loaded manifest is of another environment than the
// configured one.
void ConferirAmbiente(TMotorMDFe& componente);

// The asynchronous send's answer `retEnviMDFe`: the receipt of the batch.
struct TretEnvMDFe {
  std::string versao, verAplic, xMotivo;
  dfeConversao::TpcnTipoAmbiente tpAmb = dfeConversao::taHomologacao;
  int cStat = 0, cUF = 0;
  struct {
    std::string nRec;
    dfe::TDateTime dhRecbto = 0;
    int tMed = 0;
  } infRec;
  bool LerXml(const std::string& texto);
};

// The send of the signed manifest. Synchronous: gzip and Base64 in mdfeDadosMsg, the answer
// `retMDFe` read as a situation answer; an authorised manifest gets its protocol and becomes its
// mdfeProc, saved under its key when the configuration saves. Asynchronous: the batch `enviMDFe`,
// answered by a receipt (103) that the polling then queries.
class TMDFeRecepcao : public TMDFeWebService {
 public:
  explicit TMDFeRecepcao(TMotorMDFe& AOwner);
  ~TMDFeRecepcao() override;
  void Clear() override;
  std::string ClassName() const override { return "TMDFeRecepcao"; }

  std::string Lote;
  bool Sincrono = true;
  std::string Recibo;
  std::string versao, verAplic, xMotivo, Protocolo, MsgUnZip;
  dfeConversao::TpcnTipoAmbiente TpAmb = dfeConversao::taHomologacao;
  int cStat = 0, cUF = 0, TMed = 0;
  dfe::TDateTime dhRecbto = 0;
  TRetConsSitMDFe& RetornoSincrono() { return *FRetorno; }
  TretEnvMDFe& RetornoAssincrono() { return *FRetEnv; }

 protected:
  void DefinirURL() override;
  void DefinirDadosMsg() override;
  bool TratarResposta() override;
  std::string GerarPrefixoArquivo() override;
  std::string GerarMsgErro(const std::exception& E) override;
  std::string GerarMsgLog() override;

 private:
  std::unique_ptr<TRetConsSitMDFe> FRetorno;
  std::unique_ptr<TretEnvMDFe> FRetEnv;
};

// The query of a batch by its receipt. The polling (TMDFeRetRecepcao) repeats it while the
// authority answers 105, at most Tentativas + 1 times and at least 1,000 ms apart, and applies the
// protocols of the final 104 to the loaded manifests; the receipt query (TMDFeRecibo) asks once
// and touches no manifest.
class TMDFeConsultaRecibo : public TMDFeWebService {
 public:
  TMDFeConsultaRecibo(TMotorMDFe& AOwner, TStatusMotorMDFe AStatus);
  ~TMDFeConsultaRecibo() override;
  void Clear() override;

  std::string Recibo;
  std::string versao, verAplic, xMotivo, xMsg;
  dfeConversao::TpcnTipoAmbiente TpAmb = dfeConversao::taHomologacao;
  int cStat = 0, cUF = 0, cMsg = 0;
  dfe::TRetConsReciDFe& MDFeRetorno() { return *FRetorno; }

 protected:
  void DefinirURL() override;
  void DefinirDadosMsg() override;
  bool TratarResposta() override;
  std::string GerarMsgErro(const std::exception& E) override;
  std::string GerarMsgLog() override;

  std::unique_ptr<dfe::TRetConsReciDFe> FRetorno;
};

class TMDFeRetRecepcao : public TMDFeConsultaRecibo {
 public:
  explicit TMDFeRetRecepcao(TMotorMDFe& AOwner);
  void Clear() override;
  bool Executar() override;
  std::string ClassName() const override { return "TMDFeRetRecepcao"; }

  std::string Protocolo, ChaveMDFe;
  // How the polling waits; a sleep of the caller's thread when empty.
  std::function<void(unsigned ms)> Aguardar;

 protected:
  bool TratarResposta() override;
  void FinalizarServico() override {}
  std::string GerarPrefixoArquivo() override { return Recibo; }
  std::string GerarMsgLog() override;

 private:
  bool AplicarProtocolos();
};

class TMDFeRecibo : public TMDFeConsultaRecibo {
 public:
  explicit TMDFeRecibo(TMotorMDFe& AOwner);
  std::string ClassName() const override { return "TMDFeRecibo"; }
};

struct TRetInfMDFe {
  std::string chMDFe, nProt;
};

class TMDFeConsultaMDFeNaoEnc : public TMDFeWebService {
 public:
  explicit TMDFeConsultaMDFeNaoEnc(TMotorMDFe& AOwner);
  void Clear() override;
  std::string ClassName() const override { return "TMDFeConsultaMDFeNaoEnc"; }

  std::string CNPJCPF;
  std::string versao, verAplic, xMotivo;
  dfeConversao::TpcnTipoAmbiente tpAmb = dfeConversao::taHomologacao;
  int cStat = 0, cUF = 0;
  dfe::OwningList<TRetInfMDFe> InfMDFe;
  // This call's own reason; the frame's Msg stays empty.
  std::string MsgNaoEnc;

 protected:
  void DefinirDadosMsg() override;
  bool TratarResposta() override;
  std::string GerarMsgErro(const std::exception& E) override;
  std::string GerarMsgLog() override;
};

// The documents of interest to a CNPJ or CPF by NSU (the authority's national distribution): each
// manifest and event received is named by its key or event Id, listed and, when the configuration
// saves, saved in its download folder.
class TDistribuicaoDFe : public TMDFeWebService {
 public:
  explicit TDistribuicaoDFe(TMotorMDFe& AOwner);
  ~TDistribuicaoDFe() override;
  void Clear() override;
  std::string ClassName() const override { return "TDistribuicaoDFe"; }

  std::string CNPJCPF, ultNSU, NSU, chMDFe;
  std::string NomeArq;
  std::vector<std::string> ListaArqs;
  dfe::TRetDistDFeInt& retDistDFeInt() { return *FRetorno; }

 protected:
  void DefinirDadosMsg() override;
  bool TratarResposta() override;
  std::string GerarMsgErro(const std::exception& E) override;
  std::string GerarMsgLog() override;

 private:
  std::unique_ptr<dfe::TRetDistDFeInt> FRetorno;
};

// A complete message sent as given to a given address and action; the answer is the SOAP body.
class TMDFeEnvioWebService : public TMDFeWebService {
 public:
  explicit TMDFeEnvioWebService(TMotorMDFe& AOwner);
  void Clear() override;
  std::string ClassName() const override { return "TMDFeEnvioWebService"; }

  std::string XMLEnvio, URLEnvio, SoapActionEnvio;
  std::string Versao;

 protected:
  void DefinirURL() override;
  void DefinirServicoEAction() override;
  void DefinirDadosMsg() override;
  std::string GerarVersaoDadosSoap() override;
  bool TratarResposta() override;
  void SalvarEnvio() override {}
  void SalvarResposta() override {}
  std::string GerarMsgErro(const std::exception& E) override;
};

// One call object each, created once by the component and reused; each keeps the results of its
// last run until its next.
class TWebServices {
 public:
  explicit TWebServices(TMotorMDFe& AOwner);
  ~TWebServices();

  // Sends the loaded manifest; an asynchronous send then polls its receipt. Raises with the
  // authority's reason when the send or the polling confirms nothing.
  bool Envia(const std::string& ALote, bool ASincrono);
  bool Envia(std::int64_t ALote, bool ASincrono) { return Envia(std::to_string(ALote), ASincrono); }
  // Raises with the call's reason when the authority does not answer 111 or 112.
  bool ConsultaMDFeNaoEnc(const std::string& ACNPJCPF);

  TMotorMDFe& MotorMDFe;
  TMDFeStatusServico StatusServico;
  TMDFeRecepcao Enviar;
  TMDFeRetRecepcao Retorno;
  TMDFeRecibo Recibo;
  TMDFeConsulta Consulta;
  TMDFeEnvEvento EnvEvento;
  TMDFeConsultaMDFeNaoEnc ConsMDFeNaoEnc;
  TDistribuicaoDFe DistribuicaoDFe;
  TMDFeEnvioWebService EnvioWebService;
};

}  // namespace mdfe
