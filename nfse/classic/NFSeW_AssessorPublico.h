#pragma once
// TNFSeW_AssesorPublico: writes one RPS of the Assessor Público system, a flat "NOTA" record of upper-case
// fields closed by its service items. The system's field list gives every field a size of one, so a
// real RPS always comes with size alerts; the caller keeps them with the note.

#include "nfse/classic/NFSeW.h"

namespace nfse::classic {

class TNFSeW_AssesorPublico : public TNFSeWClass {
 public:
  explicit TNFSeW_AssesorPublico(TNFSeW& owner) : TNFSeWClass(owner) {}
  std::string ObterNomeArquivo() override { return NomeArquivoPeloId(); }
  bool GerarXml() override;

 protected:
  const char* NomeClasse() const override { return "TNFSeW_AssesorPublico"; }
};

}  // namespace nfse::classic
