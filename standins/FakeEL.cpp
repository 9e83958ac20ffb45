#include "standins/FakeEL.h"

#include "standins/FakeSefaz.h"

#include <libxml/parser.h>
#include <libxml/tree.h>

#include <filesystem>
#include <memory>

namespace qvfakes {

namespace {

using Doc = std::unique_ptr<xmlDoc, decltype(&xmlFreeDoc)>;

Doc Parse(const std::string& texto) {
  return Doc(xmlReadMemory(texto.data(), static_cast<int>(texto.size()), "el.xml", nullptr, XML_PARSE_NONET),
             xmlFreeDoc);
}

xmlNode* Primeiro(xmlNode* no) {
  for (xmlNode* c = no ? no->children : nullptr; c; c = c->next)
    if (c->type == XML_ELEMENT_NODE) return c;
  return nullptr;
}

xmlNode* Filho(xmlNode* no, const char* nome) {
  for (xmlNode* c = no ? no->children : nullptr; c; c = c->next)
    if (c->type == XML_ELEMENT_NODE && xmlStrEqual(c->name, reinterpret_cast<const xmlChar*>(nome))) return c;
  return nullptr;
}

std::string Texto(xmlNode* no) {
  if (!no) return {};
  xmlChar* t = xmlNodeGetContent(no);
  std::string r = t ? reinterpret_cast<const char*>(t) : "";
  xmlFree(t);
  return r;
}

std::vector<xmlNode*> Todos(xmlNode* no, const char* nome) {
  std::vector<xmlNode*> r;
  for (xmlNode* c = no ? no->children : nullptr; c; c = c->next) {
    if (c->type != XML_ELEMENT_NODE) continue;
    if (xmlStrEqual(c->name, reinterpret_cast<const xmlChar*>(nome))) r.push_back(c);
    for (auto* d : Todos(c, nome)) r.push_back(d);
  }
  return r;
}

std::string Resposta(const std::string& operacao, const std::string& retorno) {
  return "<?xml version=\"1.0\" encoding=\"UTF-8\"?><soap:Envelope xmlns:soap=\"http://schemas.xmlsoap.org/soap/envelope/\">"
         "<soap:Body><ns2:" + operacao + "Response xmlns:ns2=\"http://www.el.com.br/nfse/servicos\"><return>" + retorno +
         "</return></ns2:" + operacao + "Response></soap:Body></soap:Envelope>";
}

std::string Mensagem(const std::string& texto) { return "<mensagens><mensagens>" + texto + "</mensagens></mensagens>"; }

}  // namespace

ServicoEL::ServicoEL(std::string cnpj, std::string senha, std::string esquema)
    : cnpj_(std::move(cnpj)), senha_(std::move(senha)), esquema_(std::move(esquema)) {}

std::vector<std::string> ServicoEL::Eventos() {
  std::lock_guard l(mutex_);
  return eventos_;
}

std::string ServicoEL::Atende(const std::string& corpo, bool rejeita, const std::string& mensagem) {
  Doc env = Parse(corpo);
  xmlNode* raiz = env ? xmlDocGetRootElement(env.get()) : nullptr;
  xmlNode* body = nullptr;
  for (xmlNode* c = raiz ? raiz->children : nullptr; c; c = c->next)
    if (c->type == XML_ELEMENT_NODE && xmlStrEqual(c->name, reinterpret_cast<const xmlChar*>("Body"))) body = c;
  xmlNode* op = Primeiro(body);
  if (!op) return Resposta("erro", Mensagem("Requisicao invalida"));
  const std::string nome = reinterpret_cast<const char*>(op->name);
  std::lock_guard l(mutex_);
  const auto recusa = [&](const std::string& motivo) {
    eventos_.push_back("recusa " + motivo);
    return Resposta(nome, Mensagem(motivo));
  };
  const auto nota = [&](const std::string& rps) {
    const auto& [numero, cancelada] = notas_[rps];
    return "<nfeRpsNotaFiscal><idNota>ID" + numero + "</idNota><numero>" + numero + "</numero><situacao>" +
           (cancelada ? "C" : "A") + "</situacao><dataProcessamento>2026-01-05T10:32:00</dataProcessamento>"
           "<rpsNumero>" + rps + "</rpsNumero></nfeRpsNotaFiscal>";
  };  if (nome == "autenticarContribuinte") {
    if (Texto(Filho(op, "identificacaoPrestador")) != cnpj_ || Texto(Filho(op, "senha")) != senha_)
      return recusa("Usuario ou senha invalidos");
    const std::string hash = ++sessoes_ == 1 ? "ABC" : "ABC" + std::to_string(sessoes_);
    abertas_.insert(hash);
    eventos_.push_back("abre " + hash);
    return Resposta(nome, hash);
  }
  if (nome == "finalizarSessao") {
    const std::string hash = Texto(Filho(op, "hashIdentificador"));
    if (!abertas_.erase(hash)) return recusa("Sessao inexistente");
    eventos_.push_back("fecha " + hash);
    return Resposta(nome, "true");
  }
  if (nome == "EnviarLoteRpsEnvio") {
    const std::string hash = Texto(Filho(op, "hashIdentificador"));
    if (!abertas_.count(hash)) return recusa("Sessao inexistente");
    eventos_.push_back("lote " + hash);
    if (Texto(Filho(op, "identificacaoPrestador")) != cnpj_) return recusa("Prestador diferente do da sessao");
    const std::string lote = Texto(Filho(op, "arquivo"));
    const auto arq = std::filesystem::path(esquema_);
    if (const std::string falha = FakeSefaz::falhaEsquema(arq.parent_path().string(), lote, arq.filename().string());
        !falha.empty())
      return recusa("Arquivo fora do layout: " + falha);
    if (rejeita) return recusa(mensagem);
    Doc d = Parse(lote);
    xmlNode* l = d ? xmlDocGetRootElement(d.get()) : nullptr;
    const std::string protocolo = "PR" + std::to_string(++protocolo_);
    for (xmlNode* rps : Todos(Filho(l, "ListaRps"), "Rps")) {
      const std::string numero = Texto(Filho(Filho(rps, "IdentificacaoRps"), "Numero"));
      notas_[numero] = {std::to_string(++ultima_), false};
      lotes_[protocolo].push_back(numero);
    }
    return Resposta(nome, "<numeroLote>" + Texto(Filho(l, "NumeroLote")) + "</numeroLote><numeroProtocolo>" +
                              protocolo + "</numeroProtocolo><dataRecebimento>2026-01-05T10:31:00</dataRecebimento>");
  }

  if (nome == "ConsultarLoteRpsEnvio") {
    const auto i = lotes_.find(Texto(Filho(op, "numeroProtocolo")));
    if (i == lotes_.end()) return recusa("Protocolo nao encontrado");
    std::string r = "<notasFiscais>";
    for (const auto& rps : i->second) r += nota(rps);
    return Resposta(nome, r + "</notasFiscais>");
  }
  if (nome == "ConsultarNfseRpsEnvio") {
    const std::string rps = Texto(Filho(op, "identificacaoRps"));
    if (!notas_.count(rps)) return recusa("RPS nao encontrado");
    return Resposta(nome, nota(rps));
  }
  if (nome == "ConsultarNfseEnvio") {
    const std::string numero = Texto(Filho(op, "numeroNfse"));
    for (const auto& [rps, n] : notas_)
      if (n.first == numero) {
        std::string r = nota(rps);
        return Resposta(nome, r.substr(18, r.size() - 18 - 19));  // the note's fields straight under return
      }
    return recusa("NFS-e nao encontrada");
  }
  if (nome == "CancelarNfseEnvio") {
    const std::string numero = Texto(Filho(op, "numeroNfse"));
    for (auto& [rps, n] : notas_)
      if (n.first == numero) {
        n.second = true;
        return Resposta(nome, nota(rps));
      }
    return recusa("NFS-e nao encontrada");
  }
  return recusa("Operacao desconhecida");
}

}  // namespace qvfakes
