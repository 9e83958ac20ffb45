#pragma once
// The MDF-e calls to the authority on the shared call frame: every call carries the header
// mdfeCabecMsg with cUF and versaoDados and its message in mdfeDadosMsg; the address comes from
// the MDF-e service table (every state uses the SVRS). Here: service status, the event send and
// the query of the manifests a CNPJ or CPF still has open.

#include "fiscal/engine/DFeConversao.h"
#include "fiscal/engine/DFeDateTime.h"
#include "fiscal/engine/comp/DFeWebService.h"
#include "fiscal/engine/dfe/OwningList.h"
#include "fiscal/mdfe/engine/ConversaoMDFe.h"

#include <cstdint>
#include <memory>
#include <string>

namespace mdfe {

class TZIRoMDFe;
class TEventoMDFe;
class TRetEventoMDFe;

class TMDFeWebService : public dfe::TDFeWebService {
 public:
  // `nome` and `operacao` build Servico and SoapAction; `arqEnv` and `arqResp` name the saved files.
  TMDFeWebService(TZIRoMDFe& AOwner, TLayOutMDFe ALayout, std::string nome, std::string operacao,
                  std::string arqEnv, std::string arqResp);

  TLayOutMDFe Layout;

 protected:
  void DefinirURL() override;
  void DefinirServicoEAction() override;
  std::string GerarVersaoDadosSoap() override;
  void GerarException(const std::string& Msg, const std::exception* E = nullptr) override;
  // The answer element `raiz` cut out of the SOAP answer into RetWS; raises when it is missing.
  const std::string& LerRetorno(const std::string& raiz);
  std::string Namespace() const;

  TZIRoMDFe& FMDFe;
  std::string FUF;  // the state of the address; the configured one when empty
  dfeConversao::TpcnTipoAmbiente FAmbiente = dfeConversao::taHomologacao;

 private:
  std::string FNome, FOperacao;
};

class TMDFeStatusServico : public TMDFeWebService {
 public:
  explicit TMDFeStatusServico(TZIRoMDFe& AOwner);
  std::string ClassName() const override { return "TMDFeStatusServico"; }

  std::string versao, verAplic, xMotivo, xObs;
  dfeConversao::TpcnTipoAmbiente tpAmb = dfeConversao::taHomologacao;
  int cStat = 0, cUF = 0, TMed = 0;
  dfe::TDateTime dhRecbto = 0, dhRetorno = 0;

 protected:
  void DefinirDadosMsg() override;
  bool TratarResposta() override;
  std::string GerarMsgErro(const std::exception& E) override;
};

class TMDFeEnvEvento : public TMDFeWebService {
 public:
  TMDFeEnvEvento(TZIRoMDFe& AOwner, TEventoMDFe& AEvento);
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
  explicit TMDFeConsulta(TZIRoMDFe& AOwner);
  ~TMDFeConsulta() override;
  void Clear() override;
  std::string ClassName() const override { return "TMDFeConsulta"; }

  // Raises EZIRoMDFeException `Chave "…" inválida.` for digits that form no valid key.
  void SetMDFeChave(const std::string& chave);
  const std::string& MDFeChave() const { return FChave; }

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

 private:
  std::string FChave;
  std::unique_ptr<TRetConsSitMDFe> FRetorno;
};

// Raises EZIRoMDFeException when the first loaded manifest is of another environment than the
// configured one.
void ConferirAmbiente(TZIRoMDFe& componente);

// The send of one signed manifest, synchronous: gzip and Base64 in mdfeDadosMsg, the answer
// `retMDFe` read as a situation answer. An authorised manifest gets its protocol and becomes
// its mdfeProc, saved under its key when the configuration saves.
class TMDFeRecepcao : public TMDFeWebService {
 public:
  explicit TMDFeRecepcao(TZIRoMDFe& AOwner);
  ~TMDFeRecepcao() override;
  void Clear() override;
  std::string ClassName() const override { return "TMDFeRecepcao"; }

  std::string Lote;
  std::string versao, verAplic, xMotivo, Protocolo, MsgUnZip;
  dfeConversao::TpcnTipoAmbiente TpAmb = dfeConversao::taHomologacao;
  int cStat = 0, cUF = 0;
  dfe::TDateTime dhRecbto = 0;
  TRetConsSitMDFe& RetornoSincrono() { return *FRetorno; }

 protected:
  void DefinirURL() override;
  void DefinirDadosMsg() override;
  bool TratarResposta() override;
  std::string GerarPrefixoArquivo() override { return Lote; }
  std::string GerarMsgErro(const std::exception& E) override;

 private:
  std::unique_ptr<TRetConsSitMDFe> FRetorno;
};

struct TRetInfMDFe {
  std::string chMDFe, nProt;
};

class TMDFeConsultaMDFeNaoEnc : public TMDFeWebService {
 public:
  explicit TMDFeConsultaMDFeNaoEnc(TZIRoMDFe& AOwner);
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
};

}  // namespace mdfe
