#pragma once
// TNFSeW_IPM: the writer of IPM's own "nfse" document (versions 1.00 and 1.01): one note, lower-case element
// names, no namespace, comma decimals and the municipality's four-digit code. TNFSeW_IPM101 only changes
// the defaults: the root carries the identifier, and the item's activity code is written where the
// municipality asks for it ("GerarTag:codigo_atividade").

#include "nfse/provider/core/NFSeWClass.h"

namespace nfse::provider {

class TNFSeXProvider;

class TNFSeW_IPM : public TNFSeWClass {
 public:
  TNFSeW_IPM(INFSeXProvider& AOwner, TNFSe& ANFSe);

  bool GerarXml() override;

  bool FpGerarID = false;
  int FpNrOcorrTagsTomador = 1;
  int FpNrOcorrCodigoAtividade = -1;
  bool FpNaoGerarGrupoRps = false;

 protected:
  void DefinirPadroes() override;
};

class TNFSeW_IPM101 : public TNFSeW_IPM {
 public:
  TNFSeW_IPM101(INFSeXProvider& AOwner, TNFSe& ANFSe);

 protected:
  void DefinirPadroes() override;
};

// The IPM yes/no and payment codes ("1"/"0"; "1" to "8"), reading "S" and "N" too, for the provider's tables.
void AplicarCodigosIPM(TNFSeXProvider& Provedor);

}  // namespace nfse::provider
