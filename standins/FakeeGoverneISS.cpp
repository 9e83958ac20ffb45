/*
 * Answers the service's SOAP calls from memory. Atende parses the envelope, takes the first
 * element of the Body as the operation, and checks namespace, action and request before it
 * branches by operation. Emissions pass the access key and schema checks before guardar stores a
 * note, and a lot keeps positions in notas_ that a later ConsultarLote reads back. Refusals are
 * ordinary SOAP answers with Erro true and leave an event, so a test can follow both outcomes
 * through Eventos. One mutex covers the notes, lots and events.
 */
#include "standins/FakeeGoverneISS.h"

#include "standins/FakeSefaz.h"
#include "standins/FakeXmlProprio.h"

namespace qvfakes {

namespace {

namespace x = xmlproprio;

const std::string kTem = "http://tempuri.org/";
const std::string kContratos = "http://schemas.datacontract.org/2004/07/Eissnfe.";

// The element names are built from operacao, so Emitir is answered with EmitirResponse holding
// EmitirResult. The resultado text goes in as it stands and must already be escaped XML.
std::string RespostaEg(const std::string& operacao, const std::string& resultado) {
  return "<s:Envelope xmlns:s=\"http://schemas.xmlsoap.org/soap/envelope/\"><s:Body><" + operacao +
         "Response xmlns=\"" + kTem + "\"><" + operacao + "Result xmlns:a=\"" + kContratos +
         "Negocio.WebServices.Mensagem\" xmlns:i=\"http://www.w3.org/2001/XMLSchema-instance\">" + resultado +
         "</" + operacao + "Result></" + operacao + "Response></s:Body></s:Envelope>";
}

// Both message fields are present in either outcome, the unused one as nil. The a and i prefixes
// are declared by RespostaEg, so this text is valid only inside that wrapper.
std::string Resultado(bool erro, const std::string& mensagem) {
  return std::string("<a:Erro>") + (erro ? "true" : "false") + "</a:Erro>" +
         (erro ? "<a:MensagemErro>" + x::Escapar(mensagem) + "</a:MensagemErro><a:Mensagem i:nil=\"true\"/>"
               : "<a:Mensagem>" + x::Escapar(mensagem) + "</a:Mensagem><a:MensagemErro i:nil=\"true\"/>");
}

std::string Gerada(const char* tag, const std::string& numero) {
  return std::string("<a:") + tag + "><a:Autenticador>AUT" + numero + "</a:Autenticador><a:Link>https://nfse.example.test/"
         "nota?n=" + numero + "&amp;amp;c=AUT" + numero + "</a:Link><a:MensagemErro i:nil=\"true\"/><a:Numero>" + numero +
         "</a:Numero></a:" + tag + ">";
}

bool NoNamespace(xmlNode* no, const std::string& ns) {
  // The comparison is on the namespace address and not on the prefix, so a client may choose its
  // prefixes freely. An element without a namespace fails.
  return no && no->ns && no->ns->href && ns == reinterpret_cast<const char*>(no->ns->href);
}

// The note as a document of its own (its namespaces declared on it), as the service's contract reads it.
std::string DocumentoDaNota(xmlNode* nota) {
  x::Doc doc(xmlNewDoc(reinterpret_cast<const xmlChar*>("1.0")), xmlFreeDoc);
  xmlNode* copia = xmlDocCopyNode(nota, doc.get(), 1);
  xmlDocSetRootElement(doc.get(), copia);
  xmlReconciliateNs(doc.get(), copia);
  xmlChar* texto = nullptr;
  int tamanho = 0;
  xmlDocDumpMemory(doc.get(), &texto, &tamanho);
  // The dump is allocated by libxml2 and is not owned by r, so it is copied with its explicit
  // length before xmlFree releases it.
  std::string r(reinterpret_cast<const char*>(texto), static_cast<std::size_t>(tamanho));
  xmlFree(texto);
  return r;
}

}  // namespace

ServicoeGoverneISS::ServicoeGoverneISS(std::string chave, std::string esquemas)
    : chave_(std::move(chave)), esquemas_(std::move(esquemas)) {}

std::vector<std::string> ServicoeGoverneISS::Eventos() {
  std::lock_guard l(mutex_);
  return eventos_;
}

std::vector<std::string> ServicoeGoverneISS::Informacoes() {
  std::lock_guard l(mutex_);
  return informacoes_;
}

std::string ServicoeGoverneISS::Atende(const std::string& acao, const std::string& corpo, bool rejeita,
                                       const std::string& mensagem) {
  x::Doc env = x::Ler(corpo);
  xmlNode* raiz = env ? xmlDocGetRootElement(env.get()) : nullptr;
  xmlNode* op = x::Primeiro(x::Filho(raiz, "Body"));
  const std::string nome = op ? reinterpret_cast<const char*>(op->name) : "Erro";
  // Held until the answer is built, so the numbers, lots and events of one request are not mixed
  // with those of another. The parsing above touches no shared state.
  std::lock_guard l(mutex_);
  // Records the refusal and builds its answer in one step. It writes eventos_, so it may run only
  // with mutex_ held.
  const auto recusa = [&](const std::string& motivo) {
    eventos_.push_back("recusa " + motivo);
    return RespostaEg(nome, Resultado(true, motivo));
  };
  if (!op || !NoNamespace(op, kTem)) return recusa("Requisicao invalida");
  // SOAP 1.1 clients usually send the action between quotes. One surrounding pair is removed, so
  // the quoted and the bare form both match.
  std::string semAspas = acao;
  if (semAspas.size() >= 2 && semAspas.front() == '"' && semAspas.back() == '"') semAspas = semAspas.substr(1, semAspas.size() - 2);
  if (semAspas != kTem + "INotaFiscalEletronicaServico/" + nome) return recusa("Acao desconhecida: " + acao);
  xmlNode* req = x::Filho(op, "request");
  if (!req || !NoNamespace(req, kTem)) return recusa("Requisicao sem request");
  xmlNode* msg = x::Primeiro(req);
  const std::string eis = kContratos + "Negocio.WebServices.Mensagem";
  const std::string eis1 = kContratos + "Dominio.DataTransferObject.Prestador";

  // The notes of the request, each checked whole before any is kept.
  const auto conferir = [&](const std::vector<xmlNode*>& notas, std::string& falha) {
    for (xmlNode* n : notas) {
      // The comma expression sets falha for the caller and returns false, so the first note that
      // fails stops the whole request.
      if (x::Texto(x::Filho(n, "ChaveAutenticacao")) != chave_) return falha = "Chave de autenticacao invalida", false;
      const std::string doc = DocumentoDaNota(n);
      if (std::string f = FakeSefaz::falhaEsquema(esquemas_, doc, "NotaFiscal.xsd"); !f.empty())
        return falha = "Nota fora do contrato: " + f, false;
    }
    return true;
  };
  const auto guardar = [&](xmlNode* n) {
    // Numbers start at 1 and follow the position: with two notes stored the next is "3" at index
    // 2. Notes are not removed, only marked as cancelled, which keeps the indexes held in lotes_
    // valid.
    notas_.push_back({std::to_string(notas_.size() + 1), x::Texto(x::Filho(n, "NumeroRecibo"))});
    informacoes_.push_back(x::Texto(x::Filho(n, "InformacoesAdicionais")));
    eventos_.push_back("nota " + notas_.back().numero + " rps " + notas_.back().rps);
    return notas_.size() - 1;
  };

  if (nome == "EmitirEmLote") {
    if (!NoNamespace(msg, eis) || std::string(reinterpret_cast<const char*>(msg->name)) != "Notas")
      return recusa("Mensagem sem eis:Notas");
    if (x::Texto(x::Filho(msg, "ChaveAutenticacao")) != chave_) return recusa("Chave de autenticacao invalida");
    std::vector<xmlNode*> notas;
    // Whitespace between the notes arrives as text nodes, which the element test passes over.
    for (xmlNode* c = x::Filho(msg, "Notas") ? x::Filho(msg, "Notas")->children : nullptr; c; c = c->next)
      if (c->type == XML_ELEMENT_NODE) {
        if (!NoNamespace(c, eis1) || std::string(reinterpret_cast<const char*>(c->name)) != "NotaFiscalLoteDTO")
          return recusa("Elemento inesperado no lote");
        notas.push_back(c);
      }
    if (notas.empty()) return recusa("Lote sem notas");
    std::string falha;
    if (!conferir(notas, falha)) return recusa(falha);
    // The scripted rejection comes after the checks, so a malformed request is still refused for
    // its own reason.
    if (rejeita) return recusa(mensagem);
    std::vector<std::size_t> lote;
    for (xmlNode* n : notas) lote.push_back(guardar(n));
    lotes_.push_back(lote);
    // The lot has already been added, so the first one gives 1 + 122 = 123. ConsultarLote
    // subtracts 123 to return to index 0; the two constants must change together.
    const std::string codigo = std::to_string(lotes_.size() + 122);
    eventos_.push_back("lote " + codigo + " " + std::to_string(notas.size()));
    return RespostaEg(nome, Resultado(false, "Lote " + codigo + " recebido"));
  }
  if (nome == "Emitir") {
    if (!NoNamespace(msg, eis) || std::string(reinterpret_cast<const char*>(msg->name)) != "NotaFiscal")
      return recusa("Mensagem sem eis:NotaFiscal");
    std::string falha;
    if (!conferir({msg}, falha)) return recusa(falha);
    if (rejeita) return recusa(mensagem);
    const std::size_t i = guardar(msg);
    return RespostaEg(nome, Resultado(false, "Nota emitida") + Gerada("NotaFiscalGerada", notas_[i].numero));
  }
  // The remaining operations carry the key directly in the request. An unknown operation also
  // passes here, so a wrong key is reported before the unknown name.
  if (x::Texto(x::Filho(req, "ChaveAutenticacao")) != chave_) return recusa("Chave de autenticacao invalida");
  if (nome == "ConsultarLote") {
    const std::string codigo = x::Texto(x::Filho(req, "CodigoLote"));
    // Code "124" gives index 1. Text that is not a number gives 0 from atoi, hence -123, and is
    // refused by the range check.
    const int k = std::atoi(codigo.c_str()) - 123;
    if (k < 0 || static_cast<std::size_t>(k) >= lotes_.size()) return recusa("Lote " + codigo + " nao encontrado");
    std::string geradas;
    for (std::size_t i : lotes_[static_cast<std::size_t>(k)]) geradas += Gerada("NotaFiscalLoteGeradaDTO", notas_[i].numero);
    return RespostaEg(nome, Resultado(false, "Lote processado") + "<a:NotasGeradas>" + geradas + "</a:NotasGeradas>");
  }
  if (nome == "Cancelar") {
    const std::string numero = x::Texto(x::Filho(req, "NumeroNota"));
    const std::string hom = x::Texto(x::Filho(req, "Homologacao"));
    // Only the form of the value is checked; true and false lead to the same cancellation.
    if (hom != "true" && hom != "false") return recusa("Homologacao invalida");
    for (auto& n : notas_)
      if (n.numero == numero) {
        if (n.cancelada) return recusa("Nota ja cancelada");
        n.cancelada = true;
        eventos_.push_back("cancela " + numero);
        return RespostaEg(nome, Resultado(false, "Nota cancelada"));
      }
    return recusa("Nota " + numero + " nao encontrada");
  }
  return recusa("Operacao desconhecida");
}

}  // namespace qvfakes
