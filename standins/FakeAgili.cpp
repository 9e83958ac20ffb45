/*
 * Plays the service from memory: Atende checks the content type, parses the XML, checks the
 * municipality and then the access key, and picks the operation by the name of the root element.
 * Accepted declarations become notes at the end of notas_, which only grows, so a batch is kept as
 * indices into it and a note's number is its index plus one. Queries and the cancellation work on
 * those same notes under one mutex. A refusal by the service's rules still travels with status
 * 200; 415 and 400 are kept for the wrong content type and for XML that does not parse.
 */
#include "standins/FakeAgili.h"

#include "standins/FakeSefaz.h"
#include "standins/FakeXmlProprio.h"

#include <libxml/parser.h>
#include <libxml/tree.h>

#include <cstdlib>
#include <filesystem>
#include <memory>

namespace qvfakes {

namespace agilidetail {

using xmlproprio::Doc;

// The access key, wherever the request carries the issuer.
std::string AgChave(xmlNode* no) {
  // Depth first, in document order: the first ChaveDigital with text wins, at whatever depth it
  // stands. A null node gives an empty key.
  for (xmlNode* c = no ? no->children : nullptr; c; c = c->next) {
    if (c->type != XML_ELEMENT_NODE) continue;
    if (xmlStrEqual(c->name, reinterpret_cast<const xmlChar*>("ChaveDigital"))) return xmlproprio::Texto(c);
    if (std::string k = AgChave(c); !k.empty()) return k;
  }
  return {};
}

}  // namespace agilidetail

using namespace agilidetail;

ServicoAgili::ServicoAgili(std::string unidadeGestora, std::string chave, std::string esquema)
    : unidade_(std::move(unidadeGestora)), chave_(std::move(chave)), esquema_(std::move(esquema)) {}

ServicoAgili::Resposta ServicoAgili::Atende(const std::string& tipo, const std::string& corpo, bool rejeita,
                                            const std::string& codigo, const std::string& mensagem) {
  // A search and not an equality, so "application/xml; charset=utf-8" passes too.
  if (tipo.find("application/xml") == std::string::npos) return {415, "Tipo de conteudo nao aceito"};
  // The document d owns the tree; raiz and the nodes taken from it below are valid only while d
  // lives.
  Doc d = xmlproprio::Ler(corpo);
  xmlNode* raiz = d ? xmlDocGetRootElement(d.get()) : nullptr;
  if (!raiz) return {400, "XML mal formado"};
  const std::string nome = reinterpret_cast<const char*>(raiz->name);
  // "GerarNfseEnvio" is cut at position 9 and gives "GerarNfseResposta". A name without "Envio"
  // makes rfind return npos, so the whole name is kept and "Resposta" follows it.
  const std::string resposta = nome.substr(0, nome.rfind("Envio")) + "Resposta";
  const auto erro = [&](const std::string& cod, const std::string& texto) {
    return Resposta{200, "<" + resposta + "><ListaMensagemRetorno><MensagemRetorno><Codigo>" + xmlproprio::Escapar(cod) +
                             "</Codigo><Mensagem>" + xmlproprio::Escapar(texto) + "</Mensagem><Correcao>Verifique</Correcao>"
                             "</MensagemRetorno></ListaMensagemRetorno></" + resposta + ">"};
  };
  std::string unidade = xmlproprio::Texto(xmlproprio::Filho(raiz, "UnidadeGestora"));
  if (nome == "SubstituirNfseEnvio") unidade = xmlproprio::Texto(xmlproprio::Filho(raiz, "UnidadeGestora"));
  if (unidade != unidade_) return erro("-100", "Unidade gestora invalida");
  if (AgChave(raiz) != chave_) return erro("-101", "Chave digital invalida");
  // The lambdas below take no lock themselves: they count on this one, held until the reply is
  // built.
  std::lock_guard l(mutex_);
  // The situation is worked out at each query, so a cancellation shows in every later answer. The
  // declaration goes in unescaped because it is already serialised XML.
  const auto nfse = [&](std::size_t i) {
    const Nota& n = notas_[i];
    return "<Nfse><Numero>" + n.numero + "</Numero><CodigoAutenticidade>AUT" + n.numero +
           "</CodigoAutenticidade><DataEmissao>2026-01-05T10:31:00</DataEmissao><SituacaoNfse><Codigo>" +
           (n.cancelada ? "-2" : "-8") + "</Codigo></SituacaoNfse>" + n.declaracao + "</Nfse>";
  };
  // The first note gets number "1" and returns index 0. The declaration is stored as text because
  // the parsed tree ends with this request.
  const auto guardar = [&](xmlNode* declaracao) {
    Nota n;
    n.numero = std::to_string(notas_.size() + 1);
    n.rps = xmlproprio::Texto(xmlproprio::Filho(xmlproprio::Filho(xmlproprio::Filho(declaracao, "Rps"), "IdentificacaoRps"), "Numero"));
    n.declaracao = xmlproprio::Xml(d.get(), declaracao);
    notas_.push_back(n);
    return notas_.size() - 1;
  };
  if (nome == "EnviarLoteRpsEnvio" || nome == "GerarNfseEnvio") {
    const auto arq = std::filesystem::path(esquema_);
    // The schema's path is split into folder and file name, and the body is checked as it was
    // received. An empty result means it is valid.
    if (const std::string falha = FakeSefaz::falhaEsquema(arq.parent_path().string(), corpo, arq.filename().string());
        !falha.empty())
      return erro("-112", "Arquivo fora do layout: " + falha);
    // Comes after the schema check, so a malformed request gets -112 even when a refusal was asked
    // for. Nothing is stored in either case.
    if (rejeita) return erro(codigo, mensagem);
    const bool lote = nome == "EnviarLoteRpsEnvio";
    xmlNode* lista = lote ? xmlproprio::Filho(xmlproprio::Filho(raiz, "LoteRps"), "ListaRps") : raiz;
    const auto declaracoes = xmlproprio::Filhos(lista, "DeclaracaoPrestacaoServico");
    // Also keeps indices.front() below valid for the single note.
    if (declaracoes.empty()) return erro("-110", "Nenhum RPS no pedido");
    // The count is compared as text: two declarations need exactly "2", and "02" is refused.
    if (lote && (xmlproprio::Texto(xmlproprio::Filho(xmlproprio::Filho(raiz, "LoteRps"), "QuantidadeRps")) != std::to_string(declaracoes.size()) ||
                 xmlproprio::Texto(xmlproprio::Filho(raiz, "Versao")) != "1.00"))
      return erro("-111", "Quantidade de RPS ou versao invalida");
    // A single note uses up a protocol as well, so it can be found by the batch query.
    const std::string protocolo = "PA" + std::to_string(++protocolo_);
    std::vector<std::size_t> indices;
    for (xmlNode* dp : declaracoes) indices.push_back(guardar(dp));
    lotes_[protocolo] = indices;
    std::string r = "<" + resposta + "><DataRecebimento>2026-01-05T10:31:00</DataRecebimento><Protocolo>" + protocolo +
                    "</Protocolo>";
    if (!lote) r += nfse(indices.front());
    return {200, r + "</" + resposta + ">"};
  }
  if (nome == "ConsultarLoteRpsEnvio") {
    const auto i = lotes_.find(xmlproprio::Texto(xmlproprio::Filho(raiz, "Protocolo")));
    if (i == lotes_.end()) return erro("-120", "Protocolo nao encontrado");
    // The notes exist since reception, so the first query already returns them.
    std::string r = "<ConsultarLoteRpsResposta><Situacao>-4</Situacao><ListaNfse>";
    for (std::size_t k : i->second) r += nfse(k);
    return {200, r + "</ListaNfse></ConsultarLoteRpsResposta>"};
  }
  if (nome == "ConsultarNfseRpsEnvio") {
    const std::string rps = xmlproprio::Texto(xmlproprio::Filho(xmlproprio::Filho(raiz, "IdentificacaoRps"), "Numero"));
    // When several notes carry the same RPS number, the earliest received is returned.
    for (std::size_t k = 0; k < notas_.size(); ++k)
      if (notas_[k].rps == rps) return {200, "<ConsultarNfseRpsResposta>" + nfse(k) + "</ConsultarNfseRpsResposta>"};
    return erro("-130", "RPS nao encontrado");
  }
  // Both ends are included. Text that is no number reads as 0, and since notes start at 1 a final
  // number of 0 gives an empty list.
  if (nome == "ConsultarNfseFaixaEnvio") {
    const long ini = std::atol(xmlproprio::Texto(xmlproprio::Filho(raiz, "NumeroNfseInicial")).c_str());
    const long fim = std::atol(xmlproprio::Texto(xmlproprio::Filho(raiz, "NumeroNfseFinal")).c_str());
    std::string r = "<ConsultarNfseFaixaResposta><ListaNfse>";
    for (std::size_t k = 0; k < notas_.size(); ++k) {
      const long n = std::atol(notas_[k].numero.c_str());
      if (n >= ini && n <= fim) r += nfse(k);
    }
    return {200, r + "</ListaNfse></ConsultarNfseFaixaResposta>"};
  }
  if (nome == "CancelarNfseEnvio") {
    xmlNode* pedido = xmlproprio::Filho(raiz, "PedidoCancelamento");
    const std::string numero = xmlproprio::Texto(xmlproprio::Filho(xmlproprio::Filho(pedido, "IdentificacaoNfse"), "Numero"));
    // Checked before the note is looked up, so an unknown number without a justification gets -141
    // and not -140.
    if (xmlproprio::Texto(xmlproprio::Filho(pedido, "JustificativaCancelamento")).empty()) return erro("-141", "Justificativa ausente");
    for (auto& n : notas_)
      if (n.numero == numero) {
        if (n.cancelada) return erro("-142", "NFS-e ja cancelada");
        n.cancelada = true;
        return {200, "<CancelarNfseResposta><DataHora>2026-01-06T09:00:00</DataHora><ProtocoloRequerimentoCancelamento>C" +
                         std::to_string(++cancelamento_) + "</ProtocoloRequerimentoCancelamento></CancelarNfseResposta>"};
      }
    return erro("-140", "NFS-e nao encontrada");
  }
  return erro("-199", "Servico desconhecido");
}

}  // namespace qvfakes
