/*
 * Plays a municipal invoice service in memory: it takes an XML request, picks the operation by the
 * name of the root element and answers with a status and an XML body. The small libxml2 helpers
 * read the request, and the issuer is checked before any operation runs. Issuing stores notes in
 * `notas_` and their indices in `lotes_` under a protocol; the queries and the cancellation then
 * work on that same state, so a note must be issued before it can be found. One mutex guards the
 * lists and counters.
 */
#include "server/fakes/FakeAgili.h"

#include "server/fakes/FakeSefaz.h"

#include <libxml/parser.h>
#include <libxml/tree.h>

#include <cstdlib>
#include <filesystem>
#include <memory>

namespace qvfakes {

namespace agilidetail {

using Doc = std::unique_ptr<xmlDoc, decltype(&xmlFreeDoc)>;

Doc AgLer(const std::string& texto) {
  // Malformed text yields a null document, which the caller tests. NONET keeps the parser from
  // fetching anything over the network. Nodes point into this tree and live only as long as the
  // Doc.
  return Doc(xmlReadMemory(texto.data(), static_cast<int>(texto.size()), "agili.xml", nullptr, XML_PARSE_NONET),
             xmlFreeDoc);
}
// Looks at direct children only, by name without the namespace prefix. A null parent gives null,
// so calls can be nested along a path and a missing step shows up as empty text at the end.
xmlNode* AgFilho(xmlNode* no, const char* nome) {
  for (xmlNode* c = no ? no->children : nullptr; c; c = c->next)
    if (c->type == XML_ELEMENT_NODE && xmlStrEqual(c->name, reinterpret_cast<const xmlChar*>(nome))) return c;
  return nullptr;
}
// Keeps document order, which becomes the order in which the notes are numbered.
std::vector<xmlNode*> AgFilhos(xmlNode* no, const char* nome) {
  std::vector<xmlNode*> r;
  for (xmlNode* c = no ? no->children : nullptr; c; c = c->next)
    if (c->type == XML_ELEMENT_NODE && xmlStrEqual(c->name, reinterpret_cast<const xmlChar*>(nome))) r.push_back(c);
  return r;
}
std::string AgTexto(xmlNode* no) {
  if (!no) return {};
  // libxml2 allocates this text for the caller, so it is copied before being freed.
  xmlChar* t = xmlNodeGetContent(no);
  std::string r = t ? reinterpret_cast<const char*>(t) : "";
  xmlFree(t);
  return r;
}
std::string AgXml(xmlDoc* d, xmlNode* no) {
  xmlBufferPtr b = xmlBufferCreate();
  xmlNodeDump(b, d, no, 0, 0);
  std::string r(reinterpret_cast<const char*>(xmlBufferContent(b)), xmlBufferLength(b));
  xmlBufferFree(b);
  return r;
}
// Enough for element text; quotes are left as they are, so the result does not suit an attribute
// value.
std::string AgEscapar(const std::string& s) {
  std::string r;
  for (char c : s) r += c == '&' ? "&amp;" : c == '<' ? "&lt;" : c == '>' ? "&gt;" : std::string(1, c);
  return r;
}
// The access key, wherever the request carries the issuer.
std::string AgChave(xmlNode* no) {
  for (xmlNode* c = no ? no->children : nullptr; c; c = c->next) {
    if (c->type != XML_ELEMENT_NODE) continue;
    if (xmlStrEqual(c->name, reinterpret_cast<const xmlChar*>("ChaveDigital"))) return AgTexto(c);
    // Depth first: an empty result from one branch lets the search go on with the next sibling.
    if (std::string k = AgChave(c); !k.empty()) return k;
  }
  return {};
}

}  // namespace agilidetail

using namespace agilidetail;

ServicoAgili::ServicoAgili(std::string unidadeGestora, std::string chave, std::string esquema)
    : unidade_(std::move(unidadeGestora)), chave_(std::move(chave)), esquema_(std::move(esquema)) {}

// Only a wrong content type (415) and unreadable XML (400) show in the status. Every later refusal
// is a 200 whose body carries a code and a message.
ServicoAgili::Resposta ServicoAgili::Atende(const std::string& tipo, const std::string& corpo, bool rejeita,
                                            const std::string& codigo, const std::string& mensagem) {
  if (tipo.find("application/xml") == std::string::npos) return {415, "Tipo de conteudo nao aceito"};
  Doc d = AgLer(corpo);
  xmlNode* raiz = d ? xmlDocGetRootElement(d.get()) : nullptr;
  if (!raiz) return {400, "XML mal formado"};
  const std::string nome = reinterpret_cast<const char*>(raiz->name);
  // "GerarNfseEnvio" becomes "GerarNfseResposta"; a name without "Envio" is kept whole and gets
  // the suffix.
  const std::string resposta = nome.substr(0, nome.rfind("Envio")) + "Resposta";
  const auto erro = [&](const std::string& cod, const std::string& texto) {
    return Resposta{200, "<" + resposta + "><ListaMensagemRetorno><MensagemRetorno><Codigo>" + AgEscapar(cod) +
                             "</Codigo><Mensagem>" + AgEscapar(texto) + "</Mensagem><Correcao>Verifique</Correcao>"
                             "</MensagemRetorno></ListaMensagemRetorno></" + resposta + ">"};
  };
  std::string unidade = AgTexto(AgFilho(raiz, "UnidadeGestora"));
  if (nome == "SubstituirNfseEnvio") unidade = AgTexto(AgFilho(raiz, "UnidadeGestora"));
  if (unidade != unidade_) return erro("-100", "Unidade gestora invalida");
  if (AgChave(raiz) != chave_) return erro("-101", "Chave digital invalida");
  // Held until the answer is built, since the two lambdas below read and change `notas_` without
  // locking.
  std::lock_guard l(mutex_);
  const auto nfse = [&](std::size_t i) {
    const Nota& n = notas_[i];
    return "<Nfse><Numero>" + n.numero + "</Numero><CodigoAutenticidade>AUT" + n.numero +
           "</CodigoAutenticidade><DataEmissao>2026-01-05T10:31:00</DataEmissao><SituacaoNfse><Codigo>" +
           (n.cancelada ? "-2" : "-8") + "</Codigo></SituacaoNfse>" + n.declaracao + "</Nfse>";
  };
  const auto guardar = [&](xmlNode* declaracao) {
    Nota n;
    // Notes are never removed, cancelled ones included, so size plus one is unique: the first is
    // "1", at index 0.
    n.numero = std::to_string(notas_.size() + 1);
    n.rps = AgTexto(AgFilho(AgFilho(AgFilho(declaracao, "Rps"), "IdentificacaoRps"), "Numero"));
    n.declaracao = AgXml(d.get(), declaracao);
    notas_.push_back(n);
    return notas_.size() - 1;
  };
  if (nome == "EnviarLoteRpsEnvio" || nome == "GerarNfseEnvio") {
    const auto arq = std::filesystem::path(esquema_);
    // The check takes folder and file name apart; an empty answer means the body fits the schema.
    if (const std::string falha = FakeSefaz::falhaEsquema(arq.parent_path().string(), corpo, arq.filename().string());
        !falha.empty())
      return erro("-112", "Arquivo fora do layout: " + falha);
    // Comes after the schema check, so an invalid body gets -112 even when a rejection was asked
    // for. Nothing has been stored yet.
    if (rejeita) return erro(codigo, mensagem);
    const bool lote = nome == "EnviarLoteRpsEnvio";
    // A batch nests its declarations under LoteRps/ListaRps; a single issue has them right under
    // the root.
    xmlNode* lista = lote ? AgFilho(AgFilho(raiz, "LoteRps"), "ListaRps") : raiz;
    const auto declaracoes = AgFilhos(lista, "DeclaracaoPrestacaoServico");
    if (declaracoes.empty()) return erro("-110", "Nenhum RPS no pedido");
    // The count is compared as text: for two declarations "2" passes and "02" does not.
    if (lote && (AgTexto(AgFilho(AgFilho(raiz, "LoteRps"), "QuantidadeRps")) != std::to_string(declaracoes.size()) ||
                 AgTexto(AgFilho(raiz, "Versao")) != "1.00"))
      return erro("-111", "Quantidade de RPS ou versao invalida");
    // Drawn only after all checks, so refused requests use up no number. A single issue gets one
    // too and can be looked up by it.
    const std::string protocolo = "PA" + std::to_string(++protocolo_);
    std::vector<std::size_t> indices;
    for (xmlNode* dp : declaracoes) indices.push_back(guardar(dp));
    lotes_[protocolo] = indices;
    std::string r = "<" + resposta + "><DataRecebimento>2026-01-05T10:31:00</DataRecebimento><Protocolo>" + protocolo +
                    "</Protocolo>";
    // A batch learns only its protocol here; its notes come with ConsultarLoteRpsEnvio.
    if (!lote) r += nfse(indices.front());
    return {200, r + "</" + resposta + ">"};
  }
  if (nome == "ConsultarLoteRpsEnvio") {
    const auto i = lotes_.find(AgTexto(AgFilho(raiz, "Protocolo")));
    if (i == lotes_.end()) return erro("-120", "Protocolo nao encontrado");
    std::string r = "<ConsultarLoteRpsResposta><Situacao>-4</Situacao><ListaNfse>";
    for (std::size_t k : i->second) r += nfse(k);
    return {200, r + "</ListaNfse></ConsultarLoteRpsResposta>"};
  }
  if (nome == "ConsultarNfseRpsEnvio") {
    const std::string rps = AgTexto(AgFilho(AgFilho(raiz, "IdentificacaoRps"), "Numero"));
    // Issuing does not refuse a repeated RPS number, so the earliest note with it answers.
    for (std::size_t k = 0; k < notas_.size(); ++k)
      if (notas_[k].rps == rps) return {200, "<ConsultarNfseRpsResposta>" + nfse(k) + "</ConsultarNfseRpsResposta>"};
    return erro("-130", "RPS nao encontrado");
  }
  if (nome == "ConsultarNfseFaixaEnvio") {
    // Missing or non-numeric text reads as 0. Without a final number the list is therefore empty,
    // not an error.
    const long ini = std::atol(AgTexto(AgFilho(raiz, "NumeroNfseInicial")).c_str());
    const long fim = std::atol(AgTexto(AgFilho(raiz, "NumeroNfseFinal")).c_str());
    std::string r = "<ConsultarNfseFaixaResposta><ListaNfse>";
    for (std::size_t k = 0; k < notas_.size(); ++k) {
      // Compared as numbers, because as text "10" would sort before "9".
      const long n = std::atol(notas_[k].numero.c_str());
      if (n >= ini && n <= fim) r += nfse(k);
    }
    return {200, r + "</ListaNfse></ConsultarNfseFaixaResposta>"};
  }
  if (nome == "CancelarNfseEnvio") {
    xmlNode* pedido = AgFilho(raiz, "PedidoCancelamento");
    const std::string numero = AgTexto(AgFilho(AgFilho(pedido, "IdentificacaoNfse"), "Numero"));
    // Tested before the note is looked up, so an unknown note without a justification gets -141,
    // not -140.
    if (AgTexto(AgFilho(pedido, "JustificativaCancelamento")).empty()) return erro("-141", "Justificativa ausente");
    for (auto& n : notas_)
      if (n.numero == numero) {
        if (n.cancelada) return erro("-142", "NFS-e ja cancelada");
        // The note stays in the list; later queries show it with situation -2 instead of -8.
        n.cancelada = true;
        return {200, "<CancelarNfseResposta><DataHora>2026-01-06T09:00:00</DataHora><ProtocoloRequerimentoCancelamento>C" +
                         std::to_string(++cancelamento_) + "</ProtocoloRequerimentoCancelamento></CancelarNfseResposta>"};
      }
    return erro("-140", "NFS-e nao encontrada");
  }
  return erro("-199", "Servico desconhecido");
}

}  // namespace qvfakes
