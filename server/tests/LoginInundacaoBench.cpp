// A right login beside a flood of wrong ones, over TLS as the workstations log in: the flood that
// measured it once (5,600 wrong logins from 320 addresses in 40 s, each a new connection, its
// TLS handshake and a password hash), and a user whose workstation's address logged in right a moment
// before logging in again, a new connection each time, every tenth of a second. Counters: the slowest
// right login begun in each of the flood's first ten seconds ("login_sNN_ms", from the connection's
// start to the answer, its handshake and hash included), the worst of them ("login_pior_ms"), and where
// the worst one's time went on the server ("login_pior_<part>_ms"). The server is in this program,
// with the settings of a real installation (TLS, the default pools and hash threads), over the
// fixture's database. Argument 0: the flood as the issue paced it (140 a second from them all); 1: each
// address sends its next wrong login as soon as its last is answered, as many as the server takes. In
// the small mode the flood is a tenth as wide and lasts two seconds.
#include "server/AppServer.h"
#include "server/ServerConfig.h"
#include "server/tests/Loopback.h"
#include "server/tests/OwnServer.h"
#include "platform/data/Base64.h"
#include "platform/text/PasswordHash.h"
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
// could not be taken, -1 no answer), the body and the Server-Timing header.
struct Resposta {
  int status = 0;
  nlohmann::json body;
  std::string partes;
};

Resposta PostTls(SSL_CTX* ctx, int porta, const std::string& de, const std::string& caminho, const std::string& corpo,
                 const std::string& credencial) {
  const int s = qvtest::connectLoopback(porta, de.c_str());
  if (s < 0) return {};
  SSL* ssl = SSL_new(ctx);
  SSL_set_fd(ssl, s);
  Resposta r{-1, nlohmann::json(), {}};
  if (SSL_connect(ssl) == 1) {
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

void BM_LoginCertoEmCadaSegundoDaInundacaoTls(benchmark::State& state) {
  const auto* env = qvtest::serverEnv();
  if (!env) return state.SkipWithError("no server environment");
  const std::string pasta = qvtest::selfSignedCertificate("qvinunda");
  if (pasta.empty()) return state.SkipWithError("openssl could not make a certificate");
  qvserver::ServerConfig c;
  c.port = 0;
  c.authUser = "teste";
  c.authPasswordHash = qv::text::hashPassword("segredo", 1000);
  c.databaseDsn = env->pgDsn;
  c.databaseSqlDsn = env->sqlDsn;
  c.databaseLoginDsn = env->loginDsn;
  c.tlsCertificate = pasta + "/cert.pem";
  c.tlsKey = pasta + "/key.pem";
  c.serverTiming = true;
  auto servidor = std::make_unique<qvserver::AppServer>(c);
  const int porta = servidor->bind();
  std::thread servindo([&] { servidor->serve(); });
  struct Fim {
    std::unique_ptr<qvserver::AppServer>& s;
    std::thread& t;
    std::string pasta;
    ~Fim() {
      s->stop();
      t.join();
      std::filesystem::remove_all(pasta);
    }
  } fim{servidor, servindo, pasta};

  const std::string senha = "CERTA-" + qvtest::uniqueName("s");
  const std::int64_t empresa = qvtest::companyWithUser(*env, "QV.INUNDADO", senha);
  qvtest::apagaEmpresaAoSair(empresa, empresa);
  // Its password hashed as a real one is (the tests' users take a cheap hash).
  qvtest::ownerSql(*env, "UPDATE sigilo.usuario_credencial SET cre_ds_hash = '" + qv::text::hashPassword(senha) +
                             "' WHERE usu_cd_usuario IN (SELECT usu_cd_usuario FROM public.usuario WHERE usu_cd_empresa = " +
                             std::to_string(empresa) + ")");
  SSL_CTX* ctx = SSL_CTX_new(TLS_client_method());
  struct Ctx {
    SSL_CTX* c;
    ~Ctx() { SSL_CTX_free(c); }
  } ctxFim{ctx};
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
  for (std::size_t i = 0; i < partesDoPior.size();) {
    const std::size_t fimParte = std::min(partesDoPior.find(',', i), partesDoPior.size());
    const std::string parte = partesDoPior.substr(i, fimParte - i);
    const auto ponto = parte.find(";dur=");
    if (ponto != std::string::npos) {
      const auto nome = parte.substr(parte.find_first_not_of(' '), ponto - parte.find_first_not_of(' '));
      state.counters["login_pior_" + nome + "_ms"] = std::atof(parte.c_str() + ponto + 5);
    }
    i = fimParte + 1;
  }
}
BENCHMARK(BM_LoginCertoEmCadaSegundoDaInundacaoTls)->ArgName("sem_pausa")->Arg(0)->Arg(1)->Iterations(1)->UseRealTime()
    ->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) { return qvbench::Executa(argc, argv); }
