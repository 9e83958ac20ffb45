/*
 * Plays the GeisWeb service in memory. Atende finds the operation in the SOAP body, matches its
 * namespace and SOAP action against the URN, parses the string parameter as a second XML document
 * and checks the issuer. The batch branch then appends to notas_, while the remaining operations
 * share one schema lookup and one search by note number, apart from the batch query, which gathers
 * notes by batch number. State lives in notas_ and eventos_ under one mutex, so queries see what
 * earlier batches left.
 */
#include "standins/FakeGeisWeb.h"

#include "standins/FakeSefaz.h"
#include "standins/FakeXmlProprio.h"

#include <algorithm>
#include <map>

namespace qvfakes {

namespace {

namespace x = xmlproprio;

// The same name is used twice: for ConsultaNfse, ConsultaNfseResposta is both the element in the
// envelope and the root of the escaped document within it.
std::string RespostaGw(const std::string& operacao, const std::string& documento) {
  const std::string r = operacao + "Resposta";
  return "<?xml version=\"1.0\" encoding=\"UTF-8\"?><SOAP-ENV:Envelope "
         "xmlns:SOAP-ENV=\"http://schemas.xmlsoap.org/soap/envelope/\" "
         "xmlns:xsi=\"http://www.w3.org/2001/XMLSchema-instance\"><SOAP-ENV:Body><ns1:" + operacao +
         "Response xmlns:ns1=\"urn:geisweb\"><" + r + " xsi:type=\"xsd:string\">" +
         x::Escapar("<" + r + ">" + documento + "</" + r + ">") + "</" + r + "></ns1:" + operacao +
         "Response></SOAP-ENV:Body></SOAP-ENV:Envelope>";
}

std::string MsgGw(const std::string& codigo, const std::string& texto) {
  return "<Msg><Erro>" + codigo + "</Erro><Status>" + x::Escapar(texto) + "</Status></Msg>";
}

}  // namespace

ServicoGeisWeb::ServicoGeisWeb(std::string cnpj, std::string urn, std::string esquemas)
    : cnpj_(std::move(cnpj)), urn_(std::move(urn)), esquemas_(std::move(esquemas)) {}

std::vector<std::string> ServicoGeisWeb::Eventos() {
  std::lock_guard l(mutex_);
  return eventos_;
}

std::string ServicoGeisWeb::Atende(const std::string& acao, const std::string& corpo, bool rejeita,
                                   const std::string& codigo, const std::string& mensagem) {
  x::Doc env = x::Ler(corpo);
  xmlNode* raiz = env ? xmlDocGetRootElement(env.get()) : nullptr;
  xmlNode* op = x::Primeiro(x::Filho(raiz, "Body"));
  const std::string nome = op ? reinterpret_cast<const char*>(op->name) : "erro";
  std::lock_guard l(mutex_);
  const auto recusa = [&](const std::string& cod, const std::string& motivo) {
    eventos_.push_back("recusa " + motivo);
    return RespostaGw(nome, MsgGw(cod, motivo));
  };
  // The order of the tests matters: op and then its namespace are checked for null before href is
  // read.
  if (!op || !op->ns || urn_ != reinterpret_cast<const char*>(op->ns->href)) return recusa("E1", "Servico desconhecido");
  // The match is exact: with the URN "urn:x", ConsultaNfse needs the action "urn:x#ConsultaNfse".
  if (acao != urn_ + "#" + nome) return recusa("E2", "SOAPAction invalida: " + acao);
  // The parameter carries the operation's own name, so the message sits in an element nested in
  // another of the same name.
  const std::string msg = x::Texto(x::Filho(op, nome.c_str()));
  x::Doc d = x::Ler(msg);
  xmlNode* m = d ? xmlDocGetRootElement(d.get()) : nullptr;
  if (!m) return recusa("E3", "Mensagem ilegivel");
  // The link's "&amp;" belongs to the inner document; RespostaGw escapes it once more for the
  // envelope, and it becomes a plain "&" only after the client's second parse.
  const auto nota = [](const Nota& n) {
    return "<Nfse><IdentificacaoNfse><NumeroNfse>" + n.numero + "</NumeroNfse><CodigoVerificacao>V" + n.numero +
           "</CodigoVerificacao><NumeroRps>" + n.rps + "</NumeroRps></IdentificacaoNfse><DataLancamento>05/01/2026"
           "</DataLancamento><Servico><Valores><ValorServicos>100.00</ValorServicos><IssRetido>0.00</IssRetido>"
           "</Valores><TipoLancamento>" + (n.cancelada ? "C" : "N") + "</TipoLancamento></Servico><LinkConsulta>"
           "https://geis.example.test/nfse?n=" + n.numero + "&amp;v=V" + n.numero + "</LinkConsulta></Nfse>";
  };
  const std::string cnpj = x::Texto(x::Filho(m, "CnpjCpf"));
  // The PDF request is let through without an issuer match; the other operations must carry the
  // configured CNPJ.
  if (nome != "GeraPDFNFSe" && cnpj != cnpj_) return recusa("E4", "Prestador nao autorizado");
  if (nome == "EnviaLoteRps") {
    const auto assinaturas = FakeSefaz::assinaturas(msg);
    int rps = 0;
    // Counts the Rps elements directly under the root by adding each test's result as 0 or 1.
    for (xmlNode* c = m->children; c; c = c->next)
      rps += c->type == XML_ELEMENT_NODE && xmlStrEqual(c->name, reinterpret_cast<const xmlChar*>("Rps"));
    // The number of signatures must equal the number of RPS, so three RPS with two valid
    // signatures are refused. The count also matters because all_of accepts an empty list.
    if (static_cast<int>(assinaturas.size()) != rps ||
        !std::all_of(assinaturas.begin(), assinaturas.end(), [](const auto& a) { return a.second; }))
      return recusa("E160", "Assinatura invalida");
    if (const std::string falha = FakeSefaz::falhaEsquema(esquemas_, msg, "envio_lote_rps.xsd"); !falha.empty())
      return recusa("E5", "Arquivo fora do layout: " + falha);
    // Placed after the signature and schema checks, so those errors win over the scripted one, and
    // before the loop, so a rejected batch leaves no note.
    if (rejeita) return recusa(codigo, mensagem);
    const std::string lote = x::Texto(x::Filho(m, "NumeroLote"));
    std::string r;
    for (xmlNode* c = m->children; c; c = c->next) {
      if (c->type != XML_ELEMENT_NODE || !xmlStrEqual(c->name, reinterpret_cast<const xmlChar*>("Rps"))) continue;
      // The number is taken before the push, so the first note is "1". Batch numbers are not
      // checked for repeats: two batches sent with the same NumeroLote are later returned
      // together.
      notas_.push_back({std::to_string(notas_.size() + 1), x::Texto(x::Filho(x::Filho(c, "IdentificacaoRps"), "NumeroRps")), lote});
      r += nota(notas_.back());
    }
    eventos_.push_back("lote " + lote + " " + std::to_string(rps) + " rps");
    return RespostaGw(nome, r);
  }
  // Every query is held to its schema, as the batch is.
  static const std::map<std::string, std::string> esquemaGw = {{"ConsultaLoteRps", "consulta_lote_rps.xsd"},
                                                               {"ConsultaNfse", "consulta_nfse.xsd"},
                                                               {"GeraPDFNFSe", "baixa_nfse_pdf.xsd"},
                                                               {"CancelaNfse", "cancela_nfse.xsd"}};
  // The table also serves as the list of known operations: a name without a schema is refused
  // here, before the message is validated.
  const auto esquema = esquemaGw.find(nome);
  if (esquema == esquemaGw.end()) return recusa("E9", "Operacao desconhecida");
  if (const std::string falha = FakeSefaz::falhaEsquema(esquemas_, msg, esquema->second); !falha.empty())
    return recusa("E5", "Pedido fora do layout: " + falha);
  // Steps past the root's first element to the next one, skipping text such as line breaks. It
  // runs after the schema check, which has already held the message to its layout.
  xmlNode* dados = x::Primeiro(m)->next;  // Consulta, Baixa or Cancela
  while (dados && dados->type != XML_ELEMENT_NODE) dados = dados->next;
  if (nome == "ConsultaLoteRps") {
    const std::string lote = x::Texto(x::Filho(dados, "NumeroLote"));
    std::string r;
    for (const auto& n : notas_)
      if (n.lote == lote) {
        // Swaps the outer tag from Nfse to Rps: "<Nfse>" is 6 characters and "</Nfse>" is 7, so
        // the content starts at 6 and is 13 shorter than the whole. A change to the tag in nota
        // must be matched here.
        std::string e = nota(n);
        r += "<Rps>" + e.substr(6, e.size() - 13) + "</Rps>";
      }
    return r.empty() ? recusa("E6", "Lote nao encontrado") : RespostaGw(nome, r);
  }
  // The three operations left all look up one note by number. Numbers follow the vector's size and
  // notes are never removed, so at most one matches.
  const std::string numero = x::Texto(x::Filho(dados, "NumeroNfse"));
  for (auto& n : notas_) {
    if (n.numero != numero) continue;
    if (nome == "ConsultaNfse") return RespostaGw(nome, nota(n));
    if (nome == "GeraPDFNFSe") {
      // Tested only once the note is found, so an unknown number gives E9 even without a Tomador.
      if (x::Texto(x::Filho(dados, "Tomador")).empty()) return recusa("E7", "Tomador nao informado");
      return RespostaGw(nome, "<NumeroNfse>" + n.numero + "</NumeroNfse><Link>https://geis.example.test/pdf/" + n.numero +
                                  "</Link>");
    }
    if (nome == "CancelaNfse") {
      if (n.cancelada) return recusa("E8", "NFS-e ja cancelada");
      // Set before nota(n) runs, so the answer already shows TipoLancamento "C" in place of "N".
      n.cancelada = true;
      eventos_.push_back("cancela " + n.numero);
      return RespostaGw(nome, "<NumeroLote>" + n.lote + "</NumeroLote>" + nota(n));
    }
  }
  return recusa("E9", "NFS-e nao encontrada");
}

}  // namespace qvfakes
