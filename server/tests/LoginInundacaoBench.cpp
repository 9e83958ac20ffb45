// Logins over TLS as the workstations make them, to a server in this program with the settings of a
// real installation (TLS, the default pools and hash threads), over the fixture's database.
//
// A right login beside a flood of wrong ones: the flood that measured it once (5,600 wrong logins
// from 320 addresses in 40 s, each a new connection, its TLS handshake and a password hash), and a
// user whose workstation's address logged in right a moment before logging in again, a new connection
// each time, every tenth of a second. Counters: the slowest right login begun in each of the flood's
// first ten seconds ("login_sNN_ms", from the connection's start to the answer, its handshake and
// hash included), the worst of them ("login_pior_ms"), and where the worst one's time went on the
// server ("login_pior_<part>_ms"). Argument 0: the flood as the issue paced it (140 a second from
// them all); 1: each address sends its next wrong login as soon as its last is answered, as many as
// the server takes. In the small mode the flood is a tenth as wide and lasts two seconds.
//
// And 2,000 workstations logging in at once, measured against the hash's bound (below).
#include "server/AppServer.h"
#include "server/HashPool.h"
#include "server/ServerConfig.h"
#include "server/tests/Loopback.h"
#include "server/tests/OwnServer.h"
#include "platform/data/Base64.h"
#include "platform/text/PasswordHash.h"
#include "tests/support/BenchAnchor.h"
#include "tests/support/BenchPrograma.h"
#include "tests/support/TestEnv.h"

#include <benchmark/benchmark.h>
#include <nlohmann/json.hpp>
#include <openssl/err.h>
#include <openssl/ssl.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <filesystem>
#include <memory>
#include <string>
#include <thread>
#include <vector>

namespace {

using Relogio = std::chrono::steady_clock;

double Ms(Relogio::duration d) { return std::chrono::duration<double, std::milli>(d).count(); }

// One request over a TLS connection of its own from loopback address `de`: the status (0 the address
// could not be taken, -1 no answer), the body and the Server-Timing header, and how long the
// connection and its TLS handshake took.
struct Resposta {
  int status = 0;
  nlohmann::json body;
  std::string partes;
  double ligacaoMs = 0, tlsMs = 0;
};

Resposta PostTls(SSL_CTX* ctx, int porta, const std::string& de, const std::string& caminho, const std::string& corpo,
                 const std::string& credencial) {
  const auto inicio = Relogio::now();
  const int s = qvtest::connectLoopback(porta, de.c_str());
  if (s < 0) return {};
  const auto ligada = Relogio::now();
  SSL* ssl = SSL_new(ctx);
  SSL_set_fd(ssl, s);
  Resposta r{-1, nlohmann::json(), {}, Ms(ligada - inicio), 0};
  const bool apertada = SSL_connect(ssl) == 1;
  r.tlsMs = Ms(Relogio::now() - ligada);
  if (apertada) {
    const std::string pedido = "POST " + caminho + " HTTP/1.1\r\nHost: 127.0.0.1\r\nAuthorization: Basic " +
                               qv::data::base64::Encode(credencial) +
                               "\r\nContent-Type: application/json\r\nConnection: close\r\nContent-Length: " +
                               std::to_string(corpo.size()) + "\r\n\r\n" + corpo;
    if (SSL_write(ssl, pedido.data(), static_cast<int>(pedido.size())) == static_cast<int>(pedido.size())) {
      std::string lida;
      char buf[4096];
      for (int n; (n = SSL_read(ssl, buf, sizeof buf)) > 0;) lida.append(buf, static_cast<std::size_t>(n));
      const auto inicio = lida.find("\r\n\r\n");
      if (lida.size() >= 12 && inicio != std::string::npos) {
        r.status = std::atoi(lida.substr(9, 3).c_str());
        r.body = nlohmann::json::parse(lida.substr(inicio + 4), nullptr, false);
        r.partes = qvtest::headerOf(lida, "Server-Timing");
      }
    }
  }
  SSL_shutdown(ssl);
  SSL_free(ssl);
  close(s);
  return r;
}

// The server of a real installation's settings (TLS, the default pools and hash threads) in this
// process, over the fixture's database, serving from construction to destruction.
struct ServidorTls {
  std::string pasta;
  std::unique_ptr<qvserver::AppServer> servidor;
  std::thread servindo;
  int porta = -1;

  explicit ServidorTls(const qvtest::ServerEnv& env) : pasta(qvtest::selfSignedCertificate("qvinunda")) {
    if (pasta.empty()) return;
    qvserver::ServerConfig c;
    c.port = 0;
    c.authUser = "teste";
    c.authPasswordHash = qv::text::hashPassword("segredo", 1000);
    c.databaseDsn = env.pgDsn;
    c.databaseSqlDsn = env.sqlDsn;
    c.databaseLoginDsn = env.loginDsn;
    c.tlsCertificate = pasta + "/cert.pem";
    c.tlsKey = pasta + "/key.pem";
    c.serverTiming = true;
    servidor = std::make_unique<qvserver::AppServer>(c);
    porta = servidor->bind();
    servindo = std::thread([this] { servidor->serve(); });
  }
  ~ServidorTls() {
    if (servidor) {
      servidor->stop();
      servindo.join();
    }
    if (!pasta.empty()) std::filesystem::remove_all(pasta);
  }
  ServidorTls(const ServidorTls&) = delete;
  ServidorTls& operator=(const ServidorTls&) = delete;
};

// The client's TLS context, freed at its end. Its key exchanges are a workstation's (X25519 first, as
// the TLS libraries offer by default), not what this machine's OpenSSL settings may prefer.
struct ClienteTls {
  SSL_CTX* ctx = SSL_CTX_new(TLS_client_method());
  ~ClienteTls() { SSL_CTX_free(ctx); }
  ClienteTls() { SSL_CTX_set1_groups_list(ctx, "X25519:P-256"); }
  ClienteTls(const ClienteTls&) = delete;
  ClienteTls& operator=(const ClienteTls&) = delete;
};

// The parts of a Server-Timing header ("nome;dur=ms, ...") as counters `prefixo`<nome>_ms.
void PartesNosContadores(benchmark::State& state, const std::string& prefixo, const std::string& partes) {
  for (std::size_t i = 0; i < partes.size();) {
    const std::size_t fimParte = std::min(partes.find(',', i), partes.size());
    const std::string parte = partes.substr(i, fimParte - i);
    const auto ponto = parte.find(";dur=");
    if (ponto != std::string::npos) {
      const auto nome = parte.substr(parte.find_first_not_of(' '), ponto - parte.find_first_not_of(' '));
      state.counters[prefixo + nome + "_ms"] = std::atof(parte.c_str() + ponto + 5);
    }
    i = fimParte + 1;
  }
}

// Every workstation's user's password hashed as a real one is (the tests' users take a cheap hash),
// one hash for them all: the same cost as each its own.
void SenhaDeCustoReal(const qvtest::ServerEnv& env, const std::vector<std::int64_t>& empresas, const std::string& senha) {
  std::string lista;
  for (const auto e : empresas) lista += (lista.empty() ? "" : ", ") + std::to_string(e);
  qvtest::ownerSql(env, "UPDATE sigilo.usuario_credencial SET cre_ds_hash = '" + qv::text::hashPassword(senha) +
                            "' WHERE usu_cd_usuario IN (SELECT usu_cd_usuario FROM public.usuario WHERE usu_cd_empresa IN (" +
                            lista + "))");
}

void BM_LoginCertoEmCadaSegundoDaInundacaoTls(benchmark::State& state) {
  const auto* env = qvtest::serverEnv();
  if (!env) return state.SkipWithError("no server environment");
  ServidorTls servidor(*env);
  if (servidor.pasta.empty()) return state.SkipWithError("openssl could not make a certificate");
  const int porta = servidor.porta;

  const std::string senha = "CERTA-" + qvtest::uniqueName("s");
  const std::int64_t empresa = qvtest::companyWithUser(*env, "QV.INUNDADO", senha);
  qvtest::apagaEmpresaAoSair(empresa, empresa);
  SenhaDeCustoReal(*env, {empresa}, senha);
  ClienteTls cliente;
  SSL_CTX* ctx = cliente.ctx;
  const std::string caminho = "/quorvane/srv1/login/verifica";
  const std::string credencial = "teste:segredo";
  const std::string certo = nlohmann::json{{"empresa", empresa}, {"login", "QV.INUNDADO"}, {"senha", senha}}.dump();
  // The workstation's address in good standing: a right login a moment before the flood.
  const std::string estacao = qvtest::loopbackAddress(201, qvtest::uniqueNumber());
  const auto antes = PostTls(ctx, porta, estacao, caminho, certo, credencial);
  if (antes.status == 0) return state.SkipWithError("the machine lends no loopback address of its own");
  if (antes.status != 200 || !antes.body.value("ok", false)) return state.SkipWithError("the right login before the flood failed");

  const bool pequeno = qvbench::ModoPequeno();
  const int enderecos = pequeno ? 32 : 320;
  const auto duracao = std::chrono::seconds(pequeno ? 2 : 11);
  // 5,600 in 40 s: 140 a second from them all.
  const auto intervalo = std::chrono::microseconds(state.range(0) ? 0 : 1000000LL * enderecos / 140);
  const std::string tag = qvtest::uniqueName("inunda");
  const std::int64_t base = qvtest::uniqueNumber(enderecos);
  std::vector<double> porSegundo(pequeno ? 2 : 10, 0.0);
  double pior = 0;
  std::string partesDoPior;
  int certos = 0, recusados = 0;
  std::atomic<long> erradas{0};
  for (auto _ : state) {
    std::atomic<bool> parar{false};
    const auto inicio = Relogio::now();
    std::vector<std::thread> inundacao;
    for (int a = 0; a < enderecos; ++a)
      inundacao.emplace_back([&, a] {
        const std::string de = qvtest::loopbackAddress(92, base + a);
        // Each address starts at its own moment of the interval, so the flood comes evenly.
        auto proxima = inicio + intervalo * a / enderecos;
        for (int i = 0; !parar; ++i) {
          std::this_thread::sleep_until(proxima);
          proxima += intervalo;
          if (parar) break;
          PostTls(ctx, porta, de, caminho,
                  nlohmann::json{{"empresa", empresa}, {"login", tag + "-" + std::to_string(a) + "-" + std::to_string(i)},
                                 {"senha", "errada"}}
                      .dump(),
                  credencial);
          ++erradas;
        }
      });
    while (Relogio::now() - inicio < duracao) {
      const auto t = Relogio::now();
      const auto r = PostTls(ctx, porta, estacao, caminho, certo, credencial);
      const double ms = Ms(Relogio::now() - t);
      const auto segundo = static_cast<std::size_t>(Ms(t - inicio) / 1000);
      if (r.status == 200 && r.body.value("ok", false)) {
        ++certos;
        if (segundo < porSegundo.size()) {
          porSegundo[segundo] = std::max(porSegundo[segundo], ms);
          if (ms >= pior) pior = ms, partesDoPior = r.partes;
        }
      } else {
        ++recusados;
      }
      std::this_thread::sleep_until(t + std::chrono::milliseconds(100));
    }
    parar = true;
    for (auto& t : inundacao) t.join();
  }
  if (recusados > 0) return state.SkipWithError("a right login beside the flood was refused or lost");
  if (certos == 0) return state.SkipWithError("no right login was answered");
  for (std::size_t k = 0; k < porSegundo.size(); ++k)
    state.counters["login_s" + std::string(k < 9 ? "0" : "") + std::to_string(k + 1) + "_ms"] = porSegundo[k];
  state.counters["login_pior_ms"] = pior;
  state.counters["logins_certos"] = certos;
  state.counters["logins_errados"] = static_cast<double>(erradas.load());
  PartesNosContadores(state, "login_pior_", partesDoPior);
}
BENCHMARK(BM_LoginCertoEmCadaSegundoDaInundacaoTls)->ArgName("sem_pausa")->Arg(0)->Arg(1)->Iterations(1)->UseRealTime()
    ->Unit(benchmark::kMillisecond);

}  // namespace

// 2,000 workstations log in at once, as at the opening of the day or when the server comes back: each
// a connection of its own, from a loopback address of its own, over TLS, with its user's right
// password under a hash of the real cost, the workstations spread over 20 companies. Right logins,
// not unknown users: both pay one hash, but a morning's logins are right ones, and they go the whole
// way a login goes (the session bound, the token made), where a flood of wrong ones is the case above.
// Measured against the bound the hash sets: the same number of hashes of the same cost computed on the
// hash pool's thread count directly, in this process, right after the logins (so at the same load).
// Three rounds, each from addresses of its own and followed by its bound; the counters are their
// means: "limite_ms" (the bound), "fios" and "hash_ms" (one hash's time there); the slowest answer
// from its connection's start ("pior_ms"), the median ("mediana_ms"), the last answer from the common
// start ("todos_ms"), the median handshake ("tls_mediana_ms"); and of the slowest answer of all, its
// connection and handshake ("pior_ligacao_ms", "pior_tls_ms") and where its time went on the server
// ("pior_<part>_ms"). "ratio to bound" is the slowest answers over the bounds (1: the logins held to
// the hash's throughput), "ratio to anchor" the bounds over the whole bursts. In the small mode, 40
// workstations of 2 companies, once.
void BM_DoisMilLoginsDeUmaVezTls(benchmark::State& state) {
  const auto* env = qvtest::serverEnv();
  if (!env) return state.SkipWithError("no server environment");
  ServidorTls servidor(*env);
  if (servidor.pasta.empty()) return state.SkipWithError("openssl could not make a certificate");
  const int porta = servidor.porta;
  const int logins = qvbench::Tamanho(2000, 40);
  const int quantasEmpresas = qvbench::Tamanho(20, 2);
  const std::string senha = "CERTA-" + qvtest::uniqueName("s");
  std::vector<std::int64_t> empresas;
  for (int e = 0; e < quantasEmpresas; ++e) {
    empresas.push_back(qvtest::companyWithUser(*env, "QV.MANHA", senha));
    qvtest::apagaEmpresaAoSair(empresas.back(), empresas.back());
  }
  SenhaDeCustoReal(*env, empresas, senha);
  ClienteTls cliente;
  const std::string caminho = "/quorvane/srv1/login/verifica";
  const std::string credencial = "teste:segredo";
  std::vector<std::string> corpos;
  for (const auto e : empresas) corpos.push_back(nlohmann::json{{"empresa", e}, {"login", "QV.MANHA"}, {"senha", senha}}.dump());
  // The server's first login (its pools' connections, its secret) before the burst, from an address
  // apart.
  const auto antes = PostTls(cliente.ctx, porta, qvtest::loopbackAddress(202, qvtest::uniqueNumber()), caminho, corpos[0], credencial);
  if (antes.status == 0) return state.SkipWithError("the machine lends no loopback address of its own");
  if (antes.status != 200 || !antes.body.value("ok", false)) return state.SkipWithError("the first login failed");
  qvserver::HashPool* pool = qvserver::loginHashPool();
  if (!pool) return state.SkipWithError("the server set no hash pool");
  const int fios = pool->threads();
  const std::string hash = qv::text::hashPassword(senha);

  std::vector<double> ms(static_cast<std::size_t>(logins));
  std::vector<Resposta> respostas(static_cast<std::size_t>(logins));
  std::vector<std::thread> estacoes;
  std::vector<Relogio::time_point> fins(static_cast<std::size_t>(logins));
  std::atomic<bool> partida{false};
  Relogio::time_point inicio{};
  // Summed over the iterations (each with addresses of its own); the slowest answer's parts of them all.
  double pior = 0, todos = 0, mediana = 0, limite = 0, tlsMediana = 0;
  double maisLentoDeTodos = 0, ligacaoDoPior = 0, tlsDoPior = 0;
  std::string partesDoPior;
  int rodadas = 0;
  int recusados = 0;
  const auto prepara = [&] {
    partida = false;
    const std::int64_t base = qvtest::uniqueNumber(logins);
    for (int i = 0; i < logins; ++i)
      estacoes.emplace_back([&, i, de = qvtest::loopbackAddress(95, base + i)] {
        partida.wait(false);
        const auto t = Relogio::now();
        auto r = PostTls(cliente.ctx, porta, de, caminho, corpos[static_cast<std::size_t>(i % quantasEmpresas)], credencial);
        fins[static_cast<std::size_t>(i)] = Relogio::now();
        ms[static_cast<std::size_t>(i)] = Ms(fins[static_cast<std::size_t>(i)] - t);
        respostas[static_cast<std::size_t>(i)] = std::move(r);
      });
  };
  const auto burst = [&] {
    inicio = Relogio::now();
    partida = true;
    partida.notify_all();
    for (auto& t : estacoes) t.join();
    estacoes.clear();
    todos += Ms(*std::max_element(fins.begin(), fins.end()) - inicio);
    std::size_t maisLento = 0;
    for (std::size_t i = 0; i < ms.size(); ++i) {
      if (respostas[i].status != 200 || !respostas[i].body.value("ok", false)) ++recusados;
      if (ms[i] > ms[maisLento]) maisLento = i;
    }
    pior += ms[maisLento];
    if (ms[maisLento] > maisLentoDeTodos) {
      maisLentoDeTodos = ms[maisLento];
      partesDoPior = respostas[maisLento].partes;
      ligacaoDoPior = respostas[maisLento].ligacaoMs;
      tlsDoPior = respostas[maisLento].tlsMs;
    }
    const auto doMeio = [](std::vector<double> v) {
      std::nth_element(v.begin(), v.begin() + static_cast<std::ptrdiff_t>(v.size() / 2), v.end());
      return v[v.size() / 2];
    };
    mediana += doMeio(ms);
    std::vector<double> apertos;
    for (const auto& r : respostas) apertos.push_back(r.tlsMs);
    tlsMediana += doMeio(apertos);
    ++rodadas;
  };
  // The bound: the same hashes on the pool's thread count, each thread taking the next until none is left.
  const auto ancora = [&] {
    const auto t = Relogio::now();
    std::atomic<int> proximo{0};
    std::vector<std::thread> calculo;
    for (int f = 0; f < fios; ++f)
      calculo.emplace_back([&] {
        while (proximo++ < logins) benchmark::DoNotOptimize(qv::text::verifyPassword(senha, hash));
      });
    for (auto& c : calculo) c.join();
    limite += Ms(Relogio::now() - t);
  };
  qvbench::MedirIntercaladoComAncora(state, ancora, burst, prepara);
  if (recusados > 0) return state.SkipWithError(("logins refused or lost: " + std::to_string(recusados)).c_str());
  state.counters["logins"] = logins;
  state.counters["fios"] = fios;
  if (rodadas == 0) return;
  state.counters["hash_ms"] = limite / rodadas * fios / logins;
  state.counters["limite_ms"] = limite / rodadas;
  state.counters["pior_ms"] = pior / rodadas;
  state.counters["mediana_ms"] = mediana / rodadas;
  state.counters["todos_ms"] = todos / rodadas;
  state.counters["ratio to bound"] = pior / limite;
  state.counters["pior_ligacao_ms"] = ligacaoDoPior;
  state.counters["pior_tls_ms"] = tlsDoPior;
  state.counters["tls_mediana_ms"] = tlsMediana / rodadas;
  PartesNosContadores(state, "pior_", partesDoPior);
}
BENCHMARK(BM_DoisMilLoginsDeUmaVezTls)->Iterations(3)->UseRealTime()->Unit(benchmark::kMillisecond);

int main(int argc, char** argv) { return qvbench::Executa(argc, argv); }
