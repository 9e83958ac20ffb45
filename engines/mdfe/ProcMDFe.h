#pragma once
// TProcMDFe, TConsSitMDFe, TConsMDFeNaoEnc: the authorisation protocol of a manifest with the
// writer of its processed file (mdfeProc), and the two query requests, each writing one text
// into its field writer.

#include "engines/core/DFeConversao.h"
#include "engines/core/DFeDateTime.h"
#include "engines/core/Gerador.h"

#include <string>

namespace mdfe {

class TProcMDFe {
 public:
  TGerador Gerador;
  dfeConversao::TpcnTipoAmbiente tpAmb = dfeConversao::taProducao;
  std::string verAplic;
  std::string chMDFe;
  dfe::TDateTime dhRecbto = 0;
  // A document with a protocol number counts as authorised: the writer wraps it in mdfeProc.
  std::string nProt;
  std::string digVal;
  int cStat = 0;
  std::string xMotivo;
  int cMsg = 0;
  std::string xMsg;
  std::string Versao;
  std::string XML_MDFe;
  std::string XML_Prot;

  // The declaration, mdfeProc, the MDFe element cut out of XML_MDFe byte for byte and XML_Prot.
  // A protocol of another key, or a missing side, writes nothing and answers false with its alert.
  bool GerarXML();
};

class TConsSitMDFe {
 public:
  TGerador Gerador;
  dfeConversao::TpcnTipoAmbiente tpAmb = dfeConversao::taProducao;
  std::string chMDFe;
  std::string Versao;
  bool GerarXML();
};

class TConsMDFeNaoEnc {
 public:
  TGerador Gerador;
  dfeConversao::TpcnTipoAmbiente tpAmb = dfeConversao::taProducao;
  std::string CNPJCPF;
  std::string Versao;
  // The service text keeps its accent: accent removal is switched off for this request.
  bool GerarXML();
};

}  // namespace mdfe
