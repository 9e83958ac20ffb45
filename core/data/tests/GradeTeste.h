#pragma once
// Helpers for the tests of records with item lists: a window's item grid built from rows of
// values, and a gateway that notes which selects went out inside a read batch.

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "core/data/RegistroClasses.h"
#include "core/data/tests/GatewayGravador.h"
#include "platform/data/DataSet.h"

namespace qv::core::teste {

using LinhaGrade = std::map<std::string, qv::data::Variant>;

// The fields of `classe` and one row per entry.
inline std::unique_ptr<qv::data::DataSet> GradeDaClasse(const char* classe, const std::vector<LinhaGrade>& linhas) {
  auto ds = std::make_unique<qv::data::DataSet>();
  TRegistroClasses::CriaOuGenerica(classe)->CriaCamposCDS(*ds, true);
  for (const auto& l : linhas) {
    ds->Append();
    for (const auto& [campo, valor] : l) ds->FieldByName(campo).SetValue(valor);
    ds->Post();
  }
  return ds;
}

// Which selects went out inside the read batch, in order.
class GravaLote : public GatewayGravador {
 public:
  void Consulta(const std::string& sql, DestinoSQL d, std::string_view c) override {
    noLote.push_back(EmTransacaoConsulta());
    GatewayGravador::Consulta(sql, d, c);
  }
  std::vector<bool> noLote;
};

}  // namespace qv::core::teste
