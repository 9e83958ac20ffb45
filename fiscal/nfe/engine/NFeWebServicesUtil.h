#pragma once

// Text helpers shared by the NF-e web services.

#include "fiscal/engine/DFeDateTime.h"
#include "fiscal/engine/dfe/DfeEvent.h"
#include "fiscal/nfe/engine/NFeTipos.h"

#include <initializer_list>
#include <string>

namespace nfe::wsutil {

// Content of the first element of that local name (with or without a namespace prefix).
std::string ExtrairConteudo(const std::string& xml, const std::string& elemento, std::size_t inicio = 0);
// The whole n-th (0-based) element of that name, tags included; empty when there is none.
using dfe::ExtrairElemento;
// The authority's message carried by a result element's content: markup as it came (its entities
// are for the answer's reader to decode, once); content sent as escaped text or CDATA is decoded
// once, by the XML parser. Content the parser refuses is given back as it came.
std::string MensagemDoResultado(const std::string& conteudo);
std::string Versao2(double v);
// The value of the first versao attribute.
std::string AtributoVersao(const std::string& xml);
std::string DataLog(dfe::TDateTime d);
std::string AmbienteLog(TpcnTipoAmbiente a);
std::string Linhas(std::initializer_list<std::string> l);
// gzip of the bytes, in standard Base64 without line breaks.
std::string GZipBase64(const std::string& dados);

}  // namespace nfe::wsutil
