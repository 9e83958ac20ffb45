// A 990-item NF-e (each item with a lot) read back whole: the note, then its nine lists in one
// request. Run by hand with the "db" fixture's environment (QV_TESTENV_FILE or the build's
// testenv/server.env), as scripts/bench does.
#include "fiscal/nfe/registro/NFe.h"

#include <benchmark/benchmark.h>

#include "core/net/Notificador.h"
#include "core/net/tests/NetTestSupport.h"
#include "datamodel/Mapeamento.h"
#include "fiscal/nfe/registro/tests/NFeFixture.h"
#include "reports/Consulta.h"
#include "tests/support/BenchPrograma.h"
#include "tests/support/TestEnv.h"

namespace {

constexpr int kItens = 990;

// The server, a session and the note saved once for the whole run, under a company of its own that
// goes, note and session too, once the program has ended.
struct Ambiente {
  explicit Ambiente(const qvtest::ServerEnv& env) : con(env, "qv_bench_nfe") {
    qv::core::TDAOConexao::SetInstancia(con.dao.get());
    qv::core::SetNotificador([](qv::core::TMensagem, const std::string&, const std::string&) {});
    const int empresa = qvnettest::NovaEmpresa(900000);
    qvtest::apagaEmpresaAoSair(empresa, empresa);
    sessao = std::make_unique<qvnettest::SessaoEmpresa>(con.sessao->servidor_, empresa);
    qv::datamodel::RegistraMapeamento();
    qv::reports::TConsulta::SetFonteAmbiente([](qv::reports::TAmbienteDocumento) { return 2; });
    qv::nfe::TNFe nfe;
    qvnfetest::Cabecalho(nfe);
    qvnfetest::Itens(nfe, kItens);
    for (int c = 1; c <= kItens; ++c) {
      auto lote = qvnfetest::Linha("TNFeItemRastreabilidade");
      lote->SetCampo("CONTROLE", qv::data::Variant(c));
      lote->SetCampo("NUMERO", qv::data::Variant("L" + std::to_string(c)));
      lote->SetCampo("QUANTIDADE", qvnfetest::Reais(100));
      lote->SetCampo("DATAFABRICACAO", qv::data::Variant(qv::data::Date(2026, 1, 1)));
      lote->SetCampo("DATAVALIDADE", qv::data::Variant(qv::data::Date(2027, 1, 1)));
      nfe.ListaDadosRastreabilidade.push_back(lote);
    }
    nfe.Insere();
    codigo = nfe.GetCampo("CODIGO").AsString();
  }
  qvnettest::ConexaoTeste con;
  std::unique_ptr<qvnettest::SessaoEmpresa> sessao;
  std::string codigo;
};

Ambiente* Preparado() {
  const auto* env = qvtest::serverEnv();
  if (!env) return nullptr;
  static Ambiente ambiente(*env);
  return &ambiente;
}

void LeituraNFe990Itens(benchmark::State& state) {
  Ambiente* a = Preparado();
  if (!a) return state.SkipWithError("no server environment");
  for (auto _ : state) {
    qv::nfe::TNFe nfe;
    if (!nfe.Read(a->codigo) || nfe.ListItem.size() != kItens) return state.SkipWithError("note not read");
    benchmark::DoNotOptimize(nfe.ListaDadosRastreabilidade.size());
  }
}

BENCHMARK(LeituraNFe990Itens)->UseRealTime()->Unit(benchmark::kMillisecond)->Apply(qvbench::DoisSegundosNoMinimo)->Repetitions(5)->ReportAggregatesOnly();

}  // namespace

int main(int argc, char** argv) { return qvbench::Executa(argc, argv); }
