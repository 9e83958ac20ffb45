#pragma once
// dfeAuxiliar: small routines of the field writer and the tag reader.

#include "engines/core/DFeDateTime.h"

#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>
#include <utility>

// Small routines of the field writer and the tag reader: the text filter and its reverse, zero
// filling, state look-ups, and the UTC offset of written date-times.
namespace dfeAuxiliar {

enum TTimeZoneModoDeteccao : std::uint8_t { tzSistema, tzPCN, tzManual };

// How the UTC offset of written date-times is found. The setters raise std::runtime_error with
// the message of the rule that a manual offset breaks.
class TTimeZoneConf {
 public:
  TTimeZoneModoDeteccao ModoDeteccao() const { return modo_; }
  const std::string& TimeZoneStr() const { return timeZoneStr_; }
  void SetModoDeteccao(TTimeZoneModoDeteccao modo);
  void SetTimeZoneStr(std::string_view valor);
  void Assign(const TTimeZoneConf& origem);

 private:
  TTimeZoneModoDeteccao modo_ = tzSistema;
  std::string timeZoneStr_;
};

// The program-wide setting, created on first use.
TTimeZoneConf& ObterTimeZoneConf();

// Accents folded, XML special characters escaped, blanks collapsed, line breaks replaced, trimmed.
std::string FiltrarTexto(std::string_view texto, bool RetirarEspacos = true, bool RetirarAcentos = true,
                         bool SubstituirQuebrasLinha = true, std::string_view QuebraDeLinha = "|");
// The text without its outer blanks; most have none and are kept as they came, with no copy.
std::string Aparado(std::string texto);
// True when FiltrarTexto would give the text back as it is (most fields of a document).
bool FiltrarTextoMantem(std::string_view texto, bool RetirarEspacos = true, bool RetirarAcentos = true);
// Entities decoded in one pass (so "&amp;lt;" gives "&lt;"); a CDATA block is unwrapped instead.
std::string ReverterFiltroTexto(std::string_view texto);

// Escaping as a table of replacements per byte: text is copied in runs between the bytes that change.
struct Escapes {
  std::string_view troca[256] = {};
  Escapes(std::initializer_list<std::pair<unsigned char, const char*>> pares) {
    for (const auto& [c, r] : pares) troca[c] = r;
  }
};
void Escapar(std::string& s, std::string_view texto, const Escapes& e);

// The five XML special characters as entities.
std::string EscaparXML(std::string_view texto);

// The number in decimal, left-filled with "0", keeping its last `tamanho` characters.
std::string PreencherZeros(std::int64_t numero, int tamanho);
// Left-pads a text with `c` to `tamanho`; a longer text keeps its first `tamanho` characters.
std::string PoeZeros(std::string_view texto, int tamanho, char c = '0');

template <typename T>
T IIf(bool condicao, T verdadeiro, T falso) {
  return condicao ? verdadeiro : falso;
}

// 90 and 91 answer "DF"; a code that fails the state-code check answers the empty text.
std::string CodigoParaUF(int codigo);
// 1-based position of the first occurrence at or after `inicio`, 0 when none.
std::size_t PosicaoAPartirDe(std::string_view sub, std::string_view texto, std::size_t inicio = 1);

// "-03:00" and the like.
std::string FusoHorarioSistema();
// The standard offset of a state; an unknown state raises.
std::string FusoHorarioUF(std::string_view UF);
// The offset that the setting gives for a state (empty, "90" and "91" count as "DF").
std::string FusoHorario(std::string_view UF, const TTimeZoneConf& conf);
// "YYYY-MM-DDThh:nn:ss" followed by the offset of FusoHorario.
std::string DataHoraComFuso(dfe::TDateTime dataHora, std::string_view UF, const TTimeZoneConf& conf);
// The date and time now on the legal clock of a state (the offset of FusoHorarioUF), read from the
// UTC clock: a machine kept in UTC, or in another state's zone, stamps what the state's clock
// reads. Empty or unknown state: the machine's own clock.
dfe::TDateTime AgoraNaUF(std::string_view UF);

}  // namespace dfeAuxiliar

#include "engines/core/DFeUtil.h"

namespace dfeAuxiliar {
// The access-key routines, shared with the document utilities.
using DFeUtil::CalcularDigitoChave;
using DFeUtil::EhNumero;
using DFeUtil::ExtrairCNPJCPFChaveAcesso;
using DFeUtil::ExtrairModeloChaveAcesso;
using DFeUtil::ExtrairSerieChaveAcesso;
using DFeUtil::ExtrairTipoEmissaoChaveAcesso;
using DFeUtil::ValidarAAMM;
using DFeUtil::ValidarChave;
using DFeUtil::ValidarCNPJ;
using DFeUtil::ValidarCodigoUF;
using DFeUtil::ValidarCPF;
}  // namespace dfeAuxiliar
