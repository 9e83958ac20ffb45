/*
 * Takes a SOAP request whose parameter is itself an XML document and passes it through a chain of
 * checks: namespace, parsing, schema, signatures, then the scripted rejection. After that the root
 * of the inner document selects the work, while the operation's name only shapes the answer and
 * marks a test batch. Accepted batches leave notes that the queries read and the cancellation
 * changes. One mutex covers notes, events and checked texts; Eventos and TextosConferidos take it
 * themselves and must not be called from Atende.
 */
#include "standins/FakeISSDSF.h"

#include "platform/data/Variant.h"
#include "platform/text/Texto.h"
#include "standins/FakeSefaz.h"
#include "standins/FakeXmlProprio.h"

#include <openssl/sha.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdlib>

namespace qvfakes {

namespace issdsf {

namespace x = xmlproprio;

// Pads on the left and, when the text is too long, keeps its first n characters: "42" at width 5
// gives 00042.
std::string Zeros(const std::string& s, std::size_t n) { return s.size() >= n ? s.substr(0, n) : std::string(n - s.size(), '0') + s; }
// Pads on the right, so an empty series at width 5 becomes five blanks.
std::string Brancos(const std::string& s, std::size_t n) { return s.size() >= n ? s.substr(0, n) : s + std::string(n - s.size(), ' '); }
std::string Digitos(const std::string& s) {
  std::string r;
  for (char c : s)
    if (c >= '0' && c <= '9') r += c;
  return r;
}
// Rounding absorbs binary error: 19.99 times 100 falls just below 1999, and truncation would lose
// a cent. The sign is dropped, so a negative amount gives the same digits as a positive one.
long long Centavos(double v) { return std::llround(std::fabs(v) * 100); }
// An absent or unreadable amount counts as zero instead of stopping the sum.
double Numero(xmlNode* no) { return qv::data::ParseNumero(x::Texto(no)).value_or(0); }

// The hash depends on the bytes, so the text is first turned into Windows-1252, where "ç" takes
// one byte instead of the two of UTF-8. The result is later compared as text, which makes the
// letter case of the hex digits matter.
std::string Sha1Hex(const std::string& texto) {
  const std::string b = qv::text::Utf8ParaWindows1252(texto);
  std::array<unsigned char, SHA_DIGEST_LENGTH> d{};
  SHA1(reinterpret_cast<const unsigned char*>(b.data()), b.size(), d.data());
  return qv::text::Hex(std::string_view(reinterpret_cast<const char*>(d.data()), d.size()));
}

// The text the service signs, composed from the RPS's own fields: the amount of services is the sum of its
// items, the deductions the sum of its deduction list.
std::string TextoDoRps(xmlNode* rps, const std::string& serie) {
  // The totals are worked out from the lists and not read from a total field. Blank text between
  // elements also shows up among the siblings, hence the type tests.
  double servicos = 0, deducoes = 0;
  for (xmlNode* i = x::Primeiro(x::Filho(rps, "Itens")); i; i = i->next)
    if (i->type == XML_ELEMENT_NODE) servicos += Numero(x::Filho(i, "ValorTotal"));
  for (xmlNode* d = x::Primeiro(x::Filho(rps, "Deducoes")); d; d = d->next)
    if (d->type == XML_ELEMENT_NODE) deducoes += Numero(x::Filho(d, "ValorDeduzir"));
  // Keeps the date part only: 2024-06-12T10:00:00 becomes 20240612.
  const std::string data = Digitos(x::Texto(x::Filho(rps, "DataEmissaoRPS")).substr(0, 10));
  const std::string recolhimento = x::Texto(x::Filho(rps, "TipoRecolhimento"));
  // Fields run together without separators, so each width and the order must match the client's
  // text exactly, or the hash differs. Services of 100.00 with deductions of 10.50 give
  // 000000000008950 and then 000000000001050, the net amount first. Collection type A becomes N
  // and R becomes S; any other value adds nothing and shortens the text.
  return Zeros(x::Texto(x::Filho(rps, "InscricaoMunicipalPrestador")), 11) + Brancos(serie, 5) +
         Zeros(x::Texto(x::Filho(rps, "NumeroRPS")), 12) + data + x::Texto(x::Filho(rps, "Tributacao")) + " " +
         x::Texto(x::Filho(rps, "SituacaoRPS")) + (recolhimento == "A" ? "N" : recolhimento == "R" ? "S" : "") +
         Zeros(std::to_string(Centavos(servicos - deducoes)), 15) + Zeros(std::to_string(Centavos(deducoes)), 15) +
         Zeros(Digitos(x::Texto(x::Filho(rps, "CodigoAtividade"))), 10) +
         Zeros(Digitos(x::Texto(x::Filho(rps, "CPFCNPJTomador"))), 14);
}

// The result document is escaped, with its own XML declaration, so the client gets it as the text
// of the Return element and has to parse it a second time.
std::string Resposta(const std::string& operacao, const std::string& documento) {
  return "<?xml version=\"1.0\" encoding=\"UTF-8\"?><soapenv:Envelope xmlns:soapenv=\"http://schemas.xmlsoap.org/soap/"
         "envelope/\"><soapenv:Body><ns1:" + operacao + "Response xmlns:ns1=\"http://proces.ws.dsf\"><" + operacao +
         "Return>" + x::Escapar("<?xml version=\"1.0\" encoding=\"UTF-8\"?>" + documento) + "</" + operacao +
         "Return></ns1:" + operacao + "Response></soapenv:Body></soapenv:Envelope>";
}

// Chooses the root element of the result by operation. The last line serves the cancellation and
// also any unknown name, so a refusal can be written for every request.
const char* RetornoDe(const std::string& op) {
  if (op == "enviar" || op == "enviarSincrono" || op == "testeEnviar") return "RetornoEnvioLoteRPS";
  if (op == "consultarLote") return "RetornoConsultaLote";
  if (op == "consultarNFSeRps") return "RetornoConsultaNFSeRPS";
  if (op == "consultarNota") return "RetornoConsultaNotas";
  if (op == "consultarSequencialRps") return "RetornoConsultaSeqRps";
  return "RetornoCancelamentoNFSe";
}

}  // namespace issdsf

ServicoISSDSF::ServicoISSDSF(std::string nameSpace, std::string esquemas)
    : nameSpace_(std::move(nameSpace)), esquemas_(std::move(esquemas)) {}

std::vector<std::string> ServicoISSDSF::Eventos() {
  std::lock_guard l(mutex_);
  return eventos_;
}

std::vector<std::string> ServicoISSDSF::TextosConferidos() {
  std::lock_guard l(mutex_);
  return textos_;
}

std::string ServicoISSDSF::Atende(const std::string& corpo, bool rejeita, const std::string& codigo,
                                  const std::string& mensagem) {
  namespace x = xmlproprio;
  x::Doc env = x::Ler(corpo);
  xmlNode* raiz = env ? xmlDocGetRootElement(env.get()) : nullptr;
  xmlNode* op = x::Primeiro(x::Filho(raiz, "Body"));
  const std::string nome = op ? reinterpret_cast<const char*>(op->name) : "erro";
  // Worked out first because the refusal and the success answers both wrap their content in this
  // element.
  const std::string retorno = issdsf::RetornoDe(nome);
  // Siat descends to the document; ISSDSF's queries leave it under the operation's return element.
  std::lock_guard l(mutex_);
  // Logs the reason and then builds the error. The RPS key is added only when a number is passed,
  // letting the client tie the error to one RPS of the batch.
  const auto recusa = [&](const std::string& cod, const std::string& motivo, const std::string& rps = {}) {
    eventos_.push_back("recusa " + motivo);
    return issdsf::Resposta(nome, "<" + retorno + "><Cabecalho><Sucesso>false</Sucesso></Cabecalho><Erros><Erro><Codigo>" +
                              x::Escapar(cod) + "</Codigo><Descricao>" + x::Escapar(motivo) + "</Descricao>" +
                              (rps.empty() ? "" : "<ChaveRPS><NumeroRPS>" + x::Escapar(rps) + "</NumeroRPS></ChaveRPS>") +
                              "</Erro></Erros></" + retorno + ">");
  };
  // The operation may be null or have no namespace, so both are tested before the address is read.
  if (!op || !op->ns || nameSpace_ != reinterpret_cast<const char*>(op->ns->href))
    return recusa("E1", "Operacao fora do namespace do servico");
  // Reading the element's text undoes the escaping. The string is kept beside the parsed tree
  // because the schema and signature checks below work on the text.
  const std::string msg = x::Texto(x::Filho(op, "mensagemXml"));
  x::Doc d = x::Ler(msg);
  xmlNode* pedido = d ? xmlDocGetRootElement(d.get()) : nullptr;
  if (!pedido) return recusa("E2", "Mensagem XML invalida");
  const std::string raizPedido = reinterpret_cast<const char*>(pedido->name);
  // The root's name selects the schema file: ReqEnvioLoteRPS is checked against
  // ReqEnvioLoteRPS.xsd in the configured folder.
  if (const std::string falha = FakeSefaz::falhaEsquema(esquemas_, msg, raizPedido + ".xsd"); !falha.empty())
    return recusa("E3", "Arquivo fora do layout: " + falha);
  // The batch query and the sequence query pass without a signature. Any other request needs at
  // least one, and all of them valid; the empty list is tested apart because all_of is true for
  // it.
  if (raizPedido != "ReqConsultaLote" && raizPedido != "ConsultaSeqRps") {
    const auto assinaturas = FakeSefaz::assinaturas(msg);
    if (assinaturas.empty() || !std::all_of(assinaturas.begin(), assinaturas.end(), [](const auto& a) { return a.second; }))
      return recusa("E160", "Assinatura invalida");
  }
  // Placed after the checks and before any change of state, so it can refuse every kind of
  // request, but only a well-formed one, and uses up no batch number.
  if (rejeita) return recusa(codigo, mensagem);
  xmlNode* cab = x::Filho(pedido, "Cabecalho");
  const auto responde = [&](const std::string& conteudo) {
    return issdsf::Resposta(nome, "<" + retorno + ">" + conteudo + "</" + retorno + ">");
  };
  // The flag adds the key block in front, which the query by period asks for and the query by RPS
  // leaves out. The verification code is DSF followed by the number, so it is not stored; a
  // cancelled note shows situation C.
  const auto nota = [&](const Nota& n, bool chaves) {
    return "<Nota>" +
           (chaves ? "<ChaveNFe><NumeroNFe>" + n.numero + "</NumeroNFe><CodigoVerificacao>DSF" + n.numero +
                         "</CodigoVerificacao></ChaveNFe><ChaveRPS><NumeroRPS>" + x::Escapar(n.rps) +
                         "</NumeroRPS></ChaveRPS>"
                   : std::string()) +
           "<NumeroNota>" + n.numero + "</NumeroNota><DataProcessamento>2024-06-12T10:00:00</DataProcessamento>"
           "<NumeroLote>" + n.lote + "</NumeroLote><CodigoVerificacao>DSF" + n.numero + "</CodigoVerificacao>"
           "<NumeroRPS>" + x::Escapar(n.rps) + "</NumeroRPS><SerieRPS>" + x::Escapar(n.serie) + "</SerieRPS>"
           "<DataEmissaoRPS>" + n.data + "</DataEmissaoRPS><SituacaoRPS>" + (n.cancelada ? "C" : "N") +
           "</SituacaoRPS><RazaoSocialTomador>Tomador &amp; Filhos</RazaoSocialTomador><CodigoAtividade>412040000"
           "</CodigoAtividade><AliquotaAtividade>5.0000</AliquotaAtividade><TipoRecolhimento>A</TipoRecolhimento>"
           "<Operacao>A</Operacao><Tributacao>T</Tributacao><URLNotaFiscal>https://dsf.teste/nota?n=" + n.numero +
           "&amp;c=DSF" + n.numero + "</URLNotaFiscal></Nota>";
  };

  if (raizPedido == "ReqEnvioLoteRPS") {
    // The counter moves before the RPS are checked, so a refused batch or a test batch also uses a
    // number, and batch numbers can have gaps.
    const std::string lote = std::to_string(++lotes_);
    // New notes wait here until the whole batch has passed: one bad RPS refuses the batch and none
    // of its notes is kept.
    std::vector<Nota> novas;
    std::string lista;
    xmlNode* l = x::Filho(pedido, "Lote");
    for (xmlNode* r = x::Primeiro(l); r; r = r->next) {
      if (r->type != XML_ELEMENT_NODE) continue;
      const std::string numero = x::Texto(x::Filho(r, "NumeroRPS")), serie = x::Texto(x::Filho(r, "SerieRPS"));
      std::string texto = issdsf::TextoDoRps(r, serie);
      const std::string assinatura = x::Texto(x::Filho(r, "Assinatura"));
      // "NF" stands for an RPS without series, whose text carries blanks there.
      if (issdsf::Sha1Hex(texto) != assinatura && serie == "NF") texto = issdsf::TextoDoRps(r, "");
      // Recorded before the verdict, so a refused RPS also leaves its text in TextosConferidos, in
      // the last form tried.
      textos_.push_back(texto);
      if (issdsf::Sha1Hex(texto) != assinatura) return recusa("E501", "Assinatura do RPS " + numero + " invalida", numero);
      // Counts the notes already kept and those accepted earlier in this batch: with four kept,
      // the third RPS gets 4 + 2 + 1 = 7.
      novas.push_back({std::to_string(notas_.size() + novas.size() + 1), numero, serie, lote,
                       x::Texto(x::Filho(r, "DataEmissaoRPS")).substr(0, 10)});
      lista += (lista.empty() ? "" : ",") + numero;
    }
    // Compared as text with the RPS actually read, after their signatures, so a bad signature is
    // reported ahead of a wrong count.
    if (std::to_string(novas.size()) != x::Texto(x::Filho(cab, "QtdRPS"))) return recusa("E6", "QtdRPS difere do numero de RPS");
    eventos_.push_back(nome + " lote " + lote + " " + lista);
    std::string chaves;
    for (const auto& n : novas) {
      // A test batch is answered with numbers like a real one, but its notes are not kept, so the
      // next batch is given the same note numbers.
      if (nome != "testeEnviar") notas_.push_back(n);
      chaves += "<ChaveNFSeRPS><ChaveNFe><NumeroNFe>" + n.numero + "</NumeroNFe><CodigoVerificacao>DSF" + n.numero +
                "</CodigoVerificacao></ChaveNFe><ChaveRPS><NumeroRPS>" + x::Escapar(n.rps) + "</NumeroRPS><SerieRPS>" +
                x::Escapar(n.serie) + "</SerieRPS></ChaveRPS></ChaveNFSeRPS>";
    }
    return responde("<Cabecalho><Sucesso>true</Sucesso><NumeroLote>" + lote + "</NumeroLote></Cabecalho><ChavesNFSeRPS>" +
                    chaves + "</ChavesNFSeRPS>");
  }
  if (raizPedido == "ReqConsultaLote") {
    const std::string lote = x::Texto(x::Filho(cab, "NumeroLote"));
    eventos_.push_back("consultaLote " + lote);
    std::string lista;
    for (const auto& n : notas_)
      if (n.lote == lote)
        lista += "<ConsultaNFSe><NumeroNFe>" + n.numero + "</NumeroNFe><CodigoVerificacao>DSF" + n.numero +
                 "</CodigoVerificacao><NumeroRPS>" + x::Escapar(n.rps) + "</NumeroRPS><SerieRPS>" + x::Escapar(n.serie) +
                 "</SerieRPS><URLNotaFiscal>https://dsf.teste/nota?n=" + n.numero + "&amp;c=DSF" + n.numero +
                 "</URLNotaFiscal></ConsultaNFSe>";
    // A batch is known only through its notes, so the number of a test or refused batch ends here
    // as not found.
    if (lista.empty()) return recusa("E7", "Lote nao encontrado");
    return responde("<Cabecalho><Sucesso>true</Sucesso><NumeroLote>" + x::Escapar(lote) +
                    "</NumeroLote><DataEnvioLote>2024-06-12T10:00:00</DataEnvioLote></Cabecalho><ListaNFSe>" + lista +
                    "</ListaNFSe>");
  }
  if (raizPedido == "ReqConsultaNFSeRPS") {
    // The lookup goes by number alone, and the first note kept with it answers, whatever its
    // series.
    xmlNode* rps = x::Filho(x::Filho(x::Filho(pedido, "Lote"), "RPSConsulta"), "RPS");
    const std::string numero = x::Texto(x::Filho(rps, "NumeroRPS"));
    eventos_.push_back("consultaRps " + numero);
    for (const auto& n : notas_)
      if (n.rps == numero)
        return responde("<Cabecalho><Sucesso>true</Sucesso></Cabecalho><NotasConsultadas>" + nota(n, false) +
                        "</NotasConsultadas>");
    return recusa("E8", "RPS nao encontrado");
  }
  if (raizPedido == "ReqConsultaNotas") {
    const std::string de = x::Texto(x::Filho(cab, "dtInicio")), ate = x::Texto(x::Filho(cab, "dtFim"));
    eventos_.push_back("consultaNotas " + de + " " + ate);
    std::string lista;
    // Dates are compared as text, which follows the calendar because the kept date is cut to its
    // ten characters, year first; the range includes both ends. When nothing matches the answer is
    // still a success, with an empty list, unlike the batch query.
    for (const auto& n : notas_)
      if (n.data >= de && n.data <= ate) lista += nota(n, true);
    return responde("<Cabecalho><Sucesso>true</Sucesso></Cabecalho><Notas>" + lista + "</Notas>");
  }
  if (raizPedido == "ConsultaSeqRps") {
    eventos_.push_back("sequencial");
    // Gives the highest RPS number among the kept notes, not the latest sent, or 0 when there are
    // none. Comparing as numbers puts 10 after 9.
    long long ultimo = 0;
    for (const auto& n : notas_) ultimo = std::max(ultimo, std::atoll(n.rps.c_str()));
    return responde("<Cabecalho><CodCid>" + x::Escapar(x::Texto(x::Filho(cab, "CodCid"))) + "</CodCid><IMPrestador>" +
                    x::Escapar(x::Texto(x::Filho(cab, "IMPrestador"))) + "</IMPrestador><CPFCNPJRemetente>" +
                    x::Escapar(x::Texto(x::Filho(cab, "CPFCNPJRemetente"))) + "</CPFCNPJRemetente><NroUltimoRps>" +
                    std::to_string(ultimo) + "</NroUltimoRps></Cabecalho>");
  }
  if (raizPedido == "ReqCancelamentoNFSe") {
    xmlNode* n = x::Filho(x::Filho(pedido, "Lote"), "Nota");
    const std::string numero = x::Texto(x::Filho(n, "NumeroNota"));
    // The reason is checked first, so a request without one is refused even for an unknown note.
    if (x::Texto(x::Filho(n, "MotivoCancelamento")).empty()) return recusa("E10", "Motivo nao informado");
    // Taken by reference so that the cancellation stays in the kept note, where later queries show
    // it.
    for (auto& k : notas_)
      if (k.numero == numero) {
        // The code has to be the one derived from the number, DSF7 for note 7. It is compared
        // before the state, so a wrong code is reported even for a note already cancelled.
        if (x::Texto(x::Filho(n, "CodigoVerificacao")) != "DSF" + numero) return recusa("E12", "Codigo de verificacao nao confere");
        if (k.cancelada) return recusa("E11", "NFS-e ja cancelada");
        k.cancelada = true;
        eventos_.push_back("cancela " + numero);
        return responde("<Cabecalho><Sucesso>true</Sucesso></Cabecalho><NotasCanceladas><Nota><NumeroNota>" + numero +
                        "</NumeroNota><CodigoVerificacao>DSF" + numero + "</CodigoVerificacao></Nota></NotasCanceladas>");
      }
    return recusa("E9", "NFS-e nao encontrada");
  }
  // Reached by a document that passed the checks but whose root matches none of the branches
  // above.
  return recusa("E1", "Operacao desconhecida");
}

}  // namespace qvfakes
