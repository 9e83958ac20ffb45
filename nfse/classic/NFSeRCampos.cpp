// The classic engine's RPS and note reader: its system's rules and the fields it reads as texts, amounts,
// numbers and dates, and the service item read by the system's form. Each system's reader builds on them, and
// the reader that picks the system's on them all.
#include "nfse/classic/NFSeR.h"

#include "engines/core/DFeVariant.h"
#include "nfse/classic/LeituraRegras.h"
#include "nfse/classic/ProvedorTracos.h"
#include "nfse/classic/pnfsConversao.h"
#include "platform/text/Inteiro.h"
#include "platform/text/Texto.h"

#include <string>

namespace nfse::classic {

using dfeConversao::tcDat;
using dfeConversao::tcDatHor;
using dfeConversao::tcDe2;
using dfeConversao::tcDe3;
using dfeConversao::tcStr;

namespace lr = leitura;

const ProvedorTracos& TNFSeR::Regras() const { return Tracos(Provedor); }

// True when the group has text. A successful call also leaves the reader inside that group, so the
// field readers below then take their values from it; item is the occurrence of a repeated group,
// counted by callers from 1.
bool TNFSeR::Extrai(int nivel, std::string_view tag, int item) { return !Leitor.rExtrai(nivel, tag, {}, item).empty(); }
std::string TNFSeR::Str(std::string_view tag) { return Leitor.rCampo(tcStr, tag).AsString(); }
// A field that does not convert to a number gives a default Currency instead of an error; callers
// compare the amount with 0 to decide on a fallback.
Currency TNFSeR::Moeda(std::string_view tag) {
  const dfe::Variant v = Leitor.rCampo(tcDe2, tag);
  return v.IsNumeric() ? v.AsCurrency() : Currency();
}
Currency TNFSeR::Moeda3(std::string_view tag) {
  const dfe::Variant v = Leitor.rCampo(tcDe3, tag);
  return v.IsNumeric() ? v.AsCurrency() : Currency();
}
Currency TNFSeR::Moeda4(std::string_view tag) {
  const dfe::Variant v = Leitor.rCampo(dfeConversao::tcDe4, tag);
  return v.IsNumeric() ? v.AsCurrency() : Currency();
}
double TNFSeR::Real3(std::string_view tag) { return dfe::ParaDouble(Leitor.rCampo(tcDe3, tag)); }
// Callers take 0 as "not stated".
int TNFSeR::Inteiro(std::string_view tag) { return lr::InteiroOuZero(qv::text::Apara(Str(tag))); }
TDateTime TNFSeR::Data(std::string_view tag) { return dfe::ParaDataHora(Leitor.rCampo(tcDat, tag)); }
TDateTime TNFSeR::DataHora(std::string_view tag) { return dfe::ParaDataHora(Leitor.rCampo(tcDatHor, tag)); }
TDateTime TNFSeR::DataVcto(std::string_view tag) {
  return dfe::ParaDataHora(Leitor.rCampo(dfeConversao::tcDatVcto, tag));
}

// Expects the reader to stand in the service group, so callers run it before they open the amounts
// group.
void TNFSeR::LerItemListaServico() {
  const ProvedorTracos& r = Regras();
  std::string digitos = qv::text::SoDigitos(Str("ItemListaServico"));
  if (digitos.empty()) digitos = qv::text::SoDigitos(Str("CodigoServico"));
  // This rule replaces whatever the two fields above gave, even when the tax code holds no digits.
  if (r.itemDoCodigoTributacao) digitos = qv::text::SoDigitos(Str("CodigoTributacaoMunicipio"));
  int n = lr::InteiroOuZero(digitos);
  // A bare item number gets subitem 01: 7 becomes 701, and 0701 after the padding, so the cuts
  // below can split it two and two.
  if (n < 100) n = n * 100 + 1;
  std::string s = std::to_string(n);
  if (s.size() < 4) s.insert(0, 4 - s.size(), '0');
  std::string& item = NFSe.Servico.ItemListaServico;
  switch (r.itemLista) {
    case FormaItemLista::Inteiro:
      item = std::to_string(n);
      break;
    case FormaItemLista::QuatroDigitos:
      item = s;
      break;
    case FormaItemLista::PontoSemZero:
      // Going through a number drops the leading zero: 0701 gives 7.01, where Ponto gives 07.01.
      item = std::to_string(qv::text::LeInteiro<int>(s.substr(0, 2)).value_or(0)) + "." + s.substr(2, 2);
      break;
    case FormaItemLista::Ponto:
      item = s.substr(0, 2) + "." + s.substr(2, 2);
      break;
  }
  // The lookup key follows the written form: 07.01 looks up 0701, but 7.01 looks up 701.
  const std::string codigo = qv::text::SoDigitos(item);
  NFSe.Servico.xItemListaServico = TabServicosExt ? pnfsConversao::DescricaoServicoDoArquivoTab(codigo)
                                                  : pnfsConversao::CodigoItemServicoToDescricao(codigo);
}

}  // namespace nfse::classic
