#pragma once
// TCFeW: writes a TCFe as CF-e SAT XML, the application's input layout or the complete coupon.

#include "engines/core/Gerador.h"
#include "engines/sat/CFe.h"

#include <string>

namespace sat {

// The CF-e writer's own options (the field writer has a class of the same name).
class TGeradorOpcoes {
 public:
  bool AjustarTagNro = true;
  TpcnTagAssinatura GerarTagAssinatura = taSomenteSeAssinada;
  bool ValidarListaServicos = false;
  bool GerarTagIPIparaNaoTributado = true;
  bool GerarTXTSimultaneamente = false;
  bool NormatizarMunicipios = false;
  std::string PathArquivoMunicipios;
  bool ValidarInscricoes = false;
};

class TCFeW {
 public:
  explicit TCFeW(TCFe& AOwner);

  bool ApenasTagsAplicacao = false;
  TGerador Gerador;
  TCFe& CFe;
  TGeradorOpcoes Opcoes;

  // True when the alert list is empty afterwards (alerts of an earlier run count too).
  bool GerarXml(bool ApenasTagsAplicacao = false);
  std::string ObterNomeArquivo() const;

 private:
  void GerarIde();
  void GerarEmit();
  void GerarDest();
  void GerarEntrega();
  void GerarDet(const TDetCollectionItem& item, TProd& prod);
  void GerarImposto(const TImposto& imposto);
  void GerarTotal();
  void GerarPagto();
  void GerarInfAdic();
  bool VersaoAoMenos(int centesimos) const;
};

}  // namespace sat
