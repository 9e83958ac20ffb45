#pragma once
// TCFeCancW: writes a TCFeCanc as XML, the application's tags only or the complete cancellation.

#include "fiscal/engine/Gerador.h"
#include "fiscal/sat/engine/CFeCanc.h"
#include "fiscal/sat/engine/CFeW.h"

#include <string>

namespace sat {

class TCFeCancW {
 public:
  explicit TCFeCancW(TCFeCanc& AOwner);

  TGerador Gerador;
  TCFeCanc& CFeCanc;
  TGeradorOpcoes Opcoes;

  // True when no alert was raised.
  bool GerarXml(bool ApenasTagsAplicacao = false);
  // The key's digits + "-can-cfe.xml".
  std::string ObterNomeArquivo() const;

 private:
  void GerarIde(bool completo);
  void GerarEmit(bool completo);
};

}  // namespace sat
