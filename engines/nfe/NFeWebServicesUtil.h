#pragma once

// Text helpers shared by the NF-e web services.

#include "engines/core/DFeDateTime.h"
#include "engines/core/dfe/DfeEvent.h"
#include "engines/core/dfe/DfeWebService.h"
#include "engines/nfe/NFeTipos.h"

#include <initializer_list>
#include <string>

namespace nfe::wsutil {

// Content of the first element of that local name (with or without a namespace prefix).
using dfe::ExtrairConteudo;
// The whole n-th (0-based) element of that name, tags included; empty when there is none.
using dfe::ExtrairElemento;
// The authority's message a result element carries, decoded once.
using dfe::MensagemDoResultado;
std::string Versao2(double v);
// The value of the first versao attribute.
std::string AtributoVersao(const std::string& xml);
std::string DataLog(dfe::TDateTime d);
std::string AmbienteLog(TpcnTipoAmbiente a);
std::string Linhas(std::initializer_list<std::string> l);
// The fields of an authority's protocol (an answer's or a read protNFe) into an invoice's.
template <class Protocolo, class Destino>
void CopiarProtocolo(const Protocolo& p, Destino& proc) {
  proc.tpAmb = p.tpAmb;
  proc.verAplic = p.verAplic;
  proc.chNFe = p.chNFe;
  proc.dhRecbto = p.dhRecbto;
  proc.nProt = p.nProt;
  proc.digVal = p.digVal;
  proc.cStat = p.cStat;
  proc.xMotivo = p.xMotivo;
  proc.cMsg = p.cMsg;
  proc.xMsg = p.xMsg;
}
// gzip of the bytes, in standard Base64 without line breaks.
std::string GZipBase64(const std::string& dados);

}  // namespace nfe::wsutil
