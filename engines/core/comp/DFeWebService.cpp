/*
 * Runs one web service call from address to saved answer, with the steps as virtual methods that a
 * concrete service replaces. Text moves through shared fields: DadosMsg is the request body,
 * EnvelopeSoap wraps it, RetornoWS receives the raw reply, and RetWS is meant for the part that
 * TratarResposta extracts. Several base steps only raise an error, which makes them mandatory
 * overrides. Configuration, logging, file writing and the secure connection come from the owner
 * engine, and its hooks can take over or retry the transmission.
 */
#include "engines/core/comp/DFeWebService.h"

#include "engines/core/DFeAuxiliar.h"
#include "engines/core/DFeDateTime.h"
#include "engines/core/DFeException.h"
#include "engines/core/DFeUtil.h"
#include "engines/core/Gerador.h"
#include "engines/core/comp/Configuracoes.h"
#include "engines/core/comp/Integrador.h"
#include "engines/core/comp/MotorDFe.h"
#include "engines/core/ssl/DFeSSL.h"
#include "engines/core/ssl/DFeSSLUtil.h"
#include "platform/text/Texto.h"

#include <chrono>
#include <ctime>
#include <filesystem>
#include <iostream>

namespace dfe {

namespace detail_webservice {

// An empty type counts as XML, so a service that leaves MimeType unset still gets the XML
// declaration in EnviarDados.
bool ContemXml(const std::string& mime) {
  return mime.empty() || qv::text::Minusculas(mime).find("xml") != std::string::npos;
}

bool DeclaraUtf8(const std::string& s) {
  // Fifty characters are enough for the usual declaration, which takes 38 with version 1.0 and
  // UTF-8; text further on cannot match by chance.
  const std::string ini = qv::text::Minusculas(s.substr(0, 50));
  const auto enc = ini.find("encoding");
  return enc != std::string::npos && ini.find("utf-8", enc) != std::string::npos;
}

// Strict Base64: a multiple of four characters from the alphabet, at most two "=" at the end.
bool EhBase64(const std::string& s) {
  if (s.empty() || s.size() % 4 != 0) return false;
  std::size_t iguais = 0;
  for (std::size_t i = 0; i < s.size(); ++i) {
    const char c = s[i];
    if (c == '=') {
      ++iguais;
      continue;
    }
    // Once an equals sign is seen nothing else may follow: "QUI=" passes, "QQ=A" stops at the A.
    if (iguais > 0) return false;
    if (!std::isalnum(static_cast<unsigned char>(c)) && c != '+' && c != '/') return false;
  }
  return iguais <= 2;
}

// The day is that of the machine's local time zone. The text takes ten characters plus the
// terminator, within the buffer.
std::string DataBR(TDFeDateTime t) {
  const std::time_t tt = std::chrono::system_clock::to_time_t(t);
  std::tm local{};
  localtime_r(&tt, &local);
  char buf[16];
  std::strftime(buf, sizeof buf, "%d/%m/%Y", &local);
  return buf;
}

}  // namespace detail_webservice

using namespace detail_webservice;

// The service keeps references to the engine and its configuration, so the engine must outlive it.
// Clear is called with its class name because an override in a derived class cannot run during
// this constructor.
TDFeWebService::TDFeWebService(TMotorDFe& AOwner) : FPDFeOwner(AOwner), FPConfiguracoes(AOwner.Configuracoes()) {
  TDFeWebService::Clear();
}

void TDFeWebService::Clear() {
  DadosMsg.clear();
  RetornoWS.clear();
  RetWS.clear();
  Msg.clear();
  if (TIntegrador* i = FPDFeOwner.Integrador()) i->Clear();
}

void TDFeWebService::ExibirMensagem(const std::string& Msg) {
  if (OnExibirMensagem)
    OnExibirMensagem(Msg);
  else
    std::cerr << Msg << '\n';
}

void TDFeWebService::FazerLog(const std::string& AMsg, bool Exibir) {
  if (AMsg.empty()) return;
  // The engine gets the line first. It is shown here only if the engine did not handle it, the
  // caller asked for display and Visualizar is on.
  const bool tratado = FPDFeOwner.FazerLog(AMsg);
  if (!tratado && Exibir && FPConfiguracoes.WebServices().Visualizar) ExibirMensagem(AMsg);
}

void TDFeWebService::GerarException(const std::string& AMsg, const std::exception* E) {
  FPDFeOwner.GerarException(AMsg, E);
}

void TDFeWebService::ConfereProcessado(const std::string& modelo, const std::string& chave, const std::string& xml) {
  FPDFeOwner.ConfereProcessado("proc" + modelo + "_v" + VersaoServico + ".xsd", chave, xml);
}

void TDFeWebService::AjustarOpcoes(TGeradorOpcoes& Opcoes) {
  auto& geral = FPConfiguracoes.Geral();
  Opcoes.FormatoAlerta = geral.FormatoAlerta();
  Opcoes.RetirarAcentos = geral.RetirarAcentos;
  Opcoes.RetirarEspacos = geral.RetirarEspacos;
  Opcoes.IdentarXML = geral.IdentarXML;
  Opcoes.QuebraLinha = FPConfiguracoes.WebServices().QuebradeLinha;
  // Unlike the lines above, this changes the time zone setting behind ObterTimeZoneConf, not the
  // options object passed in.
  dfeAuxiliar::ObterTimeZoneConf().Assign(FPConfiguracoes.WebServices().TimeZoneConf);
}

bool TDFeWebService::Executar() {
  FazerLog("Inicio " + ClassName(), false);
  // Outside the try block: if preparation fails, FinalizarServico does not run, so an override of
  // PrepararServico must release what it took before raising.
  PrepararServico();
  bool resultado = false;
  try {
    DefinirDadosMsg();
    if (FPDFeOwner.Integrador()) DefinirParamsIntegrador();
    // Must come after DefinirDadosMsg, because the envelope copies DadosMsg; a later change to the
    // body would not be sent.
    DefinirEnvelopeSoap();
    SalvarEnvio();
    try {
      EnviarDados();
      try {
        resultado = TratarResposta();
      } catch (...) {
        // The answer is logged and saved before the error goes on, so a reply that could not be
        // read is still kept on disk when saving is on.
        FazerLog(GerarMsgLog(), true);
        SalvarResposta();
        throw;
      }
      FazerLog(GerarMsgLog(), true);
      SalvarResposta();
    } catch (const std::exception& e) {
      resultado = false;
      // Standard exceptions from sending or reading are raised again through the engine with the
      // service's own message. Other thrown types pass to the outer handler unchanged.
      GerarException(GerarMsgErro(e), &e);
    }
  } catch (...) {
    FinalizarServico();
    throw;
  }
  FinalizarServico();
  return resultado;
}

void TDFeWebService::PrepararServico() {
  Clear();
  DefinirURL();
  if (URL.empty()) GerarException("URL não definida para: " + ClassName());
  DefinirServicoEAction();
  if (Servico.empty()) GerarException("Serviço não definido para: " + ClassName());
  if (SoapAction.empty()) GerarException("SoapAction não definido para: " + ClassName());
  // An asterisk lets a service state that it has no action: it passes the check for an empty value
  // above and is then cleared before sending.
  if (SoapAction == "*") SoapAction.clear();
}

void TDFeWebService::DefinirServicoEAction() {
  Servico.clear();
  SoapAction.clear();
  GerarException("DefinirServicoEAction não implementado para: " + ClassName());
}

void TDFeWebService::DefinirURL() { GerarException("DefinirURL não implementado para: " + ClassName()); }

void TDFeWebService::DefinirDadosMsg() {
  DadosMsg.clear();
  GerarException("DefinirDadosMsg não implementado para: " + ClassName());
}

void TDFeWebService::DefinirParamsIntegrador() {
  TIntegrador* i = FPDFeOwner.Integrador();
  if (!i) return;
  // The list is rebuilt for each call; EnviarDados later adds the envelope as the "dados=" entry.
  i->Clear();
  i->Parametros().push_back("versaoDados=" + VersaoServico);
  i->Parametros().push_back("cUF=" + std::to_string(FPConfiguracoes.WebServices().UFCodigo()));
}

void TDFeWebService::DefinirEnvelopeSoap() {
  // SoapVersion serves as the namespace prefix, so it must match one declared in
  // SoapEnvelopeAtributtes, as the default soap12 does. An empty HeaderElement leaves the whole
  // header out.
  const std::string& P = SoapVersion;
  std::string s = "<" + P + ":Envelope " + SoapEnvelopeAtributtes + ">";
  if (!HeaderElement.empty())
    s += "<" + P + ":Header><" + HeaderElement + " xmlns=\"" + Servico + "\">" + GerarCabecalhoSoap() + "</" +
         HeaderElement + "></" + P + ":Header>";
  s += "<" + P + ":Body><" + BodyElement + " xmlns=\"" + Servico + "\">" + DadosMsg + "</" + BodyElement + "></" + P +
       ":Body>";
  s += "</" + P + ":Envelope>";
  EnvelopeSoap = std::move(s);
}

void TDFeWebService::SalvarEnvio() {
  if (ArqEnv.empty()) return;
  // Taken once so that the body and envelope files share a prefix. Geral.Salvar controls the body
  // and WebServices.Salvar the envelope, independently; an empty ArqEnv turns both off.
  const std::string prefixo = GerarPrefixoArquivo();
  if (FPConfiguracoes.Geral().Salvar)
    FPDFeOwner.Gravar(prefixo + "-" + ArqEnv + ".xml", DadosMsg, "", DFeUtil::XmlEstaAssinado(DadosMsg));
  if (FPConfiguracoes.WebServices().Salvar)
    FPDFeOwner.Gravar(prefixo + "-" + ArqEnv + "-soap.xml", EnvelopeSoap, "",
                      DFeUtil::XmlEstaAssinado(EnvelopeSoap));
}

void TDFeWebService::SalvarResposta() {
  if (ArqResp.empty()) return;
  const std::string prefixo = GerarPrefixoArquivo();
  // RetWS is empty here if TratarResposta failed before extracting it; the raw reply in RetornoWS
  // is then what remains to look at.
  if (FPConfiguracoes.Geral().Salvar) FPDFeOwner.Gravar(prefixo + "-" + ArqResp + ".xml", RetWS, "", true);
  if (FPConfiguracoes.WebServices().Salvar)
    FPDFeOwner.Gravar(prefixo + "-" + ArqResp + "-soap.xml", RetornoWS, "", true);
}

void TDFeWebService::EnviarDados() {
  RetWS.clear();
  RetornoWS.clear();
  auto& cert = FPConfiguracoes.Certificados();
  TDFeSSL& ssl = FPDFeOwner.SSL();
  if ((!cert.NumeroSerie().empty() || !cert.DadosPFX().empty() || !cert.ArquivoPFX().empty()) &&
      cert.VerificarValidade) {
    const TDFeDateTime venc = ssl.CertDataVenc();
    // Instants are compared, not days, so a certificate that expires later today still passes. The
    // check runs only when a certificate is configured and VerificarValidade is on.
    if (std::chrono::system_clock::now() > venc)
      throw EDFeException("Data de Validade do Certificado já expirou: " + DataBR(venc));
  }

  // The declaration is added to a copy, so EnvelopeSoap keeps the text that SalvarEnvio saved. A
  // signed envelope is left as it is.
  std::string envelope = EnvelopeSoap;
  if (ContemXml(MimeType) && !envelope.empty() && !DFeUtil::XmlEstaAssinado(envelope) && !DeclaraUtf8(envelope))
    envelope = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>" + envelope;

  bool retentar = false;
  do {
    retentar = false;
    bool tratado = false;
    // Reset on every round, so a retry cannot end with text or codes left from the attempt before.
    RetWS.clear();
    RetornoWS.clear();
    int httpResultCode = 0;
    int internalErrorCode = 0;
    try {
      // One route is used per attempt: the program's OnTransmit hook first, then the integrator,
      // and the direct connection when neither is present.
      if (FPDFeOwner.OnTransmit) {
        FPDFeOwner.OnTransmit(envelope, URL, SoapAction, MimeType, RetornoWS, httpResultCode, internalErrorCode);
        if (internalErrorCode != 0) throw EDFeException("Erro ao Transmitir");
      } else if (TIntegrador* integ = FPDFeOwner.Integrador()) {
        auto& params = integ->Parametros();
        // On a retry the list still holds the previous entry; removing it keeps exactly one
        // "dados=" in the request.
        std::erase_if(params, [](const std::string& p) { return p.starts_with("dados="); });
        params.push_back("dados=" + DFeSSLUtil::EncodeBase64(envelope));
        integ->Enviar(true);
        const auto& r = integ->Respostas();
        // The reply is the seventh field. With three to six fields the third is raised as the
        // error text, and fewer count as an invalid answer. A reply that is plain XML fails the
        // Base64 test and is taken as it stands.
        if (r.size() >= 7) {
          const std::string campo = r[6];
          RetornoWS = EhBase64(campo) ? DFeSSLUtil::DecodeBase64(campo) : campo;
        } else if (r.size() >= 3) {
          throw EDFeException(r[2]);
        } else {
          throw EDFeException("Resposta do Integrador inválida");
        }
      } else {
        try {
          RetornoWS = ssl.Enviar(envelope, URL, SoapAction, MimeType, AuthorizationHeader, ValidateReturnCode);
        } catch (...) {
          // The codes are copied before the exception goes on, because OnTransmitError receives
          // them below.
          httpResultCode = ssl.HTTPResultCode();
          internalErrorCode = ssl.InternalErrorCode();
          throw;
        }
        httpResultCode = ssl.HTTPResultCode();
        internalErrorCode = ssl.InternalErrorCode();
      }
    } catch (...) {
      // The hook may set either flag. Retentar repeats the send; tratado alone ends the loop with
      // an empty RetornoWS and no exception; with neither, or without a hook, the error goes on to
      // Executar.
      if (FPDFeOwner.OnTransmitError)
        FPDFeOwner.OnTransmitError(httpResultCode, internalErrorCode, URL, envelope, SoapAction, retentar, tratado);
      if (!retentar && !tratado) throw;
      if (!retentar) RetornoWS.clear();
    }
  } while (retentar);
}

bool TDFeWebService::TratarResposta() {
  GerarException("TratarResposta não implementado para: " + ClassName());
  return false;
}

void TDFeWebService::VerificarSemResposta() {
  if (!RetWS.empty()) return;
  std::string m = "Erro ao obter resposta do webservice.";
  // The raw reply is attached so that the message shows what the server sent when no usable part
  // was extracted.
  if (!RetornoWS.empty()) m += "\r\n" + RetornoWS;
  throw EDFeException(m);
}

std::string TDFeWebService::ObterURLWSDL() { return FPDFeOwner.GetNameSpaceURI() + "/wsdl/"; }

void TDFeWebService::AssinarXML(const std::string& AXML, const std::string& docElement,
                                const std::string& infElement, const std::string& MsgErro,
                                const std::string& SignatureNode, const std::string& SelectionNamespaces,
                                const std::string& IdSignature) {
  try {
    // The signed text becomes the request body. If signing raises, the assignment does not happen
    // and DadosMsg keeps its earlier content.
    DadosMsg = FPDFeOwner.SSL().Assinar(AXML, docElement, infElement, SignatureNode, SelectionNamespaces,
                                        IdSignature, "", "");
  } catch (const std::exception& e) {
    if (MsgErro.empty())
      GerarException(e.what());
    else
      GerarException(MsgErro, &e);
  }
}

// The version part has no default, so a service with a header must override either
// GerarVersaoDadosSoap or this method.
std::string TDFeWebService::GerarCabecalhoSoap() { return GerarUFSoap() + GerarVersaoDadosSoap(); }

std::string TDFeWebService::GerarVersaoDadosSoap() {
  GerarException("GerarVersaoDadosSoap não implementado para: " + ClassName());
  return {};
}

std::string TDFeWebService::GerarUFSoap() {
  return "<cUF>" + std::to_string(FPConfiguracoes.WebServices().UFCodigo()) + "</cUF>";
}

// Called separately for the request and the answer, so the two file names of one call can differ
// by the seconds it took.
std::string TDFeWebService::GerarPrefixoArquivo() { return dfe::FormatDateTime("yyyymmddhhnnss", dfe::Agora()); }

}  // namespace dfe
