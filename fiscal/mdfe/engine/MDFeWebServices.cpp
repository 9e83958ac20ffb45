/*
 * Builds the messages of the MDF-e calls and reads their answers. For each call, DefinirURL
 * settles state, environment, address and version, DefinirDadosMsg fills DadosMsg, and
 * TratarResposta cuts the answer element into RetWS, copies its fields and returns whether the
 * status counts as success. DefinirURL has to run before a message that states its version or
 * environment is built. The event, query and reception calls also write protocols and processed
 * documents back into the caller's event or the loaded manifest, so their answer handlers change
 * more than the call object.
 */
#include "fiscal/mdfe/engine/MDFeWebServices.h"

#include "fiscal/engine/DFeAuxiliar.h"
#include "fiscal/engine/DFeException.h"
#include "fiscal/engine/DFeUtil.h"
#include "fiscal/engine/comp/Configuracoes.h"
#include "fiscal/engine/dfe/DfeEvent.h"
#include "fiscal/engine/dfe/DfeKind.h"
#include "fiscal/engine/comp/DistDFeInt.h"
#include "fiscal/engine/dfe/DfeReaderFrame.h"
#include "fiscal/engine/ssl/DFeSSL.h"
#include "fiscal/engine/ssl/DFeSSLUtil.h"
#include "fiscal/mdfe/engine/ConfiguracoesMDFe.h"
#include "fiscal/mdfe/engine/EventoMDFe.h"
#include "fiscal/mdfe/engine/MDFe.h"
#include "fiscal/mdfe/engine/Manifestos.h"
#include "fiscal/mdfe/engine/ProcMDFe.h"
#include "fiscal/mdfe/engine/ZIRoMDFe.h"
#include "fiscal/mdfe/engine/ZIRoMDFeException.h"
#include "platform/text/Documentos.h"
#include "platform/text/Numero.h"
#include "platform/text/Texto.h"

#include <cstdlib>

namespace mdfe {

using namespace dfeConversao;

namespace detail_mdfews {

constexpr const char* kVersao = "3.00";

TpcnTipoAmbiente Ambiente(const dfe::DfeGroup& g) {
  bool ok = false;
  return StrToTpAmb(ok, g.s("tpAmb"));
}

// What the transport's internal code means, for the user: the library's own text follows it.
std::string FalhaDeTransporte(const std::string& causa) {
  const auto p = causa.find("Erro Interno: ");
  if (p == std::string::npos) return {};
  // The marker "Erro Interno: " is 14 characters long, so atoi starts at the code: "Erro Interno:
  // 28" gives 28. Text without digits there gives 0, which falls to the default and adds no
  // explanation.
  const int codigo = std::atoi(causa.c_str() + p + 14);
  switch (codigo) {
    case 28: return "Tempo limite de resposta da SEFAZ esgotado.";
    case 35:
    case 51:
    case 53:
    case 58:
    case 60: return "Conexão segura com a SEFAZ recusada: certificado ou TLS não aceitos.";
    case 6:
    case 7: return "Não foi possível conectar ao servidor da SEFAZ.";
    default: return {};
  }
}

}  // namespace detail_mdfews

using namespace detail_mdfews;

// ---- Base -----------------------------------------------------------------------------------

TMDFeWebService::TMDFeWebService(TZIRoMDFe& AOwner, TLayOutMDFe ALayout, std::string nome, std::string operacao,
                                 std::string arqEnv, std::string arqResp)
    : TDFeWebService(AOwner), Layout(ALayout), FMDFe(AOwner), FNome(std::move(nome)), FOperacao(std::move(operacao)) {
  HeaderElement = std::string(dfe::MDFeKind.soapHeaderElem);
  BodyElement = std::string(dfe::MDFeKind.soapBodyElem);
  ArqEnv = std::move(arqEnv);
  ArqResp = std::move(arqResp);
}

std::string TMDFeWebService::Namespace() const { return std::string(dfe::MDFeKind.namespaceUri); }

// FUF is filled from the configuration only when it is empty, so a derived class that takes the
// state from a key or a manifest sets it before it calls this method. FAmbiente, in contrast, is
// overwritten on each call.
void TMDFeWebService::DefinirURL() {
  auto& ws = FPConfiguracoes.WebServices();
  if (FUF.empty()) FUF = ws.UF();
  FAmbiente = ws.Ambiente;
  double versao = 3.00;
  FPDFeOwner.LerServicoDeParams("MDFe", FUF, FAmbiente, LayOutToServico(Layout), versao, URL);
  // A version that is not positive falls back to 3.00, and two decimals are always written, so 3
  // becomes "3.00". This string goes into the header and the messages.
  VersaoServico = qv::text::NumeroFixo(versao > 0 ? versao : 3.00, 2);
}

void TMDFeWebService::DefinirServicoEAction() {
  Servico = Namespace() + "/wsdl/" + FNome;
  // FOperacao brings its own leading slash: the status call ends in
  // /wsdl/MDFeStatusServico/mdfeStatusServicoMDF.
  SoapAction = Servico + FOperacao;
}

std::string TMDFeWebService::GerarVersaoDadosSoap() { return "<versaoDados>" + VersaoServico + "</versaoDados>"; }

// The text grows line by line: the caller's message, the explanation of the transport code if
// there is one, the cause, and Msg unless the text already contains it. When FazerLog returns true
// the method returns without raising, so code after a call to it can still run.
void TMDFeWebService::GerarException(const std::string& AMsg, const std::exception* E) {
  // The cause stays in the message, with the authority's reason after it when it adds one.
  std::string texto = AMsg;
  if (E) {
    const std::string causa = E->what();
    if (const std::string falha = FalhaDeTransporte(causa); !falha.empty()) texto += "\r\n" + falha;
    texto += "\r\n" + causa;
    if (!Msg.empty() && texto.find(Msg) == std::string::npos) texto += "\r\n" + Msg;
  }
  if (FPDFeOwner.FazerLog("ERRO: " + texto)) return;
  throw EZIRoMDFeException(texto);
}

// The returned reference is to RetWS itself, which the next call replaces. The answer handlers
// read RetWS again later to cut out protocols and events, so it has to keep the answer as
// received.
const std::string& TMDFeWebService::LerRetorno(const std::string& raiz) {
  RetWS = dfe::ExtrairElemento(RetornoWS, raiz);
  if (RetWS.empty())
    throw EZIRoMDFeException("A resposta da SEFAZ não traz o elemento " + raiz + ".");
  return RetWS;
}

// ---- Service status ---------------------------------------------------------------------------

TMDFeStatusServico::TMDFeStatusServico(TZIRoMDFe& AOwner)
    : TMDFeWebService(AOwner, LayMDFeStatusServico, "MDFeStatusServico", "/mdfeStatusServicoMDF", "ped-sta", "sta") {}

void TMDFeStatusServico::DefinirDadosMsg() {
  DadosMsg = "<consStatServMDFe xmlns=\"" + Namespace() + "\" versao=\"" + VersaoServico + "\"><tpAmb>" +
             TpAmbToStr(FAmbiente) + "</tpAmb><xServ>STATUS</xServ></consStatServMDFe>";
}

// The fields are filled whatever the status is, so after a false result the caller can still read
// cStat and xMotivo. Only 107 counts as success. xObs is added to Msg on a new line when the
// answer has one.
bool TMDFeStatusServico::TratarResposta() {
  const dfe::DfeXmlTree arvore(LerRetorno("retConsStatServMDFe"));
  const dfe::DfeGroup r = arvore.Raiz();
  versao = r.atr("versao");
  tpAmb = Ambiente(r);
  verAplic = r.s("verAplic");
  cStat = r.i("cStat");
  xMotivo = r.s("xMotivo");
  cUF = r.i("cUF");
  dhRecbto = r.dh("dhRecbto");
  TMed = r.i("tMed");
  dhRetorno = r.dh("dhRetorno");
  xObs = r.s("xObs");
  Msg = xMotivo + (xObs.empty() ? "" : "\r\n" + xObs);
  return cStat == 107;
}

std::string TMDFeStatusServico::GerarMsgErro(const std::exception&) {
  return "WebService Consulta Status serviço:\r\n- Inativo ou Inoperante tente novamente.";
}

// ---- Events ---------------------------------------------------------------------------------

TMDFeEnvEvento::TMDFeEnvEvento(TZIRoMDFe& AOwner, TEventoMDFe& AEvento)
    : TMDFeWebService(AOwner, LayMDFeEvento, "MDFeRecepcaoEvento", "/mdfeRecepcaoEvento", "ped-eve", "eve"),
      FEvento(AEvento),
      FRetorno(std::make_unique<TRetEventoMDFe>()) {}

// The header only declares TRetEventoMDFe, and a unique_ptr needs the complete type to delete it,
// so the destructor is defined here.
TMDFeEnvEvento::~TMDFeEnvEvento() = default;

void TMDFeEnvEvento::Clear() {
  TMDFeWebService::Clear();
  cStat = 0;
  xMotivo.clear();
  // A new object drops all that the last answer left. References obtained earlier from
  // EventoRetorno() are no longer valid after this.
  FRetorno = std::make_unique<TRetEventoMDFe>();
}

void TMDFeEnvEvento::DefinirURL() {
  // The state is the manifest's, the environment the event's own.
  const auto& e = FEvento.Evento[0].InfEvento;
  // The state comes from the key of the first event, so the list must hold at least one. It is set
  // before the base call, which would otherwise take the configured state.
  FUF = CUFtoUF(ZIRoDFeUtil::ExtrairUFChaveAcesso(e.chMDFe));
  TMDFeWebService::DefinirURL();
  FAmbiente = TpAmb = e.tpAmb;
}

// Generates the event XML, signs it and validates it in two steps: the whole event against the
// general schema, then its detail against the schema of the event type. Both must pass, or an
// exception stops the call before anything is sent.
void TMDFeEnvEvento::DefinirDadosMsg() {
  FEvento.idLote = idLote;
  FEvento.Versao = VersaoServico;
  AjustarOpcoes(FEvento.Gerador().Opcoes);
  const auto tipo = FEvento.Evento[0].InfEvento.tpEvento;
  FEvento.GerarXML();
  std::string xml = FEvento.Gerador().ArquivoFormatoXML;
  const auto fim = xml.find("</eventoMDFe>");
  // The end tag is 13 characters long, so the text is kept up to and including it: a tag found at
  // 500 leaves 513 characters. Without the tag the text stays whole.
  if (fim != std::string::npos) xml.resize(fim + 13);
  AssinarXML(xml, "eventoMDFe", "infEvento", "Falha ao assinar o Envio de Evento ");

  const double versao = qv::text::LeNumero(VersaoServico).value_or(3.00);
  std::string arqEvento, arqDetalhe, erro;
  double v = versao;
  FMDFe.LocalizarArquivoSchema("eventoMDFe", v, arqEvento);
  // The variable v is set again so that the second lookup starts from the service version,
  // whatever the first one left in it.
  v = versao;
  const std::string stem = pmdfeEventoMDFe::SchemaDoEvento(tipo);
  if (!stem.empty()) FMDFe.LocalizarArquivoSchema(stem, v, arqDetalhe);
  TDFeSSL& ssl = FMDFe.SSL();
  const std::string detalhe = pmdfeEventoMDFe::DetalheDoEvento(DadosMsg, tipo);
  bool ok = ssl.Validar(DadosMsg, arqEvento, erro);
  // The detail is checked only when the event itself passed. An event type with no schema name
  // leaves arqDetalhe empty and fails here; with no text in erro, the message below then says that
  // the detail schema was not found.
  if (ok) ok = !detalhe.empty() && !arqDetalhe.empty() && ssl.Validar(detalhe, arqDetalhe, erro);
  if (!ok) {
    Msg = erro.empty() ? "Esquema do detalhe do evento não encontrado" : erro;
    throw EZIRoMDFeException("Falha na validação dos dados do Evento: " + Msg);
  }
}

bool TMDFeEnvEvento::TratarResposta() {
  FEvento.idLote = idLote;
  FRetorno->LerXml(LerRetorno("retEventoMDFe"));
  cStat = FRetorno->cStat;
  xMotivo = FRetorno->xMotivo;
  TpAmb = FRetorno->tpAmb;
  Msg = xMotivo;
  // Only these two statuses of the whole answer let the events be updated. With another one the
  // method returns false and the events keep their RetInfEvento.
  const bool registrado = cStat == 135 || cStat == 136;
  if (!registrado) return false;
  for (int i = 0; i < FEvento.Evento.Count(); ++i) {
    auto& item = FEvento.Evento[i];
    for (int j = 0; j < FRetorno->retEvento.Count(); ++j) {
      auto& r = FRetorno->retEvento[j].RetInfEvento;
      // Request and answer are paired by the digits of the manifest key, not by position, so the
      // answers may come in another order. The first match is taken and the inner loop ends.
      if (qv::text::SoDigitos(r.chMDFe) != qv::text::SoDigitos(item.InfEvento.chMDFe)) continue;
      item.RetInfEvento.tpAmb = r.tpAmb;
      item.RetInfEvento.nProt = r.nProt;
      item.RetInfEvento.dhRegEvento = r.dhRegEvento;
      item.RetInfEvento.cStat = r.cStat;
      item.RetInfEvento.xMotivo = r.xMotivo;
      // The index i selects the event in the request and j its answer in RetWS; they may differ,
      // because the pairing goes by key.
      const std::string proc = dfe::ProcEventoBuilder::Montar(dfe::MDFeKind, VersaoServico, DadosMsg, i, RetWS, j);
      if (FPConfiguracoes.Arquivos().Salvar) {
        const std::string nome = qv::text::SoDigitos(item.InfEvento.Id) + std::string(dfe::MDFeKind.eventFileSuffix);
        std::string pasta = FMDFe.Configuracoes().Arquivos().GetPathEvento(item.InfEvento.tpEvento,
                                                                            item.InfEvento.CNPJCPF, "", 0);
        // The slash is added only to a folder that is not empty, since an empty one would
        // otherwise turn into the root directory.
        if (!pasta.empty() && pasta.back() != '/') pasta += '/';
        FPDFeOwner.Gravar(nome, proc, pasta);
        r.NomeArquivo = item.RetInfEvento.NomeArquivo = pasta + nome;
      }
      // The processed event is kept in memory on both sides even when nothing is saved to disk;
      // NomeArquivo is set only when it is.
      r.XML = item.RetInfEvento.XML = proc;
      break;
    }
  }
  return true;
}

std::string TMDFeEnvEvento::GerarMsgErro(const std::exception&) {
  return "WebService Evento:\r\n- Inativo ou Inoperante tente novamente.";
}

// ---- Situation ------------------------------------------------------------------------------

TRetConsSitMDFe::TRetConsSitMDFe() = default;
// Defined here because the header only declares the element type of procEventoMDFe, which must be
// complete when the list is destroyed.
TRetConsSitMDFe::~TRetConsSitMDFe() = default;

// Returns false, with the fields untouched, when the text does not parse or holds no answer.
// protMDFe and procInfraSA are written only when the answer has them, so a used object would keep
// old values; the calls therefore create a new one in Clear.
bool TRetConsSitMDFe::LerXml(const std::string& texto) {
  const dfe::DfeXmlTree arvore(texto);
  if (!arvore) return false;
  dfe::DfeGroup r = arvore.Raiz();
  // The answer may be the root under either name, or a retConsSitMDFe inside another root.
  if (!r.Nomeado("retConsSitMDFe") && !r.Nomeado("retMDFe")) r = r.g("retConsSitMDFe");
  if (!r) return false;
  versao = r.atr("versao");
  tpAmb = Ambiente(r);
  verAplic = r.caminho("verAplic").texto();
  cStat = static_cast<int>(dfe::LerInteiro(r.caminho("cStat").texto()));
  xMotivo = r.caminho("xMotivo").texto();
  cUF = static_cast<int>(dfe::LerInteiro(r.caminho("cUF").texto()));
  if (const dfe::DfeGroup inf = r.caminho("protMDFe/infProt")) {
    protMDFe.chMDFe = inf.s("chMDFe");
    protMDFe.nProt = inf.s("nProt");
    protMDFe.digVal = inf.s("digVal");
    protMDFe.xMotivo = inf.s("xMotivo");
    protMDFe.verAplic = inf.s("verAplic");
    protMDFe.dhRecbto = inf.dh("dhRecbto");
    protMDFe.cStat = inf.i("cStat");
    // The authority's message stands inside infProt or in infFisco beside it.
    const dfe::DfeGroup fisco = r.caminho("protMDFe/infFisco");
    // When infFisco is present, both the code and the text are taken from it, so cMsg and xMsg
    // never come from different groups.
    const dfe::DfeGroup msg = fisco ? fisco : inf;
    protMDFe.cMsg = msg.i("cMsg");
    protMDFe.xMsg = msg.s("xMsg");
  }
  procEventoMDFe.Clear();
  // The events are cut from the text one by one, by index, until the cut comes back empty. Each
  // event object thus parses its own complete element.
  for (int i = 0;; ++i) {
    const std::string proc = dfe::ExtrairElemento(texto, "procEventoMDFe", i);
    if (proc.empty()) break;
    procEventoMDFe.New().LerXml(proc);
  }
  if (const dfe::DfeGroup sa = r.caminho("procInfraSA")) {
    procInfraSA.nProtDTe = sa.s("nProtDTe");
    procInfraSA.dhProt = sa.dh("dhProt");
  }
  return true;
}

TMDFeConsulta::TMDFeConsulta(TZIRoMDFe& AOwner)
    : TMDFeWebService(AOwner, LayMDFeConsulta, "MDFeConsulta", "/mdfeConsultaMDF", "ped-sit", "sit"),
      FRetorno(std::make_unique<TRetConsSitMDFe>()) {}

TMDFeConsulta::~TMDFeConsulta() = default;

void TMDFeConsulta::Clear() {
  TMDFeWebService::Clear();
  Protocolo.clear();
  XMotivo.clear();
  DhRecbto = 0;
  cStat = 0;
  FRetorno = std::make_unique<TRetConsSitMDFe>();
}

// The key is reduced to its digits first, so one written with blanks or dots equals the stored
// one. An invalid key raises before FChave is changed, and the former key stays.
void TMDFeConsulta::SetMDFeChave(const std::string& chave) {
  const std::string d = qv::text::SoDigitos(chave);
  if (d == FChave) return;
  if (!ZIRoDFeUtil::ValidarChave(d)) throw EZIRoMDFeException("Chave \"" + chave + "\" inválida.");
  FChave = d;
}

void TMDFeConsulta::DefinirURL() {
  // FUF is set again on each call, because the base fills it only when empty; a key from another
  // state would otherwise be sent to the state of the previous one.
  FUF = CUFtoUF(ZIRoDFeUtil::ExtrairUFChaveAcesso(FChave));
  TMDFeWebService::DefinirURL();
}

// The first two digits of the key are the state code: a key that starts with 35 gives
// <cUF>35</cUF>.
std::string TMDFeConsulta::GerarUFSoap() { return "<cUF>" + FChave.substr(0, 2) + "</cUF>"; }

void TMDFeConsulta::DefinirDadosMsg() {
  TConsSitMDFe cons;
  AjustarOpcoes(cons.Gerador.Opcoes);
  cons.tpAmb = FAmbiente;
  cons.chMDFe = FChave;
  cons.Versao = VersaoServico;
  cons.GerarXML();
  DadosMsg = cons.Gerador.ArquivoFormatoXML;
}

// Copies the answer into the call's fields, then looks for the queried manifest among the loaded
// ones. Only when it is loaded and the status is 100, 101 or 132 is the document updated; the
// query works without any loaded manifest.
bool TMDFeConsulta::TratarResposta() {
  FRetorno->LerXml(LerRetorno("retConsSitMDFe"));
  const TRetConsSitMDFe& r = *FRetorno;
  versao = r.versao;
  TpAmb = r.tpAmb;
  verAplic = r.verAplic;
  cStat = r.cStat;
  cUF = r.cUF;
  XMotivo = Msg = r.xMotivo;
  Protocolo = r.protMDFe.nProt;
  DhRecbto = r.protMDFe.dhRecbto;
  // A cancelled or closed manifest answers with the protocol of the event that did it.
  for (int i = 0; i < r.procEventoMDFe.Count(); ++i) {
    const auto& ev = r.procEventoMDFe[i];
    // An event without a return has no element 0 to read, so it is skipped.
    if (ev.retEvento.Count() == 0) continue;
    const auto& ret = ev.retEvento[0].RetInfEvento;
    // With status 132 and a teEncerramento event, Protocolo and DhRecbto become those of that
    // event. The loop does not stop at a match, so the last matching event in the answer wins.
    if ((cStat == 101 && ret.tpEvento == teCancelamento) || (cStat == 132 && ret.tpEvento == teEncerramento)) {
      Protocolo = ret.nProt;
      DhRecbto = ret.dhRegEvento;
    }
  }
  const bool respondida = cStat == 100 || cStat == 101 || cStat == 132;
  // Cleared before the early returns below, so the text of a former query does not remain.
  RetMDFeDFe.clear();
  TManifesto* man = nullptr;
  for (int i = 0; i < FMDFe.Manifestos().Count() && !man; ++i)
    if (FMDFe.Manifestos()[i].NumID() == FChave) man = &FMDFe.Manifestos()[i];
  if (!man || !respondida) return respondida;
  TProcMDFe& proc = man->MDFe().procMDFe;
  if (cStat == 101) {
    // A cancelled manifest keeps its document as it was: only its status changes.
    proc.cStat = 101;
    return true;
  }
  // The comparison runs only when the configuration asks for it and the answer carries a digest.
  // It comes before the protocol is filled in, so a manifest with different content does not
  // receive it.
  if (FPConfiguracoes.Geral().ValidarDigest && !r.protMDFe.digVal.empty() &&
      r.protMDFe.digVal != man->MDFe().signature.DigestValue)
    throw EZIRoMDFeException("DigestValue do documento " + man->NumID() + " não confere.");
  proc.tpAmb = r.tpAmb;
  proc.verAplic = r.verAplic;
  proc.chMDFe = r.protMDFe.chMDFe;
  // Date and protocol come from the call's fields and not from protMDFe: for a closed manifest
  // they are those of the closing event.
  proc.dhRecbto = DhRecbto;
  proc.nProt = Protocolo;
  proc.digVal = r.protMDFe.digVal;
  proc.cStat = cStat;
  proc.xMotivo = XMotivo;
  proc.Versao = VersaoServico;
  // The XML declaration is removed because the document is placed inside another one, and a
  // declaration may stand only at the very start of a text.
  proc.XML_MDFe = std::string(qv::text::SemDeclaracaoXml(man->XMLOriginal()));
  proc.XML_Prot = dfe::ExtrairElemento(RetWS, "protMDFe");
  if (!proc.GerarXML()) throw EZIRoMDFeException("Protocolo do MDF-e " + FChave + " não confere com o documento.");
  // This must come before the cut below, which looks for mdfeProc in the manifest's new text.
  man->SetXMLOriginal(proc.Gerador.ArquivoFormatoXML);
  const auto ev = RetWS.find("<procEventoMDFe"), fim = RetWS.find("</retConsSitMDFe");
  if (ev != std::string::npos && fim != std::string::npos && fim > ev) {
    const std::string mdfeProc = dfe::ExtrairElemento(man->XMLOriginal(), "mdfeProc");
    // The 12 stands for the 11 characters of the end tag </mdfeProc> plus the closing bracket of
    // the start tag. With that bracket at index 23 and a size of 36, one character of content
    // remains: 36 - 23 - 12 = 1.
    const std::string conteudo = mdfeProc.substr(mdfeProc.find('>') + 1, mdfeProc.size() - mdfeProc.find('>') - 12);
    RetMDFeDFe = "<MDFeDFe><procMDFe versao=\"" + versao + "\">" + conteudo + "</procMDFe><procEventoMDFe versao=\"" +
                 versao + "\">" + RetWS.substr(ev, fim - ev) + "</procEventoMDFe></MDFeDFe>";
  }
  if (FPConfiguracoes.Arquivos().Salvar) {
    std::string pasta = FMDFe.Configuracoes().Arquivos().GetPathMDFe(0, man->MDFe().emit.CNPJCPF, man->MDFe().emit.IE);
    if (!pasta.empty() && pasta.back() != '/') pasta += '/';
    // This second file exists only when the answer listed events; the manifest itself is saved
    // either way.
    if (!RetMDFeDFe.empty()) FPDFeOwner.Gravar(FChave + "-MDFeDFe.xml", RetMDFeDFe, pasta);
    man->GravarXML();
  }
  return true;
}

std::string TMDFeConsulta::GerarMsgErro(const std::exception&) {
  return "WebService Consulta MDF-e:\r\n- Inativo ou Inoperante tente novamente.";
}

// ---- Reception ------------------------------------------------------------------------------

void ConferirAmbiente(TZIRoMDFe& componente) {
  // A manifest of the other environment never goes: the authority would take it as such.
  if (componente.Manifestos().Count() > 0 &&
      componente.Manifestos()[0].MDFe().Ide.tpAmb != componente.Configuracoes().WebServices().Ambiente)
    throw EZIRoMDFeException(
        "Ambiente do XML (tpAmb) é diferente do configurado no Componente (Configuracoes.WebServices.Ambiente)");
}

TMDFeRecepcao::TMDFeRecepcao(TZIRoMDFe& AOwner)
    : TMDFeWebService(AOwner, LayMDFeRecepcaoSinc, "MDFeRecepcaoSinc", "/mdfeRecepcao", "env-lot", "pro-lot"),
      FRetorno(std::make_unique<TRetConsSitMDFe>()) {}

TMDFeRecepcao::~TMDFeRecepcao() = default;

void TMDFeRecepcao::Clear() {
  TMDFeWebService::Clear();
  cStat = 0;
  xMotivo.clear();
  Protocolo.clear();
  FRetorno = std::make_unique<TRetConsSitMDFe>();
}

// ConferirAmbiente raises here, before the address is read, when the environments differ. With no
// manifest loaded, the base method works with the state already in FUF or the configured one.
void TMDFeRecepcao::DefinirURL() {
  if (FMDFe.Manifestos().Count() > 0) {
    ConferirAmbiente(FMDFe);
    FUF = CUFtoUF(FMDFe.Manifestos()[0].MDFe().Ide.cUF);
  }
  TMDFeWebService::DefinirURL();
}

void TMDFeRecepcao::DefinirDadosMsg() {
  // Needs a loaded manifest at index 0. MsgUnZip keeps the readable text of what is sent, since
  // DadosMsg holds only its packed form.
  MsgUnZip = std::string(qv::text::SemDeclaracaoXml(FMDFe.Manifestos()[0].XMLAssinado()));
  // Compression comes first and Base64 last, because raw gzip bytes cannot stand in XML text.
  DadosMsg = DFeSSLUtil::EncodeBase64(dfe::CompactarGZip(MsgUnZip));
}

bool TMDFeRecepcao::TratarResposta() {
  // This is a copy on purpose: the names are replaced in ret only, while RetWS keeps the answer as
  // received, and protMDFe is cut from it later.
  std::string ret = LerRetorno("retMDFe");
  // The synchronous answer is a situation answer under another name.
  for (auto p = ret.find("retMDFe"); p != std::string::npos; p = ret.find("retMDFe", p + 14))
    ret.replace(p, 7, "retConsSitMDFe");
  FRetorno->LerXml(ret);
  const TRetConsSitMDFe& r = *FRetorno;
  versao = r.versao;
  TpAmb = r.tpAmb;
  verAplic = r.verAplic;
  cUF = r.cUF;
  dhRecbto = r.protMDFe.dhRecbto;
  // The status of the protocol takes precedence over the outer one: 104 outside and 100 in infProt
  // give 100. Without a protocol status the outer one remains.
  cStat = r.protMDFe.cStat > 0 ? r.protMDFe.cStat : r.cStat;
  xMotivo = Msg = r.protMDFe.xMotivo.empty() ? r.xMotivo : r.protMDFe.xMotivo;
  Protocolo = r.protMDFe.nProt;
  // An unconfirmed status leaves the manifest as it was, but the fields above already hold the
  // reason for the caller.
  if (!dfe::MDFeKind.Confirmed(cStat)) return false;
  TManifesto& man = FMDFe.Manifestos()[0];
  if (FPConfiguracoes.Geral().ValidarDigest && !r.protMDFe.digVal.empty() &&
      r.protMDFe.digVal != man.MDFe().signature.DigestValue)
    throw EZIRoMDFeException("DigestValue do documento " + man.NumID() + " não confere.");
  TProcMDFe& proc = man.MDFe().procMDFe;
  proc.tpAmb = r.tpAmb;
  proc.verAplic = r.protMDFe.verAplic;
  proc.chMDFe = r.protMDFe.chMDFe;
  proc.dhRecbto = r.protMDFe.dhRecbto;
  proc.nProt = r.protMDFe.nProt;
  proc.digVal = r.protMDFe.digVal;
  proc.cStat = cStat;
  proc.xMotivo = xMotivo;
  proc.Versao = VersaoServico;
  proc.XML_MDFe = man.XMLAssinado();
  proc.XML_Prot = dfe::ExtrairElemento(RetWS, "protMDFe");
  if (!proc.GerarXML()) throw EZIRoMDFeException("Protocolo do MDF-e " + proc.chMDFe + " não confere com o documento.");
  // The manifest's text becomes the one with the protocol only after GerarXML has succeeded.
  // Saving comes after this, so that the file holds the new text.
  man.SetXMLOriginal(proc.Gerador.ArquivoFormatoXML);
  if (FPConfiguracoes.Arquivos().Salvar) man.GravarXML();
  return true;
}

std::string TMDFeRecepcao::GerarMsgErro(const std::exception&) {
  return "WebService Envio de MDF-e:\r\n- Inativo ou Inoperante tente novamente.";
}

// ---- Manifests still open -----------------------------------------------------------------------

TMDFeConsultaMDFeNaoEnc::TMDFeConsultaMDFeNaoEnc(TZIRoMDFe& AOwner)
    : TMDFeWebService(AOwner, LayMDFeConsNaoEnc, "MDFeConsNaoEnc", "/mdfeConsNaoEnc", "ped-cons", "cons") {}

// CNPJCPF is the input of the query and is not cleared, so the same object can ask again.
void TMDFeConsultaMDFeNaoEnc::Clear() {
  TMDFeWebService::Clear();
  cStat = 0;
  xMotivo.clear();
  MsgNaoEnc.clear();
  InfMDFe.Clear();
}

void TMDFeConsultaMDFeNaoEnc::DefinirDadosMsg() {
  TConsMDFeNaoEnc cons;
  AjustarOpcoes(cons.Gerador.Opcoes);
  cons.tpAmb = FAmbiente;
  // Punctuation is removed, so a formatted number such as 12.345 is sent as 12345.
  cons.CNPJCPF = qv::text::SoDigitos(CNPJCPF);
  cons.Versao = VersaoServico;
  cons.GerarXML();
  DadosMsg = cons.Gerador.ArquivoFormatoXML;
}

bool TMDFeConsultaMDFeNaoEnc::TratarResposta() {
  const dfe::DfeXmlTree arvore(LerRetorno("retConsMDFeNaoEnc"));
  const dfe::DfeGroup r = arvore.Raiz();
  versao = r.atr("versao");
  tpAmb = Ambiente(r);
  verAplic = r.s("verAplic");
  cStat = r.i("cStat");
  xMotivo = r.s("xMotivo");
  cUF = r.i("cUF");
  // The list is emptied here as well, so a second answer read without Clear does not add to the
  // first.
  InfMDFe.Clear();
  for (const dfe::DfeGroup& inf : r.filhos("infMDFe")) {
    TRetInfMDFe& i = InfMDFe.New();
    i.chMDFe = inf.s("chMDFe");
    i.nProt = inf.s("nProt");
  }
  MsgNaoEnc = xMotivo;
  // Success depends on the status alone: with either code the result is true even when the list is
  // empty, so the caller has to look at InfMDFe itself.
  return cStat == 111 || cStat == 112;
}

std::string TMDFeConsultaMDFeNaoEnc::GerarMsgErro(const std::exception&) {
  return "WebService Consulta MDF-e não Encerrados:\r\n- Inativo ou Inoperante tente novamente.";
}

}  // namespace mdfe
