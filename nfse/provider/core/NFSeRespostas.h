#pragma once
// The answer records of the provider NFS-e engine's services: the outcome, the municipality's errors and
// alerts, per-note summaries, the request and reply texts and each service's own values. The component
// keeps one of each for its life; Clear puts an answer back before each service. Also the parameter block a
// request builder hands to its wrapping step.

#include "engines/core/DFeDateTime.h"
#include "engines/core/dfe/OwningList.h"
#include "nfse/provider/core/NFSe.h"
#include "nfse/provider/core/NFSeRequisicoes.h"
#include "nfse/provider/core/NFSeXConversao.h"

#include <memory>
#include <string>
#include <vector>

namespace nfse::provider {

// A record an answer owns and replaces with a fresh one on Clear: the new one is made before the old one
// goes, so a pointer kept from before never names the answer's record again.
template <class T>
class Renovavel {
 public:
  T& operator*() { return *registro_; }
  const T& operator*() const { return *registro_; }
  T* operator->() { return registro_.get(); }
  const T* operator->() const { return registro_.get(); }
  void Renovar() { registro_ = std::make_unique<T>(); }

 private:
  std::unique_ptr<T> registro_ = std::make_unique<T>();
};

// An error or alert: the municipality's code or the engine's ("X999"), its text and a suggested correction.
struct TNFSeEventoCollectionItem {
  std::string Codigo;
  std::string Descricao;
  std::string Correcao;
};
using TNFSeEventoCollection = dfe::OwningList<TNFSeEventoCollectionItem>;

struct TNFSeResumoCollectionItem {
  std::string NumeroNota;
  std::string CodigoVerificacao;
  std::string NumeroRps;
  std::string SerieRps;
  std::string Situacao;
  std::string DescSituacao;
  std::string Link;
  std::string Protocolo;
  std::string SerieNota;
  TDateTime Data = 0;
  int NSU = 0;
  std::string ChaveDFe;
  std::string TipoDoc;
  std::string idNota;
  std::string idRps;
  std::string NomeArq;
};
using TNFSeResumoCollection = dfe::OwningList<TNFSeResumoCollectionItem>;

struct TNotasCanceladasCollectionItem {
  std::string NumeroNota;
  std::string CodigoVerficacao;  // spelled so by the layouts that fill it
  std::string InscricaoMunicipalPrestador;
};
using TNotasCanceladasCollection = dfe::OwningList<TNotasCanceladasCollectionItem>;

struct TRetCancelamento {
  std::string NumeroLote;
  std::string Situacao;
  TDateTime DataHora = 0;
  std::string MsgCanc;
  std::string Sucesso;  // the municipality's own success text
  std::string Link;
  std::string NumeroNota;
  TPedidoCancelamento Pedido;
  TNotasCanceladasCollection NotasCanceladas;
};

// The cancellation state of a queried note.
struct TNFSeCancelamento {
  TDateTime DataHora = 0;
  std::string Motivo;

  // A date and a reason that is not blank.
  bool Cancelada() const;
};

class TNFSeWebserviceResponse {
 public:
  TNFSeWebserviceResponse() = default;
  TNFSeWebserviceResponse(const TNFSeWebserviceResponse&) = delete;
  TNFSeWebserviceResponse& operator=(const TNFSeWebserviceResponse&) = delete;
  virtual ~TNFSeWebserviceResponse() = default;

  // Empties the texts, the outcome and the three lists; DataCanc, CodigoVerificacao and
  // NumNotaSubstituidora stay, as the pipelines write them afresh from each reply that carries them.
  virtual void Clear();

  const std::string& XmlEnvio() const { return ArquivoEnvio; }
  void SetXmlEnvio(std::string xml) { ArquivoEnvio = std::move(xml); }
  const std::string& XmlRetorno() const { return ArquivoRetorno; }
  void SetXmlRetorno(std::string xml) { ArquivoRetorno = std::move(xml); }

  std::string Situacao;
  std::string DescSituacao;
  std::string NumeroLote;
  bool Sucesso = false;
  std::string NumeroNota;
  std::string SerieNota;
  TDateTime Data = 0;
  TDateTime DataCanc = 0;
  bool SucessoCanc = false;
  std::string idNota;
  std::string idRps;
  std::string Link;
  std::string Protocolo;
  std::string NumeroRps;
  std::string SerieRps;
  std::string CodigoVerificacao;
  std::string idEvento;
  TtpEvento tpEvento = teCancelamento;
  int nSeqEvento = 0;
  std::string NumNotaSubstituidora;
  TNFSeEventoCollection Alertas;
  TNFSeEventoCollection Erros;
  TNFSeResumoCollection Resumos;
  std::string EnvelopeEnvio;
  std::string EnvelopeRetorno;
  std::string ArquivoEnvio;
  std::string ArquivoRetorno;
  std::string HtmlRetorno;
};

// A field a class declares with a base field's name holds its own value; the base's stays beside it.

class TNFSeEmiteResponse : public TNFSeWebserviceResponse {
 public:
  void Clear() override;

  int MaxRps = 0;
  int MinRps = 0;
  // meAutomatico until cleared: the emission pipeline puts the provider's mode in its place.
  TmodoEnvio ModoEnvio = meAutomatico;
  std::string CodigoVerificacao;
  std::string NomeArq;
};

class TNFSeConsultaSituacaoResponse : public TNFSeWebserviceResponse {
 public:
  void Clear() override;
};

class TNFSeConsultaLoteRpsResponse : public TNFSeWebserviceResponse {
 public:
  TNFSeConsultaLoteRpsResponse() { Clear(); }
  void Clear() override;

  std::string CodigoVerificacao;
};

class TNFSeConsultaNFSeporRpsResponse : public TNFSeWebserviceResponse {
 public:
  void Clear() override;

  std::string NumeroRps;
  std::string SerieRps;
  std::string TipoRps;
  std::string CodigoVerificacao;
  Renovavel<TNFSeCancelamento> Cancelamento;
};

// Clear replaces the request record: fill it after clearing and before starting the service.
class TNFSeConsultaNFSeResponse : public TNFSeWebserviceResponse {
 public:
  TNFSeConsultaNFSeResponse() { Clear(); }
  void Clear() override;

  TMetodo Metodo = tmConsultarNFSe;
  Renovavel<TInfConsultaNFSe> InfConsultaNFSe;
};

class TNFSeConsultaLinkNFSeResponse : public TNFSeWebserviceResponse {
 public:
  TNFSeConsultaLinkNFSeResponse() { Clear(); }
  void Clear() override;

  TMetodo Metodo = tmConsultarLinkNFSe;
  Renovavel<TInfConsultaLinkNFSe> InfConsultaLinkNFSe;
};

// Its own CodigoVerificacao is left by Clear, like the base's.
class TNFSeCancelaNFSeResponse : public TNFSeWebserviceResponse {
 public:
  TNFSeCancelaNFSeResponse() { Clear(); }
  void Clear() override;

  std::string CodigoVerificacao;
  Renovavel<TInfCancelamento> InfCancelamento;
  Renovavel<TRetCancelamento> RetCancelamento;
};

// Clear is the cancel answer's: the substitution's own fields are written afresh by its pipeline.
class TNFSeSubstituiNFSeResponse : public TNFSeCancelaNFSeResponse {
 public:
  std::string NumeroRps;
  std::string SerieRps;
  std::string TipoRps;
  std::string CodigoVerificacao;
  std::string PedCanc;
  std::string NumNotaSubstituida;
  std::string NumNotaSubstituidora;
};

class TNFSeGerarTokenResponse : public TNFSeWebserviceResponse {
 public:
  void Clear() override;

  std::string Token;
  TDateTime DataExpiracao = 0;
};

class TNFSeAbreSessaoResponse : public TNFSeWebserviceResponse {
 public:
  std::string HashIdent;
};

class TNFSeFechaSessaoResponse : public TNFSeWebserviceResponse {
 public:
  std::string HashIdent;
};

// Clear leaves InfEvento as it is.
class TNFSeEnviarEventoResponse : public TNFSeWebserviceResponse {
 public:
  void Clear() override;

  std::string Token;
  TDateTime DataExpiracao = 0;
  TInfEvento InfEvento;
};

class TNFSeConsultarEventoResponse : public TNFSeWebserviceResponse {
 public:
  void Clear() override;

  std::string ChaveNFSe;
};

class TNFSeConsultarDFeResponse : public TNFSeWebserviceResponse {
 public:
  void Clear() override;

  int NSU = 0;  // -1 once cleared: no document asked for yet
  std::string ChaveNFSe;
};

class TNFSeConsultarParamResponse : public TNFSeWebserviceResponse {
 public:
  void Clear() override;

  TParamMunic tpParamMunic = pmAliquota;
  int CodigoMunicipio = 0;
  std::string CodigoServico;
  TDateTime Competencia = 0;
  std::string NumeroBeneficio;
  std::vector<std::string> Parametros;
};

class TNFSeConsultarSeqRpsResponse : public TNFSeWebserviceResponse {
 public:
  void Clear() override;

  std::string CodCid;
  std::string IMPrestador;
  std::string CPFCNPJRemetente;
  int NroUltimoRps = 0;
};

// What a request builder hands to the wrapping step of the same service.
struct TNFSeParamsResponse {
  std::string Xml;
  std::string TagEnvio;
  std::string Prefixo;
  std::string Prefixo2;
  std::string NameSpace;
  std::string NameSpace2;
  std::string IdAttr;
  std::string Versao;
  std::string Serie;
  std::string Motivo;
  std::string CodigoVerificacao;

  void Clear() { *this = {}; }
};

}  // namespace nfse::provider
