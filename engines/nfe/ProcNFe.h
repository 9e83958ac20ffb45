#pragma once
// TProcNFe: the authorisation protocol of an NF-e and the authorised file nfeProc.

#include <memory>
#include <string>

#include "engines/core/DFeDateTime.h"
#include "engines/nfe/NFeTipos.h"

namespace dfe {
class TGerador;
}  // namespace dfe
using dfe::TGerador;

namespace nfe {

// The authorisation protocol of one NF-e (the document's `procNFe`, the protocols of the
// answer readers) and the writer of the authorised file nfeProc: the signed NFe followed by
// its protNFe under one root.
//
// A protocol only ever goes with the NF-e whose key it carries: GerarXML refuses, with an
// alert, a protocol for another key, whatever its source.
class TProcNFe {
 public:
  TProcNFe();
  TProcNFe(const TProcNFe&) = delete;
  TProcNFe& operator=(const TProcNFe&) = delete;
  ~TProcNFe();

  std::string PathNFe;
  std::string PathRetConsReciNFe;
  std::string PathRetConsSitNFe;
  TpcnTipoAmbiente tpAmb = TpcnTipoAmbiente::taProducao;
  std::string verAplic;
  std::string chNFe;
  dfe::TDateTime dhRecbto = 0;
  std::string nProt;
  std::string digVal;
  int cStat = 0;
  std::string xMotivo;
  std::string Versao;
  int cMsg = 0;
  std::string xMsg;
  std::string XML_NFe;
  std::string XML_prot;

  TGerador& Gerador() { return *FGerador; }
  const TGerador& Gerador() const { return *FGerador; }

  // Copies every value and both texts, not the writer.
  void Assign(const TProcNFe& source);

  // Builds XML_NFe and XML_prot when both are empty (from PathNFe and a saved answer or the
  // protocol fields), then writes nfeProc into Gerador().ArquivoFormatoXML. True when the
  // writer recorded no alert; on alerts the writer's output is left as it was.
  bool GerarXML();

 private:
  std::string ProtocoloDosCampos();
  std::string ProtocoloDaRespostaRecibo(const std::string& chave);
  std::string ProtocoloDaConsulta(const std::string& chave);

  std::unique_ptr<TGerador> FGerador;
};

}  // namespace nfe
