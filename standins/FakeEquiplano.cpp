/*
 * Plays the Equiplano service in memory. A call to Atende opens the SOAP envelope, checks the
 * message's version, signatures and issuer, then picks a branch by the name of the operation's
 * element. Accepted batches append to notas_, and lotes_ ties each protocol to positions in that
 * vector; the queries and the cancellation work on the same state, so they find only what an
 * earlier batch left. The lock is held from the version check to the answer, so concurrent
 * requests take turns.
 */
#include "standins/FakeEquiplano.h"

#include "standins/FakeSefaz.h"

#include "standins/FakeXmlProprio.h"

#include <algorithm>

namespace qvfakes {

namespace {

namespace x = xmlproprio;

// The document gets its own XML declaration and travels as escaped text, so the client parses
// twice: the envelope, then the string inside "return". Text already escaped by ErroEq is escaped
// again here, and the two parses undo both layers.
std::string RespostaEq(const std::string& operacao, const std::string& documento) {
  return "<?xml version=\"1.0\" encoding=\"UTF-8\"?><soapenv:Envelope "
         "xmlns:soapenv=\"http://schemas.xmlsoap.org/soap/envelope/\"><soapenv:Body><ns1:" + operacao +
         "Response xmlns:ns1=\"http://services.enfsws.es\"><return>" +
         x::Escapar("<?xml version=\"1.0\" encoding=\"UTF-8\"?>" + documento) + "</return></ns1:" + operacao +
         "Response></soapenv:Body></soapenv:Envelope>";
}

std::string ErroEq(const std::string& codigo, const std::string& texto) {
  return "<mensagemRetorno><listaErros><erro><cdMensagem>" + codigo + "</cdMensagem><dsMensagem>" + x::Escapar(texto) +
         "</dsMensagem></erro></listaErros></mensagemRetorno>";
}

}  // namespace

ServicoEquiplano::ServicoEquiplano(std::string cnpj, std::string entidade, std::string esquemas)
    : cnpj_(std::move(cnpj)), entidade_(std::move(entidade)), esquemas_(std::move(esquemas)) {}

// Hands out a copy taken under the lock, so a caller can go through it while other requests add
// events.
std::vector<std::string> ServicoEquiplano::Eventos() {
  std::lock_guard l(mutex_);
  return eventos_;
}

std::string ServicoEquiplano::Atende(const std::string& corpo, bool rejeita, const std::string& codigo,
                                     const std::string& mensagem) {
  x::Doc env = x::Ler(corpo);
  // op points into the tree that env holds, so env has to stay in scope for as long as op is used;
  // the same goes for m and d further down.
  xmlNode* raiz = env ? xmlDocGetRootElement(env.get()) : nullptr;
  xmlNode* op = x::Primeiro(x::Filho(raiz, "Body"));
  // Answered before the lock is taken, and leaves no event.
  if (!op) return RespostaEq("erro", "<erro>" + ErroEq("E1", "Requisicao invalida") + "</erro>");
  const std::string nome = reinterpret_cast<const char*>(op->name);
  // The batch is the one operation answered under another name: esRecepcionarLoteRps gives
  // esEnviarLoteRpsResposta, while esConsultarNfse gives esConsultarNfseResposta. The outer
  // Response element keeps the received name in both cases.
  std::string resposta = nome == "esRecepcionarLoteRps" ? "esEnviarLoteRps" : nome;
  resposta += "Resposta";
  std::lock_guard l(mutex_);
  // Writes to eventos_, so it may only be called with mutex_ held.
  const auto recusa = [&](const std::string& cod, const std::string& motivo) {
    eventos_.push_back("recusa " + motivo);
    return RespostaEq(nome, "<" + resposta + ">" + ErroEq(cod, motivo) + "</" + resposta + ">");
  };
  const auto responde = [&](const std::string& conteudo) {
    return RespostaEq(nome, "<" + resposta + ">" + conteudo + "</" + resposta + ">");
  };
  if (x::Texto(x::Filho(op, "nrVersaoXml")) != "1") return recusa("E2", "Versao do XML invalida");
  const std::string msg = x::Texto(x::Filho(op, "xml"));
  const auto assinaturas = FakeSefaz::assinaturas(msg);
  // all_of is true for an empty list, so a message with no signature needs the separate test to be
  // refused.
  if (assinaturas.empty() || !std::all_of(assinaturas.begin(), assinaturas.end(), [](const auto& a) { return a.second; }))
    return recusa("E160", "Assinatura invalida");
  x::Doc d = x::Ler(msg);
  xmlNode* m = d ? xmlDocGetRootElement(d.get()) : nullptr;
  xmlNode* prestador = x::Filho(m, "prestador");
  const auto nota = [&](const Nota& n, bool rps) {
    std::string r = "<nrNfse>" + n.numero + "</nrNfse><cdAutenticacao>AUT" + n.numero +
                    "</cdAutenticacao><dtEmissaoNfs>2026-01-05T10:32:00</dtEmissaoNfs>";
    if (rps) r += "<nrRps>" + n.rps + "</nrRps><nrEmissorRps>1</nrEmissorRps>";
    if (n.cancelada)
      r += "<cancelamento><dtCancelamento>2026-01-06T09:00:00</dtCancelamento><dsCancelamento>Cancelada"
           "</dsCancelamento></cancelamento>";
    return "<nfse>" + r + "</nfse>";
  };

  // The batch names its issuer inside "lote", unlike the other operations, so it has its own
  // issuer check and returns before the common one below.
  if (nome == "esRecepcionarLoteRps") {
    xmlNode* lote = x::Filho(m, "lote");
    if (x::Texto(x::Filho(x::Filho(lote, "prestador"), "nrCnpj")) != cnpj_) return recusa("E3", "Prestador nao autorizado");
    if (x::Texto(x::Filho(x::Filho(lote, "prestador"), "idEntidade")) != entidade_) return recusa("E4", "Entidade invalida");
    if (const std::string falha = FakeSefaz::falhaEsquema(esquemas_, msg, "esRecepcionarLoteRpsEnvio_v01.xsd");
        !falha.empty())
      return recusa("E5", "Arquivo fora do layout: " + falha);
    // The scripted rejection waits for the issuer and schema checks, so a bad batch still gets its
    // own error. It returns before the protocol counter moves or a note is kept.
    if (rejeita) return recusa(codigo, mensagem);
    // The first accepted protocol is "1001", the next "1002".
    const std::string protocolo = std::to_string(++protocolo_ + 1000);
    int n = 0;
    for (xmlNode* r = x::Primeiro(x::Filho(lote, "listaRps")); r; r = r->next) {
      if (r->type != XML_ELEMENT_NODE) continue;
      // A note's number is its position plus one: with two notes kept, the next is "3" at index 2,
      // and 2 is what goes into lotes_. Indices survive the vector's growth, which pointers would
      // not, and they stay right because notes are never removed.
      notas_.push_back(Nota{std::to_string(notas_.size() + 1), x::Texto(x::Filho(r, "nrRps")), false});
      lotes_[protocolo].push_back(notas_.size() - 1);
      ++n;
    }
    if (x::Texto(x::Filho(lote, "qtRps")) != std::to_string(n)) return recusa("E6", "Quantidade de RPS divergente");
    eventos_.push_back("lote " + protocolo + " " + std::to_string(n) + " rps");
    return responde("<protocolo><nrProtocolo>" + protocolo + "</nrProtocolo><dtRecebimento>2026-01-05T10:31:00"
                    "</dtRecebimento></protocolo>");
  }
  if (x::Texto(x::Filho(prestador, "cnpj")) != cnpj_) return recusa("E3", "Prestador nao autorizado");
  if (nome == "esConsultarSituacaoLoteRps") {
    const std::string protocolo = x::Texto(x::Filho(m, "nrProtocolo"));
    if (!lotes_.count(protocolo)) return recusa("E7", "Protocolo nao encontrado");
    return responde("<nrLoteRps>" + protocolo + "</nrLoteRps><stLote>3</stLote>");
  }
  if (nome == "esConsultarLoteRps") {
    // Uses find because operator[] would add an empty batch for an unknown protocol.
    const auto i = lotes_.find(x::Texto(x::Filho(m, "nrProtocolo")));
    if (i == lotes_.end()) return recusa("E7", "Protocolo nao encontrado");
    std::string r = "<listaNfse>";
    for (auto k : i->second) r += nota(notas_[k], true);
    return responde(r + "</listaNfse>");
  }
  if (nome == "esConsultarNfsePorRps") {
    const std::string rps = x::Texto(x::Filho(x::Filho(m, "rps"), "nrRps"));
    // Nothing stops an RPS number from being sent twice; the oldest note is the one returned.
    for (const auto& n : notas_)
      if (n.rps == rps) return responde(nota(n, true));
    return recusa("E8", "RPS nao encontrado");
  }
  if (nome == "esConsultarNfse") {
    const std::string numero = x::Texto(x::Filho(m, "nrNfse"));
    // "<nfse>" has 6 characters, so insert(6, ...) puts the full note, with its RPS, just inside
    // the opening tag of a second one without it. The result is an nfse nested in an nfse, after
    // an empty listaNfse.
    for (const auto& n : notas_)
      if (n.numero == numero) return responde("<listaNfse/>" + nota(n, false).insert(6, nota(n, true)));
    return recusa("E9", "NFS-e nao encontrada");
  }
  if (nome == "esCancelarNfse") {
    const std::string numero = x::Texto(x::Filho(m, "nrNfse"));
    // Checked before the search, so a missing reason gives E10 even when the note does not exist.
    if (x::Texto(x::Filho(m, "dsMotivoCancelamento")).empty()) return recusa("E10", "Motivo nao informado");
    for (auto& n : notas_)
      if (n.numero == numero) {
        if (n.cancelada) return recusa("E11", "NFS-e ja cancelada");
        n.cancelada = true;
        eventos_.push_back("cancela " + numero);
        return responde("<sucesso>true</sucesso><dtCancelamento>2026-01-06T09:00:00</dtCancelamento>");
      }
    return recusa("E9", "NFS-e nao encontrada");
  }
  // Reached only after the version, signature and issuer checks, so an unknown operation from
  // another issuer gets E3 instead.
  return recusa("E1", "Operacao desconhecida");
}

}  // namespace qvfakes
