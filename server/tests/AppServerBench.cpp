// Round trips to the local server over loopback HTTP with keep-alive. Run by hand with the "db"
// fixture's environment (QV_TESTENV_FILE or the build's testenv/server.env).
#include "platform/data/Base64.h"
#include "platform/http/Descompactar.h"
#include "server/tests/Dezstd.h"
#include "server/tests/Documentos.h"
#include "server/tests/Loopback.h"
#include "server/tests/ServerClient.h"
#include "tests/support/BenchAnchor.h"
#include "tests/support/TestEnv.h"

#include <benchmark/benchmark.h>
#include <libpq-fe.h>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <mutex>
#include <string_view>
#include <thread>
#include <vector>

// One consulta of `batch` per iteration, from the test's client.
static void MedeConsulta(benchmark::State& state, const std::vector<std::string>& batch) {
  const auto* env = qvtest::serverEnv();
  if (!env) return state.SkipWithError("no server environment");
  qvtest::ServerClient client(*env);
  for (auto _ : state) {
    auto a = client.consulta(batch);
    if (a.status != 200) state.SkipWithError("consulta failed");
  }
}

static void BM_ConsultaRoundTrip(benchmark::State& state) { MedeConsulta(state, {"SELECT 1"}); }
BENCHMARK(BM_ConsultaRoundTrip)->UseRealTime()->Repetitions(5)->ReportAggregatesOnly(true);

static void BM_Executa100Statements(benchmark::State& state) {
  const auto* env = qvtest::serverEnv();
  if (!env) return state.SkipWithError("no server environment");
  qvtest::ServerClient client(*env);
  // A register of the logged company's network: a table of the server's own catalogue, which a session
  // may write (a table made for the purpose is refused as outside it); the rows go when the case ends.
  const std::string marca = qvtest::uniqueName("BENCH");
  std::vector<std::string> batch;
  for (int i = 0; i < 100; ++i)
    batch.push_back("INSERT INTO grupo (gru_ds_grupo, gru_cd_rede) VALUES ('" + marca + " " + std::to_string(i) + "', 1)");
  for (auto _ : state) {
    auto a = client.executa(batch);
    if (a.status != 200) state.SkipWithError(("executa failed: " + a.body.dump()).c_str());
  }
  qvtest::ownerSql(*env, "DELETE FROM grupo WHERE gru_ds_grupo LIKE '" + marca + " %'");
}
BENCHMARK(BM_Executa100Statements)->UseRealTime()->Repetitions(5)->ReportAggregatesOnly(true);

// A save of one row whose key the database draws: its key's run is drawn before its transaction, on
// the same connection (one round trip more than the save's statements' own).
static void BM_ExecutaUmaLinhaDeChaveDoBanco(benchmark::State& state) {
  const auto* env = qvtest::serverEnv();
  if (!env) return state.SkipWithError("no server environment");
  qvtest::ServerClient client(*env);
  const std::string marca = qvtest::uniqueName("BENCH");
  for (auto _ : state) {
    auto a = client.executa({"INSERT INTO grupo (gru_ds_grupo, gru_cd_rede) VALUES ('" + marca + " 1', 1)"});
    if (a.status != 200) state.SkipWithError(("executa failed: " + a.body.dump()).c_str());
  }
  qvtest::ownerSql(*env, "DELETE FROM grupo WHERE gru_ds_grupo LIKE '" + marca + " %'");
}
BENCHMARK(BM_ExecutaUmaLinhaDeChaveDoBanco)->UseRealTime()->Repetitions(5)->ReportAggregatesOnly(true);

// A window's reads in one request, as a batch of lookups goes: 25 small statements.
static void BM_Consulta25Statements(benchmark::State& state) {
  std::vector<std::string> batch;
  for (int i = 0; i < 25; ++i) batch.push_back("SELECT " + std::to_string(i) + " AS n, 'texto' AS t");
  MedeConsulta(state, batch);
}
BENCHMARK(BM_Consulta25Statements)->UseRealTime()->Repetitions(5)->ReportAggregatesOnly(true);

// A table downloaded whole, as the auxiliary tables are at a cold start: 10,000 rows of a code,
// texts and numbers.
static void BM_Consulta10000Rows(benchmark::State& state) {
  MedeConsulta(state, {"SELECT g AS codigo, lpad(g::text, 8, '0') AS ncm, 'DESCRICAO DO ITEM ' || g AS descricao, "
                       "NULL::text AS ex, (g % 100)::numeric / 7 AS federal, 12.5::numeric AS importado, "
                       "0::numeric AS estadual FROM generate_series(1, 10000) g"});
}
BENCHMARK(BM_Consulta10000Rows)->UseRealTime()->Repetitions(5)->ReportAggregatesOnly(true)->Unit(benchmark::kMillisecond);

// A 50,000 x 20 answer over loopback as it travels plain, in gzip and in zstd (decoded by the
// client, as libcurl does), with the bytes that crossed.
static void BM_Consulta50000x20(benchmark::State& state) {
  const auto* env = qvtest::serverEnv();
  if (!env) return state.SkipWithError("no server environment");
  qvtest::ServerClient client(*env);
  std::string colunas;
  for (int i = 0; i < 20; ++i)
    colunas += (i ? ", " : "") + (i % 2 ? "'TEXTO ' || (g * " + std::to_string(i) + ")" : "g + " + std::to_string(i)) +
               " AS c" + std::to_string(i);
  const std::string corpo = "{\"comandos\": [{\"sql\": \"SELECT " + colunas + " FROM generate_series(1, 50000) g\"}]}";
  static const char* const kCodificacoes[] = {"identity", "gzip", "zstd"};
  const std::string pedida = kCodificacoes[state.range(0)];
  const std::string esperada = state.range(0) == 0 ? "" : pedida;
  std::size_t bytes = 0, lidos = 0;
  for (auto _ : state) {
    const auto r = client.postAsSent("antigoservidor/consulta", corpo, pedida);
    if (r.status != 200 || r.contentEncoding != esperada) return state.SkipWithError("consulta failed");
    bytes = r.body.size();
    lidos = esperada == "gzip"   ? qv::platform::DescompactarGZip(r.body, std::size_t{1} << 30).size()
            : esperada == "zstd" ? qvtest::Dezstd(r.body).size()
                                 : r.body.size();
    benchmark::DoNotOptimize(lidos);
  }
  state.counters["bytes"] = static_cast<double>(bytes);
  state.counters["json_bytes"] = static_cast<double>(lidos);
}
BENCHMARK(BM_Consulta50000x20)->UseRealTime()->ArgName("identity_gzip_zstd")->Arg(0)->Arg(1)->Arg(2)->Repetitions(3)->ReportAggregatesOnly(true)
    ->Unit(benchmark::kMillisecond);

// A login's answer takes as long whether the login exists or not: both pay one password hash. The
// two figures side by side (a known login with its right password, which also starts its count
// over, and a login no one has, a new one each time so no wait builds up) should stay within a
// tenth of each other.
static void MedeLogin(benchmark::State& state, bool conhecido) {
  const auto* env = qvtest::serverEnv();
  if (!env) return state.SkipWithError("no server environment");
  if (env->adminPassword.empty()) return state.SkipWithError("the fixture's user has no password");
  qvtest::ServerClient client(*env);
  client.session.clear();
  long n = 0;
  const std::string tag = qvtest::uniqueName("ninguem");
  for (auto _ : state) {
    const std::string login = conhecido ? std::string("ADMIN") : tag + "-" + std::to_string(++n);
    const std::string senha = conhecido ? env->adminPassword : std::string("errada");
    auto a = client.post("login/verifica", "{\"empresa\":1,\"login\":\"" + login + "\",\"senha\":\"" + senha + "\"}");
    if (a.status != 200 || a.body.value("ok", false) != conhecido) state.SkipWithError("unexpected login answer");
  }
}
static void BM_LoginConhecido(benchmark::State& state) { MedeLogin(state, true); }
static void BM_LoginDesconhecido(benchmark::State& state) { MedeLogin(state, false); }
BENCHMARK(BM_LoginConhecido)->UseRealTime()->Repetitions(5)->ReportAggregatesOnly(true)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LoginDesconhecido)->UseRealTime()->Repetitions(5)->ReportAggregatesOnly(true)->Unit(benchmark::kMillisecond);

// The anchor of the round trip: a bare libpq "SELECT 1" on the same cluster, from 1 or 8 clients
// at once, each with its connection. The consulta benchmarks below print their rate against it.
static double SegundosSelect1(int clientes) {
  const auto* env = qvtest::serverEnv();
  std::vector<double> porCliente(static_cast<std::size_t>(clientes), 0);
  std::vector<std::thread> threads;
  for (int c = 0; c < clientes; ++c) {
    threads.emplace_back([&, c] {
      PGconn* con = PQconnectdb(env->pgDsn.c_str());
      auto select1 = [&] { PQclear(PQexec(con, "SELECT 1")); };
      for (int i = 0; i < 200; ++i) select1();
      porCliente[static_cast<std::size_t>(c)] = qvbench::SegundosPorChamada(select1, 2000);
      PQfinish(con);
    });
  }
  for (auto& t : threads) t.join();
  std::sort(porCliente.begin(), porCliente.end());
  return porCliente[porCliente.size() / 2];
}

static double SegundosAncora(int clientes) {
  static const double um = SegundosSelect1(1);
  static const double oito = SegundosSelect1(8);
  return clientes == 1 ? um : oito;
}

static void BM_AncoraLibpqSelect1(benchmark::State& state) {
  const auto* env = qvtest::serverEnv();
  if (!env) return state.SkipWithError("no server environment");
  const double ancora = SegundosAncora(state.threads());
  PGconn* con = PQconnectdb(env->pgDsn.c_str());
  if (PQstatus(con) != CONNECTION_OK) state.SkipWithError("libpq connection failed");
  qvbench::MedirContraAncora(state, ancora, [&] { PQclear(PQexec(con, "SELECT 1")); });
  PQfinish(con);
}
BENCHMARK(BM_AncoraLibpqSelect1)->Threads(1)->Threads(8)->UseRealTime();

static void BM_ConsultaContraAncora(benchmark::State& state) {
  const auto* env = qvtest::serverEnv();
  if (!env) return state.SkipWithError("no server environment");
  const double ancora = SegundosAncora(state.threads());
  qvtest::ServerClient client(*env);
  qvbench::MedirContraAncora(state, ancora, [&] {
    if (const auto a = client.consulta({"SELECT 1"}); a.status != 200)
      state.SkipWithError(("consulta failed: " + std::to_string(a.status) + " " + a.body.dump()).c_str());
  });
}
BENCHMARK(BM_ConsultaContraAncora)->Threads(1)->Threads(8)->UseRealTime();

// The same round trip from a client as lean as libpq's: the request's bytes are put together once
// and the answer is read up to its length, so what is measured beside the anchor is the server and
// not the test client's HTTP and JSON libraries (which spend more CPU per call than the anchor's
// whole round trip).
class ClienteCru {
 public:
  // `origem`: the loopback address the connection leaves from (a workstation of its own), or the default.
  ClienteCru(const qvtest::ServerEnv& env, const std::string& sessao, std::string_view corpo, const char* origem = nullptr)
      : origem_(origem ? origem : "") {
    endereco_.sin_family = AF_INET;
    endereco_.sin_port = htons(static_cast<std::uint16_t>(env.port));
    inet_pton(AF_INET, env.host == "localhost" ? "127.0.0.1" : env.host.c_str(), &endereco_.sin_addr);
    pedido_ = "POST " + env.prefix() + "antigoservidor/consulta HTTP/1.1\r\nHost: " + env.host +
              "\r\nAuthorization: Basic " + qv::data::base64::Encode(env.user + ":" + env.password) +
              "\r\nSecaoID: " + sessao + "\r\nContent-Type: application/json\r\nContent-Length: " +
              std::to_string(corpo.size()) + "\r\n\r\n" + std::string(corpo);
  }
  ~ClienteCru() { Fecha(); }
  // What the last failed exchange brought: the answer's first line, or the system's error.
  std::string Falha() const {
    return resposta_.empty() ? std::string("no answer (") + std::strerror(erro_) + ")" : resposta_.substr(0, resposta_.find("\r\n"));
  }
  ClienteCru(const ClienteCru&) = delete;
  ClienteCru& operator=(const ClienteCru&) = delete;

  // True for a whole answer with status 200. A connection the server has closed (it serves a
  // bounded number of requests on each) is opened again once, as any client does, unless `repete` is
  // false: then a reset counts as the failure it is.
  bool Consulta(bool repete = true) {
    for (int tentativa = 0; tentativa < (repete ? 2 : 1); ++tentativa) {
      if (fd_ < 0 && !Liga()) return false;
      if (Troca()) return resposta_.compare(0, 12, "HTTP/1.1 200") == 0;
      Fecha();
    }
    return false;
  }

 private:
  bool Liga() {
    fd_ = socket(AF_INET, SOCK_STREAM, 0);
    const int um = 1;
    setsockopt(fd_, IPPROTO_TCP, TCP_NODELAY, &um, sizeof um);
    if (!origem_.empty()) {
      sockaddr_in de{};
      de.sin_family = AF_INET;
      inet_pton(AF_INET, origem_.c_str(), &de.sin_addr);
      if (bind(fd_, reinterpret_cast<const sockaddr*>(&de), sizeof de) != 0) {
        Fecha();
        return false;
      }
    }
    if (connect(fd_, reinterpret_cast<const sockaddr*>(&endereco_), sizeof endereco_) == 0) return true;
    erro_ = errno;
    resposta_.clear();
    Fecha();
    return false;
  }
  void Fecha() {
    if (fd_ >= 0) close(fd_);
    fd_ = -1;
  }
  // The request out and its whole answer in; false when the connection failed on the way.
  bool Troca() {
    resposta_.clear();
    if (send(fd_, pedido_.data(), pedido_.size(), MSG_NOSIGNAL) != static_cast<ssize_t>(pedido_.size())) {
      erro_ = errno;
      return false;
    }
    std::size_t fimCabecalho = std::string::npos, total = 0;
    char buf[16384];
    while (total == 0 || resposta_.size() < total) {
      const ssize_t n = recv(fd_, buf, sizeof buf, 0);
      if (n <= 0) {
        erro_ = n == 0 ? ECONNRESET : errno;
        return false;
      }
      resposta_.append(buf, static_cast<std::size_t>(n));
      if (fimCabecalho == std::string::npos && (fimCabecalho = resposta_.find("\r\n\r\n")) != std::string::npos) {
        const auto cl = resposta_.find("Content-Length: ");
        if (cl == std::string::npos || cl > fimCabecalho) return false;
        total = fimCabecalho + 4 + std::strtoull(resposta_.c_str() + cl + 16, nullptr, 10);
      }
    }
    const auto fecha = resposta_.find("Connection: close");
    if (fecha != std::string::npos && fecha < fimCabecalho) Fecha();
    return true;
  }

  std::string origem_;
  sockaddr_in endereco_{};
  int fd_ = -1;
  int erro_ = 0;
  std::string pedido_;
  std::string resposta_;
};

static void BM_ConsultaClienteCruContraAncora(benchmark::State& state) {
  const auto* env = qvtest::serverEnv();
  if (!env) return state.SkipWithError("no server environment");
  const double ancora = SegundosAncora(state.threads());
  ClienteCru client(*env, qvtest::loggedSession(*env), R"({"comandos":[{"sql":"SELECT 1"}]})");
  if (!client.Consulta()) return state.SkipWithError("consulta failed");
  qvbench::MedirContraAncora(state, ancora, [&] {
    if (!client.Consulta()) state.SkipWithError(("consulta failed: " + client.Falha()).c_str());
  });
}
BENCHMARK(BM_ConsultaClienteCruContraAncora)->Threads(1)->Threads(8)->UseRealTime();

// ---- load: many workstations, each from a loopback address of its own, bounded in count and time ----

using Relogio = std::chrono::steady_clock;

static double Ms(Relogio::duration d) { return std::chrono::duration<double, std::milli>(d).count(); }

static void Percentis(benchmark::State& state, std::vector<double> ms) {
  if (ms.empty()) return;
  std::sort(ms.begin(), ms.end());
  auto p = [&](double q) { return ms[std::min(ms.size() - 1, static_cast<std::size_t>(q * static_cast<double>(ms.size())))]; };
  state.counters["p50_ms"] = p(0.50);
  state.counters["p90_ms"] = p(0.90);
  state.counters["p99_ms"] = p(0.99);
  state.counters["max_ms"] = ms.back();
}

static std::string Origem(int rede, int i) {
  return "127." + std::to_string(rede) + "." + std::to_string(1 + i / 250) + "." + std::to_string(1 + i % 250);
}

static const char* const kSelect1 = R"({"comandos":[{"sql":"SELECT 1"}]})";

// 64 workstations connect at the same moment, as they do at opening time or after a restart: none is
// reset (a refused first attempt counts), and the slowest first answer is reported.
static void BM_CargaConexoesDeUmaVez(benchmark::State& state) {
  const auto* env = qvtest::serverEnv();
  if (!env) return state.SkipWithError("no server environment");
  const std::string sessao = qvtest::loggedSession(*env);
  constexpr int kEstacoes = 64;
  std::vector<double> ms;
  int falhas = 0;
  for (auto _ : state) {
    std::vector<std::unique_ptr<ClienteCru>> clientes;
    for (int i = 0; i < kEstacoes; ++i)
      clientes.push_back(std::make_unique<ClienteCru>(*env, sessao, kSelect1, Origem(10, i).c_str()));
    std::atomic<int> prontos{0}, erros{0};
    std::vector<double> tempos(kEstacoes);
    std::vector<std::thread> t;
    for (int i = 0; i < kEstacoes; ++i)
      t.emplace_back([&, i] {
        ++prontos;
        while (prontos < kEstacoes) std::this_thread::yield();
        const auto inicio = Relogio::now();
        if (!clientes[static_cast<std::size_t>(i)]->Consulta(false)) ++erros;
        tempos[static_cast<std::size_t>(i)] = Ms(Relogio::now() - inicio);
      });
    for (auto& x : t) x.join();
    falhas += erros;
    ms.insert(ms.end(), tempos.begin(), tempos.end());
  }
  state.counters["falhas"] = static_cast<double>(falhas);
  Percentis(state, ms);
}
BENCHMARK(BM_CargaConexoesDeUmaVez)->Iterations(5)->UseRealTime()->Unit(benchmark::kMillisecond);

// `estacoes` workstations of loopback network `rede`, each on its kept-alive link: `rodadas` requests with
// `pausa` between them, the first of workstation i after i × `espacamento`; every request's time goes to `ms`.
static void Estacoes(const qvtest::ServerEnv& env, const std::string& sessao, int estacoes, int rede, int rodadas,
                     std::chrono::milliseconds pausa, std::chrono::milliseconds espacamento, std::vector<double>& ms,
                     std::atomic<int>& falhas) {
  std::mutex m;
  std::vector<std::thread> t;
  for (int i = 0; i < estacoes; ++i)
    t.emplace_back([&, i] {
      ClienteCru c(env, sessao, kSelect1, Origem(rede, i).c_str());
      std::this_thread::sleep_for(espacamento * i);
      for (int r = 0; r < rodadas; ++r) {
        const auto inicio = Relogio::now();
        if (!c.Consulta()) ++falhas;
        const double d = Ms(Relogio::now() - inicio);
        {
          std::lock_guard l(m);
          ms.push_back(d);
        }
        std::this_thread::sleep_for(pausa);
      }
    });
  for (auto& x : t) x.join();
}

// 50 workstations that each think 3 s between requests on their kept-alive link; they do not act in step: each
// starts within the first think time.
static void BM_Carga50EstacoesPensando(benchmark::State& state) {
  const auto* env = qvtest::serverEnv();
  if (!env) return state.SkipWithError("no server environment");
  const std::string sessao = qvtest::loggedSession(*env);
  std::vector<double> ms;
  std::atomic<int> falhas{0};
  for (auto _ : state)
    Estacoes(*env, sessao, 50, 11, 4, std::chrono::seconds(3), std::chrono::milliseconds(60), ms, falhas);
  state.counters["falhas"] = static_cast<double>(falhas);
  Percentis(state, ms);
}
BENCHMARK(BM_Carga50EstacoesPensando)->Iterations(1)->UseRealTime()->Unit(benchmark::kMillisecond);

// Two hosts keep 16 idle links each while 20 workstations work: the working ones' request times.
static void BM_CargaOciosasEnquanto20Trabalham(benchmark::State& state) {
  const auto* env = qvtest::serverEnv();
  if (!env) return state.SkipWithError("no server environment");
  const std::string sessao = qvtest::loggedSession(*env);
  std::vector<std::unique_ptr<ClienteCru>> ociosas;
  for (int h = 0; h < 2; ++h)
    for (int i = 0; i < 16; ++i) {
      ociosas.push_back(std::make_unique<ClienteCru>(*env, sessao, kSelect1, Origem(12, h).c_str()));
      if (!ociosas.back()->Consulta()) return state.SkipWithError("an idle link could not be opened");
    }
  std::vector<double> ms;
  std::atomic<int> falhas{0};
  for (auto _ : state)
    Estacoes(*env, sessao, 20, 13, 20, std::chrono::milliseconds(100), std::chrono::milliseconds(0), ms, falhas);
  state.counters["falhas"] = static_cast<double>(falhas);
  Percentis(state, ms);
}
BENCHMARK(BM_CargaOciosasEnquanto20Trabalham)->Iterations(1)->UseRealTime()->Unit(benchmark::kMillisecond);

// A company of its own network, with its row: its users refer to it. Each goes, with its network, its
// user and its sessions, once the program has ended.
static std::int64_t EmpresaDoBench(const qvtest::ServerEnv& env) {
  const std::string e = std::to_string(990000 + qvtest::uniqueNumber());
  qvtest::ownerSql(env, "INSERT INTO public.rede (red_cd_rede, red_ds_descricao) VALUES (" + e + ", 'BENCH'); "
                        "INSERT INTO public.empresa (emp_cd_empresa, emp_ds_razao, emp_cd_rede) VALUES (" + e +
                        ", 'BENCH', " + e + ")");
  qvtest::apagaEmpresaAoSair(std::stoll(e), std::stoll(e));
  return std::stoll(e);
}

// Eight slow requests of one company hold its share of the pool while another company logs in and makes its
// first read: the login's time, which the slow ones should not lengthen (they sleep 2 s each).
static void BM_LoginDeOutraEmpresaCom8LentasDeUma(benchmark::State& state) {
  const auto* env = qvtest::serverEnv();
  if (!env) return state.SkipWithError("no server environment");
  // A company of its own network, with its row: its users refer to it.
  const auto empresa = [&] { return EmpresaDoBench(*env); };
  const std::string sessaoLenta = qvtest::companySession(*env, empresa());
  if (sessaoLenta.empty()) return state.SkipWithError("the slow company could not log in");
  std::vector<double> ms;
  for (auto _ : state) {
    std::vector<std::thread> lentas;
    std::atomic<int> iniciadas{0};
    for (int i = 0; i < 8; ++i)
      lentas.emplace_back([&] {
        qvtest::ServerClient c(*env);
        c.session = sessaoLenta;
        ++iniciadas;
        c.consulta({"SELECT pg_sleep(2)"});
      });
    while (iniciadas < 8) std::this_thread::yield();
    std::this_thread::sleep_for(std::chrono::milliseconds(300));  // all eight sent and taken up
    qvtest::ServerClient outra(*env);
    const auto outraEmpresa = empresa();
    const auto inicio = Relogio::now();
    outra.session = qvtest::companySession(*env, outraEmpresa);
    const bool ok = !outra.session.empty() && outra.consulta({"SELECT 1"}).status == 200;
    ms.push_back(Ms(Relogio::now() - inicio));
    for (auto& t : lentas) t.join();
    if (!ok) return state.SkipWithError("the other company's login failed");
  }
  Percentis(state, ms);
}
BENCHMARK(BM_LoginDeOutraEmpresaCom8LentasDeUma)->Iterations(3)->UseRealTime()->Unit(benchmark::kMillisecond);

// 5,600 logins of unknown users (each a hash) from 40 addresses at once, while the development
// company's user logs in right from another address every tenth of a second and another company
// reads: the right logins' times (counters "login_*", and "login_sNN_ms" the slowest sent in each of
// the flood's first ten seconds) and the reads' (the percentiles). The hash goes in turns of companies
// and addresses and leaves a quarter of the cores, so both should stay under a second from the flood's
// first second.
// A company of a network of its own, logged in, taken away when the program ends: the session
// (empty when it could not log in) and its number.
static std::pair<std::string, std::int64_t> OutraEmpresa(const qvtest::ServerEnv& env) {
  const std::int64_t e = 995000 + qvtest::uniqueNumber();
  qvtest::ownerSql(env, "INSERT INTO public.rede (red_cd_rede, red_ds_descricao) VALUES (" + std::to_string(e) +
                        ", 'BENCH'); INSERT INTO public.empresa (emp_cd_empresa, emp_ds_razao, emp_cd_rede) VALUES (" +
                        std::to_string(e) + ", 'BENCH', " + std::to_string(e) + ")");
  qvtest::apagaEmpresaAoSair(e, e);
  return {qvtest::companySession(env, e), e};
}

// The parts of an answer's time its Server-Timing header names (a server run with `server_timing`),
// each a counter "<prefix><part>_ms": where the slowest answer waited.
static void PartesDoServidor(benchmark::State& state, const std::string& prefixo, const std::string& cabecalho) {
  std::size_t i = 0;
  while (i < cabecalho.size()) {
    const std::size_t fim = std::min(cabecalho.find(',', i), cabecalho.size());
    const std::string parte = cabecalho.substr(i, fim - i);
    const auto ponto = parte.find(";dur=");
    if (ponto != std::string::npos) {
      const std::string nome = parte.substr(parte.find_first_not_of(' '), ponto - parte.find_first_not_of(' '));
      state.counters[prefixo + nome + "_ms"] = std::atof(parte.c_str() + ponto + 5);
    }
    i = fim + 1;
  }
}

static void BM_LoginCertoDuranteInundacaoDe40Enderecos(benchmark::State& state) {
  const auto* env = qvtest::serverEnv();
  if (!env) return state.SkipWithError("no server environment");
  if (env->adminPassword.empty()) return state.SkipWithError("the fixture's user has no password");
  const std::string sessao = OutraEmpresa(*env).first;
  if (sessao.empty()) return state.SkipWithError("the other company could not log in");
  const std::string credencial = env->user + ":" + env->password;
  const std::string tag = qvtest::uniqueName("inunda");
  std::vector<double> logins, leituras;
  // The right logins' times by the second of the flood they were sent in: the slowest of each.
  std::vector<double> porSegundo(10, 0.0);
  double piorLogin = 0;
  std::string partesDoPior;
  for (auto _ : state) {
    std::atomic<bool> fim{false};
    const auto inicio = Relogio::now();
    std::vector<std::thread> inundacao;
    for (int a = 0; a < 40; ++a)
      inundacao.emplace_back([&, a] {
        for (int i = 0; i < 140; ++i)
          qvtest::postFrom(env->port, qvtest::loopbackAddress(91, a), env->prefix() + "login/verifica",
                           nlohmann::json{{"empresa", 1}, {"login", tag + std::to_string(a * 1000 + i)}, {"senha", "x"}}
                               .dump(),
                           credencial);
      });
    std::thread leitor([&] {
      qvtest::ServerClient c(*env);
      c.session = sessao;
      while (!fim) {
        const auto t = Relogio::now();
        c.consulta({"SELECT 1"});
        leituras.push_back(Ms(Relogio::now() - t));
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
      }
    });
    std::thread certo([&] {
      while (!fim) {
        const auto t = Relogio::now();
        const auto r = qvtest::postFrom(env->port, "127.0.0.1", env->prefix() + "login/verifica",
                                        nlohmann::json{{"empresa", 1}, {"login", "ADMIN"}, {"senha", env->adminPassword}}
                                            .dump(),
                                        credencial);
        if (r.status == 200 && r.body.value("ok", false)) {
          logins.push_back(Ms(Relogio::now() - t));
          if (logins.back() >= piorLogin) piorLogin = logins.back(), partesDoPior = r.serverTiming;
          const auto segundo = static_cast<std::size_t>(Ms(t - inicio) / 1000);
          if (segundo < porSegundo.size()) porSegundo[segundo] = std::max(porSegundo[segundo], logins.back());
        } else {
          logins.push_back(1e9);  // refused or lost: never within a second
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
      }
    });
    for (auto& t : inundacao) t.join();
    fim = true;
    leitor.join();
    certo.join();
  }
  if (logins.empty()) return state.SkipWithError("no right login was answered");
  std::sort(logins.begin(), logins.end());
  state.counters["login_p50_ms"] = logins[logins.size() / 2];
  state.counters["login_max_ms"] = logins.back();
  state.counters["logins"] = static_cast<double>(logins.size());
  for (std::size_t k = 0; k < porSegundo.size(); ++k)
    state.counters["login_s" + std::string(k < 9 ? "0" : "") + std::to_string(k + 1) + "_ms"] = porSegundo[k];
  PartesDoServidor(state, "login_max_", partesDoPior);
  Percentis(state, leituras);
}
BENCHMARK(BM_LoginCertoDuranteInundacaoDe40Enderecos)->Iterations(1)->UseRealTime()->Unit(benchmark::kMillisecond);

// 10,000 large saves of one network, each with its identity: a chain of 100 KB (a literal its statement
// carries) whose answer is of 1 KB for half of them and 20 KB for the others, sent by 8 workstations at
// once. What the server then keeps for the network (sigilo.pedido_gravado, each row as PostgreSQL keeps
// it): counters "stored_bytes" and "stored_bytes_per_save", beside the bytes the saves sent ("sent_bytes").
static void BM_GravacoesGrandesGuardadasDeUmaRede(benchmark::State& state) {
  const auto* env = qvtest::serverEnv();
  if (!env) return state.SkipWithError("no server environment");
  const auto [sessao, rede] = OutraEmpresa(*env);
  if (sessao.empty()) return state.SkipWithError("the other company could not log in");
  const std::string tabela = qvtest::uniqueName("grandes");
  qvtest::ownerSql(*env, "CREATE TABLE public." + tabela + " (valor bigint NOT NULL); GRANT ALL ON public." + tabela +
                         " TO PUBLIC");
  const std::string literal(100000, 'g');
  constexpr int kGravacoes = 10000, kEstacoes = 8;
  std::atomic<int> proxima{0}, falhas{0};
  std::atomic<long long> enviados{0};
  std::mutex primeiraFalhaMutex;
  std::string primeiraFalha;
  const std::string marca = std::to_string(qvtest::uniqueNumber());
  for (auto _ : state) {
    std::vector<std::thread> estacoes;
    for (int w = 0; w < kEstacoes; ++w)
      estacoes.emplace_back([&] {
        qvtest::ServerClient c(*env);
        c.session = sessao;
        for (int i; (i = proxima++) < kGravacoes;) {
          const nlohmann::json corpo{
              {"empresa", 0}, {"maquina", 0}, {"usuario", 0}, {"modulo", "bench"},
              {"pedido", "grandes-" + marca + "-" + std::to_string(1000000 + i)},
              {"comandos", nlohmann::json::array({{{"sql", "INSERT INTO public." + tabela + " SELECT " + std::to_string(i) +
                                                               " WHERE length('" + literal + "') > 0 RETURNING valor, repeat('r', " +
                                                               (i % 2 ? "20000" : "1000") + ")"}}})}};
          const std::string texto = corpo.dump();
          enviados += static_cast<long long>(texto.size());
          const auto r = c.post("antigoservidor/cadeia", texto);
          if (r.status != 200 && falhas++ == 0) {
            std::lock_guard l(primeiraFalhaMutex);
            primeiraFalha = std::to_string(r.status) + " " + r.body.dump().substr(0, 300);
          }
        }
      });
    for (auto& t : estacoes) t.join();
  }
  const auto guardado = qvtest::ownerSql(*env, "SELECT count(*), coalesce(sum(pg_column_size(g.*)), 0) FROM "
                                               "sigilo.pedido_gravado g WHERE red_cd_rede = " + std::to_string(rede));
  qvtest::ownerSql(*env, "DROP TABLE public." + tabela + "; DELETE FROM sigilo.pedido_gravado WHERE red_cd_rede = " +
                         std::to_string(rede));
  if (falhas > 0) return state.SkipWithError(("saves failed, the first: " + primeiraFalha).c_str());
  state.counters["saves"] = kGravacoes;
  state.counters["sent_bytes"] = static_cast<double>(enviados.load());
  state.counters["stored_rows"] = std::stod(guardado[0][0]);
  state.counters["stored_bytes"] = std::stod(guardado[0][1]);
  state.counters["stored_bytes_per_save"] = std::stod(guardado[0][1]) / kGravacoes;
}
BENCHMARK(BM_GravacoesGrandesGuardadasDeUmaRede)->Iterations(1)->UseRealTime()->Unit(benchmark::kMillisecond);

// 300 threads log in at once, each from an address of its own and each login an unknown user's (a
// hash each, 20 a thread: 6,000), while another company's workstation reads every 20 ms, a constant
// and its own company's row in turn: its statements' times (the percentiles, under a second wanted)
// beside the flood's logins answered and how long the flood took.
static void BM_LeiturasDuranteInundacaoDe300FiosDeLogin(benchmark::State& state) {
  const auto* env = qvtest::serverEnv();
  if (!env) return state.SkipWithError("no server environment");
  const auto [sessao, e] = OutraEmpresa(*env);
  if (sessao.empty()) return state.SkipWithError("the other company could not log in");
  const std::string credencial = env->user + ":" + env->password;
  const std::string tag = qvtest::uniqueName("fios");
  std::vector<double> leituras;
  std::atomic<int> respondidos{0}, falhas{0};
  double inundacaoMs = 0;
  for (auto _ : state) {
    std::atomic<bool> fim{false};
    std::thread leitor([&, e = e] {
      qvtest::ServerClient c(*env);
      c.session = sessao;
      for (int i = 0; !fim; ++i) {
        const auto t = Relogio::now();
        const auto r = c.consulta({i % 2 ? "SELECT emp_ds_razao FROM public.empresa WHERE emp_cd_empresa = " + std::to_string(e)
                                         : std::string("SELECT 1")});
        if (r.status != 200) ++falhas;
        leituras.push_back(Ms(Relogio::now() - t));
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
      }
    });
    const auto inicio = Relogio::now();
    std::vector<std::thread> inundacao;
    for (int a = 0; a < 300; ++a)
      inundacao.emplace_back([&, a] {
        for (int i = 0; i < 20; ++i) {
          const auto r = qvtest::postFrom(
              env->port, qvtest::loopbackAddress(93, a), env->prefix() + "login/verifica",
              nlohmann::json{{"empresa", 1}, {"login", tag + std::to_string(a * 1000 + i)}, {"senha", "x"}}.dump(),
              credencial);
          if (r.status > 0) ++respondidos;
        }
      });
    for (auto& t : inundacao) t.join();
    inundacaoMs = Ms(Relogio::now() - inicio);
    fim = true;
    leitor.join();
  }
  state.counters["flood_answered"] = respondidos.load();
  state.counters["flood_ms"] = inundacaoMs;
  state.counters["reads"] = static_cast<double>(leituras.size());
  state.counters["reads_failed"] = falhas.load();
  Percentis(state, leituras);
}
BENCHMARK(BM_LeiturasDuranteInundacaoDe300FiosDeLogin)->Iterations(1)->UseRealTime()->Unit(benchmark::kMillisecond);

// A network registered by the workstations' credential alone (the server's own registration), twelve
// of its workstations logged in, sends chains of 10 key steps of 100,000 keys each for 60 s, as fast as
// it is answered; meanwhile another company saves an order (a chain of a key step and its insert) and
// logs in (one request in ten), one after the other. The other company's key-step saves and logins,
// each with its p99 (salvas_p99_ms, logins_p99_ms), stay under a second, and none of its requests is
// 503: the storm's steps draw from its own network's count, on its own share of the connections, and
// wait for nothing of another's.
static void BM_TempestadeDeChavesDeUmaRedeRegistrada60s(benchmark::State& state) {
  const auto* env = qvtest::serverEnv();
  if (!env) return state.SkipWithError("no server environment");
  if (env->adminPassword.empty()) return state.SkipWithError("the fixture's user has no password");
  const std::int64_t n = qvtest::uniqueNumber();
  const std::string razao = "TEMPESTADE " + std::to_string(n);
  qvtest::ServerClient anonimo(*env);
  anonimo.session.clear();
  const auto feita = anonimo.post(
      "cadastro/rede", nlohmann::json{{"empresa", {{"RAZAO", razao}, {"FANTASIA", razao}, {"CNPJ", qvtest::Cnpj(770000 + n)}, {"TENANTE", 1}}},
                                      {"rede", "REDE " + razao},
                                      {"usuario", {{"nome", "ADMINISTRADOR " + razao}, {"login", "ADMIN"}, {"senha", "TEMPESTADE1"}}},
                                      {"permissoes", nlohmann::json::array({{603, 1}, {603, 2}, {603, 3}, {601, 1}, {601, 2}})},
                                      {"adesao", false}}
                           .dump());
  if (feita.status != 200) return state.SkipWithError(("the network did not register: " + feita.body.dump()).c_str());
  const std::int64_t empresaTempestade = feita.body.at("empresa").get<std::int64_t>();
  qvtest::apagaEmpresaAoSair(empresaTempestade, feita.body.at("rede").get<std::int64_t>());
  const auto passo = [](const std::string& nome, int quantas) {
    return nlohmann::json{{"nome", nome}, {"chaves", {{"tabela", "public.pedido"}, {"quantas", quantas}}}};
  };
  nlohmann::json tempestade = nlohmann::json::array();
  for (int i = 0; i < 10; ++i) tempestade.push_back(passo("k" + std::to_string(i), 100000));
  const auto [sessaoVitima, vitima] = OutraEmpresa(*env);
  qvtest::ServerClient outra(*env);
  outra.session = sessaoVitima;
  if (outra.session.empty()) return state.SkipWithError("the other company could not log in");
  const std::string ev = std::to_string(vitima);
  std::vector<double> ms, salvas, logins;
  std::atomic<long> servidas{0}, limitadas{0}, ocupadas{0};
  int falhas = 0, indisponiveis = 0;
  for (auto _ : state) {
    std::atomic<bool> parar{false};
    std::vector<std::thread> estacoes;
    for (int t = 0; t < 12; ++t)
      estacoes.emplace_back([&] {
        qvtest::ServerClient c(*env);
        c.session.clear();
        const auto login = c.post("login/verifica", nlohmann::json{{"empresa", empresaTempestade}, {"login", "ADMIN"},
                                                                   {"senha", "TEMPESTADE1"}}.dump());
        if (login.status != 200 || c.session.empty()) return;
        while (!parar) {
          const auto r = c.cadeia(tempestade);
          if (r.status == 200) ++servidas;
          else if (r.status == 503) ++ocupadas;
          else ++limitadas;
        }
      });
    const auto fim = Relogio::now() + std::chrono::seconds(60);
    for (int i = 0; Relogio::now() < fim; ++i) {
      const auto inicio = Relogio::now();
      const bool login = i % 10 == 9;
      const auto r = login
                         ? qvtest::ServerClient(*env).post("login/verifica", nlohmann::json{{"empresa", 1}, {"login", "ADMIN"},
                                                                                            {"senha", env->adminPassword}}.dump())
                         : outra.cadeia(nlohmann::json::array(
                               {passo("k", 1),
                                {{"sql", "INSERT INTO public.pedido (ped_cd_pedido, ped_cd_empresa) VALUES ($1, " + ev + ")"},
                                 {"parametros", {"k[1].chave"}}}}));
      ms.push_back(Ms(Relogio::now() - inicio));
      (login ? logins : salvas).push_back(ms.back());
      if (r.status == 503) ++indisponiveis;
      if (r.status != 200) ++falhas;
    }
    parar = true;
    for (auto& t : estacoes) t.join();
  }
  const auto porMinuto = qvtest::ownerSql(*env, "SELECT coalesce(max(chm_qt_chaves), 0) FROM sigilo.chave_contagem_minuto "
                                                "WHERE red_cd_rede = " + feita.body.at("rede").dump());
  state.counters["outra_falhas"] = falhas;
  state.counters["outra_503"] = indisponiveis;
  state.counters["outra_pedidos"] = static_cast<double>(ms.size());
  state.counters["tempestade_servidas"] = static_cast<double>(servidas);
  state.counters["tempestade_limitadas"] = static_cast<double>(limitadas);
  state.counters["tempestade_503"] = static_cast<double>(ocupadas);
  state.counters["chaves_por_minuto"] = std::stod(porMinuto.at(0).at(0));
  Percentis(state, ms);
  const auto p99 = [](std::vector<double> v) {
    if (v.empty()) return 0.0;
    std::sort(v.begin(), v.end());
    return v[std::min(v.size() - 1, static_cast<std::size_t>(0.99 * static_cast<double>(v.size())))];
  };
  state.counters["salvas_p99_ms"] = p99(salvas);
  state.counters["logins_p99_ms"] = p99(logins);
  state.counters["salvas"] = static_cast<double>(salvas.size());
  state.counters["logins"] = static_cast<double>(logins.size());
}
BENCHMARK(BM_TempestadeDeChavesDeUmaRedeRegistrada60s)->Iterations(1)->UseRealTime()->Unit(benchmark::kMillisecond);

// A request that opens a session of its own, once `range(0)` more sessions were opened before the
// measured ones: sessions are looked up without scanning, so the cost stays that of the first.
static void BM_RequestWithANewSession(benchmark::State& state) {
  const auto* env = qvtest::serverEnv();
  if (!env) return state.SkipWithError("no server environment");
  qvtest::ServerClient client(*env);
  const auto nova = [&] {
    client.session.clear();
    return client.post("antigoservidor/nada", "{}").status;
  };
  for (std::int64_t i = 0; i < state.range(0); ++i) nova();
  for (auto _ : state)
    if (nova() >= 500) state.SkipWithError("request failed");
}
BENCHMARK(BM_RequestWithANewSession)->UseRealTime()->Arg(0)->Arg(3000)->Unit(benchmark::kMicrosecond);

BENCHMARK_MAIN();
