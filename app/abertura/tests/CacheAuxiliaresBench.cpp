// A cold start against a warm one: the auxiliary tables downloaded from the local server (10,500
// NCM and 5,570 municipality rows) against the same start with the cache up to date. Both end
// with NCM and MUNICIPIO loaded from their cache files, as the pickers use them. Run by hand with
// the "db" fixture's environment (QV_TESTENV_FILE or the build's testenv/server.env), as
// scripts/bench does.
#include "app/abertura/CacheAuxiliares.h"

#include <benchmark/benchmark.h>

#include "core/net/tests/NetTestSupport.h"
#include "datamodel/Mapeamento.h"
#include "platform/data/DataSet.h"
#include "tests/support/BenchAnchor.h"
#include "tests/support/BenchPrograma.h"

namespace {

namespace fs = std::filesystem;

constexpr int kNcm = 10500;
constexpr int kMunicipios = 5570;

// The rows this benchmark adds carry a mark, so that it takes away only what it added.
void PreparaServidor(qv::core::TDAOConexao& dao) {
  qvtest::ownerSql(*qvtest::serverEnv(), "INSERT INTO auxiliares.ncm (ncm_cd_ncm, ncm_ds_ncm, ncm_tx_descricao) "
                     "SELECT g, lpad(g::text, 8, '0'), 'BENCH NCM ' || g FROM generate_series(1, " +
                         std::to_string(kNcm) + ") g ON CONFLICT DO NOTHING");
  qvtest::ownerSql(*qvtest::serverEnv(), "INSERT INTO auxiliares.municipio (mun_cd_municipio, mun_ds_uf, mun_ds_municipio, mun_ds_estado) "
                     "SELECT 1000000 + g, 'SP', 'BENCH MUNICIPIO ' || g, 'SAO PAULO' FROM generate_series(1, " +
                         std::to_string(kMunicipios) + ") g ON CONFLICT DO NOTHING");
}

void LimpaServidor(qv::core::TDAOConexao& dao) {
  qvtest::ownerSql(*qvtest::serverEnv(), "DELETE FROM auxiliares.ncm WHERE ncm_tx_descricao LIKE 'BENCH %'");
  qvtest::ownerSql(*qvtest::serverEnv(), "DELETE FROM auxiliares.municipio WHERE mun_ds_municipio LIKE 'BENCH %'");
}

void Inicio(const fs::path& aux) {
  qv::app::TCacheAuxiliares cache({});
  cache.Atualiza();
  for (const char* tabela : {"NCM", "MUNICIPIO"}) {
    qv::data::DataSet ds;
    ds.LoadFromFile(aux / (std::string(tabela) + ".XML"));
    benchmark::DoNotOptimize(ds.RecordCount());
  }
}

// The server prepared and a session on it, once for the whole run; the rows added go away at exit.
struct Ambiente {
  explicit Ambiente(const qvtest::ServerEnv& env) : con(env, "qv_bench_aux"), aux(con.root / "Auxiliares") {
    qv::core::TDAOConexao::SetInstancia(con.dao.get());
    qv::datamodel::RegistraMapeamento();
    PreparaServidor(*con.dao);
    Inicio(aux);
  }
  ~Ambiente() {
    LimpaServidor(*con.dao);
    qv::core::TDAOConexao::SetInstancia(nullptr);
  }
  qvnettest::ConexaoTeste con;
  fs::path aux;
};

Ambiente* Preparado() {
  const auto* env = qvtest::serverEnv();
  if (!env) return nullptr;
  static Ambiente ambiente(*env);
  return &ambiente;
}

void InicioQuente(benchmark::State& state) {
  Ambiente* a = Preparado();
  if (!a) return state.SkipWithError("no server environment");
  const auto quente = [&] { Inicio(a->aux); };
  qvbench::MedirIntercaladoComAncora(state, quente, quente);
}

void InicioFrio(benchmark::State& state) {
  Ambiente* a = Preparado();
  if (!a) return state.SkipWithError("no server environment");
  // The warm start after each cold one finds the cache the cold one wrote.
  const auto quente = [&] { Inicio(a->aux); };
  qvbench::MedirIntercaladoComAncora(state, quente, quente, [&] { fs::remove_all(a->aux); });
}

BENCHMARK(InicioQuente)->Unit(benchmark::kMillisecond)->Apply(qvbench::DoisSegundosNoMinimo);
BENCHMARK(InicioFrio)->Unit(benchmark::kMillisecond)->Apply(qvbench::DoisSegundosNoMinimo);

}  // namespace

int main(int argc, char** argv) { return qvbench::Executa(argc, argv); }
