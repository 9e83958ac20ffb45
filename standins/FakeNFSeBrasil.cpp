/*
 * Answers SOAP requests from memory, with no network or disk. Atende parses the envelope, checks
 * operation, SOAPAction, encoding, parameter shape, municipality and key in that order, and only
 * then branches by method. An accepted batch appends to the note and batch lists, which the
 * queries read and the cancellation marks. Those lists and the event log share one mutex, held by
 * Atende from the checks to the answer.
 */
#include "standins/FakeNFSeBrasil.h"

#include "standins/FakeXmlProprio.h"

#include <chrono>
#include <cstdio>
#include <ctime>
#include <map>

namespace qvfakes {

namespace {

namespace x = xmlproprio;

// Serves both as the namespace the operation element must carry and as the first half of the
// SOAPAction.
constexpr const char* kServico = "urn:loterpswsdl";
constexpr const char* kCodificacao = "http://schemas.xmlsoap.org/soap/encoding/";
constexpr const char* kEnvelope = "http://schemas.xmlsoap.org/soap/envelope/";
constexpr const char* kXsi = "http://www.w3.org/2001/XMLSchema-instance";
// The final dot is part of the element name: Atende strips this prefix from the request and
// Envelope puts it back in the answer.
constexpr const char* kOperacao = "tm_lote_rps_service.";

// Each RPC method's argument; the test send's request element is named apart from its action's method.
const std::map<std::string, std::string>& Argumentos() {
  // The keys double as the list of known operations, since Atende refuses a name not found here.
  // The value "xml" also marks the arguments that must carry a type attribute.
  static const std::map<std::string, std::string> a = {{"importarLoteRPS", "xml"},  {"testarLoteRPS", "xml"},
                                                       {"consultarLoteRPS", "protocolo"}, {"consultarRPS", "numeroRPS"},
                                                       {"consultarNFSE", "numeroNFSE"},   {"cancelarNFSE", "numeroNFSE"}};
  return a;
}

// Null gives an empty name, so callers can compare without testing the node first.
std::string Nome(xmlNode* n) { return n ? reinterpret_cast<const char*>(n->name) : ""; }

std::string Atributo(xmlNode* n, const char* nome, const char* ns = nullptr) {
  if (!n) return {};
  xmlChar* v = ns ? xmlGetNsProp(n, reinterpret_cast<const xmlChar*>(nome), reinterpret_cast<const xmlChar*>(ns))
                  : xmlGetProp(n, reinterpret_cast<const xmlChar*>(nome));
  // libxml2 hands over its own copy of the value, so the text is copied before the free. A missing
  // attribute and an empty one both come back as an empty string.
  std::string r = v ? reinterpret_cast<const char*>(v) : "";
  xmlFree(v);
  return r;
}

// Text and comment nodes are skipped, so indentation does not change counts or positions. The
// pointers belong to the parsed document and last only as long as it does.
std::vector<xmlNode*> Elementos(xmlNode* n) {
  std::vector<xmlNode*> r;
  for (xmlNode* c = n ? n->children : nullptr; c; c = c->next)
    if (c->type == XML_ELEMENT_NODE) r.push_back(c);
  return r;
}

// Escapes the whole document here, so callers pass raw XML or plain text and must not escape it as
// a unit themselves.
std::string Envelope(const std::string& metodo, const std::string& documento) {
  return "<?xml version=\"1.0\" encoding=\"UTF-8\"?><SOAP-ENV:Envelope xmlns:SOAP-ENV=\"" + std::string(kEnvelope) +
         "\" xmlns:xsi=\"" + kXsi + "\"><SOAP-ENV:Body><ns1:" + kOperacao + metodo + "Response xmlns:ns1=\"" + kServico +
         "\"><return>" + x::Escapar(documento) + "</return></ns1:" + kOperacao + metodo +
         "Response></SOAP-ENV:Body></SOAP-ENV:Envelope>";
}

std::string Erros(const std::vector<std::string>& erros) {
  std::string r = "<RespostaLoteRps><erros>";
  // The message is escaped as element text, and Envelope escapes the finished document again, so a
  // client unescapes twice to read it.
  for (const auto& e : erros) r += "<erro>" + x::Escapar(e) + "</erro>";
  return r + "</erros></RespostaLoteRps>";
}

// An amount of the request ("1000.00") as the system writes it: the currency sign, thousands dots, a comma.
std::string Brasileiro(const std::string& valor) {
  // "1234567.5" splits into "1234567" and "5", the cents are padded to "50", and the result is "R$
  // 1.234.567,50". Extra decimals are cut, not rounded.
  const std::size_t ponto = valor.find('.');
  std::string inteiro = valor.substr(0, ponto), centavos = ponto == std::string::npos ? "00" : valor.substr(ponto + 1);
  centavos.resize(2, '0');
  // Working from the right keeps the positions still to come unshifted. Stopping at zero keeps
  // "100" from getting a leading dot.
  for (int i = static_cast<int>(inteiro.size()) - 3; i > 0; i -= 3) inteiro.insert(static_cast<std::size_t>(i), ".");
  return "R$ " + (inteiro.empty() ? "0" : inteiro) + "," + centavos;
}

// "2026-01-05T10:30:00" as the system's day-first date.
std::string DiaPrimeiro(const std::string& iso) {
  // The substr calls need the full ten-character date; on a much shorter text they would throw.
  // "2026-01-05T10:30:00" gives "05/01/2026".
  if (iso.size() < 10) return {};
  return iso.substr(8, 2) + "/" + iso.substr(5, 2) + "/" + iso.substr(0, 4);
}

std::string Hoje(const char* formato) {
  const std::time_t t = std::chrono::system_clock::to_time_t(std::chrono::system_clock::now());
  std::tm tm{};
  localtime_r(&t, &tm);
  // The longest format used here, date and time, needs 19 characters and the terminator. When
  // strftime runs out of room the buffer's content is unspecified, so a longer format needs a
  // larger buffer.
  char b[32];
  std::strftime(b, sizeof b, formato, &tm);
  return b;
}

// The elements the system's RPS does not have: a batch carrying one is refused, as its parser refuses it.
constexpr const char* kForaDoLayout[] = {"ItemListaServico", "BaseCalculo", "ValorLiquidoNfse", "OptanteSimplesNacional",
                                         "IncentivadorCultural", "Contato", "CodigoPais", "Signature"};

// Walks the whole subtree below n, not n itself, and adds one message per occurrence, so a
// repeated element is reported repeatedly.
void ProcuraForaDoLayout(xmlNode* n, std::vector<std::string>& erros) {
  for (xmlNode* c : Elementos(n)) {
    for (const char* nome : kForaDoLayout)
      if (Nome(c) == nome) erros.push_back("Elemento nao previsto no layout: " + std::string(nome));
    ProcuraForaDoLayout(c, erros);
  }
}

}  // namespace

ServicoNFSeBrasil::ServicoNFSeBrasil(std::string municipio, std::string cnpj, std::string chave)
    : municipio_(std::move(municipio)), cnpj_(std::move(cnpj)), chave_(std::move(chave)) {}

// Returns a copy made under the lock, so the caller can read it while other requests add events.
std::vector<std::string> ServicoNFSeBrasil::Eventos() {
  std::lock_guard l(mutex_);
  return eventos_;
}

// Batches hold indexes into notas_, so both lists are cleared together. Protocols and note numbers
// are derived from the list sizes and therefore start again at 770001 and 801.
void ServicoNFSeBrasil::Esquece() {
  std::lock_guard l(mutex_);
  notas_.clear();
  lotes_.clear();
  eventos_.clear();
}

// Expects mutex_ to be held by the caller. DataEmissao and Competencia come from the clock at each
// answer, since Nota keeps only the date of the RPS.
std::string ServicoNFSeBrasil::Documento(const Nota& n) const {
  return "<CompNfse><Nfse><InfNfse Id=\"nf" + n.numero + "\"><Numero>" + n.numero + "</Numero><CodigoVerificacao>CV" +
         n.numero + "</CodigoVerificacao><DataEmissao>" + Hoje("%d/%m/%Y") + "</DataEmissao><NumeroRps>" + n.rps +
         "</NumeroRps><DataEmissaoRps>" + DiaPrimeiro(n.dataRps) + "</DataEmissaoRps><Competencia>" + Hoje("%Y%m") +
         "</Competencia><Servico><Valores><ValorServicos>" + Brasileiro(n.valor) + "</ValorServicos></Valores>"
         "<Discriminacao>" + x::Escapar(n.discriminacao) + "</Discriminacao></Servico><PrestadorServico>"
         "<IdentificacaoPrestador><CNPJ>" + cnpj_ + "</CNPJ><InscricaoMunicipal>" + x::Escapar(n.inscricao) +
         "</InscricaoMunicipal></IdentificacaoPrestador></PrestadorServico></InfNfse></Nfse></CompNfse>";
}

std::string ServicoNFSeBrasil::Atende(const std::string& acao, const std::string& corpo, bool rejeita,
                                      const std::string& codigo, const std::string& mensagem) {
  x::Doc env = x::Ler(corpo);
  xmlNode* raiz = env ? xmlDocGetRootElement(env.get()) : nullptr;
  xmlNode* op = x::Primeiro(x::Filho(raiz, "Body"));
  std::string elemento = Nome(op);
  // "tm_lote_rps_service.consultarRPS" gives "consultarRPS". Without the prefix the method stays
  // empty, which the lookup below does not find.
  std::string metodo = elemento.starts_with(kOperacao) ? elemento.substr(std::char_traits<char>::length(kOperacao)) : "";
  // The suffixed element is mapped to the plain method name, because the SOAPAction and the
  // answer's element use that one.
  if (metodo == "testarLoteRPSRequest") metodo = "testarLoteRPS";
  else if (metodo == "testarLoteRPS") metodo.clear();  // the test send's element keeps its "Request"
  // One lock covers everything from here on, so the check for converted RPS and the numbering of
  // new notes cannot interleave with another request. Eventos and Esquece lock the same
  // non-recursive mutex and must not be called from here.
  std::lock_guard l(mutex_);
  // These refusals return plain text, not an error document, and are logged. With no method
  // recognised the answer's element is named after "erro".
  const auto recusa = [&](const std::string& motivo) {
    eventos_.push_back("recusa " + motivo);
    return Envelope(metodo.empty() ? "erro" : metodo, motivo);
  };
  const auto arg = Argumentos().find(metodo);
  // The null test on op comes first because the later conditions read through it. The right name
  // in another namespace is still refused.
  if (!op || arg == Argumentos().end() || !op->ns || std::string(reinterpret_cast<const char*>(op->ns->href)) != kServico)
    return recusa("Operacao desconhecida: " + elemento);
  // The comparison is exact: importing needs
  // "urn:loterpswsdl#tm_lote_rps_service.importarLoteRPS", and a value still wrapped in quotes is
  // refused.
  if (acao != std::string(kServico) + "#" + kOperacao + metodo) return recusa("SOAPAction nao confere com a operacao");
  // Read from the operation element itself, so the attribute on the Envelope or Body does not
  // count.
  if (Atributo(op, "encodingStyle", kEnvelope) != kCodificacao) return recusa("encodingStyle ausente");
  // The argument, then the three user elements, each typed as a string.
  const auto filhos = Elementos(op);
  // Later code reads filhos by position (0 the argument, 1 the municipality, 2 the CNPJ, 3 the
  // key), so this shape check must come before any of those reads.
  const std::vector<std::string> esperados = {arg->second, "codMunicipio", "cnpjPrestador", "hashValidador"};
  bool forma = filhos.size() == esperados.size();
  // The size comparison has already set forma, so the index stays within both lists. Only a bare
  // protocol or number may omit its type, and the type is compared as literal text, prefix
  // included.
  for (std::size_t i = 0; forma && i < filhos.size(); ++i)
    forma = Nome(filhos[i]) == esperados[i] &&
            (i == 0 && arg->second != "xml" ? true : Atributo(filhos[i], "type", kXsi) == "xsd:string");
  if (!forma) return recusa("Parametros invalidos para " + metodo);
  if (x::Texto(filhos[1]) != municipio_) return recusa("Municipio nao atendido");
  const std::string cnpj = x::Texto(filhos[2]);
  // The key is compared, never written anywhere: the refusal names neither it nor the one expected.
  if (cnpj != cnpj_ || x::Texto(filhos[3]) != chave_) return recusa("Hash validador invalido");
  // For the two sends this is a whole XML document as text, parsed a second time below; for the
  // others it is the protocol or number searched for.
  const std::string valor = x::Texto(filhos[0]);

  if (metodo == "importarLoteRPS" || metodo == "testarLoteRPS") {
    const bool teste = metodo == "testarLoteRPS";
    x::Doc lote = x::Ler(valor);
    xmlNode* envio = lote ? xmlDocGetRootElement(lote.get()) : nullptr;
    std::vector<std::string> erros;
    // Without the expected root none of the later checks has anything to work on, so this answer
    // goes out alone instead of joining the collected errors.
    if (!envio || Nome(envio) != "EnviarLoteRpsEnvio") return Envelope(metodo, Erros({"XML do lote invalido"}));
    // The root declares the RPS schema under "xs"; the test send's root is itself under it.
    bool declarado = false;
    // nsDef lists only the declarations made on the root itself. A default namespace has a null
    // prefix, hence the test before building the string.
    for (xmlNs* d = envio->nsDef; d; d = d->next)
      declarado = declarado || (d->prefix && std::string(reinterpret_cast<const char*>(d->prefix)) == "xs" &&
                                std::string(reinterpret_cast<const char*>(d->href)).ends_with("/nfse/rps/xsd/rps.xsd"));
    if (!declarado) erros.push_back("Namespace do RPS nao declarado");
    const bool prefixado = envio->ns && envio->ns->prefix;
    if (prefixado != teste) erros.push_back(teste ? "Lote de teste sem o prefixo xs" : "Lote com prefixo");
    // In a test send the Rps elements sit directly under the root; a real batch has them in
    // ListaRps, and lista is moved there below.
    xmlNode* lista = envio;
    if (!teste) {
      xmlNode* l = x::Filho(envio, "LoteRps");
      std::vector<std::string> nomes, attrs;
      for (xmlNode* c : Elementos(l)) nomes.push_back(Nome(c));
      for (xmlAttr* a = l ? l->properties : nullptr; a; a = a->next) attrs.push_back(reinterpret_cast<const char*>(a->name));
      // Comparing the lists checks order and count together, so an extra attribute also fails.
      // Namespace declarations are not in libxml2's attribute list.
      if (attrs != std::vector<std::string>{"codMunicipio", "versao", "Id"})
        erros.push_back("LoteRps deve ter codMunicipio, versao e Id, nessa ordem");
      if (Atributo(l, "codMunicipio") != municipio_) erros.push_back("codMunicipio do lote difere do municipio");
      if (Atributo(l, "versao") != "1") erros.push_back("Versao do lote invalida");
      const std::string numeroLote = x::Texto(x::Filho(l, "NumeroLote"));
      if (numeroLote.empty() || Atributo(l, "Id") != numeroLote) erros.push_back("Id do lote difere do NumeroLote");
      auto semIm = nomes;
      // InscricaoMunicipal is optional: it is taken out before the comparison, and the remaining
      // four must match exactly.
      std::erase(semIm, std::string("InscricaoMunicipal"));
      if (semIm != std::vector<std::string>{"NumeroLote", "Cnpj", "QuantidadeRps", "ListaRps"})
        erros.push_back("Elementos do LoteRps fora de ordem");
      if (x::Texto(x::Filho(l, "Cnpj")) != cnpj) erros.push_back("Cnpj do lote difere do prestador");
      lista = x::Filho(l, "ListaRps");
      // Compared as text with the real count of child elements, so "02" does not match two RPS.
      if (x::Texto(x::Filho(l, "QuantidadeRps")) != std::to_string(Elementos(lista).size()))
        erros.push_back("QuantidadeRps difere da quantidade de RPS");
    }
    // Notes wait here until the whole batch has passed, so a refused batch stores nothing.
    std::vector<Nota> novas;
    for (xmlNode* rps : Elementos(lista)) {
      xmlNode* inf = x::Filho(rps, "InfRps");
      const std::string numero = x::Texto(x::Filho(x::Filho(inf, "IdentificacaoRps"), "Numero"));
      if (Nome(rps) != "Rps" || !inf || numero.empty()) {
        erros.push_back("RPS sem InfRps ou sem numero");
        // The later messages name the RPS by its number, so an entry without one is skipped while
        // the others are still checked.
        continue;
      }
      if (Atributo(inf, "Id") != numero) erros.push_back("Id do RPS " + numero + " difere do seu numero");
      xmlNode* servico = x::Filho(inf, "Servico");
      const std::string valorServicos = x::Texto(x::Filho(x::Filho(servico, "Valores"), "ValorServicos"));
      if (valorServicos.empty()) erros.push_back("RPS " + numero + " sem ValorServicos");
      if (x::Texto(x::Filho(x::Filho(inf, "Prestador"), "Cnpj")) != cnpj)
        erros.push_back("Prestador do RPS " + numero + " difere do lote");
      ProcuraForaDoLayout(inf, erros);
      // Cancelled notes count too, so their RPS cannot be sent again. A test send is exempt
      // because it converts nothing.
      for (const auto& n : notas_)
        if (n.rps == numero && !teste) erros.push_back("RPS " + numero + " ja convertido na NFS-e " + n.numero);
      novas.push_back({"", numero, x::Texto(x::Filho(inf, "DataEmissao")), valorServicos,
                       x::Texto(x::Filho(servico, "Discriminacao")),
                       x::Texto(x::Filho(x::Filho(inf, "Prestador"), "InscricaoMunicipal"))});
    }
    if (novas.empty()) erros.push_back("Nenhum RPS no lote");
    // The scripted rejection applies only to a real batch that would otherwise pass, so genuine
    // errors are never mixed with it.
    if (erros.empty() && rejeita && !teste) erros.push_back(codigo + " - " + mensagem);
    if (!erros.empty()) {
      // The log gets the first error only; the answer lists them all.
      eventos_.push_back("recusa " + erros.front());
      return Envelope(metodo, Erros(erros));
    }
    // Returns before anything is stored, so a test send uses up no protocol or note number.
    if (teste) {
      eventos_.push_back("teste");
      return Envelope(metodo, "<RespostaLoteRps><status>1</status><protocolo>sem protocolo</protocolo><avisos><aviso>"
                              "Lote de teste validado; nada foi gravado</aviso></avisos></RespostaLoteRps>");
    }
    // With two notes in the first batch, it gets protocol 770001 and notes 801 and 802; the next
    // batch gets 770002 and starts at note 803.
    Lote lote2{std::to_string(770001 + lotes_.size()), {}};
    std::string evento = "lote " + lote2.protocolo;
    for (auto& n : novas) {
      n.numero = std::to_string(801 + notas_.size());
      evento += " " + n.rps;
      // The size before push_back is the index the note is about to take. Indexes are kept because
      // growing the vector can move the notes.
      lote2.notas.push_back(notas_.size());
      notas_.push_back(std::move(n));
    }
    lotes_.push_back(lote2);
    eventos_.push_back(evento);
    return Envelope(metodo, "<RespostaLoteRps><status>1</status><protocolo>" + lote2.protocolo +
                                "</protocolo><avisos><aviso>Lote recebido; aguardando processamento</aviso></avisos>"
                                "</RespostaLoteRps>");
  }

  // Builds the processed-batch answer for both queries; quais holds indexes into notas_.
  const auto comNotas = [&](const std::string& protocolo, const std::vector<std::size_t>& quais) {
    std::string r = "<RespostaLoteRps><status>4</status><protocolo>" + protocolo + "</protocolo><notas>";
    for (std::size_t i : quais) r += "<nota><xml>" + Documento(notas_[i]) + "</xml></nota>";
    return Envelope(metodo, r + "</notas></RespostaLoteRps>");
  };
  if (metodo == "consultarLoteRPS") {
    for (const auto& lote : lotes_)
      if (lote.protocolo == valor) return comNotas(lote.protocolo, lote.notas);
    return Envelope(metodo, Erros({"Lote " + valor + " nao encontrado"}));
  }
  // Answers with the protocol of the whole batch but only the one note asked for.
  if (metodo == "consultarRPS") {
    for (const auto& lote : lotes_)
      for (std::size_t i : lote.notas)
        if (notas_[i].rps == valor) return comNotas(lote.protocolo, {i});
    return Envelope(metodo, Erros({"RPS " + valor + " nao encontrado"}));
  }
  // The NFS-e query and the cancellation answer in the layout's document, the notes in the system's names.
  Nota* nota = nullptr;
  // The pointer stays valid because nothing is added to notas_ for the rest of the call.
  for (auto& n : notas_)
    if (n.numero == valor) nota = &n;
  const auto mensagemV1 = [&](const std::string& texto) {
    eventos_.push_back("recusa " + texto);
    return Envelope(metodo, "<ConsultarNfseResposta><ListaMensagemRetorno><MensagemRetorno>" + x::Escapar(texto) +
                                "</MensagemRetorno></ListaMensagemRetorno></ConsultarNfseResposta>");
  };
  if (!nota) return mensagemV1("NFS-e " + valor + " nao encontrada");
  // The query ends here, so what follows runs only for cancelarNFSE, the one operation left.
  if (metodo == "consultarNFSE")
    return Envelope(metodo, "<ConsultarNfseResposta><ListaNfse>" + Documento(*nota) + "</ListaNfse></ConsultarNfseResposta>");
  // A repeated cancellation is refused and leaves the note as it was.
  if (nota->cancelada) return mensagemV1("NFS-e " + valor + " ja cancelada");
  nota->cancelada = true;
  eventos_.push_back("cancela " + nota->numero);
  return Envelope(metodo, "<ConsultarNfseResposta><Cancelamento><Confirmacao><DataHora>" + Hoje("%Y-%m-%dT%H:%M:%S") +
                              "</DataHora></Confirmacao></Cancelamento></ConsultarNfseResposta>");
}

}  // namespace qvfakes
