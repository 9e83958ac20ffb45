#pragma once
// Helpers for the tests of records with item lists: a window's item grid built from rows of
// values, a gateway that notes which selects went out inside a read batch, and two workstations
// saving at once.

#include <map>
#include <memory>
#include <string>
#include <thread>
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

// Two workstations running `salva` `vezes` times each, at once; answers what each raised ("" for none).
template <class F>
std::vector<std::string> DuasEstacoes(int vezes, F salva) {
  std::vector<std::string> erros(2);
  auto estacao = [&](std::size_t i) {
    try {
      for (int n = 0; n < vezes; ++n) salva();
    } catch (const std::exception& e) {
      erros[i] = e.what();
    }
  };
  std::thread a(estacao, 0), b(estacao, 1);
  a.join();
  b.join();
  return erros;
}

}  // namespace qv::core::teste
