/*
 * Converts between the raw text of XML nodes and typed values, and cleans or escapes XML held as
 * plain strings. ObterConteudoTag is the centre: it trims a node's text and picks a conversion by
 * field kind, passing dates to LerDataHora and times to LerHora. Empty content gives the empty or
 * zero value of its kind; malformed numbers also become zero, while malformed dates and hours
 * raise dfe::EConversao. The code-table functions walk two parallel lists, and the clean-up
 * functions are chains of plain text replacements in which the order matters. Nothing here keeps
 * state between calls.
 */
#include "engines/core/comp/XmlBase.h"

#include "engines/core/DFeAuxiliar.h"
#include "engines/core/DFeDateTime.h"
#include "engines/core/DFeException.h"
#include "engines/core/comp/XmlDocument.h"
#include "platform/text/Texto.h"

#include <charconv>
#include <limits>

namespace XmlBase {

namespace detail_xmlbase {

// Takes the text by value and returns it, so calls can be nested and the caller's string stays
// unchanged.
std::string Substituir(std::string s, std::string_view de, std::string_view para) {
  qv::text::TrocaTodos(s, de, para);
  return s;
}

// The whole text must be a number: "12" passes, while "", "1x" and " 1" fail. On failure v may
// already hold the leading digits, so callers must not use it.
bool Inteiro(std::string_view s, int& v) {
  const auto r = std::from_chars(s.data(), s.data() + s.size(), v);
  return !s.empty() && r.ec == std::errc() && r.ptr == s.data() + s.size();
}

// "hh:nn:ss" or "hhnnss"; seconds that do not convert count as 0.
dfe::TDateTime LerHora(std::string_view c, bool comDoisPontos) {
  // Distance from the hour to the minutes and from the minutes to the seconds: 3 puts them at 3
  // and 6 in "10:20:30", 2 puts them at 2 and 4 in "102030". Hour and minutes are required;
  // seconds may be absent.
  const std::size_t passo = comDoisPontos ? 3 : 2;
  int h = 0, n = 0, s = 0;
  if (c.size() < passo + 2 || !Inteiro(c.substr(0, 2), h) || !Inteiro(c.substr(passo, 2), n))
    throw dfe::EConversao("'" + std::string(c) + "' não é uma hora válida");
  // The reset is needed because "1x" fails in Inteiro but leaves 1 in s.
  if (c.size() >= 2 * passo + 2 && !Inteiro(c.substr(2 * passo, 2), s)) s = 0;
  return dfe::EncodeTime(h, n, s);
}

}  // namespace detail_xmlbase

using namespace detail_xmlbase;

dfe::TDateTime LerDataHora(std::string_view texto, std::string_view padrao) {
  std::string t = std::string(qv::text::Apara(texto));
  // Quotes the text as it was received, before trimming.
  const auto erro = [&]() { return dfe::EConversao("'" + std::string(texto) + "' não é uma data válida"); };
  if (t.empty()) return 0;
  // The day starts at 1 so that the six-digit form, which has none, means the first of the month:
  // "202405" is 1 May 2024.
  int ano = 0, mes = 0, dia = 1;
  std::string resto;
  const bool soDigitos = t.find_first_not_of("0123456789") == std::string::npos;
  // Compact forms are always read year first, whatever padrao says.
  if (soDigitos && (t.size() == 8 || t.size() == 6)) {
    if (!Inteiro(std::string_view(t).substr(0, 4), ano) || !Inteiro(std::string_view(t).substr(4, 2), mes)) throw erro();
    if (t.size() == 8 && !Inteiro(std::string_view(t).substr(6, 2), dia)) throw erro();
  } else {
    // Fields are cut by position and the separators between them aren't checked, so "2024-05-17"
    // and "2024/05/17" read alike. That needs two-digit days and months, hence the minimum of 10
    // characters.
    if (t.size() < 10) throw erro();
    const std::string d = t.substr(0, 10);
    resto = t.substr(10);
    std::string_view a, m, di;
    if (padrao.starts_with("YYYY")) {
      a = std::string_view(d).substr(0, 4);
      m = std::string_view(d).substr(5, 2);
      di = std::string_view(d).substr(8, 2);
    } else if (padrao.starts_with("DD")) {
      di = std::string_view(d).substr(0, 2);
      m = std::string_view(d).substr(3, 2);
      a = std::string_view(d).substr(6, 4);
    } else {
      m = std::string_view(d).substr(0, 2);
      di = std::string_view(d).substr(3, 2);
      a = std::string_view(d).substr(6, 4);
    }
    if (!Inteiro(a, ano) || !Inteiro(m, mes) || !Inteiro(di, dia)) throw erro();
  }
  // Must come before TryEncodeDate, so that "0000-00-00" counts as no date instead of raising an
  // error for month 0.
  if (ano == 0) return 0;
  dfe::TDateTime v = 0;
  if (!dfe::TryEncodeDate(ano, mes, dia, v)) throw erro();
  if (!resto.empty() && (resto[0] == 'T' || resto[0] == ' ')) {
    // The search for the end starts at index 8, just past the seconds: "10:20:30.5-03:00" is cut
    // at the "." and leaves "10:20:30". A time shorter than 8 characters is kept whole.
    std::string hora = resto.substr(1);
    // The offset or "Z" after the time and fractional seconds are dropped.
    const auto fimHora = hora.find_first_of("Z+-.", 8 <= hora.size() ? 8 : hora.size());
    if (fimHora != std::string::npos) hora = hora.substr(0, fimHora);
    // A remainder under five characters can't hold hour and minutes, so the date stands alone.
    if (hora.size() >= 5) v += LerHora(hora, true);
  }
  return v;
}

dfe::Variant ObterConteudoTag(const TXmlNode* node, TTipoCampo Tipo) {
  using enum TTipoCampo;
  // A null node is treated like an empty one, so callers can pass the result of a failed search
  // directly.
  const std::string c = node ? std::string(qv::text::Apara(node->Content())) : std::string();
  const bool floatIsInt = node ? node->FloatIsIntString : false;
  switch (Tipo) {
    case tcStr:
    case tcEsp:
    case tcStrOrig:
    case tcNumStr: return dfe::Variant(c);
    case tcInt:
    case tcInt64: {
      if (c.empty()) return dfe::Variant(0);
      // Other characters are dropped before converting, so "1.234" gives 1234. Text without
      // digits, or a number too large for 64 bits, gives 0.
      const std::string d = qv::text::SoDigitos(c);
      long long v = 0;
      const auto r = std::from_chars(d.data(), d.data() + d.size(), v);
      if (d.empty() || r.ec != std::errc()) return dfe::Variant(0);
      // A value above 2147483647 gives 0 for tcInt; tcInt64 lets it through.
      if (Tipo == tcInt && v > std::numeric_limits<int>::max()) return dfe::Variant(0);
      return dfe::Variant(v);
    }
    case tcDe2:
    case tcDe3:
    case tcDe4:
    case tcDe5:
    case tcDe6:
    case tcDe7:
    case tcDe8:
    case tcDe10: {
      // Indexed by distance from tcDe2, so it must follow the order of the enumerators: tcDe10 is
      // the eighth and picks 10. A decimal kind inserted in the enum needs its entry at the same
      // position here.
      static constexpr int kCasas[] = {2, 3, 4, 5, 6, 7, 8, 10};
      const int casas = kCasas[static_cast<int>(Tipo) - static_cast<int>(tcDe2)];
      if (c.empty()) return dfe::Escalado(0, casas);
      // The text is a whole number without a separator, and its places come from the field kind:
      // "1234" in a tcDe2 field is passed on as 1234 with 2 places.
      if (floatIsInt) {
        long long v = 0;
        const auto r = std::from_chars(c.data(), c.data() + c.size(), v);
        if (r.ec != std::errc() || r.ptr != c.data() + c.size()) return dfe::Escalado(0, casas);
        return dfe::Escalado(v, casas);
      }
      std::string n = c;
      // The last separator is taken as the decimal one and the earlier ones are dropped, so
      // "1.234,56" and "1,234.56" both become 1234.56. A lone separator is therefore decimal:
      // "1.234" is a little over one.
      const auto ultimo = n.find_last_of(".,");
      std::string limpo;
      for (std::size_t i = 0; i < n.size(); ++i) {
        if (n[i] == '.' || n[i] == ',') {
          if (i == ultimo) limpo += '.';
        } else {
          limpo += n[i];
        }
      }
      double v = 0;
      const auto r = std::from_chars(limpo.data(), limpo.data() + limpo.size(), v);
      if (r.ec != std::errc() || r.ptr != limpo.data() + limpo.size()) return dfe::Escalado(0, casas);
      return dfe::Variant(v);
    }
    case tcDat:
    case tcDatHor:
    case tcDatCFe:
    case tcDatHorCFe: return dfe::Data(c.empty() ? 0 : LerDataHora(c, "YYYY/MM/DD"));
    case tcDatVcto: return dfe::Data(c.empty() ? 0 : LerDataHora(c, "DD/MM/YYYY"));
    case tcDatUSA: return dfe::Data(c.empty() ? 0 : LerDataHora(c, "MM/DD/YYYY"));
    case tcHor: return dfe::Data(c.empty() ? 0 : LerHora(c, true));
    case tcHorCFe: return dfe::Data(c.empty() ? 0 : LerHora(c, false));
    case tcBool: return dfe::Variant(!c.empty() && NormalizarBoolStr(c) == "True");
  }
  // Reached only when Tipo holds a number outside the enumerators.
  throw std::runtime_error("Node <" + (node ? node->Name() : std::string()) + "> com conteúdo inválido. " + c);
}

std::string ObterConteudoAtributo(const TXmlAttribute* atributo) {
  return atributo ? std::string(qv::text::Apara(atributo->Content())) : std::string();
}

int StrToEnumerado(bool& ok, std::string_view s, std::span<const std::string_view> codigos,
                   std::span<const int> valores) {
  // Compares without regard to case. Without a match, ok is false and the first value is returned,
  // so ok must be checked to tell a default from a real hit. If a code is repeated, its last entry
  // wins.
  const std::string alvo = qv::text::Maiusculas(s);
  ok = false;
  int r = valores.empty() ? 0 : valores[0];
  for (std::size_t i = 0; i < codigos.size() && i < valores.size(); ++i)
    if (qv::text::Maiusculas(codigos[i]) == alvo) {
      ok = true;
      r = valores[i];
    }
  return r;
}

std::string EnumeradoToStr(int t, std::span<const std::string_view> codigos, std::span<const int> valores) {
  // Unknown values give an empty text. When one value has several codes, the last is written.
  std::string r;
  for (std::size_t i = 0; i < codigos.size() && i < valores.size(); ++i)
    if (valores[i] == t) r = std::string(codigos[i]);
  return r;
}

std::string TipoAmbienteToStr(TTipoAmbiente t) { return t == TTipoAmbiente::taProducao ? "1" : "2"; }

TTipoAmbiente StrToTipoAmbiente(bool& ok, std::string_view s) {
  // Any other text sets ok to false and still returns taProducao.
  ok = s == "1" || s == "2";
  return s == "2" ? TTipoAmbiente::taHomologacao : TTipoAmbiente::taProducao;
}

std::string NormalizarBoolStr(std::string_view s) {
  return qv::text::Maiusculas(s) == "TRUE" ? "True" : "False";
}

std::string RemoverEspacosEntreTags(std::string_view s) {
  std::string r;
  for (char c : s)
    if (c != '\r' && c != '\n') r += c;
  // One replacement can leave a new blank next to a tag, so the rounds go on until nothing
  // changes. Blanks at the edges of a text value touch a tag as well and are removed with the
  // rest.
  std::string antes;
  do {
    antes = r;
    r = Substituir(r, " <", "<");
    r = Substituir(r, "> ", ">");
  } while (r != antes);
  return r;
}

// A document carried as an element's text: "&" goes too, so that the reader's parser gives back exactly the
// document that was written (and signed), its own "&amp;" included.
std::string EscaparTags(std::string_view s) {
  // "&" must be replaced first; done later, it would escape the "&" of the "&lt;" and "&gt;" just
  // produced.
  return Substituir(Substituir(Substituir(std::string(s), "&", "&amp;"), "<", "&lt;"), ">", "&gt;");
}

std::string RestaurarTags(std::string_view s) {
  return Substituir(Substituir(Substituir(std::string(s), "&lt;", "<"), "&gt;", ">"), "&quot;", "\"");
}

// A "]]>" inside the text would end the section early: it is split across two sections, so the text
// reads back whole.
std::string IncluirCDATA(std::string_view s) {
  return "<![CDATA[" + Substituir(std::string(s), "]]>", "]]]]><![CDATA[>") + "]]>";
}

std::string RemoverCDATA(std::string_view s) { return Substituir(Substituir(std::string(s), "<![CDATA[", ""), "]]>", ""); }

std::string RemoverPrefixos(std::string_view s, std::span<const std::string_view> prefixos) {
  // The prefixes must include their colon. Opening and closing tags need separate replacements, as
  // the "/" stands between the bracket and the prefix. Namespace declarations are left in place.
  std::string r(s);
  for (auto p : prefixos) {
    r = Substituir(r, "<" + std::string(p), "<");
    r = Substituir(r, "</" + std::string(p), "</");
  }
  return r;
}

std::string RemoverPrefixosDesnecessarios(std::string_view s) {
  static constexpr std::string_view kPrefixos[] = {"ns1:", "ns2:", "ns3:", "ns4:", "ns5:",
                                                   "tc:",  "ii:",  "p1:",  "nfse:", "m:"};
  return RemoverPrefixos(s, kPrefixos);
}

std::string RemoverCaracteresDesnecessarios(std::string_view s) {
  // Line breaks go first so that a break tag split over two lines is still recognised by the
  // replacements that follow.
  std::string r = Substituir(std::string(s), "\n", "");
  r = Substituir(r, "<br >", ";");
  r = Substituir(r, "<br>", ";");
  for (std::string_view x : {"&#xD;", "&#xd;", "&amp;lt;", "&amp;gt;", "&#13;", "\t", "\n", "\r"})
    r = Substituir(r, x, "");
  return r;
}

std::string FiltrarTexto(bool RetirarEspacos, std::string_view texto, bool RetirarAcentos, bool SubstituirQuebrasLinha,
                         std::string_view QuebraDeLinha) {
  // The argument order differs: here RetirarEspacos comes before the text, there after it. Both
  // are convertible types or neighbouring flags, so check the positions when changing either.
  return dfeAuxiliar::FiltrarTexto(texto, RetirarEspacos, RetirarAcentos, SubstituirQuebrasLinha, QuebraDeLinha);
}

}  // namespace XmlBase
