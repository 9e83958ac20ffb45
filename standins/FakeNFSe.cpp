/*
 * Answers as many municipal invoice services at once, from routes that a test sets with serve or
 * loads from a personality file. Each request goes through atende, which copies the route,
 * extracts the message from its SOAP, multipart, JSON or plain wrapping, checks credentials,
 * signatures and schemas, and records what came. A route of a provider with its own service object
 * is then answered by that object, which keeps its state between requests; the rest get a template
 * filled in and sent with the route's scripted outcome. Routes, services, recorded requests and
 * sequence positions are shared between server threads under mutex_. The first helpers below
 * search text for the pieces they need instead of building an XML tree.
 */
#include "standins/FakeNFSe.h"
#include "standins/FakePublicSoft.h"

#include "server/HttpServers.h"
#include "platform/data/Base64.h"
#include "platform/http/Descompactar.h"
#include "platform/text/Texto.h"
#include "standins/FakeAbrasf2.h"
#include "standins/FakeEL.h"
#include "standins/FakeEquiplano.h"
#include "standins/FakeWebFisco.h"
#include "standins/FakeGeisWeb.h"
#include "standins/FakeGiap.h"
#include "standins/FakeISSBarueri.h"
#include "standins/FakeGoverna.h"
#include "standins/FakeISSCambe.h"
#include "standins/FakeNFSeBrasil.h"
#include "standins/FakeeGoverneISS.h"
#include "standins/FakeCTAConsult.h"
#include "standins/FakeCTA.h"
#include "standins/FakeISSLencois.h"
#include "standins/FakePrescon.h"
#include "standins/FakeSiappa.h"
#include "standins/FakeSoftPlan.h"
#include "standins/FakeSigISSWeb.h"
#include "standins/FakeSigISS.h"
#include "standins/FakeSimple.h"
#include "standins/FakeISSSaoPaulo.h"
#include "standins/FakeConam.h"
#include "standins/FakeISSDSF.h"
#include "standins/FakeIPM.h"
#include "standins/FakeInfisc.h"
#include "standins/FakeSmarAPD.h"
#include "standins/FakeRLZ.h"
#include "standins/FakeAgili.h"
#include "standins/FakeAssessorPublico.h"
#include "standins/FakeNacional.h"
#include "standins/FakeSefaz.h"
#include "standins/FakeXmlProprio.h"
#include "standins/EsquemasDosProvedores.h"

#include <nlohmann/json.hpp>
#include <openssl/sha.h>
#include <openssl/ssl.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <regex>
#include <sstream>
#include <thread>

namespace qvfakes {

namespace {

// The provider a route stands for: the one it names, else the system whose own service it is.
std::string ProvedorDaRota(const FakeNFSe::Rota& r) {
  // An explicit provider wins over anything the other fields suggest.
  if (!r.provedor.empty()) return r.provedor;
  // Each pair is a condition on the route and a provider's name. Routes of the national service or
  // of the common ABRASF 2 service are not in the table, so they need "provedor" set to have a
  // provider at all.
  const std::pair<bool, const char*> servicos[] = {
      {!r.ipm.empty(), "IPM"},           {r.el, "EL"},
      {r.assessor, "AssessorPublico"},   {r.agili, "Agili"},
      {r.rlz, "RLZ"},                    {r.smarapd, "SmarAPD"},
      {!r.infisc.empty(), "Infisc"},     {!r.equiplano.empty(), "Equiplano"},
      {!r.isssaopaulo.empty(), "ISSSaoPaulo"}, {!r.issdsf.empty(), "ISSDSF"},
      {r.governa, "Governa"},            {!r.giap.empty(), "Giap"},
      {!r.geisweb.empty(), "GeisWeb"},   {r.cta, "CTA"},
      {!r.ctaconsult.empty(), "CTAConsult"}, {r.conam, "Conam"},
      {r.egoverneiss, "eGoverneISS"},    {!r.simple.empty(), "Simple"},
      {!r.sigiss.empty(), "SigISS"},     {!r.softplan.empty(), "SoftPlan"},
      {r.sigissweb, "SigISSWeb"},        {!r.siappa.empty(), "Siappa"},
      {r.isslencois, "ISSLencois"},      {r.webfisco, "WebFisco"},
      {r.isscambe, "ISSCambe"},          {r.issbarueri, "ISSBarueri"},
      {!r.prescon.empty(), "Prescon"},   {!r.nfsebrasil.empty(), "NFSeBrasil"}};
  // The first true pair in table order decides. When none is true the result is empty, and atende
  // then skips the provider's schemas.
  for (const auto& [e, nome] : servicos)
    if (e) return nome;
  return {};
}

// Why the service's parser refuses the request, empty when nothing is wrong: a SOAP envelope and a message
// it carries as text must each be a document; a plain post or REST body that is markup, a member of a JSON
// body or an uploaded file that is markup, the same.
std::string RequisicaoMalFormada(const std::string& estilo, const std::string& corpo,
                                 const std::string& mensagemComoTexto, const FakeNFSe::Pedido& p) {
  namespace x = xmlproprio;
  // Puts the name of the part before the parser's complaint, so the refusal tells whether the
  // envelope, the message or a field was at fault.
  const auto conferir = [](const char* parte, const std::string& texto) {
    const std::string erro = x::ErroDeForma(texto);
    return erro.empty() ? erro : std::string(parte) + ": " + erro;
  };
  // A GET, or any request with no body: nothing to parse.
  if (corpo.empty() && p.campos.empty()) return {};
  // The envelope is checked first. A message that came as markup was already parsed with it, and
  // mensagemComoTexto is empty in that case; only one sent as CDATA or escaped text needs a check
  // of its own.
  if (estilo == "soap11" || estilo == "soap12") {
    if (std::string e = conferir("envelope", corpo); !e.empty()) return e;
    return x::ComMarcacao(mensagemComoTexto) ? conferir("mensagem", mensagemComoTexto) : std::string();
  }
  // The fields are checked one by one, and the first broken one names itself in the error. Values
  // that are not markup, such as plain numbers, pass.
  if (estilo == "multipart") {
    for (const auto& [nome, valor] : p.campos)
      if (x::ComMarcacao(valor))
        if (std::string e = conferir(nome.c_str(), valor); !e.empty()) return e;
    return {};
  }
  // A body that is markup is checked whole. Otherwise, as with JSON, the message taken out of it
  // is checked if it is markup.
  if (x::ComMarcacao(corpo)) return conferir("corpo", corpo);
  return x::ComMarcacao(p.mensagem) ? conferir("mensagem", p.mensagem) : std::string();
}

// The text between the first opening mark and the next closing mark after it: with "k=[v]", "["
// and "]" the result is "v". The closing search starts past the opening, so the same text can
// serve as both marks. A missing mark and an empty content give the same empty result.
std::string Entre(const std::string& t, const std::string& abre, const std::string& fecha) {
  const std::size_t i = t.find(abre);
  if (i == std::string::npos) return {};
  const std::size_t f = t.find(fecha, i + abre.size());
  return f == std::string::npos ? std::string() : t.substr(i + abre.size(), f - i - abre.size());
}

// The inner text of the envelope's Body, whatever its prefix.
std::string CorpoSoap(const std::string& xml) {
  // Finds ":Body", goes back to the bracket that opens the tag to learn the prefix, and then looks
  // for the closing tag with that same prefix, so another element's end is not taken for it.
  const std::size_t b = xml.find(":Body");
  if (b == std::string::npos) return {};
  const std::size_t fim = xml.find('>', b);
  const std::size_t lt = xml.rfind('<', b);
  const std::string prefixo = xml.substr(lt + 1, b - lt - 1);
  const std::size_t fecha = xml.find("</" + prefixo + ":Body>", fim);
  return fecha == std::string::npos ? std::string() : xml.substr(fim + 1, fecha - fim - 1);
}

// An escaped document back as the service's XML parser reads it: the five named entities and
// character references, in one pass.
std::string Desescapar(const std::string& t) {
  // One pass means each entity is decoded once: "&amp;lt;" becomes "&lt;" and goes no further, as
  // an XML parser would leave it. Decoding twice would turn quoted text into markup.
  static const std::map<std::string, std::string> nomes = {
      {"lt", "<"}, {"gt", ">"}, {"quot", "\""}, {"apos", "'"}, {"amp", "&"}};
  std::string r;
  r.reserve(t.size());
  for (std::size_t i = 0; i < t.size(); ++i) {
    // A semicolon more than ten characters away is not taken as the end of this entity. The
    // ampersand is then copied as an ordinary character, so a stray one does not swallow the text
    // after it.
    const std::size_t fim = t[i] == '&' ? t.find(';', i) : std::string::npos;
    if (fim == std::string::npos || fim - i > 10) {
      r += t[i];
      continue;
    }
    const std::string ent = t.substr(i + 1, fim - i - 1);
    if (const auto n = nomes.find(ent); n != nomes.end()) {
      r += n->second;
    } else if (ent.size() > 1 && ent[0] == '#') {
      const bool hex = ent[1] == 'x';
      // Reads a character reference in decimal or, after "x", in hexadecimal, and writes the code
      // point as UTF-8. "&#xE7;" is 0xE7: above 0x7F and below 0x800, so two bytes, 0xC0 | 3 = C3
      // and 0x80 | 0x27 = A7. 0x20AC takes three bytes, E2 82 AC.
      const unsigned long c = std::strtoul(ent.c_str() + (hex ? 2 : 1), nullptr, hex ? 16 : 10);
      if (c < 0x80) {
        r += static_cast<char>(c);
      } else if (c < 0x800) {
        r += static_cast<char>(0xC0 | (c >> 6));
        r += static_cast<char>(0x80 | (c & 0x3F));
      } else if (c < 0x10000) {
        r += static_cast<char>(0xE0 | (c >> 12));
        r += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        r += static_cast<char>(0x80 | (c & 0x3F));
      } else {
        r += static_cast<char>(0xF0 | (c >> 18));
        r += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
        r += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        r += static_cast<char>(0x80 | (c & 0x3F));
      }
    } else {
      // An unknown entity stays as it was: only the ampersand is copied here, and the loop goes on
      // with the name as plain text.
      r += t[i];
      continue;
    }
    // Jumps to the semicolon; the loop's own increment then steps over it.
    i = fim;
  }
  return r;
}

// The content of the first element of that local name, whatever its prefix; nullopt when there is none.
std::optional<std::string> ConteudoDe(const std::string& xml, const std::string& nome) {
  // Visits each opening bracket and compares the name after it without its prefix. At a closing
  // tag the name read is empty, because the slash ends it at once, so closing tags do not match a
  // real name.
  for (std::size_t lt = xml.find('<'); lt != std::string::npos; lt = xml.find('<', lt + 1)) {
    const std::size_t fimNome = xml.find_first_of(" \t\r\n/>", lt + 1);
    if (fimNome == std::string::npos) return std::nullopt;
    const std::string qualificado = xml.substr(lt + 1, fimNome - lt - 1);
    const std::size_t dois = qualificado.find(':');
    if ((dois == std::string::npos ? qualificado : qualificado.substr(dois + 1)) != nome) continue;
    const std::size_t gt = xml.find('>', fimNome);
    if (gt == std::string::npos) return std::nullopt;
    // An element closed in its own tag exists but is empty. Returning an empty string here, not
    // nullopt, lets callers tell it from an absent element.
    if (xml[gt - 1] == '/') return std::string();
    // The end is the first closing tag with the same prefix and name, so an element nested inside
    // another of its own name would end the search at the inner one.
    const std::size_t fecha = xml.find("</" + qualificado + ">", gt);
    if (fecha == std::string::npos) return std::nullopt;
    return xml.substr(gt + 1, fecha - gt - 1);
  }
  return std::nullopt;
}

// The local name of the first element whose name ends with that text ("DadosMsg"), or empty.
std::string ElementoTerminadoEm(const std::string& xml, const std::string& fim) {
  // The name must be longer than the ending, so an element called just "DadosMsg" does not count.
  // With an empty ending the rule gives the first element that has a name, and atende uses that to
  // learn the operation from the SOAP body.
  for (std::size_t lt = xml.find('<'); lt != std::string::npos; lt = xml.find('<', lt + 1)) {
    const std::size_t fimNome = xml.find_first_of(" \t\r\n/>", lt + 1);
    if (fimNome == std::string::npos) break;
    std::string nome = xml.substr(lt + 1, fimNome - lt - 1);
    if (const std::size_t dois = nome.find(':'); dois != std::string::npos) nome = nome.substr(dois + 1);
    if (nome.size() > fim.size() && nome.ends_with(fim)) return nome;
  }
  return {};
}

// A message as a service's element carries it: a CDATA section, an escaped document or the XML itself.
// `comoTexto`, when given, tells whether the message came as text (CDATA or escaped): a document of its own
// to the service's parser, where one that came as markup is read with the envelope.
std::string Desembrulhar(const std::string& conteudo, bool* comoTexto = nullptr) {
  // Blank content returns empty before comoTexto is touched, so the caller should give the flag a
  // starting value.
  const std::size_t i = conteudo.find_first_not_of(" \t\r\n");
  if (i == std::string::npos) return {};
  // Set for the two text cases in advance and taken back below when the content turns out to be
  // markup.
  if (comoTexto) *comoTexto = true;
  if (conteudo.compare(i, 9, "<![CDATA[") == 0) return Entre(conteudo, "<![CDATA[", "]]>");
  // Text only: the document escaped, read back as the parser reads the element's text.
  if (conteudo.find('<') == std::string::npos)
    return Desescapar(conteudo.substr(i, conteudo.find_last_not_of(" \t\r\n") + 1 - i));
  if (comoTexto) *comoTexto = false;
  return conteudo;
}

// The message inside a SOAP body when no element names it: a CDATA section, an escaped document or the
// single element itself.
std::string MensagemDoCorpo(const std::string& corpo, bool* comoTexto = nullptr) {
  // CDATA is tried first, then an escaped document, then the body as it stands. The flag follows
  // the same pattern as in Desembrulhar: true until the last case.
  if (comoTexto) *comoTexto = true;
  if (const std::string c = Entre(corpo, "<![CDATA[", "]]>"); !c.empty()) return c;
  // An escaped document is the whole text of an element, beginning with an escaped tag; a markup message
  // whose texts hold an escaped "<" stays markup.
  for (std::size_t i = corpo.find("&lt;"); i != std::string::npos; i = corpo.find("&lt;", i + 4)) {
    // The last character before the entity that is not blank must close a tag; only then does the
    // escaped text open an element's content. An escaped bracket in the middle of a sentence fails
    // this and the search moves on.
    const std::size_t antes = i ? corpo.find_last_not_of(" \t\r\n", i - 1) : std::string::npos;
    if (antes == std::string::npos || corpo[antes] != '>') continue;
    // Takes the element's text up to the next real tag, or to the end of the body if there is
    // none, and drops trailing blanks before decoding.
    const std::string t = corpo.substr(i, corpo.find('<', i) - i);
    std::string d = Desescapar(t.substr(0, t.find_last_not_of(" \t\r\n") + 1));
    // A document opens with a tag; an escaped value that merely begins with "<" is a value.
    if (d.size() < 2 || !(std::isalpha(static_cast<unsigned char>(d[1])) || d[1] == '_' || d[1] == '?')) continue;
    return d;
  }
  if (comoTexto) *comoTexto = false;
  return corpo;
}

// Where the message of a SOAP body is: the element the route names; else the data member of an escaped
// or CDATA pair ("nfseCabecMsg"/"nfseDadosMsg"), whose header goes to `cabecalho`; else the body itself.
std::string MensagemSoap(const std::string& corpo, const std::string& elemento, std::string& cabecalho,
                        bool* comoTexto = nullptr) {
  // With several names the first one found wins, in the order the route lists them. If none is
  // present the message is empty; the body is not used in its place.
  if (!elemento.empty()) {
    // "a|b|c": the operation elements of a service that takes each request as markup inside its own.
    std::stringstream nomes(elemento);
    for (std::string nome; std::getline(nomes, nome, '|');)
      if (const auto c = ConteudoDe(corpo, nome)) return Desembrulhar(*c, comoTexto);
    return {};
  }
  // "nfseDadosMsg" loses its last eight characters and gains "CabecMsg", giving "nfseCabecMsg".
  // The header is optional, and cabecalho stays as it was when there is none. comoTexto speaks of
  // the data alone, since the header is unwrapped without it.
  if (const std::string dados = ElementoTerminadoEm(corpo, "DadosMsg"); !dados.empty()) {
    const std::string cab = dados.substr(0, dados.size() - 8) + "CabecMsg";
    if (const auto c = ConteudoDe(corpo, cab)) cabecalho = Desembrulhar(*c);
    return Desembrulhar(ConteudoDe(corpo, dados).value_or(""), comoTexto);
  }
  return MensagemDoCorpo(corpo, comoTexto);
}

// A member of a JSON request carrying a document gzip-compressed in Base64 ("dpsXmlGZipB64").
bool MembroGZipB64(const std::string& nome) {
  // Compared in lower case, so the spelling of the ending does not matter: "dpsXmlGZipB64" passes.
  // The length test asks for something before the ending, so a member named just "gzipb64" does
  // not.
  std::string n = nome;
  for (char& c : n) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return n.size() > 7 && n.ends_with("gzipb64");
}

FakeNFSe::Desfecho DesfechoDe(const std::string& s) {
  using D = FakeNFSe::Desfecho;
  // The names a personality file may use for its outcomes. A name not in the table counts as
  // success.
  static const std::map<std::string, D> nomes = {
      {"sucesso", D::Sucesso},         {"rejeicao", D::Rejeicao}, {"falha500soap11", D::Falha500Soap11},
      {"falhasoap12", D::FalhaSoap12}, {"html", D::PaginaHtml},   {"vazio", D::Vazio},
      {"texto", D::TextoPuro},         {"demora", D::Demora}};
  const auto i = nomes.find(s);
  return i == nomes.end() ? D::Sucesso : i->second;
}

// The escaped text of an element back to its characters, as a service's XML parser reads it.
std::string SemEntidades(std::string t) {
  // The ampersand comes last on purpose: "&amp;lt;" must end as "&lt;". Decoded first, it would
  // produce a new entity for the other replacements to decode again.
  for (const auto& [de, para] : {std::pair<const char*, const char*>{"&lt;", "<"}, {"&gt;", ">"}, {"&quot;", "\""},
                                 {"&apos;", "'"}, {"&#39;", "'"}, {"&amp;", "&"}})
    qv::text::TrocaTodos(t, de, para);
  return t;
}

// The UsernameToken of the envelope's header: whole, of the PasswordText type, with these credentials.
bool WsseTextoConfere(const std::string& envelope, const std::string& usuario, const std::string& senha) {
  // Opening and closing tags both end in "Header>", so one text serves as both marks whatever the
  // prefix.
  const std::string cabecalho = Entre(envelope, "Header>", "Header>");
  const std::string token = Entre(cabecalho, "<wsse:UsernameToken", "</wsse:UsernameToken>");
  if (token.empty() || cabecalho.find("<wsse:Security") == std::string::npos) return false;
  // The blank after the password's tag name demands an attribute there, as the type must be
  // declared; a password tag with none is refused.
  const std::size_t u = token.find("<wsse:Username>"), pw = token.find("<wsse:Password ");
  if (u == std::string::npos || pw == std::string::npos) return false;
  // Both searches start at the password tag, so the Type of another element, such as the nonce, is
  // not read by mistake.
  const std::string tipo = Entre(token.substr(pw), "Type=\"", "\"");
  if (tipo != "http://docs.oasis-open.org/wss/2004/01/oasis-200401-wss-username-token-profile-1.0#PasswordText")
    return false;
  const std::string nome = Entre(token, "<wsse:Username>", "</wsse:Username>");
  const std::string dita = Entre(token.substr(pw), ">", "</wsse:Password>");
  // The values are decoded before the comparison, so a password with an ampersand matches the
  // plain one set in the route.
  return SemEntidades(nome) == usuario && SemEntidades(dita) == senha;
}

// The token's identifier against the digest of its nonce, creation time and password.
bool WsseDigestoConfere(const std::string& envelope) {
  // Entre leaves the tag's attributes, a closing bracket and then the content. The \x01 added at
  // the end serves as a closing mark that is not expected in the text, so the second Entre returns
  // what follows the bracket, whatever attributes were sent.
  const std::string token = Entre(envelope, "<wsse:UsernameToken", "</wsse:UsernameToken>");
  const std::string id = Entre(token, "wsu:Id=\"UsernameToken-", "\"");
  const std::string nonce = Entre(Entre(token, "<wsse:Nonce", "</wsse:Nonce>") + "\x01", ">", "\x01");
  const std::string criado = Entre(token, "<wsu:Created>", "</wsu:Created>");
  const std::string senha = Entre(Entre(token, "<wsse:Password", "</wsse:Password>") + "\x01", ">", "\x01");
  if (id.empty() || nonce.empty() || criado.empty()) return false;
  // The nonce must be Base64 of a number written in decimal digits; anything else fails before the
  // digest is computed.
  const auto decimal = qv::data::base64::Decode(nonce);
  if (!decimal || decimal->empty() ||
      !std::all_of(decimal->begin(), decimal->end(), [](char c) { return c >= '0' && c <= '9'; }))
    return false;
  // The digest is taken over the nonce as it was sent, still in Base64, followed by creation time
  // and password. It is the digest's 20 raw bytes, not their hexadecimal text, that are encoded to
  // Base64 and compared with the identifier.
  const std::string juntos = nonce + criado + senha;
  unsigned char d[SHA_DIGEST_LENGTH];
  SHA1(reinterpret_cast<const unsigned char*>(juntos.data()), juntos.size(), d);
  return id == qv::data::base64::Encode(std::string_view(reinterpret_cast<const char*>(d), sizeof d));
}

}  // namespace

// Sets up HTTPS and sends GET, POST and PUT on any path to atende, which looks the path up when
// the request arrives. Routes can therefore be added or replaced with serve after construction.
FakeNFSe::FakeNFSe(const std::string& certFile, const std::string& keyFile, const std::string& clientCaFile) {
  auto tls = std::make_unique<qvserver::TlsHttpServer>(certFile.c_str(), keyFile.c_str(), clientCaFile.c_str());
  // Asked for on every connection, required per route: a client without one still reaches the routes
  // that need none, one from an issuer not trusted is refused in the handshake.
  SSL_CTX_set_verify(tls->ssl_context(), SSL_VERIFY_PEER, nullptr);
  http_ = std::move(tls);
  http_->Get(".*", [this](const httplib::Request& req, httplib::Response& res) { atende(req.path, &req, &res); });
  // The body as it came; a multipart form is read by its parts (the library parses those itself), each
  // kept with its headers so the record still shows what was sent.
  auto comCorpo = [this](const httplib::Request& req, httplib::Response& res, const httplib::ContentReader& ler) {
    // The request comes as const and its body has not been read yet, so body and parts are
    // gathered in a copy, and atende receives the copy.
    httplib::Request copia = req;
    if (req.is_multipart_form_data()) {
      // Points at the part being received. The library announces a part with its headers and then
      // delivers its content in pieces, which are appended to that part; the end() value means
      // that none has been announced.
      auto atual = copia.files.end();
      ler(
          [&copia, &atual](const httplib::MultipartFormData& parte) {
            atual = copia.files.emplace(parte.name, parte);
            return true;
          },
          [&copia, &atual](const char* d, std::size_t n) {
            if (atual != copia.files.end()) atual->second.content.append(d, n);
            return true;
          });
    } else {
      ler([&copia](const char* d, std::size_t n) {
        copia.body.append(d, n);
        return true;
      });
    }
    atende(copia.path, &copia, &res);
  };
  http_->Post(".*", comCorpo);
  http_->Put(".*", comCorpo);
}

// Creates the service objects the route asks for and then stores the route. Most services belong
// to a path, so serving the same path again with the same provider starts it with fresh state. The
// credentials and schemas are passed to a service when it is created, not at each request.
void FakeNFSe::serve(Rota rota) {
  std::lock_guard l(mutex_);
  if (rota.abrasf2)
    abrasf_[rota.caminho] =
        std::make_shared<ServicoAbrasf2>(rota.exigeAssinado, rota.outrasInformacoes, rota.processaNa);
  if (rota.nacional) {
    auto n = std::make_shared<ServicoNacional>(rota.esquemas);
    // The table common to all routes goes in first, then the route's own. The files are read now,
    // so aliquotasIbsCbs_ must be set before the route is served for this service to see it.
    for (const std::string& arquivo : {aliquotasIbsCbs_, rota.aliquotas})
      if (!arquivo.empty()) {
        std::ifstream in(arquivo);
        std::stringstream texto;
        texto << in.rdbuf();
        n->Aliquotas(texto.str());
      }
    if (!rota.redutor.empty()) n->Redutor(rota.redutor);
    nacional_[rota.caminho] = n;
  }
  if (rota.el) el_[rota.caminho] = std::make_shared<ServicoEL>(rota.usuario, rota.senha, rota.esquemas);
  if (!rota.equiplano.empty())
    equiplano_[rota.caminho] = std::make_shared<ServicoEquiplano>(rota.usuario, rota.equiplano, rota.esquemas);
  if (rota.webfisco) webfisco_[rota.caminho] = std::make_shared<ServicoWebFisco>(rota.usuario, rota.senha, rota.esquemas);
  if (!rota.geisweb.empty())
    geisweb_[rota.caminho] = std::make_shared<ServicoGeisWeb>(rota.usuario, rota.geisweb, rota.esquemas);
  // This service is kept by name, not by path, so several routes with the same name share one
  // state. It is created by the first of them, whose user, password and schemas hold for the rest.
  if (!rota.giap.empty() && !giap_.count(rota.giap))
    giap_[rota.giap] = std::make_shared<ServicoGiap>(rota.usuario, rota.senha, rota.esquemas);
  if (rota.issbarueri) issbarueri_[rota.caminho] = std::make_shared<ServicoISSBarueri>(rota.usuario);
  if (rota.governa) governa_[rota.caminho] = std::make_shared<ServicoGoverna>(rota.usuario, rota.senha, rota.esquemas);
  if (rota.isscambe) isscambe_[rota.caminho] = std::make_shared<ServicoISSCambe>(rota.usuario, rota.senha, rota.cnpj);
  if (!rota.nfsebrasil.empty())
    nfsebrasil_[rota.caminho] = std::make_shared<ServicoNFSeBrasil>(rota.nfsebrasil, rota.usuario, rota.senha);
  if (rota.egoverneiss) egoverneiss_[rota.caminho] = std::make_shared<ServicoeGoverneISS>(rota.usuario, rota.esquemas);
  if (rota.cta) cta_[rota.caminho] = std::make_shared<ServicoCTA>(rota.usuario, rota.senha, rota.esquemas);
  // Shared by name in the same way: a later route with a known name joins the existing service and
  // its own user and schemas are not used.
  if (!rota.ctaconsult.empty() && !ctaconsult_.count(rota.ctaconsult))
    ctaconsult_[rota.ctaconsult] = std::make_shared<ServicoCTAConsult>(rota.usuario, rota.esquemas);
  if (rota.isslencois)
    isslencois_[rota.caminho] = std::make_shared<ServicoISSLencois>(rota.usuario, rota.senha, rota.esquemas);
  // Kept by name too, which lets the route that receives notes and the one that shows them work on
  // the same ones.
  if (!rota.prescon.empty() && !prescon_.count(rota.prescon))
    prescon_[rota.prescon] = std::make_shared<ServicoPrescon>(rota.usuario, rota.senha);
  if (!rota.siappa.empty())
    siappa_[rota.caminho] = std::make_shared<ServicoSiappa>(rota.usuario, rota.siappa, rota.senha, rota.esquemas);
  if (!rota.sigiss.empty())
    sigiss_[rota.caminho] = std::make_shared<ServicoSigISS>(rota.sigiss, rota.usuario, rota.sigissCnpj, rota.senha, rota.esquemas);
  if (!rota.simple.empty())
    simple_[rota.caminho] = std::make_shared<ServicoSimple>(rota.simple, rota.usuario, rota.senha, rota.esquemas);
  // The field holds the path of a PEM file; the service receives the file's content, read here in
  // binary.
  if (!rota.isssaopaulo.empty()) {
    std::ifstream in(rota.isssaopaulo, std::ios::binary);
    std::stringstream pem;
    pem << in.rdbuf();
    isssaopaulo_[rota.caminho] = std::make_shared<ServicoISSSaoPaulo>(pem.str(), rota.situacao, rota.esquemas);
  }
  if (rota.conam)
    conam_[rota.caminho] =
        std::make_shared<ServicoConam>(rota.usuario, rota.senha, rota.esquemas, rota.conamEmProcessamento);
  if (!rota.issdsf.empty()) issdsf_[rota.caminho] = std::make_shared<ServicoISSDSF>(rota.issdsf, rota.esquemas);
  if (!rota.ipm.empty())
    ipm_[rota.caminho] = std::make_shared<ServicoIPM>(rota.ipm, rota.usuario, rota.senha, rota.esquemas);
  // The version arrives as text, and the service is told only whether it is "1.01".
  if (!rota.infisc.empty())
    infisc_[rota.caminho] =
        std::make_shared<ServicoInfisc>(rota.usuario, rota.esquemas, rota.infisc == "1.01", rota.infiscEscapado);
  if (rota.smarapd) smarapd_[rota.caminho] = std::make_shared<ServicoSmarAPD>(rota.usuario, rota.senha, rota.esquemas);
  if (rota.rlz) rlz_[rota.caminho] = std::make_shared<ServicoRLZ>(rota.usuario, rota.senha, rota.esquemas);
  if (rota.agili) agili_[rota.caminho] = std::make_shared<ServicoAgili>(rota.usuario, rota.senha, rota.esquemas);
  if (rota.assessor) assessor_[rota.caminho] = std::make_shared<ServicoAssessorPublico>(rota.usuario, rota.senha, rota.esquemas);
  if (!rota.softplan.empty())
    softplan_[rota.caminho] = std::make_shared<ServicoSoftPlan>(rota.usuario, rota.senha, rota.softplan,
                                                                rota.softplanSegredo, rota.softplanIM, rota.esquemas);
  if (rota.sigissweb)
    sigissweb_[rota.caminho] = std::make_shared<ServicoSigISSWeb>(rota.usuario, rota.senha, rota.esquemas);
  // The move comes last because the lines above still read the route's fields.
  rotas_[rota.caminho] = std::move(rota);
}

// Reads routes from a text file: "[path]" opens a route and "key=value" lines fill it in; blank
// lines and lines starting with ";" are skipped. File names are relative to the personality's own
// folder. On failure it returns false and puts the reason in erro.
bool FakeNFSe::carregaPersonalidade(const std::string& arquivo, std::string& erro) {
  std::ifstream in(arquivo);
  if (!in) {
    erro = "personalidade não encontrada: " + arquivo;
    return false;
  }
  const std::filesystem::path pasta = std::filesystem::path(arquivo).parent_path();
  // Routes are collected here and served after the whole file has been read, so a missing template
  // leaves the server as it was.
  std::vector<Rota> lidas;
  std::string linha;
  while (std::getline(in, linha)) {
    // getline leaves the carriage return of files with Windows line ends; left in place it would
    // become part of the value, or keep a "[path]" line from being recognised.
    if (!linha.empty() && linha.back() == '\r') linha.pop_back();
    if (linha.empty() || linha[0] == ';') continue;
    if (linha.front() == '[' && linha.back() == ']') {
      lidas.push_back(Rota{});
      lidas.back().caminho = linha.substr(1, linha.size() - 2);
      continue;
    }
    const std::size_t igual = linha.find('=');
    // A line without "=" or one before the first "[path]" has nowhere to go and is ignored.
    if (igual == std::string::npos || lidas.empty()) continue;
    // The first "=" splits the line, so values may contain others. Nothing is trimmed: blanks
    // around the sign become part of key or value.
    const std::string chave = linha.substr(0, igual), valor = linha.substr(igual + 1);
    Rota& r = lidas.back();
    // One long choice by key; a key it does not know is ignored. Switches are on for any value but
    // "0". "wsse.usuario" and "wsse.senha" also turn the credential check on, through the comma
    // that joins both assignments under one condition. "processa" is at least 1, even when the
    // text is not a number. Paths beginning with "/" are taken as they are, others from the
    // personality's folder.
    if (chave == "estilo") r.estilo = valor;
    else if (chave == "desfecho") r.desfecho = DesfechoDe(valor);
    else if (chave == "certificado") r.exigeCertificado = valor != "0";
    else if (chave == "contentType") r.contentType = valor;
    else if (chave == "demoraMs") r.demoraMs = std::atoi(valor.c_str());
    else if (chave == "codigo") r.codigo = valor;
    else if (chave == "mensagem") r.mensagem = valor;
    else if (chave == "cabecalho") r.cabecalhoExigido = valor;
    else if (chave == "assinado") r.assinado = valor;
    else if (chave == "elemento") r.elemento = valor;
    else if (chave == "wsse.usuario") r.exigeWsseTexto = true, r.wsseUsuario = valor;
    else if (chave == "wsse.senha") r.exigeWsseTexto = true, r.wsseSenha = valor;
    else if (chave == "wsse.digesto") r.exigeWsseDigesto = valor != "0";
    else if (chave == "abrasf") r.abrasf2 = valor == "2";
    else if (chave == "embrulho") r.embrulho = valor;
    else if (chave == "outras") r.outrasInformacoes = valor;
    else if (chave == "processa") r.processaNa = std::max(1, std::atoi(valor.c_str()));
    else if (chave == "retorno") r.tagRetorno = valor;
    else if (chave == "nacional") r.nacional = valor != "0";
    else if (chave == "aliquotas") r.aliquotas = valor.starts_with("/") ? valor : (pasta / valor).string();
    else if (chave == "redutor") r.redutor = valor;
    else if (chave == "ipm") r.ipm = valor;
    else if (chave == "el") r.el = valor != "0";
    else if (chave == "infisc") r.infisc = valor;
    else if (chave == "infiscEscapado") r.infiscEscapado = valor != "0";
    else if (chave == "equiplano") r.equiplano = valor;
    else if (chave == "webfisco") r.webfisco = valor != "0";
    else if (chave == "geisweb") r.geisweb = valor;
    else if (chave == "giap") r.giap = valor;
    else if (chave == "issbarueri") r.issbarueri = valor != "0";
    else if (chave == "governa") r.governa = valor != "0";
    else if (chave == "isscambe") r.isscambe = valor != "0";
    else if (chave == "isssaopaulo") r.isssaopaulo = valor.starts_with("/") ? valor : (pasta / valor).string();
    else if (chave == "situacao") r.situacao = valor;
    else if (chave == "issdsf") r.issdsf = valor;
    else if (chave == "cnpj") r.cnpj = valor;
    else if (chave == "nfsebrasil") r.nfsebrasil = valor;
    else if (chave == "smarapd") r.smarapd = valor != "0";
    else if (chave == "rlz") r.rlz = valor != "0";
    else if (chave == "agili") r.agili = valor != "0";
    else if (chave == "assessor") r.assessor = valor != "0";
    else if (chave == "egoverneiss") r.egoverneiss = valor != "0";
    else if (chave == "ctaconsult") r.ctaconsult = valor;
    else if (chave == "cta") r.cta = valor != "0";
    else if (chave == "ctaTexto") r.ctaTexto = valor != "0";
    else if (chave == "isslencois") r.isslencois = valor != "0";
    else if (chave == "prescon") r.prescon = valor;
    else if (chave == "siappa") r.siappa = valor;
    else if (chave == "sigiss") r.sigiss = valor;
    else if (chave == "cnpj.sigiss") r.sigissCnpj = valor;
    else if (chave == "simple") r.simple = valor;
    else if (chave == "softplan") r.softplan = valor;
    else if (chave == "segredo.softplan") r.softplanSegredo = valor;
    else if (chave == "im.softplan") r.softplanIM = valor;
    else if (chave == "conam") r.conam = valor != "0";
    else if (chave == "sigissweb") r.sigissweb = valor != "0";
    else if (chave == "usuario") r.usuario = valor;
    else if (chave == "senha") r.senha = valor;
    else if (chave == "provedor") r.provedor = valor;
    else if (chave == "esquemas") r.esquemas = valor.starts_with("/") ? valor : (pasta / valor).string();
    else if (chave == "assinar") {
      // Element names separated by blanks; repeated "assinar" lines add to the list instead of
      // replacing it.
      std::stringstream grupos(valor);
      for (std::string g; grupos >> g;) r.exigeAssinado.push_back(g);
    }
    else if (chave.starts_with("seq.")) {
      // "seq." plus an element's name lists reply files separated by commas. They are loaded in
      // order, and atende gives one per request that holds that element.
      std::vector<std::string>& lista = r.sequenciaPorElemento[chave.substr(4)];
      std::stringstream nomes(valor);
      for (std::string nome; std::getline(nomes, nome, ',');) {
        std::ifstream m(pasta / nome, std::ios::binary);
        if (!m) {
          erro = "modelo não encontrado: " + nome;
          return false;
        }
        std::stringstream ss;
        ss << m.rdbuf();
        lista.push_back(ss.str());
      }
    } else if (chave == "modelo" || chave.starts_with("se.")) {
      // "modelo" is the route's general reply, and "se." plus an element's name the reply for
      // requests that hold that element. The file's content is loaded now, so later changes to it
      // have no effect.
      std::ifstream m(pasta / valor, std::ios::binary);
      if (!m) {
        erro = "modelo não encontrado: " + valor;
        return false;
      }
      std::stringstream ss;
      ss << m.rdbuf();
      (chave == "modelo" ? r.modelo : r.modeloPorElemento[chave.substr(3)]) = ss.str();
    } else if (chave == "status") {
      r.status = std::atoi(valor.c_str());
    } else if (chave.starts_with("raiz.")) {
      r.raizPorElemento[chave.substr(5)] = valor;
    } else if (chave == "raizRenomeada") {
      r.raizRenomeada = valor;
    } else if (chave == "dataRecebimento") {
      // Only this exact text turns the date form on; any other value leaves the full date and
      // time.
      r.recebimentoSoData = valor == "DD/MM/YYYY";
    } else if (chave == "mensagemNaOperacao") {
      r.mensagemNaOperacao = valor != "0";
    } else if (chave == "raizArg") {
      r.raizArg = valor != "0";
    } else if (chave == "nsDoEnvelope") {
      r.nsDoEnvelope = valor != "0";
    } else if (chave.starts_with("exige.")) {
      r.exigeTexto[chave.substr(6)] = valor;
    } else if (chave == "assinaturaNoEnvelope") {
      r.assinaturaNoEnvelope = valor != "0";
    } else if (chave == "credenciais.usuario") {
      r.credenciaisUsuario = valor;
    } else if (chave == "credenciais.senha") {
      r.credenciaisSenha = valor;
    } else if (chave == "token.chaves") {
      r.tokenChaves = valor;
    } else if (chave == "troca") {
      // "old|new" replaces a text in the reply; without the bar the new text is empty, so the old
      // one is removed. Repeated lines add up and are applied in file order.
      const std::size_t barra = valor.find('|');
      r.trocas.emplace_back(valor.substr(0, barra), barra == std::string::npos ? std::string() : valor.substr(barra + 1));
    } else if (chave == "basico") {
      r.exigeBasico = valor != "0";
    } else if (chave == "processamento.conam") {
      r.conamEmProcessamento = valor != "0";
    }
  }
  // Served in file order, so when a path appears twice the later section stands.
  for (auto& r : lidas) serve(std::move(r));
  return true;
}

// A copy made under the lock, so the caller may go through it while other requests are recorded.
std::vector<FakeNFSe::Pedido> FakeNFSe::pedidos() const {
  std::lock_guard l(mutex_);
  return pedidos_;
}

// Clears what was recorded and restarts the reply sequences, and tells the ABRASF, national and
// NFSeBrasil services and the token store to forget. Routes stay, and so does the request counter:
// protocol and note numbers go on growing instead of starting again.
void FakeNFSe::esquece() {
  std::lock_guard l(mutex_);
  pedidos_.clear();
  passos_.clear();
  for (auto& [caminho, servico] : abrasf_) servico->Esquece();
  for (auto& [caminho, servico] : nacional_) servico->Esquece();
  if (tokensPublicSoft_) tokensPublicSoft_->Esquece();
  for (auto& [caminho, servico] : nfsebrasil_) servico->Esquece();
}

// The folder with one subfolder of schemas per provider. atende reads it at each request, so a
// change holds from the next one; an empty name turns these checks off.
void FakeNFSe::esquemasDosProvedores(const std::string& pasta) {
  std::lock_guard l(mutex_);
  esquemasDosProvedores_ = pasta;
}

// Handles one request from start to end: builds its record, finds the route, takes the message
// out, runs the checks, stores the record and answers. Checks before the record is stored mostly
// change the outcome in the local route instead of answering, so refused requests are recorded as
// well.
void FakeNFSe::atende(const std::string& caminho, const void* r, void* s) {
  const auto& req = *static_cast<const httplib::Request*>(r);
  auto& res = *static_cast<httplib::Response*>(s);
  Pedido p;
  p.metodo = req.method;
  p.caminho = req.path;
  // Rebuilt from the parsed parameters, so it can differ in order and encoding from the line that
  // was sent.
  for (const auto& [k, v] : req.params) p.consulta += (p.consulta.empty() ? "" : "&") + k + "=" + v;
  for (const auto& [k, v] : req.headers) {
    // HTTP header names do not depend on case; lower case gives tests a single spelling to look
    // for.
    std::string nome = k;
    for (char& c : nome) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    p.cabecalhos.emplace(nome, v);
  }
  p.corpo = req.body;
  // OpenSSL hands over a reference of its own here, so it must be freed. Just the presence of a
  // certificate is kept.
  X509* cert = req.ssl ? SSL_get_peer_certificate(req.ssl) : nullptr;
  p.comCertificado = cert != nullptr;
  if (cert) X509_free(cert);

  // A copy of the route, taken under the lock. The checks below rewrite desfecho, codigo and
  // mensagem in it, which touches this request alone, and the lock is not held while the answer is
  // built.
  Rota rota;
  int numero = 0;
  std::string pastaDosEsquemas;
  {
    std::lock_guard l(mutex_);
    // The exact path is tried first. Only if it is missing does the loop look for a route above
    // it, comparing with a slash added so that "/nfse" does not answer for "/nfse2". When several
    // fit, the last one visited is used.
    auto i = rotas_.find(caminho);
    // The national service answers every path below its own: the note's key is part of the path; so do the
    // REST services whose requests carry values in their paths.
    if (i == rotas_.end())
      for (auto r = rotas_.begin(); r != rotas_.end(); ++r)
        if ((r->second.nacional || !r->second.softplan.empty() || r->second.sigissweb) &&
            caminho.rfind(r->first + "/", 0) == 0)
          i = r;
    // A request to an unknown path is still recorded, without a message, so a test can see the
    // wrong address that was called.
    if (i == rotas_.end()) {
      pedidos_.push_back(p);
      res.status = 404;
      return;
    }
    rota = i->second;
    // Taken under the lock, so each routed request has a number of its own. The counter belongs to
    // the whole server, not to a route.
    numero = ++sequencia_;
    pastaDosEsquemas = esquemasDosProvedores_;
  }
  const std::string tipo = req.get_header_value("Content-Type");
  std::string invalido;  // why the request is refused as malformed, before any scripted outcome
  std::string mensagemComoTexto;
  if (rota.estilo == "soap11" || rota.estilo == "soap12") {
    p.acao = req.get_header_value("SOAPAction");
    // SOAP 1.2 has no SOAPAction header and gives the action as a parameter of the Content-Type.
    if (p.acao.empty()) p.acao = Entre(tipo, "action=\"", "\"");
    std::string cabecalho;
    bool comoTexto = false;
    p.mensagem = MensagemSoap(CorpoSoap(req.body), rota.elemento, cabecalho, &comoTexto);
    // Kept before the rewriting below, so the check for well-formed XML judges the message as the
    // client sent it.
    if (comoTexto) mensagemComoTexto = p.mensagem;
    if (!cabecalho.empty()) p.campos["cabecalho"] = cabecalho;
    // For services whose operation element holds the message directly: the content of the body's
    // first element is taken, replacing what MensagemSoap found.
    if (rota.mensagemNaOperacao) {
      const std::string corpo = CorpoSoap(req.body);
      p.mensagem = ConteudoDe(corpo, ElementoTerminadoEm(corpo, "")).value_or("");
    }
    // Some services wrap each request in a root called "Arg". It is given back the name of the
    // request document, chosen by the operation, so the later checks and the service see a usual
    // message.
    if (rota.raizArg && (p.mensagem.starts_with("<Arg ") || p.mensagem.starts_with("<Arg>"))) {
      static const std::map<std::string, std::string> raizes = {
          {"RecepcionarLoteRps", "EnviarLoteRpsEnvio"},
          {"ConsultarLoteRps", "ConsultarLoteRpsEnvio"},
          {"ConsultarSituacaoLoteRps", "ConsultarSituacaoLoteRpsEnvio"},
          {"ConsultarNfsePorRps", "ConsultarNfseRpsEnvio"},
          {"ConsultarNfse", "ConsultarNfseEnvio"},
          {"CancelarNfse", "CancelarNfseEnvio"}};
      std::string operacao = ElementoTerminadoEm(CorpoSoap(req.body), "");
      // With no colon, find returns npos and adding 1 wraps to 0, so the name stays whole.
      operacao = operacao.substr(operacao.find(':') + 1);
      // The 10 characters cut are the 4 of the opening bracket with "Arg" and the 6 of the closing
      // tag. What lies between, the root's attributes included, passes unchanged into the new
      // root.
      if (const auto r = raizes.find(operacao); r != raizes.end() && p.mensagem.ends_with("</Arg>"))
        p.mensagem = "<" + r->second + p.mensagem.substr(4, p.mensagem.size() - 10) + "</" + r->second + ">";
    }
    // Elements that carry a request's content without its root: the first one present that holds
    // markup is wrapped in the root the route gives. Content without any tag is left alone.
    for (const auto& [elemento, raiz] : rota.raizPorElemento)
      if (const auto c = ConteudoDe(CorpoSoap(req.body), elemento); c && c->find('<') != std::string::npos) {
        p.mensagem = "<" + raiz + ">" + *c + "</" + raiz + ">";
        break;
      }
    // A message cut out of the envelope loses the prefixes declared there and could not be read by
    // itself. The envelope's declarations are copied into the message's root, before the signature
    // and schema checks need them.
    if (rota.nsDoEnvelope && p.mensagem.starts_with("<")) {
      // The envelope's opening tag without its closing bracket, so declarations further down in
      // the document are not collected.
      const std::string envelope = req.body.substr(0, req.body.find('>', req.body.find("Envelope")));
      const std::size_t fimRaiz = p.mensagem.find_first_of(" />", 1);
      std::string declaracoes;
      for (std::size_t i = envelope.find(" xmlns:"); i != std::string::npos; i = envelope.find(" xmlns:", i + 1)) {
        // From the declaration's start, the second quote closes its value; the piece keeps its
        // leading blank and can be inserted as it is.
        const std::size_t fim = envelope.find('"', envelope.find('"', i) + 1);
        const std::string d = envelope.substr(i, fim + 1 - i);
        // Compares the part before the equals sign with the root's tag, so a prefix the message
        // declares itself is not declared twice, which would make the XML invalid.
        if (p.mensagem.substr(0, p.mensagem.find('>')).find(d.substr(0, d.find('='))) == std::string::npos)
          declaracoes += d;
      }
      if (fimRaiz != std::string::npos) p.mensagem.insert(fimRaiz, declaracoes);
    }
    // Elements whose text must have a given value, such as a user or password inside the body. An
    // absent element fails like a wrong one. The outcome is changed instead of answered here, so
    // the request is still recorded.
    for (const auto& [elemento, esperado] : rota.exigeTexto) {
      const auto c = ConteudoDe(CorpoSoap(req.body), elemento);
      if (!c || SemEntidades(*c) != esperado) {
        rota.desfecho = Desfecho::Falha500Soap11;
        rota.codigo = "E157";
        rota.mensagem = "Usuario ou senha invalidos";
      }
    }
  } else if (rota.estilo == "multipart") {
    // Each part becomes a field, and the part that came with a file name is also the message; with
    // several files the last one stays.
    for (const auto& [nome, parte] : req.files) {
      p.campos[nome] = parte.content;
      if (!parte.filename.empty()) p.mensagem = parte.content;
    }
  } else {
    p.mensagem = req.body;
    if (tipo.find("json") != std::string::npos) {
      // Parsed without exceptions: a body that is not valid JSON gives no fields, and the message
      // remains the raw body.
      const auto j = nlohmann::json::parse(req.body, nullptr, false);
      std::string comprimido;
      if (j.is_object())
        for (const auto& [k, v] : j.items()) {
          if (!v.is_string()) continue;
          p.campos[k] = v.get<std::string>();
          if (!MembroGZipB64(k)) continue;
          // Kept inflated, as the service reads it; a text that is not gzip in Base64 is refused.
          const auto bin = qv::data::base64::Decode(p.campos[k]);
          try {
            p.campos[k] = bin ? qv::platform::DescompactarGZip(*bin, 4u << 20) : std::string();
          } catch (const std::exception&) {
            p.campos[k].clear();
          }
          // Bad Base64, a failed decompression and an empty document all end as empty text and
          // share this refusal. It is answered further down, after the request has been recorded.
          if (p.campos[k].empty()) invalido = "Membro " + k + " nao contem um documento gzip em Base64";
          comprimido = k;
        }
      // A member called "xml" has priority; otherwise the message is the inflated text of the last
      // compressed member.
      if (p.campos.count("xml")) p.mensagem = p.campos["xml"];
      else if (!comprimido.empty()) p.mensagem = p.campos[comprimido];
    }
  }
  if (!rota.credenciaisUsuario.empty()) {
    // The credentials travel inside the message. They are kept apart in the record and compared
    // after decoding; if the block is missing, both values are empty and do not match.
    const std::string credenciais = Entre(p.mensagem, "<credenciais>", "</credenciais>");
    p.campos["credenciais"] = credenciais;
    if (SemEntidades(Entre(credenciais, "<usuario>", "</usuario>")) != rota.credenciaisUsuario ||
        SemEntidades(Entre(credenciais, "<senha>", "</senha>")) != rota.credenciaisSenha) {
      rota.desfecho = Desfecho::Falha500Soap11;
      rota.codigo = "E157";
      rota.mensagem = "Usuario ou senha invalidos";
    }
    // Taken out even when they do not match, and before the signature and schema checks, so those
    // see the document without the credentials block.
    qv::text::TrocaTodos(p.mensagem, "<credenciais>" + credenciais + "</credenciais>", "");
  }
  if (!rota.assinado.empty()) {
    // "PedidoEnvioLoteRPS|PedidoCancelamentoNFe <ns>": a service of several operations, whose requests under
    // those roots are signed and the others (its queries) are not.
    const std::size_t espaco = rota.assinado.find(' ');
    // "A|B ns" splits at the first blank into the names and the namespace; without a blank there
    // is no namespace.
    const std::string ns = espaco == std::string::npos ? "" : rota.assinado.substr(espaco + 1);
    const std::string nomes = rota.assinado.substr(0, espaco);
    // A single name demands the signature on each request. With several, it is demanded only when
    // the loop finds one of those elements in the message.
    bool exige = nomes.find('|') == std::string::npos;
    std::stringstream grupos(nomes);
    // Stops at the first group whose signature holds; the names are tried in the order the route
    // gives them.
    for (std::string grupo; !p.assinaturaValida && std::getline(grupos, grupo, '|');) {
      exige = exige || p.mensagem.find(":" + grupo + " ") != std::string::npos ||
              p.mensagem.find("<" + grupo + " ") != std::string::npos || p.mensagem.find("<" + grupo + ">") != std::string::npos;
      // Where the signature covers the envelope, the raw body must be checked, since the extracted
      // message no longer holds it.
      p.assinaturaValida = FakeSefaz::assinaturaValida(rota.assinaturaNoEnvelope ? req.body : p.mensagem, grupo, ns);
      // A group signed as a document of its own (a reference to the whole document) before the message held
      // it: every signature of the message must then hold, that group's among them.
      if (!p.assinaturaValida && !rota.assinaturaNoEnvelope) {
        // Both conditions are needed: all_of is true for an empty list, so any_of makes sure that
        // a signature of this group is really there.
        const auto todas = FakeSefaz::assinaturas(p.mensagem);
        p.assinaturaValida =
            std::all_of(todas.begin(), todas.end(), [](const auto& a) { return a.second; }) &&
            std::any_of(todas.begin(), todas.end(), [&](const auto& a) { return a.first == grupo; });
      }
    }
    if (exige && !p.assinaturaValida) {
      rota.desfecho = Desfecho::Falha500Soap11;
      rota.codigo = "E160";
      rota.mensagem = "Assinatura invalida";
    }
  }
  if (!rota.tokenChaves.empty()) {
    // One token store for all routes, created by the first request that needs it. The pointer is
    // copied so that mutex_ is free while the store works.
    std::shared_ptr<TokensPublicSoft> tokens;
    {
      std::lock_guard l(mutex_);
      if (!tokensPublicSoft_) tokensPublicSoft_ = std::make_shared<TokensPublicSoft>();
      tokens = tokensPublicSoft_;
    }
    p.campos["token"] = TokenDoCabecalho(req.body);
    // The request for a token is answered on the spot and does not reach the common code below, so
    // it records itself and repeats the certificate check.
    if (ElementoTerminadoEm(CorpoSoap(req.body), "") == "GerarToken") {
      {
        std::lock_guard l(mutex_);
        pedidos_.push_back(p);
      }
      if (rota.exigeCertificado && !p.comCertificado) {
        res.status = 403;
        return;
      }
      res.set_content(tokens->Atende(p.campos["token"], rota.tokenChaves), rota.contentType);
      return;
    }
    // No key behind the token means it is missing or was not issued by this store.
    if (tokens->ChaveDo(p.campos["token"]).empty()) {
      rota.desfecho = Desfecho::Falha500Soap11;
      rota.codigo = "E401";
      rota.mensagem = "Token de acesso ausente ou invalido";
    }
  }
  // Recorded whether or not the route checks it, so a test can compare the nonces of several
  // requests.
  const std::string nonce = Entre(Entre(req.body, "<wsse:Nonce", "</wsse:Nonce>") + "\x01", ">", "\x01");
  if (!nonce.empty()) p.campos["wsse.nonce"] = nonce;
  // Text credentials and digest are separate switches, and a route may ask for both; either
  // failing is enough. The raw body is used because the token sits in the envelope's header,
  // outside the message.
  if ((rota.exigeWsseTexto && !WsseTextoConfere(req.body, rota.wsseUsuario, rota.wsseSenha)) ||
      (rota.exigeWsseDigesto && !WsseDigestoConfere(req.body))) {
    rota.desfecho = Desfecho::Falha500Soap11;
    rota.codigo = "wsse:FailedAuthentication";
    rota.mensagem = "Usuario ou senha invalidos";
  }
  {
    // Stored here so the record holds the extracted message, the fields and the signature's
    // verdict, and ahead of the refusals below, which answer and leave.
    std::lock_guard l(mutex_);
    pedidos_.push_back(p);
  }
  // From here on a refusal is answered directly. The handshake lets clients without a certificate
  // in, so the demand is made for each route.
  if (rota.exigeCertificado && !p.comCertificado) {
    res.status = 403;
    return;
  }
  if (!rota.cabecalhoExigido.empty() && !req.has_header(rota.cabecalhoExigido.c_str())) {
    res.status = 401;
    return;
  }
  // The whole header line is compared with the expected one, built from the route's user and
  // password.
  if (rota.exigeBasico &&
      req.get_header_value("Authorization") != "Basic " + qv::data::base64::Encode(rota.usuario + ":" + rota.senha)) {
    res.status = 401;
    return;
  }
  // A request the service refuses before reading anything of it: SOAP services with a fault of the caller,
  // the others with a 400.
  const auto recusaDoChamador = [&](const std::string& texto) {
    // SOAP clients look for a fault in a 500; the other styles get a plain 400. The reason is
    // escaped because it can quote the request's own markup, which would break the fault's XML.
    res.status = rota.estilo == "soap11" || rota.estilo == "soap12" ? 500 : 400;
    if (rota.estilo == "soap12")
      res.set_content("<?xml version=\"1.0\" encoding=\"utf-8\"?><env:Envelope xmlns:env=\"http://www.w3.org/2003/05/"
                      "soap-envelope\"><env:Body><env:Fault><env:Code><env:Value>env:Sender</env:Value></env:Code>"
                      "<env:Reason><env:Text xml:lang=\"pt\">" + xmlproprio::Escapar(texto) +
                      "</env:Text></env:Reason></env:Fault></env:Body></env:Envelope>",
                      "application/soap+xml; charset=utf-8");
    else if (rota.estilo == "soap11")
      res.set_content("<?xml version=\"1.0\" encoding=\"utf-8\"?><soap:Envelope xmlns:soap=\"http://schemas.xmlsoap."
                      "org/soap/envelope/\"><soap:Body><soap:Fault><faultcode>soap:Client</faultcode><faultstring>" +
                      xmlproprio::Escapar(texto) + "</faultstring></soap:Fault></soap:Body></soap:Envelope>",
                      "text/xml; charset=utf-8");
    else
      res.set_content(texto, "text/plain; charset=utf-8");
  };
  // The services parse what they receive strictly and refuse a request that is not well-formed XML.
  if (const std::string erro = RequisicaoMalFormada(rota.estilo, req.body, mensagemComoTexto, p); !erro.empty()) {
    recusaDoChamador("XML mal formado: " + erro);
    return;
  }
  // A provider that publishes schemas refuses a request they do not take; every verdict is kept for the
  // test program's account (standins/tests/PedidosNoEsquema.h).
  if (const std::string provedor = ProvedorDaRota(rota);
      !provedor.empty() && !pastaDosEsquemas.empty() && std::filesystem::is_directory(pastaDosEsquemas + "/" + provedor)) {
    // The second document is the raw envelope for SOAP and empty for the other styles. Confere
    // runs even when the route has schemas of its own, and only the refusal depends on that.
    const bool soap = rota.estilo == "soap11" || rota.estilo == "soap12";
    const auto v = esquemas::Confere(provedor, pastaDosEsquemas + "/" + provedor, p.mensagem, soap ? req.body : "");
    // A personality that holds its requests to its schemas itself refuses them in its own words.
    if (!v.erro.empty() && rota.esquemas.empty()) {
      recusaDoChamador("Arquivo fora do layout do provedor: " + v.erro);
      return;
    }
  }
  // The answer for a compressed member that could not be read, prepared while the JSON was taken
  // apart.
  if (!invalido.empty()) {
    res.status = 400;
    res.set_content(nlohmann::json{{"erro", {{"Codigo", "E400"}, {"Descricao", invalido}}}}.dump(), "application/json");
    return;
  }
  // From here each provider with its own service answers and returns, so the first flag set on the
  // route decides. They receive the raw body where they read the envelope themselves, and learn of
  // a scripted rejection through a flag. The service is looked up by the route's path, not the
  // request's, since some routes answer for paths below their own. Blocks that set no status
  // answer 200.
  if (rota.el) {
    const auto servico = Servico(el_, rota.caminho);
    res.set_content(servico->Atende(req.body, rota.desfecho == Desfecho::Rejeicao, rota.mensagem), rota.contentType);
    return;
  }
  if (rota.assessor) {
    const auto servico = Servico(assessor_, rota.caminho);
    res.set_content(servico->Atende(req.body, rota.desfecho == Desfecho::Rejeicao, rota.mensagem), rota.contentType);
    return;
  }
  // This service decides status and body itself, so both are copied from its result; the content
  // type is fixed.
  if (rota.agili) {
    const auto servico = Servico(agili_, rota.caminho);
    const auto r = servico->Atende(req.get_header_value("Content-Type"), req.body, rota.desfecho == Desfecho::Rejeicao,
                                   rota.codigo, rota.mensagem);
    res.status = r.status;
    res.set_content(r.corpo, "application/xml");
    return;
  }
  if (rota.rlz) {
    const auto servico = Servico(rlz_, rota.caminho);
    res.set_content(servico->Atende(req.body, rota.desfecho == Desfecho::Rejeicao, rota.codigo, rota.mensagem),
                    rota.contentType);
    return;
  }
  if (rota.smarapd) {
    const auto servico = Servico(smarapd_, rota.caminho);
    res.set_content(servico->Atende(req.body, rota.desfecho == Desfecho::Rejeicao, rota.mensagem), rota.contentType);
    return;
  }
  if (!rota.infisc.empty()) {
    const auto servico = Servico(infisc_, rota.caminho);
    res.set_content(servico->Atende(req.body, rota.desfecho == Desfecho::Rejeicao, rota.mensagem), rota.contentType);
    return;
  }
  if (!rota.equiplano.empty()) {
    const auto servico = Servico(equiplano_, rota.caminho);
    res.set_content(servico->Atende(req.body, rota.desfecho == Desfecho::Rejeicao, rota.codigo, rota.mensagem),
                    rota.contentType);
    return;
  }
  if (!rota.isssaopaulo.empty()) {
    const auto servico = Servico(isssaopaulo_, rota.caminho);
    res.set_content(servico->Atende(req.body, rota.desfecho == Desfecho::Rejeicao, rota.mensagem), rota.contentType);
    return;
  }
  if (!rota.issdsf.empty()) {
    const auto servico = Servico(issdsf_, rota.caminho);
    res.set_content(servico->Atende(req.body, rota.desfecho == Desfecho::Rejeicao, rota.codigo, rota.mensagem),
                    rota.contentType);
    return;
  }
  if (rota.isscambe) {
    const auto servico = Servico(isscambe_, rota.caminho);
    res.set_content(servico->Atende(req.body, rota.desfecho == Desfecho::Rejeicao, rota.mensagem), rota.contentType);
    return;
  }
  if (rota.governa) {
    const auto servico = Servico(governa_, rota.caminho);
    res.set_content(servico->Atende(req.body, rota.desfecho == Desfecho::Rejeicao, rota.mensagem), rota.contentType);
    return;
  }
  // A GET shows the page of an issued note, found by its authenticity code and document number;
  // other methods carry SOAP.
  if (rota.issbarueri) {
    const auto servico = Servico(issbarueri_, rota.caminho);
    if (req.method == "GET") {
      res.set_content(servico->Pagina(req.get_param_value("codigoautenticidade"), req.get_param_value("numdoc")),
                      "text/xml; charset=utf-8");
      return;
    }
    // The rejection travels as the message itself: the text is passed when the route is to refuse
    // and an empty one otherwise.
    res.set_content(servico->Atende(req.body, rota.desfecho == Desfecho::Rejeicao ? rota.mensagem : std::string()),
                    "application/soap+xml; charset=utf-8");
    return;
  }
  // Looked up by the shared name. The path is passed along because one service answers for several
  // routes and needs it to tell them apart.
  if (!rota.giap.empty()) {
    const auto servico = Servico(giap_, rota.giap);
    const auto r = servico->Atende(rota.caminho, req.get_header_value("Authorization"),
                                   req.get_header_value("postman-token"), req.body,
                                   rota.desfecho == Desfecho::Rejeicao, rota.codigo, rota.mensagem);
    res.status = r.status;
    res.set_content(r.corpo, r.tipo);
    return;
  }
  if (!rota.geisweb.empty()) {
    const auto servico = Servico(geisweb_, rota.caminho);
    res.set_content(
        servico->Atende(p.acao, req.body, rota.desfecho == Desfecho::Rejeicao, rota.codigo, rota.mensagem),
        rota.contentType);
    return;
  }
  // Works on the fields instead of the raw body: in a multipart request the content was read into
  // the parts and the body is empty.
  if (rota.cta) {
    const auto servico = Servico(cta_, rota.caminho);
    res.set_content(servico->Atende(req.get_header_value("Content-Type"), p.campos,
                                    rota.desfecho == Desfecho::Rejeicao, rota.mensagem, rota.ctaTexto),
                    rota.contentType);
    return;
  }
  // Another service found by its shared name, so requests on different paths with that name see
  // the same state.
  if (!rota.ctaconsult.empty()) {
    const auto servico = Servico(ctaconsult_, rota.ctaconsult);
    res.set_content(servico->Atende(req.body, rota.desfecho == Desfecho::Rejeicao, rota.codigo, rota.mensagem),
                    rota.contentType);
    return;
  }
  if (rota.conam) {
    const auto servico = Servico(conam_, rota.caminho);
    res.set_content(servico->Atende(p.acao, req.body, rota.desfecho == Desfecho::Rejeicao, rota.codigo, rota.mensagem),
                    "text/xml");
    return;
  }
  if (rota.egoverneiss) {
    const auto servico = Servico(egoverneiss_, rota.caminho);
    res.set_content(servico->Atende(p.acao, req.body, rota.desfecho == Desfecho::Rejeicao, rota.mensagem),
                    rota.contentType);
    return;
  }
  if (!rota.simple.empty()) {
    const auto servico = Servico(simple_, rota.caminho);
    res.set_content(servico->Atende(req.body, rota.desfecho == Desfecho::Rejeicao, rota.mensagem), "text/xml");
    return;
  }
  if (!rota.sigiss.empty()) {
    const auto servico = Servico(sigiss_, rota.caminho);
    res.set_content(servico->Atende(p.acao, req.body, rota.desfecho == Desfecho::Rejeicao, rota.mensagem), "text/xml");
    return;
  }
  // The service has its own list of outcomes, so the route's is translated: rejection and HTML
  // page have a counterpart, and the rest count as normal.
  if (!rota.softplan.empty()) {
    using D = ServicoSoftPlan::Desfecho;
    const auto servico = Servico(softplan_, rota.caminho);
    // What follows the route's own path is passed on, query string included, because it is cut
    // from the raw target. For a route "/a" and a request "/a/b?c=1" that is "/b?c=1".
    const auto r = servico->Atende(req.method, req.target.substr(rota.caminho.size()),
                                   req.get_header_value("Authorization"), tipo, req.body,
                                   rota.desfecho == Desfecho::Rejeicao     ? D::Rejeicao
                                   : rota.desfecho == Desfecho::PaginaHtml ? D::PaginaHtml
                                                                           : D::Normal,
                                   rota.mensagem);
    res.status = r.status;
    res.set_content(r.corpo, r.tipo);
    return;
  }
  // Passes on the rest of the target like the service above, without the content type and with
  // rejection as its one scripted outcome.
  if (rota.sigissweb) {
    const auto servico = Servico(sigissweb_, rota.caminho);
    const auto r = servico->Atende(req.method, req.target.substr(rota.caminho.size()),
                                   req.get_header_value("Authorization"), req.body,
                                   rota.desfecho == Desfecho::Rejeicao, rota.mensagem);
    res.status = r.status;
    res.set_content(r.corpo, r.tipo);
    return;
  }
  if (!rota.siappa.empty()) {
    const auto servico = Servico(siappa_, rota.caminho);
    res.set_content(servico->Atende(req.body, rota.desfecho == Desfecho::Rejeicao, rota.mensagem), "text/xml");
    return;
  }
  // Found by its shared name. Any method but GET is a SOAP request; a GET asks for a note by its
  // code and gets an empty body when there is none.
  if (!rota.prescon.empty()) {
    const auto servico = Servico(prescon_, rota.prescon);
    if (req.method != "GET") {
      res.set_content(servico->Atende(req.body, rota.desfecho == Desfecho::Rejeicao, rota.mensagem), "text/xml");
    } else if (const std::string nota = servico->Nota(req.get_param_value("codigo")); !nota.empty()) {
      res.set_content(nota, "text/xml");
    } else {
      res.set_content("", "text/xml");
    }
    return;
  }
  if (rota.isslencois) {
    const auto servico = Servico(isslencois_, rota.caminho);
    res.set_content(servico->Atende(p.acao, req.body, rota.desfecho == Desfecho::Rejeicao, rota.mensagem),
                    "application/soap+xml; charset=utf-8");
    return;
  }
  if (rota.webfisco) {
    const auto servico = Servico(webfisco_, rota.caminho);
    res.set_content(servico->Atende(p.acao, req.body, rota.desfecho == Desfecho::Rejeicao, rota.mensagem),
                    rota.contentType);
    return;
  }
  if (!rota.nfsebrasil.empty()) {
    const auto servico = Servico(nfsebrasil_, rota.caminho);
    res.set_content(servico->Atende(p.acao, req.body, rota.desfecho == Desfecho::Rejeicao, rota.codigo, rota.mensagem),
                    rota.contentType);
    return;
  }
  // Needs both the fields and the message: what the client sent may be in either, depending on the
  // route's style. The query goes along too.
  if (!rota.ipm.empty()) {
    const auto servico = Servico(ipm_, rota.caminho);
    const auto r = servico->Atende(req.get_header_value("Authorization"), p.campos, p.mensagem, p.consulta,
                                   rota.desfecho == Desfecho::Rejeicao, rota.codigo, rota.mensagem);
    res.status = r.status;
    res.set_content(r.corpo, r.tipo);
    return;
  }
  // The service gets the path below the route's own, where the note's key is, without the query
  // string. The route's scripted outcome is not passed to it.
  if (rota.nacional) {
    const auto servico = Servico(nacional_, rota.caminho);
    const auto r = servico->Atende(req.method, req.path.substr(rota.caminho.size()), req.body);
    res.status = r.status;
    res.set_content(r.corpo, r.tipo);
    return;
  }
  const std::string declaracao = "<?xml version=\"1.0\" encoding=\"utf-8\"?>";
  // The common ABRASF 2 service runs only while the outcome is success. A scripted failure, or one
  // set by the checks above, skips this block and is answered by the switch at the end.
  if (rota.abrasf2 && rota.desfecho == Desfecho::Sucesso) {
    const auto servico = Servico(abrasf_, rota.caminho);
    const std::string corpoSoap = CorpoSoap(req.body);
    // The first element of the body names the operation and shapes the reply's element names.
    std::string operacao = ElementoTerminadoEm(corpoSoap, "");
    std::string minusculo = operacao;
    for (char& c : minusculo) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    // Compared in lower case because services spell the operation differently;
    // "RecepcionarLoteRpsSincrono" asks for the batch to be processed at once.
    std::string doc = servico->Atende(p.mensagem, minusculo.find("sincrono") != std::string::npos);
    for (const auto& [de, para] : rota.trocas) qv::text::TrocaTodos(doc, de, para);
    // Turns the reply's date and time into a bare date: "2024-05-07T10:00:00" becomes
    // "07/05/2024".
    if (rota.recebimentoSoData)
      doc = std::regex_replace(doc, std::regex("<DataRecebimento>([0-9]{4})-([0-9]{2})-([0-9]{2})T[^<]*</DataRecebimento>"),
                               "<DataRecebimento>$3/$2/$1</DataRecebimento>");
    if (!rota.raizRenomeada.empty()) {
      // Without the declaration the document begins with its root, so the name starts at position
      // 1 and ends at the first blank or bracket.
      doc = qv::text::SemDeclaracaoXml(doc);
      const std::size_t fim = doc.find_first_of(" >", 1);
      const std::string nome = doc.substr(1, fim - 1);
      std::string novo = nome;
      // "mesma" leaves the name as it is; the setting still matters, because any value here makes
      // the reply go without a wrapping element.
      if (rota.raizRenomeada == "mesma") {
      } else if (rota.raizRenomeada == "resultado") {
        // "GerarNfseRequest" gives "GerarNfseResult"; an operation without that ending just gains
        // "Result".
        novo = operacao.ends_with("Request") ? operacao.substr(0, operacao.size() - 7) : operacao;
        novo += "Result";
      } else {
        // Any other value lowers all letters but the first: "GerarNfseResposta" becomes
        // "Gerarnfseresposta".
        for (std::size_t i = 1; i < novo.size(); ++i)
          novo[i] = static_cast<char>(std::tolower(static_cast<unsigned char>(novo[i])));
      }
      // Keeps everything from the end of the root's name up to its last closing tag, attributes
      // included, and puts the new name on both ends.
      doc = "<" + novo + doc.substr(fim, doc.rfind("</" + nome + ">") - fim) + "</" + novo + ">";
    }
    // Cut after the renaming, which did its own cutting. The reply's element is then
    // "GerarNfseResponse" for both "GerarNfse" and "GerarNfseRequest".
    if (operacao.ends_with("Request")) operacao.resize(operacao.size() - 7);
    // The element around the document: named after the operation, a fixed name from the route, or
    // by default "outputXML" for requests that used a DadosMsg element and "return" for the
    // others.
    const std::string tag = rota.tagRetorno == "{operacao}Result"           ? operacao + "Result"
                            : !rota.tagRetorno.empty()                        ? rota.tagRetorno
                            : ElementoTerminadoEm(corpoSoap, "DadosMsg").empty() ? "return"
                                                                                 : "outputXML";
    // CDATA, plain markup or, by default, escaped text. Plain markup loses its declaration, which
    // XML allows only at the very start of a document.
    const std::string conteudo = rota.embrulho == "cdata"     ? "<![CDATA[" + doc + "]]>"
                                 : rota.embrulho == "marcacao" ? qv::text::SemDeclaracaoXml(doc)
                                                               : qv::text::EscapaHtml(doc);
    // A renamed root already stands as the result element, so no second one is put around it.
    const std::string embrulhado = !rota.raizRenomeada.empty() ? conteudo : "<" + tag + ">" + conteudo + "</" + tag + ">";
    res.set_content(declaracao + "<soap:Envelope xmlns:soap=\"http://schemas.xmlsoap.org/soap/envelope/\"><soap:Body><" +
                        operacao + "Response>" + embrulhado + "</" + operacao +
                        "Response></soap:Body></soap:Envelope>",
                    rota.contentType);
    return;
  }
  // Looks for the start of a tag with or without a prefix. Longer names that begin with the same
  // text match as well, so "Consultar" would be found in "ConsultarLote".
  auto contem = [&p](const std::string& elemento) {
    return p.mensagem.find("<" + elemento) != std::string::npos || p.mensagem.find(":" + elemento) != std::string::npos;
  };
  // The general template stands unless a more specific one applies: the first element found in the
  // message replaces it, and a sequence, looked at afterwards, replaces both.
  std::string corpo = rota.modelo;
  for (const auto& [elemento, modelo] : rota.modeloPorElemento)
    if (contem(elemento)) {
      corpo = modelo;
      break;
    }
  for (const auto& [elemento, modelos] : rota.sequenciaPorElemento)
    if (!modelos.empty() && contem(elemento)) {
      std::lock_guard l(mutex_);
      // The position is kept per path and element, so two routes with the same element advance
      // separately. The lock covers reading and advancing, which keeps simultaneous requests from
      // getting the same step.
      std::size_t& passo = passos_[rota.caminho + " " + elemento];
      // Past the end the last template repeats: with three, the requests get 1, 2, 3, 3 and so on.
      corpo = modelos[std::min(passo, modelos.size() - 1)];
      ++passo;
      break;
    }
  // The request's number fills the template: number 7 gives protocol 100007, note 7 and
  // verification code CV7007. This is done before the compression below, as the marks could not be
  // found in compressed text.
  qv::text::TrocaTodos(corpo, "{protocolo}", std::to_string(100000 + numero));
  qv::text::TrocaTodos(corpo, "{numero}", std::to_string(numero));
  qv::text::TrocaTodos(corpo, "{codigoVerificacao}", "CV" + std::to_string(7000 + numero));
  // A document the reply carries compressed, as the national service sends the note it issued.
  for (std::size_t i = corpo.find("{gzipB64}"); i != std::string::npos; i = corpo.find("{gzipB64}", i)) {
    // The opening mark has 9 characters and the closing one 10, hence the offsets. The marked text
    // is compressed, encoded and put in place of both marks, and the search resumes after it. An
    // opening mark without its closing one ends the loop.
    const std::size_t f = corpo.find("{/gzipB64}", i);
    if (f == std::string::npos) break;
    const std::string b64 = qv::data::base64::Encode(FakeSefaz::comprime(corpo.substr(i + 9, f - i - 9)));
    corpo.replace(i, f + 10 - i, b64);
    i += b64.size();
  }
  switch (rota.desfecho) {
    // The route's own status applies to this outcome; the others set a fixed one or leave the
    // default.
    case Desfecho::Sucesso:
      res.status = rota.status;
      res.set_content(corpo, rota.contentType);
      return;
    // A refusal in the service's own format: the template is a normal reply with places for code
    // and message, not an HTTP error.
    case Desfecho::Rejeicao:
      qv::text::TrocaTodos(corpo, "{codigo}", rota.codigo);
      qv::text::TrocaTodos(corpo, "{mensagem}", rota.mensagem);
      res.set_content(corpo, rota.contentType);
      return;
    // Also the outcome chosen by the credential, token and signature checks above, which put their
    // own code and message in the route's copy.
    case Desfecho::Falha500Soap11:
      res.status = 500;
      res.set_content(declaracao +
                          "<soap:Envelope xmlns:soap=\"http://schemas.xmlsoap.org/soap/envelope/\"><soap:Body>"
                          "<soap:Fault><faultcode>" + rota.codigo + "</faultcode><faultstring>" + rota.mensagem +
                          "</faultstring></soap:Fault></soap:Body></soap:Envelope>",
                      "text/xml; charset=utf-8");
      return;
    // The same failure in the SOAP 1.2 form, where the code sits in a nested element and the
    // content type differs.
    case Desfecho::FalhaSoap12:
      res.status = 500;
      res.set_content(declaracao +
                          "<env:Envelope xmlns:env=\"http://www.w3.org/2003/05/soap-envelope\"><env:Body>"
                          "<env:Fault><env:Code><env:Value>" + rota.codigo + "</env:Value></env:Code><env:Reason>"
                          "<env:Text xml:lang=\"pt\">" + rota.mensagem + "</env:Text></env:Reason></env:Fault>"
                          "</env:Body></env:Envelope>",
                      "application/soap+xml; charset=utf-8");
      return;
    // Imitates a gateway in front of the service, so a client can be tested with an HTML page
    // where it expects XML.
    case Desfecho::PaginaHtml:
      res.status = 502;
      res.set_content("<html><body><h1>502 Bad Gateway</h1></body></html>", "text/html");
      return;
    // A success status with no body and no content type.
    case Desfecho::Vazio:
      res.status = 200;
      return;
    case Desfecho::TextoPuro:
      res.set_content(rota.mensagem, "text/plain");
      return;
    // Waits before giving the normal reply, so a client's time limit can be tested. mutex_ is not
    // held during the wait, so other requests go on.
    case Desfecho::Demora:
      std::this_thread::sleep_for(std::chrono::milliseconds(rota.demoraMs));
      res.set_content(corpo, rota.contentType);
      return;
  }
}

// This and the accessors below give a test the same object that answers the requests, so it can
// look at or prepare the service's state. The shared pointer keeps the object alive for its holder
// even if the path is served again with a new one.
std::shared_ptr<ServicoEL> FakeNFSe::servicoEL(const std::string& caminho) { return Servico(el_, caminho); }

std::shared_ptr<ServicoInfisc> FakeNFSe::servicoInfisc(const std::string& caminho) { return Servico(infisc_, caminho); }

std::shared_ptr<ServicoEquiplano> FakeNFSe::servicoEquiplano(const std::string& caminho) { return Servico(equiplano_, caminho); }

std::shared_ptr<ServicoWebFisco> FakeNFSe::servicoWebFisco(const std::string& caminho) { return Servico(webfisco_, caminho); }

std::shared_ptr<ServicoGeisWeb> FakeNFSe::servicoGeisWeb(const std::string& caminho) { return Servico(geisweb_, caminho); }

// Takes the name given in the route's "giap" field, not a path, because the service is stored
// under it.
std::shared_ptr<ServicoGiap> FakeNFSe::servicoGiap(const std::string& nome) { return Servico(giap_, nome); }

std::shared_ptr<ServicoISSBarueri> FakeNFSe::servicoISSBarueri(const std::string& caminho) { return Servico(issbarueri_, caminho); }

std::shared_ptr<ServicoGoverna> FakeNFSe::servicoGoverna(const std::string& caminho) { return Servico(governa_, caminho); }

std::shared_ptr<ServicoISSCambe> FakeNFSe::servicoISSCambe(const std::string& caminho) { return Servico(isscambe_, caminho); }

std::shared_ptr<ServicoNFSeBrasil> FakeNFSe::servicoNFSeBrasil(const std::string& caminho) { return Servico(nfsebrasil_, caminho); }

std::shared_ptr<ServicoSmarAPD> FakeNFSe::servicoSmarAPD(const std::string& caminho) { return Servico(smarapd_, caminho); }

std::shared_ptr<ServicoRLZ> FakeNFSe::servicoRLZ(const std::string& caminho) { return Servico(rlz_, caminho); }

std::shared_ptr<ServicoAssessorPublico> FakeNFSe::servicoAssessorPublico(const std::string& caminho) { return Servico(assessor_, caminho); }

std::shared_ptr<ServicoeGoverneISS> FakeNFSe::servicoeGoverneISS(const std::string& caminho) { return Servico(egoverneiss_, caminho); }

// Found by the name in "ctaconsult", as it is shared between routes.
std::shared_ptr<ServicoCTAConsult> FakeNFSe::servicoCTAConsult(const std::string& nome) { return Servico(ctaconsult_, nome); }

std::shared_ptr<ServicoCTA> FakeNFSe::servicoCTA(const std::string& caminho) { return Servico(cta_, caminho); }

std::shared_ptr<ServicoISSLencois> FakeNFSe::servicoISSLencois(const std::string& caminho) { return Servico(isslencois_, caminho); }

// Found by the name in "prescon", for the same reason.
std::shared_ptr<ServicoPrescon> FakeNFSe::servicoPrescon(const std::string& nome) { return Servico(prescon_, nome); }

std::shared_ptr<ServicoSiappa> FakeNFSe::servicoSiappa(const std::string& caminho) { return Servico(siappa_, caminho); }

std::shared_ptr<ServicoSoftPlan> FakeNFSe::servicoSoftPlan(const std::string& caminho) { return Servico(softplan_, caminho); }

std::shared_ptr<ServicoSigISSWeb> FakeNFSe::servicoSigISSWeb(const std::string& caminho) { return Servico(sigissweb_, caminho); }

std::shared_ptr<ServicoSigISS> FakeNFSe::servicoSigISS(const std::string& caminho) { return Servico(sigiss_, caminho); }

std::shared_ptr<ServicoSimple> FakeNFSe::servicoSimple(const std::string& caminho) { return Servico(simple_, caminho); }

std::shared_ptr<ServicoISSSaoPaulo> FakeNFSe::servicoISSSaoPaulo(const std::string& caminho) { return Servico(isssaopaulo_, caminho); }

std::shared_ptr<ServicoConam> FakeNFSe::servicoConam(const std::string& caminho) { return Servico(conam_, caminho); }

std::shared_ptr<ServicoISSDSF> FakeNFSe::servicoISSDSF(const std::string& caminho) { return Servico(issdsf_, caminho); }

}  // namespace qvfakes
