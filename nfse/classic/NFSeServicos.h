#pragma once
// The classic engine's web-service calls that send a batch and follow it: the batch send, the
// batch-status query with its own retries and the batch query that brings the notes back.

#include <functional>
#include <memory>
#include <string>

#include "nfse/classic/NFSeWebService.h"

namespace nfse::classic {

class TretEnvLote;
class TretSitLote;
class TretCancNFSe;
class TretURL;

class TNFSeEnviarLoteRPS : public TNFSeLoteRPS {
 public:
  TNFSeEnviarLoteRPS(TMotorNFSeClassico& AOwner, TNotasFiscais& ANotas);
  ~TNFSeEnviarLoteRPS() override;
  std::string ClassName() const override { return "TNFSeEnviarLoteRPS"; }
  const TretEnvLote* RetEnvLote() const { return FRetEnvLote.get(); }

 protected:
  void Clear() override;
  void DefinirServicoEAction() override;
  bool TratarResposta() override;

 private:
  std::unique_ptr<TretEnvLote> FRetEnvLote;
};

// The synchronous batch send: the answer may already carry the notes.
class TNFSeEnviarSincrono : public TNFSeLoteRPS {
 public:
  TNFSeEnviarSincrono(TMotorNFSeClassico& AOwner, TNotasFiscais& ANotas);
  ~TNFSeEnviarSincrono() override;
  std::string ClassName() const override { return "TNFSeEnviarSincrono"; }
  bool NotaRetornada = false;

 protected:
  void Clear() override;
  void DefinirServicoEAction() override;
  std::string MensagemDoLote(TNFSeG& gerador) override;
  bool TratarResposta() override;

 private:
  std::unique_ptr<TretEnvLote> FRetEnvLote;
};

// The common request of the queries by protocol: the service's envelope group and schema, the
// builder's message between the group tags, signed when the provider asks, and the envelope.
class TNFSeConsultaPorProtocolo : public TNFSeWebService {
 public:
  using TNFSeWebService::TNFSeWebService;
  std::string NumeroLote;

 protected:
  struct Pedido {
    const TParamEnvelope& envelope;
    const std::string& schema;
    bool prefixaDocElemento, assina;
    std::string falhaAssinar, funcionalidade;
    std::string (TNFSeG::*gera)();
    // The service's own inputs into the builder, besides the protocol and the batch.
    std::function<void(TNFSeG&)> preenche = {};
  };
  void MontarPedido(const Pedido& p);
  std::string GerarPrefixoArquivo() override { return Protocolo; }
};

class TNFSeConsultarSituacaoLoteRPS : public TNFSeConsultaPorProtocolo {
 public:
  TNFSeConsultarSituacaoLoteRPS(TMotorNFSeClassico& AOwner, TNotasFiscais& ANotas);
  ~TNFSeConsultarSituacaoLoteRPS() override;
  std::string ClassName() const override { return "TNFSeConsultarSituacaoLoteRPS"; }
  std::string Situacao;
  const TretSitLote* RetSitLote() const { return FRetSitLote.get(); }
  // Waits, calls, and calls again after each pause while the batch is still being processed, at most
  // Tentativas more times; then reads the last reply.
  bool Executar() override;

 protected:
  void Clear() override;
  void DefinirServicoEAction() override;
  void DefinirDadosMsg() override;
  // True while the batch is still being processed.
  bool TratarResposta() override;
  bool TratarRespostaFinal();

 private:
  std::unique_ptr<TretSitLote> FRetSitLote;
};

class TNFSeConsultarLoteRPS : public TNFSeConsultaPorProtocolo {
 public:
  TNFSeConsultarLoteRPS(TMotorNFSeClassico& AOwner, TNotasFiscais& ANotas);
  std::string ClassName() const override { return "TNFSeConsultarLoteRPS"; }
  std::string Situacao;

 protected:
  void Clear() override;
  void DefinirServicoEAction() override;
  void DefinirDadosMsg() override;
  bool TratarResposta() override;
  // The protocol without the characters a file name should not carry.
  std::string GerarPrefixoArquivo() override;
};

class TNFSeConsultarNFSeRPS : public TNFSeConsultaPorProtocolo {
 public:
  TNFSeConsultarNFSeRPS(TMotorNFSeClassico& AOwner, TNotasFiscais& ANotas);
  std::string ClassName() const override { return "TNFSeConsultarNFSeRPS"; }
  std::string NumeroRps, Serie, Tipo;
  int CodMunicipioTOM = 0;

 protected:
  void Clear() override;
  void DefinirServicoEAction() override;
  void DefinirDadosMsg() override;
  bool TratarResposta() override;
  std::string GerarPrefixoArquivo() override { return NumeroRps + Serie; }

 private:
  std::string RpsConsultaDSF();
};

class TNFSeCancelarNFSe : public TNFSeWebService {
 public:
  TNFSeCancelarNFSe(TMotorNFSeClassico& AOwner, TNotasFiscais& ANotas);
  ~TNFSeCancelarNFSe() override;
  std::string ClassName() const override { return "TNFSeCancelarNFSe"; }
  std::string NumeroNFSe, CodigoVerificacao, CodigoCancelamento, MotivoCancelamento, NumeroLote, SerieNFSe, SerieRps,
      NumeroRps;
  double ValorNFSe = 0;
  dfe::TDateTime DataHora = 0;
  const TretCancNFSe* RetCancNFSe() const { return FRetCancNFSe.get(); }

 protected:
  void Clear() override;
  void DefinirServicoEAction() override;
  void DefinirDadosMsg() override;
  bool TratarResposta() override;
  void SalvarResposta() override;
  std::string GerarPrefixoArquivo() override { return NumeroNFSe; }

 private:
  std::string AssinaturaCancelamentoSP(const TNFSeG& gerador);
  std::unique_ptr<TretCancNFSe> FRetCancNFSe;
};

class TNFSeConsultarNFSe : public TNFSeConsultaPorProtocolo {
 public:
  TNFSeConsultarNFSe(TMotorNFSeClassico& AOwner, TNotasFiscais& ANotas);
  std::string ClassName() const override { return "TNFSeConsultarNFSe"; }
  dfe::TDateTime DataInicial = 0, DataFinal = 0;
  std::string NumeroNFSe, CNPJTomador, IMTomador, NomeInter, CNPJInter, IMInter, Serie;
  int Pagina = 1;

 protected:
  void Clear() override;
  void DefinirServicoEAction() override;
  void DefinirDadosMsg() override;
  bool TratarResposta() override;
  std::string GerarPrefixoArquivo() override;
};

class TNFSeSubstituirNFSe : public TNFSeWebService {
 public:
  TNFSeSubstituirNFSe(TMotorNFSeClassico& AOwner, TNotasFiscais& ANotas);
  std::string ClassName() const override { return "TNFSeSubstituirNFSe"; }
  std::string NumeroNFSe, CodigoCancelamento, MotivoCancelamento, NumeroRps;

 protected:
  void Clear() override;
  void DefinirServicoEAction() override;
  void DefinirDadosMsg() override;
  bool TratarResposta() override;
  std::string GerarPrefixoArquivo() override { return NumeroNFSe; }
};

// The session the EL system asks around a batch: opened for a hash, closed with it.
class TNFSeSessao : public TNFSeConsultaPorProtocolo {
 public:
  TNFSeSessao(TMotorNFSeClassico& AOwner, TNotasFiscais& ANotas, bool abrir);
  std::string ClassName() const override { return FAbrir ? "TNFSeAbrirSessao" : "TNFSeFecharSessao"; }
  // Only the EL system has session messages: any other refuses at once, whatever its file names.
  bool Executar() override;

 protected:
  void Clear() override;
  void DefinirServicoEAction() override;
  void DefinirDadosMsg() override;
  bool TratarResposta() override;
  std::string GerarPrefixoArquivo() override { return NumeroLote; }

 private:
  bool FAbrir;
};

// The issue of a note from one RPS (up to three for WebISS and BHISS), answered with the note itself.
class TNFSeGerarNFSe : public TNFSeWebService {
 public:
  TNFSeGerarNFSe(TMotorNFSeClassico& AOwner, TNotasFiscais& ANotas);
  std::string ClassName() const override { return "TNFSeGerarNFSe"; }
  std::string NumeroRps, NumeroLote;

 protected:
  void Clear() override;
  void DefinirServicoEAction() override;
  void DefinirDadosMsg() override;
  bool TratarResposta() override;
  std::string GerarPrefixoArquivo() override { return NumeroRps; }
};

class TNFSeConsultarURL : public TNFSeConsultaPorProtocolo {
 public:
  TNFSeConsultarURL(TMotorNFSeClassico& AOwner, TNotasFiscais& ANotas);
  ~TNFSeConsultarURL() override;
  std::string ClassName() const override { return "TNFSeConsultarURL"; }
  std::string NumeroNFSe, CNPJPrestador, Serie, IMPrestador, CodigoTribMun;
  const TretURL* RetURL() const { return FRetURL.get(); }

 protected:
  void Clear() override;
  void DefinirServicoEAction() override;
  void DefinirDadosMsg() override;
  bool TratarResposta() override;
  std::string GerarPrefixoArquivo() override { return CNPJPrestador + "_" + NumeroNFSe; }

 private:
  std::unique_ptr<TretURL> FRetURL;
};

// A ready XML sent to an address and action the caller gives, wrapped in the provider's SOAP version.
class TNFSeEnvioWebService : public TNFSeWebService {
 public:
  TNFSeEnvioWebService(TMotorNFSeClassico& AOwner, TNotasFiscais& ANotas);
  std::string ClassName() const override { return "TNFSeEnvioWebService"; }
  std::string XMLEnvio, URLEnvio, SoapActionEnvio;

 protected:
  void Clear() override;
  void DefinirURL() override { URL = URLEnvio; }
  void DefinirServicoEAction() override;
  void DefinirDadosMsg() override;
  void DefinirEnvelopeSoap() override;
  bool TratarResposta() override;
  std::string GerarMsgErro(const std::exception& E) override;
  std::string GerarVersaoDadosSoap() override { return "<versaoDados>" + FVersao + "</versaoDados>"; }
  std::string GerarPrefixoArquivo() override { return TDFeWebService::GerarPrefixoArquivo(); }

 private:
  std::string FVersao;
};

}  // namespace nfse::classic
