/*
 * Keeps the one-line and two-line item layouts from being switched on together and builds the
 * payment description from the parts selected in DescricaoPagamentos.
 */
#include "engines/printouts/ZIRoNFeDANFCEClass.h"

#include "engines/nfe/NFe.h"

namespace printouts {

TZIRoNFeDANFCEClass::TZIRoNFeDANFCEClass() = default;

void TZIRoNFeDANFCEClass::SetImprimeEmUmaLinha(bool v) {
  imprimeEmUmaLinha_ = v;
  if (v) imprimeEmDuasLinhas_ = false;
}

void TZIRoNFeDANFCEClass::SetImprimeEmDuasLinhas(bool v) {
  imprimeEmDuasLinhas_ = v;
  if (v) imprimeEmUmaLinha_ = false;
}

std::string TZIRoNFeDANFCEClass::ManterDescricaoPagamentos(const nfe::TpagCollectionItem& p) const {
  // Built before the selection is checked because it is also the fallback when no selected part
  // yields text, for example with only icaAutorizacao chosen and cAut empty.
  const std::string tipo = FormaPagamentoToDescricao(p.tPag, p.xPag) + " ";
  std::string r;
  if (DescricaoPagamentos.count(icaTipo)) r += tipo;
  if (DescricaoPagamentos.count(icaBandeira)) {
    const std::string bandeira = BandeiraCartaoToDescStr(p.tBand);
    if (!bandeira.empty()) r += bandeira + " ";
  }
  if (DescricaoPagamentos.count(icaAutorizacao) && !p.cAut.empty()) r += "- Aut: " + p.cAut;
  return r.empty() ? tipo : r;
}

}  // namespace printouts
