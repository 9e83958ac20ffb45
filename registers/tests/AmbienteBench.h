#pragma once
// What the registers' search benchmarks share: a connection to the local server of the "db"
// fixture's environment (QV_TESTENV_FILE or the build's testenv/server.env) with one network's
// session open and the register classes known, its rows seeded once by the benchmark's own seed,
// built by the first benchmark and released before the program's own statics go.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <initializer_list>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "core/net/DAOConexao.h"
#include "core/net/Notificador.h"
#include "core/net/tests/NetTestSupport.h"
#include "datamodel/Mapeamento.h"
#include "registers/Prazo.h"
#include "tests/support/BenchAoFim.h"
#include "tests/support/BenchPrograma.h"
#include "tests/support/TestEnv.h"

namespace qvbench {

// Seeds the network's rows when they are not there yet (a later run reuses them).
using Semeadura = void (*)(qv::core::TDAOConexao& dao);

// What the benchmarks of this program seeded, taken away as the schema owner when it ends (Roda):
// a seed serves every case and repetition of the program, and no rows are left for another
// benchmark to find under a network or company number it takes.
inline std::vector<std::string>& ApagarAoFim() {
  static std::vector<std::string> sqls;
  return sqls;
}
inline void ApagaAoFim(std::initializer_list<std::string> sqls) {
  for (const auto& sql : sqls)
    if (std::find(ApagarAoFim().begin(), ApagarAoFim().end(), sql) == ApagarAoFim().end()) ApagarAoFim().push_back(sql);
}
// The networks the benchmarks made (each with its company, of the same key), taken away whole when
// the program ends, after what ApagaAoFim listed.
inline std::vector<std::int64_t>& RedesAoFim() {
  static std::vector<std::int64_t> redes;
  return redes;
}
inline void ApagaRedeAoFim(std::int64_t rede) {
  if (std::find(RedesAoFim().begin(), RedesAoFim().end(), rede) == RedesAoFim().end()) RedesAoFim().push_back(rede);
}

struct AmbienteBench {
  // `mostraMensagens`: the system's messages go to stderr, for seeds slow enough to watch.
  AmbienteBench(const qvtest::ServerEnv& env, std::int64_t rede, Semeadura semeia, bool mostraMensagens)
      : con(env, "qv_registers_bench"), rede(rede) {
    qv::core::TDAOConexao::SetInstancia(con.dao.get());
    if (mostraMensagens)
      qv::core::SetNotificador([](qv::core::TMensagem, const std::string& m, const std::string& d) {
        std::fprintf(stderr, "%s %s\n", m.c_str(), d.c_str());
      });
    else
      qv::core::SetNotificador([](qv::core::TMensagem, const std::string&, const std::string&) {});
    qv::datamodel::RegistraMapeamento();
    qv::registers::RegistraClassesCadastros();
    sessao = std::make_unique<qvnettest::SessaoEmpresa>(con.sessao->servidor_, rede);
    ApagaRedeAoFim(rede);
    semeia(*con.dao);
  }
  ~AmbienteBench() { qv::core::TDAOConexao::SetInstancia(nullptr); }
  qvnettest::ConexaoTeste con;
  std::int64_t rede;
  std::unique_ptr<qvnettest::SessaoEmpresa> sessao;
};

// The network and its company (same key) the seeded rows belong to, written as the schema owner:
// the program's role may not write a network or a company (the server's own actions make them), so
// a seed through it is refused. A refusal stops the benchmark with its error.
inline void CriaRedeEmpresa(std::int64_t rede) {
  const std::string r = std::to_string(rede);
  qvtest::ownerSql(*qvtest::serverEnv(),
                   qvnettest::InsereRede(rede, "REDE BENCH") +
                       "; INSERT INTO empresa (emp_cd_empresa, emp_ds_fantasia, emp_ds_razao, emp_ds_cnpj, emp_cd_rede) "
                       "VALUES (" + r + ", 'BENCH', 'BENCH', '11222333000181', " + r + ") ON CONFLICT DO NOTHING");
}

inline std::unique_ptr<AmbienteBench>& AmbienteAtual() {
  static std::unique_ptr<AmbienteBench> ambiente;
  return ambiente;
}

// The environment, built on the first call and again for a benchmark of another network (each
// size of a search has a network of its own); null (the benchmark skipped) without a server.
inline AmbienteBench* Prepara(benchmark::State& state, std::int64_t rede, Semeadura semeia,
                              bool mostraMensagens = false) {
  const auto* env = qvtest::serverEnv();
  if (!env) {
    state.SkipWithError("no server environment");
    return nullptr;
  }
  auto& ambiente = AmbienteAtual();
  if (ambiente && ambiente->rede != rede) ambiente.reset();
  if (!ambiente) ambiente = std::make_unique<AmbienteBench>(*env, rede, semeia, mostraMensagens);
  // A seeding run stops at the seed: the program's copies of the template measure.
  if (qvtest::seedingRun()) {
    state.SkipWithError("seeded into the template");
    return nullptr;
  }
  return ambiente.get();
}

// A search timed right after its network's rows are written, as a user searches right after an
// import: each repetition a network of its own (`base` and its count: RedeEmGravacao while `escreve`
// runs), its rows written by `escreve` through the program, untimed. Nothing analyses them but what
// the server takes after a bulk write. In a seeding run, nothing: such a case writes at its run.
inline std::int64_t& RedeEmGravacao() {
  static std::int64_t rede = 0;
  return rede;
}
inline AmbienteBench* RedeNova(benchmark::State& state, std::int64_t base, Semeadura escreve) {
  static std::int64_t feitas = 0;
  if (qvtest::seedingRun()) {
    state.SkipWithError("written at its run, not seeded");
    return nullptr;
  }
  RedeEmGravacao() = base + ++feitas;
  return Prepara(state, RedeEmGravacao(), escreve);
}

// A word of a frequency among a network's N rows (N a power of ten) named `prefixo` and their code,
// one in seven also `umEmSete` (as the benchmarks write them), by `frequencia`: 0 one row ("PRODUTO
// 424242" of a million), 1 a thousand and a hundred and eleven of them ("PRODUTO 424": 424, 4240-4249,
// 42400-42499, 424000-424999: matches far into the list's order), 2 one in seven, 3 every row.
inline std::string PalavraDeFrequencia(const std::string& prefixo, const std::string& umEmSete, std::int64_t linhas,
                                       std::int64_t frequencia) {
  int digitos = 0;
  for (std::int64_t n = linhas; n >= 10; n /= 10) ++digitos;
  const std::string numeros = "424242424242";
  switch (frequencia) {
    case 0: return prefixo + " " + numeros.substr(0, static_cast<std::size_t>(digitos));
    case 1: return prefixo + " " + numeros.substr(0, static_cast<std::size_t>(std::max(digitos - 3, 1)));
    case 2: return umEmSete;
    default: return prefixo;
  }
}

// The benchmark program's main: runs what was asked, closes the connection and takes away what the
// benchmarks wrote; a row it could not take fails the program.
inline int Roda(int argc, char** argv) {
  AoFim().push_back([] {
    AmbienteAtual().reset();
    if (const auto* env = qvtest::serverEnv(); env && !qvtest::seedingRun()) {
      for (const auto& sql : ApagarAoFim()) qvtest::ownerSql(*env, sql);
    }
    int resultado = 0;
    for (const auto rede : RedesAoFim()) resultado |= qvtest::apagaEmpresaAoFim(rede, rede);
    if (resultado != 0) throw std::runtime_error("the benchmarks' networks were left");
  });
  return Executa(argc, argv);
}

}  // namespace qvbench
