#include "engines/core/ssl/XmlPlano.h"

#include "platform/data/Utf8.h"
#include "platform/text/XmlExterno.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <functional>
#include <vector>

namespace dfe::xmlplano {

const Escapes kC14NTexto{{'&', "&amp;"}, {'<', "&lt;"}, {'>', "&gt;"}, {'\r', "&#xD;"}};
const Escapes kC14NAtributo{{'&', "&amp;"}, {'<', "&lt;"}, {'"', "&quot;"},
                            {'\t', "&#x9;"}, {'\n', "&#xA;"}, {'\r', "&#xD;"}};
const Escapes kXmlTexto{{'&', "&amp;"}, {'<', "&lt;"}, {'>', "&gt;"}, {'\r', "&#13;"}};
const Escapes kXmlAtributo{{'&', "&amp;"}, {'<', "&lt;"}, {'>', "&gt;"}, {'"', "&quot;"},
                           {'\t', "&#9;"}, {'\n', "&#10;"}, {'\r', "&#13;"}};

namespace {

// Names and namespaces are compared for every element; most are views of the same bytes (a child's
// namespace is its parent's), which settles them without looking at the text.
inline bool Igual(std::string_view a, std::string_view b) {
  return a.size() == b.size() &&
         (a.empty() || a.data() == b.data() || std::memcmp(a.data(), b.data(), a.size()) == 0);
}

bool InicioDeNome(unsigned char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == '_'; }
bool CaractereDeNome(unsigned char c) { return InicioDeNome(c) || (c >= '0' && c <= '9') || c == '-' || c == '.'; }

bool CaractereXml(std::uint32_t cp) {
  return cp == 0x9 || cp == 0xA || cp == 0xD || (cp >= 0x20 && cp <= 0xD7FF) || (cp >= 0xE000 && cp <= 0xFFFD) ||
         (cp >= 0x10000 && cp <= 0x10FFFF);
}

// The length of the well-formed UTF-8 sequence of one XML character at `p` (a byte from 0x80), 0
// for anything libxml2 would refuse.
std::size_t SequenciaUtf8(std::string_view s, std::size_t p) {
  const std::size_t n = qv::data::utf8::ValidSequenceLength(s, p);
  return n > 1 && CaractereXml(qv::data::utf8::Decode(s.substr(p, n))[0]) ? n : 0;
}

// The reference at `p` (on its '&'): its character appended to `valor` and its length, 0 when it
// is none of the predefined entities or a character reference to an XML character.
std::size_t Referencia(std::string_view s, std::size_t p, std::string& valor) {
  const std::size_t fim = s.find(';', p);
  if (fim == std::string_view::npos || fim - p > 12) return 0;
  const std::string_view nome = s.substr(p + 1, fim - p - 1);
  const std::size_t n = fim - p + 1;
  if (nome == "amp") valor += '&';
  else if (nome == "lt") valor += '<';
  else if (nome == "gt") valor += '>';
  else if (nome == "quot") valor += '"';
  else if (nome == "apos") valor += '\'';
  else if (nome.size() >= 2 && nome[0] == '#') {
    const bool hexa = nome[1] == 'x';
    const std::string_view digitos = nome.substr(hexa ? 2 : 1);
    if (digitos.empty()) return 0;
    std::uint32_t cp = 0;
    for (char c : digitos) {
      int d;
      if (c >= '0' && c <= '9') d = c - '0';
      else if (hexa && c >= 'a' && c <= 'f') d = c - 'a' + 10;
      else if (hexa && c >= 'A' && c <= 'F') d = c - 'A' + 10;
      else return 0;
      cp = cp * (hexa ? 16 : 10) + static_cast<std::uint32_t>(d);
      if (cp > 0x10FFFF) return 0;
    }
    if (!CaractereXml(cp)) return 0;
    qv::data::utf8::Append(valor, cp);
  } else {
    return 0;
  }
  return n;
}

// Bytes that end a run of text copied as it is: markup, references, what either output escapes,
// controls and the start of a multi-byte character. In attribute values the quote also ends it,
// and every white space but the blank (libxml2 turns them into blanks).
struct Paradas {
  bool texto[256] = {};
  bool atributo[256] = {};
  bool nome[256] = {};
  Paradas() {
    for (int c = 0; c < 256; ++c) {
      nome[c] = !CaractereDeNome(static_cast<unsigned char>(c));
      const bool parada = c < 0x20 || c >= 0x80 || c == '<' || c == '&' || c == '>' || c == ']';
      texto[c] = parada && c != '\t';
      atributo[c] = parada || c == '"';
    }
    atributo[static_cast<unsigned char>(']')] = false;
  }
};
const Paradas kParadas;

struct Atributo {
  std::string_view nome;
  std::size_t inicio, fim;  // of the decoded value in the element's buffer
  std::string_view bruto;   // the value as written
};

inline constexpr std::size_t kMaiorTexto = 10'000'000;
inline constexpr std::size_t kMaiorNome = 50'000;
inline constexpr std::size_t kMaiorProfundidade = 256;

// An open element: its name and namespace are views of the text.
struct Quadro {
  const char* nome;
  std::size_t tamanhoNome;
  const char* uri;
  std::size_t tamanhoUri;
  int marca;  // what the reading made of the element wants back at its end

  std::string_view Nome() const { return {nome, tamanhoNome}; }
  std::string_view Uri() const { return {uri, tamanhoUri}; }
};

// The open elements, as deep as a plain text may go: every element passes through here twice, and
// the room is the reading's own, neither allocated nor cleared.
class Pilha {
 public:
  bool empty() const { return n_ == 0; }
  std::size_t size() const { return n_; }
  const Quadro& back() const { return q_[n_ - 1]; }
  void push_back(std::string_view nome, std::string_view uri, int marca) {
    q_[n_++] = Quadro{nome.data(), nome.size(), uri.data(), uri.size(), marca};
  }
  void pop_back() { --n_; }

 private:
  Quadro q_[kMaiorProfundidade];
  std::size_t n_ = 0;
};

// The reading of a plain text, shared by what is made of it: `D` takes each start tag once its
// attributes are read (`Elemento`), the text decoded (`Saida`) and each end (`Fim`), and may stop
// the reading by answering false.
template <class D>
class Analise {
 public:
  explicit Analise(std::string_view xml) : x(xml) {}

  // Reads the whole text; true when it is plain and was read to the end of its one root. What
  // libxml2 refuses to read without its "huge" option (deep nesting, names and texts past its
  // limits) is left to it, so that it gives its own answer.
  bool Percorrer() {
    constexpr std::string_view declaracao = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>";
    if (x.size() > kMaiorTexto) return false;
    if (x.substr(0, 5) == "<?xml") {
      if (x.substr(0, declaracao.size()) != declaracao) return false;
      i = declaracao.size();
    }
    bool fechada = false;
    while (i < x.size()) {
      if (fechada) return false;
      if (x[i] == '<') {
        if (i + 1 >= x.size()) return false;
        if (x[i + 1] == '/') {
          if (!Fecho()) return false;
        } else if (!Abertura()) {
          return false;
        }
        fechada = pilha.empty();
      } else {
        if (pilha.empty() || !Texto()) return false;
      }
    }
    return fechada;
  }

 protected:
  D& Dono() { return static_cast<D&>(*this); }

  // Whether `t` is a view of the document's own bytes (and not of a buffer of what was decoded).
  bool DoDocumento(std::string_view t) const {
    const std::less<const char*> antes;
    return !antes(t.data(), x.data()) && !antes(x.data() + x.size(), t.data() + t.size());
  }

  // Moves on while the bytes are not in `paradas`; the loops run on locals, as the outputs being
  // written could otherwise be taken to change the position.
  void Correr(const bool* paradas) {
    const char* p = x.data() + i;
    const char* const fim = x.data() + x.size();
    while (p < fim && !paradas[static_cast<unsigned char>(*p)]) ++p;
    i = static_cast<std::size_t>(p - x.data());
  }

  bool Nome(std::string_view& nome) {
    const std::size_t ini = i;
    if (i >= x.size() || !InicioDeNome(static_cast<unsigned char>(x[i]))) return false;
    Correr(kParadas.nome);
    nome = x.substr(ini, i - ini);
    return nome.size() <= kMaiorNome;
  }

  // Text up to the next markup, its references decoded; `Saida` gets it in runs, told which hold
  // bytes an output may have to escape.
  bool Texto() {
    while (i < x.size() && x[i] != '<') {
      const std::size_t ini = i;
      Correr(kParadas.texto);
      Dono().Saida(x.substr(ini, i - ini), false);
      if (i >= x.size() || x[i] == '<') break;
      const unsigned char c = static_cast<unsigned char>(x[i]);
      decodificado.clear();
      if (c == '&') {
        const std::size_t n = Referencia(x, i, decodificado);
        if (!n) return false;
        i += n;
        Dono().Saida(decodificado, true);
      } else if (c >= 0x80) {
        const std::size_t n = SequenciaUtf8(x, i);
        if (!n) return false;
        Dono().Saida(x.substr(i, n), false);
        i += n;
      } else if (c == ']') {
        if (x.substr(i, 3) == "]]>") return false;
        Dono().Saida(x.substr(i, 1), false);
        ++i;
      } else if (c == '>') {
        Dono().Saida(x.substr(i, 1), true);
        ++i;
      } else {
        return false;  // a control character; line breaks were taken out before signing
      }
    }
    return true;
  }

  bool Valor(std::size_t& ini, std::size_t& fim) {
    if (i >= x.size() || x[i] != '"') return false;
    ++i;
    ini = valores.size();
    for (;;) {
      const std::size_t run = i;
      Correr(kParadas.atributo);
      valores.append(x.data() + run, i - run);
      if (i >= x.size()) return false;
      const unsigned char c = static_cast<unsigned char>(x[i]);
      if (c == '"') break;
      if (c == '&') {
        const std::size_t n = Referencia(x, i, valores);
        if (!n) return false;
        i += n;
      } else if (c >= 0x80) {
        const std::size_t n = SequenciaUtf8(x, i);
        if (!n) return false;
        valores.append(x.data() + i, n);
        i += n;
      } else if (c == '>') {
        valores += '>';
        ++i;
      } else {
        return false;  // '<' or white space other than the blank
      }
    }
    ++i;
    fim = valores.size();
    return true;
  }

  bool Valor(Atributo& a) {
    const std::size_t ini = i + 1;
    if (!Valor(a.inicio, a.fim)) return false;
    a.bruto = x.substr(ini, i - 1 - ini);
    return true;
  }

  std::string_view ValorDe(const Atributo& a) const { return std::string_view(valores).substr(a.inicio, a.fim - a.inicio); }

  bool Abertura() {
    if (pilha.size() >= kMaiorProfundidade) return false;
    const std::size_t inicioNoXml = i;
    ++i;
    std::string_view nome;
    if (!Nome(nome)) return false;
    atributos.clear();
    valores.clear();
    bool temXmlns = false;
    std::string_view xmlns;
    bool vazio = false;
    for (;;) {
      const std::size_t antes = i;
      while (i < x.size() && x[i] == ' ') ++i;
      if (i >= x.size()) return false;
      if (x[i] == '>') {
        ++i;
        break;
      }
      if (x[i] == '/') {
        if (i + 1 >= x.size() || x[i + 1] != '>') return false;
        i += 2;
        vazio = true;
        break;
      }
      if (i == antes) return false;  // attributes are apart
      Atributo a;
      if (!Nome(a.nome) || i >= x.size() || x[i] != '=') return false;
      ++i;
      if (!Valor(a)) return false;
      // Each attribute is checked against those before it: past the bound of the house's reader of outside
      // XML the text goes to it, which refuses it.
      if (atributos.size() >= qv::text::LimitesXml{}.atributos) return false;
      for (const Atributo& b : atributos)
        if (Igual(b.nome, a.nome)) return false;
      if (Igual(a.nome, "xmlns")) {
        if (temXmlns) return false;
        temXmlns = true;
        xmlns = a.bruto;
      } else {
        atributos.push_back(a);
      }
    }
    // The namespace name is kept as written (it stays valid through the whole text); libxml2 writes
    // it as it is, quoted, so one that needs escaping is left to it.
    const std::string_view uri = temXmlns ? xmlns : (pilha.empty() ? std::string_view() : pilha.back().Uri());
    if (temXmlns && (uri.empty() || uri.find_first_of("\"&<>") != std::string_view::npos)) return false;

    int marca = -1;
    if (!Dono().Elemento(inicioNoXml, nome, uri, temXmlns, marca)) return false;
    if (vazio) return Dono().Fim(nome, marca, {});
    pilha.push_back(nome, uri, marca);
    return true;
  }

  // An end tag is the open element's name and '>': a name read on would hold more name characters.
  bool Fecho() {
    if (pilha.empty()) return false;
    const std::size_t inicioNoXml = i;
    const std::string_view nome = pilha.back().Nome();
    i += 2;
    if (x.size() - i <= nome.size() || x[i + nome.size()] != '>' || !Igual(x.substr(i, nome.size()), nome))
      return false;
    i += nome.size() + 1;
    if (!Dono().Fim(nome, pilha.back().marca, x.substr(inicioNoXml, i - inicioNoXml))) return false;
    pilha.pop_back();
    return true;
  }

  std::string_view x;
  std::size_t i = 0;
  Pilha pilha;
  std::vector<Atributo> atributos;
  std::string valores;
  std::string decodificado;
};

// The two texts signing needs: the saved document and the canonical form of the apex.
class Leitor : public Analise<Leitor> {
  friend class Analise<Leitor>;

 public:
  Leitor(std::string_view xml, const Opcoes& o, Resultado& r) : Analise(xml), op(o), res(r) {}

  bool Ler() {
    res.texto.clear();
    res.c14n.clear();
    for (auto& f : res.fecho) f = kSemPosicao;
    res.texto.reserve(x.size() + 4096);
    res.c14n.reserve(x.size());
    if (!Percorrer() || profundidadeApice != 0 || !apiceVisto) return false;
    Salvo();
    return op.idValor.empty() || comId == 1;
  }

 private:
  bool DentroDoApice() const { return profundidadeApice > 0; }

  // The saved text is mostly the document's own bytes in their order: a run of them is copied in
  // one piece, when something else is to be written or the text itself is needed.
  void Salvar(std::string_view t) {
    if (t.empty()) return;
    if (DoDocumento(t)) {
      if (tamanhoCorrida != 0 && corrida + tamanhoCorrida == t.data()) {
        tamanhoCorrida += t.size();
        return;
      }
      Salvo();
      corrida = t.data();
      tamanhoCorrida = t.size();
      return;
    }
    Salvo().append(t);
  }
  // The saved text with the run still to be copied in it.
  std::string& Salvo() {
    if (tamanhoCorrida != 0) res.texto.append(corrida, tamanhoCorrida);
    tamanhoCorrida = 0;
    return res.texto;
  }
  std::size_t TamanhoSalvo() const { return res.texto.size() + tamanhoCorrida; }

  // Inside the apex the canonical form is the saved text but where the two differ: what they
  // share is copied from the text in one piece when a difference comes or the apex ends.
  void AlcancarC14N(std::size_t ate) {
    res.c14n.append(Salvo(), c14nDesde, ate - c14nDesde);
    c14nDesde = ate;
  }

  // `t` holds only bytes neither output escapes, unless `escapar`.
  void Saida(std::string_view t, bool escapar) {
    if (t.empty()) return;
    if (!escapar) {
      Salvar(t);
    } else if (DentroDoApice() && t.find('\r') != std::string_view::npos) {
      // The one byte the two escape apart in text.
      AlcancarC14N(TamanhoSalvo());
      Escapar(Salvo(), t, kXmlTexto);
      Escapar(res.c14n, t, kC14NTexto);
      c14nDesde = TamanhoSalvo();
    } else {
      Escapar(Salvo(), t, kXmlTexto);
    }
  }

  // The start tag just written is the canonical one too: no namespace declaration, attributes in
  // order and without the bytes the two escape apart.
  bool TagCanonica(bool temXmlns) const {
    if (temXmlns) return false;
    for (std::size_t k = 0; k < atributos.size(); ++k) {
      if (k > 0 && !(atributos[k - 1].nome < atributos[k].nome)) return false;
      if (ValorDe(atributos[k]).find_first_of("\t\n\r>") != std::string_view::npos) return false;
    }
    return true;
  }

  // `fecho` is which wanted end tag this element's is.
  bool Elemento(std::size_t inicioNoXml, std::string_view nome, std::string_view uri, bool temXmlns, int& fecho) {
    if (!op.recusar.empty() && Igual(nome, op.recusar)) return false;
    // Which element this is.
    bool ehApice = false;
    if (!op.idValor.empty()) {
      for (const Atributo& a : atributos)
        if (Igual(a.nome, op.idAttr) && Igual(ValorDe(a), op.idValor)) {
          if (++comId > 1) return false;
          ehApice = Igual(nome, op.apice);
          if (!ehApice) return false;
        }
    } else {
      ehApice = !apiceVisto && Igual(nome, op.apice);
    }
    if (DentroDoApice()) {
      if (!Igual(uri, uriApice)) return false;
    } else if (ehApice) {
      // Canonicalised from its own default namespace; the root is the whole document, left to libxml2.
      if (pilha.empty() || uri.empty()) return false;
      apiceVisto = true;
      uriApice = uri;
      profundidadeApice = 0;
    }
    for (int k = 0; k < kFechos; ++k)
      if (!op.fechos[k].empty() && Igual(nome, op.fechos[k]) && !fechoVisto[k]) {
        // The signature goes outside the canonicalised element.
        if (DentroDoApice() || ehApice) return false;
        fechoVisto[k] = true;
        fecho = k;
      }

    // libxml2 writes the namespace declaration before the attributes, wherever it stood.
    const std::size_t inicioTag = TamanhoSalvo();
    // A tag of the name's length and its two brackets is "<nome>": no attribute, namespace or blank,
    // saved as written. Any other is written as libxml2 writes it, which is most often as it stands.
    const std::string_view escrita = x.substr(inicioNoXml, i - inicioNoXml);
    if (escrita.size() == nome.size() + 2) {
      Salvar(escrita);
    } else {
      etiqueta.clear();
      Abrir(etiqueta, nome, temXmlns ? uri : std::string_view(), nullptr, kXmlAtributo);
      Salvar(etiqueta == escrita ? escrita : std::string_view(etiqueta));
    }

    if (ehApice || DentroDoApice()) {
      if (ehApice) c14nDesde = inicioTag;
      if (ehApice || !TagCanonica(temXmlns)) {
        AlcancarC14N(inicioTag);
        std::sort(atributos.begin(), atributos.end(),
                  [](const Atributo& a, const Atributo& b) { return a.nome < b.nome; });
        Abrir(res.c14n, nome, ehApice ? uri : std::string_view(), &kC14NAtributo, kC14NAtributo);
        c14nDesde = TamanhoSalvo();
      }
      ++profundidadeApice;
    }
    return true;
  }

  // The end tag of `nome`, in both outputs; `escrito` is the tag as the text has it, when it has one.
  bool Fim(std::string_view nome, int fecho, std::string_view escrito) {
    if (fecho >= 0) res.fecho[fecho] = TamanhoSalvo();
    if (!escrito.empty())
      Salvar(escrito);
    else
      Fechar(Salvo(), nome);
    if (DentroDoApice() && --profundidadeApice == 0) AlcancarC14N(TamanhoSalvo());
    return true;
  }

  static void Fechar(std::string& s, std::string_view nome) {
    s.append("</", 2);
    s.append(nome);
    s.push_back('>');
  }

  // A start tag: the namespace declaration when given (escaped by `escUri`, as it is without),
  // then the attributes as they stand in `atributos`.
  void Abrir(std::string& s, std::string_view nome, std::string_view uri, const Escapes* escUri,
             const Escapes& escValor) const {
    s.push_back('<');
    s.append(nome);
    if (!uri.empty()) {
      s.append(" xmlns=\"", 8);
      if (escUri) Escapar(s, uri, *escUri);
      else s.append(uri);
      s.push_back('"');
    }
    for (const Atributo& a : atributos) {
      s.push_back(' ');
      s.append(a.nome);
      s.append("=\"", 2);
      Escapar(s, ValorDe(a), escValor);
      s.push_back('"');
    }
    s.push_back('>');
  }

  const Opcoes& op;
  Resultado& res;
  const char* corrida = nullptr;  // the document's bytes still to be copied into the saved text
  std::size_t tamanhoCorrida = 0;
  std::string etiqueta;  // a start tag as libxml2 writes it
  int comId = 0;
  bool apiceVisto = false;
  int profundidadeApice = 0;
  std::size_t c14nDesde = 0;  // where in the text the canonical form has still to be copied from
  std::string_view uriApice;
  bool fechoVisto[kFechos] = {};
};

// The elements and text of a plain text, handed to `Eventos` as they come.
class Percurso : public Analise<Percurso> {
  friend class Analise<Percurso>;

 public:
  Percurso(std::string_view xml, Eventos& e) : Analise(xml), eventos(e) {}

 private:
  // A run of text goes out whole, before the tag that ends it.
  bool Despejar() {
    const std::string_view t = texto.empty() ? trecho : std::string_view(texto);
    if (t.empty()) return true;
    const bool ok = eventos.Texto(t);
    texto.clear();
    trecho = {};
    return ok;
  }

  // Most texts stand in the document as they read, in pieces side by side: they go out from
  // where they stand, and only one with a reference in it is put together apart.
  void Saida(std::string_view t, bool) {
    if (t.empty()) return;
    if (texto.empty()) {
      if (DoDocumento(t) && (trecho.empty() || trecho.data() + trecho.size() == t.data())) {
        trecho = std::string_view(trecho.empty() ? t.data() : trecho.data(), trecho.size() + t.size());
        return;
      }
      texto.assign(trecho);
      trecho = {};
    }
    texto += t;
  }

  bool Elemento(std::size_t, std::string_view nome, std::string_view uri, bool temXmlns, int&) {
    if (!Despejar()) return false;
    lidos.clear();
    for (const Atributo& a : atributos) lidos.push_back({a.nome, ValorDe(a)});
    return eventos.Inicio(nome, uri, temXmlns, lidos.data(), lidos.size());
  }

  bool Fim(std::string_view, int, std::string_view) { return Despejar() && eventos.Fim(); }

  Eventos& eventos;
  std::string_view trecho;  // the text so far, where it stands in the document
  std::string texto;        // the text so far, when put together apart
  std::vector<AtributoLido> lidos;
};

}  // namespace

bool Ler(std::string_view xml, const Opcoes& opcoes, Resultado& r) { return Leitor(xml, opcoes, r).Ler(); }

bool Percorrer(std::string_view xml, Eventos& eventos) { return Percurso(xml, eventos).Percorrer(); }

}  // namespace dfe::xmlplano
