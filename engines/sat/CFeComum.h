#pragma once
// What the sale and the cancellation CF-e share: the text they read and keep, their files, the
// device's signature block and the tax authority's observations. Internal to the SAT engine.

#include "engines/core/Gerador.h"
#include "engines/core/Leitor.h"
#include "engines/core/ssl/Signature.h"
#include "platform/data/Currency.h"

#include <cstdint>
#include <string>
#include <string_view>

namespace sat {

using namespace dfeConversao;

namespace comum {

// One row of a layout table: what the field writer needs to format and check a field.
struct Campo {
  TpcnTipoCampo tipo;
  const char* id;
  const char* tag;
  std::int16_t min, max, ocorrencias;
  const char* descricao;
};
// One field of the table through the field writer.
void W(TGerador& g, const Campo& c, const dfe::Variant& valor, bool parse = true);

// A layout version given in hundredths (8 is 0.08).
inline qv::data::Currency Centesimos(int n) { return qv::data::Currency::FromRaw(static_cast<std::int64_t>(n) * 100); }
// A version attribute: two decimals, "." as the mark.
std::string Versao2(qv::data::Currency v);

// The device and older tools send either UTF-8 (declared in the first characters) or Windows-1252;
// the model reads UTF-8. The code page is fixed: the process locale never decides it.
std::string TextoParaLeitura(std::string_view AValue);

// Upper-cased, without any "CFE": the key's digits.
std::string IdSemPrefixo(std::string_view Id);

// The device keeps a state registration as digits padded with blanks to twelve places.
std::string IEComBrancos(std::string_view IE);

// The enveloped RSA-SHA256 block of a SAT device, with the values the document was signed with.
void GerarAssinatura(TGerador& g, const TSignature& s);
// The signature's reference, digest, value and certificate, from anywhere in the text.
void LerAssinatura(TLeitor& l, TSignature& s);

struct IdsObsFisco {
  const char* grupo;  // the list, for "more than 10"
  const char* obs;    // each observation
  const char* campo;  // its xCampo attribute
  const char* texto;  // its xTexto
};
// Every item is written, even past the ten the layout allows; the excess is an alert.
template <class Lista>
void GerarObsFisco(TGerador& g, const Lista& lista, const IdsObsFisco& ids);
void GerarUmaObsFisco(TGerador& g, const std::string& xCampo, const std::string& xTexto, const IdsObsFisco& ids);
void AlertaMaisDeDezObs(TGerador& g, const IdsObsFisco& ids);

template <class Lista>
void GerarObsFisco(TGerador& g, const Lista& lista, const IdsObsFisco& ids) {
  if (lista.Count() > 10) AlertaMaisDeDezObs(g, ids);
  for (int i = 0; i < lista.Count(); ++i) GerarUmaObsFisco(g, lista[i].xCampo, lista[i].xTexto, ids);
}

}  // namespace comum
}  // namespace sat
