#pragma once
// What the units of the systems with documents of their own share: a layout is an element table written row
// by row through the engine's field writer (so every element gets the writer's checks and alerts), with
// hooks for an occurrence or a presence the note decides; a reader is an element -> setter table; a request
// text the unit builds by hand comes from a small template whose every value is XML-escaped (URL parts go
// through the platform's urlEncode).
//
// Promises: no value reaches a hand-built request unescaped; a template naming a value nobody gave
// raises (a fault of the unit, never a request sent with a hole in it).

#include "engines/core/DFeVariant.h"
#include "engines/core/comp/XmlBase.h"
#include "engines/core/comp/XmlDocument.h"
#include "engines/core/comp/XmlWriter.h"

#include <cstdint>
#include <initializer_list>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <utility>

namespace qv::data {
class Currency;
}

namespace nfse::provider::proprio {

// One element of a layout. C is what the row takes its value from (the note, one of its items ...).
template <class C>
struct TElemento {
  const char* Tag;
  XmlBase::TTipoCampo Tipo;
  std::int16_t Min, Max;
  std::int16_t Ocorrencia;  // 1 always written, 0 only with a value, -1 never
  dfe::Variant (*Valor)(const C&);
  const char* Descricao = "";
  // When set, the occurrence the context gives replaces Ocorrencia.
  std::int16_t (*OcorrenciaDe)(const C&) = nullptr;
  // When set and false, the row is not written at all.
  bool (*Condicao)(const C&) = nullptr;
};

template <class C>
void EscreverElementos(dfe::TXmlWriter& w, dfe::TXmlNode& pai, const char* Id,
                       std::span<const TElemento<C>> linhas, const C& c) {
  for (const auto& l : linhas) {
    if (l.Condicao && !l.Condicao(c)) continue;
    const std::int16_t ocorrencia = l.OcorrenciaDe ? l.OcorrenciaDe(c) : l.Ocorrencia;
    if (auto no = w.AdicionarCampo(l.Tipo, Id, l.Tag, l.Min, l.Max, ocorrencia, l.Valor(c), l.Descricao))
      pai.AppendChild(std::move(no));
  }
}

// A group element holding the rows.
template <class C>
std::unique_ptr<dfe::TXmlNode> EscreverGrupo(dfe::TXmlWriter& w, const char* Tag, const char* Id,
                                                 std::span<const TElemento<C>> linhas, const C& c) {
  auto grupo = w.CriarElemento(Tag);
  EscreverElementos(w, *grupo, Id, linhas, c);
  return grupo;
}

// One element a reader takes: the setter gets the element's trimmed text.
template <class C>
struct TLeitura {
  const char* Tag;
  void (*Ler)(C&, const std::string&);
};

// The trimmed text of the direct child of that local name (any prefix); empty when there is none.
std::string TextoFilho(dfe::TXmlNode* no, const char* tag);

// The direct child of exactly that name; none under no node.
dfe::TXmlNode* FilhoExato(dfe::TXmlNode* no, const char* tag);

// A date "DD/MM/YYYY" and a time "hh:nn:ss" (what follows a "-" in the time, a zone offset, ignored); no
// date when the text is empty, holds a zero year or does not read.
dfe::TDateTime DataHoraBr(const std::string& data, std::string hora);

// Runs the setter of every row whose element the node holds; a missing element leaves the field as it is.
template <class C>
void LerElementos(dfe::TXmlNode* no, std::span<const TLeitura<C>> linhas, C& c) {
  if (!no) return;
  for (const auto& l : linhas)
    if (no->Childrens().FindAnyNs(l.Tag)) l.Ler(c, TextoFilho(no, l.Tag));
}

// A number written with a comma or a point as its decimal mark ("1.500,25", "1500.25", "1500,25"); zero when
// the text holds no number.
double NumeroDecimal(std::string_view texto);

// An amount written as NumeroDecimal reads it.
qv::data::Currency MoedaDecimal(std::string_view texto);

// The template with every "%Nome%" mark replaced by the XML-escaped value given for that name. Raises
// std::logic_error naming the mark when no value is given for it.
using TValores = std::initializer_list<std::pair<std::string_view, std::string_view>>;
std::string PreencherModelo(std::string_view modelo, TValores valores);

// The letters a service writes as HTML names (and the references "&#39;", "&#45;") become characters; the
// markup's own references stay as they are, as the reply is read as XML afterwards.
std::string DecodificarLetras(std::string texto);

// Every "&" that starts no reference escaped, so that a reply holding a bare one still reads.
std::string EscaparEComercialSolto(const std::string& texto);

// The pieces of the fixed-width texts some systems sign: zeros in front up to n characters, or the character
// given after it, a longer text keeping its first n; an amount as its cents, 15 wide, its sign dropped.
std::string ZerosAEsquerda(const std::string& texto, std::size_t n);
std::string CompletarADireita(const std::string& texto, std::size_t n, char c = ' ');
std::string Centavos15(qv::data::Currency valor);
// A batch header's total: two decimals with ".", no thousands separator, a trailing ".00" taken off.
std::string TotalDoLote(qv::data::Currency valor);
// Without the first XML declaration, wherever it stands (an unwrapped reply brings its own).
std::string SemPrimeiraDeclaracao(std::string texto);

}  // namespace nfse::provider::proprio
