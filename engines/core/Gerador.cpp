/*
 * Builds a document's XML as one growing string, group by group and field by field, with a list of
 * alerts and an optional TXT rendering beside it. wGrupo keeps the open path in TagNivel and the
 * indentation level, so groups are to be closed in the reverse of their opening order. wCampo
 * turns a value into text, checks its size and presence, records alerts that quote the path, then
 * passes the text to the TXT side and to the XML. The TXT side copies layout lines when a group
 * names their level, fills their marks from the fields, and is finished by gtAjustarRegistros
 * before saving. With Opcoes.SomenteValidar alerts are still collected, but neither text is added
 * to.
 */
#include "engines/core/Gerador.h"

#include "engines/core/DFeAuxiliar.h"
#include "engines/core/DFeDateTime.h"
#include "engines/core/DFeUtil.h"
#include "platform/text/Arquivo.h"
#include "platform/text/Documentos.h"
#include "platform/text/Texto.h"

#include <algorithm>
#include <cstring>
#include <cstdio>
#include <limits>
#include <optional>
#include <sstream>

namespace dfe {

using namespace dfeConversao;

namespace detail_gerador {

const std::string kSemValor = "Nenhum valor informado";
// wCampo compares its alert with kMenor and kMaior to decide whether to append the value, so the
// two must differ from kSemValor.
const std::string kMenor = "Tamanho menor que o mínimo permitido";
const std::string kMaior = "Tamanho maior que o máximo permitido";
const std::string kInvalido = "Conteúdo inválido";
// The separator of the TXT layout's placeholders ("|TAG¨").
const std::string kMarca = "\xC2\xA8";

// The search resumes after the inserted text, so a replacement that itself contains `de` is not
// replaced again. An empty `de` would match at every position and never end, hence the early
// return.
void SubstituirTodos(std::string& s, std::string_view de, std::string_view para) {
  if (de.empty()) return;
  std::size_t pos = 0;
  while ((pos = s.find(de, pos)) != std::string::npos) {
    s.replace(pos, de.size(), para);
    pos += para.size();
  }
}

// The result tells gtCampo whether a line changed and the TXT has to be put together again.
bool SubstituirPrimeiro(std::string& s, std::string_view de, std::string_view para) {
  const std::size_t pos = s.find(de);
  if (pos == std::string::npos) return false;
  s.replace(pos, de.size(), para);
  return true;
}

// Most pieces of a document are a few bytes (tags, numbers): they are copied without a call.
[[gnu::always_inline]] inline char* Copiar(char* d, std::string_view t) {
  const char* o = t.data();
  const std::size_t n = t.size();
  // Two fixed-size copies that may overlap cover every length in the range without a loop: for n =
  // 11 the first writes bytes 0 to 7 and the second bytes 3 to 10. The caller must have made room
  // for n bytes at `d`, and the source must not lie in that room.
  if (n >= 8 && n <= 16) {
    std::memcpy(d, o, 8);
    std::memcpy(d + n - 8, o + n - 8, 8);
  } else if (n >= 4 && n < 8) {
    std::memcpy(d, o, 4);
    std::memcpy(d + n - 4, o + n - 4, 4);
  } else if (n > 16) {
    std::memcpy(d, o, n);
  } else {
    for (std::size_t k = 0; k < n; ++k) d[k] = o[k];
  }
  return d + n;
}

// The writers' tags and identifiers are almost never padded; one that is is trimmed as anywhere else.
std::string_view ApararSePreciso(std::string_view s) {
  // Control characters count as blank too. The unsigned cast keeps UTF-8 bytes above 0x7F from
  // turning negative and passing for blanks.
  const auto branco = [](char c) { return static_cast<unsigned char>(c) <= ' '; };
  return s.empty() || (!branco(s.front()) && !branco(s.back())) ? s : qv::text::Apara(s);
}

// Sizes count characters, not UTF-8 bytes.
int Comprimento(std::string_view s) {
  // Continuation bytes have the form 10xxxxxx and are skipped, so "ção" is 5 bytes but counts as
  // 3. The layout's minimum and maximum are compared with this count.
  int n = 0;
  for (unsigned char c : s)
    if ((c & 0xC0) != 0x80) ++n;
  return n;
}

// "|a|b|" holds an item that the tag text begins with. Every group passes here twice, so only the
// items that begin with the text's first letter are looked at: items hold no '|' and are never empty.
bool CasaLista(std::string_view lista, std::string_view texto) {
  if (texto.empty() || texto.front() == '|') return false;
  for (std::size_t k = lista.find(texto.front()); k != std::string_view::npos; k = lista.find(texto.front(), k + 1)) {
    // A match of the first letter counts only at the start of an item, that is at position 0 or
    // right after a '|'.
    if (k != 0 && lista[k - 1] != '|') continue;
    std::size_t j = lista.find('|', k);
    if (j == std::string_view::npos) j = lista.size();
    // The whole item must be a beginning of the text: "infNFe versao" matches "infNFe
    // versao=\"4.00\"", while a text shorter than the item gives a shorter substr and does not
    // match.
    if (texto.substr(0, j - k) == lista.substr(k, j - k)) return true;
  }
  return false;
}

// CR, LF and CR LF each end one line. A terminator at the very end adds no empty line, so "a\rb\r"
// gives two lines, and joining them again with "\r" restores the same text.
std::vector<std::string> Linhas(std::string_view texto) {
  std::vector<std::string> r;
  std::string atual;
  for (std::size_t i = 0; i < texto.size(); ++i) {
    const char c = texto[i];
    if (c == '\r' || c == '\n') {
      r.push_back(atual);
      atual.clear();
      if (c == '\r' && i + 1 < texto.size() && texto[i + 1] == '\n') ++i;
    } else {
      atual += c;
    }
  }
  if (!atual.empty()) r.push_back(atual);
  return r;
}

// The -1 is how wCampo tells that a type is not a decimal one; a new decimal type has to be added
// here to reach FormatarDecimal.
int CasasDecimais(TpcnTipoCampo t) {
  switch (t) {
    case tcDe1: return 1;
    case tcDe2: return 2;
    case tcDe3: return 3;
    case tcDe4: return 4;
    case tcDe5: return 5;
    case tcDe6: return 6;
    case tcDe7: return 7;
    case tcDe8: return 8;
    case tcDe10: return 10;
    default: return -1;
  }
}

// The outcome of formatting one value. For numbers `vazio` first means zero, and wCampo then keeps
// it only for optional fields; `invalido` leads to an alert, not to an exception.
struct Formatado {
  std::string texto;
  bool vazio = false;
  bool invalido = false;
};

// A field's text as given, trimmed or not; a text value is copied once, straight from the value.
void Texto(const dfe::Variant& valor, bool aparar, std::string& texto) {
  if (const auto* s = valor.Get<std::string>()) {
    texto.assign(aparar ? qv::text::Apara(*s) : std::string_view(*s));
    return;
  }
  texto = aparar ? dfeAuxiliar::Aparado(dfe::ParaTexto(valor)) : dfe::ParaTexto(valor);
}

// Money, the commonest value of a document, rounded on its integer (half away from zero, as Decimal
// does) and written into `buf` as at least casas + 1 digits; false for any other value or when it
// does not fit.
bool DigitosMoeda(const dfe::Variant& valor, int casas, bool& negativo, char (&buf)[32], std::string_view& digitos) {
  const auto* moeda = valor.Get<qv::data::Currency>();
  if (!moeda) return false;
  const std::int64_t raw = moeda->Raw();
  // Negating in unsigned arithmetic keeps the lowest 64-bit value representable, which a signed
  // negation would overflow.
  std::uint64_t q = raw < 0 ? 0ULL - static_cast<std::uint64_t>(raw) : static_cast<std::uint64_t>(raw);
  if (casas <= 4) {
    // Raw() counts ten-thousandths, so going to fewer places divides by 10^(4 - casas). For
    // 12.3450 at 2 places: raw 123450, div 100, remainder 50, and 50 * 2 >= 100 rounds 1234 up to
    // 1235, later written 12.35.
    std::uint64_t div = 1;
    for (int i = casas; i < 4; ++i) div *= 10;
    const std::uint64_t resto = q % div;
    q = q / div + (resto * 2 >= div && div > 1 ? 1 : 0);
  } else {
    // More than four places need the integer scaled up. When that overflows, the false result
    // sends the value through the slower Decimal path instead.
    for (int i = 4; i < casas; ++i)
      if (__builtin_mul_overflow(q, 10ULL, &q)) return false;
  }
  // A negative value that rounds to zero loses its sign: -0.0040 at 2 places gives q = 0, so no
  // "-0.00" is written.
  negativo = raw < 0 && q != 0;
  // Digits are produced from the last to the first, so the buffer is filled from its end
  // backwards.
  char* const fim = buf + sizeof buf;
  char* p = fim;
  do {
    *--p = static_cast<char>('0' + q % 10);
    q /= 10;
  } while (q != 0);
  while (fim - p < casas + 1) *--p = '0';
  // Leading zeros have been added by now: 0.05 at 2 places is "005", which leaves a digit for the
  // integer part. The view points into the caller's `buf` and is good only as long as that lives.
  digitos = std::string_view(p, static_cast<std::size_t>(fim - p));
  return true;
}

// Both formatters fill the field's `f` in place.
void FormatarDecimal(const dfe::Variant& valor, int casas, const TGeradorOpcoes& op, int minimo, Formatado& f) {
  // A blank text is a value not given, not a bad one.
  const bool branco = valor.Type() == dfe::VarType::String && qv::text::Apara(valor.AsString()).empty();
  bool negativo = false;
  char buf[32];
  std::string_view d;
  std::string digitos;
  // Anything but money, or money too large to scale, goes through Decimal. `digitos` is declared
  // outside the branch because `d` keeps pointing into it afterwards.
  if (!DigitosMoeda(valor, casas, negativo, buf, d)) {
    std::optional<dfe::Decimal> exato = branco ? std::nullopt : dfe::ParaDecimal(valor);
    f.invalido = !branco && !exato;
    // Blank and invalid values both go on as zero, so there is a text to lay out; only `invalido`
    // tells them apart.
    const dfe::Decimal arredondado = exato ? exato->Arredonda(casas) : dfe::Decimal().Arredonda(casas);
    negativo = arredondado.Negativo();
    digitos = arredondado.Digitos();
    d = digitos;
  }
  // Every value of a document passes here: the text is put together once, in place.
  const std::size_t nInteiro = d.size() - static_cast<std::size_t>(casas);
  const std::string_view fracao = d.substr(nInteiro);
  // The test is made on the rounded digits, so 0.004 at 2 places counts as zero.
  f.vazio = d.find_first_not_of('0') == std::string_view::npos;
  // The fraction is dropped as a whole or not at all: with SuprimirDecimais 12.00 becomes "12",
  // but 12.50 stays "12.50".
  const bool comFracao = !(op.SuprimirDecimais && fracao.find_first_not_of('0') == std::string_view::npos);
  const int corpo = static_cast<int>(nInteiro + (comFracao ? 1 + fracao.size() : 0));
  const int sinal = negativo ? 1 : 0;
  // The minimum covers sign and separator as well. For -12.30 and a minimum of 7, corpo is 5 and
  // sinal 1, so one zero is added: "-012.30".
  const int zeros = std::max(0, minimo - corpo - sinal);
  f.texto.clear();
  f.texto.reserve(static_cast<std::size_t>(sinal + zeros + corpo));
  if (negativo) f.texto += '-';
  f.texto.append(static_cast<std::size_t>(zeros), '0');
  f.texto.append(d.substr(0, nInteiro));
  if (comFracao) {
    f.texto += op.DecimalChar;
    f.texto.append(fracao);
  }
}

// Blank text reads as zero without being invalid. Text that does not convert, or a value outside
// 32 bits when the type is not the 64-bit one, is marked invalid and also laid out as zero.
void FormatarInteiro(const dfe::Variant& valor, bool de64Bits, int minimo, Formatado& f) {
  std::int64_t v = 0;
  const bool branco = valor.Type() == dfe::VarType::String && qv::text::Apara(valor.AsString()).empty();
  if (!branco) {
    try {
      v = dfe::ParaInt64(valor);
    } catch (const dfe::EConversao&) {
      f.invalido = true;
    }
    if (!de64Bits && (v < std::numeric_limits<std::int32_t>::min() || v > std::numeric_limits<std::int32_t>::max()))
      f.invalido = true;
    if (f.invalido) v = 0;
  }
  std::string corpo = std::to_string(v < 0 ? -v : v);
  const int sinal = v < 0 ? 1 : 0;
  while (static_cast<int>(corpo.size()) + sinal < minimo) corpo.insert(corpo.begin(), '0');
  // The sign goes in after the padding, which has already left room for it: -5 with a minimum of 4
  // becomes "-005".
  f.texto = (v < 0 ? "-" : "") + corpo;
  // A zero is no value whatever its padding: an optional "00000000" would be an invented one.
  f.vazio = v == 0;
}

}  // namespace detail_gerador

namespace dg = detail_gerador;

void TGerador::Escrever(std::string_view linha) { Escrever({linha}); }

// The pieces must not point into ArquivoFormatoXML, because growing it may move its storage before
// they are copied.
void TGerador::Escrever(std::initializer_list<std::string_view> partes) {
  std::string& s = ArquivoFormatoXML;
  if (Opcoes.IdentarXML) {
    // The level can drop below zero through IgnorarTagIdentacao; the n > 0 test then writes no
    // indentation instead of turning a negative number into a huge count.
    const int n = Opcoes.TamanhoIdentacao * Opcoes.NivelIdentacao;
    if (n > 0) s.append(static_cast<std::size_t>(n), ' ');
  }
  // Every tag of a document is written here: the text grows once per line and the pieces, most of
  // them a character or two, are copied into place.
  std::size_t n = 0;
  for (std::string_view p : partes) n += p.size();
  const std::size_t antes = s.size();
  s.resize(antes + n);
  char* d = s.data() + antes;
  for (std::string_view p : partes) d = dg::Copiar(d, p);
  if (Opcoes.IdentarXML) s += "\r\n";
}

void TGerador::EscreverElemento(std::string_view tag, std::string_view atributo, std::string_view conteudo) {
  // Indented output takes the general path, which adds the leading blanks and the CR LF; the code
  // below writes neither.
  if (Opcoes.IdentarXML) {
    Escrever({"<", tag, atributo.empty() ? "" : " ", atributo, ">", conteudo, "</", tag, ">"});
    return;
  }
  // Most of a document is fields: each is put in place in one growth of the text.
  std::string& s = ArquivoFormatoXML;
  const std::size_t antes = s.size();
  const std::size_t comAtributo = atributo.empty() ? 0 : atributo.size() + 1;
  // The 5 stands for the characters '<', '>', '<', '/' and '>'. For tag "a" and content "1" that
  // makes 2 + 0 + 1 + 5 = 8, the length of "<a>1</a>". The copies below are unchecked, so a change
  // in what they write needs the same change in this sum.
  s.resize(antes + 2 * tag.size() + comAtributo + conteudo.size() + 5);
  char* d = s.data() + antes;
  *d++ = '<';
  d = dg::Copiar(d, tag);
  if (comAtributo) {
    *d++ = ' ';
    d = dg::Copiar(d, atributo);
  }
  *d++ = '>';
  d = dg::Copiar(d, conteudo);
  *d++ = '<';
  *d++ = '/';
  d = dg::Copiar(d, tag);
  *d = '>';
}

// Fills FormatoAlerta and adds the result to the list, also when only validating. With the default
// format, path "<NFe><emit>", ID "C02", tag and description "CNPJ" give "TAG:<NFe><emit>
// ID:C02/CNPJ(CNPJ) - Conteúdo inválido." A blank message records nothing.
void TGerador::wAlerta(std::string_view ID, std::string_view TAG, std::string_view Descricao,
                       std::string_view Alerta) {
  if (qv::text::Apara(Alerta).empty()) return;
  std::string linha = Opcoes.FormatoAlerta;
  dg::SubstituirTodos(linha, "%TAGNIVEL%", TagNivel);
  dg::SubstituirTodos(linha, "%TAG%", TAG);
  dg::SubstituirTodos(linha, "%ID%", ID);
  dg::SubstituirTodos(linha, "%MSG%", Alerta);
  dg::SubstituirTodos(linha, "%DESCRICAO%", std::string(qv::text::Apara(Descricao)));
  ListaDeAlertas.push_back(std::move(linha));
}

// The text goes in exactly as given, without filtering, indentation or line end, so the caller
// must hand over finished XML.
void TGerador::wTexto(std::string_view Texto) {
  if (!Opcoes.SomenteValidar) ArquivoFormatoXML += Texto;
}

bool TGerador::CasaLista(IniciosDaLista& inicios, const std::string& lista, std::string_view texto) {
  // Fresh, it stands for the empty list, which no text matches.
  if (inicios.lista != lista) {
    // The ignore lists are public fields that can change between calls, so the stored letters are
    // rebuilt as soon as the list differs from the copy they came from.
    inicios.lista = lista;
    std::fill(std::begin(inicios.bits), std::end(inicios.bits), 0);
    for (std::size_t k = 0; k < lista.size(); ++k)
      if (lista[k] != '|' && (k == 0 || lista[k - 1] == '|')) {
        const auto c = static_cast<unsigned char>(lista[k]);
        // 256 bits in four words, one per possible byte: for 'N' (78) the word is 78 >> 6 = 1 and
        // the bit 78 & 63 = 14.
        inicios.bits[c >> 6] |= std::uint64_t{1} << (c & 63);
      }
  }
  if (texto.empty()) return false;
  const auto c = static_cast<unsigned char>(texto.front());
  // A clear bit proves that no item begins with this letter; a set bit proves nothing yet, so the
  // full comparison follows.
  return (inicios.bits[c >> 6] >> (c & 63) & 1) != 0 && dg::CasaLista(lista, texto);
}

void TGerador::wGrupo(std::string_view TAG, std::string_view ID, bool Identar) {
  const bool fechando = !TAG.empty() && TAG.front() == '/';
  // Without a prefix the tag is written as given, and nothing is put together.
  std::string montado;
  if (!Prefixo.empty()) {
    montado.reserve(Prefixo.size() + TAG.size());
    if (fechando) montado += '/';
    // The prefix belongs after the slash: "/emit" with "ns2:" becomes "/ns2:emit".
    montado += Prefixo;
    montado += fechando ? TAG.substr(1) : TAG;
  }
  const std::string_view texto = Prefixo.empty() ? TAG : std::string_view(montado);

  // This must come before the gtCampo below, which looks for lines of the level in IDNivel and
  // needs the layout lines already copied.
  gtNivel(ID);

  std::size_t igual = std::string_view::npos;
  if (texto.find('=') != std::string_view::npos) {
    igual = texto.find("=\"");
    if (igual == std::string_view::npos) igual = texto.find("= \"");
  }
  if (igual != std::string_view::npos) {
    // The first attribute also feeds the TXT. In infNFe versao="4.00" the blank is at 6 and the
    // '=' at 13, so the name is "versao" and the value between the first two quotes is 4.00. Later
    // attributes are not looked at here.
    const std::size_t branco = texto.find(' ');
    const std::size_t sinal = texto.find('=', branco == std::string_view::npos ? 0 : branco);
    const std::size_t aspas1 = texto.find('"');
    const std::size_t aspas2 = aspas1 == std::string_view::npos ? std::string_view::npos : texto.find('"', aspas1 + 1);
    if (branco != std::string_view::npos && sinal != std::string_view::npos && aspas2 != std::string_view::npos)
      gtCampo(std::string(qv::text::Apara(texto.substr(branco + 1, sinal - branco - 1))),
              texto.substr(aspas1 + 1, aspas2 - aspas1 - 1));
  }

  // A closing tag is compared with its slash, so a list item for the opening form does not cover
  // it.
  if (!CasaLista(FIniciosNivel, IgnorarTagNivel, texto)) {
    // Every group passes here twice: the path grows and shrinks in place, without a text put together.
    if (!fechando) {
      const std::size_t antes = TagNivel.size();
      TagNivel.resize(antes + texto.size() + 2);
      char* d = TagNivel.data() + antes;
      *d++ = '<';
      d = dg::Copiar(d, texto);
      *d = '>';
    } else {
      const std::string_view nome = texto.substr(1);
      if (nome.substr(0, 3) == "det") {
        // Item groups carry an attribute, so they are cut at their start rather than found by name.
        const std::size_t pos = TagNivel.find("<det");
        // Everything from the first "<det" on goes, deeper levels included: "<NFe><infNFe><det
        // nItem=\"1\">" becomes "<NFe><infNFe>".
        if (pos != std::string::npos) TagNivel.erase(pos);
      } else {
        // The first "<nome>" or "<nome atributos>": the first level that opens with the name.
        for (std::size_t pos = TagNivel.find(nome, 1); pos != std::string::npos; pos = TagNivel.find(nome, pos + 1)) {
          const std::size_t depois = pos + nome.size();
          // The name must directly follow a '<', or it is only part of a longer name. The search
          // starts at 1, so pos - 1 is always a valid position.
          if (TagNivel[pos - 1] != '<' || depois >= TagNivel.size()) continue;
          if (TagNivel[depois] == '>') {
            TagNivel.erase(pos - 1, nome.size() + 2);
            break;
          }
          if (TagNivel[depois] == ' ') {
            const std::size_t fim = TagNivel.find('>', depois);
            // Counting from the '<' at pos - 1 through the '>' at fim gives fim - pos + 2
            // characters, attributes included.
            TagNivel.erase(pos - 1, fim == std::string::npos ? std::string::npos : fim - pos + 2);
            break;
          }
        }
      }
    }
  }

  // A closing tag steps back before it is written and an opening one steps forward after, which
  // puts both at the same indentation.
  if (Identar && fechando) --Opcoes.NivelIdentacao;
  // An opening tag on this list gives up here the level it gains below, so its children stay at
  // the level in force before it. At level 0 the tag itself is written at -1, which indents
  // nothing.
  if (CasaLista(FIniciosIdentacao, IgnorarTagIdentacao, texto)) --Opcoes.NivelIdentacao;
  if (!Opcoes.SomenteValidar) Escrever({"<", texto, ">"});
  if (Identar && !fechando) ++Opcoes.NivelIdentacao;
}

// Works in a fixed order: format the value into `f`, record alerts, then fill the TXT and write
// the XML. Alerts do not stop the writing.
void TGerador::wCampo(TpcnTipoCampo Tipo, std::string_view ID, std::string_view TAG, std::int16_t min,
                      std::int16_t max, std::int16_t ocorrencias, const dfe::Variant& valor,
                      std::string_view Descricao, bool ParseTextoXML, std::string_view Atributo) {
  if (ocorrencias < 0) return;
  // Every field of a document passes here: its pieces are looked at in place, not copied.
  const std::string_view id = dg::ApararSePreciso(ID);
  std::string comPrefixo;
  std::string_view tag = dg::ApararSePreciso(TAG);
  if (!Prefixo.empty()) {
    comPrefixo = Prefixo + std::string(tag);
    // The view now refers to `comPrefixo`, which is declared outside this block so that it lasts
    // for the whole call.
    tag = comPrefixo;
  }
  const std::string_view atributo = dg::ApararSePreciso(Atributo);
  int minimo = min, maximo = max;

  dg::Formatado f;
  const int casas = dg::CasasDecimais(Tipo);
  if (casas >= 0) {
    // The limits count digits, and the decimal separator takes one more character: a maximum of 15
    // allows 16 characters. `min` itself is left alone for the missing-value test further down.
    if (!Opcoes.SuprimirDecimais) {
      ++minimo;
      ++maximo;
    }
    dg::FormatarDecimal(valor, casas, Opcoes, minimo, f);
    // A zero counts as missing only in an optional field; a required one is written, for example
    // as "0.00".
    f.vazio = f.vazio && ocorrencias == 0;
  } else {
    switch (Tipo) {
      case tcStr:
        dg::Texto(valor, true, f.texto);
        f.vazio = f.texto.empty();
        break;
      case tcStrOrig:
        dg::Texto(valor, false, f.texto);
        f.vazio = f.texto.empty();
        break;
      case tcEsp:
        dg::Texto(valor, true, f.texto);
        f.vazio = f.texto.empty();
        f.invalido = !qv::text::TodosDigitos(f.texto);
        break;
      case tcNumStr:
        dg::Texto(valor, true, f.texto);
        // Decided before the padding: with a minimum of 3 an empty text becomes "000" but remains
        // empty for the rules below, so the zeros are not written.
        f.vazio = f.texto.empty();
        while (dg::Comprimento(f.texto) < minimo) f.texto.insert(f.texto.begin(), '0');
        break;
      case tcInt:
      case tcInt64:
        dg::FormatarInteiro(valor, Tipo == tcInt64, minimo, f);
        f.vazio = f.vazio && ocorrencias == 0;
        break;
      case tcBoolStr:
        try {
          // `vazio` stays false here, so an optional boolean is written even when it is false.
          f.texto = dfe::ParaBooleano(valor) ? "true" : "false";
        } catch (const dfe::EConversao&) {
          f.texto = "false";
          f.invalido = true;
        }
        break;
      default: {
        // Dates and times: a value that is no date-time raises to the caller.
        const dfe::TDateTime dt = dfe::ParaDataHora(valor);
        // Nothing has been written or recorded for this field yet, so an exception from the
        // conversion leaves both texts and the alerts as they were.
        const dfe::DataHoraPartes p = dfe::DecodeDateTime(dt);
        // This is day 0, which an unset value reads as, so an unset date counts as missing. For
        // the time-only types midnight is the missing value instead.
        const bool semData = p.ano == 1899 && p.mes == 12 && p.dia == 30;
        const bool semHora = p.hora == 0 && p.minuto == 0 && p.segundo == 0;
        switch (Tipo) {
          case tcDat: f.texto = dfe::FormatDateTime("yyyy-mm-dd", dt); f.vazio = semData; break;
          case tcDatCFe: f.texto = dfe::FormatDateTime("yyyymmdd", dt); f.vazio = semData; break;
          case tcDatVcto: f.texto = dfe::FormatDateTime("dd/mm/yyyy", dt); f.vazio = semData; break;
          case tcDatBol: f.texto = dfe::FormatDateTime("ddmmyyyy", dt); f.vazio = semData; break;
          case tcDatHor: f.texto = dfe::FormatDateTime("yyyy-mm-ddThh:nn:ss", dt); f.vazio = semData; break;
          case tcDatHorCFe: f.texto = dfe::FormatDateTime("yyyymmddhhnnss", dt); f.vazio = semData; break;
          case tcHor: f.texto = dfe::FormatDateTime("hh:nn:ss", dt); f.vazio = semHora; break;
          case tcHorCFe: f.texto = dfe::FormatDateTime("hhnnss", dt); f.vazio = semHora; break;
          default: break;
        }
        break;
      }
    }
  }

  // A text that is no number is never written silently as zero.
  if (f.invalido) wAlerta(id, tag, Descricao, dg::kInvalido);

  std::string alerta;
  const int tamanho = dg::Comprimento(f.texto);
  // A required field with min 0 may be empty without an alert; its empty tag is still written.
  if (ocorrencias == 1 && f.vazio && min > 0)
    alerta = dg::kSemValor;
  else if (tamanho < minimo && tamanho > 0)
    alerta = dg::kMenor;
  if (tamanho > maximo) alerta = dg::kMaior;
  // The value is quoted in its own text form, not as formatted. Money of 12.34 in a tcDe2 field
  // with maximum 3 has 5 characters against a limit of 4, and the alert ends in " [12.3400]".
  if ((alerta == dg::kMenor || alerta == dg::kMaior) && !f.vazio) alerta += " [" + dfe::ParaTexto(valor) + "]";
  if (!alerta.empty()) wAlerta(id, tag, Descricao, alerta);

  if (Opcoes.SomenteValidar) return;

  // The TXT receives the text before the XML filter below. Empty fields pass too, so that their
  // marks are replaced by an empty column.
  if (!LayoutArquivoTXT.empty()) gtCampo(tag, f.vazio ? std::string_view() : std::string_view(f.texto));

  const std::string_view espaco = atributo.empty() ? std::string_view() : std::string_view(" ");
  if (f.vazio) {
    if (ocorrencias == 1) {
      if (Opcoes.TagVaziaNoFormatoResumido)
        Escrever({"<", tag, espaco, atributo, "/>"});
      else
        Escrever({"<", tag, espaco, atributo, "></", tag, ">"});
    }
    return;
  }
  // The filter runs only when it would change the text. The sizes were checked before it, so they
  // refer to the unfiltered text.
  if (ParseTextoXML && !dfeAuxiliar::FiltrarTextoMantem(f.texto, Opcoes.RetirarEspacos, Opcoes.RetirarAcentos))
    f.texto = dfeAuxiliar::FiltrarTexto(f.texto, Opcoes.RetirarEspacos, Opcoes.RetirarAcentos, true,
                                        Opcoes.QuebraLinha);
  EscreverElemento(tag, atributo, f.texto);
}

void TGerador::wCampoCNPJCPF(std::string_view ID1, std::string_view ID2, std::string_view CNPJCPF,
                             bool obrigatorio, bool PreencheZeros) {
  std::string digitos = qv::text::SemMascaraDocumento(CNPJCPF);
  const std::size_t n = digitos.size();
  const std::int16_t ocorrencias = obrigatorio ? 1 : 0;
  // The number of digits picks the tag: 1 to 11 make a CPF, none or 12 and more a CNPJ. With
  // PreencheZeros a number of 9 digits is thus padded to 11 and written as CPF.
  if (n >= 1 && n <= 11) {
    if (PreencheZeros && n != 11) digitos = dfeAuxiliar::PoeZeros(digitos, 11);
    wCampo(tcStr, ID2, "CPF", 0, 11, ocorrencias, digitos);
    if (!DFeUtil::ValidarCPF(digitos)) wAlerta(ID2, "CPF", "CPF", dg::kInvalido);
  } else {
    // An optional number that was not given is left unpadded, so wCampo sees it empty and writes
    // nothing.
    if (PreencheZeros && n != 14 && (obrigatorio || n > 0)) digitos = dfeAuxiliar::PoeZeros(digitos, 14);
    wCampo(tcStr, ID1, "CNPJ", 0, 14, ocorrencias, digitos);
    if (!digitos.empty() && !DFeUtil::ValidarCNPJ(digitos)) wAlerta(ID1, "CNPJ", "CNPJ", dg::kInvalido);
  }
  // Measured after the padding, so this catches numbers left short because PreencheZeros is off,
  // and numbers longer than 14.
  const std::size_t final = digitos.size();
  if (final != 0 && final != 11 && final != 14)
    wAlerta(std::string(ID1) + "-" + std::string(ID2), "CNPJ-CPF", "CNPJ/CPF", dg::kInvalido);
}

void TGerador::wCampoCNPJ(std::string_view ID, std::string_view CNPJ, int cPais, bool obrigatorio) {
  if (cPais == 1058) {
    const std::string digitos = qv::text::SemMascaraDocumento(CNPJ);
    wCampo(tcEsp, ID, "CNPJ", 14, 14, obrigatorio ? 1 : 0, digitos, "CNPJ(MF)");
    if (!DFeUtil::ValidarCNPJ(digitos)) wAlerta(ID, "CNPJ", "CNPJ(MF)", dg::kInvalido);
  } else {
    // For any other cPais the given number is dropped and an empty CNPJ tag is written; with min 0
    // and ocorrencias 1 this raises no alert.
    wCampo(tcStr, ID, "CNPJ", 0, 0, 1, "");
  }
}

void TGerador::wCampoCPF(std::string_view ID, std::string_view CPF, int cPais, bool obrigatorio) {
  if (cPais == 1058) {
    const std::string digitos = qv::text::SoDigitos(std::string(qv::text::Apara(CPF)));
    wCampo(tcEsp, ID, "CPF", 11, 11, obrigatorio ? 1 : 0, digitos, "CPF");
    if (!DFeUtil::ValidarCPF(digitos)) wAlerta(ID, "CPF", "CPF", dg::kInvalido);
  } else {
    // The same rule as for the CNPJ: an empty tag and no alert.
    wCampo(tcStr, ID, "CPF", 0, 0, 1, "");
  }
}

void TGerador::gtNivel(std::string_view ID) {
  // Most groups name no level; every one passes here.
  qv::text::Maiusculas(ID, IDNivel);
  // IDNivel has been set before this return, so it follows the latest group even when no TXT is
  // produced.
  if (LayoutArquivoTXT.empty() || ID.empty() || Opcoes.SomenteValidar) return;
  // Layout lines are tied to a level by this anchor. A repeated group appends fresh copies of its
  // lines, with their marks still unfilled.
  const std::string ancora = "<" + IDNivel + ">";
  for (const std::string& modelo : LayoutArquivoTXT)
    if (qv::text::Maiusculas(modelo).find(ancora) != std::string::npos) ArquivoFormatoTXT += modelo + "\r";
}

void TGerador::gtCampo(std::string_view Tag, std::string_view ConteudoProcessado) {
  if (LayoutArquivoTXT.empty() || Opcoes.SomenteValidar) return;
  const std::string ancora = "<" + IDNivel + ">";
  const std::string marca = "|" + qv::text::Maiusculas(std::string(qv::text::Apara(Tag))) + dg::kMarca;
  const std::string marcaLinha = "|" + qv::text::Maiusculas(Tag) + dg::kMarca;
  std::vector<std::string> linhas = dg::Linhas(ArquivoFormatoTXT);
  bool mudou = false;
  for (std::string& linha : linhas) {
    if (linha.find(ancora) == std::string::npos) continue;
    if (qv::text::Maiusculas(linha).find(marcaLinha) == std::string::npos) continue;
    // The mark gives way to '|' and the content, for example "|XNOME¨" to "|ABC". The bar stays as
    // the column separator, and a line whose mark is filled is passed over by the next field of
    // that name.
    mudou = dg::SubstituirPrimeiro(linha, marca, "|" + std::string(ConteudoProcessado)) || mudou;
  }
  if (!mudou) return;
  std::string texto;
  for (const std::string& linha : linhas) texto += linha + "\r";
  ArquivoFormatoTXT = texto;
}

// The closing step of the TXT, to be run after the last field: it cuts off the level anchors that
// gtCampo needs to find its lines.
void TGerador::gtAjustarRegistros(std::string_view ID) {
  if (LayoutArquivoTXT.empty()) return;
  std::vector<std::string> linhas = dg::Linhas(ArquivoFormatoTXT);

  std::vector<std::string> marcas;
  for (const std::string& modelo : LayoutArquivoTXT) {
    std::size_t pos = 0;
    while ((pos = modelo.find('|', pos)) != std::string::npos) {
      const std::size_t fim = modelo.find(dg::kMarca, pos + 1);
      const std::size_t proxima = modelo.find('|', pos + 1);
      if (fim == std::string::npos) break;
      // A mark runs from a '|' to the next separator with no other '|' between them; in "|A|B¨"
      // only "|B¨" is taken.
      if (proxima == std::string::npos || fim < proxima) marcas.push_back(modelo.substr(pos, fim + dg::kMarca.size() - pos));
      pos = pos + 1;
    }
  }

  std::vector<std::string> saida;
  for (std::string linha : linhas) {
    bool intocada = false;
    if (linha.find(dg::kMarca) != std::string::npos)
      for (const std::string& modelo : LayoutArquivoTXT)
        if (modelo == linha) intocada = true;
    // A line still equal to its template received no field at all, so the whole record is left
    // out.
    if (intocada) continue;
    const std::size_t posId = linha.find("^ID^");
    if (posId != std::string::npos && posId > 0) linha.replace(posId, 4, ID);
    // Marks that no field filled become empty columns, which keeps the columns after them in
    // place.
    for (const std::string& m : marcas) dg::SubstituirPrimeiro(linha, m, "|");
    const std::size_t maior = linha.find('>');
    // Drops the level anchor, that is everything up to the first '>'.
    if (maior != std::string::npos) linha = std::string(qv::text::Apara(linha.substr(maior + 1)));
    const std::size_t barra = linha.find('|');
    const std::string ident = linha.substr(0, barra);
    // Record names longer than two characters get their last letter in lower case: "C02A|12"
    // becomes "C02a|12". The part before the first '|' is the name, or the whole line when it has
    // none.
    if (ident.size() > 2 && ident != "NOTA FISCAL") {
      const char ultima = ident.back();
      if ((ultima >= 'A' && ultima <= 'Z') || (ultima >= 'a' && ultima <= 'z'))
        linha[ident.size() - 1] = static_cast<char>(ultima >= 'A' && ultima <= 'Z' ? ultima - 'A' + 'a' : ultima);
    }
    saida.push_back(std::move(linha));
  }
  std::string texto;
  // CR LF goes between records and not after the last one, since SalvarArquivo adds the final one.
  for (std::size_t i = 0; i < saida.size(); ++i) texto += (i ? "\r\n" : "") + saida[i];
  ArquivoFormatoTXT = texto;
}

// The result is never false: a failed write leaves as an exception, translated here so that
// callers need to know only the engine's own type.
bool TGerador::SalvarArquivo(const std::string& CaminhoArquivo, TpcnFormatoGravacao FormatoGravacao) {
  try {
    qv::text::GravaArquivo(CaminhoArquivo, (FormatoGravacao == fgTXT ? ArquivoFormatoTXT : ArquivoFormatoXML) + "\r\n");
  } catch (const qv::text::ErroGravacao& e) {
    throw dfe::EArquivo(e.what());
  }
  return true;
}

}  // namespace dfe
