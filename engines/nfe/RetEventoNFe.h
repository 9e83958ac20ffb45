#pragma once
// TRetEventoNFe: the answer to an event batch.

#include <cstdint>
#include <memory>
#include <string>

#include "engines/nfe/InfEvento.h"
#include "engines/core/dfe/OwningList.h"
#include "engines/nfe/NFeTipos.h"

namespace dfe {
class TLeitor;
}  // namespace dfe
using dfe::TLeitor;

namespace dfe {
class TSignature;
}  // namespace dfe
using dfe::TSignature;

namespace nfe {

struct TRetInfEventoCollectionItem {
  TRetInfEvento RetInfEvento;
};
using TRetInfEventoCollection = dfe::OwningList<TRetInfEventoCollectionItem>;

// Reads the authority's answer to an event batch (retEnvEvento) or a single result
// (retEvento) and, in the same pass, a signed evento group when the text holds one, as a
// stored procEventoNFe does.
class TRetEventoNFe {
 public:
  TRetEventoNFe();
  TRetEventoNFe(const TRetEventoNFe&) = delete;
  TRetEventoNFe& operator=(const TRetEventoNFe&) = delete;
  ~TRetEventoNFe();

  std::int64_t idLote = 0;
  std::string versao;
  TpcnTipoAmbiente tpAmb = TpcnTipoAmbiente::taProducao;
  std::string verAplic;
  int cStat = 0;
  int cOrgao = 0;
  std::string xMotivo;
  TRetInfEventoCollection retEvento;
  TInfEvento InfEvento;
  std::string XML;

  TLeitor& Leitor() { return *FLeitor; }
  TSignature& signature() { return *FSignature; }

  // Reads Leitor().Arquivo; false when the text holds neither an event nor an answer, or when
  // a value does not convert (what was read before stays). Never raises.
  bool LerXml();

 private:
  std::unique_ptr<TLeitor> FLeitor;
  std::unique_ptr<TSignature> FSignature;
};

}  // namespace nfe
