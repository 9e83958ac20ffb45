// Behind the balancer of several servers (haproxy as scripts/lib/balancer.sh starts it for the scale
// mode) every workstation is still a client of its own: the balancer names it in a PROXY protocol v2
// header, which the server takes only from the balancer's address. Loopback addresses of their own
// stand for the workstations.
#include "server/tests/Documentos.h"
#include "server/tests/Loopback.h"
#include "server/tests/OwnServer.h"
#include "server/tests/ServerClient.h"
#include "tests/support/TestEnv.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

namespace {

using qvtest::OwnServer;

// The address haproxy connects to the servers from, as the scale mode sets it on one machine.
const char* const kBalanceador = "127.0.0.2";

// A port nothing listens on now.
int PortaLivre() {
  const int s = socket(AF_INET, SOCK_STREAM, 0);
  sockaddr_in a{};
  a.sin_family = AF_INET;
  inet_pton(AF_INET, "127.0.0.1", &a.sin_addr);
  bind(s, reinterpret_cast<sockaddr*>(&a), sizeof a);
  socklen_t n = sizeof a;
  getsockname(s, reinterpret_cast<sockaddr*>(&a), &n);
  close(s);
  return ntohs(a.sin_port);
}

// The header a balancer sends first (haproxy's PROXY protocol, version 2): a PROXY
// command for TCP over IPv4 from `origem`:40000 to 127.0.0.1:`porta`.
std::string CabecalhoProxy(const char* origem, int porta) {
  std::string h("\r\n\r\n\0\r\nQUIT\n", 12);
  h += '\x21';  // version 2, PROXY
  h += '\x11';  // TCP over IPv4
  h += std::string("\0\x0c", 2);
  in_addr de{}, para{};
  inet_pton(AF_INET, origem, &de);
  inet_pton(AF_INET, "127.0.0.1", &para);
  h.append(reinterpret_cast<const char*>(&de), 4);
  h.append(reinterpret_cast<const char*>(&para), 4);
  h += static_cast<char>(40000 >> 8);
  h += static_cast<char>(40000 & 0xFF);
  h += static_cast<char>(porta >> 8 & 0xFF);
  h += static_cast<char>(porta & 0xFF);
  return h;
}

class Balanceador : public OwnServer {
 protected:
  // The server behind haproxy, configured with the balancer's address; false when haproxy is not
  // there or the machine lends no second loopback address.
  // `comCabecalho` false: as scripts/run on one machine, where haproxy sends no PROXY header and
  // the server trusts no balancer.
  bool Inicia(qvserver::ServerConfig c, bool comCabecalho = true) {
    if (comCabecalho) c.balancers = {kBalanceador};
    start(c);
    pasta = std::filesystem::temp_directory_path() / qvtest::uniqueName("qvbal");
    std::filesystem::create_directories(pasta);
    frente = PortaLivre();
    const std::string cmd = "bash -c '. \"" QV_PROJETO "/scripts/lib/balancer.sh\" && HAPROXY_SEND_PROXY=" +
                            std::string(comCabecalho ? "1" : "0") + " HAPROXY_SOURCE=" +
                            std::string(kBalanceador) + " haproxy_start \"" + pasta + "\" " + std::to_string(frente) + " " +
                            std::to_string(port) + "' >/dev/null 2>&1";
    if (std::system(cmd.c_str()) != 0) return false;
    std::ifstream pid(pasta + "/haproxy.pid");
    pid >> haproxy;
    // Up once it answers through to the server.
    for (int i = 0; i < 100; ++i) {
      if (Servidor(qvtest::connectLoopback(frente, "127.0.0.1"), true)) return true;
      std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    return false;
  }
  // Whether `servidor` answers 200 on the connection (closed afterwards when `fecha`).
  static bool Servidor(int s, bool fecha) {
    if (s < 0) return false;
    qvtest::sendAll(s, "GET /quorvane/srv1/servidor HTTP/1.1\r\nHost: x\r\nAuthorization: Basic " +
                           qv::data::base64::Encode("teste:segredo") + "\r\n\r\n");
    const bool ok = qvtest::receive(s, std::chrono::seconds(10), nullptr, "\"ok\"").find(" 200 ") != std::string::npos;
    if (fecha) close(s);
    return ok;
  }
  void TearDown() override {
    if (haproxy > 0) kill(haproxy, SIGTERM);
    OwnServer::TearDown();
    std::error_code ec;
    if (!pasta.empty()) std::filesystem::remove_all(pasta, ec);
  }
  // A request through the balancer from the workstation at `de`.
  qvtest::LoopbackAnswer Pede(const std::string& de, const std::string& recurso, const std::string& corpo) {
    return qvtest::postFrom(frente, de, "/quorvane/srv1/" + recurso, corpo, "teste:segredo");
  }

  std::string pasta;
  int frente = 0;
  pid_t haproxy = 0;
};

}  // namespace

// Through the balancer: one workstation locked out by its wrong passwords leaves another's login of
// the same user open, and the registrations before a login are counted per workstation.
TEST_F(Balanceador, EachWorkstationBehindTheBalancerKeepsItsOwnCounts) {
  QV_REQUIRE_SERVER(env);
  auto c = settings(*env);
  c.registrationsPerHour = 1;
  if (!Inicia(c)) GTEST_SKIP() << "no haproxy, or no second loopback address";
  const std::int64_t n = qvtest::uniqueNumber(3);
  const std::string estranho = qvtest::loopbackAddress(82, n), usuario = qvtest::loopbackAddress(82, n + 1),
                    outro = qvtest::loopbackAddress(82, n + 2);
  // A user of the test's own: the stranger's guesses count against the login from every address too.
  const std::int64_t propria = qvtest::companyWithUser(*env, "VITIMA", "CERTA1");
  const auto login = [&](const std::string& de, const std::string& senha) {
    return Pede(de, "login/verifica", nlohmann::json{{"empresa", propria}, {"login", "VITIMA"}, {"senha", senha}}.dump());
  };
  int status = 0;
  for (int i = 0; i < 12 && status != 429; ++i) status = login(estranho, "ERRADA").status;
  EXPECT_EQ(status, 429) << "the stranger's workstation is held up";
  const auto dono = login(usuario, "CERTA1");
  EXPECT_EQ(dono.status, 200) << dono.body.dump();
  EXPECT_TRUE(dono.body.value("ok", false)) << "the user's own workstation is not";

  const auto registra = [&](const std::string& de, std::int64_t k) {
    const std::string razao = "BALANCEADA " + std::to_string(n) + "-" + std::to_string(k);
    return Pede(de, "cadastro/rede",
                nlohmann::json{{"empresa", {{"RAZAO", razao}, {"FANTASIA", razao}, {"CNPJ", qvtest::Cnpj(850000 + n, static_cast<int>(k))}}},
                               {"rede", "REDE " + razao},
                               {"usuario", {{"nome", "DONO"}, {"login", "DONO"}, {"senha", "DONO1"}}},
                               {"permissoes", nlohmann::json::array({nlohmann::json::array({603, 3})})}}
                    .dump())
        .status;
  };
  EXPECT_EQ(registra(usuario, 1), 200);
  EXPECT_EQ(registra(outro, 2), 200) << "another workstation's registration is its own";
  EXPECT_EQ(registra(usuario, 3), 429) << "the first workstation's hour is spent";
}

// More workstations than one address may hold connections (250 and more) stay connected through
// the balancer at once, each answered.
TEST_F(Balanceador, MoreThan250WorkstationsStayConnectedThroughTheBalancer) {
  QV_REQUIRE_SERVER(env);
  auto c = settings(*env);
  c.keepAlive = 120;  // the connections wait for each other's answers
  if (!Inicia(c)) GTEST_SKIP() << "no haproxy, or no second loopback address";
  const std::int64_t n = qvtest::uniqueNumber(300);
  std::vector<int> conexoes;
  int respondidas = 0;
  for (int k = 0; k < 300; ++k) {
    const int s = qvtest::connectLoopback(frente, qvtest::loopbackAddress(83, n + k).c_str());
    ASSERT_GE(s, 0) << k;
    conexoes.push_back(s);
    if (Servidor(s, false)) ++respondidas;
  }
  EXPECT_EQ(respondidas, 300);
  // All of them still open: each answers a second request on its connection.
  int abertas = 0;
  for (int s : conexoes)
    if (Servidor(s, false)) ++abertas;
  EXPECT_EQ(abertas, 300);
  for (int s : conexoes) close(s);
}

// On one machine (scripts/run's scale mode) any process may bind the balancer's loopback address:
// there haproxy sends no header and the server trusts none, so a process at that address naming
// invented workstations is refused, while the workstations through haproxy are served.
TEST_F(Balanceador, OnOneMachineNoLocalProcessNamesInventedClients) {
  QV_REQUIRE_SERVER(env);
  if (!Inicia(settings(*env), false)) GTEST_SKIP() << "no haproxy, or no second loopback address";
  const std::string pedido = "GET /quorvane/srv1/servidor HTTP/1.1\r\nHost: x\r\nAuthorization: Basic " +
                             qv::data::base64::Encode("teste:segredo") + "\r\nConnection: close\r\n\r\n";
  for (int k = 0; k < 8; ++k) {
    const int s = qvtest::connectLoopback(port, kBalanceador);
    ASSERT_GE(s, 0);
    qvtest::sendAll(s, CabecalhoProxy(qvtest::loopbackAddress(85, k).c_str(), port) + pedido);
    const std::string r = qvtest::receive(s, std::chrono::seconds(15));
    close(s);
    EXPECT_EQ(r.substr(0, 12), "HTTP/1.1 400") << k << ": " << r;
  }
  EXPECT_TRUE(Servidor(qvtest::connectLoopback(frente, "127.0.0.1"), true)) << "through haproxy, served";
}

// The server takes a client's address from a PROXY header only on a connection from its balancer:
// one from anyone else is refused, and so is a connection from the balancer's address without one.
TEST_F(OwnServer, AProxyHeaderIsTakenFromTheBalancerOnly) {
  QV_REQUIRE_SERVER(env);
  auto c = settings(*env);
  c.balancers = {kBalanceador};
  start(c);
  const std::string pedido = "GET /quorvane/srv1/servidor HTTP/1.1\r\nHost: x\r\nAuthorization: Basic " +
                             qv::data::base64::Encode("teste:segredo") + "\r\nConnection: close\r\n\r\n";
  struct Caso {
    const char* de;
    bool cabecalho;
    const char* resposta;  // the status line's start; empty: shut without an answer
  } casos[] = {
      {"127.84.0.1", true, "HTTP/1.1 400"},   // a PROXY header from a workstation
      {"127.84.0.1", false, "HTTP/1.1 200"},  // the same workstation as itself
      {kBalanceador, true, "HTTP/1.1 200"},   // the balancer naming a workstation
      {kBalanceador, false, ""},              // the balancer without its header
  };
  for (const auto& k : casos) {
    const int s = qvtest::connectLoopback(port, k.de);
    if (s < 0) GTEST_SKIP() << "no other loopback address";
    qvtest::sendAll(s, (k.cabecalho ? CabecalhoProxy("10.9.8.7", port) : std::string()) + pedido);
    bool fechada = false;
    const std::string r = qvtest::receive(s, std::chrono::seconds(15), &fechada);
    close(s);
    EXPECT_EQ(r.substr(0, std::string(k.resposta).size()), k.resposta) << k.de << " " << k.cabecalho << ": " << r;
    EXPECT_TRUE(fechada);
    if (std::string(k.resposta) == "HTTP/1.1 400") EXPECT_NE(r.find("PROXY"), std::string::npos) << r;
  }
}
