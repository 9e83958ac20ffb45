#include "standins/FakeInfisc.h"

#include "standins/FakeSefaz.h"
#include "standins/FakeXmlProprio.h"

#include <libxml/parser.h>
#include <libxml/tree.h>

#include <filesystem>
#include <memory>

namespace qvfakes {

namespace infiscdetail {

using xmlproprio::Doc;

// The message as it travels: the markup inside the operation element of the envelope's body, as text.
std::string InfMensagem(const std::string& corpo, const std::string& operacao) {
  const std::string abre = "<" + operacao + ">", fecha = "</" + operacao + ">";
  const auto i = corpo.find(abre), f = corpo.rfind(fecha);
  return i == std::string::npos || f == std::string::npos || f < i ? std::string()
                                                                   : corpo.substr(i + abre.size(), f - i - abre.size());
}

}  // namespace infiscdetail

using namespace infiscdetail;

ServicoInfisc::ServicoInfisc(std::string cnpj, std::string esquema, bool assinado, bool escapado)
    : cnpj_(std::move(cnpj)), esquema_(std::move(esquema)), assinado_(assinado), escapado_(escapado) {}

std::vector<std::string> ServicoInfisc::Mensagens() {
  std::lock_guard l(mutex_);
  return mensagens_;
}

std::string ServicoInfisc::Atende(const std::string& corpo, bool rejeita, const std::string& mensagem) {
  Doc env = xmlproprio::Ler(corpo);
  xmlNode* raiz = env ? xmlDocGetRootElement(env.get()) : nullptr;
  xmlNode* op = nullptr;
  for (xmlNode* b = raiz ? raiz->children : nullptr; b; b = b->next)
    if (b->type == XML_ELEMENT_NODE && xmlStrEqual(b->name, reinterpret_cast<const xmlChar*>("Body")))
      for (xmlNode* c = b->children; c && !op; c = c->next)
        if (c->type == XML_ELEMENT_NODE) op = c;
  const std::string operacao = op ? reinterpret_cast<const char*>(op->name) : "erro";
  const auto responde = [&](const std::string& doc) {
    const std::string nome = operacao.substr(0, operacao.rfind("Request")) + "Response";
    return "<?xml version=\"1.0\" encoding=\"UTF-8\"?><soap:Envelope xmlns:soap=\"http://schemas.xmlsoap.org/soap/envelope/\">"
           "<soap:Body><ns2:" + nome + " xmlns:ns2=\"http://ws.infisc.com.br/nfse\">" +
           (escapado_ ? xmlproprio::Escapar(doc) : doc) + "</ns2:" + nome + "></soap:Body></soap:Envelope>";
  };
  const auto motivo = [](const std::string& texto) { return "<motivos><mot>" + xmlproprio::Escapar(texto) + "</mot></motivos>"; };
  const std::string msg = InfMensagem(corpo, operacao);
  Doc d = xmlproprio::Ler(msg);
  xmlNode* m = d ? xmlDocGetRootElement(d.get()) : nullptr;
  static const std::map<std::string, std::pair<std::string, std::string>> kRaizes = {
      {"enviarLoteNotasRequest", {"envioLote", "confirmaLote"}},
      {"obterCriticaLoteRequest", {"pedidoStatusLote", "resultadoLote"}},
      {"obterNotaFiscalRequest", {"pedidoNFSe", "resPedidoNFSe"}},
      {"obterLoteNotaFiscalRequest", {"pedidoLoteNFSe", "resPedidoLoteNFSe"}},
      {"cancelarNotaFiscalRequest", {"pedCancelaNFSe", "resCancelaNFSe"}}};
  const auto k = kRaizes.find(operacao);
  if (k == kRaizes.end()) return responde("<erro>" + motivo("Operacao desconhecida") + "</erro>");
  const std::string& resposta = k->second.second;
  const auto recusa = [&](const std::string& texto, const char* sit = "200") {
    return responde("<" + resposta + "><sit>" + sit + "</sit>" + motivo(texto) + "</" + resposta + ">");
  };
  if (!m || !xmlStrEqual(m->name, reinterpret_cast<const xmlChar*>(k->second.first.c_str())))
    return recusa("Mensagem fora do layout");
  {
    std::lock_guard l(mutex_);
    mensagens_.push_back(msg);
  }
  if (assinado_) {
    const auto todas = FakeSefaz::assinaturas(msg);
    if (todas.size() != 1 || !todas[0].second) return recusa("Assinatura invalida");
  }
  if (xmlproprio::Texto(xmlproprio::Filho(m, "CNPJ")) != cnpj_) return recusa("CNPJ diferente do certificado");
  std::lock_guard l(mutex_);

  const auto notaXml = [&](const std::string& chave) {
    std::string doc = notas_[chave].documento;
    if (notas_[chave].cancelada) {
      const auto p = doc.find("<cancelada>N</cancelada>");
      if (p != std::string::npos) doc.replace(p, 24, "<cancelada>S</cancelada>");
    }
    return doc;
  };

  if (operacao == "enviarLoteNotasRequest") {
    const auto arq = std::filesystem::path(esquema_);
    if (const std::string falha = FakeSefaz::falhaEsquema(arq.parent_path().string(), msg, arq.filename().string());
        !falha.empty())
      return recusa("Arquivo fora do layout: " + falha);
    if (rejeita) return recusa(mensagem);
    const std::string lote = std::to_string(++lote_);
    for (xmlNode* n : xmlproprio::Filhos(m, "NFS-e")) {
      xmlNode* id = xmlproprio::Filho(xmlproprio::Filho(n, "infNFSe"), "Id");
      const std::string chave = xmlproprio::Texto(xmlproprio::Filho(id, "refNF"));
      Nota nota;
      nota.numero = xmlproprio::Texto(xmlproprio::Filho(id, "nNFS-e"));
      nota.documento = xmlproprio::Xml(d.get(), n);
      notas_[chave] = nota;
      lotes_[lote].push_back(chave);
    }
    return responde("<confirmaLote><cLote>" + lote + "</cLote><dhRecbto>2026-01-05T10:31:00</dhRecbto><sit>100</sit>"
                    "</confirmaLote>");
  }
  if (operacao == "obterCriticaLoteRequest") {
    const std::string lote = xmlproprio::Texto(xmlproprio::Filho(m, "cLote"));
    const auto i = lotes_.find(lote);
    if (i == lotes_.end()) return recusa("Lote nao encontrado");
    std::string r = "<resultadoLote><cLote>" + lote + "</cLote><dhRecbto>2026-01-05T10:31:00</dhRecbto><sit>100</sit>";
    for (const auto& chave : i->second)
      r += "<NFS-e><chvAcessoNFSe>" + chave + "</chvAcessoNFSe><sit>100</sit>" + motivo("Nota autorizada") + "</NFS-e>";
    return responde(r + "</resultadoLote>");
  }
  if (operacao == "obterNotaFiscalRequest") {
    const std::string chave = xmlproprio::Texto(xmlproprio::Filho(m, "chvAcessoNFS-e"));
    if (!notas_.count(chave)) return recusa("NFS-e nao encontrada");
    return responde("<resPedidoNFSe><sit>100</sit>" + notaXml(chave) + "</resPedidoNFSe>");
  }
  if (operacao == "obterLoteNotaFiscalRequest") {
    const long ini = std::atol(xmlproprio::Texto(xmlproprio::Filho(m, "notaInicial")).c_str());
    const long fim = std::atol(xmlproprio::Texto(xmlproprio::Filho(m, "notaFinal")).c_str());
    std::string r;
    for (const auto& [chave, n] : notas_) {
      const long numero = std::atol(n.numero.c_str());
      if (numero >= ini && numero <= fim) r += notaXml(chave);
    }
    if (r.empty()) return recusa("Nenhuma NFS-e no intervalo");
    return responde("<resPedidoLoteNFSe><sit>100</sit>" + r + "</resPedidoLoteNFSe>");
  }
  // The cancellation.
  const std::string chave = xmlproprio::Texto(xmlproprio::Filho(m, "chvAcessoNFS-e"));
  const auto i = notas_.find(chave);
  if (i == notas_.end()) return recusa("NFS-e nao encontrada", "217");
  if (xmlproprio::Texto(xmlproprio::Filho(m, "motivo")).empty()) return recusa("Motivo nao informado", "218");
  if (i->second.cancelada) return recusa("NFS-e ja cancelada", "218");
  i->second.cancelada = true;
  return responde("<resCancelaNFSe><dhRecbto>2026-01-06T09:00:00</dhRecbto><nProt>C" + std::to_string(++protocolo_) +
                  "</nProt><sit>100</sit></resCancelaNFSe>");
}

}  // namespace qvfakes
