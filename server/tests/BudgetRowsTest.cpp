// Every row of the table of what one company may spend of the shared server (server/Budgets.h) is
// driven past its bound on the real server, from a second company's session: the answer is the one
// the row names (a 429 with when to come back), and another company is still served. The sweep walks
// the table itself, so a row added without its case fails.
#include "platform/data/Base64.h"
#include "server/Budgets.h"
#include "server/tests/Documentos.h"
#include "server/tests/Loopback.h"
#include "server/tests/OwnServer.h"
#include "server/tests/ServerClient.h"
#include "tests/support/TestEnv.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>
#include <unistd.h>

#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <future>
#include <iostream>
#include <map>
#include <regex>
#include <set>
#include <string>
#include <thread>
#include <vector>

namespace {

using qvtest::ServerClient;
using Clock = std::chrono::steady_clock;

// What a case saw past the budget, and what another company's request was answered then. A row a
// dedicated test drives runs that test (`dedicated`), whose own checks are the case's.
struct Past {
  int status = 0;
  std::string retryAfter;
  std::string erro;
  int other = 0;
  std::string dedicated;
  bool dedicatedPassed = false;
};

const qvserver::budgets::EndpointBudget* RowOf(std::string_view endpoint) {
  for (const auto& e : qvserver::budgets::kEndpoints)
    if (e.endpoint == endpoint) return &e;
  return nullptr;
}

// The statuses a row says answer past its budgets, following its "as <row>".
std::set<int> AnswersOf(std::string_view endpoint) {
  for (int hop = 0; hop < 5; ++hop) {
    // "as consulta": the row of that name, or the one it ends (antigoservidor/consulta).
    const auto* row = RowOf(endpoint);
    for (const auto& e : qvserver::budgets::kEndpoints)
      if (!row && e.endpoint.size() > endpoint.size() && e.endpoint.ends_with("/" + std::string(endpoint))) row = &e;
    if (!row) return {};
    if (row->past.rfind("as ", 0) == 0) {
      endpoint = row->past.substr(3);
      continue;
    }
    std::set<int> s;
    const std::string text(row->past);
    const std::regex status(R"(\b([1-5]\d\d)\b)");
    for (std::sregex_iterator m(text.begin(), text.end(), status), end; m != end; ++m) s.insert(std::stoi((*m)[1]));
    return s;
  }
  return {};
}

class BudgetRows : public qvtest::OwnServer {
 protected:
  void SetUp() override {
    QV_REQUIRE_SERVER_INTO(env);
    const std::int64_t n = qvtest::uniqueNumber(2);
    a = 885000 + n;
    b = 885000 + n + 1;
    sessaoA = qvtest::sessionOfCompany(*env, a, a);
    sessaoB = qvtest::sessionOfCompany(*env, b, b);
    ASSERT_FALSE(sessaoA.empty() || sessaoB.empty()) << "the companies could not log in";
    // The company's row, its users' and what the cases register go with the test.
    qvtest::ownerSql(*env, "INSERT INTO public.rede (red_cd_rede, red_ds_descricao) VALUES (" + std::to_string(a) +
                               ", 'COTA') ON CONFLICT DO NOTHING; INSERT INTO public.empresa (emp_cd_empresa, emp_ds_razao, "
                               "emp_cd_rede) VALUES (" + std::to_string(a) + ", 'COTA', " + std::to_string(a) +
                               ") ON CONFLICT DO NOTHING");
  }
  void TearDown() override {
    qvtest::OwnServer::TearDown();
    if (env && a) qvtest::apagaEmpresa(*env, a, a);
  }

  // A server of the case's own settings, in place of the last case's.
  void serve(const qvserver::ServerConfig& c) {
    if (server) {
      server->stop();
      thread.join();
      server.reset();
    }
    start(c);
  }
  std::unique_ptr<ServerClient> cliente(const std::string& sessao, const std::string& senha = "segredo") {
    auto c = std::make_unique<ServerClient>("127.0.0.1", port, 1, "teste", senha);
    c->session = sessao;
    return c;
  }
  int outra() { return cliente(sessaoB)->consulta({"SELECT 1"}).status; }
  static Past De(const ServerClient::Answer& r) {
    return {r.status, r.retryAfter, r.body.is_object() ? r.body.value("erro", "") : std::string()};
  }

  // The server credential guessed from the company's workstation until it is answered with a wait;
  // another company's workstation, whose credential the server checked before, goes on.
  Past Credencial(const std::string& recurso) {
    serve(settings(*env));
    auto conhecida = cliente(sessaoB);
    if (conhecida->get("servidor").status != 200) return {};
    Past p;
    for (int i = 0; i < 40 && p.status != 429; ++i) p = De(cliente(sessaoA, "palpite" + std::to_string(i))->get(recurso));
    p.other = conhecida->consulta({"SELECT 1"}).status;
    return p;
  }

  // The company holds its whole share of the pool (three of four) with statements that sleep, then
  // asks once more; another company then takes the connection kept for those that hold none.
  Past Cota(const std::function<ServerClient::Answer(ServerClient&)>& pedido) {
    auto c = settings(*env);
    c.poolSize = 4;
    c.poolWait = 1;
    c.threads = 16;
    serve(c);
    std::vector<std::future<int>> lentas;
    for (int i = 0; i < 3; ++i)
      lentas.push_back(std::async(std::launch::async, [&] { return cliente(sessaoA)->consulta({"SELECT pg_sleep(3)"}).status; }));
    const std::string rodando = "SELECT count(*) FROM pg_stat_activity WHERE application_name = '" + appName +
                                "' AND query LIKE '%pg_sleep(3)%' AND query NOT LIKE '%pg_stat_activity%'";
    const auto ate = Clock::now() + std::chrono::seconds(20);
    while (qvtest::ownerSql(*env, rodando)[0][0] != "3" && Clock::now() < ate)
      std::this_thread::sleep_for(std::chrono::milliseconds(20));
    Past p = De(pedido(*cliente(sessaoA)));
    p.other = outra();
    for (auto& f : lentas) f.get();
    return p;
  }

  // A login's wrong passwords from one address (loopback counts per login), sent through `recurso`
  // with `corpo` for that login, until the login is answered with a wait.
  Past Palpites(const std::string& recurso, const std::function<nlohmann::json(const std::string&)>& corpo) {
    serve(settings(*env));
    const std::string login = "PALPITE" + std::to_string(qvtest::uniqueNumber());
    auto c = cliente(sessaoA);
    Past p;
    for (int i = 0; i < 15 && p.status != 429; ++i) p = De(c->post(recurso, corpo(login).dump()));
    p.other = outra();
    return p;
  }

  // A user of the company with an address, and a recovery code pending for it.
  std::string UsuarioComCodigo() {
    // Numbered within the company: a number drawn for the whole suite, cut to its last digit, gave two
    // of one test's users one code.
    const std::int64_t u = a * 100 + ++usuarios;
    const std::string login = "RECUPERA" + std::to_string(u);
    qvtest::ownerSql(*env, "INSERT INTO public.usuario (usu_cd_usuario, usu_ds_nome, usu_ds_login, usu_cd_empresa, "
                           "usu_fl_status, usu_fl_excluido, usu_ds_email) VALUES (" + std::to_string(u) + ", '" + login +
                               "', '" + login + "', " + std::to_string(a) + ", 'S', 'N', 'r" + std::to_string(u) +
                               "@exemplo.test')");
    cliente(sessaoA)->post("login/recupera", nlohmann::json{{"empresa", a}, {"usuario", login}}.dump());
    return login;
  }

  // Wrong codes of one user from one address, through `recurso`, until the address is refused.
  Past Codigos(const std::string& recurso) {
    serve(settings(*env));
    const std::string login = UsuarioComCodigo();
    auto c = cliente(sessaoA);
    Past p;
    for (int i = 0; i < 10 && p.status != 429; ++i)
      p = De(c->post(recurso, nlohmann::json{{"empresa", a}, {"usuario", login}, {"codigo", "0000000"}, {"senha", "NOVA1"}}.dump()));
    p.other = outra();
    return p;
  }

  // Requests sent together on connections of their own, each answered at once or held by a lane or
  // pool with no room for them all: the first answered busy (503), or the last answer.
  Past Rajada(const qvserver::ServerConfig& c, const std::string& metodo, const std::string& recurso) {
    serve(c);
    const std::string pedido = metodo + " /quorvane/srv1/" + recurso + " HTTP/1.1\r\nHost: x\r\nAuthorization: " +
                               "Basic " + qv::data::base64::Encode("teste:segredo") + "\r\nSecaoID: " + sessaoA +
                               "\r\nContent-Type: application/json\r\nConnection: close\r\nContent-Length: 2\r\n\r\n{}";
    Past p;
    for (int volta = 0; volta < 10 && p.status != 503; ++volta) {
      std::vector<int> conexoes;
      for (int i = 0; i < 40; ++i) conexoes.push_back(qvtest::connectLoopback(port));
      for (int s : conexoes) qvtest::sendAll(s, pedido);
      for (int s : conexoes) {
        const std::string r = qvtest::receive(s, std::chrono::seconds(30));
        close(s);
        if (r.size() < 12 || p.status == 503) continue;
        p.status = std::atoi(r.substr(9, 3).c_str());
        p.retryAfter = qvtest::headerOf(r, "Retry-After");
        const auto corpo = nlohmann::json::parse(r.substr(r.find("\r\n\r\n") + 4), nullptr, false);
        p.erro = corpo.is_object() ? corpo.value("erro", "") : "";
      }
    }
    p.other = outra();
    return p;
  }

  // A dedicated test of this program, run on its own; its output, when it fails, in `erro`.
  static Past Dedicado(const std::string& teste) {
    Past p;
    p.dedicated = teste;
    const std::string saida = std::filesystem::temp_directory_path() / qvtest::uniqueName("dedicado");
    const std::string comando = std::filesystem::read_symlink("/proc/self/exe").string() + " --gtest_filter='" + teste +
                                "' > " + saida + " 2>&1";
    p.dedicatedPassed = std::system(comando.c_str()) == 0;
    std::ifstream in(saida);
    const std::string texto((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (!p.dedicatedPassed) p.erro = texto.substr(texto.size() > 3000 ? texto.size() - 3000 : 0);
    std::filesystem::remove(saida);
    return p;
  }

  const qvtest::ServerEnv* env = nullptr;
  std::int64_t a = 0, b = 0;
  std::string sessaoA, sessaoB;
  int usuarios = 0;  // the users UsuarioComCodigo made
};

TEST_F(BudgetRows, EveryRowIsHeldFromASecondCompanysSession) {
  const std::string e = std::to_string(a);
  const auto geracao = [&](const std::string& caminho) {
    return [caminho](ServerClient& c) { return c.get(caminho); };
  };
  const auto senhaErrada = [&](const std::string& login) {
    return nlohmann::json{{"empresa", a}, {"login", login}, {"senha", "ERRADA"}};
  };
  std::map<std::string, std::function<Past()>> casos = {
      {"servidor", [&] { return Credencial("servidor"); }},
      {"servidor_aplicacao", [&] { return Credencial("servidor_aplicacao"); }},
      {"antigoservidor/consulta", [&] { return Cota([](ServerClient& c) { return c.consulta({"SELECT 1"}); }); }},
      {"antigoservidor/executa", [&] { return Cota([](ServerClient& c) { return c.executa({"SELECT 1"}); }); }},
      {"antigoservidor/cadeia",
       [&] { return Cota([](ServerClient& c) { return c.cadeia(nlohmann::json::array({{{"sql", "SELECT 1"}}})); }); }},
      {"sintegra", [&] { return Cota(geracao("sintegra/" + e + "/3/2024/1/0/0/7")); }},
      {"SpedFiscal", [&] { return Cota(geracao("SpedFiscal/" + e + "/3/2024/1/0/1/0/7")); }},
      {"Spedcontribuicoes", [&] { return Cota(geracao("Spedcontribuicoes/" + e + "/3/2024/1/0/7")); }},
      {"fechamentomensal",
       [&] {
         return Cota(geracao("fechamentomensal/" + e +
                             "/20240301/20240331/1/1/0/0/0/7/True/True/True/True/True/True/True/True"));
       }},
      {"acesso/empresas",
       [&] {
         auto c = settings(*env);
         c.preLoginQueue = 0;
         return Rajada(c, "POST", "acesso/empresas");
       }},
      {"acesso/auxiliares",
       [&] {
         auto c = settings(*env);
         c.poolLogin = 1;
         c.preLoginQueue = 0;
         return Rajada(c, "POST", "acesso/auxiliares");
       }},
      {"servidor_tenante/cadastroempresa",
       [&] {
         auto c = settings(*env);
         c.poolWait = 0;
         c.threads = 64;
         return Rajada(c, "GET", "servidor_tenante/cadastroempresa");
       }},
      {"tabelas/lista",
       [&] {
         auto c = settings(*env);
         c.poolWait = 0;
         c.threads = 64;
         return Rajada(c, "POST", "tabelas/lista");
       }},
      {"tabelas/carga",
       [&] {
         // On a server whose owner loads its tables from the program, where a load reads the right
         // first (a body of no file is refused after it).
         auto c = settings(*env);
         c.poolWait = 0;
         c.threads = 64;
         c.tablesFromProgram = true;
         return Rajada(c, "POST", "tabelas/carga");
       }},
      {"cadastro/rede",
       [&] {
         auto c = settings(*env);
         c.registrationsPerHour = 1;
         serve(c);
         // From an address of its own: the count of an address's registrations is the database's.
         const std::string de = qvtest::loopbackAddress(94, qvtest::uniqueNumber());
         const std::int64_t n = 886000 + qvtest::uniqueNumber(3);
         Past p;
         for (int k = 0; k < 3 && p.status != 429; ++k) {
           const auto r = qvtest::postFrom(port, de, "/quorvane/srv1/cadastro/rede",
                                           qvtest::Rede(qvtest::Cnpj(n + k), "COTA " + std::to_string(n + k), "COTA1").dump(),
                                           "teste:segredo", "SecaoID: " + sessaoA + "\r\n");
           p = {r.status, r.retryAfter, r.body.is_object() ? r.body.value("erro", "") : ""};
         }
         p.other = outra();
         return p;
       }},
      {"cadastro/filial", [] { return Dedicado("AntesDoLogin.ANetworkRegistersABoundedNumberOfBranchesADay"); }},
      {"login/verifica", [&] { return Palpites("login/verifica", senhaErrada); }},
      {"login/senha",
       [&] {
         return Palpites("login/senha", [&](const std::string& login) {
           return nlohmann::json{{"empresa", a}, {"login", login}, {"senha", "NOVA1"}, {"atual", "ERRADA"}};
         });
       }},
      {"login/senha/administrador",
       [&] {
         return Palpites("login/senha/administrador", [&](const std::string& login) {
           return nlohmann::json{{"empresa", a},
                                 {"login", "OUTRO"},
                                 {"senha", "NOVA1"},
                                 {"administrador", {{"login", login}, {"senha", "ERRADA"}}}};
         });
       }},
      {"login/cancelamento/verifica", [&] { return Palpites("login/cancelamento/verifica", senhaErrada); }},
      {"login/fichas/revoga",
       [&] {
         serve(settings(*env));
         const std::string alvo = UsuarioComCodigo();
         Past p = De(cliente(sessaoA)->post("login/fichas/revoga", nlohmann::json{{"empresa", a}, {"login", alvo}}.dump()));
         p.other = outra();
         return p;
       }},
      {"login/recupera",
       [&] {
         serve(settings(*env));
         const std::string login = "RECUPERA" + std::to_string(qvtest::uniqueNumber());
         auto c = cliente(sessaoA);
         Past p;
         for (int i = 0; i < 12 && p.status != 429; ++i)
           p = De(c->post("login/recupera", nlohmann::json{{"empresa", a}, {"usuario", login}}.dump()));
         p.other = outra();
         return p;
       }},
      {"login/recupera/confere", [&] { return Codigos("login/recupera/confere"); }},
      {"login/recupera/senha", [&] { return Codigos("login/recupera/senha"); }},
  };
  for (const auto& row : qvserver::budgets::kEndpoints) {
    const std::string endpoint(row.endpoint);
    SCOPED_TRACE(endpoint);
    const auto caso = casos.find(endpoint);
    if (caso == casos.end()) {
      ADD_FAILURE() << endpoint << " has no case driving it past its budget";
      continue;
    }
    const Past p = caso->second();
    if (!p.dedicated.empty()) {
      EXPECT_TRUE(p.dedicatedPassed) << p.dedicated << ":\n" << p.erro;
      continue;
    }
    const auto esperadas = AnswersOf(endpoint);
    EXPECT_TRUE(esperadas.count(p.status)) << "answered " << p.status << " (" << p.erro << "), the row says " << row.past;
    if (p.status == 429) {
      EXPECT_FALSE(p.retryAfter.empty()) << "a wait says when it ends";
      EXPECT_FALSE(p.erro.empty()) << "and why, in words";
    }
    EXPECT_EQ(p.other, 200) << "another company past this one's budget";
    std::cout << "[budget] " << endpoint << ": " << p.status << " Retry-After " << (p.retryAfter.empty() ? "-" : p.retryAfter)
              << " \"" << p.erro << "\"; the other company " << p.other << "\n";
  }
}

}  // namespace
