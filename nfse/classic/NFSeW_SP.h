#pragma once
// TNFSeW_SP: writes one RPS of São Paulo's municipal system (also Blumenau's): a flat "RPS" whose first
// child is the signature the notes list computed over the RPS's key data, then the key, the values, the
// taker, the intermediary, the service text and the civil-construction fields.

#include "nfse/classic/NFSeW.h"

namespace nfse::classic {

class TNFSeW_SP : public TNFSeWClass {
 public:
  explicit TNFSeW_SP(TNFSeW& owner) : TNFSeWClass(owner) {}
  std::string ObterNomeArquivo() override { return NomeArquivoPeloId(); }
  bool GerarXml() override;

  // The service rate as the layout writes it: "0" for none; otherwise two to four decimals with ".",
  // the percentage divided by 100 for São Paulo and as it stands for Blumenau.
  static std::string TextoAliquota(double aliquota, TnfseProvedor provedor);

 protected:
  const char* NomeClasse() const override { return "TNFSeW_SP"; }

 private:
  void GerarTomador();
  void GerarIntermediario();
};

}  // namespace nfse::classic
