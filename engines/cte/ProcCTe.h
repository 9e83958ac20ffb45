#pragma once
// TProcCTe: the protocol of a CT-e, CT-e OS or GTV-e and its processed file (`cteProc`,
// `cteOSProc` or `GTVeProc`, chosen by the model in the document's key). Built from a signed
// document and a protocol text, or, in file mode, from a signed file and the fields of this
// object or a saved receipt reply.

#include "engines/core/DFeConversao.h"
#include "engines/core/DFeDateTime.h"
#include "engines/core/Gerador.h"

#include <string>

namespace cte {

class TProcCTe {
 public:
  TGerador Gerador;
  std::string PathCTe, PathRetConsReciCTe, PathRetConsSitCTe;
  dfeConversao::TpcnTipoAmbiente tpAmb = dfeConversao::taProducao;
  std::string verAplic, chCTe;
  dfe::TDateTime dhRecbto = 0;
  std::string nProt, digVal;
  int cStat = 0;
  std::string xMotivo, Id, Versao;
  int cMsg = 0;
  std::string xMsg;
  std::string XML_CTe, XML_prot;

  // The envelope into Gerador.ArquivoFormatoXML; true when no alert was raised. With both texts
  // empty the file mode fills them first (alerts XR01, XR04, XR06).
  bool GerarXML();
  // The protCTe element of this object's fields, every value escaped.
  std::string ProtocoloDosCampos() const;
};

}  // namespace cte
