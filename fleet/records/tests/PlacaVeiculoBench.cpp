// The vehicle look-up by plate among 100,000 vehicles of one company on the local server, as the
// CT-e and MDF-e fillers and the NF-e window read a vehicle: every joined field (owner, state,
// type, the km and axle views) and its linked vehicles. Run by hand with the "db" fixture's
// environment (QV_TESTENV_FILE or the build's testenv/server.env); scripts/bench reports the median.
#include <benchmark/benchmark.h>

#include "fleet/records/Frota.h"
#include "fleet/records/Veiculo.h"
#include "platform/data/DataSet.h"
#include "registers/tests/AmbienteBench.h"

namespace {

constexpr std::int64_t kEmpresa = 990042;

void Semeia(qv::core::TDAOConexao& dao) {
  qv::frota::RegistraClassesFrota();
  qvbench::ApagaAoFim({"DELETE FROM veiculo WHERE vei_cd_empresa = " + std::to_string(kEmpresa)});
  qv::data::DataSet ds;
  dao.SQLOpenExecute("SELECT count(*) FROM veiculo WHERE vei_cd_empresa = " + std::to_string(kEmpresa), ds, "Bench");
  if (ds.Fields(0).AsInteger() >= 100000) return;
  const std::string e = std::to_string(kEmpresa);
  dao.AbreTransacaoWeb();
  qvbench::CriaRedeEmpresa(kEmpresa);
  // Plates "AAA-0A00" onwards, each once; a tenth are third parties' vehicles.
  dao.SQLOpenExecute(
      "INSERT INTO veiculo (vei_cd_codigo_externo, vei_ds_placa, vei_ds_descricao, vei_cd_empresa, vei_fl_tpprop, "
      "vei_cd_tprod, vei_cd_tpcar, vei_cd_uf, vei_cd_tpveic, vei_ds_renavam) "
      "SELECT g, chr(65 + (g / 6760) % 26) || chr(65 + (g / 260) % 26) || chr(65 + (g / 10) % 26) || '-' || "
      "(g % 10) || chr(65 + (g / 175760) % 26) || '00', 'VEICULO ' || g, " + e +
          ", CASE WHEN g % 10 = 0 THEN 'T' ELSE 'P' END, 1, 2, 32, 0, lpad(g::text, 9, '0') "
          "FROM generate_series(1, 100000) g",
      true, nullptr, "Bench");
  dao.ComiteWeb("Bench");
  qvtest::ownerSql(*qvtest::serverEnv(), "ANALYZE veiculo");
}

void BM_VeiculoPorPlaca(benchmark::State& state) {
  if (!qvbench::Prepara(state, kEmpresa, Semeia)) return;
  std::int64_t achados = 0;
  int i = 0;
  const char* placas[] = {"ACE-1A00", "DGH-7A00", "OOO-5A00", "BBB-3A00"};
  for (auto _ : state) {
    qv::frota::TVeiculo v;
    v.SetFiltro("PLACA", qv::core::tcIgual, qv::core::Variant(placas[i++ % 4]), {}, true);
    if (v.Read()) ++achados;
  }
  state.counters["achados"] = benchmark::Counter(static_cast<double>(achados), benchmark::Counter::kAvgIterations);
}

}  // namespace

BENCHMARK(BM_VeiculoPorPlaca)->UseRealTime()->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);

int main(int argc, char** argv) { return qvbench::Roda(argc, argv); }
