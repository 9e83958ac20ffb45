#pragma once
// What the CT-e register window's header holds for a road CT-e: the fields a CT-e must carry to be
// saved, for the tests that store one.

#include <string>

#include "fiscal/cte/registro/Cte.h"
#include "platform/data/DateTime.h"

namespace qv::cte::teste {

inline void CabecalhoCte(TCte& c, int numero, int ambiente, int municipio, const std::string& cfop,
                         const std::string& cst) {
  using qv::data::Variant;
  c.SetCampo("NUMERO", Variant(numero));
  c.SetCampo("SERIE", Variant(1));
  c.SetCampo("DATAHORAEMISAO", Variant(qv::data::DateTime(qv::data::Date(2026, 12, 1), qv::data::Time(10, 30, 0))));
  c.SetCampo("AMBIENTE", Variant(ambiente));
  for (const char* campo : {"VALORFRETE", "ALIQUOTAICMS", "BCICMS", "VALORICMS", "VALORRECEBER", "VALORTOTAL"})
    c.SetCampo(campo, Variant(100.0));
  for (const char* campo : {"CODMUNINI", "CODMUNFIM"}) c.SetCampo(campo, Variant(municipio));
  for (const char* campo : {"CODCSTORIGEM", "FORMAPAGAMENTO", "TIPOCTE", "TIPODATAPERIODO", "TIPOSERVICO",
                            "TOMADORSERVICO"})
    c.SetCampo(campo, Variant(0));
  c.SetCampo("MODAL", Variant(1));
  c.SetCampo("CST", Variant(std::stoll(cst)));
  c.SetCampo("CODCFOP", Variant(std::stoll(cfop)));
  c.SetCampo("PRODUTOPREDOMINANTE", "ADUBO");
}

}  // namespace qv::cte::teste
