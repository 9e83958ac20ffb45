/*
 * Sends a batch of invoices for authorisation and, when the service answers with a receipt,
 * queries that receipt until the result is known. TNFeRecepcao builds the batch from the loaded
 * invoices and reads either a receipt or, in synchronous mode, the protocol itself.
 * TNFeRetRecepcao polls with the receipt number and hands each protocol to its invoice. Both fix
 * FVersaoDF in PrepararServico before the URL, service name and message are worked out, and both
 * attach protocols through the shared AnexarProtocolo, finding the invoice by its access key.
 */
#include "engines/nfe/NFeWebServices.h"

#include "engines/core/DFeAuxiliar.h"
#include "engines/core/DFeException.h"
#include "engines/core/Leitor.h"
#include "engines/core/comp/Configuracoes.h"
#include "engines/core/comp/ConsReciDFe.h"
#include "engines/core/comp/MotorDFe.h"
#include "engines/core/dfe/DfeCallFamily.h"
#include "engines/core/dfe/DfeKind.h"
#include "engines/core/ssl/Signature.h"
#include "engines/nfe/ConfiguracoesNFe.h"
#include "engines/nfe/NFe.h"
#include "engines/nfe/NFeWebServicesUtil.h"
#include "engines/nfe/ProcNFe.h"
#include "engines/nfe/RetConsSitNFe.h"
#include "engines/nfe/RetEnvNFe.h"
#include "platform/text/Documentos.h"
#include "platform/text/Texto.h"

#include <chrono>
#include <filesystem>
#include <thread>

namespace nfe {


namespace detail_envio {

// Replaces each occurrence of de in s, ignoring letter case. The search runs on upper-cased
// copies, so a position found there is valid in s only while upper-casing keeps the length. de
// must not be empty: an empty needle matches at every position and the loop would not end.
std::string SubstituirSemCaixa(std::string s, const std::string& de, const std::string& para) {
  const std::string minusculo = qv::text::Maiusculas(de);
  std::size_t pos = 0;
  while (true) {
    const std::string maiusculas = qv::text::Maiusculas(s);
    const auto p = maiusculas.find(minusculo, pos);
    if (p == std::string::npos) return s;
    s.replace(p, de.size(), para);
    // Continues after the inserted text, so a replacement that contains de is not matched again.
    // In "<retEnviNFe>" the match is at 1, and after inserting the 13 characters of
    // "retConsSitNFe" the search resumes at 14.
    pos = p + para.size();
  }
}

}  // namespace detail_envio

using namespace detail_envio;

// ---- Shared by the invoice services ----------------------------------------------------------

TpcnVersaoDF TNFeWebService::VersaoDoLote() {
  // The first invoice decides the version for the whole batch; the configured version counts only
  // when the list is empty.
  auto& notas = FDono.NotasFiscais();
  if (notas.Count() == 0) return FConfNFe.Geral().VersaoDF();
  bool ok = false;
  return NumeroToVersaoDF(ok, notas.Item(0).NFe().infNFe.Versao);
}

// Gives null when no invoice has the key, and the callers test for that.
INotaFiscalWS* TNFeWebService::NotaPorChave(const std::string& AChave) {
  // The container's documents are its invoices.
  return static_cast<INotaFiscalWS*>(DocumentoPorChave(AChave));
}

// The base class receives the copying of the protocol fields as a callback. The callback captures
// nota and p by reference, so it must not be kept beyond this call.
void TNFeWebService::AnexarProtocolo(INotaFiscalWS& nota, const TDadosProtocoloWS& p) {
  DfeWebService::AnexarProtocolo(nota, p.digVal, p.cStat, p.XML,
                                 [&] { wsutil::CopiarProtocolo(p, nota.NFe().procNFe()); });
}

// ---- Sending a batch --------------------------------------------------------------------------

TNFeRecepcao::TNFeRecepcao(INFeWebServicesDono& ADono)
    : TNFeWebService(ADono, dfe::DfeChamada::Recepcao) {
  Clear();
}
TNFeRecepcao::~TNFeRecepcao() = default;

void TNFeRecepcao::Clear() {
  TNFeWebService::Clear();
  Recibo.clear();
  Protocolo.clear();
  TMed = 0;
  // One parser for each answer format; LeituraAssincrona decides which of them TratarResposta
  // fills.
  FRetSinc = std::make_unique<TRetConsSitNFe>();
  FRetAsync = std::make_unique<TretEnvNFe>();
}

void TNFeRecepcao::PrepararServico() {
  // Must come first: the URL, the service name, the message and the choice of answer format all
  // depend on FVersaoDF.
  FVersaoDF = VersaoDoLote();
  const std::size_t n = FDono.NotasFiscais().Count();
  const bool nfce = FConfNFe.Geral().ModeloDF() == moNFCe;
  // The NFC-e limit used below is the synchronous one, so the mode is forced to match, whatever
  // the caller had set.
  if (nfce) Sincrono = true;
  // The batch limits are the kind's: an NFC-e goes alone, NF-e up to the asynchronous batch.
  const dfe::DfeKind& tipo = nfce ? dfe::NFCeKind : dfe::NFeKind;
  const std::size_t maximo = static_cast<std::size_t>(nfce ? tipo.maxDocsSync : tipo.maxDocsAsync);
  // Checked before the base class prepares the service, so an oversized batch is reported before
  // that work starts. A batch of exactly the maximum passes.
  if (n > maximo) {
    const std::string nome(tipo.caption);
    GerarException("ERRO: Conjunto de " + nome + " transmitidas (máximo de " + std::to_string(maximo) + " " + nome +
                   ") excedido. Quantidade atual: " + std::to_string(n));
  }
  TNFeWebService::PrepararServico();
  HeaderElement = dfe::DfeSoapHeaderElement(dfe::NFeKind, VersaoDFToDbl(FVersaoDF));
}

TpcnTipoAmbiente TNFeWebService::DefinirURLDoLote(TpcnVersaoDF versao, dfeConversaoNFe::TLayOut autorizacao,
                                                  dfeConversaoNFe::TLayOut recepcao) {
  auto& ws = FPConfiguracoes.WebServices();
  auto& notas = FDono.NotasFiscais();
  TpcnModeloDF modelo = FConfNFe.Geral().ModeloDF();
  int uf = ws.UFCodigo();
  // With invoices loaded, model and state come from the first one instead of the configuration.
  // Its environment must equal the configured one, so the value returned at the end is right for
  // both.
  if (notas.Count() > 0) {
    TNFe& primeira = notas.Item(0).NFe();
    bool ok = false;
    modelo = StrToModeloDF(ok, std::to_string(primeira.Ide.modelo));
    uf = primeira.Ide.cUF;
    if (primeira.Ide.tpAmb != ws.Ambiente)
      throw EDFeException(
          "Ambiente do XML (tpAmb) é diferente do configurado no Componente "
          "(Configuracoes.WebServices.Ambiente)");
  }
  // The caller supplies two layouts and EhAutorizacao picks one by version, model and state.
  // Layout is stored because DefinirServicoEAction and DefinirDadosMsg branch on it later.
  Layout = EhAutorizacao(versao, modelo, uf) ? autorizacao : recepcao;
  LerServico(modelo, UFChave(uf), ws.Ambiente, Layout, VersaoDFToDbl(versao));
  return ws.Ambiente;
}

void TNFeRecepcao::DefinirURL() {
  TpAmb = DefinirURLDoLote(FVersaoDF, dfeConversaoNFe::LayNfeAutorizacao, dfeConversaoNFe::LayNfeRecepcao);
}

void TNFeRecepcao::DefinirServicoEAction() {
  const std::string base = Namespace() + "/wsdl/";
  if (FVersaoDF >= ve400) {
    if (Servico.empty()) Servico = base + "NFeAutorizacao4";
    if (SoapAction.empty()) SoapAction = Servico + "/nfeAutorizacaoLote";
  } else if (Layout == dfeConversaoNFe::LayNfeAutorizacao) {
    Servico = base + "NfeAutorizacao";
    SoapAction = Servico;
  } else {
    Servico = base + "NfeRecepcao2";
    SoapAction = Servico;
  }
  // The suffix goes onto the finished action, so this has to follow the choice above. Below ve400,
  // NfeAutorizacao becomes NfeAutorizacaoLoteZip; from ve400 on, the default action ends in
  // nfeAutorizacaoLoteZIP.
  if (Zipado) {
    SoapAction += FVersaoDF >= ve400 ? "ZIP" : "LoteZip";
    BodyElement = "nfeDadosMsgZip";
  } else {
    BodyElement = "nfeDadosMsg";
  }
}

void TNFeRecepcao::DefinirDadosMsg() {
  std::string indSinc;
  // One matching condition is enough for indSinc to be sent. When none holds, the element is left
  // out altogether, not sent as 0.
  if (Layout == dfeConversaoNFe::LayNfeAutorizacao || FConfNFe.Geral().ModeloDF() == moNFCe || FVersaoDF >= ve310)
    indSinc = std::string("<indSinc>") + (Sincrono ? "1" : "0") + "</indSinc>";
  std::string notas;
  auto& c = FDono.NotasFiscais();
  for (std::size_t i = 0; i < c.Count(); ++i) {
    const std::string xml = c.Item(i).XMLAssinado();
    // Cuts out just the NFe element, dropping a declaration or wrapper around it. The search is
    // case-sensitive, so an nfeProc root is passed over. The 6 is the length of the closing tag:
    // from 38 to a closing tag at 500, 468 characters are taken.
    const auto ini = xml.find("<NFe");
    const auto fim = ini == std::string::npos ? std::string::npos : xml.find("</NFe>", ini);
    if (fim != std::string::npos) notas += xml.substr(ini, fim + 6 - ini);
  }
  DadosMsg = "<enviNFe xmlns=\"" + Namespace() + "\" versao=\"" + VersaoServico + "\"><idLote>" +
             std::string(qv::text::Apara(Lote)) + "</idLote>" + indSinc + notas + "</enviNFe>";
  if (Zipado) DadosMsg = wsutil::GZipBase64("<?xml version=\"1.0\" encoding=\"UTF-8\"?>" + DadosMsg);
  // Measured after compression, so a zipped batch is judged by its Base64 text. The limit is 500
  // times 1024 bytes: 512000 passes and 512001 is refused, though the message then shows 500 KB
  // because the division drops the remainder.
  if (DadosMsg.size() > 512000)
    GerarException("Tamanho do XML de Dados superior a 500 KB. Tamanho atual: " +
                   std::to_string(DadosMsg.size() / 1024) + " KB");
  // With no receipt, GerarPrefixoArquivo names files after Lote until TratarResposta reads a new
  // one.
  Recibo.clear();
}

// An NF-e below ve310 is read as asynchronous even when Sincrono is set. TratarResposta,
// GerarMsgLog and GerarPrefixoArquivo all ask here, so they agree on which answer object was
// filled.
bool TNFeRecepcao::LeituraAssincrona() {
  return (FConfNFe.Geral().ModeloDF() == moNFe && FVersaoDF < ve310) || !Sincrono;
}

bool TNFeRecepcao::TratarResposta() {
  std::string texto = LerRetorno();
  if (LeituraAssincrona()) {
    TretEnvNFe& r = *FRetAsync;
    r.Leitor().Arquivo = texto;
    r.LerXml();
    versao = r.versao;
    TpAmb = r.tpAmb;
    verAplic = r.verAplic;
    cStat = r.cStat;
    xMotivo = r.xMotivo;
    cUF = r.cUF;
    dhRecbto = r.infRec().dhRecbto;
    TMed = r.infRec().tMed;
    Recibo = std::string(qv::text::Apara(r.infRec().nRec));
    Msg = xMotivo;
    return cStat == 103;
  }

  // Both possible roots are renamed to the one TRetConsSitNFe is given to parse, so a single
  // reader serves either reply. The rename covers closing tags too, as it replaces each
  // occurrence.
  if (qv::text::ContemSemCaixa(texto, "retEnviNFe"))
    texto = SubstituirSemCaixa(texto, "retEnviNFe", "retConsSitNFe");
  else if (qv::text::ContemSemCaixa(texto, "retConsReciNFe"))
    texto = SubstituirSemCaixa(texto, "retConsReciNFe", "retConsSitNFe");
  TRetConsSitNFe& r = *FRetSinc;
  r.Leitor().Arquivo = texto;
  r.LerXml();
  TProcNFe& prot = r.protNFe();
  versao = r.versao;
  TpAmb = r.tpAmb;
  verAplic = r.verAplic;
  cUF = r.cUF;
  Recibo = std::string(qv::text::Apara(r.nRec));
  dhRecbto = r.dhRecbto;
  // The protocol's own status and reason take precedence, and those of the batch are the fallback
  // when the protocol brought none.
  cStat = prot.cStat > 0 ? prot.cStat : r.cStat;
  xMotivo = !prot.xMotivo.empty() ? prot.xMotivo : r.xMotivo;
  Msg = xMotivo;
  // Tests r.cStat rather than the member, which may already hold the protocol's status. With 104
  // for the batch and a protocol status that is not processed, the result is false and no invoice
  // is changed.
  if (r.cStat != 104 || !CstatProcessado(prot.cStat)) return false;
  Protocolo = prot.nProt;
  // A protocol whose key matches no loaded invoice is not attached, yet the call still returns
  // true and Protocolo is kept.
  if (INotaFiscalWS* nota = NotaPorChave(prot.chNFe)) {
    TDadosProtocoloWS d;
    d.tpAmb = r.tpAmb;
    d.verAplic = r.verAplic;
    d.chNFe = prot.chNFe;
    d.dhRecbto = prot.dhRecbto;
    d.nProt = prot.nProt;
    d.digVal = prot.digVal;
    d.cStat = prot.cStat;
    d.xMotivo = prot.xMotivo;
    d.cMsg = prot.cMsg;
    d.xMsg = prot.xMsg;
    d.XML = r.XMLprotNFe;
    AnexarProtocolo(*nota, d);
  }
  return true;
}

std::string TNFeRecepcao::GerarMsgLog() {
  if (!LeituraAssincrona())
    return wsutil::Linhas({"Versão Layout: " + versao + " ", "Ambiente: " + wsutil::AmbienteLog(TpAmb) + " ",
                   "Versão Aplicativo: " + verAplic + " ", "Status Código: " + std::to_string(cStat) + " ",
                   "Status Descrição: " + xMotivo + " ", "UF: " + dfeAuxiliar::CodigoParaUF(cUF) + " ",
                   "dhRecbto: " + wsutil::DataLog(dhRecbto) + " ", "chNFe: " + FRetSinc->chNfe + " "});
  return wsutil::Linhas({"Versão Layout: " + versao + " ", "Ambiente: " + wsutil::AmbienteLog(TpAmb) + " ",
                 "Versão Aplicativo: " + verAplic + " ", "Status Código: " + std::to_string(cStat) + " ",
                 "Status Descrição: " + xMotivo + " ", "UF: " + dfeAuxiliar::CodigoParaUF(cUF) + " ",
                 "Recibo: " + Recibo + " ", "Recebimento: " + wsutil::DataLog(dhRecbto) + " ",
                 "Tempo Médio: " + std::to_string(TMed) + " "});
}

std::string TNFeRecepcao::GerarMsgErro(const std::exception& E) {
  return GerarMsgErroPadrao("WebService Retorno de Recepção de NF-e:", E);
}

// Also sets ArqResp in synchronous mode, so the response file's name depends on whether a receipt
// has arrived. In asynchronous mode ArqResp is left alone.
std::string TNFeRecepcao::GerarPrefixoArquivo() {
  if (LeituraAssincrona()) return NomeArquivoSeguro(Lote);
  if (!Recibo.empty()) {
    ArqResp = "pro-rec";
    return NomeArquivoSeguro(Recibo);
  }
  ArqResp = "pro-lot";
  return NomeArquivoSeguro(Lote);
}

// ---- Receipt query ----------------------------------------------------------------------------

TNFeRetRecepcao::TNFeRetRecepcao(INFeWebServicesDono& ADono, bool AAnexar)
    : TNFeWebService(ADono, AAnexar ? dfe::DfeChamada::RetRecepcao : dfe::DfeChamada::Recibo),
      FAnexar(AAnexar) {
  // FAnexar is already initialised here, and FRetorno is still null, so this first Clear skips the
  // reset of invoices.
  Clear();
}
TNFeRetRecepcao::~TNFeRetRecepcao() = default;

void TNFeRetRecepcao::Clear() {
  TNFeWebService::Clear();
  xMsg.clear();
  cMsg = 0;
  // Has to run before FRetorno is replaced below, because the old answer supplies the keys of the
  // invoices to reset. Invoices it did not mention keep their protocol data.
  if (FAnexar && FRetorno) {
    // A new query must not leave the invoices holding the protocols of the previous answer.
    for (std::size_t i = 0; i < FRetorno->ProtDFe.Count(); ++i)
      if (INotaFiscalWS* nota = NotaPorChave(FRetorno->ProtDFe[i].chDFe)) {
        TProcNFe& p = nota->NFe().procNFe();
        p.verAplic.clear();
        p.chNFe.clear();
        p.dhRecbto = 0;
        p.nProt.clear();
        p.digVal.clear();
        p.cStat = 0;
        p.xMotivo.clear();
        p.cMsg = 0;
        p.xMsg.clear();
      }
  }
  FRetorno = std::make_unique<TRetConsReciDFe>("NFe");
}

void TNFeRetRecepcao::PrepararServico() {
  FVersaoDF = VersaoDoLote();
  TNFeWebService::PrepararServico();
  HeaderElement = dfe::DfeSoapHeaderElement(dfe::NFeKind, VersaoDFToDbl(FVersaoDF));
}

void TNFeRetRecepcao::DefinirURL() {
  TpAmb = DefinirURLDoLote(FVersaoDF, dfeConversaoNFe::LayNfeRetAutorizacao, dfeConversaoNFe::LayNfeRetRecepcao);
}

void TNFeRetRecepcao::DefinirServicoEAction() {
  const std::string base = Namespace() + "/wsdl/";
  if (FVersaoDF >= ve400) {
    if (Servico.empty()) Servico = base + "NFeRetAutorizacao4";
    if (SoapAction.empty()) SoapAction = Servico + "/nfeRetAutorizacaoLote";
  } else {
    Servico = base + (Layout == dfeConversaoNFe::LayNfeRetAutorizacao ? "NfeRetAutorizacao" : "NfeRetRecepcao2");
    SoapAction = Servico;
  }
}

void TNFeRetRecepcao::DefinirDadosMsg() {
  TConsReciDFe cons(VersaoServico, "xmlns=\"" + Namespace() + "\"", "NFe");
  cons.tpAmb = TpAmb;
  cons.nRec = Recibo;
  AjustarOpcoes(cons.Gerador.Opcoes);
  cons.GerarXML();
  DadosMsg = cons.Gerador.ArquivoFormatoXML;
}

bool TNFeRetRecepcao::TratarResposta() {
  FRetorno->Leitor.Arquivo = LerRetorno();
  FRetorno->LerXML();
  versao = FRetorno->versao;
  TpAmb = FRetorno->tpAmb;
  verAplic = FRetorno->verAplic;
  cStat = FRetorno->cStat;
  cUF = FRetorno->cUF;
  xMotivo = FRetorno->xMotivo;
  cMsg = FRetorno->cMsg;
  xMsg = FRetorno->xMsg;
  Msg = xMotivo;
  // The meaning of the result depends on the mode: with FAnexar it is true for 105, without it for
  // 104. Executar therefore judges the final outcome by cStat, not by this value.
  return FAnexar ? cStat == 105 : cStat == 104;
}

bool TNFeRetRecepcao::Executar() {
  FDono.SetStatus(dfeConversaoNFe::stNFeRetRecepcao);
  // A wait of zero returns at once. Otherwise the Aguardar hook, when set, replaces the blocking
  // sleep.
  auto esperar = [this](unsigned ms) {
    if (ms == 0) return;
    if (Aguardar)
      Aguardar(ms);
    else
      std::this_thread::sleep_for(std::chrono::milliseconds(ms));
  };
  try {
    // Set for the whole polling, then cleared on both ways out, with the status returned to idle
    // before an exception travels on.
    FManterStatus = true;
    // The call is qualified with the base class, so each round runs a single query; an unqualified
    // call would enter this method again.
    dfe::DfePollReceipt(FPConfiguracoes.WebServices(), [this] { return TDFeWebService::Executar(); }, esperar);
  } catch (...) {
    FManterStatus = false;
    FDono.SetStatus(dfeConversaoNFe::stIdle);
    throw;
  }
  FManterStatus = false;
  FDono.SetStatus(dfeConversaoNFe::stIdle);
  // Any other status ends with false, and no protocol is attached.
  return cStat == 104 ? TratarRespostaFinal() : false;
}

bool TNFeRetRecepcao::TratarRespostaFinal() {
  TRetConsReciDFe& r = *FRetorno;
  if (r.ProtDFe.Count() > 0) {
    xMotivo = r.ProtDFe[0].xMotivo;
    Msg = xMotivo;
  }
  for (std::size_t i = 0; i < r.ProtDFe.Count(); ++i) {
    const auto& p = r.ProtDFe[i];
    INotaFiscalWS* nota = NotaPorChave(p.chDFe);
    if (!nota) continue;
    TDadosProtocoloWS d;
    d.tpAmb = p.tpAmb;
    d.verAplic = p.verAplic;
    d.chNFe = p.chDFe;
    d.dhRecbto = p.dhRecbto;
    d.nProt = p.nProt;
    d.digVal = p.digVal;
    d.cStat = p.cStat;
    d.xMotivo = p.xMotivo;
    d.cMsg = p.cMSg;
    d.xMsg = p.xMsg;
    d.XML = p.XMLprotDFe;
    AnexarProtocolo(*nota, d);
  }
  // Looks at the invoices themselves rather than at the answer, so one the reply left out is
  // listed as pending with the status it holds. Number 15 with status 0 and no reason gives
  // "15->0-".
  auto& notas = FDono.NotasFiscais();
  bool algumaConfirmada = false;
  std::string pendentes;
  for (std::size_t i = 0; i < notas.Count(); ++i) {
    TNFe& n = notas.Item(i).NFe();
    const int c = n.procNFe().cStat;
    if (CstatProcessado(c)) {
      algumaConfirmada = true;
      continue;
    }
    pendentes += std::to_string(n.Ide.nNF) + "->" + std::to_string(c) + "-" + n.procNFe().xMotivo + "\r\n";
  }
  if (!pendentes.empty()) Msg += "Nota(s) não confirmadas:\r\n" + pendentes;
  // The batch status is replaced last by that of the first protocol, so after a successful query
  // cStat no longer reads 104.
  if (r.ProtDFe.Count() > 0) {
    ChaveNFe = r.ProtDFe[0].chDFe;
    Protocolo = r.ProtDFe[0].nProt;
    cStat = r.ProtDFe[0].cStat;
  }
  // One confirmed invoice is enough for true; the unconfirmed ones show up only in Msg.
  return algumaConfirmada;
}

std::string TNFeRetRecepcao::GerarMsgLog() {
  if (!FAnexar)
    return wsutil::Linhas({"Versão Layout: " + versao + " ", "Ambiente: " + wsutil::AmbienteLog(TpAmb) + " ",
                   "Versão Aplicativo: " + verAplic + " ", "Recibo: " + Recibo + " ",
                   "Status Código: " + std::to_string(cStat) + " ", "Status Descrição: " + xMotivo + " ",
                   "UF: " + dfeAuxiliar::CodigoParaUF(cUF) + " "});
  return wsutil::Linhas({"Versão Layout: " + versao + " ", "Ambiente: " + wsutil::AmbienteLog(TpAmb) + " ",
                 "Versão Aplicativo: " + verAplic + " ", "Recibo: " + Recibo + " ",
                 "Status Código: " + std::to_string(cStat) + " ", "Status Descrição: " + xMotivo + " ",
                 "UF: " + dfeAuxiliar::CodigoParaUF(cUF) + " ", "cMsg: " + std::to_string(cMsg) + " ",
                 "xMsg: " + xMsg + " "});
}

std::string TNFeRetRecepcao::GerarMsgErro(const std::exception& E) {
  return GerarMsgErroPadrao("WebService Retorno de Recepção de NF-e:", E);
}

std::string TNFeRetRecepcao::GerarPrefixoArquivo() {
  if (!FAnexar) return TDFeWebService::GerarPrefixoArquivo();
  return NomeArquivoSeguro(Recibo);
}

}  // namespace nfe
