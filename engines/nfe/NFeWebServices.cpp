/*
 * Holds what NF-e and NFC-e service calls share, namely the service table, the address lookup, the
 * request version and the reset of answer fields, and builds the service-status query on it. Clear
 * returns an object to its table row and the configured environment and state. DefinirURL then
 * goes through LerServico to fill URL, Servico, SoapAction and VersaoServico, which the steps that
 * name the service and write the request read, so the lookup has to come before them.
 * TratarResposta copies the parsed answer into the object's fields, and the log text is made from
 * those fields.
 */
#include "engines/nfe/NFeWebServices.h"

#include "engines/core/DFeAuxiliar.h"
#include "engines/core/DFeDateTime.h"
#include "engines/core/DFeException.h"
#include "engines/core/DFeUtil.h"
#include "engines/core/comp/Configuracoes.h"
#include "engines/core/comp/ConsStatServ.h"
#include "engines/core/comp/DistDFeInt.h"
#include "engines/core/comp/Integrador.h"
#include "engines/core/comp/MotorDFe.h"
#include "engines/core/dfe/DfeKind.h"
#include "engines/core/ssl/DFeSSLUtil.h"
#include "engines/core/ssl/Signature.h"
#include "engines/nfe/ConfiguracoesNFe.h"
#include "engines/nfe/NFe.h"
#include "engines/nfe/NFeWebServicesUtil.h"
#include "platform/text/Numero.h"
#include "platform/text/Texto.h"

#include <cmath>
#include <cctype>
#include <cstdio>
#include <exception>
#include <zlib.h>

namespace nfe {

// Both tests compare exact codes, so the 0 that Clear leaves in cStat counts as neither processed
// nor cancelled.
bool CstatProcessado(int c) { return c == 100 || c == 110 || c == 150 || c == 301 || c == 302 || c == 303; }
bool CstatCancelada(int c) { return c == 101 || c == 135 || c == 151 || c == 155; }

// The exception for state 13 covers NFC-e at exactly 3.10: the same state gets true for NF-e at
// 3.10 and for NFC-e at 4.00. The last comparison relies on the version enumerators being declared
// in ascending order.
bool EhAutorizacao(TpcnVersaoDF versao, TpcnModeloDF modelo, int cUF) {
  if (modelo == moNFCe && versao == ve310) return cUF != 13;
  return versao >= ve310;
}

namespace wsutil {

std::string Versao2(double v) {
  return qv::text::NumeroFixo(v, 2);
}

// Takes the value of the first "versao=" in the text, with whichever quote character follows it.
// In versao="4.00" the quote is at offset 7 and the value starts at 8; the next same quote is at
// 12, so four characters are taken. A missing attribute, a text that ends right after the equals
// sign or an unclosed quote gives an empty string.
std::string AtributoVersao(const std::string& xml) {
  const auto p = xml.find("versao=");
  if (p == std::string::npos || p + 8 > xml.size()) return {};
  const char q = xml[p + 7];
  const auto f = xml.find(q, p + 8);
  return f == std::string::npos ? std::string() : xml.substr(p + 8, f - p - 8);
}

// A zero date means that no date was received, so it is logged as empty text and not as the
// calendar's day zero.
std::string DataLog(dfe::TDateTime d) {
  return d == 0 ? std::string() : dfe::FormatDateTime("dd/mm/yyyy hh:nn:ss", d);
}

std::string AmbienteLog(TpcnTipoAmbiente a) { return a == taProducao ? "1" : "2"; }

// Every entry gets a line break, the last one included, and an empty entry still takes up a line.
std::string Linhas(std::initializer_list<std::string> l) {
  std::string r;
  for (const auto& s : l) r += s + "\r\n";
  return r;
}

// Compression comes first because Base64 turns the binary result into text that can stand inside
// XML.
std::string GZipBase64(const std::string& dados) {
  try {
    return DFeSSLUtil::EncodeBase64(dfe::CompactarGZip(dados));
  } catch (const std::runtime_error& e) {
    // Rethrown as the engine's own exception type with the message kept; exceptions not derived
    // from std::runtime_error pass through unchanged.
    throw EDFeException(e.what());
  }
}

}  // namespace wsutil


// ---- Base -----------------------------------------------------------------------------------

const dfe::DfeServico kServicosNFe[11] = {
    {dfe::DfeChamada::StatusServico, stNFeStatusServico, LayNfeStatusServico, "ped-sta", "sta",
     {"nfeStatusServicoNF2Result", "NfeStatusServicoNFResult", "nfeResultMsg"}},
    {dfe::DfeChamada::Recepcao, stNFeRecepcao, LayNfeRecepcao, "env-lot", "rec",
     {"nfeAutorizacaoLoteResult", "nfeAutorizacaoResult", "nfeAutorizacaoLoteZipResult", "nfeResultMsg",
      "nfeResultMsgZip", "nfeRecepcaoLote2Result"}},
    {dfe::DfeChamada::RetRecepcao, stNFeRetRecepcao, LayNfeRetRecepcao, "ped-rec", "pro-rec",
     {"nfeRetAutorizacaoResult", "nfeRetAutorizacaoLoteResult", "nfeResultMsg", "nfeRetRecepcao2Result"}},
    {dfe::DfeChamada::Recibo, stNFeRecibo, LayNfeRetRecepcao, "ped-rec", "pro-rec",
     {"nfeRetAutorizacaoResult", "nfeRetAutorizacaoLoteResult", "nfeResultMsg", "nfeRetRecepcao2Result"}},
    {dfe::DfeChamada::Consulta, stNFeConsulta, LayNfeConsulta, "ped-sit", "sit",
     {"NfeConsultaNF2Result", "NfeConsultaNFResult", "nfeResultMsg"}},
    {dfe::DfeChamada::Inutilizacao, stNFeInutilizacao, LayNfeInutilizacao, "ped-inu", "inu",
     {"nfeInutilizacaoNF2Result", "nfeInutilizacaoNFResult", "nfeResultMsg"}},
    {dfe::DfeChamada::Evento, stNFeEvento, LayNFeEvento, "ped-eve", "eve",
     {"nfeRecepcaoEventoResult", "nfeRecepcaoEventoNFResult", "nfeResultMsg"}},
    {dfe::DfeChamada::ConsultaCadastro, stNFeCadastro, LayNfeCadastro, "ped-cad", "cad",
     {"consultaCadastroResult", "consultaCadastro2Result", "nfeResultMsg", "consultaCadastro4Result"}},
    {dfe::DfeChamada::Distribuicao, stDistDFeInt, LayDistDFeInt, "con-dist-dfe", "dist-dfe",
     {"nfeDistDFeInteresseResult", "nfeResultMsg"}},
    {dfe::DfeChamada::AdministrarCSC, stAdmCSCNFCe, LayAdministrarCSCNFCe, "ped-csc", "csc",
     {"cscNFCeResult", "nfeResultMsg"}},
    {dfe::DfeChamada::Generico, stEnvioWebService, LayNfeStatusServico, "", "", {}},
};

std::string INotaFiscalWS::DigestValue() { return NFe().signature().DigestValue; }

TNFeWebService::TNFeWebService(INFeWebServicesDono& ADono, const TServico& AServico)
    : DfeWebService(ADono, dfe::NFeKind, AServico), FDono(ADono), FConfNFe(ADono.ConfiguracoesNFe()) {
  Layout = static_cast<dfeConversaoNFe::TLayOut>(FServico.layout);
}

// The row is chosen by call and not by layout, because RetRecepcao and Recibo share one layout and
// a layout would not tell them apart.
TNFeWebService::TNFeWebService(INFeWebServicesDono& ADono, dfe::DfeChamada AChamada)
    : TNFeWebService(ADono, dfe::DfeServicoDe(kServicosNFe, AChamada)) {}

// Status and Layout go back to the table row, so a layout chosen during one call does not carry
// over to the next. Environment and state are read from the settings again, so a changed setting
// takes effect here.
void TNFeWebService::Clear() {
  DfeWebService::Clear();
  Status = static_cast<dfeConversaoNFe::TStatusMotorNFe>(FServico.status);
  Layout = static_cast<dfeConversaoNFe::TLayOut>(FServico.layout);
  versao.clear();
  verAplic.clear();
  xMotivo.clear();
  cStat = 0;
  dhRecbto = 0;
  tpAmb = FPConfiguracoes.WebServices().Ambiente;
  cUF = FPConfiguracoes.WebServices().UFCodigo();
}

double TNFeWebService::VersaoLayout() { return VersaoDFToDbl(FConfNFe.Geral().VersaoDF()); }

// With Salvar off nothing is saved. With it on, SalvarApenasNFeProcessadas narrows saving to
// documents already processed.
bool TNFeWebService::DeveSalvar(dfe::IDfeDocumentoWS& doc) {
  auto& arq = FConfNFe.Arquivos();
  return arq.Salvar && !(arq.SalvarApenasNFeProcessadas && !doc.Processada());
}

std::string TNFeWebService::Namespace() const { return FPDFeOwner.GetNameSpaceURI(); }

std::string TNFeWebService::VersaoTexto(double v) const { return wsutil::Versao2(v); }

// In the two SVC contingency modes the virtual authority's name takes the place of the state, and
// cUF is ignored. In other modes the state's abbreviation is the lookup key.
std::string TNFeWebService::UFChave(int cUF) const {
  const auto forma = FPConfiguracoes.Geral().FormaEmissao;
  if (forma == teSVCAN) return "SVC-AN";
  if (forma == teSVCRS) return "SVC-RS";
  return dfeAuxiliar::CodigoParaUF(cUF);
}

void TNFeWebService::LerServico(TpcnModeloDF modelo, const std::string& UF, TpcnTipoAmbiente amb, dfeConversaoNFe::TLayOut layout,
                                double versao) {
  // Emptied before the lookup so that no value of an earlier call survives.
  // TNFeStatusServico::DefinirServicoEAction depends on this, since from 4.00 on it fills in only
  // what is still empty.
  VersaoServico.clear();
  URL.clear();
  Servico.clear();
  SoapAction.clear();
  FPDFeOwner.LerServicoDeParams(ModeloDFToPrefixo(modelo), UF, amb, dfeConversaoNFe::LayOutToServico(layout), versao, URL, Servico,
                                SoapAction);
  VersaoServico = wsutil::Versao2(versao);
}

void TNFeWebService::DefinirURL() {
  auto& ws = FPConfiguracoes.WebServices();
  LerServico(FConfNFe.Geral().ModeloDF(), UFChave(ws.UFCodigo()), ws.Ambiente, Layout,
             VersaoDFToDbl(FConfNFe.Geral().VersaoDF()));
}

// Letters, digits, hyphen and underscore stay; dots, slashes and inner spaces are dropped, so
// "a/../b" becomes "ab". Different texts can therefore give the same name, and a text with none of
// the kept characters gives an empty one.
std::string NomeArquivoSeguro(const std::string& s) {
  std::string r;
  // The cast below is needed because isalnum is undefined for negative values, which bytes of
  // accented letters have where char is signed.
  for (const char c : std::string(qv::text::Apara(s)))
    if (std::isalnum(static_cast<unsigned char>(c)) || c == '-' || c == '_') r += c;
  return r;
}

std::string TNFeWebService::GerarVersaoDadosSoap() {
  // Looks the version up only when LerServico has not set it, then keeps it in VersaoServico, so
  // the envelope header and the request body carry the same version.
  if (VersaoServico.empty()) {
    auto& ws = FPConfiguracoes.WebServices();
    VersaoServico = wsutil::Versao2(FPDFeOwner.LerVersaoDeParams(ModeloDFToPrefixo(FConfNFe.Geral().ModeloDF()), ws.UF(),
                                                         ws.Ambiente, dfeConversaoNFe::LayOutToServico(Layout),
                                                         VersaoDFToDbl(FConfNFe.Geral().VersaoDF())));
  }
  return "<versaoDados>" + VersaoServico + "</versaoDados>";
}

void TNFeWebService::DefinirParamsIntegrador() {
  TDFeWebService::DefinirParamsIntegrador();
  // Set after the base call so that the model's name is the one that stands; without an Integrador
  // there is nothing to name.
  if (TIntegrador* i = FPDFeOwner.Integrador())
    i->NomeComponente = qv::text::Maiusculas(ModeloDFToPrefixo(FConfNFe.Geral().ModeloDF()));
}

void TNFeWebService::EnviarDados() {
  TIntegrador* integ = FPDFeOwner.Integrador();
  if (integ && FConfNFe.Geral().ModeloDF() == moNFe) {
    // NF-e traffic always goes straight to the authority; only NFC-e uses the Integrador.
    FPDFeOwner.SetIntegrador(nullptr);
    // The Integrador is detached only for the duration of this send. Both ways out must put it
    // back, or the component would go on without it for later NFC-e calls.
    try {
      TDFeWebService::EnviarDados();
    } catch (...) {
      FPDFeOwner.SetIntegrador(integ);
      throw;
    }
    FPDFeOwner.SetIntegrador(integ);
    return;
  }
  TDFeWebService::EnviarDados();
}

// The model in the access key wins over the configured one, so a key of the other model is still
// handled as what it is. An empty key or an unrecognised model falls back to the setting.
TpcnModeloDF TNFeWebService::ObterModeloPorChave(const std::string& AChave) {
  const std::string chave = std::string(qv::text::Apara(AChave));
  if (!chave.empty()) {
    bool ok = false;
    const TpcnModeloDF m = StrToModeloDF(ok, DFeUtil::ExtrairModeloChaveAcesso(chave));
    if (ok) return m;
  }
  return FConfNFe.Geral().ModeloDF();
}

std::string TNFeWebService::GerarMsgErroPadrao(const std::string& titulo, const std::exception&) const {
  return titulo + "\r\n- Inativo ou Inoperante tente novamente.";
}

// ---- Service status ---------------------------------------------------------------------------

TNFeStatusServico::TNFeStatusServico(INFeWebServicesDono& ADono)
    : TNFeWebService(ADono, dfe::DfeChamada::StatusServico) {
  // The base constructor sets only Layout, so this call gives Status and the header fields their
  // starting values. It is made here because a virtual call from the base constructor would not
  // reach this class's Clear.
  Clear();
}

void TNFeStatusServico::Clear() {
  TNFeWebService::Clear();
  xObs.clear();
  TMed = 0;
  dhRetorno = 0;
}

void TNFeStatusServico::DefinirServicoEAction() {
  const auto versaoDF = FConfNFe.Geral().VersaoDF();
  const std::string base = Namespace() + "/wsdl/";
  // Below 4.00 the names are fixed here and overwrite whatever the lookup found.
  if (versaoDF < ve400) {
    // This one combination uses the older service name, with an action that adds the method name;
    // the others below 4.00 use the service name itself as the action.
    if (FPConfiguracoes.WebServices().UFCodigo() == 29 && FConfNFe.Geral().ModeloDF() == moNFe && versaoDF == ve310 &&
        FPConfiguracoes.Geral().FormaEmissao == teNormal) {
      Servico = base + "NfeStatusServico";
      SoapAction = Servico + "/NfeStatusServicoNF";
    } else {
      Servico = base + "NfeStatusServico2";
      SoapAction = Servico;
    }
    return;
  }
  // From 4.00 on, names found by the lookup are kept. Servico must be settled first, because the
  // default action is built from it.
  if (Servico.empty()) Servico = base + "NFeStatusServico4";
  if (SoapAction.empty()) SoapAction = Servico + "/nfeStatusServicoNF";
}

void TNFeStatusServico::DefinirDadosMsg() {
  // VersaoServico must already be filled, as it becomes the version of the request.
  TConsStatServ cons(VersaoServico, "xmlns=\"" + Namespace() + "\"", "", true);
  cons.tpAmb = FPConfiguracoes.WebServices().Ambiente;
  cons.cUF = FPConfiguracoes.WebServices().UFCodigo();
  DadosMsg = cons.GerarXML();
}

bool TNFeStatusServico::TratarResposta() {
  TRetConsStatServ ret;
  ret.XmlRetorno = LerRetorno();
  ret.LerXml();
  versao = ret.versao;
  // The answer parser has its own environment type, so the value is mapped by hand; whatever is
  // not production becomes homologation.
  tpAmb = ret.tpAmb == XmlBase::TTipoAmbiente::taProducao ? taProducao : taHomologacao;
  verAplic = ret.verAplic;
  cStat = ret.cStat;
  xMotivo = ret.xMotivo;
  cUF = ret.cUF;
  TMed = ret.tMed;
  dhRetorno = ret.dhRetorno;
  xObs = ret.xObs;
  dhRecbto = ret.dhRecbto;
  // The check for an empty HostSVRS matters because find would match an empty text in every URL. A
  // zero date means the answer had none, so there is nothing to correct.
  if (!HostSVRS.empty() && URL.find(HostSVRS) != std::string::npos && ret.dhRecbto != 0) {
    const dfe::TDateTime agora = Relogio ? Relogio() : dfe::Agora();
    // Dates count in days, so the difference times 24 and 60 gives minutes. The tiny addition
    // keeps rounding from losing a minute: an hour stored as 59.9999999 truncates to 60, not 59.
    // With the clock at 10:00 and an answer of 11:00, 60 exceeds 50 and dhRecbto becomes 10:00; an
    // answer 50 minutes ahead is left alone.
    const double minutos = std::trunc((ret.dhRecbto - agora) * 24 * 60 + (ret.dhRecbto > agora ? 1e-6 : -1e-6));
    // Brazil keeps no daylight-saving time since 2019, so no state's answer falls in one.
    if (std::abs(minutos) > 50) dhRecbto = ret.dhRecbto - 1.0 / 24;
  }
  Msg = xMotivo + "\r\n" + xObs;
  auto& ws = FPConfiguracoes.WebServices();
  // An average time of 2 is stored as 2000. It goes into the settings, not into a field of this
  // object, and only when they allow the adjustment.
  if (ws.AjustaAguardaConsultaRet) ws.AguardarConsultaRet = static_cast<unsigned>(TMed) * 1000;
  // Only 107 counts as success. The fields are already filled by now, so the log shows the code
  // and reason of a refusal too.
  return cStat == 107;
}

std::string TNFeStatusServico::GerarMsgLog() {
  return wsutil::Linhas({"Versão Layout: " + versao + " ", "Ambiente: " + wsutil::AmbienteLog(tpAmb),
                 "Versão Aplicativo: " + verAplic + " ", "Status Código: " + std::to_string(cStat),
                 "Status Descrição: " + xMotivo, "UF: " + dfeAuxiliar::CodigoParaUF(cUF),
                 "Recebimento: " + wsutil::DataLog(dhRecbto), "Tempo Médio: " + std::to_string(TMed),
                 "Retorno: " + wsutil::DataLog(dhRetorno), "Observação: " + xObs});
}

std::string TNFeStatusServico::GerarMsgErro(const std::exception&) {
  return "WebService Consulta Status serviço:\r\n- Inativo ou Inoperante tente novamente.";
}

}  // namespace nfe
