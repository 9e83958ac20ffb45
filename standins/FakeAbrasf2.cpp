/*
 * Plays an ABRASF NFS-e service in memory: Atende parses a request, checks its signatures and
 * picks the operation by the root element's local name. RPS become Nota records, which Emite
 * numbers and keeps in notas_ and CompNfse writes back as XML; an asynchronous batch waits in
 * lotes_ under its protocol until enough queries have come. Request elements needed in later
 * answers are stored as text, because the parsed document is freed when Atende returns. Notes,
 * batches and counters are shared between requests, so Atende takes mutex_ before first touching
 * them and holds it until it returns.
 */
#include "standins/FakeAbrasf2.h"

#include "platform/text/Texto.h"
#include "standins/FakeSefaz.h"

#include <libxml/parser.h>
#include <libxml/tree.h>

#include <algorithm>
#include <charconv>
#include <cstring>
#include <memory>

namespace qvfakes {

// Named, not anonymous: the fakes build in unity batches beside helpers of the same names.
namespace abrasf2detail {

constexpr const char* kNs = "http://www.abrasf.org.br/nfse.xsd";

// The service's own messages, by what it refuses.
struct Recusa {
  const char* codigo;
  // A text ending in a colon and a space is completed by the caller with the detail, such as the
  // name of the unsigned group.
  const char* texto;
};
constexpr Recusa kRpsJaInformado{"E10", "RPS já informado."};
constexpr Recusa kRpsNaoEncontrado{"E4", "Esse RPS não foi enviado para a nossa base de dados."};
constexpr Recusa kNfseNaoEncontrada{"E78", "NFS-e não encontrada para o prestador informado."};
constexpr Recusa kNfseJaCancelada{"E79", "Essa NFS-e já está cancelada."};
constexpr Recusa kLoteNaoProcessado{"E92", "Esse Lote ainda não foi processado."};
constexpr Recusa kProtocoloNaoEncontrado{"E86", "Número do protocolo não encontrado para o prestador informado."};
constexpr Recusa kAssinaturaInvalida{"E160", "Assinatura digital inválida."};
constexpr Recusa kSemAssinatura{"E161", "Documento sem a assinatura digital exigida: "};
constexpr Recusa kQuantidadeRps{"E69", "Quantidade de RPS informada difere da lista do lote."};
constexpr Recusa kSemCodigoCancelamento{"E167", "Código de cancelamento não informado."};
constexpr Recusa kMensagemInvalida{"E999", "Mensagem não reconhecida pelo serviço: "};
constexpr Recusa kNenhumaNfse{"E180", "Nenhuma NFS-e encontrada para os critérios informados."};

std::string Elem(const std::string& nome, const std::string& conteudo) {
  return "<" + nome + ">" + conteudo + "</" + nome + ">";
}

using Doc = std::unique_ptr<xmlDoc, decltype(&xmlFreeDoc)>;

// Looks only at direct children and compares the local name, so the prefix a client chose does not
// matter. A null parent gives null, which lets calls be nested along a path without checking each
// step.
xmlNodePtr Filho(xmlNodePtr no, const char* nome) {
  for (xmlNodePtr f = no ? no->children : nullptr; f; f = f->next)
    if (f->type == XML_ELEMENT_NODE && std::strcmp(reinterpret_cast<const char*>(f->name), nome) == 0) return f;
  return nullptr;
}

std::vector<xmlNodePtr> Filhos(xmlNodePtr no, const char* nome) {
  std::vector<xmlNodePtr> r;
  for (xmlNodePtr f = no ? no->children : nullptr; f; f = f->next)
    if (f->type == XML_ELEMENT_NODE && std::strcmp(reinterpret_cast<const char*>(f->name), nome) == 0) r.push_back(f);
  return r;
}

// A missing element and an empty one both read as an empty string, and callers treat them alike.
// libxml2 allocates the content, so it has to be released here with xmlFree after the copy.
std::string Texto(xmlNodePtr no) {
  if (!no) return {};
  xmlChar* t = xmlNodeGetContent(no);
  std::string r = t ? reinterpret_cast<const char*>(t) : "";
  xmlFree(t);
  return r;
}

std::string TextoDe(xmlNodePtr no, const char* nome) { return Texto(Filho(no, nome)); }

// The CPF or CNPJ of an identification group: CpfCnpj directly, or inside the group's Prestador; version 1
// carries a bare Cnpj in the same places.
std::string CnpjDe(xmlNodePtr grupo) {
  // The order of the lookups matters: the group's own CpfCnpj wins over the one inside Prestador,
  // and the bare Cnpj is tried only when neither exists. Within CpfCnpj, the Cpf is read only if
  // the Cnpj is empty.
  xmlNodePtr doc = Filho(grupo, "CpfCnpj");
  if (!doc) doc = Filho(Filho(grupo, "Prestador"), "CpfCnpj");
  if (!doc) {
    const std::string v1 = TextoDe(grupo, "Cnpj");
    return v1.empty() ? TextoDe(Filho(grupo, "Prestador"), "Cnpj") : v1;
  }
  const std::string cnpj = TextoDe(doc, "Cnpj");
  return cnpj.empty() ? TextoDe(doc, "Cpf") : cnpj;
}

std::string Mensagens(const std::vector<std::pair<std::string, std::string>>& recusas) {
  std::string r;
  for (const auto& [codigo, texto] : recusas)
    r += Elem("MensagemRetorno", Elem("Codigo", codigo) + Elem("Mensagem", qv::text::EscapaHtml(texto)) +
                                     Elem("Correcao", "Verifique os dados enviados."));
  return Elem("ListaMensagemRetorno", r);
}

// The default namespace declared here covers the unprefixed elements built with Elem, so they need
// no declaration of their own.
std::string Resposta(const std::string& raiz, const std::string& conteudo) {
  return "<" + raiz + " xmlns=\"" + kNs + "\">" + conteudo + "</" + raiz + ">";
}

// Keeps 19 characters, the length of a date and time to the second such as 2024-05-01T10:20:30,
// and drops what follows.
std::string Agora() { return FakeSefaz::agora().substr(0, 19); }

// The values the municipality works out for the note it issues from the RPS's Valores: the base is
// the services less the deductions and the unconditional discount; the net value leaves out what
// the taker withholds.
std::string ValoresNfse(xmlNodePtr servico) {
  // With services of 1000, deductions of 100, an unconditional discount of 50 and a rate of 2, the
  // base is 850.00 and the ISS 17.00. If the ISS is withheld and nothing else is, the net value is
  // 1000 - 17 - 50 = 933.00: deductions lower the base but not the net value.
  xmlNodePtr v = Filho(servico, "Valores");
  // Read and written apart from the process's locale: the XML's numbers have a point.
  const auto num = [v](const char* nome) {
    const std::string t = TextoDe(v, nome);
    // from_chars leaves x untouched when it finds no number, so an absent or empty value counts as
    // zero.
    double x = 0;
    std::from_chars(t.data(), t.data() + t.size(), x);
    return x;
  };
  const double base = num("ValorServicos") - num("ValorDeducoes") - num("DescontoIncondicionado");
  const double aliquota = num("Aliquota");
  // A ValorIss sent in the RPS is taken as it is; only without one is the tax worked out, with
  // Aliquota read as a percentage.
  const double iss = TextoDe(v, "ValorIss").empty() ? base * aliquota / 100 : num("ValorIss");
  const bool retido = TextoDe(servico, "IssRetido") == "1";
  const double liquido = num("ValorServicos") - num("ValorPis") - num("ValorCofins") - num("ValorInss") -
                         num("ValorIr") - num("ValorCsll") - num("OutrasRetencoes") - (retido ? iss : 0) -
                         num("DescontoIncondicionado") - num("DescontoCondicionado");
  const auto dois = [](double x) {
    char b[32];
    return std::string(b, std::to_chars(b, b + sizeof b, x, std::chars_format::fixed, 2).ptr);
  };
  return Elem("ValoresNfse", Elem("BaseCalculo", dois(base)) + Elem("Aliquota", dois(aliquota)) +
                                 Elem("ValorIss", dois(iss)) + Elem("ValorLiquidoNfse", dois(liquido)));
}

}  // namespace abrasf2detail

// Writes one element as text that can stand in another document. xmlNodeDump puts out only the
// namespaces declared within the element, so those inherited from its ancestors are added to its
// start tag; otherwise a prefix declared on the request's root would be unbound in the answer.
std::string ElementoAParte(xmlNodePtr no) {
  std::string declaracoes;
  if (xmlNsPtr* lista = xmlGetNsList(no->doc, no)) {
    for (xmlNsPtr* ns = lista; *ns; ++ns) {
      bool propria = false;
      for (xmlNsPtr d = no->nsDef; d; d = d->next) propria = propria || d == *ns;
      // A namespace declared on the element is already in the dump, and repeating it would give a
      // duplicate attribute, which is not well-formed XML. The xml prefix is predefined and needs
      // no declaration.
      if (propria || ((*ns)->prefix && std::strcmp(reinterpret_cast<const char*>((*ns)->prefix), "xml") == 0)) continue;
      declaracoes += (*ns)->prefix ? std::string(" xmlns:") + reinterpret_cast<const char*>((*ns)->prefix) : " xmlns";
      declaracoes += std::string("=\"") + reinterpret_cast<const char*>((*ns)->href) + "\"";
    }
    // Only the array belongs to the caller; the namespaces it points to are part of the document.
    xmlFree(lista);
  }
  xmlBufferPtr buf = xmlBufferCreate();
  xmlNodeDump(buf, no->doc, no, 0, 0);
  std::string r(reinterpret_cast<const char*>(xmlBufferContent(buf)), static_cast<std::size_t>(xmlBufferLength(buf)));
  xmlBufferFree(buf);
  // After the tag's name: "<nfse:Rps" or "<Rps".
  const std::size_t nome = r.find_first_of(" />", 1);
  // The declarations go right after the name, so <Rps Id="1"> receives them before the space and
  // <Rps/> before the slash.
  r.insert(nome, declaracoes);
  return r;
}

// Each entry of assinados is a group that must be signed, optionally limited to one message as
// "message:group". outras is the template for OutrasInformacoes, and processaNa is the query at
// which a waiting batch is processed: 1 means at the first.
ServicoAbrasf2::ServicoAbrasf2(std::vector<std::string> assinados, std::string outras, int processaNa)
    : assinados_(std::move(assinados)), outras_(std::move(outras)), processaNa_(processaNa) {}

void ServicoAbrasf2::Esquece() {
  // The counters are left alone, so note numbers and protocols go on rising after a reset and do
  // not repeat earlier ones.
  std::lock_guard l(mutex_);
  lotes_.clear();
  notas_.clear();
}

// The number is searched within one provider's notes, so another provider's note with that number
// is not found. The pointer leads into notas_: use it with mutex_ held, and look the note up again
// after Emite has added to the list.
ServicoAbrasf2::Nota* ServicoAbrasf2::NotaDe(const std::string& cnpj, const std::string& numero) {
  // A note number is a non-negative integer: leading zeros name the same note.
  const auto semZeros = [](const std::string& s) {
    // "0012" becomes "12", and a number made only of zeros becomes "0" rather than an empty
    // string.
    const std::size_t i = s.find_first_not_of('0');
    return i == std::string::npos ? std::string("0") : s.substr(i);
  };
  for (Nota& n : notas_)
    if (n.cnpj == cnpj && semZeros(n.numero) == semZeros(numero)) return &n;
  return nullptr;
}

std::string ServicoAbrasf2::OutrasInformacoes(const Nota& n) const {
  if (outras_.empty()) return {};
  std::string t = outras_;
  // The placeholders are filled in first and the whole text escaped afterwards, so the template is
  // written as plain text and may contain characters such as & or <.
  qv::text::TrocaTodos(t, "{numero}", n.numero);
  qv::text::TrocaTodos(t, "{codigo}", n.codigo);
  return abrasf2detail::Elem("OutrasInformacoes", qv::text::EscapaHtml(t));
}

// Builds the note from its stored state at each call, so a note queried after being cancelled or
// replaced shows that too. The declaration and the cancellation go in unescaped because they are
// already XML, made by ElementoAParte.
std::string ServicoAbrasf2::CompNfse(const Nota& n) const {
  using namespace abrasf2detail;
  // Version 1 puts the RPS's identification straight into the note.
  const std::string rps = n.versao1 ? Elem("IdentificacaoRps", Elem("Numero", n.rpsNumero) + Elem("Serie", n.rpsSerie) +
                                                                  Elem("Tipo", n.rpsTipo))
                                    : Elem("DeclaracaoPrestacaoServico", n.declaracao);
  // The versao attribute, OutrasInformacoes and the calculated values are written only for notes
  // that are not version 1.
  std::string c = std::string("<CompNfse><Nfse") + (n.versao1 ? "" : " versao=\"2.02\"") + "><InfNfse Id=\"nfse" +
                  n.numero + "\">" + Elem("Numero", n.numero) + Elem("CodigoVerificacao", n.codigo) +
                  Elem("DataEmissao", n.data) + (n.versao1 ? std::string() : OutrasInformacoes(n) + n.valores) + rps +
                  "</InfNfse></Nfse>";
  if (!n.cancelamento.empty())
    c += Elem("NfseCancelamento", Elem("Confirmacao", n.cancelamento + Elem("DataHora", n.dataCancelamento)));
  if (!n.substituidora.empty())
    c += Elem("NfseSubstituicao", Elem("SubstituicaoNfse", Elem("NfseSubstituidora", n.substituidora)));
  return c + "</CompNfse>";
}

// Issues all the RPS or none: the first loop collects every refusal before the second changes
// anything. On success the numbers are appended to numeros in the order of the RPS, and the
// entries of rps are filled in as well as copied to notas_. The caller must hold mutex_.
std::vector<std::pair<std::string, std::string>> ServicoAbrasf2::Emite(std::vector<Nota>& rps,
                                                                       std::vector<std::string>& numeros) {
  using namespace abrasf2detail;
  std::vector<std::pair<std::string, std::string>> recusas;
  for (std::size_t i = 0; i < rps.size(); ++i) {
    const Nota& r = rps[i];
    // An RPS without a number has no identification to compare, so it is never refused as a
    // duplicate.
    if (r.rpsNumero.empty()) continue;
    const auto mesmo = [&r](const Nota& o) {
      return o.cnpj == r.cnpj && o.rpsNumero == r.rpsNumero && o.rpsSerie == r.rpsSerie && o.rpsTipo == r.rpsTipo;
    };
    // An RPS is compared with the notes already issued and with those before it in the same list,
    // so of two equal ones in a batch the second is reported.
    if (std::any_of(notas_.begin(), notas_.end(), mesmo) || std::any_of(rps.begin(), rps.begin() + i, mesmo))
      recusas.emplace_back(kRpsJaInformado.codigo,
                           std::string(kRpsJaInformado.texto) + " Numero: " + r.rpsNumero + " Serie: " + r.rpsSerie);
  }
  if (!recusas.empty()) return recusas;
  for (Nota& r : rps) {
    r.numero = std::to_string(++ultimaNota_);
    // Note 12 gets the verification code CV7012.
    r.codigo = "CV" + std::to_string(7000 + ultimaNota_);
    r.data = Agora();
    notas_.push_back(r);
    numeros.push_back(r.numero);
  }
  return recusas;
}

std::string ServicoAbrasf2::Atende(const std::string& mensagem, bool sincrono) {
  using namespace abrasf2detail;
  Doc doc(xmlReadMemory(mensagem.data(), static_cast<int>(mensagem.size()), "mensagem.xml", nullptr,
                        XML_PARSE_NONET | XML_PARSE_NOBLANKS),
          xmlFreeDoc);
  xmlNodePtr raiz = doc ? xmlDocGetRootElement(doc.get()) : nullptr;
  const std::string nome = raiz ? reinterpret_cast<const char*>(raiz->name) : "";
  using Recusas = std::vector<std::pair<std::string, std::string>>;
  auto recusa = [](const Recusa& r, const std::string& extra = {}) { return Recusas{{r.codigo, r.texto + extra}}; };
  // GerarNfseEnvio is answered by GerarNfseResposta: the last five letters, "Envio", are replaced.
  const std::string resposta = nome.size() > 5 && nome.ends_with("Envio")
                                   ? nome.substr(0, nome.size() - 5) + "Resposta"
                                   : std::string("ListaMensagemRetorno");
  // A message that cannot be parsed has no root name to derive a response from, so a fixed one is
  // used.
  if (!raiz || nome == resposta) return Resposta("EnviarLoteRpsResposta", Mensagens(recusa(kMensagemInvalida, nome)));

  // A signature that does not hold, or a group this service wants signed that came without one.
  {
    const auto assinaturas = FakeSefaz::assinaturas(mensagem);
    // One signature that does not hold refuses the whole message, whether or not its group is
    // among those required.
    if (std::any_of(assinaturas.begin(), assinaturas.end(), [](const auto& a) { return !a.second; }))
      return Resposta(resposta, Mensagens(recusa(kAssinaturaInvalida)));
    for (const std::string& exigido : assinados_) {
      // "GerarNfseEnvio:InfDeclaracaoPrestacaoServico": only in that message.
      const std::size_t dois = exigido.find(':');
      if (dois != std::string::npos && exigido.substr(0, dois) != nome) continue;
      const std::string grupo = dois == std::string::npos ? exigido : exigido.substr(dois + 1);
      // A group that does not occur in the message is not demanded. The two searches cover the tag
      // without a prefix and with one.
      if (mensagem.find("<" + grupo) == std::string::npos && mensagem.find(":" + grupo) == std::string::npos) continue;
      if (std::none_of(assinaturas.begin(), assinaturas.end(), [&grupo](const auto& a) { return a.first == grupo; }))
        return Resposta(resposta, Mensagens(recusa(kSemAssinatura, grupo)));
    }
  }

  // The RPS of a list, as the service keeps them.
  auto lerRps = [](xmlNodePtr rps) {
    Nota n;
    xmlNodePtr inf = Filho(rps, "InfDeclaracaoPrestacaoServico");
    xmlNodePtr id = Filho(Filho(inf, "Rps"), "IdentificacaoRps");
    // Without InfDeclaracaoPrestacaoServico the RPS is read in the version 1 layout, where the
    // identification sits directly in InfRps. The versao1 flag set here later decides how CompNfse
    // writes the note and how its batch is queried.
    if (!inf) {
      inf = Filho(rps, "InfRps");
      id = Filho(inf, "IdentificacaoRps");
      n.versao1 = inf != nullptr;
    }
    n.rpsNumero = TextoDe(id, "Numero");
    n.rpsSerie = TextoDe(id, "Serie");
    n.rpsTipo = TextoDe(id, "Tipo");
    n.cnpj = CnpjDe(Filho(inf, "Prestador"));
    xmlNodePtr tomador = Filho(inf, "TomadorServico");
    if (!tomador) tomador = Filho(inf, "Tomador");
    n.tomador = CnpjDe(Filho(tomador, "IdentificacaoTomador"));
    n.valores = ValoresNfse(Filho(inf, "Servico"));
    // Every child element of the RPS is kept, not just the declaration, so a signature beside it
    // comes back with the note.
    for (xmlNodePtr f = rps->children; f; f = f->next)
      if (f->type == XML_ELEMENT_NODE) n.declaracao += ElementoAParte(f);
    return n;
  };
  // Reads notas_ through NotaDe, so it may be called only once the lock below is taken. Numbers
  // with no note under the given provider are left out.
  auto lista = [this](const std::vector<std::string>& numeros, const std::string& cnpj) {
    std::string r;
    for (const std::string& numero : numeros)
      if (const Nota* n = NotaDe(cnpj, numero)) r += CompNfse(*n);
    return Elem("ListaNfse", r);
  };

  std::lock_guard l(mutex_);
  if (nome == "EnviarLoteRpsEnvio" || nome == "EnviarLoteRpsSincronoEnvio") {
    xmlNodePtr lote = Filho(raiz, "LoteRps");
    Lote novo;
    novo.cnpj = CnpjDe(lote);
    novo.numeroLote = TextoDe(lote, "NumeroLote");
    for (xmlNodePtr rps : Filhos(Filho(lote, "ListaRps"), "Rps")) novo.rps.push_back(lerRps(rps));
    // The count is checked before a protocol is assigned, so a refused batch uses none up. The
    // comparison is between texts.
    if (TextoDe(lote, "QuantidadeRps") != std::to_string(novo.rps.size()))
      return Resposta(resposta, Mensagens(recusa(kQuantidadeRps)));
    // The fifth batch accepted since the counter stood at zero gets protocol 100005.
    const std::string protocolo = std::to_string(100000 + ++ultimoProtocolo_);
    const std::string cabeca = Elem("NumeroLote", novo.numeroLote) + Elem("DataRecebimento", Agora()) +
                               Elem("Protocolo", protocolo);
    // Either the caller's flag or the message's own name makes the batch synchronous. It is then
    // issued at once and not put in lotes_, so a later query for its protocol answers that the
    // protocol was not found.
    if (sincrono || nome == "EnviarLoteRpsSincronoEnvio") {
      std::vector<std::string> numeros;
      const Recusas recusas = Emite(novo.rps, numeros);
      if (!recusas.empty()) return Resposta(resposta, cabeca + Mensagens(recusas));
      return Resposta(resposta, cabeca + lista(numeros, novo.cnpj));
    }
    // The batch is only stored here; its RPS are checked for duplicates when a query has it
    // processed, not on receipt.
    lotes_[protocolo] = std::move(novo);
    return Resposta(resposta, cabeca);
  }
  if (nome == "GerarNfseEnvio") {
    std::vector<Nota> rps;
    for (xmlNodePtr r : Filhos(raiz, "Rps")) rps.push_back(lerRps(r));
    // A version 1 system that generates a numbered batch of a few RPS at once.
    if (xmlNodePtr lote = Filho(raiz, "LoteRps")) {
      for (xmlNodePtr r : Filhos(Filho(lote, "ListaRps"), "Rps")) rps.push_back(lerRps(r));
      if (TextoDe(lote, "QuantidadeRps") != std::to_string(rps.size()))
        return Resposta(resposta, Mensagens(recusa(kQuantidadeRps)));
    }
    std::vector<std::string> numeros;
    const Recusas recusas = Emite(rps, numeros);
    if (!recusas.empty()) return Resposta(resposta, Mensagens(recusas));
    // The notes are looked up under the first RPS's provider, since this message carries no
    // provider of its own at the root that is read here.
    return Resposta(resposta, lista(numeros, rps.empty() ? std::string() : rps.front().cnpj));
  }
  // Version 1 asks for the situation on its own and takes the notes once the batch is processed.
  if (nome == "ConsultarSituacaoLoteRpsEnvio" || nome == "ConsultarLoteRpsEnvio") {
    const auto i = lotes_.find(TextoDe(raiz, "Protocolo"));
    // A protocol that belongs to another provider gets the same answer as one that does not exist.
    if (i == lotes_.end() || i->second.cnpj != CnpjDe(raiz))
      return Resposta(resposta, Mensagens(recusa(kProtocoloNaoEncontrado)));
    Lote& lote = i->second;
    const bool situacao = nome == "ConsultarSituacaoLoteRpsEnvio";
    const bool versao1 = !lote.rps.empty() && lote.rps.front().versao1;
    // Only the situation query moves a version 1 batch forward. Asking for its notes too early is
    // refused with E92 and does not count as a query.
    if (situacao || (versao1 && lote.consultas < processaNa_)) {
      if (!situacao) return Resposta(resposta, Mensagens(recusa(kLoteNaoProcessado)));
      // With processaNa_ at 2, the first situation query answers 2, the second issues the notes
      // and answers 4, or 3 if an RPS was refused, and later ones repeat that result.
      if (++lote.consultas < processaNa_)
        return Resposta(resposta, Elem("NumeroLote", lote.numeroLote) + Elem("Situacao", "2"));
      // The equality makes Emite run once per batch. A second run would find the batch's own notes
      // and refuse every numbered RPS as already informed; the stored notas and recusas serve
      // later queries instead.
      if (lote.consultas == processaNa_) lote.recusas = Emite(lote.rps, lote.notas);
      return Resposta(resposta, Elem("NumeroLote", lote.numeroLote) + Elem("Situacao", lote.recusas.empty() ? "4" : "3"));
    }
    if (versao1) {
      if (!lote.recusas.empty()) return Resposta(resposta, Mensagens(lote.recusas));
      return Resposta(resposta, lista(lote.notas, lote.cnpj));
    }
    // Received at the first query, processed by the next (or at the query the route says).
    if (++lote.consultas < processaNa_) return Resposta(resposta, Elem("Situacao", "2"));
    if (lote.consultas == processaNa_) lote.recusas = Emite(lote.rps, lote.notas);
    if (!lote.recusas.empty()) return Resposta(resposta, Elem("Situacao", "3") + Mensagens(lote.recusas));
    return Resposta(resposta, Elem("Situacao", "4") + lista(lote.notas, lote.cnpj));
  }
  if (nome == "ConsultarNfseRpsEnvio") {
    xmlNodePtr id = Filho(raiz, "IdentificacaoRps");
    const std::string cnpj = CnpjDe(raiz);
    // Some municipalities look an RPS up by its year and its number in 11 digits ("2024" +
    // "00000000015" for RPS 15), the number it was issued under staying the plain one.
    const std::string numero = TextoDe(id, "Numero");
    const auto mesmoNumero = [&numero](const std::string& emitido) {
      if (numero == emitido) return true;
      // The upper limit of 11 also protects the subtraction below, which is unsigned and would
      // wrap round for a longer number. The first four digits are skipped, not compared with the
      // note's year.
      if (numero.size() != 15 || emitido.empty() || emitido.size() > 11) return false;
      return numero.substr(4) == std::string(11 - emitido.size(), '0') + emitido;
    };
    for (const Nota& n : notas_)
      if (n.cnpj == cnpj && mesmoNumero(n.rpsNumero) && n.rpsSerie == TextoDe(id, "Serie") &&
          n.rpsTipo == TextoDe(id, "Tipo"))
        return Resposta(resposta, CompNfse(n));
    return Resposta(resposta, Mensagens(recusa(kRpsNaoEncontrado)));
  }
  if (nome == "ConsultarNfseFaixaEnvio" || nome == "ConsultarNfseServicoPrestadoEnvio" ||
      nome == "ConsultarNfseServicoTomadoEnvio") {
    const bool tomado = nome == "ConsultarNfseServicoTomadoEnvio";
    // For services taken, the one asking is matched against the note's taker; in the other two
    // queries the provider is matched.
    const std::string quem = tomado ? CnpjDe(Filho(raiz, "Consulente")) : CnpjDe(raiz);
    xmlNodePtr faixa = Filho(raiz, "Faixa");
    const std::string inicial = faixa ? TextoDe(faixa, "NumeroNfseInicial") : TextoDe(raiz, "NumeroNfse");
    std::string final = faixa ? TextoDe(faixa, "NumeroNfseFinal") : inicial;
    // A range with only a start selects that single note, as does a plain NumeroNfse. With no
    // start at all, every note of the party asking is returned.
    if (final.empty()) final = inicial;
    const auto dentro = [&](const Nota& n) {
      if (inicial.empty()) return true;
      // Numbers are compared as integers, so 9 comes before 10 and leading zeros do not matter.
      const long v = std::atol(n.numero.c_str());
      return v >= std::atol(inicial.c_str()) && v <= std::atol(final.c_str());
    };
    std::string r;
    for (const Nota& n : notas_)
      if ((tomado ? n.tomador == quem : n.cnpj == quem) && dentro(n)) r += CompNfse(n);
    if (r.empty()) return Resposta(resposta, Mensagens(recusa(kNenhumaNfse)));
    return Resposta(resposta, Elem("ListaNfse", r + Elem("ProximaPagina", "")));
  }
  // Why the cancellation request of a note is refused, or the note it cancels.
  auto pedidoRecusado = [&](xmlNodePtr pedido, Nota*& nota) -> Recusas {
    xmlNodePtr inf = Filho(pedido, "InfPedidoCancelamento");
    xmlNodePtr id = Filho(inf, "IdentificacaoNfse");
    nota = NotaDe(CnpjDe(id), TextoDe(id, "Numero"));
    if (!nota) return recusa(kNfseNaoEncontrada);
    if (!nota->cancelamento.empty()) return recusa(kNfseJaCancelada);
    if (TextoDe(inf, "CodigoCancelamento").empty()) return recusa(kSemCodigoCancelamento);
    return {};
  };
  auto cancela = [](Nota& nota, xmlNodePtr pedido) {
    // A filled cancelamento is what marks a note as cancelled, for the refusals here and for
    // CompNfse. The request is stored as text since its nodes do not outlive this call.
    nota.cancelamento = ElementoAParte(pedido);
    nota.dataCancelamento = Agora();
  };
  // The cancellation of the version 3 schemas: the provider and the note's number, no Pedido, answered
  // with a success flag and the time.
  if (nome == "CancelarNfseEnvio" && !Filho(raiz, "Pedido") && Filho(raiz, "NumeroNfse")) {
    Nota* nota = NotaDe(CnpjDe(Filho(raiz, "Prestador")), TextoDe(raiz, "NumeroNfse"));
    if (!nota) return Resposta(resposta, Mensagens(recusa(kNfseNaoEncontrada)));
    if (!nota->cancelamento.empty()) return Resposta(resposta, Mensagens(recusa(kNfseJaCancelada)));
    // With no Pedido to keep, the whole request becomes the note's stored cancellation.
    cancela(*nota, raiz);
    return Resposta(resposta, Elem("Sucesso", "true") + Elem("DataHora", nota->dataCancelamento));
  }
  if (nome == "CancelarNfseEnvio") {
    xmlNodePtr pedido = Filho(raiz, "Pedido");
    Nota* nota = nullptr;
    if (const Recusas r = pedidoRecusado(pedido, nota); !r.empty()) return Resposta(resposta, Mensagens(r));
    cancela(*nota, pedido);
    return Resposta(resposta, Elem("RetCancelamento", Elem("NfseCancelamento", Elem("Confirmacao", nota->cancelamento +
                                                                                       Elem("DataHora", nota->dataCancelamento)))));
  }
  if (nome == "SubstituirNfseEnvio") {
    xmlNodePtr s = Filho(raiz, "SubstituicaoNfse");
    xmlNodePtr pedido = Filho(s, "Pedido");
    std::vector<Nota> rps;
    for (xmlNodePtr r : Filhos(s, "Rps")) rps.push_back(lerRps(r));
    // A replacement takes exactly one RPS; none or several are refused before any note is touched.
    if (rps.size() != 1) return Resposta(resposta, Mensagens(recusa(kQuantidadeRps)));
    Nota* antiga = nullptr;
    if (const Recusas r = pedidoRecusado(pedido, antiga); !r.empty()) return Resposta(resposta, Mensagens(r));
    // The replaced note is cancelled only once its replacement is issued.
    const std::string cnpj = antiga->cnpj, numeroAntiga = antiga->numero;
    std::vector<std::string> numeros;
    if (const Recusas r = Emite(rps, numeros); !r.empty()) return Resposta(resposta, Mensagens(r));
    Nota& substituida = *NotaDe(cnpj, numeroAntiga);
    cancela(substituida, pedido);
    substituida.substituidora = numeros.front();
    return Resposta(resposta, Elem("RetSubstituicao", Elem("NfseSubstituida", CompNfse(substituida)) +
                                                          Elem("NfseSubstituidora", CompNfse(*NotaDe(cnpj, numeros.front())))));
  }
  // Reached by a well-formed message whose root is none of the operations above; the answer names
  // that root.
  return Resposta(resposta, Mensagens(recusa(kMensagemInvalida, nome)));
}

}  // namespace qvfakes
