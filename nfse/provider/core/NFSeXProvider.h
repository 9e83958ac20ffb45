/*
 * Declares the abstract face of a municipal provider in four groups: turning a note into XML and
 * back, running the services, exposing the settings, and converting enumerations to and from the
 * layout's texts. The service calls take no argument and return nothing, so a caller fills the
 * component's answer object before the call and reads the outcome there afterwards. The settings
 * come back by reference, so a change made through them reaches the object the provider hands out.
 * The shared reference type at the end lets several holders keep one provider alive.
 */
#pragma once
// INFSeXProvider: what the component, the note list and the printouts ask of the provider of the
// selected municipal system. The component holds the one provider object through this interface and drops
// it when the municipality, provider or version changes; inputs and outputs of the services travel in the
// component's answer objects.

#include "nfse/provider/core/ConfigProvedor.h"
#include "nfse/provider/core/NFSeXConversao.h"

#include <memory>
#include <string>
#include <vector>

namespace nfse::provider {

// Declared by name alone, as a note passes through here just by reference.
class TNFSe;

class INFSeXProvider {
 public:
  // Lets a provider be destroyed through this interface, hence virtual.
  virtual ~INFSeXProvider() = default;

  // aXml and aAlerts are outputs. The base provider replaces both, joins several alerts with CR LF
  // and returns what its writer reported.
  virtual bool GerarXml(const TNFSe& aNFSe, std::string& aXml, std::string& aAlerts) = 0;
  // aNFSe is filled from aXML. ATipo and aXmlTratado come back as the reader left them, so the
  // text to keep may differ from the text passed in.
  virtual bool LerXML(const std::string& aXML, TNFSe& aNFSe, TtpXML& ATipo, std::string& aXmlTratado) = 0;

  // In the base provider these build, sign, validate, send and read in that order, GeraLote
  // stopping short of the send with a file on disk. Failures the pipeline foresees arrive as
  // entries in the answer's error list and not as exceptions.
  virtual void GeraLote() = 0;
  virtual void Emite() = 0;
  virtual void ConsultaSituacao() = 0;
  virtual void ConsultaLoteRps() = 0;
  virtual void ConsultaNFSeporRps() = 0;
  virtual void ConsultaNFSe() = 0;
  virtual void ConsultaLinkNFSe() = 0;
  virtual void CancelaNFSe() = 0;
  virtual void SubstituiNFSe() = 0;
  virtual void GerarToken() = 0;
  virtual void EnviarEvento() = 0;
  virtual void ConsultarEvento() = 0;
  virtual void ConsultarDFe() = 0;
  virtual void ConsultarParam() = 0;
  virtual void ConsultarSeqRps() = 0;

  virtual TConfigGeral& GetConfigGeral() = 0;
  virtual TConfigWebServices& GetConfigWebServices() = 0;
  virtual TConfigMsgDados& GetConfigMsgDados() = 0;
  virtual TConfigAssinar& GetConfigAssinar() = 0;
  virtual TConfigSchemas& GetConfigSchemas() = 0;
  // Non-virtual shorthands: a provider overrides the Get form, and both names then lead to the
  // same object.
  TConfigGeral& ConfigGeral() { return GetConfigGeral(); }
  TConfigWebServices& ConfigWebServices() { return GetConfigWebServices(); }
  TConfigMsgDados& ConfigMsgDados() { return GetConfigMsgDados(); }
  TConfigAssinar& ConfigAssinar() { return GetConfigAssinar(); }
  TConfigSchemas& ConfigSchemas() { return GetConfigSchemas(); }

  virtual std::string GetSchemaPath() = 0;

  // Credentials the services handed out at run time (tokens), hidden wherever a text is kept, as the
  // configured ones are.
  virtual std::vector<std::string> SegredosObtidos() const { return {}; }

  // The layout-dependent conversions; a text that names no value gives the first one with Ok false.
  virtual std::string SituacaoLoteRpsToStr(TSituacaoLoteRps t) = 0;
  virtual TSituacaoLoteRps StrToSituacaoLoteRps(bool& Ok, const std::string& s) = 0;
  virtual std::string SituacaoLoteRpsToDescr(TSituacaoLoteRps t) = 0;
  virtual std::string SimNaoToStr(TnfseSimNao t) = 0;
  virtual TnfseSimNao StrToSimNao(bool& Ok, const std::string& s) = 0;
  virtual std::string SimNaoDescricao(TnfseSimNao t) = 0;
  virtual std::string RegimeEspecialTributacaoToStr(TnfseRegimeEspecialTributacao t) = 0;
  virtual TnfseRegimeEspecialTributacao StrToRegimeEspecialTributacao(bool& Ok, const std::string& s) = 0;
  virtual std::string RegimeEspecialTributacaoDescricao(TnfseRegimeEspecialTributacao t) = 0;
  virtual std::string SituacaoTributariaToStr(TnfseSituacaoTributaria t) = 0;
  virtual TnfseSituacaoTributaria StrToSituacaoTributaria(bool& Ok, const std::string& s) = 0;
  virtual std::string SituacaoTributariaDescricao(TnfseSituacaoTributaria t) = 0;
  virtual std::string ResponsavelRetencaoToStr(TnfseResponsavelRetencao t) = 0;
  virtual TnfseResponsavelRetencao StrToResponsavelRetencao(bool& Ok, const std::string& s) = 0;
  virtual std::string ResponsavelRetencaoDescricao(TnfseResponsavelRetencao t) = 0;
  // Natures have just the description here, with no conversion to or from a code beside it.
  virtual std::string NaturezaOperacaoDescricao(TnfseNaturezaOperacao t) = 0;
  virtual std::string TipoPessoaToStr(TTipoPessoa t) = 0;
  virtual TTipoPessoa StrToTipoPessoa(bool& Ok, const std::string& s) = 0;
  virtual std::string ExigibilidadeISSToStr(TnfseExigibilidadeISS t) = 0;
  virtual TnfseExigibilidadeISS StrToExigibilidadeISS(bool& Ok, const std::string& s) = 0;
  virtual std::string ExigibilidadeISSDescricao(TnfseExigibilidadeISS t) = 0;
  virtual std::string TipoRPSToStr(TTipoRPS t) = 0;
  virtual TTipoRPS StrToTipoRPS(bool& Ok, const std::string& s) = 0;
  virtual std::string SituacaoTribToStr(TSituacaoTrib t) = 0;
  virtual TSituacaoTrib StrToSituacaoTrib(bool& Ok, const std::string& s) = 0;
  virtual std::string TributacaoToStr(TTributacao t) = 0;
  virtual TTributacao StrToTributacao(bool& Ok, const std::string& s) = 0;
  virtual std::string TributacaoDescricao(TTributacao t) = 0;
  virtual std::string TipoDeducaoToStr(TTipoDeducao t) = 0;
  virtual TTipoDeducao StrToTipoDeducao(bool& Ok, const std::string& s) = 0;
  virtual std::string TipoTributacaoRPSToStr(TTipoTributacaoRPS t) = 0;
  virtual TTipoTributacaoRPS StrToTipoTributacaoRPS(bool& Ok, const std::string& s) = 0;
  virtual std::string CondicaoPagToStr(TnfseCondicaoPagamento t) = 0;
  virtual TnfseCondicaoPagamento StrToCondicaoPag(bool& Ok, const std::string& s) = 0;
  virtual std::string StatusRPSToStr(TStatusRPS t) = 0;
  virtual TStatusRPS StrToStatusRPS(bool& Ok, const std::string& s) = 0;
};

using INFSeXProviderRef = std::shared_ptr<INFSeXProvider>;

}  // namespace nfse::provider
