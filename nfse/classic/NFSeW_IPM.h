#pragma once
// TNFSeW_IPM: writes one RPS of the IPM system, a root "nfse" with the RPS Id as its attribute and the
// test flag, the RPS, the note's totals, the provider, the taker, the service items and the payment
// form. The same document cancels a note: then it carries the note's number and a cancellation flag.

#include "nfse/classic/NFSeW.h"

namespace nfse::classic {

class TNFSeW_IPM : public TNFSeWClass {
 public:
  explicit TNFSeW_IPM(TNFSeW& owner) : TNFSeWClass(owner) {}
  std::string ObterNomeArquivo() override { return NomeArquivoPeloId(); }
  bool GerarXml() override;

  // Kept for the callers; the layout does not read them.
  std::string Situacao;
  std::string TipoRecolhimento;
  bool Homologacao = false;

 protected:
  const char* NomeClasse() const override { return "TNFSeW_IPM"; }

 private:
  void GerarItens();
  void GerarFormaPagamento();
};

}  // namespace nfse::classic
