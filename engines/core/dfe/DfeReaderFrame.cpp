/*
 * Parses a fiscal document's XML and hands out its fields as typed values. DfeXmlTree owns the
 * libxml2 document, and DfeGroup is a light handle on one of its nodes, so a group is usable only
 * while its tree lives. A lookup that finds nothing gives an empty group, whose texts are empty
 * and whose decimals and dates read as zero. DfeReaderFrame's constructor finds the document
 * element, its signed group, Id and version, in that order; Assinatura and Protocolo then read
 * from what it stored.
 */
#include "engines/core/dfe/DfeReaderFrame.h"

#include "engines/core/DFeException.h"
#include "engines/core/dfe/DfeKind.h"
#include "platform/text/Documentos.h"
#include "platform/text/Texto.h"
#include "platform/text/XmlExterno.h"

#include <libxml/tree.h>

#include <cctype>
#include <charconv>
#include <cstdint>
#include <utility>

namespace dfe {

namespace {

// The house's reader of outside XML: no document type (fiscal layouts carry none), so no entity; only
// the five predefined ones and character references are decoded, and they never turn into markup.
xmlDocPtr Analisar(std::string_view texto, std::string_view documento, std::string& recusa, std::string& invalido) {
  // A failure ends in a null document and a message in just one of the two strings. The frame
  // depends on the split: after a refusal it stops, while after invalid XML it still looks for a
  // document inside the text.
  try {
    // The caller takes ownership of the released document; DfeXmlTree frees it.
    return qv::text::LeDocXml(texto, documento, {}, 0, "UTF-8").release();
  } catch (const qv::text::XmlExternoInvalido& e) {
    (e.Recusado() ? recusa : invalido) = e.what();
    return nullptr;
  }
}

bool MesmoNome(const xmlChar* nome, std::string_view procurado) {
  return nome != nullptr && qv::text::IguaisSemCaixa(reinterpret_cast<const char*>(nome), procurado);
}

// Depth first and in document order, without testing `raiz` itself. A match deep inside an earlier
// child therefore wins over a later direct child of the same name.
xmlNodePtr PrimeiroDescendente(xmlNodePtr raiz, std::string_view nome) {
  if (raiz == nullptr) return nullptr;
  for (xmlNodePtr n = raiz->children; n != nullptr; n = n->next) {
    if (n->type != XML_ELEMENT_NODE) continue;
    if (MesmoNome(n->name, nome)) return n;
    if (xmlNodePtr r = PrimeiroDescendente(n, nome)) return r;
  }
  return nullptr;
}

void Descendentes(xmlNodePtr raiz, std::string_view nome, std::vector<DfeGroup>& saida) {
  if (raiz == nullptr) return;
  for (xmlNodePtr n = raiz->children; n != nullptr; n = n->next) {
    if (n->type != XML_ELEMENT_NODE) continue;
    if (MesmoNome(n->name, nome)) saida.emplace_back(n);
    // The search goes on below a match too, so an element nested in another of the same name is
    // listed after it.
    Descendentes(n, nome, saida);
  }
}

xmlNodePtr PrimeiroFilho(xmlNodePtr raiz, std::string_view nome) {
  if (raiz == nullptr) return nullptr;
  for (xmlNodePtr n = raiz->children; n != nullptr; n = n->next)
    if (n->type == XML_ELEMENT_NODE && MesmoNome(n->name, nome)) return n;
  return nullptr;
}

// Text and CDATA of the element and its descendants; entity references (which only a DTD
// could declare) are skipped rather than expanded.
void ColetarTexto(xmlNodePtr no, std::string& saida) {
  for (xmlNodePtr n = no->children; n != nullptr; n = n->next) {
    if (n->type == XML_TEXT_NODE || n->type == XML_CDATA_SECTION_NODE) {
      if (n->content != nullptr) saida += reinterpret_cast<const char*>(n->content);
    } else if (n->type == XML_ELEMENT_NODE) {
      ColetarTexto(n, saida);
    }
  }
}

int ParteData(std::string_view s, std::size_t pos, std::size_t n) {
  int v = 0;
  // Checked before the pointer is formed, so a short text raises instead of being read past its
  // end.
  if (pos + n > s.size()) throw dfe::EConversao("'" + std::string(s) + "' não é uma data válida");
  const char* ini = s.data() + pos;
  auto r = std::from_chars(ini, ini + n, v);
  // The number must fill the whole slot: in "2024-5-10" the month's slot holds "5-", reading stops
  // after the 5, and the text is refused.
  if (r.ec != std::errc() || r.ptr != ini + n) throw dfe::EConversao("'" + std::string(s) + "' não é uma data válida");
  return v;
}

// The element of `nome` in a text that is no XML as a whole (a SOAP body, a log line): from its
// first opening to its last closing tag.
std::string_view Elemento(const std::string& texto, std::string_view nome) {
  const std::string abre = "<" + std::string(nome);
  const std::string fecha = "</" + std::string(nome) + ">";
  // The name must be followed by a space or ">", otherwise a search for "CTe" would also stop at
  // "<CTeOS".
  std::size_t ini = qv::text::Procura(texto, abre + " ");
  if (ini == std::string::npos) ini = qv::text::Procura(texto, abre + ">");
  const std::size_t fim = qv::text::ProcuraUltima(texto, fecha);
  if (ini == std::string::npos || fim == std::string::npos || fim < ini) return {};
  // The result is a view into `texto`, closing tag included, and is valid only as long as that
  // string.
  return std::string_view(texto).substr(ini, fim + fecha.size() - ini);
}

}  // namespace

// ---- Groups -----------------------------------------------------------------------------------

std::string DfeGroup::Nome() const {
  return no_ != nullptr && no_->name != nullptr ? reinterpret_cast<const char*>(no_->name) : std::string{};
}
bool DfeGroup::Nomeado(std::string_view nome) const { return no_ != nullptr && MesmoNome(no_->name, nome); }

// Searches at any depth, unlike caminho and filhos, which look at direct children only. Called on
// an empty group it gives another empty one, so lookups can be chained without a test at each
// step.
DfeGroup DfeGroup::g(std::string_view nome) const { return DfeGroup(PrimeiroDescendente(no_, nome)); }

std::vector<DfeGroup> DfeGroup::todos(std::string_view nome) const {
  std::vector<DfeGroup> r;
  Descendentes(no_, nome, r);
  return r;
}

DfeGroup DfeGroup::caminho(std::string_view caminho) const {
  xmlNodePtr n = no_;
  while (n != nullptr && !caminho.empty()) {
    const std::size_t barra = caminho.find('/');
    // Each step must be a direct child of the one before: "a/b" takes the first "a" under this
    // group, then the first "b" under that "a". A missing step ends the walk with an empty group,
    // and an empty path returns this same group.
    n = PrimeiroFilho(n, caminho.substr(0, barra));
    caminho = barra == std::string_view::npos ? std::string_view{} : caminho.substr(barra + 1);
  }
  return DfeGroup(n);
}

std::vector<DfeGroup> DfeGroup::filhos(std::string_view nome) const {
  std::vector<DfeGroup> r;
  if (no_ == nullptr) return r;
  for (xmlNodePtr n = no_->children; n != nullptr; n = n->next)
    if (n->type == XML_ELEMENT_NODE && MesmoNome(n->name, nome)) r.emplace_back(n);
  return r;
}

std::string DfeGroup::texto() const {
  std::string t;
  if (no_ != nullptr) ColetarTexto(no_, t);
  return std::string(qv::text::Apara(t));
}

int DfeGroup::i(std::string_view nome) const { return LerInteiro<int>(s(nome), nome); }
// The name serves twice: it finds the element, and it tells LerDecimal which decimal form to
// accept and which field to name in an error.
double DfeGroup::d(std::string_view nome) const { return LerDecimal(s(nome), nome); }
qv::data::Currency DfeGroup::c(std::string_view nome) const { return LerValor(s(nome), nome); }
dfe::TDateTime DfeGroup::dat(std::string_view nome) const { return LerData(s(nome)); }
dfe::TDateTime DfeGroup::dh(std::string_view nome) const { return LerDataHora(s(nome)); }
dfe::TDateTime DfeGroup::hor(std::string_view nome) const {
  const std::string t = s(nome);
  // LerHora raises on an empty text, whereas LerData and LerDataHora return 0 for it themselves,
  // so the absent time is handled here.
  return t.empty() ? 0 : LerHora(t);
}

// An absent attribute and an empty one both give an empty string, so callers cannot tell them
// apart.
std::string DfeGroup::atr(std::string_view nome) const {
  if (no_ == nullptr) return {};
  for (xmlAttrPtr a = no_->properties; a != nullptr; a = a->next) {
    if (!MesmoNome(a->name, nome)) continue;
    std::string valor;
    for (xmlNodePtr n = a->children; n != nullptr; n = n->next)
      if (n->type == XML_TEXT_NODE && n->content != nullptr) valor += reinterpret_cast<const char*>(n->content);
    return std::string(qv::text::Apara(valor));
  }
  return {};
}

// ---- Tree -------------------------------------------------------------------------------------

DfeXmlTree::DfeXmlTree(std::string_view texto, std::string_view documento) {
  doc_ = Analisar(texto, documento, recusa_, invalido_);
}
// The source is left with a null document, so only one of the two trees frees it. The nodes do not
// move, and groups taken before stay valid under the new owner.
DfeXmlTree::DfeXmlTree(DfeXmlTree&& outro) noexcept
    : doc_(std::exchange(outro.doc_, nullptr)), recusa_(std::move(outro.recusa_)),
      invalido_(std::move(outro.invalido_)) {}
DfeXmlTree& DfeXmlTree::operator=(DfeXmlTree&& outro) noexcept {
  if (this != &outro) {
    // The document held until now is freed here, which ends the life of any group still pointing
    // into it.
    if (doc_ != nullptr) xmlFreeDoc(doc_);
    doc_ = std::exchange(outro.doc_, nullptr);
    recusa_ = std::move(outro.recusa_);
    invalido_ = std::move(outro.invalido_);
  }
  return *this;
}
DfeXmlTree::~DfeXmlTree() {
  if (doc_ != nullptr) xmlFreeDoc(doc_);
}
DfeGroup DfeXmlTree::Raiz() const { return DfeGroup(doc_ != nullptr ? xmlDocGetRootElement(doc_) : nullptr); }

// ---- Conversions ------------------------------------------------------------------------------

dfe::TDateTime LerData(std::string_view s) {
  if (s.empty()) return 0;
  // The length is tested before s[2] is looked at. Fields are taken by position and what follows
  // the tenth character is ignored, which lets LerDataHora pass its whole text: "31/12/2024" and
  // "2024-12-31T10:00:00" both give the same day.
  if (s.size() >= 10 && s[2] == '/') return dfe::EncodeDate(ParteData(s, 6, 4), ParteData(s, 3, 2), ParteData(s, 0, 2));
  return dfe::EncodeDate(ParteData(s, 0, 4), ParteData(s, 5, 2), ParteData(s, 8, 2));
}

dfe::TDateTime LerHora(std::string_view s, std::size_t pos) {
  int segundos = 0;
  // Seconds are optional: they are read only when eight characters stand from `pos` on, so "08:30"
  // gives 08:30:00.
  if (pos + 8 <= s.size()) segundos = ParteData(s, pos + 6, 2);
  return dfe::EncodeTime(ParteData(s, pos, 2), ParteData(s, pos + 3, 2), segundos);
}

dfe::TDateTime LerDataHora(std::string_view s) {
  if (s.empty()) return 0;
  const dfe::TDateTime data = LerData(s);
  // Ten characters of date, one separator and "hh:mm" make 16; anything shorter is taken as a date
  // alone. In "2024-05-10T08:30:00-03:00" the time starts at 11 and the zone after it is not read,
  // so the result is the local time as written.
  if (s.size() < 16) return data;
  return data + LerHora(s, 11);
}

// The order of the tests matters: exact names come before the prefixes that would also take them.
// Were "vUnCom" left to the "v" rule, it would get two decimals and a price such as "1.2345678901"
// would be refused.
FormaDecimal FormaDoCampo(std::string_view campo) {
  const auto comeca = [&](std::string_view p) {
    // The prefix counts only when more text follows and does not go on in lower case: "vProd" is a
    // "v" field, while "valor" is not.
    return campo.size() > p.size() && campo.starts_with(p) && !(campo[p.size()] >= 'a' && campo[p.size()] <= 'z');
  };
  // A name some layout gives another form than its kind's; one the layouts give two forms, the wider of each.
  if (campo == "vUnCom" || campo == "vUnTrib" || campo == "qTotMes" || campo == "qTotAnt" || campo == "qTotGer" ||
      campo == "qtde")
    return {11, 10};
  if (campo == "vAliqProd" || campo == "vUnid") return {11, 4};
  if (campo == "vAliq" || comeca("adRem")) return {3, 4};
  if (campo == "pRedAdRem" || campo == "pDevol") return {3, 2};
  if (campo == "vEncIni" || campo == "vEncFin") return {12, 3};
  if (campo == "vTar") return {13, 6};
  if (campo == "qLote" || campo == "qVolEmb") return {8, 3};
  if (campo == "qtdRat" || campo == "unidRat" || campo == "pesoBC" || campo == "pesoR" || campo == "TU") return {3, 3};
  // The third member admits a minus sign, which TextoDecimal refuses for the other forms listed
  // here.
  if (campo == "latitude" || campo == "longitude") return {3, 6, true};
  if (campo == "qTotProd" || campo == "qtdTotal" || campo == "qtdParcial") return {11, 4};
  if (campo.starts_with("qBCMono")) return {13, 4};
  // Needed apart from the "p" rule, which passes over these names because a lower-case letter
  // follows the "p". "pesoBC" and "pesoR" have already left with their own form above.
  if (campo.starts_with("peso")) return {12, 3};
  if (campo == "qCom" || campo == "qTrib" || campo == "qExport" || campo == "qCarga") return {11, 4};
  if (comeca("q")) return {12, 4};
  if (comeca("p")) return {3, 4};
  if (comeca("v")) return {13, 2};
  return {};
}

namespace {

// The decimal form of `texto` for `campo`, or the refusal naming the field.
std::string_view TextoDecimal(std::string_view texto, std::string_view campo, FormaDecimal f) {
  const std::string_view inteiro = texto;
  // Where the form takes no sign, the minus stays in the integer part and fails the digit test
  // below.
  if (f.sinal && texto.starts_with('-')) texto.remove_prefix(1);
  const std::size_t ponto = texto.find('.');
  const std::string_view inteira = texto.substr(0, ponto);
  const std::string_view casas = ponto == std::string_view::npos ? std::string_view() : texto.substr(ponto + 1);
  const auto digitos = [](std::string_view d) {
    return !d.empty() && d.find_first_not_of("0123456789") == std::string_view::npos;
  };
  // Leading zeros do not count against the integer limit, but one digit is kept: "007.50" counts
  // as one integer digit, and so does "0.50".
  std::string_view significativa = inteira;
  while (significativa.size() > 1 && significativa.front() == '0') significativa.remove_prefix(1);
  // Digits are required on both sides of a point, so "5." and ".5" are refused, as are a comma, an
  // exponent or a space. Excess decimals are refused rather than rounded: "1.234" does not fit a
  // form with two.
  if (digitos(inteira) && (ponto == std::string_view::npos || digitos(casas)) &&
      significativa.size() <= static_cast<std::size_t>(f.inteiros) && casas.size() <= static_cast<std::size_t>(f.casas))
    return inteiro;
  texto = inteiro;
  // The message quotes at most 40 bytes of the value, so an overlong field does not flood it.
  constexpr std::size_t kMostrado = 40;
  std::string v(texto.substr(0, kMostrado));
  if (texto.size() > kMostrado) v += "...";
  throw dfe::EConversao("O campo " + std::string(campo) + " tem o valor \"" + v +
                        "\", que não é um decimal do leiaute: dígitos, e um ponto seguido de casas decimais, até " +
                        std::to_string(f.inteiros) + " dígitos inteiros e " + std::to_string(f.casas) +
                        " casas decimais.");
}

}  // namespace

double LerDecimal(std::string_view texto, std::string_view campo) {
  return LerDecimal(texto, campo, FormaDoCampo(campo));
}
qv::data::Currency LerValor(std::string_view texto, std::string_view campo) {
  return LerValor(texto, campo, FormaDoCampo(campo));
}

double LerDecimal(std::string_view texto, std::string_view campo, FormaDecimal forma) {
  // An absent element arrives here as an empty text, so absent and zero give the same result; a
  // caller that must tell them apart has to test the group.
  if (texto.empty()) return 0;
  const std::string_view d = TextoDecimal(texto, campo, forma);
  double v = 0;
  // The form checked, the text is read whole: from_chars gives the double nearest the decimal.
  const auto lido = std::from_chars(d.data(), d.data() + d.size(), v);
  if (lido.ec != std::errc() || lido.ptr != d.data() + d.size())
    throw dfe::EConversao("O campo " + std::string(campo) + " tem o valor \"" + std::string(texto.substr(0, 40)) +
                          "\", que não se lê como número.");
  return v;
}

qv::data::Currency LerValor(std::string_view texto, std::string_view campo, FormaDecimal forma) {
  if (texto.empty()) return {};
  // Read from the text, not through a double: the amount is the layout's decimal, exactly.
  if (const auto v = qv::data::Currency::Parse(TextoDecimal(texto, campo, forma))) return *v;
  throw dfe::EConversao("O campo " + std::string(campo) + " tem o valor \"" + std::string(texto.substr(0, 40)) +
                        "\", que está fora do limite de um valor monetário.");
}

void RecusaEnumeracao(std::string_view campo, std::string_view texto) {
  constexpr std::size_t kMostrado = 40;
  std::string v(texto.substr(0, kMostrado));
  if (texto.size() > kMostrado) v += "...";
  throw dfe::EConversao("O campo " + std::string(campo) + " tem o valor \"" + v +
                        "\", que não é um dos valores que o leiaute dá a ele.");
}

void RecusaInteiro(std::string_view campo, std::string_view texto, std::string_view menor, std::string_view maior) {
  // The ENumeroCampo is built only for its message, so a bad integer raises the same EConversao as
  // a bad decimal or date.
  throw dfe::EConversao(qv::text::ENumeroCampo(campo, texto, menor, maior).what());
}

double LerVersao(const std::string& texto, bool& ok) {
  std::string s = texto;
  for (char& c : s)
    if (c == ',') c = '.';
  double v = 0;
  auto r = std::from_chars(s.data(), s.data() + s.size(), v);
  // The number must take up the whole text: "4,00" gives 4 with `ok` true, while "4.00a" still
  // returns 4 but with `ok` false. Callers must therefore look at `ok` and not at the value.
  ok = !s.empty() && r.ec == std::errc() && r.ptr == s.data() + s.size();
  return v;
}

// ---- Frame ------------------------------------------------------------------------------------

DfeReaderFrame::DfeReaderFrame(const DfeKind& kind, const std::string& texto)
    : kind_(kind), arvore_(texto, "O documento " + std::string(kind.caption)) {
  // The whole text when it is XML; otherwise the processed or the bare document inside it. A text the reader
  // refused for what it holds (a document type, a bound passed) is refused as such.
  const std::string documento = "O documento " + std::string(kind.caption);
  // Why the whole text is no XML, told when no document is found inside it either.
  const std::string invalido = arvore_.Invalido();
  // The processed root is tried first because it encloses the document; starting with the bare
  // document would cut off the protocol beside it. The second name is tried only if the first gave
  // no tree and no refusal.
  for (std::string_view nome : {kind.procTag, kind.docTag})
    if (!arvore_ && arvore_.Recusa().empty()) {
      const std::string_view elemento = Elemento(texto, nome);
      if (!elemento.empty()) arvore_ = DfeXmlTree(elemento, documento);
    }
  // A refusal goes first, since its message is about the content found; the reason kept from the
  // first parse serves only when nothing was refused.
  if (!arvore_ && !arvore_.Recusa().empty()) throw EDFeException(arvore_.Recusa());
  if (!arvore_) throw EDFeException(invalido.empty() ? documento + " não é um XML válido." : invalido);
  documento_ = arvore_.Raiz();
  // g() does not test the group it is called on, so a root that is itself the document needs the
  // check by name. For a processed file, documento_ stays at the outer root and raiz_ goes to the
  // document inside it.
  const DfeGroup elemento = documento_.Nomeado(kind.docTag) ? documento_ : documento_.g(kind.docTag);
  raiz_ = elemento ? elemento : documento_;
  inf_ = raiz_.g(kind.infTag);

  id_ = inf_.atr("Id");
  // Chave() derives from id_, which must be set by now. An Id that yields no key characters is
  // reported like a missing one, and so is a missing signed group, whose attributes read as empty.
  if (Chave().empty()) throw EDFeException("Não encontrei o atributo: Id");
  bool versaoOk = false;
  versao_ = LerVersao(inf_.atr("versao"), versaoOk);
  if (!versaoOk) throw EDFeException("Não encontrei o atributo: versao");
}

std::string DfeReaderFrame::Chave() const { return qv::text::CaracteresChave(id_); }

DfeAssinaturaLida DfeReaderFrame::Assinatura() const {
  // The search starts at raiz_ and not at the outer root, so a signature in the protocol beside
  // the document is not taken for the document's own. Parts that are absent come back empty.
  return {.URI = raiz_.g("Reference").atr("URI"),
          .DigestValue = raiz_.s("DigestValue"),
          .SignatureValue = raiz_.s("SignatureValue"),
          .X509Certificate = raiz_.s("X509Certificate"),
          .Digest = DFeUtil::DigestDoAlgoritmo(raiz_.g("SignatureMethod").atr("Algorithm"))};
}

std::optional<DfeProtocoloLido> DfeReaderFrame::Protocolo() const {
  const std::string chave = Chave();
  // Starts at the outer root because the protocol stands beside the document and not inside it. A
  // bare document has none, and the result is then nullopt.
  for (const DfeGroup& prot : documento_.todos(kind_.protTag)) {
    const DfeGroup inf = prot.g("infProt") ? prot.g("infProt") : prot;
    // Both keys go through CaracteresChave, so the Id and the protocol's key are compared in the
    // same form. Protocols of other documents are passed over, and the first that matches is
    // returned.
    if (chave.empty() || qv::text::CaracteresChave(inf.s(kind_.keyTag)) != chave) continue;
    DfeProtocoloLido p;
    p.tpAmb = inf.s("tpAmb");
    p.verAplic = inf.s("verAplic");
    p.chave = inf.s(kind_.keyTag);
    p.dhRecbto = inf.dh("dhRecbto");
    p.nProt = inf.s("nProt");
    p.digVal = inf.s("digVal");
    p.cStat = inf.i("cStat");
    p.xMotivo = inf.s("xMotivo");
    p.cMsg = inf.i("cMsg");
    p.xMsg = inf.s("xMsg");
    // For kinds that name a message group, it is looked for directly under the protocol, and when
    // present it replaces both the code and the text read from infProt. When absent, the values
    // read above stand.
    if (const DfeGroup msg = kind_.protMsgGroup.empty() ? DfeGroup() : prot.caminho(kind_.protMsgGroup)) {
      p.cMsg = msg.i("cMsg");
      p.xMsg = msg.s("xMsg");
    }
    return p;
  }
  return std::nullopt;
}

}  // namespace dfe
