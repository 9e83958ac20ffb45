#pragma once
// What both NFS-e engines' models keep alike of a note's service: the codes, texts and places of the
// service, written once; each engine's TDadosServico adds its values, enumerations and lists.

#include <string>

#include "platform/data/Currency.h"

namespace nfse::common {

struct TDadosServicoComum {
  std::string ItemListaServico;
  std::string CodigoCnae;
  std::string CodigoTributacaoMunicipio;
  std::string xCodigoTributacaoMunicipio;
  std::string Discriminacao;
  std::string CodigoMunicipio;
  int CodigoPais = 0;
  int MunicipioIncidencia = 0;
  std::string NumeroProcesso;
  // The service list's wording, as the engine keeps it (Windows-1252 bytes in the classic engine).
  std::string xItemListaServico;
  std::string Descricao;
  std::string UFPrestacao;
  qv::data::Currency ValorCargaTributaria;
  std::string FonteCargaTributaria;
};

}  // namespace nfse::common
