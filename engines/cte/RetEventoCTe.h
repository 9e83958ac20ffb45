#pragma once
// TRetEventoCTe: reads the authority's answer to a CT-e event (retEventoCTe), a processed event
// (procEventoCTe: the signed request and its answer) or a request alone.

#include "engines/cte/EventoCTe.h"

#include <cstdint>
#include <memory>
#include <string>

namespace dfe {
class TLeitor;
}

namespace cte {

struct TRetInfEventoCollectionItem {
  TRetInfEvento RetInfEvento;
};
using TRetInfEventoCollection = dfe::OwningList<TRetInfEventoCollectionItem>;

class TRetEventoCTe {
 public:
  TRetEventoCTe();
  TRetEventoCTe(const TRetEventoCTe&) = delete;
  TRetEventoCTe& operator=(const TRetEventoCTe&) = delete;
  ~TRetEventoCTe();

  dfe::TLeitor& Leitor() { return *FLeitor; }
  std::int64_t idLote = 0;
  std::string versao;
  dfeConversao::TpcnTipoAmbiente tpAmb = dfeConversao::taHomologacao;
  std::string verAplic;
  int cOrgao = 0, cStat = 0;
  std::string xMotivo;
  TInfEvento InfEvento;
  TRetInfEventoCollection retEvento;
  std::string XML;
  dfe::TSignature& signature() { return *FSignature; }

  // Reads Leitor().Arquivo; true when the request or the answer group was read without error.
  // The top-level status ends with the last result's.
  bool LerXml();

 private:
  std::unique_ptr<dfe::TLeitor> FLeitor;
  std::unique_ptr<dfe::TSignature> FSignature;
};

}  // namespace cte
