/*
 * Answers one posted document at a time: checks the login, parses the file, then picks the work
 * from the root element and what it holds (query by RPS, query by code, cancellation or issue).
 * Each answer, a refusal too, has status 200 and a retorno document whose coded message tells the
 * outcome, so callers must read the body. Notes live in one map under the mutex, which is taken
 * once the file has parsed.
 */
#include "standins/FakeIPM.h"

#include "platform/data/Base64.h"
#include "standins/FakeSefaz.h"

#include <libxml/parser.h>
#include <libxml/tree.h>

#include <filesystem>
#include <memory>

namespace qvfakes {

namespace {

std::string Mensagem(const std::string& codigo, const std::string& texto) {
  return "<mensagem><codigo>" + codigo + " - " + texto + "</codigo></mensagem>";
}

// The content goes in as markup, so callers pass finished elements: a message, followed by the
// note when there is one.
std::string Retorno(const std::string& conteudo) {
  return "<?xml version=\"1.0\" encoding=\"UTF-8\"?><retorno>" + conteudo + "</retorno>";
}

// The text of the first element of that name anywhere under the root; nullopt-like empty when absent.
std::string Texto(xmlNode* no, const char* nome) {
  // Searches depth first in document order and never tests the starting node itself.
  for (xmlNode* c = no ? no->children : nullptr; c; c = c->next) {
    if (c->type != XML_ELEMENT_NODE) continue;
    if (xmlStrEqual(c->name, reinterpret_cast<const xmlChar*>(nome))) {
      // libxml2 hands back an allocated copy, freed once its text is in the string.
      xmlChar* t = xmlNodeGetContent(c);
      std::string r = t ? reinterpret_cast<const char*>(t) : "";
      xmlFree(t);
      return r;
    }
    // An empty result counts as not found, so an empty nested match does not end the search and a
    // later sibling can still supply the text.
    if (std::string r = Texto(c, nome); !r.empty()) return r;
  }
  return {};
}

// Tells presence even for an element without text, which Texto cannot distinguish from an absent
// one.
bool Tem(xmlNode* no, const char* nome) {
  for (xmlNode* c = no ? no->children : nullptr; c; c = c->next)
    if (c->type == XML_ELEMENT_NODE && (xmlStrEqual(c->name, reinterpret_cast<const xmlChar*>(nome)) || Tem(c, nome)))
      return true;
  return false;
}

}  // namespace

ServicoIPM::ServicoIPM(std::string autenticacao, std::string usuario, std::string senha, std::string esquema)
    : autenticacao_(std::move(autenticacao)), usuario_(std::move(usuario)), senha_(std::move(senha)),
      esquema_(std::move(esquema)) {}

// Number, code, RPS and issuer come from the note, while date and time are fixed. A cancelled note
// differs only in its situation, 2 instead of 1. Atende calls it with the mutex held.
std::string ServicoIPM::Documento(const Nota& n) const {
  return "<nfse><nf><numero_nfse>" + n.numero + "</numero_nfse><serie_nfse>1</serie_nfse>"
         "<data_nfse>05/01/2026</data_nfse><hora_nfse>10:31:00-03:00</hora_nfse>"
         "<situacao_codigo_nfse>" + std::string(n.cancelada ? "2" : "1") + "</situacao_codigo_nfse>"
         "<situacao_descricao_nfse>" + (n.cancelada ? "Cancelada" : "Emitida") + "</situacao_descricao_nfse>"
         "<link_nfse>https://ipm.exemplo/nfse?codigo=" + n.codigo + "&amp;formato=pdf</link_nfse>"
         "<cod_verificador_autenticidade>" + n.codigo + "</cod_verificador_autenticidade>"
         "<numero>" + n.numero + "</numero></nf><rps><nro_recibo_provisorio>" + n.rps +
         "</nro_recibo_provisorio><serie_recibo_provisorio>" + n.serieRps + "</serie_recibo_provisorio></rps>"
         "<prestador><cpfcnpj>" + n.cnpj + "</cpfcnpj></prestador></nfse>";
}

ServicoIPM::Resposta ServicoIPM::Atende(const std::string& autorizacao, const std::map<std::string, std::string>& campos,
                                        const std::string& mensagem, const std::string& consulta, bool rejeita,
                                        const std::string& codigo, const std::string& texto) {
  // A field the form lacks reads as empty.
  const auto campo = [&campos](const char* k) {
    const auto i = campos.find(k);
    return i == campos.end() ? std::string() : i->second;
  };
  // In "basico" mode the whole header must match: user "u" with password "p" is expected as "Basic
  // dTpw". Any other mode compares the form fields.
  const bool autenticado = autenticacao_ == "basico"
                               ? autorizacao == "Basic " + qv::data::base64::Encode(usuario_ + ":" + senha_)
                               : campo("login") == usuario_ && campo("senha") == senha_;
  if (!autenticado) return {200, Retorno(Mensagem("00002", "Usuario ou senha invalidos"))};
  if (mensagem.empty()) return {200, Retorno(Mensagem("00004", "Arquivo nao enviado"))};

  // The nodes used below point into this document, which the pointer frees at whichever return is
  // taken.
  std::unique_ptr<xmlDoc, decltype(&xmlFreeDoc)> doc(
      xmlReadMemory(mensagem.data(), static_cast<int>(mensagem.size()), "nfse.xml", nullptr, XML_PARSE_NONET),
      xmlFreeDoc);
  xmlNode* raiz = doc ? xmlDocGetRootElement(doc.get()) : nullptr;
  if (!raiz) return {200, Retorno(Mensagem("00005", "Arquivo XML mal formado"))};
  const std::string nomeRaiz = reinterpret_cast<const char*>(raiz->name);

  std::lock_guard l(mutex_);
  if (nomeRaiz == "consulta_rps") {
    for (const auto& [c, n] : notas_)
      if (n.rps == Texto(raiz, "numero_rps") && n.serieRps == Texto(raiz, "serie_rps"))
        return {200, Retorno(Mensagem("00001", "Sucesso") + Documento(n))};
    return {200, Retorno(Mensagem("00110", "RPS nao encontrado"))};
  }
  if (nomeRaiz != "nfse") return {200, Retorno(Mensagem("00006", "Documento desconhecido"))};
  // A query by code shares the nfse root with a new note, so it is told apart here, before the
  // eletron check and the scripted rejection, neither of which applies to queries.
  if (Tem(raiz, "pesquisa")) {
    const auto i = notas_.find(Texto(raiz, "codigo_autenticidade"));
    if (i == notas_.end()) return {200, Retorno(Mensagem("00111", "NFS-e nao encontrada"))};
    return {200, Retorno(Mensagem("00001", "Sucesso") + Documento(i->second))};
  }
  if (consulta.find("eletron=1") == std::string::npos)
    return {200, Retorno(Mensagem("00007", "Parametro eletron nao informado"))};
  // Comes before the cancellation and the numbering, so it can refuse either and uses up no
  // number.
  if (rejeita) return {200, Retorno(Mensagem(codigo, texto))};
  // A cancellation is matched by note number and skips the schema check. Repeating it succeeds
  // again.
  if (Texto(raiz, "situacao") == "C") {
    for (auto& [c, n] : notas_)
      if (n.numero == Texto(raiz, "numero")) {
        n.cancelada = true;
        return {200, Retorno(Mensagem("00001", "Sucesso") + Documento(n))};
      }
    return {200, Retorno(Mensagem("00111", "NFS-e nao encontrada"))};
  }
  // The schema path is split into folder and file name; an empty result means that the document
  // fits.
  if (const std::string falha = FakeSefaz::falhaEsquema(std::filesystem::path(esquema_).parent_path().string(), mensagem,
                                                       std::filesystem::path(esquema_).filename().string());
      !falha.empty())
    return {200, Retorno(Mensagem("00010", "Arquivo fora do layout: " + falha))};
  Nota n;
  // Number and code come from the same counter: the first note is 1 with code IPM100001.
  n.numero = std::to_string(++ultima_);
  n.codigo = "IPM" + std::to_string(100000 + ultima_);
  n.rps = Texto(raiz, "nro_recibo_provisorio");
  n.serieRps = Texto(raiz, "serie_recibo_provisorio");
  n.cnpj = Texto(raiz, "cpfcnpj");
  notas_[n.codigo] = n;
  return {200, Retorno(Mensagem("00001", "Sucesso") + Documento(n))};
}

}  // namespace qvfakes
