/*
 * Turns document text, numbers and times into the form a document is written in, and turns escaped
 * text back into plain text. On the way out FiltrarTexto first asks FiltrarTextoMantem whether the
 * text can pass as it is, and otherwise strips accents, escapes, joins blanks, replaces line
 * breaks and trims, in that order. ReverterFiltroTexto undoes the escaping and the CDATA wrapping.
 * Time offsets travel as text such as "-03:00": a TTimeZoneConf decides whether the offset comes
 * from the system, the state or a manual value, and DataHoraComFuso appends it to the formatted
 * moment.
 */
#include "engines/core/DFeAuxiliar.h"

#include "engines/core/DFeConversao.h"
#include "engines/core/DFeDateTime.h"
#include "engines/core/DFeException.h"
#include "platform/data/Relogio.h"
#include "platform/text/Texto.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <chrono>
#include <ctime>
#include <memory>
#include <mutex>
#include <stdexcept>

namespace dfeAuxiliar {

namespace detail_auxiliar {

// Appends the code point in one to four UTF-8 bytes: the first byte carries the length mark and
// the high bits, each later one six bits under 0x80. U+00E7 gives 0xC3 0xA7. No upper limit is
// tested here, so the caller must refuse values above 0x10FFFF.
void AcrescentarUTF8(std::string& s, unsigned long cp) {
  if (cp < 0x80) {
    s += static_cast<char>(cp);
  } else if (cp < 0x800) {
    s += static_cast<char>(0xC0 | (cp >> 6));
    s += static_cast<char>(0x80 | (cp & 0x3F));
  } else if (cp < 0x10000) {
    s += static_cast<char>(0xE0 | (cp >> 12));
    s += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
    s += static_cast<char>(0x80 | (cp & 0x3F));
  } else {
    s += static_cast<char>(0xF0 | (cp >> 18));
    s += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
    s += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
    s += static_cast<char>(0x80 | (cp & 0x3F));
  }
}

// The sign is taken before the division because -30 / 60 is 0 and would lose it: -30 gives
// "-00:30", -180 gives "-03:00". AgoraNaUF reads the digits back by position, so this layout must
// not change.
std::string FusoDeMinutos(long minutos) {
  const char sinal = minutos < 0 ? '-' : '+';
  if (minutos < 0) minutos = -minutos;
  char buf[32];
  std::snprintf(buf, sizeof buf, "%c%02ld:%02ld", sinal, minutos / 60, minutos % 60);
  return buf;
}

// Succeeds when the number uses up the whole view: "3x" stops at the x and is refused. The width
// of two comes from the slices the caller cuts, not from a test here.
bool LerDoisDigitos(std::string_view s, int& out) {
  auto res = std::from_chars(s.data(), s.data() + s.size(), out);
  return res.ec == std::errc() && res.ptr == s.data() + s.size();
}

}  // namespace detail_auxiliar

// Copies whole runs between replaced characters instead of byte by byte. For "A&B" it appends "A",
// then "&amp;", then the tail "B". An empty table entry means the byte stays as it is. The text
// must not be a view into s, since appending may move the buffer of s.
void Escapar(std::string& s, std::string_view texto, const Escapes& e) {
  const char* inicio = texto.data();
  const char* fim = inicio + texto.size();
  for (const char* c = inicio; c < fim; ++c) {
    const std::string_view r = e.troca[static_cast<unsigned char>(*c)];
    if (r.empty()) continue;
    s.append(inicio, static_cast<std::size_t>(c - inicio));
    s.append(r);
    inicio = c + 1;
  }
  s.append(inicio, static_cast<std::size_t>(fim - inicio));
}

std::string EscaparXML(std::string_view texto) {
  static const Escapes kXml{{'&', "&amp;"}, {'<', "&lt;"}, {'>', "&gt;"}, {'"', "&quot;"}, {'\'', "&#39;"}};
  std::string r;
  r.reserve(texto.size() + 16);
  Escapar(r, texto, kXml);
  return r;
}

std::string Aparado(std::string texto) {
  const std::string_view aparado = qv::text::Apara(texto);
  // Equal sizes mean nothing was trimmed, so the string is handed back without a second copy.
  if (aparado.size() == texto.size()) return texto;
  return std::string(aparado);
}

// Nothing to escape, no accent to take off, no line break or control character, no run of blanks
// to join and nothing to trim. Most fields of a document are such, and the writer filters every one.
bool FiltrarTextoMantem(std::string_view texto, bool RetirarEspacos, bool RetirarAcentosFlag) {
  // An empty text also answers false; the caller's full path then yields an empty string.
  if (texto.empty() || texto.front() == ' ' || texto.back() == ' ') return false;
  // What stops a text, by byte: 1 always, 2 when accents are taken off, 4 the blank (a run of two
  // is joined when blanks are).
  static const auto kParada = [] {
    std::array<unsigned char, 256> t{};
    for (int c = 0; c < ' '; ++c) t[static_cast<std::size_t>(c)] = 1;
    for (unsigned char c : {'&', '<', '>', '"', '\''}) t[c] = 1;
    // 0xC3 is the UTF-8 lead byte of U+00C0 to U+00FF, where the accented Latin-1 letters are.
    t[0xC3] = 2;
    t[' '] = 4;
    return t;
  }();
  // Classes that were not asked for are masked to 0 and so count as ordinary bytes: without
  // RetirarEspacos, "A  B" passes whole.
  const unsigned char mascara = static_cast<unsigned char>(1 | (RetirarAcentosFlag ? 2 : 0) | (RetirarEspacos ? 4 : 0));
  bool branco = false;
  for (char ch : texto) {
    const unsigned char p = kParada[static_cast<unsigned char>(ch)] & mascara;
    if (p == 0) {
      branco = false;
      continue;
    }
    // A single blank is let through and remembered; a second one right after it, or a byte of
    // another class, needs the full path.
    if (p != 4 || branco) return false;
    branco = true;
  }
  return true;
}

std::string FiltrarTexto(std::string_view texto, bool RetirarEspacos, bool RetirarAcentosFlag,
                         bool SubstituirQuebrasLinha, std::string_view QuebraDeLinha) {
  if (FiltrarTextoMantem(texto, RetirarEspacos, RetirarAcentosFlag)) return std::string(texto);
  // Each step runs only where it has something to change: a field that is only to be escaped
  // ("& CIA") is not copied five times.
  const bool acentos = RetirarAcentosFlag && std::any_of(texto.begin(), texto.end(), [](char c) {
                         return static_cast<unsigned char>(c) >= 0x80;
                       });
  std::string r = acentos ? qv::text::RetirarAcentos(texto) : std::string(texto);
  // What the other steps have to do, seen in one pass.
  bool escapar = false, brancos = false, quebras = false;
  for (std::size_t i = 0; i < r.size(); ++i) {
    switch (r[i]) {
      case '&': case '<': case '>': case '"': case '\'': escapar = true; break;
      case ' ': brancos = brancos || (i + 1 < r.size() && r[i + 1] == ' '); break;
      case '\r': case '\n': quebras = true; break;
      default: break;
    }
  }
  // Escaping comes before the line breaks are replaced, so markup in QuebraDeLinha, such as
  // "<br>", reaches the result unescaped.
  if (escapar) r = EscaparXML(r);
  if (RetirarEspacos && brancos) {
    std::string t;
    t.reserve(r.size());
    for (char c : r)
      if (!(c == ' ' && !t.empty() && t.back() == ' ')) t += c;
    r = std::move(t);
  }
  // A text that trims to nothing skips this step; otherwise its breaks would turn into visible
  // separators.
  if (SubstituirQuebrasLinha && quebras && !qv::text::Apara(r).empty()) {
    std::string t;
    t.reserve(r.size());
    for (std::size_t i = 0; i < r.size(); ++i) {
      if (r[i] == '\r') {
        // A CR LF pair counts as one break and a lone CR as one too: "A\r\nB\rC" becomes
        // "A\nB\nC", and with "|" as separator "A|B|C".
        if (i + 1 < r.size() && r[i + 1] == '\n') ++i;
        t += '\n';
      } else {
        t += r[i];
      }
    }
    if (QuebraDeLinha != "\n") {
      r.clear();
      for (char c : t) {
        if (c == '\n') r += QuebraDeLinha;
        else r += c;
      }
    } else {
      r = std::move(t);
    }
  }
  return Aparado(std::move(r));
}

std::string ReverterFiltroTexto(std::string_view texto) {
  // CDATA content is literal, so the markers are cut out and references inside it stay undecoded.
  // The 9 and the 3 are the lengths of the two markers.
  const std::size_t cdata = texto.find("<![CDATA[");
  if (cdata != std::string_view::npos) {
    std::string r(texto);
    r.erase(cdata, 9);
    const std::size_t fim = r.find("]]>");
    if (fim != std::string::npos) r.erase(fim, 3);
    return std::string(qv::text::Apara(r));
  }
  // One pass: what a reference decodes to is never decoded again ("&amp;lt;" reads "&lt;").
  std::string r;
  r.reserve(texto.size());
  for (std::size_t i = 0; i < texto.size();) {
    if (texto[i] != '&') {
      r += texto[i++];
      continue;
    }
    const std::string_view resto = texto.substr(i);
    struct Entidade {
      std::string_view nome;
      char c;
    };
    static constexpr Entidade kEntidades[] = {
        {"&amp;", '&'}, {"&lt;", '<'}, {"&gt;", '>'}, {"&quot;", '"'}, {"&#39;", '\''}};
    bool feito = false;
    for (const Entidade& e : kEntidades)
      if (resto.substr(0, e.nome.size()) == e.nome) {
        r += e.c;
        i += e.nome.size();
        feito = true;
        break;
      }
    if (feito) continue;
    // Numeric references are decoded in hexadecimal form; of the decimal ones just "&#39;" is
    // known, through the table above, and "&#65;" stays as text.
    if (resto.size() > 3 && (resto.substr(0, 3) == "&#x" || resto.substr(0, 3) == "&#X")) {
      const std::size_t pv = resto.find(';');
      if (pv != std::string_view::npos && pv > 3) {
        unsigned long cp = 0;
        const std::string_view hex = resto.substr(3, pv - 3);
        auto res = std::from_chars(hex.data(), hex.data() + hex.size(), cp, 16);
        // The digits must fill everything up to the semicolon and give a code point from 1 to
        // 0x10FFFF. For "&#x41;" pv is 5, 'A' is appended and i moves on by 6.
        if (res.ec == std::errc() && res.ptr == hex.data() + hex.size() && cp > 0 && cp <= 0x10FFFF) {
          detail_auxiliar::AcrescentarUTF8(r, cp);
          i += pv + 1;
          continue;
        }
      }
    }
    // An ampersand that opens no known reference is kept as a plain character, and reading goes on
    // right after it.
    r += texto[i++];
  }
  return std::string(qv::text::Apara(r));
}

// Keeps the last digits when the number is too long: width 3 gives "007" for 7 and "234" for 1234.
std::string PreencherZeros(std::int64_t numero, int tamanho) {
  std::string s = std::to_string(numero);
  if (tamanho <= 0) return {};
  if (static_cast<int>(s.size()) < tamanho) s.insert(0, static_cast<std::size_t>(tamanho) - s.size(), '0');
  return s.substr(s.size() - static_cast<std::size_t>(tamanho));
}

// Unlike PreencherZeros, a text that is too long keeps its beginning: "1234" at width 3 gives
// "123".
std::string PoeZeros(std::string_view texto, int tamanho, char c) {
  if (tamanho <= 0) return {};
  std::string s(texto);
  if (static_cast<int>(s.size()) >= tamanho) return s.substr(0, static_cast<std::size_t>(tamanho));
  s.insert(0, static_cast<std::size_t>(tamanho) - s.size(), c);
  return s;
}

std::string CodigoParaUF(int codigo) {
  // 90 and 91 pass ValidarCodigoUF too, so they are answered here before the table look-up; an
  // unknown code gives an empty string.
  if (codigo == 90 || codigo == 91) return "DF";
  if (!DFeUtil::ValidarCodigoUF(codigo)) return {};
  return dfeConversao::CUFtoUF(codigo);
}

// Positions count from 1 and 0 means not found: "b" in "abcb" from position 3 gives 4.
std::size_t PosicaoAPartirDe(std::string_view sub, std::string_view texto, std::size_t inicio) {
  if (inicio < 1) inicio = 1;
  if (inicio > texto.size() + 1) return 0;
  const std::size_t p = texto.find(sub, inicio - 1);
  return p == std::string_view::npos ? 0 : p + 1;
}

std::string FusoHorarioSistema() {
  const std::time_t agora = std::time(nullptr);
  std::tm local{};
  localtime_r(&agora, &local);
  // tm_gmtoff is in seconds east of UTC, hence the division to get minutes.
  return detail_auxiliar::FusoDeMinutos(local.tm_gmtoff / 60);
}

std::string FusoHorarioUF(std::string_view UF) {
  const auto minutos = qv::data::FusoDaUF(UF);
  // A wrong state would silently stamp the document with another state's time.
  if (!minutos) throw EDFeException("UF inválida: " + std::string(UF));
  return detail_auxiliar::FusoDeMinutos(*minutos);
}

std::string FusoHorario(std::string_view UF, const TTimeZoneConf& conf) {
  switch (conf.ModoDeteccao()) {
    // A manual mode with no text falls back to the system's offset, so the result is not left
    // without one.
    case tzManual: return conf.TimeZoneStr().empty() ? FusoHorarioSistema() : conf.TimeZoneStr();
    case tzPCN: return FusoHorarioUF(UF.empty() || UF == "90" || UF == "91" ? std::string_view("DF") : UF);
    case tzSistema: break;
  }
  return FusoHorarioSistema();
}

std::string DataHoraComFuso(dfe::TDateTime dataHora, std::string_view UF, const TTimeZoneConf& conf) {
  return dfe::FormatDateTime("yyyy-mm-ddThh:nn:ss", dataHora) + FusoHorario(UF, conf);
}

dfe::TDateTime AgoraNaUF(std::string_view UF) {
  // An empty or unknown state gets dfe::Agora() here, so FusoHorarioUF is not reached with a name
  // it would throw on.
  if (UF.empty() || dfeConversao::UFtoCUF(UF) < 0) return dfe::Agora();
  const std::string fuso = FusoHorarioUF(UF);
  const int horas = (fuso[1] - '0') * 10 + (fuso[2] - '0');
  const int minutos = (fuso[4] - '0') * 10 + (fuso[5] - '0');
  // The sign covers hours and minutes together: "-03:00" gives -180 minutes, or -10800000 ms, an
  // eighth of a day back from UTC.
  const std::int64_t deslocamento = (fuso[0] == '-' ? -1 : 1) * (horas * 60 + minutos) * 60000LL;
  const std::int64_t ms = std::chrono::duration_cast<std::chrono::milliseconds>(
                              std::chrono::system_clock::now().time_since_epoch())
                              .count();
  // 1970-01-01 is day 25569 of the date serial.
  constexpr double kEpoca = 25569.0;
  return kEpoca + static_cast<double>(ms + deslocamento) / 86400000.0;
}

// The offset text belongs to the manual mode: leaving it clears the text, and entering it with
// none takes the system's current offset. Setting the same mode again changes nothing.
void TTimeZoneConf::SetModoDeteccao(TTimeZoneModoDeteccao modo) {
  if (modo == modo_) return;
  modo_ = modo;
  if (modo_ != tzManual)
    timeZoneStr_.clear();
  else if (timeZoneStr_.empty())
    timeZoneStr_ = FusoHorarioSistema();
}

void TTimeZoneConf::SetTimeZoneStr(std::string_view valor) {
  if (valor == timeZoneStr_) return;
  // Outside the manual mode the value is dropped without an error, so SetModoDeteccao(tzManual)
  // must come first.
  if (modo_ != tzManual) {
    timeZoneStr_.clear();
    return;
  }
  if (qv::text::Apara(valor).empty()) {
    timeZoneStr_ = FusoHorarioSistema();
    return;
  }
  // The length is tested first because the tests below index up to the sixth character. The value
  // is stored after the last test, so a refused one leaves the old offset in place.
  if (valor.size() != 6) throw std::runtime_error("Tamanho de TimeZone deve ser 6. Ex: -03:00");
  if (valor[0] != '+' && valor[0] != '-')
    throw std::runtime_error("Primeiro caractere deve ser \"+,-\". Ex: -03:00");
  if (valor[3] != ':') throw std::runtime_error("Quarto caractere deve ser \":\". Ex: -03:00");
  int horas = 0, minutos = 0;
  const bool horaOk = detail_auxiliar::LerDoisDigitos(valor.substr(1, 2), horas);
  // The sign is applied before the range test because the limits differ by side: "+14:00" is
  // accepted, "-12:00" is refused.
  if (valor[0] == '-') horas = -horas;
  if (!horaOk || horas < -11 || horas > 14) throw std::runtime_error("Hora deve estar entre -11 a +14. Ex: -03:00");
  if (!detail_auxiliar::LerDoisDigitos(valor.substr(4, 2), minutos) || minutos < 0 || minutos > 59)
    throw std::runtime_error("Minuto deve estar entre 0 a 59. Ex: -03:00");
  timeZoneStr_ = std::string(valor);
}

void TTimeZoneConf::Assign(const TTimeZoneConf& origem) {
  modo_ = origem.modo_;
  timeZoneStr_ = origem.timeZoneStr_;
}

// Returns one instance by reference, created on the first call, so a change made through it is
// seen by every later caller.
TTimeZoneConf& ObterTimeZoneConf() {
  static TTimeZoneConf conf;
  return conf;
}

}  // namespace dfeAuxiliar

// The state codes are the auxiliary routines' table; the utilities' name for the check is defined here so
// that the look-ups above need nothing of the utilities.
namespace DFeUtil {

bool ValidarCodigoUF(int codigo) {
  if (codigo == 90 || codigo == 91) return true;
  return std::any_of(std::begin(dfeConversao::TabelaUF), std::end(dfeConversao::TabelaUF),
                     [&](const dfeConversao::UFLinha& l) { return l.codigo == codigo; });
}

}  // namespace DFeUtil
