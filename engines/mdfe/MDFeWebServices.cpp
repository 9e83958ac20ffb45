/*
 * Talks to the MDF-e web services: each service class builds a request, picks the address and SOAP
 * action, reads the answer and writes the result back to the manifests held by the motor. The base
 * class supplies the shared parts, namely service lookup, error text, cutting the answer element
 * out of the SOAP reply and joining a protocol to its manifest. Answers flow from RetornoWS
 * through LerRetorno into RetWS, and from there into a parsed return object that the log text
 * reads later. Sending in a batch takes two services in order, reception first and then receipt
 * polling with the receipt number it produced, while a synchronous send gets its protocol in the
 * first answer. TWebServices holds one instance of each service and drives that sequence, so the
 * state of a query lasts until the next Clear.
 */
#include "engines/mdfe/MDFeWebServices.h"

#include "engines/core/DFeAuxiliar.h"
#include "engines/core/DFeException.h"
#include "engines/core/DFeUtil.h"
#include "engines/core/comp/Configuracoes.h"
#include "engines/core/comp/ConsReciDFe.h"
#include "engines/core/dfe/DfeWebService.h"
#include "engines/core/dfe/DfeWebService.h"
#include "engines/core/dfe/DfeCallFamily.h"
#include "engines/core/dfe/DfeEvent.h"
#include "engines/core/dfe/DfeKind.h"
#include "engines/core/comp/DistDFeInt.h"
#include "engines/core/dfe/DfeReaderFrame.h"
#include "engines/core/ssl/DFeSSL.h"
#include "engines/core/ssl/DFeSSLUtil.h"
#include "engines/mdfe/ConfiguracoesMDFe.h"
#include "engines/mdfe/EventoMDFe.h"
#include "engines/mdfe/MDFe.h"
#include "engines/mdfe/Manifestos.h"
#include "engines/mdfe/ProcMDFe.h"
#include "engines/mdfe/MotorMDFe.h"
#include "engines/mdfe/MDFeException.h"
#include "platform/text/Documentos.h"
#include "platform/text/Numero.h"
#include "platform/text/Texto.h"

#include <chrono>
#include <initializer_list>
#include <string_view>
#include <cstdlib>
#include <thread>
#include <vector>

namespace mdfe {

using namespace dfeConversao;

namespace detail_mdfews {

constexpr const char* kVersao = "3.00";

TpcnTipoAmbiente Ambiente(const dfe::DfeGroup& g) { return dfe::LerEnumeracao(StrToTpAmb, g.s("tpAmb"), "tpAmb"); }

// The MDFe element of a signed text, whatever declaration or wrapper stands around it.
std::string ElementoMDFe(const std::string& xml) {
  // The end tag is searched from the start tag on, so a stray end before it is not taken. The 7
  // added below is the length of "</MDFe>", which keeps the closing tag in the result; if either
  // tag is missing the result is empty.
  const auto a = xml.find("<MDFe");
  const auto b = xml.find("</MDFe>", a == std::string::npos ? 0 : a);
  if (a == std::string::npos || b == std::string::npos) return {};
  return xml.substr(a, b + 7 - a);
}

// The text of the first <tag> of an XML; empty when absent.
std::string Campo(const std::string& xml, const std::string& tag) {
  // The tag is matched with its closing bracket, so an element that carries attributes is not
  // found. The 2 in the arithmetic counts "<" and ">": for <tpEvento> the text starts 10
  // characters after the match.
  const auto a = xml.find("<" + tag + ">");
  if (a == std::string::npos) return {};
  const auto b = xml.find("</" + tag + ">", a);
  return b == std::string::npos ? std::string() : xml.substr(a + tag.size() + 2, b - a - tag.size() - 2);
}

// The log format with each %s replaced by the next value.
std::string Formatar(std::string_view formato, std::initializer_list<std::string> valores) {
  // Values are appended and never scanned again, so a "%s" inside an authority's message stays as
  // text. Once the values run out, further "%s" marks are copied literally, and surplus values are
  // ignored.
  std::string r;
  auto v = valores.begin();
  for (std::size_t i = 0; i < formato.size(); ++i) {
    if (formato[i] == '%' && i + 1 < formato.size() && formato[i + 1] == 's' && v != valores.end()) {
      r += *v++;
      ++i;
    } else {
      r += formato[i];
    }
  }
  return r;
}

// A zero date means the answer gave none, so the log shows an empty field instead of the
// calendar's zero day.
std::string DataLog(dfe::TDateTime d) { return d == 0 ? std::string() : dfe::FormatDateTime("dd/mm/yyyy hh:nn:ss", d); }
std::string UFLog(int cUF) { return dfeAuxiliar::CodigoParaUF(cUF); }

// Each processed event of a situation answer, whole. The answer wraps every procEventoMDFe in
// one more element of that name; an answer without the wrapper is read as well.
std::vector<std::string> ProcEventos(const std::string& texto) {
  // The opening mark has no closing bracket because the element may carry attributes; the
  // character after it is tested below so that a longer name with the same beginning is not taken
  // for it.
  static const std::string abre = "<procEventoMDFe", fecha = "</procEventoMDFe>";
  auto inicio = [&](std::size_t de) {
    for (auto p = texto.find(abre, de); p != std::string::npos; p = texto.find(abre, p + 1)) {
      // At the very end of the text there is no next character, and the null stands in so the
      // index never runs past the string.
      const char c = p + abre.size() < texto.size() ? texto[p + abre.size()] : '\0';
      if (c == '>' || c == ' ' || c == '/') return p;
    }
    return std::string::npos;
  };
  std::vector<std::string> eventos;
  for (auto a = inicio(0); a != std::string::npos;) {
    // The end that closes this element, past the ones of the elements inside it.
    int nivel = 0;
    // Walks from tag to tag, whichever comes first. With a wrapper around one event the steps are:
    // inner start, level 1; inner end, level 0; outer end at level 0, which sets fim.
    std::size_t p = a, fim = std::string::npos;
    while (fim == std::string::npos) {
      const auto proxAbre = inicio(p + 1), proxFecha = texto.find(fecha, p + 1);
      // An element that is never closed ends the scan here and in the check after the loop; the
      // events collected before it are still returned.
      if (proxFecha == std::string::npos) break;
      if (proxAbre != std::string::npos && proxAbre < proxFecha) {
        ++nivel;
        p = proxAbre;
      } else if (nivel > 0) {
        --nivel;
        p = proxFecha;
      } else {
        fim = proxFecha + fecha.size();
      }
    }
    if (fim == std::string::npos) break;
    const std::string externo = texto.substr(a, fim - a);
    // The search starts at 1 to skip the element's own start tag, so a hit means this is a
    // wrapper. The backward search for the end starts one character before the outer end tag,
    // which makes it find the inner one.
    const auto interno = externo.find(abre, 1);
    eventos.push_back(interno == std::string::npos
                          ? externo
                          : externo.substr(interno, externo.rfind(fecha, externo.size() - fecha.size() - 1) +
                                                        fecha.size() - interno));
    // The scan resumes after the whole outer element, so an inner event is not reported a second
    // time.
    a = inicio(fim);
  }
  return eventos;
}

// An empty folder stays empty: adding the slash would turn "no folder" into the root of the file
// system.
std::string ComBarra(std::string pasta) {
  if (!pasta.empty() && pasta.back() != '/') pasta += '/';
  return pasta;
}

}  // namespace detail_mdfews

using namespace detail_mdfews;

// ---- Base -----------------------------------------------------------------------------------

TMDFeWebService::TMDFeWebService(TMotorMDFe& AOwner, TLayOutMDFe ALayout, std::string nome, std::string operacao,
                                 std::string arqEnv, std::string arqResp)
    : TDFeWebService(AOwner), Layout(ALayout), FMDFe(AOwner), FNome(std::move(nome)), FOperacao(std::move(operacao)) {
  // The SOAP element names come from the document kind, so they are the same for all the services
  // built on this base. The derived constructors set FStatus afterwards, and PrepararServico reads
  // it.
  HeaderElement = std::string(dfe::MDFeKind.soapHeaderElem);
  BodyElement = std::string(dfe::MDFeKind.soapBodyElem);
  ArqEnv = std::move(arqEnv);
  ArqResp = std::move(arqResp);
}

std::string TMDFeWebService::Namespace() const { return std::string(dfe::MDFeKind.namespaceUri); }

// Publishes the status the derived constructor chose. FinalizarServico puts the motor back to
// idle, so the two form a pair around a call.
void TMDFeWebService::PrepararServico() {
  TDFeWebService::PrepararServico();
  FMDFe.SetStatus(FStatus);
}

void TMDFeWebService::FinalizarServico() { FMDFe.SetStatus(stMDFeIdle); }

// Compares digits only, so a key with a prefix or punctuation still matches. The pointer refers to
// an element of the motor's list and is not owned by the caller; null means no loaded manifest has
// that key.
TManifesto* TMDFeWebService::ManifestoDaChave(const std::string& chave) const {
  const std::string d = qv::text::SoDigitos(chave);
  for (int i = 0; i < FMDFe.Manifestos().Count(); ++i)
    if (FMDFe.Manifestos()[i].NumID() == d) return &FMDFe.Manifestos()[i];
  return nullptr;
}

// Copies a protocol into the manifest and, when montar is set, joins document and protocol into
// the processed XML. The digest is compared before anything is written, so a protocol that belongs
// to another content leaves the manifest as it was. An answer without a digest skips that
// comparison.
void TMDFeWebService::AnexarProtocolo(TManifesto& man, const TProtocoloMDFe& p, const std::string& xmlProt, bool montar,
                                      bool gravar) {
  if (FPConfiguracoes.Geral().ValidarDigest && !p.digVal.empty() && p.digVal != man.MDFe().signature.DigestValue)
    throw EMDFeException("DigestValue do documento " + man.NumID() + " não confere.");
  TProcMDFe& proc = man.MDFe().procMDFe;
  proc.tpAmb = p.tpAmb;
  proc.verAplic = p.verAplic;
  proc.chMDFe = p.chMDFe;
  proc.dhRecbto = p.dhRecbto;
  proc.nProt = p.nProt;
  proc.digVal = p.digVal;
  proc.cStat = p.cStat;
  proc.xMotivo = p.xMotivo;
  // Without montar only the protocol fields change; the manifest's XML and its file stay
  // untouched. The receipt service uses this for protocols whose status is not 100.
  if (!montar) return;
  proc.Versao = VersaoServico;
  // The declaration is removed because the document is about to be nested inside another element,
  // where an XML declaration is not allowed.
  proc.XML_MDFe = std::string(qv::text::SemDeclaracaoXml(man.XMLOriginal()));
  proc.XML_Prot = xmlProt;
  if (!proc.GerarXML()) throw EMDFeException("Protocolo do MDF-e " + p.chMDFe + " não confere com o documento.");
  // The joined text is checked before the manifest takes it, so an exception here leaves the
  // manifest with its former XML.
  ConfereProcessado("MDFe", man.NumID(), proc.Gerador.ArquivoFormatoXML);
  man.SetXMLOriginal(proc.Gerador.ArquivoFormatoXML);
  auto& arq = FMDFe.Configuracoes().Arquivos();
  // Saving needs the caller's consent as well as the configuration. With
  // SalvarApenasMDFeProcessados set, a manifest that does not count as processed is not written.
  if (gravar && arq.Salvar && (!arq.SalvarApenasMDFeProcessados || man.Processado())) man.GravarXML();
}

// The limit is in KB and a message of exactly that size passes. The size is kept before the
// message is cleared, since the error text reports it; the division drops the fraction, so 1535
// bytes read as 1 KB.
void TMDFeWebService::ConferirTamanhoDadosMsg() {
  const std::size_t limite = static_cast<std::size_t>(dfe::MDFeKind.maxMessageKb) * 1024;
  if (DadosMsg.size() <= limite) return;
  const std::size_t tamanho = DadosMsg.size();
  DadosMsg.clear();
  GerarException("Tamanho do XML de Dados superior a " + std::to_string(dfe::MDFeKind.maxMessageKb) +
                 " KB. Tamanho atual: " + std::to_string(tamanho / 1024) + " KB");
}

// A state already set by a derived class is kept; only an empty one is filled from the
// configuration. That is why the overrides assign FUF before calling this method.
void TMDFeWebService::DefinirURL() {
  auto& ws = FPConfiguracoes.WebServices();
  if (FUF.empty()) FUF = ws.UF();
  FAmbiente = ws.Ambiente;
  double versao = 3.00;
  FPDFeOwner.LerServicoDeParams("MDFe", FUF, FAmbiente, LayOutToServico(Layout), versao, URL);
  // A version that is not above zero falls back to 3.00. The text always has two decimals, so 3
  // becomes "3.00", the form the versao attributes and the SOAP header take.
  VersaoServico = qv::text::NumeroFixo(versao > 0 ? versao : 3.00, 2);
}

// FOperacao already begins with a slash. The status service therefore gets a Servico ending in
// "/wsdl/MDFeStatusServico" and a SoapAction ending in
// "/wsdl/MDFeStatusServico/mdfeStatusServicoMDF".
void TMDFeWebService::DefinirServicoEAction() {
  Servico = Namespace() + "/wsdl/" + FNome;
  SoapAction = Servico + FOperacao;
}

std::string TMDFeWebService::GerarVersaoDadosSoap() { return "<versaoDados>" + VersaoServico + "</versaoDados>"; }

// Builds the text in layers: the message, a transport explanation when one is recognised, the raw
// cause, then Msg. It does not throw when FazerLog returns true, so a caller must expect control
// to come back.
void TMDFeWebService::GerarException(const std::string& AMsg, const std::exception* E) {
  // The cause stays in the message, with the authority's reason after it when it adds one.
  std::string texto = AMsg;
  if (E) {
    const std::string causa = E->what();
    if (const std::string falha = dfe::DfeFalhaDeTransporte(causa); !falha.empty()) texto += "\r\n" + falha;
    texto += "\r\n" + causa;
    // Msg is added only if the text does not hold it yet, which avoids printing the same reason
    // twice when the cause was made from it.
    if (!Msg.empty() && texto.find(Msg) == std::string::npos) texto += "\r\n" + Msg;
  }
  if (FPDFeOwner.FazerLog("ERRO: " + texto)) return;
  throw EMDFeException(texto);
}

// Cuts the named element out of the SOAP reply and keeps it in RetWS, which later steps read again
// to extract protocols and events. The reference returned is to that member, so it changes with
// the next call. A reply without the element is an exception, not an empty result.
const std::string& TMDFeWebService::LerRetorno(const std::string& raiz) {
  RetWS = dfe::ExtrairElemento(RetornoWS, raiz);
  if (RetWS.empty())
    throw EMDFeException("A resposta da SEFAZ não traz o elemento " + raiz + ".");
  return RetWS;
}

// ---- Service status ---------------------------------------------------------------------------

TMDFeStatusServico::TMDFeStatusServico(TMotorMDFe& AOwner)
    : TMDFeWebService(AOwner, LayMDFeStatusServico, "MDFeStatusServico", "/mdfeStatusServicoMDF", "ped-sta", "sta") {
  FStatus = stMDFeStatusServico;
}

void TMDFeStatusServico::DefinirDadosMsg() {
  DadosMsg = "<consStatServMDFe xmlns=\"" + Namespace() + "\" versao=\"" + VersaoServico + "\"><tpAmb>" +
             TpAmbToStr(FAmbiente) + "</tpAmb><xServ>STATUS</xServ></consStatServMDFe>";
}

// Reads the answer straight into the public fields and succeeds only for status 107. The remark in
// xObs, when present, goes on a second line of Msg.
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
  auto& ws = FPConfiguracoes.WebServices();
  // Writes into the shared configuration, the same object the receipt polling is given. An average
  // of 2 becomes 2000, and a negative one counts as zero so the unsigned conversion cannot wrap to
  // a huge wait.
  if (ws.AjustaAguardaConsultaRet) ws.AguardarConsultaRet = static_cast<unsigned>(TMed > 0 ? TMed : 0) * 1000;
  return cStat == 107;
}

std::string TMDFeStatusServico::GerarMsgLog() {
  return Formatar(
      "Versão Layout: %s \r\nAmbiente: %s\r\nVersão Aplicativo: %s \r\nStatus Código: %s\r\nStatus Descrição: %s\r\n"
      "UF: %s\r\nRecebimento: %s\r\nTempo Médio: %s\r\nRetorno: %s\r\nObservação: %s\r\n",
      {versao, TpAmbToStr(tpAmb), verAplic, std::to_string(cStat), xMotivo, UFLog(cUF), DataLog(dhRecbto),
       std::to_string(TMed), DataLog(dhRetorno), xObs});
}

std::string TMDFeStatusServico::GerarMsgErro(const std::exception&) {
  return "WebService Consulta Status serviço:\r\n- Inativo ou Inoperante tente novamente.";
}

// ---- Events ---------------------------------------------------------------------------------

TMDFeEnvEvento::TMDFeEnvEvento(TMotorMDFe& AOwner, TEventoMDFe& AEvento)
    : TMDFeWebService(AOwner, LayMDFeEvento, "MDFeRecepcaoEvento", "/mdfeRecepcaoEvento", "ped-eve", "eve"),
      FEvento(AEvento),
      FRetorno(std::make_unique<TRetEventoMDFe>()) {
  FStatus = stMDFeEvento;
}

TMDFeEnvEvento::~TMDFeEnvEvento() = default;

// Discards the previous answer but leaves idLote and the events alone, since they are input for
// the next send.
void TMDFeEnvEvento::Clear() {
  TMDFeWebService::Clear();
  cStat = 0;
  xMotivo.clear();
  FRetorno = std::make_unique<TRetEventoMDFe>();
}

void TMDFeEnvEvento::DefinirURL() {
  // The state is the manifest's, the environment the event's own.
  const auto& e = FEvento.Evento[0].InfEvento;
  // The state is taken from the key and set before the base lookup, which would otherwise fill in
  // the configured one. The first event is read without a check, so the list must hold at least
  // one.
  FUF = CUFtoUF(DFeUtil::ExtrairUFChaveAcesso(e.chMDFe));
  TMDFeWebService::DefinirURL();
  FAmbiente = TpAmb = e.tpAmb;
}

// Writes the event, signs it and validates it before it can be sent. Two schemas are needed: one
// for the event envelope and one for the detail, which depends on the event type.
void TMDFeEnvEvento::DefinirDadosMsg() {
  FEvento.idLote = idLote;
  FEvento.Versao = VersaoServico;
  AjustarOpcoes(FEvento.Gerador().Opcoes);
  const auto tipo = FEvento.Evento[0].InfEvento.tpEvento;
  FEvento.GerarXML();
  std::string xml = FEvento.Gerador().ArquivoFormatoXML;
  const auto fim = xml.find("</eventoMDFe>");
  // The 13 is the length of "</eventoMDFe>", so the text ends right after the first event and
  // whatever follows is dropped before signing.
  if (fim != std::string::npos) xml.resize(fim + 13);
  AssinarXML(xml, "eventoMDFe", "infEvento", "Falha ao assinar o Envio de Evento ");

  const double versao = qv::text::LeNumero(VersaoServico).value_or(3.00);
  std::string arqEvento, arqDetalhe, erro;
  double v = versao;
  FMDFe.LocalizarArquivoSchema("eventoMDFe", v, arqEvento);
  // The version is set again so that nothing the first lookup may have done to v carries over into
  // the second.
  v = versao;
  const std::string stem = pmdfeEventoMDFe::SchemaDoEvento(tipo);
  if (!stem.empty()) FMDFe.LocalizarArquivoSchema(stem, v, arqDetalhe);
  TDFeSSL& ssl = FMDFe.SSL();
  const std::string detalhe = pmdfeEventoMDFe::DetalheDoEvento(DadosMsg, tipo);
  bool ok = ssl.Validar(DadosMsg, arqEvento, erro);
  // The detail is validated only after the envelope passed. A missing detail or a missing schema
  // file counts as a failure, so an event type without a schema is refused instead of being sent
  // unchecked.
  if (ok) ok = !detalhe.empty() && !arqDetalhe.empty() && ssl.Validar(detalhe, arqDetalhe, erro);
  if (!ok) {
    // An empty erro means that no validator complained, so the failure came from the missing
    // detail or schema and gets its own text.
    Msg = erro.empty() ? "Esquema do detalhe do evento não encontrado" : erro;
    throw EMDFeException("Falha na validação dos dados do Evento: " + Msg);
  }
}

// Reads the answer and, for status 135 or 136, pairs each sent event with its result and builds
// the processed event from both. With other statuses nothing is written back to the events, and
// the caller finds the reason in Msg.
bool TMDFeEnvEvento::TratarResposta() {
  FEvento.idLote = idLote;
  FRetorno->LerXml(LerRetorno("retEventoMDFe"));
  cStat = FRetorno->cStat;
  xMotivo = FRetorno->xMotivo;
  TpAmb = FRetorno->tpAmb;
  Msg = xMotivo;
  const bool registrado = cStat == 135 || cStat == 136;
  if (!registrado) return false;
  for (int i = 0; i < FEvento.Evento.Count(); ++i) {
    auto& item = FEvento.Evento[i];
    for (int j = 0; j < FRetorno->retEvento.Count(); ++j) {
      auto& r = FRetorno->retEvento[j].RetInfEvento;
      // Pairing is by the digits of the manifest key, not by position. The break at the end of the
      // block makes the first matching result the one used.
      if (qv::text::SoDigitos(r.chMDFe) != qv::text::SoDigitos(item.InfEvento.chMDFe)) continue;
      item.RetInfEvento.tpAmb = r.tpAmb;
      item.RetInfEvento.nProt = r.nProt;
      item.RetInfEvento.dhRegEvento = r.dhRegEvento;
      item.RetInfEvento.cStat = r.cStat;
      item.RetInfEvento.xMotivo = r.xMotivo;
      // The indexes tell the builder which sent event in DadosMsg and which result in RetWS belong
      // together, so i and j must stay those of the two lists.
      const std::string proc = dfe::ProcEventoBuilder::Montar(dfe::MDFeKind, VersaoServico, DadosMsg, i, RetWS, j);
      ConfereProcessado(std::string(dfe::MDFeKind.procEventTag.substr(4)), item.InfEvento.Id, proc);
      if (FPConfiguracoes.Arquivos().Salvar) {
        // The file name is the event Id without its letters plus the fixed suffix of the document
        // kind.
        const std::string nome = qv::text::SoDigitos(item.InfEvento.Id) + std::string(dfe::MDFeKind.eventFileSuffix);
        std::string pasta = FMDFe.Configuracoes().Arquivos().GetPathEvento(item.InfEvento.tpEvento,
                                                                            item.InfEvento.CNPJCPF, "", 0);
        if (!pasta.empty() && pasta.back() != '/') pasta += '/';
        FPDFeOwner.Gravar(nome, proc, pasta);
        r.NomeArquivo = item.RetInfEvento.NomeArquivo = pasta + nome;
      }
      // The processed XML is kept in memory whether or not files are saved; NomeArquivo is filled
      // only when the file is written.
      r.XML = item.RetInfEvento.XML = proc;
      break;
    }
  }
  return true;
}

std::string TMDFeEnvEvento::GerarMsgLog() {
  const TRetEventoMDFe& r = *FRetorno;
  std::string log = Formatar(
      "Versão Layout: %s \r\nAmbiente: %s \r\nVersão Aplicativo: %s \r\nStatus Código: %s \r\nStatus Descrição: %s \r\n",
      {r.versao, TpAmbToStr(r.tpAmb), r.verAplic, std::to_string(r.cStat), r.xMotivo});
  if (r.retEvento.Count() > 0)
    log += Formatar("Recebimento: %s \r\n", {DataLog(r.retEvento[0].RetInfEvento.dhRegEvento)});
  return log;
}

std::string TMDFeEnvEvento::GerarMsgErro(const std::exception&) {
  return "WebService Evento:\r\n- Inativo ou Inoperante tente novamente.";
}

// ---- Situation ------------------------------------------------------------------------------

TRetConsSitMDFe::TRetConsSitMDFe() = default;
TRetConsSitMDFe::~TRetConsSitMDFe() = default;

// Fills the object from a situation answer, also under the name retMDFe or nested one level inside
// another root. It returns false when the text does not parse or holds no such element, and then
// the fields keep their values.
bool TRetConsSitMDFe::LerXml(const std::string& texto) {
  const dfe::DfeXmlTree arvore(texto);
  if (!arvore) return false;
  dfe::DfeGroup r = arvore.Raiz();
  if (!r.Nomeado("retConsSitMDFe") && !r.Nomeado("retMDFe")) r = r.g("retConsSitMDFe");
  if (!r) return false;
  versao = r.atr("versao");
  tpAmb = Ambiente(r);
  verAplic = r.caminho("verAplic").texto();
  cStat = dfe::LerInteiro<int>(r.caminho("cStat").texto(), "cStat");
  xMotivo = r.caminho("xMotivo").texto();
  cUF = dfe::LerInteiro<int>(r.caminho("cUF").texto(), "cUF");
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
    // When infFisco is present it takes precedence, so cMsg and xMsg are then read from it and not
    // from infProt.
    const dfe::DfeGroup msg = fisco ? fisco : inf;
    protMDFe.cMsg = msg.i("cMsg");
    protMDFe.xMsg = msg.s("xMsg");
  }
  // Events are cleared first so that reading a second answer into the same object does not add to
  // the old list. They are cut from the raw text because each one's reader takes a complete XML.
  procEventoMDFe.Clear();
  for (const std::string& proc : ProcEventos(texto)) procEventoMDFe.New().LerXml(proc);
  if (const dfe::DfeGroup sa = r.caminho("procInfraSA")) {
    procInfraSA.nProtDTe = sa.s("nProtDTe");
    procInfraSA.dhProt = sa.dh("dhProt");
  }
  return true;
}

TMDFeConsulta::TMDFeConsulta(TMotorMDFe& AOwner)
    : TMDFeWebService(AOwner, LayMDFeConsulta, "MDFeConsulta", "/mdfeConsultaMDF", "ped-sit", "sit"),
      FRetorno(std::make_unique<TRetConsSitMDFe>()) {
  FStatus = stMDFeConsulta;
}

TMDFeConsulta::~TMDFeConsulta() = default;

// The key set through SetMDFeChave survives, so a query can be cleared and run again for the same
// manifest.
void TMDFeConsulta::Clear() {
  TMDFeWebService::Clear();
  Protocolo.clear();
  XMotivo.clear();
  DhRecbto = 0;
  cStat = 0;
  FRetorno = std::make_unique<TRetConsSitMDFe>();
}

// Keeps the digits only. Setting the key that is already held returns at once, without validating
// again; an invalid key throws and the former one stays in place.
void TMDFeConsulta::SetMDFeChave(const std::string& chave) {
  const std::string d = qv::text::SoDigitos(chave);
  if (d == FChave) return;
  if (!DFeUtil::ValidarChave(d)) throw EMDFeException("Chave \"" + chave + "\" inválida.");
  FChave = d;
}

void TMDFeConsulta::DefinirURL() {
  // The query goes to the state named in the key, whatever state is configured, so FChave must be
  // set before the service runs.
  FUF = CUFtoUF(DFeUtil::ExtrairUFChaveAcesso(FChave));
  TMDFeWebService::DefinirURL();
}

// The first two digits of an access key are the state code: a key starting with 35 gives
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

// Applies a situation answer to the loaded manifest with the queried key. The steps are: read the
// fields, replace the protocol by that of the cancelling or closing event, then either change the
// status alone or rebuild the processed XML and save it.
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
    if (ev.retEvento.Count() == 0) continue;
    const auto& ret = ev.retEvento[0].RetInfEvento;
    // The event type must agree with the overall status, so an old event of another type does not
    // supply the protocol. The loop does not stop at a match; with several, the last one counts.
    if ((cStat == 101 && ret.tpEvento == teCancelamento) || (cStat == 132 && ret.tpEvento == teEncerramento)) {
      Protocolo = ret.nProt;
      DhRecbto = ret.dhRegEvento;
    }
  }
  const bool respondida = cStat == 100 || cStat == 101 || cStat == 132;
  // Emptied first, so a caller does not find the combined XML of an earlier query when this answer
  // carries no events.
  RetMDFeDFe.clear();
  TManifesto* man = nullptr;
  for (int i = 0; i < FMDFe.Manifestos().Count() && !man; ++i)
    if (FMDFe.Manifestos()[i].NumID() == FChave) man = &FMDFe.Manifestos()[i];
  if (!man) {
    // With no manifest loaded at all, the events are the only thing to keep. If other manifests
    // are loaded but not this one, nothing is written.
    if (respondida && ExtrairEventos && FPConfiguracoes.Arquivos().Salvar && FMDFe.Manifestos().Count() == 0)
      GravarEventosExtraidos(EventosDaResposta());
    return respondida;
  }
  if (!respondida) return false;
  const std::string xmlProt = dfe::ExtrairElemento(RetWS, "protMDFe");
  if (FMDFe.cStatCancelado(cStat) || xmlProt.empty()) {
    // A cancelled manifest keeps its document as it was: only its status changes.
    man->MDFe().procMDFe.cStat = cStat;
    return true;
  }
  // The protocol is assembled from the situation answer and not copied from infProt: number, date,
  // status and reason are the overall ones. For a closed manifest that means status 132 with the
  // closing event's number and date.
  TProtocoloMDFe p;
  p.tpAmb = r.tpAmb;
  p.verAplic = r.verAplic;
  p.chMDFe = r.protMDFe.chMDFe;
  p.dhRecbto = DhRecbto;
  p.nProt = Protocolo;
  p.digVal = r.protMDFe.digVal;
  p.cStat = cStat;
  p.xMotivo = XMotivo;
  // The last argument holds back saving, because the file is written further down, after the
  // combined XML has been built.
  AnexarProtocolo(*man, p, xmlProt, true, false);
  const std::string eventos = EventosDaResposta();
  if (!eventos.empty()) {
    const std::string mdfeProc = dfe::ExtrairElemento(man->XMLOriginal(), "mdfeProc");
    // Takes what lies between the tags of mdfeProc. The 12 is one for the ">" of the start tag
    // plus the 11 characters of "</mdfeProc>".
    const std::string conteudo = mdfeProc.substr(mdfeProc.find('>') + 1, mdfeProc.size() - mdfeProc.find('>') - 12);
    // Joins the processed manifest and its events in one document. The outer elements are rebuilt
    // with the version of this answer.
    RetMDFeDFe = "<MDFeDFe><procMDFe versao=\"" + versao + "\">" + conteudo + "</procMDFe><procEventoMDFe versao=\"" +
                 versao + "\">" + eventos + "</procEventoMDFe></MDFeDFe>";
  }
  auto& arq = FMDFe.Configuracoes().Arquivos();
  if (arq.Salvar && (!arq.SalvarApenasMDFeProcessados || man->Processado())) {
    // A zero date is passed when folders are not organised by emission date.
    const std::string pasta = ComBarra(arq.GetPathMDFe(arq.EmissaoPathMDFe ? man->MDFe().Ide.dhEmi : 0,
                                                       man->MDFe().emit.CNPJCPF, man->MDFe().emit.IE));
    if (!RetMDFeDFe.empty()) FPDFeOwner.Gravar(FChave + "-MDFeDFe.xml", RetMDFeDFe, pasta);
    man->GravarXML();
    if (ExtrairEventos) GravarEventosExtraidos(eventos);
  }
  return true;
}

// Returns one stretch of raw text from the first event's start to the last event's end. The 17
// added is the length of "</procEventoMDFe>". No event, or an end before the start, gives an empty
// text.
std::string TMDFeConsulta::EventosDaResposta() const {
  // Up to the end of the last event: the infrastructure protocol after them is no event.
  const auto ev = RetWS.find("<procEventoMDFe"), fim = RetWS.rfind("</procEventoMDFe>");
  if (ev == std::string::npos || fim == std::string::npos || fim < ev) return {};
  return RetWS.substr(ev, fim + 17 - ev);
}

// Splits the stretch into single events and writes each to its own file. Each start tag is
// replaced by one that declares version and namespace, because an event cut from the answer no
// longer inherits them from the elements around it.
void TMDFeConsulta::GravarEventosExtraidos(const std::string& eventos) {
  for (const std::string& peca : ProcEventos(eventos)) {
    const std::string conteudo = peca.substr(peca.find('>') + 1, peca.size() - peca.find('>') - 1 - 17);
    const std::string texto = "<procEventoMDFe versao=\"" + versao + "\" xmlns=\"" + Namespace() + "\">" + conteudo +
                              "</procEventoMDFe>";
    const auto id = texto.find("Id=");
    // The text Id="ID takes 6 characters and the 52 after it name the file, hence the 58 that must
    // fit. An event without room for that gets the current date and time as its name.
    const std::string nome = id == std::string::npos || id + 58 > texto.size()
                                 ? dfe::FormatDateTime("yyyymmddhhnnss", dfe::Agora())
                                 : qv::text::CaracteresChave(texto.substr(id + 6, 52));
    bool ok = false;
    const auto tipo = StrToTpEventoMDFe(ok, Campo(texto, "tpEvento"));
    // Type and issuer are read from the event text, so the folder does not depend on any loaded
    // manifest.
    const std::string pasta =
        ComBarra(FMDFe.Configuracoes().Arquivos().GetPathEvento(tipo, Campo(texto, "CNPJ"), "", 0));
    FPDFeOwner.Gravar(nome + std::string(dfe::MDFeKind.eventFileSuffix), texto, pasta);
  }
}

std::string TMDFeConsulta::GerarMsgLog() {
  return Formatar("Versão Layout: %s \r\nIdentificador: %s \r\nAmbiente: %s \r\nVersão Aplicativo: %s \r\n"
                  "Status Código: %s \r\nStatus Descrição: %s \r\nUF: %s \r\nChave Acesso: %s \r\n"
                  "Recebimento: %s \r\nProtocolo: %s \r\nResumo (digVal): %s \r\n",
                  {versao, FChave, TpAmbToStr(TpAmb), verAplic, std::to_string(cStat), XMotivo, UFLog(cUF), FChave,
                   DataLog(DhRecbto), Protocolo, FRetorno->protMDFe.digVal});
}

std::string TMDFeConsulta::GerarMsgErro(const std::exception&) {
  return "WebService Consulta MDF-e:\r\n- Inativo ou Inoperante tente novamente.";
}

// ---- Reception ------------------------------------------------------------------------------

void ConferirAmbiente(TMotorMDFe& componente) {
  // A manifest of the other environment never goes: the authority would take it as such.
  if (componente.Manifestos().Count() > 0 &&
      componente.Manifestos()[0].MDFe().Ide.tpAmb != componente.Configuracoes().WebServices().Ambiente)
    throw EMDFeException(
        "Ambiente do XML (tpAmb) é diferente do configurado no Componente (Configuracoes.WebServices.Ambiente)");
}

// Reads the answer to a batch. The infRec group is optional: without it the receipt fields stay at
// their initial values, as in an answer that refuses the batch.
bool TretEnvMDFe::LerXml(const std::string& texto) {
  const dfe::DfeXmlTree arvore(texto);
  if (!arvore) return false;
  const dfe::DfeGroup r = arvore.Raiz();
  versao = r.atr("versao");
  tpAmb = Ambiente(r);
  verAplic = r.s("verAplic");
  cStat = r.i("cStat");
  xMotivo = r.s("xMotivo");
  cUF = r.i("cUF");
  if (const dfe::DfeGroup inf = r.g("infRec")) {
    infRec.nRec = inf.s("nRec");
    infRec.dhRecbto = inf.dh("dhRecbto");
    infRec.tMed = inf.i("tMed");
  }
  return true;
}

TMDFeRecepcao::TMDFeRecepcao(TMotorMDFe& AOwner)
    : TMDFeWebService(AOwner, LayMDFeRecepcaoSinc, "MDFeRecepcaoSinc", "/mdfeRecepcao", "env-lot", "pro-lot"),
      FRetorno(std::make_unique<TRetConsSitMDFe>()),
      FRetEnv(std::make_unique<TretEnvMDFe>()) {
  FStatus = stMDFeRecepcao;
}

TMDFeRecepcao::~TMDFeRecepcao() = default;

// Resets the results only. Lote and Sincrono are input and survive, but TWebServices::Envia sets
// both right after this call.
void TMDFeRecepcao::Clear() {
  TMDFeWebService::Clear();
  cStat = TMed = 0;
  dhRecbto = 0;
  xMotivo.clear();
  Protocolo.clear();
  Recibo.clear();
  FRetorno = std::make_unique<TRetConsSitMDFe>();
  FRetEnv = std::make_unique<TretEnvMDFe>();
}

// One class serves both ways of sending. Layout must be chosen before the base call, which looks
// the address up by it, and FNome and FOperacao before DefinirServicoEAction, which builds the
// SOAP names from them.
void TMDFeRecepcao::DefinirURL() {
  Layout = Sincrono ? LayMDFeRecepcaoSinc : LayMDFeRecepcao;
  FNome = Sincrono ? "MDFeRecepcaoSinc" : "MDFeRecepcao";
  FOperacao = Sincrono ? "/mdfeRecepcao" : "/mdfeRecepcaoLote";
  ArqResp = Sincrono ? "pro-lot" : "rec";
  if (FMDFe.Manifestos().Count() > 0) {
    ConferirAmbiente(FMDFe);
    // The first manifest decides the state for the whole batch. With an empty list the value
    // already held, or the configured one, is used.
    FUF = CUFtoUF(FMDFe.Manifestos()[0].MDFe().Ide.cUF);
  }
  TMDFeWebService::DefinirURL();
}

std::string TMDFeRecepcao::GerarPrefixoArquivo() {
  return std::string(qv::text::Apara(Sincrono && !Recibo.empty() ? Recibo : Lote));
}

// A synchronous message is the first manifest alone, compressed with GZip and encoded in Base64. A
// batch is a plain enviMDFe element holding the signed manifests one after another. Both take only
// the MDFe element, as a declaration or wrapper would not fit inside the message.
void TMDFeRecepcao::DefinirDadosMsg() {
  TManifestos& lista = FMDFe.Manifestos();
  if (Sincrono) {
    if (lista.Count() > dfe::MDFeKind.maxDocsSync)
      GerarException("ERRO: Conjunto de MDF-e transmitidos (máximo de " + std::to_string(dfe::MDFeKind.maxDocsSync) +
                     " MDF-e) excedido. Quantidade atual: " + std::to_string(lista.Count()));
    // MsgUnZip keeps the readable XML, since DadosMsg holds only the compressed form afterwards.
    MsgUnZip = lista.Count() > 0 ? ElementoMDFe(lista[0].XMLAssinado()) : std::string();
    DadosMsg = DFeSSLUtil::EncodeBase64(dfe::CompactarGZip(MsgUnZip));
  } else {
    std::string docs;
    for (int i = 0; i < lista.Count(); ++i) docs += ElementoMDFe(lista[i].XMLAssinado());
    DadosMsg = "<enviMDFe xmlns=\"" + Namespace() + "\" versao=\"" + VersaoServico + "\"><idLote>" +
               std::string(qv::text::Apara(Lote)) + "</idLote>" + docs + "</enviMDFe>";
  }
  // The limit applies to the text as it is sent, after compression in the synchronous case. The
  // receipt is cleared before the check because the check may throw, and an old number would
  // otherwise remain.
  if (DadosMsg.size() > static_cast<std::size_t>(dfe::MDFeKind.maxMessageKb) * 1024) Recibo.clear();
  ConferirTamanhoDadosMsg();
}

// A batch answer yields only a receipt, and 103 is its success status. A synchronous answer
// already carries the protocol, which is attached to the manifest here.
bool TMDFeRecepcao::TratarResposta() {
  if (!Sincrono) {
    FRetEnv->LerXml(LerRetorno("retEnviMDFe"));
    const TretEnvMDFe& r = *FRetEnv;
    versao = r.versao;
    TpAmb = r.tpAmb;
    verAplic = r.verAplic;
    cStat = r.cStat;
    cUF = r.cUF;
    xMotivo = Msg = r.xMotivo;
    dhRecbto = r.infRec.dhRecbto;
    TMed = r.infRec.tMed;
    Recibo = std::string(qv::text::Apara(r.infRec.nRec));
    return cStat == 103;
  }
  // This is a copy, so the renaming below does not touch RetWS, from which the protocol is
  // extracted later. The search moves on by 14, the length of the new name, to continue after each
  // replacement.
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
  // The protocol's own status is more precise than that of the answer around it: with 104 outside
  // and 100 inside, cStat becomes 100. Without a protocol the outer status and reason are used.
  cStat = r.protMDFe.cStat > 0 ? r.protMDFe.cStat : r.cStat;
  xMotivo = Msg = r.protMDFe.xMotivo.empty() ? r.xMotivo : r.protMDFe.xMotivo;
  // Tests the protocol's status and not cStat, so an answer without a protocol fails here even if
  // its outer status looks positive.
  if (!FMDFe.cStatProcessado(r.protMDFe.cStat)) return false;
  Protocolo = r.protMDFe.nProt;
  TManifesto* man = ManifestoDaChave(r.protMDFe.chMDFe);
  // The send itself succeeded, so a key that matches no loaded manifest is no failure; there is
  // just nothing to attach the protocol to.
  if (!man) return true;
  TProtocoloMDFe p;
  p.tpAmb = r.tpAmb;
  p.verAplic = r.protMDFe.verAplic;
  p.chMDFe = r.protMDFe.chMDFe;
  p.dhRecbto = r.protMDFe.dhRecbto;
  p.nProt = r.protMDFe.nProt;
  p.digVal = r.protMDFe.digVal;
  p.cStat = r.protMDFe.cStat;
  p.xMotivo = r.protMDFe.xMotivo;
  AnexarProtocolo(*man, p, dfe::ExtrairElemento(RetWS, "protMDFe"), true);
  return true;
}

// Reads whichever return object the chosen mode filled, so Sincrono must not change between the
// answer and the log.
std::string TMDFeRecepcao::GerarMsgLog() {
  if (!Sincrono) {
    const TretEnvMDFe& r = *FRetEnv;
    return Formatar("Versão Layout: %s \r\nAmbiente: %s \r\nVersão Aplicativo: %s \r\nStatus Código: %s \r\n"
                    "Status Descrição: %s \r\nUF: %s \r\nRecibo: %s \r\nRecebimento: %s \r\nTempo Médio: %s \r\n",
                    {r.versao, TpAmbToStr(r.tpAmb), r.verAplic, std::to_string(r.cStat), r.xMotivo, UFLog(r.cUF),
                     r.infRec.nRec, DataLog(r.infRec.dhRecbto), std::to_string(r.infRec.tMed)});
  }
  const TRetConsSitMDFe& r = *FRetorno;
  return Formatar("Versão Layout: %s \r\nAmbiente: %s \r\nVersão Aplicativo: %s \r\nStatus Código: %s \r\n"
                  "Status Descrição: %s \r\nUF: %s \r\ndhRecbto: %s \r\nchMDFe: %s \r\n",
                  {r.versao, TpAmbToStr(r.tpAmb), r.verAplic, std::to_string(r.cStat), r.xMotivo, UFLog(r.cUF),
                   DataLog(r.protMDFe.dhRecbto), r.protMDFe.chMDFe});
}

std::string TMDFeRecepcao::GerarMsgErro(const std::exception&) {
  return "WebService Envio de MDF-e:\r\n- Inativo ou Inoperante tente novamente.";
}

// ---- Receipt --------------------------------------------------------------------------------

TMDFeConsultaRecibo::TMDFeConsultaRecibo(TMotorMDFe& AOwner, TStatusMotorMDFe AStatus)
    : TMDFeWebService(AOwner, LayMDFeRetRecepcao, "MDFeRetRecepcao", "/mdfeRetRecepcao", "ped-rec", "pro-rec"),
      FRetorno(std::make_unique<dfe::TRetConsReciDFe>("MDFe")) {
  FStatus = AStatus;
}

TMDFeConsultaRecibo::~TMDFeConsultaRecibo() = default;

// Recibo is not cleared here, as it is the input of the query.
void TMDFeConsultaRecibo::Clear() {
  TMDFeWebService::Clear();
  cStat = cMsg = 0;
  xMotivo.clear();
  xMsg.clear();
  FRetorno = std::make_unique<dfe::TRetConsReciDFe>("MDFe");
}

void TMDFeConsultaRecibo::DefinirURL() {
  if (FMDFe.Manifestos().Count() > 0) {
    ConferirAmbiente(FMDFe);
    FUF = CUFtoUF(FMDFe.Manifestos()[0].MDFe().Ide.cUF);
  }
  TMDFeWebService::DefinirURL();
  // Taken after the base call, which sets FAmbiente from the configuration; the request is then
  // written with this value.
  TpAmb = FAmbiente;
}

void TMDFeConsultaRecibo::DefinirDadosMsg() {
  dfe::TConsReciDFe cons(VersaoServico, "xmlns=\"" + Namespace() + "\"", "MDFe");
  AjustarOpcoes(cons.Gerador.Opcoes);
  cons.tpAmb = TpAmb;
  cons.nRec = std::string(qv::text::Apara(Recibo));
  cons.GerarXML();
  DadosMsg = cons.Gerador.ArquivoFormatoXML;
}

// Reads the answer for a receipt and copies the general fields. The protocols stay in FRetorno,
// where TMDFeRetRecepcao picks them up; this class does not apply them to any manifest.
bool TMDFeConsultaRecibo::TratarResposta() {
  dfe::TRetConsReciDFe& r = *FRetorno;
  r.Leitor.Arquivo = LerRetorno("retConsReciMDFe");
  r.LerXML();
  versao = r.versao;
  TpAmb = r.tpAmb;
  verAplic = r.verAplic;
  cStat = r.cStat;
  cUF = r.cUF;
  xMotivo = Msg = r.xMotivo;
  cMsg = r.cMsg;
  xMsg = r.xMsg;
  return cStat == 104;
}

std::string TMDFeConsultaRecibo::GerarMsgLog() {
  const dfe::TRetConsReciDFe& r = *FRetorno;
  return Formatar("Versão Layout: %s \r\nAmbiente: %s \r\nVersão Aplicativo: %s \r\nRecibo: %s \r\n"
                  "Status Código: %s \r\nStatus Descrição: %s \r\nUF: %s \r\n",
                  {r.versao, TpAmbToStr(r.tpAmb), r.verAplic, r.nRec, std::to_string(r.cStat), r.xMotivo, UFLog(r.cUF)});
}

// Extends the common text with the authority's message, which the plain receipt query leaves out.
std::string TMDFeRetRecepcao::GerarMsgLog() {
  const dfe::TRetConsReciDFe& r = *FRetorno;
  return TMDFeConsultaRecibo::GerarMsgLog() +
         Formatar("cMsg: %s \r\nxMsg: %s \r\n", {std::to_string(r.cMsg), r.xMsg});
}

std::string TMDFeConsultaRecibo::GerarMsgErro(const std::exception&) {
  return "WebService Retorno de Recepção de MDF-e:\r\n- Inativo ou Inoperante tente novamente.";
}

TMDFeRetRecepcao::TMDFeRetRecepcao(TMotorMDFe& AOwner) : TMDFeConsultaRecibo(AOwner, stMDFeRetRecepcao) {}

// Walks the old protocols before the base Clear, because that call replaces FRetorno and the list
// of affected manifests would be lost with it.
void TMDFeRetRecepcao::Clear() {
  // A new query must not leave the manifests holding the protocols of the previous answer.
  if (FRetorno)
    for (std::size_t i = 0; i < FRetorno->ProtDFe.Count(); ++i)
      if (TManifesto* man = ManifestoDaChave(FRetorno->ProtDFe[i].chDFe)) {
        TProcMDFe& p = man->MDFe().procMDFe;
        p.verAplic.clear();
        p.chMDFe.clear();
        p.dhRecbto = 0;
        p.nProt.clear();
        p.digVal.clear();
        p.cStat = 0;
        p.xMotivo.clear();
      }
  TMDFeConsultaRecibo::Clear();
  Protocolo.clear();
  ChaveMDFe.clear();
}

// The result differs from the base class: true means status 105, not 104. Executar runs the
// polling on this result and then tests for 104 itself.
bool TMDFeRetRecepcao::TratarResposta() {
  TMDFeConsultaRecibo::TratarResposta();
  return cStat == 105;
}

// Repeats the query through the polling helper and, once the batch answers 104, applies the
// protocols. The lambda names the base version explicitly, since a plain call to Executar would
// come back to this method.
bool TMDFeRetRecepcao::Executar() {
  FMDFe.SetStatus(stMDFeRetRecepcao);
  auto esperar = [this](unsigned ms) {
    // A zero wait returns at once. When the Aguardar callback is set it replaces the sleep, so the
    // caller decides how the time is spent.
    if (ms == 0) return;
    if (Aguardar)
      Aguardar(ms);
    else
      std::this_thread::sleep_for(std::chrono::milliseconds(ms));
  };
  try {
    dfe::DfePollReceipt(FPConfiguracoes.WebServices(), [this] { return TDFeWebService::Executar(); }, esperar);
  } catch (...) {
    // The status goes back to idle on this path too, so an exception does not leave the motor
    // looking busy.
    FMDFe.SetStatus(stMDFeIdle);
    throw;
  }
  FMDFe.SetStatus(stMDFeIdle);
  // The order matters: AplicarProtocolos overwrites cStat with the status of the first protocol,
  // so 104 has to be tested before it runs.
  return cStat == 104 && AplicarProtocolos();
}

// Spreads the batch's protocols over the loaded manifests and then sums up. The result is true as
// soon as one manifest is confirmed; the others are listed in Msg, so a caller that needs every
// one confirmed must look there too.
bool TMDFeRetRecepcao::AplicarProtocolos() {
  dfe::TRetConsReciDFe& r = *FRetorno;
  if (r.ProtDFe.Count() > 0) xMotivo = Msg = r.ProtDFe[0].xMotivo;
  for (std::size_t i = 0; i < r.ProtDFe.Count(); ++i) {
    const auto& prot = r.ProtDFe[i];
    TManifesto* man = ManifestoDaChave(prot.chDFe);
    if (!man) continue;
    TProtocoloMDFe p;
    p.tpAmb = prot.tpAmb;
    p.verAplic = prot.verAplic;
    p.chMDFe = prot.chDFe;
    p.dhRecbto = prot.dhRecbto;
    p.nProt = prot.nProt;
    p.digVal = prot.digVal;
    p.cStat = prot.cStat;
    p.xMotivo = prot.xMotivo;
    // Only status 100 leads to a rebuilt XML; for a refusal the manifest receives the fields and
    // keeps its document.
    AnexarProtocolo(*man, p, prot.XMLprotDFe, p.cStat == 100);
  }
  bool confirmado = false;
  std::string pendentes;
  for (int i = 0; i < FMDFe.Manifestos().Count(); ++i) {
    TManifesto& man = FMDFe.Manifestos()[i];
    if (man.Confirmado()) {
      confirmado = true;
      continue;
    }
    // Each pending manifest gives one line: number 12 with status 204 starts as "12->204-"
    // followed by its message.
    pendentes += std::to_string(man.MDFe().Ide.nMDF) + "->" + std::to_string(man.cStat()) + "-" + man.Msg() + "\r\n";
  }
  if (!pendentes.empty()) Msg = "Manifesto(s) não confirmado(s):\r\n" + pendentes;
  // From here on cStat speaks of the first document and no longer of the batch, together with its
  // key and protocol.
  if (r.ProtDFe.Count() > 0) {
    ChaveMDFe = r.ProtDFe[0].chDFe;
    Protocolo = r.ProtDFe[0].nProt;
    cStat = r.ProtDFe[0].cStat;
  }
  return confirmado;
}

// Queries a receipt once, through the base behaviour: no polling and no protocols written to
// manifests. The status is the only thing it sets for itself.
TMDFeRecibo::TMDFeRecibo(TMotorMDFe& AOwner) : TMDFeConsultaRecibo(AOwner, stMDFeRecibo) {}

// ---- Manifests still open -----------------------------------------------------------------------

TMDFeConsultaMDFeNaoEnc::TMDFeConsultaMDFeNaoEnc(TMotorMDFe& AOwner)
    : TMDFeWebService(AOwner, LayMDFeConsNaoEnc, "MDFeConsNaoEnc", "/mdfeConsNaoEnc", "ped-cons", "cons") {
  FStatus = stMDFeConsulta;
}

// CNPJCPF is left as it is, being the input of the query. The list of open manifests is emptied
// along with the other results.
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
  cons.CNPJCPF = qv::text::SoDigitos(CNPJCPF);
  cons.Versao = VersaoServico;
  cons.GerarXML();
  DadosMsg = cons.Gerador.ArquivoFormatoXML;
}

// Lists the manifests the authority holds as open, with key and protocol for each. Statuses 111
// and 112 both count as an answered query, so a true result does not promise that the list has
// entries.
bool TMDFeConsultaMDFeNaoEnc::TratarResposta() {
  const dfe::DfeXmlTree arvore(LerRetorno("retConsMDFeNaoEnc"));
  const dfe::DfeGroup r = arvore.Raiz();
  versao = r.atr("versao");
  tpAmb = Ambiente(r);
  verAplic = r.s("verAplic");
  cStat = r.i("cStat");
  xMotivo = r.s("xMotivo");
  cUF = r.i("cUF");
  InfMDFe.Clear();
  for (const dfe::DfeGroup& inf : r.filhos("infMDFe")) {
    TRetInfMDFe& i = InfMDFe.New();
    i.chMDFe = inf.s("chMDFe");
    i.nProt = inf.s("nProt");
  }
  // The reason goes to MsgNaoEnc, and TWebServices takes it from there when the query fails.
  MsgNaoEnc = xMotivo;
  return cStat == 111 || cStat == 112;
}

std::string TMDFeConsultaMDFeNaoEnc::GerarMsgLog() {
  return Formatar("Versão Layout: %s \r\nAmbiente: %s \r\nVersão Aplicativo: %s \r\nStatus Código: %s \r\n"
                  "Status Descrição: %s \r\nUF: %s \r\n",
                  {versao, TpAmbToStr(tpAmb), verAplic, std::to_string(cStat), xMotivo, UFLog(cUF)});
}

std::string TMDFeConsultaMDFeNaoEnc::GerarMsgErro(const std::exception&) {
  return "WebService Consulta MDF-e não Encerradas:\r\n- Inativo ou Inoperante tente novamente.";
}

}  // namespace mdfe

namespace mdfe {

using namespace dfeConversao;
using namespace detail_mdfews;

// ---- Distribution -----------------------------------------------------------------------------

TDistribuicaoDFe::TDistribuicaoDFe(TMotorMDFe& AOwner)
    : TMDFeWebService(AOwner, LayMDFeDistDFeInt, "MDFeDistribuicaoDFe", "/mdfeDistDFeInteresse", "con-dist-dfe",
                      "dist-dfe"),
      FRetorno(std::make_unique<dfe::TRetDistDFeInt>("MDFe")) {
  FStatus = stMDFeDistDFeInt;
}

TDistribuicaoDFe::~TDistribuicaoDFe() = default;

void TDistribuicaoDFe::Clear() {
  TMDFeWebService::Clear();
  NomeArq.clear();
  ListaArqs.clear();
  FRetorno = std::make_unique<dfe::TRetDistDFeInt>("MDFe");
}

// Passes all three ways of asking, by last NSU, by single NSU and by key, to the request writer.
// This class does not check that only one is filled.
void TDistribuicaoDFe::DefinirDadosMsg() {
  dfe::TDistDFeInt dist(VersaoServico, "xmlns=\"" + Namespace() + "\"", "", "consChMDFe", "chMDFe", false);
  AjustarOpcoes(dist.Gerador.Opcoes);
  dist.tpAmb = FAmbiente;
  dist.CNPJCPF = qv::text::SoDigitos(CNPJCPF);
  dist.ultNSU = ultNSU;
  dist.NSU = NSU;
  dist.Chave = std::string(qv::text::Apara(chMDFe));
  dist.GerarXML();
  DadosMsg = dist.Gerador.ArquivoFormatoXML;
}

// Names each returned document, records it in the list and saves it when the configuration says
// so. Documents with no XML, with a schema that was not recognised or of a kind other than
// manifest and event are passed over.
bool TDistribuicaoDFe::TratarResposta() {
  dfe::TRetDistDFeInt& r = *FRetorno;
  r.Leitor.Arquivo = LerRetorno("retDistDFeInt");
  r.LerXml();
  auto& arq = FMDFe.Configuracoes().Arquivos();
  for (auto& doc : r.docZip) {
    dfe::TdocZipCollectionItem& item = *doc;
    if (item.XML.empty() || !item.SchemaReconhecido) continue;
    std::string nome, pasta;
    // Zero when folders do not follow the emission date. Otherwise the document's own emission
    // date is used, and the event's date when there is none.
    const dfe::TDateTime data = !arq.EmissaoPathMDFe ? 0
                                : item.resDFe.dhEmi != 0 ? item.resDFe.dhEmi
                                                         : item.procEvento.dhEvento;
    if (item.schema == schprocMDFe) {
      nome = qv::text::CaracteresChave(item.resDFe.chDFe) + std::string(dfe::MDFeKind.fileSuffix);
      pasta = arq.GetPathDownload(item.resDFe.xNome, item.resDFe.CNPJCPF, item.resDFe.IE, data);
    } else if (item.schema == schprocEventoMDFe) {
      // Drops the first two characters of the Id, the "ID" prefix. The minimum keeps substr within
      // range when the Id is shorter than that, as an offset beyond the end would throw.
      nome = qv::text::CaracteresChave(item.procEvento.Id.substr(std::min<std::size_t>(2, item.procEvento.Id.size()))) +
             std::string(dfe::MDFeKind.eventFileSuffix);
      pasta = arq.GetPathDownloadEvento(item.procEvento.tpEvento, item.resDFe.xNome, item.procEvento.CNPJ,
                                        item.resDFe.IE, data);
    } else {
      continue;
    }
    // The name comes from the answer: only the key's characters and the fixed suffix make it.
    ListaArqs.push_back(nome);
    NomeArq = nome;
    pasta = ComBarra(pasta);
    // Set even when saving is off, so it tells where the document would go and does not prove that
    // a file exists.
    item.NomeArq = pasta + nome;
    if (arq.Salvar) FPDFeOwner.Gravar(nome, item.XML, pasta);
  }
  Msg = r.xMotivo;
  // Both statuses count as success, so callers should look at ListaArqs to learn whether any
  // document was taken over.
  return r.cStat == 137 || r.cStat == 138;
}

std::string TDistribuicaoDFe::GerarMsgLog() {
  const dfe::TRetDistDFeInt& r = *FRetorno;
  return Formatar("Versão Layout: %s \r\nAmbiente: %s \r\nVersão Aplicativo: %s \r\nStatus Código: %s \r\n"
                  "Status Descrição: %s \r\nResposta: %s \r\nÚltimo NSU: %s \r\nMáximo NSU: %s \r\n",
                  {r.versao, TpAmbToStr(r.tpAmb), r.verAplic, std::to_string(r.cStat), r.xMotivo, DataLog(r.dhResp),
                   r.ultNSU, r.maxNSU});
}

std::string TDistribuicaoDFe::GerarMsgErro(const std::exception&) {
  return "WebService Distribuição de DFe:\r\n- Inativo ou Inoperante tente novamente.";
}

// ---- Free-form send ---------------------------------------------------------------------------

TMDFeEnvioWebService::TMDFeEnvioWebService(TMotorMDFe& AOwner)
    : TMDFeWebService(AOwner, LayMDFeStatusServico, "", "", "", "") {
  FStatus = stMDFeEnvioWebService;
}

// URLEnvio, SoapActionEnvio and XMLEnvio are input and are not cleared; only the version read from
// the last XML is.
void TMDFeEnvioWebService::Clear() {
  TMDFeWebService::Clear();
  Versao.clear();
}

// The base lookup is not called, so neither the address nor the service version comes from the
// configuration.
void TMDFeEnvioWebService::DefinirURL() { URL = URLEnvio; }

void TMDFeEnvioWebService::DefinirServicoEAction() {
  SoapAction = SoapActionEnvio;
  Servico = SoapAction;
}

// Sends the caller's XML unchanged. It is parsed only to read the version of its root, which goes
// into the SOAP header; if it does not parse, the header version stays as it was.
void TMDFeEnvioWebService::DefinirDadosMsg() {
  const dfe::DfeXmlTree arvore(XMLEnvio);
  if (arvore) Versao = arvore.Raiz().atr("versao");
  DadosMsg = XMLEnvio;
}

std::string TMDFeEnvioWebService::GerarVersaoDadosSoap() { return "<versaoDados>" + Versao + "</versaoDados>"; }

// Returns the inside of the SOAP body: from after the first ">" to before the last "</". For
// <soap:Body><a/></soap:Body> that is <a/>. The content is not judged, so the result is true even
// when nothing could be extracted, and the caller has to inspect RetWS.
bool TMDFeEnvioWebService::TratarResposta() {
  const std::string corpo = dfe::ExtrairElemento(RetornoWS, "soap:Body");
  const auto a = corpo.find('>'), b = corpo.rfind("</");
  RetWS = a == std::string::npos || b == std::string::npos || b < a ? std::string() : corpo.substr(a + 1, b - a - 1);
  return true;
}

std::string TMDFeEnvioWebService::GerarMsgErro(const std::exception&) {
  return "WebService: " + Servico + "\r\n- Inativo ou Inoperante tente novamente.";
}

// ---- Holder -----------------------------------------------------------------------------------

TWebServices::TWebServices(TMotorMDFe& AOwner)
    : MotorMDFe(AOwner),
      StatusServico(AOwner),
      Enviar(AOwner),
      Retorno(AOwner),
      Recibo(AOwner),
      Consulta(AOwner),
      EnvEvento(AOwner, AOwner.EventoMDFe()),
      ConsMDFeNaoEnc(AOwner),
      DistribuicaoDFe(AOwner),
      EnvioWebService(AOwner) {}

TWebServices::~TWebServices() = default;

// Sends the loaded manifests and, for a batch, goes on to fetch the result. Both services are
// cleared first, so protocols of an earlier receipt do not remain on the manifests. Failure is
// reported through GerarException and not by a false result.
bool TWebServices::Envia(const std::string& ALote, bool ASincrono) {
  Enviar.Clear();
  Retorno.Clear();
  Enviar.Lote = ALote;
  Enviar.Sincrono = ASincrono;
  if (!Enviar.Executar()) Enviar.GerarException(Enviar.Msg);
  // A batch taken without a receipt is polled all the same: its refusal says what happened.
  if (ASincrono) return true;
  // The receipt number is the only link between the two services and exists only after the send
  // has been answered.
  Retorno.Recibo = Enviar.Recibo;
  if (!Retorno.Executar()) Retorno.GerarException(Retorno.Msg);
  return true;
}

bool TWebServices::ConsultaMDFeNaoEnc(const std::string& ACNPJCPF) {
  ConsMDFeNaoEnc.CNPJCPF = ACNPJCPF;
  // Hands over MsgNaoEnc because this service stores the authority's reason there. As in Envia, a
  // failure shows as an exception and not as a false result.
  if (!ConsMDFeNaoEnc.Executar()) ConsMDFeNaoEnc.GerarException(ConsMDFeNaoEnc.MsgNaoEnc);
  return true;
}

}  // namespace mdfe
