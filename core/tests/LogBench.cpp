// The masking every log line passes, at 64 KiB, 256 KiB and 1 MiB of the shapes that took minutes under a
// pattern tried at every start position: one letter again and again, "senha" again and again (a name with
// no value), assignments of secrets, and INSERTs whose value lists hold INSERTs. Linear in the line.
#include "core/base/Log.h"
#include "tests/support/BenchPrograma.h"
#include "tests/support/TextoRepetido.h"

#include <benchmark/benchmark.h>

#include <string>

namespace {

void Redige(benchmark::State& state, const std::string& pedaco) {
  const std::string linha = qvteste::TextoRepetido(pedaco, static_cast<std::size_t>(state.range(0)) << 10);
  for (auto _ : state) benchmark::DoNotOptimize(qv::core::Log::Redige(linha).size());
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * linha.size()));
}

void Letras(benchmark::State& s) { Redige(s, "x"); }
void Senhas(benchmark::State& s) { Redige(s, "senha"); }
void Atribuicoes(benchmark::State& s) { Redige(s, "a.senha = 's''1', token: \"t\\\"k\", "); }
void Inserts(benchmark::State& s) { Redige(s, "INSERT INTO u (nome, usu_ds_senha) VALUES ('a', 'b', "); }

}  // namespace

BENCHMARK(Letras)->Arg(64)->Arg(256)->Arg(1024)->Unit(benchmark::kMillisecond);
BENCHMARK(Senhas)->Arg(64)->Arg(256)->Arg(1024)->Unit(benchmark::kMillisecond);
BENCHMARK(Atribuicoes)->Arg(64)->Arg(256)->Arg(1024)->Unit(benchmark::kMillisecond);
BENCHMARK(Inserts)->Arg(64)->Arg(256)->Arg(1024)->Unit(benchmark::kMillisecond);

int main(int argc, char** argv) { return qvbench::Executa(argc, argv); }
