/*
 * Keeps the two item-line switches from being on together and builds the text that names a payment
 * on the receipt.
 */
#include "engines/printouts/NFeDANFCEClass.h"

#include "engines/nfe/NFe.h"

namespace printouts {

TNFeDANFCEClass::TNFeDANFCEClass() = default;

void TNFeDANFCEClass::SetImprimeEmUmaLinha(bool v) {
  imprimeEmUmaLinha_ = v;
  if (v) imprimeEmDuasLinhas_ = false;
}

void TNFeDANFCEClass::SetImprimeEmDuasLinhas(bool v) {
  imprimeEmDuasLinhas_ = v;
  if (v) imprimeEmUmaLinha_ = false;
}

// The type with its trailing blank is also the fallback: if the chosen parts are all absent, the
// payment row still gets a name.
std::string TNFeDANFCEClass::ManterDescricaoPagamentos(const nfe::TpagCollectionItem& p) const {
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
