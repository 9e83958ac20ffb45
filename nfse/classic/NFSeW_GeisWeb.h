#pragma once
// TNFSeW_GeisWeb: writes one RPS of the GeisWeb system, an "Rps" in the system's RPS namespace with the
// service, the provider, the taker, the issuing body and the other taxes.

#include "nfse/classic/NFSeW.h"

namespace nfse::classic {

// The namespace of the system's batch schema "envio_lote_rps.xsd".
inline constexpr const char* kNamespaceGeisWeb = "http://www.geisweb.net.br/xsd/envio_lote_rps.xsd";

class TNFSeW_GeisWeb : public TNFSeWClass {
 public:
  explicit TNFSeW_GeisWeb(TNFSeW& owner) : TNFSeWClass(owner) {}
  std::string ObterNomeArquivo() override { return NomeArquivoPeloId(); }
  bool GerarXml() override;

 protected:
  const char* NomeClasse() const override { return "TNFSeW_GeisWeb"; }
};

}  // namespace nfse::classic
