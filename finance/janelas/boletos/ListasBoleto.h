#pragma once
// The code lists of a bank module as the slip windows offer them: a (CODIGO, DESCRICAO) dataset
// whose code is typed as the field it feeds.
#include <string>

#include "finance/boletos/ModuloBancario.h"
#include "platform/data/DataSet.h"
#include "platform/text/Inteiro.h"

namespace qv::finance::boletos {

inline void CriaListaCodigos(qv::data::DataSet& cds, bool codigoInteiro) {
  // Text codes reach six characters (Banestes' "Outros" species).
  cds.AddFieldDef("CODIGO", codigoInteiro ? qv::data::ftInteger : qv::data::ftString, codigoInteiro ? 0 : 6);
  cds.AddFieldDef("DESCRICAO", qv::data::ftString, 120);
  cds.CreateDataSet();
}

inline void EnchListaCodigos(qv::data::DataSet& cds, const CodigosModuloBancario& lista) {
  const bool inteiro = cds.FieldByName("CODIGO").DataType() == qv::data::ftInteger;
  for (const auto& [codigo, descricao] : lista) {
    cds.Append();
    cds.FieldByName("CODIGO").SetValue(inteiro
                                           ? qv::data::Variant(qv::text::InteiroCampo<std::int64_t>(codigo, "CODIGO"))
                                           : qv::data::Variant(codigo));
    cds.FieldByName("DESCRICAO").SetValue(qv::data::Variant(descricao));
    cds.Post();
  }
}

}  // namespace qv::finance::boletos
