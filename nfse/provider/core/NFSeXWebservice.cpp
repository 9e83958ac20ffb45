/*
 * Carries one request to an NFS-e web service and hands back the useful part of the reply.
 * ExecutarComCabecalhoSoap drives the path: MontarEnvelope, which each flavour at the end of the
 * file supplies, wraps the message; then come the request files, the certificate setup, the
 * transmission, the reply files and ExtrairResposta. The steps share state through members:
 * FPEnvio holds what is sent, FPRetorno what came back, FPrefixo the start of the file names, and
 * FPHttpClient points at a client that belongs to the engine's SSL object. Because that client is
 * reused, each MontarEnvelope calls LimparCliente before any header is added. Text written to
 * files, logs and error messages here first has known secrets or URL values removed.
 */
#include "nfse/provider/core/NFSeXWebservice.h"

#include "engines/core/DFeDateTime.h"
#include "engines/core/DFeException.h"
#include "engines/core/comp/XmlDocument.h"
#include "engines/core/ssl/DFeSSL.h"
#include "engines/core/ssl/DFeSSLHttpClass.h"
#include "nfse/common/Redacao.h"
#include "nfse/provider/core/ConfiguracoesNFSe.h"
#include "nfse/provider/core/MotorNFSeX.h"
#include "platform/data/Base64.h"
#include "platform/data/Utf8.h"
#include "platform/text/Arquivo.h"
#include "platform/text/FormaXml.h"
#include "platform/text/Texto.h"

#include <nlohmann/json.hpp>
#include <openssl/rand.h>

#include <chrono>
#include <cstdio>
#include <ctime>
#include <filesystem>
#include <functional>
#include <optional>

namespace nfse::provider {

namespace {

constexpr const char* kSoap11 = "http://schemas.xmlsoap.org/soap/envelope/";
constexpr const char* kSoap12 = "http://www.w3.org/2003/05/soap-envelope";

// Ties a service to the two name pieces of its saved files: `env` for the request and `resp` for
// the reply.
struct Arquivos {
  TMetodo metodo;
  const char* env;
  const char* resp;
};
// A service absent from this table keeps the names "request" and "response" set in the
// constructor. Two entries may share a reply name, as the two event services do with "eve", so
// only the prefix then tells their reply files apart.
constexpr Arquivos kArquivos[] = {
    {tmRecepcionar, "env-lot", "rec"},
    {tmConsultarSituacao, "con-sit", "sit"},
    {tmConsultarLote, "con-lot", "lista-nfse-con-lot"},
    {tmConsultarNFSePorRps, "con-nfse-rps", "comp-nfse"},
    {tmConsultarNFSe, "con-nfse", "lista-nfse-con"},
    {tmConsultarNFSePorFaixa, "con-nfse-fai", "lista-nfse-fai"},
    {tmConsultarNFSeServicoPrestado, "con-nfse-ser-pres", "lista-nfse-ser-pres"},
    {tmConsultarNFSeServicoTomado, "con-nfse-ser-tom", "lista-nfse-ser-tom"},
    {tmCancelarNFSe, "ped-can", "can"},
    {tmGerar, "ger-nfse", "lista-nfse-ger"},
    {tmRecepcionarSincrono, "env-lot-sinc", "lista-nfse-sinc"},
    {tmSubstituirNFSe, "ped-sub", "sub"},
    {tmAbrirSessao, "abr-ses", "ret-abr"},
    {tmFecharSessao, "fec-ses", "ret-fec"},
    {tmTeste, "env-lot-teste", "rec-teste"},
    {tmGerarToken, "ped-token", "ret-token"},
    {tmEnviarEvento, "env-eve", "eve"},
    {tmConsultarEvento, "con-eve", "eve"},
    {tmConsultarDFe, "con-dfe", "dfe"},
    {tmConsultarParam, "con-param", "param"},
    {tmConsultarSeqRps, "con-seqrps", "seqrps"},
    {tmConsultarLinkNFSe, "con-link", "link"},
    {tmConsultarNFSePorChave, "con-nfse-chv", "lista-nfse-chv"},
};

// The XML declaration, "<?" to the next "?>", first occurrence only.
std::string SemDeclaracao(std::string t) {
  const std::size_t i = t.find("<?");
  if (i == std::string::npos) return t;
  const std::size_t f = t.find("?>", i);
  if (f == std::string::npos) return t;
  // The two extra characters take the closing "?>" along: in "<?xml?><a/>" i is 0 and f is 5, so 7
  // characters go and "<a/>" is left. A "<?" that is never closed leaves the text untouched.
  t.erase(i, f + 2 - i);
  return t;
}

// Drops a namespace prefix, so "soap:Body" gives "Body"; services choose their own prefixes, and
// names are compared without them.
std::string LocalName(const std::string& nome) {
  const std::size_t p = nome.find(':');
  return p == std::string::npos ? nome : nome.substr(p + 1);
}

// Looks at direct children only. A null node gives null, so a lookup can be fed the result of an
// earlier one that found nothing.
TXmlNode* FilhoPorNomeLocal(TXmlNode* no, const std::string& nome) {
  if (no == nullptr) return nullptr;
  for (const auto& f : no->Childrens())
    if (f->NodeType() == dfe::ntElement && LocalName(f->Name()) == nome) return f.get();
  return nullptr;
}

// The first element of this local name below `no`, at any depth, in document order.
TXmlNode* DescendentePorNomeLocal(TXmlNode* no, const std::string& nome) {
  if (no == nullptr) return nullptr;
  for (const auto& f : no->Childrens()) {
    if (f->NodeType() != dfe::ntElement) continue;
    if (LocalName(f->Name()) == nome) return f.get();
    // The search goes down into one child before it looks at the next, so a match nested in an
    // earlier sibling wins over a later sibling of the same name.
    if (TXmlNode* d = DescendentePorNomeLocal(f.get(), nome)) return d;
  }
  return nullptr;
}

// Eight upper-case hexadecimal digits of a value below 2^31 - 1, from the system's strong generator.
std::string Fronteira() {
  unsigned int v = 0;
  RAND_bytes(reinterpret_cast<unsigned char*>(&v), sizeof v);
  // Keeps the value at 7FFFFFFE or below, which "%08X" prints as exactly eight digits; with the
  // terminating zero that fills the nine bytes of the buffer.
  v %= 2147483647u;
  char b[9];
  std::snprintf(b, sizeof b, "%08X", v);
  return b;
}

// Positions found in the lower-cased copy are used by callers on the original text, so this relies
// on Minusculas keeping the byte length. Both strings are lowered again on each call.
std::size_t FindSemCaixa(const std::string& t, const std::string& procurado, std::size_t de = 0) {
  const std::string T = qv::text::Minusculas(t);
  return T.find(qv::text::Minusculas(procurado), de);
}

}  // namespace

// AMethod is the HTTP verb, while AMetodo selects the service and serves only to pick the file
// names.
TNFSeXWebservice::TNFSeXWebservice(TMotorNFSeX& AOwner, TMetodo AMetodo, std::string AURL,
                                           std::string AMethod)
    : FPDFeOwner(AOwner), FPConfiguracoes(AOwner.Configuracoes()), FPMethod(std::move(AMethod)),
      FPURL(std::move(AURL)) {
  FPArqEnv = "request";
  FPArqResp = "response";
  for (const auto& a : kArquivos)
    if (a.metodo == AMetodo) {
      FPArqEnv = a.env;
      FPArqResp = a.resp;
    }
}

// Gives each service named in the list a body that throws EServicoNaoImplementado. A name added to
// that list gets its default here without further code.
#define QV_NFSE_SERVICO_NAO_IMPLEMENTADO(Nome)                                                     \
  std::string TNFSeXWebservice::Nome(const std::string&, const std::string&) {                 \
    throw EServicoNaoImplementado();                 \
  }
QV_NFSE_SERVICOS_WEBSERVICE(QV_NFSE_SERVICO_NAO_IMPLEMENTADO)
#undef QV_NFSE_SERVICO_NAO_IMPLEMENTADO

std::string TNFSeXWebservice::SemSegredos(const std::string& texto) const {
  // The list is gathered anew on each call, so a token read from the latest reply, or one the
  // provider has just obtained, is already covered in the next text written.
  const auto& e = FPConfiguracoes.Geral().Emitente;
  std::vector<std::string> segredos = e.Segredos();
  segredos.push_back(FTokenRecebido);
  if (const auto& p = FPDFeOwner.Provider())
    for (auto& s : p->SegredosObtidos()) segredos.push_back(std::move(s));
  return nfse::common::Redigir(texto, segredos);
}

namespace {

// The text of the first element of that local name in the reply, when it is one word: a refusal written
// in the token's place is a sentence and stays readable.
std::string TokenDaResposta(const std::string& Retorno, const std::string& Elemento) {
  // A std::function is needed because the lambda calls itself. Unlike DescendentePorNomeLocal,
  // this search also accepts the starting node, so a reply whose root is the token element is
  // found.
  std::function<TXmlNode*(TXmlNode*)> procura = [&](TXmlNode* no) -> TXmlNode* {
    if (no == nullptr) return nullptr;
    if (no->NodeType() == dfe::ntElement && LocalName(no->Name()) == Elemento) return no;
    for (const auto& f : no->Childrens())
      if (TXmlNode* achado = procura(f.get())) return achado;
    return nullptr;
  };
  try {
    dfe::TXmlDocument doc;
    doc.LoadFromXml(Retorno);
    TXmlNode* no = procura(doc.Root());
    if (no == nullptr) return {};
    const std::string t(qv::text::Apara(no->Content()));
    // A value such as "abc123" is returned, while "Acesso negado" holds a blank and gives an empty
    // token. The cast matters because std::isspace is undefined for negative char values.
    for (char c : t)
      if (std::isspace(static_cast<unsigned char>(c))) return {};
    return t;
  } catch (const std::exception&) {
    // A reply that is not XML simply means no token; the error must not stop the handling of the
    // reply itself.
    return {};
  }
}

}  // namespace

void TNFSeXWebservice::RegistrarLog(const std::string& Msg, bool /*Exibir*/) {
  // The engine shows nothing itself: the host's log handler decides what the user sees.
  if (!Msg.empty()) FPDFeOwner.FazerLog(nfse::common::UrlSemChaves(SemSegredos(Msg)));
}

void TNFSeXWebservice::LancarErro(const std::string& Msg, const std::exception* E) {
  FPDFeOwner.GerarException(nfse::common::UrlSemChaves(SemSegredos(Msg)), E);
}

// Works on plain text rather than a parsed document, so the body's content comes back byte for
// byte and a malformed reply does not throw.
std::string TNFSeXWebservice::ExtrairCorpoSoap(const std::string& Xml) {
  auto corpo = [&Xml](const std::string& abre, const std::string& fecha) -> std::optional<std::string> {
    std::size_t p = FindSemCaixa(Xml, abre);
    while (p != std::string::npos) {
      const std::size_t depois = p + abre.size();
      // The character after the name must end it, so "<BodyExtra>" is passed over while "<Body>"
      // and "<Body attr=...>" are accepted.
      if (depois < Xml.size() && (Xml[depois] == '>' || std::isspace(static_cast<unsigned char>(Xml[depois])))) {
        const std::size_t fimTag = Xml.find('>', depois);
        if (fimTag == std::string::npos) return std::nullopt;
        const std::size_t f = FindSemCaixa(Xml, fecha, fimTag + 1);
        if (f == std::string::npos) return std::nullopt;
        // For "<Body>x</Body>" fimTag is 5 and f is 7, so one character from position 6 is
        // returned: "x".
        return Xml.substr(fimTag + 1, f - fimTag - 1);
      }
      p = FindSemCaixa(Xml, abre, depois);
    }
    return std::nullopt;
  };
  if (auto c = corpo("<Body", "</Body>")) return *c;
  const std::size_t dois = Xml.find(":Body");
  if (dois != std::string::npos) {
    // Walks back from ":Body" to the "<" before it to learn the prefix the service chose: in
    // "<soap:Body>" dois is 5 and lt is 0, which yields "soap".
    const std::size_t lt = Xml.rfind('<', dois);
    if (lt != std::string::npos) {
      const std::string prefixo = Xml.substr(lt + 1, dois - lt - 1);
      if (auto c = corpo("<" + prefixo + ":Body", "</" + prefixo + ":Body>")) return *c;
    }
  }
  // A reply without a readable Body, such as plain XML or JSON from a service that uses no SOAP,
  // passes through whole.
  return Xml;
}

// Callers store the result back in FPrefixo, so a time stamp made for the first file is reused for
// the later ones and the files of one request stay together. Filtering an already filtered prefix
// changes nothing.
std::string TNFSeXWebservice::PrefixoArquivo() {
  if (!FPrefixo.empty()) {
    std::string r;
    // Removes blanks and punctuation used in document numbers: "12.345/0001-9" becomes
    // "1234500019".
    for (char c : FPrefixo)
      if (c != ' ' && c != '(' && c != ')' && c != ',' && c != '-' && c != '.' && c != '/') r += c;
    return r;
  }
  return dfe::FormatDateTime("yyyymmddhhnnss", dfe::Agora());
}

std::string TNFSeXWebservice::Extensao(TFormatoArq f) const {
  switch (f) {
    case tfaJson: return ".json";
    case tfaTxt: return ".txt";
    default: return ".xml";
  }
}

void TNFSeXWebservice::GravarXml(const std::string& nome, const std::string& conteudo, bool recebido) {
  // What a service answered is kept as it came; markup of its that does not parse is kept as text, not
  // under a name that promises XML.
  if (recebido && qv::text::FormaDoTexto(conteudo) == qv::text::FormaTexto::Quebrado) {
    GravarArquivoTexto(qv::text::NomeParaForma(nome, qv::text::FormaTexto::Texto), SemDeclaracao(conteudo), FPath);
    return;
  }
  std::string c = conteudo;
  if (!qv::text::DeclaraUtf8(c)) c = SemDeclaracao(c);
  // A message a system takes in a single-byte code (its declaration gone) is kept in UTF-8, as the file's
  // own declaration then says.
  FPDFeOwner.Gravar(nome, c, FPath, qv::data::utf8::Valid(c));
}

// Writes up to two files under separate settings: the bare message when Geral().Salvar is on, and
// the full envelope when WebServices().Salvar is on.
void TNFSeXWebservice::GravarEnvio(const std::string& Envelope, const std::string& Mensagem) {
  if (FPArqEnv.empty()) return;
  const auto& p = FPDFeOwner.Provider();
  const TFormatoArq fDados = p ? p->ConfigGeral().FormatoArqEnvio : tfaXml;
  const TFormatoArq fSoap = p ? p->ConfigGeral().FormatoArqEnvioSoap : tfaXml;
  const bool texto = fDados != tfaXml;
  // Secrets are removed from these copies only; FPEnvio, which is what gets transmitted, keeps
  // them.
  const std::string mensagem = SemSegredos(texto ? SemDeclaracao(Mensagem) : Mensagem);
  const std::string envelope = SemSegredos(Envelope);
  if (FPConfiguracoes.Geral().Salvar) {
    // Storing the prefix here is what lets the envelope file and both reply files start with the
    // same text.
    FPrefixo = PrefixoArquivo();
    const std::string nome = FPrefixo + "-" + FPArqEnv + Extensao(fDados);
    if (texto)
      GravarArquivoTexto(nome, mensagem, FPath);
    else
      GravarXml(nome, qv::text::NoEscopoDoEnvelope(mensagem, envelope));
  }
  if (FPConfiguracoes.WebServices().Salvar) {
    FPrefixo = PrefixoArquivo();
    const std::string nome = FPrefixo + "-" + FPArqEnv + "-soap" + Extensao(fSoap);
    if (texto)
      GravarArquivoTexto(nome, envelope, FPath);
    else
      GravarXml(nome, envelope);
  }
}

// Saves the reply as received, before anything is unwrapped, under the web service setting;
// GravarRetornoDados saves the extracted part under the general one.
void TNFSeXWebservice::GravarRetornoBruto(const std::string& Retorno) {
  if (FPArqResp.empty() || !FPConfiguracoes.WebServices().Salvar) return;
  const auto& p = FPDFeOwner.Provider();
  const TFormatoArq f = p ? p->ConfigGeral().FormatoArqRetornoSoap : tfaXml;
  FPrefixo = PrefixoArquivo();
  const std::string nome = FPrefixo + "-" + FPArqResp + "-soap" + Extensao(f);
  if (f != tfaXml) {
    // A PDF is binary, and cutting out something that looks like "<?...?>" would damage it, so its
    // declaration step is skipped.
    const bool pdf = FPDFeOwner.WebService().ConsultaNFSe.InfConsultaNFSe->tpRetorno == trPDF;
    GravarArquivoTexto(nome, SemSegredos(pdf ? Retorno : SemDeclaracao(Retorno)), FPath);
  } else {
    GravarXml(nome, SemSegredos(Retorno), true);
  }
}

void TNFSeXWebservice::GravarRetornoDados(const std::string& Resposta) {
  if (FPArqResp.empty() || !FPConfiguracoes.Geral().Salvar) return;
  const auto& p = FPDFeOwner.Provider();
  const TFormatoArq f = p ? p->ConfigGeral().FormatoArqRetorno : tfaXml;
  FPrefixo = PrefixoArquivo();
  const std::string nome = FPrefixo + "-" + FPArqResp + Extensao(f);
  if (f != tfaXml) {
    // Here the content itself decides: the extracted text counts as a PDF when its "%PDF-"
    // signature appears anywhere in it.
    const bool pdf = Resposta.find("%PDF-") != std::string::npos;
    GravarArquivoTexto(nome, SemSegredos(pdf ? Resposta : SemDeclaracao(Resposta)), FPath);
  } else {
    GravarXml(nome, SemSegredos(Resposta), true);
  }
}

// The folder comes from the name's own path if it has one, then from aPath, then from the
// configured PathSalvar. So "notas/x.txt" goes to "notas/" whatever aPath says.
bool TNFSeXWebservice::GravarArquivoTexto(const std::string& NomeArquivo, const std::string& Conteudo,
                                              const std::string& aPath) {
  // The same folder rules and messages as the XML route; the text is kept as it came.
  std::string c = Conteudo;
  qv::text::TrocaTodos(c, "<-><->", "");
  try {
    const std::filesystem::path nome(NomeArquivo);
    // A name ending in a slash, or an empty one, has no file part and is refused before any folder
    // is created.
    if (nome.filename().empty()) throw dfe::EDFeException("Nome de arquivo não informado");
    std::string pasta = nome.parent_path().string();
    if (pasta.empty()) pasta = aPath;
    if (pasta.empty()) pasta = FPConfiguracoes.Arquivos().PathSalvar();
    if (!pasta.empty() && pasta.back() != '/') pasta += '/';
    // Missing parent folders are created as well, and a folder that already exists is no error.
    if (!pasta.empty()) std::filesystem::create_directories(pasta);
    qv::text::GravaArquivo(pasta + nome.filename().string(), c);
    return true;
  } catch (const std::exception& e) {
    LancarErro("Erro ao salvar.", &e);
    // Reached only when LancarErro returns instead of throwing.
    return false;
  }
}

// The colon is part of the match, so only the exact header goes, and letter case is ignored
// because HTTP header names have none.
void TNFSeXWebservice::SemAutorizacao(std::vector<std::string>& Header) {
  std::erase_if(Header, [](const std::string& h) { return qv::text::Minusculas(h).starts_with("authorization:"); });
}

std::string TNFSeXWebservice::AutorizacaoBasica(const std::string& Usuario, const std::string& Senha) {
  // The credentials are turned from UTF-8 into Windows-1252 before encoding, so "ã" enters the
  // Base64 as the single byte E3 and not as two bytes.
  return "Basic " + qv::data::base64::Encode(qv::text::Utf8ParaWindows1252(Usuario + ":" + Senha));
}

void TNFSeXWebservice::IncluirCabecalhoAutorizacao(std::vector<std::string>& Header) {
  const auto& p = FPDFeOwner.Provider();
  if (!p || !p->ConfigGeral().UseAuthorizationHeader) return;
  // Any earlier Authorization line is removed first. This runs again on each retry with the same
  // client, and would otherwise add one more copy each time.
  SemAutorizacao(Header);
  // The configured value is sent as it stands, with no scheme added, so it must already include
  // one such as "Bearer" where the service expects it.
  Header.push_back("Authorization: " + FPConfiguracoes.Geral().Emitente.WSChaveAutoriz);
}

// Also sets FPHttpClient, so it has to run before the pointer is used. The pointer is borrowed and
// must not be deleted here.
void TNFSeXWebservice::LimparCliente() {
  FPHttpClient = &FPDFeOwner.SSL().SSLHttpClass();
  FPHttpClient->Clear();
}

std::string TNFSeXWebservice::ExtrairHtmlRetorno(const std::string& Retorno) {
  const std::size_t i = Retorno.find("<codigo_html>");
  if (i == std::string::npos) return {};
  const std::size_t f = Retorno.find("</codigo_html>", i);
  // The end tag is put back because substr stops before it; if the reply was cut off and has none,
  // everything to the end is taken and the tag still closes it.
  std::string r = Retorno.substr(i, f == std::string::npos ? std::string::npos : f - i) + "</codigo_html>";
  qv::text::TrocaTodos(r, "&lt;", "<");
  qv::text::TrocaTodos(r, "&gt;", ">");
  qv::text::TrocaTodos(r, "&quot;", "\"");
  return r;
}

std::string TNFSeXWebservice::GetBaseURL() const {
  if (FPURL.empty()) return {};
  const std::size_t esquema = FPURL.find("//");
  const std::size_t barra = FPURL.find('/', esquema == std::string::npos ? 0 : esquema + 2);
  return barra == std::string::npos ? FPURL : FPURL.substr(0, barra + 1);
}

std::string TNFSeXWebservice::Executar(const std::string& SOAPAction, const std::string& Message,
                                           const std::vector<std::string>& ResponseTags,
                                           const std::vector<std::string>& Namespaces) {
  return ExecutarComCabecalhoSoap(SOAPAction, Message, {}, ResponseTags, Namespaces);
}

std::string TNFSeXWebservice::ExecutarComCabecalhoSoap(const std::string& SOAPAction, const std::string& Message,
                                                           const std::string& SoapHeader,
                                                           const std::vector<std::string>& ResponseTags,
                                                           const std::vector<std::string>& Namespaces) {
  // Comes first because it also prepares the client and its headers, and may adjust FPMimeType,
  // all of which the transmission uses.
  FPEnvio = MontarEnvelope(Message, SOAPAction, SoapHeader, Namespaces);
  // Written before sending, so the request is on disk even when the transmission throws. FPMsgOrig
  // is the message before wrapping and must have been set by the caller.
  GravarEnvio(FPEnvio, FPMsgOrig);
  ConfigurarCertificadoHttp();
  Transmitir(SOAPAction);
  // Must precede the saving of the reply: SemSegredos only knows the new token once it is in
  // FTokenRecebido, and otherwise it would be written to the file in clear.
  if (!FPElementoToken.empty()) FTokenRecebido = TokenDaResposta(FPRetorno, FPElementoToken);
  // Saved before the extraction, which can throw on a fault or on broken XML, so the reply remains
  // available for diagnosis.
  GravarRetornoBruto(FPRetorno);
  FHtmlRetorno = ExtrairHtmlRetorno(FPRetorno);
  const std::string resultado = ExtrairResposta(FPRetorno, ResponseTags);
  GravarRetornoDados(resultado);
  return resultado;
}

// Throws when the certificate has expired. Nothing is checked if no serial number, PFX data or PFX
// file is configured, or if VerificarValidade is off.
void VerificarValidadeCertificado(TMotorNFSeX& comp) {
  const auto& cert = comp.Configuracoes().Certificados();
  const bool configurado = !cert.NumeroSerie().empty() || !cert.DadosPFX().empty() || !cert.ArquivoPFX().empty();
  if (!configurado || !cert.VerificarValidade) return;
  const auto venc = comp.SSL().CertDataVenc();
  if (std::chrono::system_clock::now() > venc) {
    const std::time_t t = std::chrono::system_clock::to_time_t(venc);
    std::tm local{};
    localtime_r(&t, &local);
    // std::tm counts years from 1900 and months from 0, so March 2025 is held as 125 and 2.
    const auto data = dfe::EncodeDate(local.tm_year + 1900, local.tm_mon + 1, local.tm_mday);
    throw dfe::EDFeException("Data de Validade do Certificado já expirou: " +
                                 dfe::FormatDateTime("dd/mm/yyyy", data));
  }
}

void TNFSeXWebservice::ConfigurarCertificadoHttp() {
  const auto& p = FPDFeOwner.Provider();
  const bool usar = p && p->ConfigGeral().UseCertificateHTTP;
  auto& ssl = FPDFeOwner.SSL();
  // Set on each request, to false as well, because the SSL object belongs to the engine and would
  // keep the choice of an earlier request.
  ssl.SetUseCertificateHTTP(usar);
  if (usar) VerificarValidadeCertificado(FPDFeOwner);
}

// Sends FPEnvio and leaves the reply in FPRetorno, repeating as long as the host's error handler
// asks for it.
void TNFSeXWebservice::Transmitir(const std::string& SoapAction) {
  bool retentar = true;
  while (retentar) {
    // Reset at the start of each attempt, so the handler has to ask again after each failure and a
    // success ends the loop.
    retentar = false;
    bool tratado = false;
    // Keeps the text of a failed attempt from being taken for the reply of the next one.
    FPRetorno.clear();
    int httpCode = 0, interno = 0;
    try {
      if (FPDFeOwner.OnTransmit) {
        // A host handler replaces the built-in HTTP call entirely and fills the reply and both
        // codes by reference. Only a nonzero internal code counts as failure; the checks in
        // LerRespostaHttp do not run on this path.
        FPDFeOwner.OnTransmit(FPEnvio, FPURL, SoapAction, FPMimeType, FPRetorno, httpCode, interno);
        if (interno != 0) throw dfe::EDFeException("Erro ao Transmitir");
      } else {
        LerRespostaHttp(httpCode, interno);
      }
    } catch (...) {
      if (!FPDFeOwner.OnTransmitError) throw;
      FPDFeOwner.OnTransmitError(httpCode, interno, FPURL, FPEnvio, SoapAction, retentar, tratado);
      // With retentar set the loop goes round again, whatever tratado says. With only tratado set
      // the method returns normally, and the caller goes on with whatever FPRetorno holds,
      // possibly nothing.
      if (!retentar && !tratado) throw;
    }
  }
}

// Runs for each attempt, so URL, verb, type and body are set again each time, while headers added
// by MontarEnvelope stay in place.
void TNFSeXWebservice::PrepararRequisicaoHttp() {
  FPHttpClient->URL = FPURL;
  FPHttpClient->Method = FPMethod;
  FPHttpClient->MimeType = FPMimeType;
  IncluirCabecalhoAutorizacao(FPHttpClient->HeaderReq);
  // The comparison is exact: only "POST" carries the envelope, and other verbs are sent with an
  // empty body.
  FPHttpClient->DataReq = FPMethod == "POST" ? FPEnvio : std::string();
}

void TNFSeXWebservice::LerRespostaHttp(int& HttpResultCode, int& InternalErrorCode) {
  if (FPHttpClient == nullptr) LimparCliente();
  try {
    PrepararRequisicaoHttp();
    try {
      FPHttpClient->Execute();
    } catch (...) {
      // The codes are copied before the exception moves on, because OnTransmitError receives these
      // variables in Transmitir.
      HttpResultCode = FPHttpClient->HTTPResultCode;
      InternalErrorCode = FPHttpClient->InternalErrorCode;
      throw;
    }
    HttpResultCode = FPHttpClient->HTTPResultCode;
    InternalErrorCode = FPHttpClient->InternalErrorCode;
    FPRetorno = FPHttpClient->DataResp;
    if (FPRetorno.empty()) throw dfe::EDFeException("WebService retornou um XML vazio.");
    // Only text that has both angle brackets is examined for a fault, so a JSON or plain text
    // reply is not put through the XML parser.
    if (FPRetorno.find('<') != std::string::npos && FPRetorno.find('>') != std::string::npos) LevantarExcecaoHttp();
  } catch (const std::exception& e) {
    // The URL may carry a key in its query: the text shows none of its values.
    const std::string cabecalho = "Erro Interno: " + std::to_string(FPHttpClient->InternalErrorCode) +
                                  "\r\nErro HTTP: " + std::to_string(FPHttpClient->HTTPResultCode) +
                                  "\r\nURL: " + FPURL;
    // Transport errors, an empty reply and a fault found above all leave here as one EDFeException
    // that carries the codes, the URL and the original text.
    throw dfe::EDFeException(nfse::common::UrlSemChaves(cabecalho + "\r\n" + FPHttpClient->LastErrorDesc() +
                                                            "\r\n" + e.what()));
  }
}

void TNFSeXWebservice::LevantarExcecaoHttp() {
  // The first 50 characters are enough for a usual declaration: <?xml version="1.0"
  // encoding="utf-8"?> takes 38.
  const std::string inicio = qv::text::Minusculas(FPRetorno.substr(0, 50));
  const std::size_t enc = inicio.find("encoding");
  const bool utf8 = enc != std::string::npos && inicio.find("utf-8", enc) != std::string::npos;
  const int codigo = FPHttpClient->HTTPResultCode;
  // The fault check here is limited to replies that declare UTF-8 and have a status outside 200 to
  // 202. A fault sent with status 200 is left to ExtrairResposta.
  if (!utf8 || (codigo >= 200 && codigo <= 202)) return;
  dfe::TXmlDocument doc;
  doc.LoadFromXml(FPRetorno);
  VerificarFalhaSoap(doc);
}

void TNFSeXWebservice::VerificarFalhaSoap(const dfe::TXmlDocument& Doc) {
  TXmlNode* raiz = Doc.Root();
  if (raiz == nullptr) return;
  // The fault may be the root itself, as when the SOAP body has been unwrapped, or a direct child
  // of the root; deeper ones are not sought.
  TXmlNode* falha = raiz->LocalName() == FPFaultNode ? raiz : FilhoPorNomeLocal(raiz, FPFaultNode);
  if (falha == nullptr) return;
  auto texto = [falha](const std::string& nome) {
    TXmlNode* n = FilhoPorNomeLocal(falha, nome);
    return n ? std::string(qv::text::Apara(n->Content())) : std::string();
  };
  const std::string code = texto(FPFaultCodeNode), msg = texto(FPFaultMsgNode);
  std::string mensagem;
  if (!code.empty() || !msg.empty())
    mensagem = (code.empty() ? "999" : code) + " - " + (msg.empty() ? "Erro Desconhecido." : msg);
  else
    mensagem = texto("Code") + " - " + texto("Reason") + " - " + texto("Detail");
  throw dfe::EDFeException(mensagem);
}

std::string TNFSeXWebservice::TratarXmlRetornado(const std::string& aXML) { return ExtrairCorpoSoap(aXML); }

std::string TNFSeXWebservice::ExtrairResposta(const std::string& Retorno,
                                                  const std::vector<std::string>& ResponseTags) {
  const std::string xml = TratarXmlRetornado(Retorno);
  if (xml.empty()) return {};
  // Content without markup, such as JSON, is already the answer and is returned as it is.
  if (xml.find('<') == std::string::npos || xml.find('>') == std::string::npos) return xml;
  dfe::TXmlDocument doc;
  if (ResponseTags.empty()) {
    // The whole answer is read; a SOAP fault in its place is the service's refusal, told in its own words.
    try {
      // Parsed only to look for a fault. Text that does not parse is still returned, unlike the
      // case with tags below, where the parse error reaches the caller.
      doc.LoadFromXml(xml);
    } catch (const std::exception&) {
      return xml;
    }
    VerificarFalhaSoap(doc);
    return xml;
  }
  doc.LoadFromXml(xml);
  VerificarFalhaSoap(doc);
  TXmlNode* raiz = doc.Root();
  TXmlNode* no = raiz;
  // A root named exactly "a" skips the tag search and is itself the result.
  if (raiz != nullptr && raiz->Name() != "a") {
    // The tags form a path, each sought under the one before: {"R", "out"} leads from the root to
    // R and then to out. A missing step leaves null, and the remaining tags are skipped.
    for (const auto& tag : ResponseTags)
      if (no != nullptr) no = FilhoPorNomeLocal(no, tag);
    // The fallbacks go from narrow to wide: the first tag under the root, then the last tag at any
    // depth, then the root. With {"R", "out"} and an R that has no out, R itself is the result.
    if (no == nullptr) no = FilhoPorNomeLocal(raiz, ResponseTags.front());
    // A service nesting its reply deeper (inside the operation's "…Result", say) is still read.
    if (no == nullptr) no = DescendentePorNomeLocal(raiz, ResponseTags.back());
    if (no == nullptr) no = raiz;
  }
  if (no == nullptr) return {};
  return FUseOuterXml ? no->OuterXml() : no->Content();
}

// ---- The flavours ---------------------------------------------------------------------------------------

TNFSeXWebserviceSoap11::TNFSeXWebserviceSoap11(TMotorNFSeX& AOwner, TMetodo AMetodo, std::string AURL,
                                                       std::string AMethod, std::string AMimeType)
    : TNFSeXWebservice(AOwner, AMetodo, std::move(AURL), std::move(AMethod)) {
  FPMimeType = std::move(AMimeType);
}

namespace {

// Message and SoapHeader are inserted as markup without escaping, so both must be well formed.
// Each entry of Namespaces is a complete attribute, such as xmlns:x="...", and is placed on the
// Envelope element.
std::string Envelope(const char* ns, const std::string& Message, const std::string& SoapHeader,
                     const std::vector<std::string>& Namespaces) {
  std::string e = std::string("<soapenv:Envelope xmlns:soapenv=\"") + ns + "\"";
  for (const auto& n : Namespaces) e += " " + n;
  e += ">";
  e += SoapHeader.empty() ? "<soapenv:Header/>" : "<soapenv:Header>" + SoapHeader + "</soapenv:Header>";
  return e + "<soapenv:Body>" + Message + "</soapenv:Body></soapenv:Envelope>";
}

}  // namespace

std::string TNFSeXWebserviceSoap11::MontarEnvelope(const std::string& Message, const std::string& SOAPAction,
                                                       const std::string& SoapHeader,
                                                       const std::vector<std::string>& Namespaces) {
  const std::string e = Envelope(kSoap11, Message, SoapHeader, Namespaces);
  // Has to come before the header is added: it sets the pointer used on the next line and clears
  // what an earlier request left.
  LimparCliente();
  FPHttpClient->HeaderReq.push_back("SOAPAction: " + SOAPAction);
  return e;
}

TNFSeXWebserviceSoap12::TNFSeXWebserviceSoap12(TMotorNFSeX& AOwner, TMetodo AMetodo, std::string AURL,
                                                       std::string AMethod, std::string AMimeType)
    : TNFSeXWebservice(AOwner, AMetodo, std::move(AURL), std::move(AMethod)) {
  FPMimeType = std::move(AMimeType);
}

std::string TNFSeXWebserviceSoap12::MontarEnvelope(const std::string& Message, const std::string& SOAPAction,
                                                       const std::string& SoapHeader,
                                                       const std::vector<std::string>& Namespaces) {
  const std::string e = Envelope(kSoap12, Message, SoapHeader, Namespaces);
  // SOAP 1.2 has no SOAPAction header; the action travels as a parameter of the content type. It
  // is appended to the member, which counts on one envelope per object.
  FPMimeType += ";action=\"" + SOAPAction + "\"";
  LimparCliente();
  return e;
}

TNFSeXWebserviceNoSoap::TNFSeXWebserviceNoSoap(TMotorNFSeX& AOwner, TMetodo AMetodo, std::string AURL,
                                                       std::string AMethod, std::string AMimeType)
    : TNFSeXWebservice(AOwner, AMetodo, std::move(AURL), std::move(AMethod)) {
  FPMimeType = std::move(AMimeType);
}

// Sends the message unwrapped, so the SOAP header and namespaces are ignored, but the SOAPAction
// header is still added.
std::string TNFSeXWebserviceNoSoap::MontarEnvelope(const std::string& Message, const std::string& SOAPAction,
                                                       const std::string&, const std::vector<std::string>&) {
  LimparCliente();
  FPHttpClient->HeaderReq.push_back("SOAPAction: " + SOAPAction);
  return Message;
}

// Fills both arguments with trimmed values, so blanks at either end of a user name or password are
// not sent. A value that is empty after trimming is reported through LancarErro.
void TNFSeXWebserviceNoSoap::Credenciais(std::string& Usuario, std::string& Senha) {
  const auto& geral = FPConfiguracoes.Geral();
  Usuario = std::string(qv::text::Apara(geral.Emitente.WSUser));
  if (Usuario.empty())
    LancarErro("O provedor " + geral.xProvedor() +
               " necessita que a propriedade: Configuracoes.Geral.Emitente.WSUser seja informada.");
  Senha = std::string(qv::text::Apara(geral.Emitente.WSSenha));
  if (Senha.empty())
    LancarErro("O provedor " + geral.xProvedor() +
               " necessita que a propriedade: Configuracoes.Geral.Emitente.WSSenha seja informada.");
}

TNFSeXWebserviceRest::TNFSeXWebserviceRest(TMotorNFSeX& AOwner, TMetodo AMetodo, std::string AURL,
                                                   std::string AMethod, std::string AMimeType)
    : TNFSeXWebserviceNoSoap(AOwner, AMetodo, std::move(AURL), std::move(AMethod), "application/xml") {
  // Replaces the type given to the parent constructor with the caller's.
  FPMimeType = std::move(AMimeType);
}

// Differs from the parent in that no SOAPAction header is sent.
std::string TNFSeXWebserviceRest::MontarEnvelope(const std::string& Message, const std::string&,
                                                     const std::string&, const std::vector<std::string>&) {
  LimparCliente();
  return Message;
}

TNFSeXWebserviceRest2::TNFSeXWebserviceRest2(TMotorNFSeX& AOwner, TMetodo AMetodo, std::string AURL,
                                                     std::string AMethod, std::string AMimeType)
    : TNFSeXWebserviceNoSoap(AOwner, AMetodo, std::move(AURL), std::move(AMethod), "application/xml") {
  FPMimeType = std::move(AMimeType);
}

std::string TNFSeXWebserviceRest2::MontarEnvelope(const std::string& Message, const std::string&,
                                                      const std::string&, const std::vector<std::string>&) {
  std::string usuario, senha;
  Credenciais(usuario, senha);
  // Line breaks go as before; everything else is escaped by the JSON writer, so a user or password
  // holding a quote, a backslash or markup reaches the service as typed.
  std::string xml = Message;
  std::erase(xml, '\n');
  std::erase(xml, '\r');
  // The ordered variant keeps the members in the order they are added; the default json type would
  // sort them by name.
  nlohmann::ordered_json j;
  j["xml"] = xml;
  j["usuario"] = usuario;
  j["senha"] = senha;
  // nlohmann's dump throws on invalid UTF-8, so the message and both credentials must be in that
  // encoding.
  std::string corpo = j.dump();
  // The wrapper's own layout: one blank after each colon and comma between members.
  std::string r;
  // Five blanks are added, for three colons and two commas, so the eight spare bytes avoid a
  // second allocation.
  r.reserve(corpo.size() + 8);
  bool emTexto = false;
  for (std::size_t i = 0; i < corpo.size(); ++i) {
    const char c = corpo[i];
    r += c;
    if (c == '\\' && emTexto && i + 1 < corpo.size()) {
      r += corpo[++i];
      continue;
    }
    if (c == '"') emTexto = !emTexto;
    // Only separators outside strings get a blank: {"xml":"a:b","usuario":"u"} becomes {"xml":
    // "a:b", "usuario": "u"}, with the value a:b unchanged.
    if (!emTexto && (c == ':' || c == ',')) r += ' ';
  }
  LimparCliente();
  return r;
}

TNFSeXWebserviceMulti1::TNFSeXWebserviceMulti1(TMotorNFSeX& AOwner, TMetodo AMetodo, std::string AURL,
                                                       std::string AMethod, std::string)
    : TNFSeXWebserviceNoSoap(AOwner, AMetodo, std::move(AURL), std::move(AMethod), "application/xml"),
      FPBound(Fronteira() + "_Synapse_boundary") {
  // The boundary is fixed at construction because the same text must appear in the content type
  // and between the parts of the body. The MIME type argument is ignored for that reason.
  FPMimeType = "multipart/form-data; boundary=\"" + FPBound + "\"";
}

std::string TNFSeXWebserviceMulti1::MontarEnvelope(const std::string& Message, const std::string&,
                                                       const std::string&, const std::vector<std::string>&) {
  std::string usuario, senha;
  Credenciais(usuario, senha);
  const std::string B = FPBound, CRLF = "\r\n";
  const std::string F = "\"" + PrefixoArquivo() + "-" + FPArqEnv + ".xml\"";
  // Each part opens with "--" and the boundary, and the double line break separates its headers
  // from its content. The last line, with "--" on both sides of the boundary, closes the body.
  std::string r = "--" + B + CRLF + "Content-Disposition: form-data; name=\"login\"" + CRLF + CRLF + usuario + CRLF;
  r += "--" + B + CRLF + "Content-Disposition: form-data; name=\"senha\"" + CRLF + CRLF + senha + CRLF;
  r += "--" + B + CRLF + "Content-Disposition: form-data; name=\"f1\"; filename=" + F + CRLF;
  r += "Content-Type: text/xml" + CRLF + CRLF + Message + CRLF + "--" + B + "--" + CRLF;
  LimparCliente();
  return r;
}

TNFSeXWebserviceMulti2::TNFSeXWebserviceMulti2(TMotorNFSeX& AOwner, TMetodo AMetodo, std::string AURL,
                                                       std::string AMethod, std::string)
    : TNFSeXWebserviceNoSoap(AOwner, AMetodo, std::move(AURL), std::move(AMethod), "application/xml"),
      FPBound("----=_Part_3_" + Fronteira()) {
  FPMimeType = "multipart/form-data; boundary=\"" + FPBound + "\"";
}

// Sends a single file part and does not call Credenciais, so no user or password is placed in the
// body.
std::string TNFSeXWebserviceMulti2::MontarEnvelope(const std::string& Message, const std::string&,
                                                       const std::string&, const std::vector<std::string>&) {
  const std::string B = FPBound, CRLF = "\r\n";
  const std::string N = PrefixoArquivo() + "-" + FPArqEnv + ".xml";
  // The part is labelled Cp1252 but Message is copied without conversion, so the caller has to
  // supply it in that encoding.
  std::string r = "--" + B + CRLF + "Content-Type: text/xml; charset=Cp1252; name=" + N + CRLF;
  r += "Content-Transfer-Encoding: binary" + CRLF;
  r += "Content-Disposition: form-data; name=\"" + N + "\"; filename=\"" + N + "\"" + CRLF + CRLF;
  r += Message + CRLF + "--" + B + "--" + CRLF;
  LimparCliente();
  return r;
}

}  // namespace nfse::provider
