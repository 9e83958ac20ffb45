#pragma once
// TCFeCancW: writes a TCFeCanc as XML, the application's tags only or the complete cancellation.

#include "engines/core/Gerador.h"
#include "engines/sat/CFeCanc.h"
#include "engines/sat/CFeW.h"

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
