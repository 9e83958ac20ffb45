#include "standins/FakeSmarAPD.h"

#include "platform/data/Base64.h"
#include "standins/FakeSefaz.h"
#include "standins/FakeXmlProprio.h"

#include <libxml/parser.h>
#include <libxml/tree.h>
#include <openssl/sha.h>

#include <filesystem>
#include <memory>

namespace qvfakes {

namespace smarapddetail {

using xmlproprio::Doc;

std::string SmHash(std::string senha) {
  for (char& c : senha)
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  unsigned char d[SHA_DIGEST_LENGTH];
  SHA1(reinterpret_cast<const unsigned char*>(senha.data()), senha.size(), d);
  return qv::data::base64::Encode(std::string(reinterpret_cast<const char*>(d), sizeof d));
}

}  // namespace smarapddetail

using namespace smarapddetail;

ServicoSmarAPD::ServicoSmarAPD(std::string usuario, std::string senha, std::string esquema)
    : usuario_(std::move(usuario)), senha_(std::move(senha)), esquema_(std::move(esquema)) {}

std::vector<std::string> ServicoSmarAPD::Mensagens() {
  std::lock_guard l(mutex_);
  return mensagens_;
}

std::string ServicoSmarAPD::Atende(const std::string& corpo, bool rejeita, const std::string& mensagem) {
  Doc env = xmlproprio::Ler(corpo);
  xmlNode* raiz = env ? xmlDocGetRootElement(env.get()) : nullptr;
  xmlNode* op = nullptr;
  for (xmlNode* b = raiz ? raiz->children : nullptr; b; b = b->next)
    if (b->type == XML_ELEMENT_NODE && xmlStrEqual(b->name, reinterpret_cast<const xmlChar*>("Body")))
      for (xmlNode* c = b->children; c && !op; c = c->next)
        if (c->type == XML_ELEMENT_NODE) op = c;
  const std::string operacao = op ? reinterpret_cast<const char*>(op->name) : "erro";
  const auto responde = [&](const std::string& doc) {
    return "<?xml version=\"1.0\" encoding=\"UTF-8\"?><soap:Envelope xmlns:soap=\"http://schemas.xmlsoap.org/soap/envelope/\">"
           "<soap:Body><ns1:" + operacao + "Response xmlns:ns1=\"http://www.smarapd.com.br/nfse/\"><return>" +
           xmlproprio::Escapar(doc) + "</return></ns1:" + operacao + "Response></soap:Body></soap:Envelope>";
  };
  const auto erro = [&](const std::string& texto) { return responde("Erro: " + xmlproprio::Escapar(texto)); };
  if (operacao != "urlNfd" &&
      (xmlproprio::Texto(xmlproprio::Filho(op, "cpfUsuario")) != usuario_ || xmlproprio::Texto(xmlproprio::Filho(op, "hashSenha")) != SmHash(senha_)))
    return erro("Usuario ou senha invalidos");
  std::lock_guard l(mutex_);
  const auto assinadoEValido = [&](const std::string& msg, const std::string& raizEsperada) -> std::string {
    Doc d = xmlproprio::Ler(msg);
    xmlNode* m = d ? xmlDocGetRootElement(d.get()) : nullptr;
    if (!m || reinterpret_cast<const char*>(m->name) != raizEsperada) return "Mensagem fora do layout";
    const auto todas = FakeSefaz::assinaturas(msg);
    if (todas.size() != 1 || !todas[0].second) return "Assinatura invalida";
    return {};
  };

  if (operacao == "nfdEntrada") {
    const std::string msg = xmlproprio::Texto(xmlproprio::Filho(op, "nfd"));
    mensagens_.push_back(msg);
    if (const std::string f = assinadoEValido(msg, "tbnfd"); !f.empty()) return erro(f);
    const auto arq = std::filesystem::path(esquema_);
    if (const std::string falha = FakeSefaz::falhaEsquema(arq.parent_path().string(), msg, arq.filename().string());
        !falha.empty())
      return erro("Arquivo fora do layout: " + falha);
    if (rejeita)
      return responde("<Codigo>E10</Codigo><Descricao>" + xmlproprio::Escapar(mensagem) + "</Descricao>");
    Doc d = xmlproprio::Ler(msg);
    const std::string recibo = std::to_string(++recibo_ + 7000);
    for (xmlNode* nfd : xmlproprio::Filhos(xmlDocGetRootElement(d.get()), "nfd"))
      recibos_[recibo].push_back({std::to_string(++ultima_), xmlproprio::Texto(xmlproprio::Filho(nfd, "numerort")),
                                  xmlproprio::Texto(xmlproprio::Filho(nfd, "codseriedocumento")), false});
    return responde("<nfd><recibo><codrecibo>" + recibo + "</codrecibo><datahora>05/01/2026</datahora>"
                    "<Sucesso>S</Sucesso></recibo></nfd>");
  }
  if (operacao == "nfdSaida") {
    const std::string msg = xmlproprio::Texto(xmlproprio::Filho(op, "recibo"));
    mensagens_.push_back(msg);
    Doc d = xmlproprio::Ler(msg);
    const std::string recibo = xmlproprio::Texto(xmlproprio::Filho(d ? xmlDocGetRootElement(d.get()) : nullptr, "codrecibo"));
    const auto i = recibos_.find(recibo);
    if (i == recibos_.end()) return erro("Recibo nao encontrado");
    std::string r;
    for (const auto& n : i->second)
      r += "<tbnfd><nfdok><NewDataSet><NOTA_FISCAL><NumeroNota>" + n.numero + "</NumeroNota><ChaveValidacao>CV" +
           n.numero + "</ChaveValidacao><NumeroRps>" + n.rps + "</NumeroRps><DataEmissao>05/01/2026</DataEmissao>"
           "<SituacaoNf>" + (n.cancelada ? "Cancelada" : "Normal") + "</SituacaoNf><Aliquota>2,000</Aliquota>"
           "<ITENS><Quantidade>1,00</Quantidade><Servico>Conserto</Servico><ValorUnitario>250,00</ValorUnitario>"
           "<ValorTotal>250,00</ValorTotal><Aliquota>2,00</Aliquota></ITENS></NOTA_FISCAL></NewDataSet></nfdok></tbnfd>";
    return responde(r);
  }
  if (operacao == "urlNfd") {
    std::string num;
    for (xmlNode* c = op->children; c; c = c->next)
      if (c->type == XML_ELEMENT_NODE && xmlStrEqual(c->name, reinterpret_cast<const xmlChar*>("numeroNfd"))) num = xmlproprio::Texto(c);
    mensagens_.push_back(num);
    return responde("<util><urlAutenticidade>https://nfse.example/autentica?n=" + num +
                    "&amp;chave=ABCDEF123456</urlAutenticidade></util>");
  }
  if (operacao == "nfdEntradaCancelar") {
    const std::string msg = xmlproprio::Texto(xmlproprio::Filho(op, "nfd"));
    mensagens_.push_back(msg);
    if (const std::string f = assinadoEValido(msg, "nfd"); !f.empty()) return erro(f);
    Doc d = xmlproprio::Ler(msg);
    const std::string numero = xmlproprio::Texto(xmlproprio::Filho(xmlDocGetRootElement(d.get()), "numeronf"));
    for (auto& [recibo, notas] : recibos_)
      for (auto& n : notas)
        if (n.numero == numero && !n.cancelada) {
          n.cancelada = true;
          return responde("NFS-e cancelada");
        }
    return erro("NFS-e nao encontrada");
  }
  return erro("Operacao desconhecida");
}

}  // namespace qvfakes
