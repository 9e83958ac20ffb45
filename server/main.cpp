#include "server/AppServer.h"
#include "server/Database.h"
#include "server/ServerConfig.h"
#include "server/tabelas/TabelasOficiais.h"
#include "platform/text/Numero.h"
#include "platform/text/PasswordHash.h"

#include <csignal>
#include <cstring>
#include <iostream>
#include <malloc.h>
#include <pthread.h>
#include <string>
#include <thread>

namespace {

int usage() {
  std::cerr << "usage: quorvane-server --config FILE [--migrate-only]\n"
               "       quorvane-server --config FILE carrega-tabela TABELA ARQUIVO\n"
               "           (loads a newer official file of a national table: CFOP, CST, NCM, CEST, ...)\n"
               "       quorvane-server hash-password   (reads the password from standard input)\n";
  return 2;
}

}  // namespace

int main(int argc, char** argv) {
  qv::text::FixaLocaleNumerico();
  std::string configPath;
  bool migrateOnly = false;
  std::string tabela, arquivo;
  for (int i = 1; i < argc; ++i) {
    std::string a = argv[i];
    if (a == "hash-password") {
      std::string password;
      std::getline(std::cin, password);
      if (password.empty()) {
        std::cerr << "empty password\n";
        return 2;
      }
      std::cout << qv::text::hashPassword(password) << '\n';
      return 0;
    }
    if (a == "--config" && i + 1 < argc) configPath = argv[++i];
    else if (a == "--migrate-only") migrateOnly = true;
    else if (a == "carrega-tabela" && i + 2 < argc) {
      tabela = argv[++i];
      arquivo = argv[++i];
    }
    else return usage();
  }
  if (configPath.empty()) return usage();
  // A block of a megabyte or more is mapped apart and handed back to the system when freed. glibc
  // otherwise raises that size to the largest block freed so far (up to 32 MiB), and the size past
  // which it trims to twice that: after one request that held a large buffer (a chain's bound
  // column, libpq's send buffer of it) the blocks of the next ones stay in its arenas, and the
  // server's memory stays at that request's peak for the rest of its life.
  mallopt(M_MMAP_THRESHOLD, 1024 * 1024);

  // Signals are taken by one thread that stops the server cleanly.
  sigset_t set;
  sigemptyset(&set);
  sigaddset(&set, SIGINT);
  sigaddset(&set, SIGTERM);
  pthread_sigmask(SIG_BLOCK, &set, nullptr);
  std::signal(SIGPIPE, SIG_IGN);

  try {
    if (!tabela.empty()) {
      // On the database as its migrations left it (the server's start, or --migrate-only, after an
      // upgrade): the command writes the owner's tables and nothing else of the server's.
      const auto config = qvserver::ServerConfig::load(configPath);
      qvserver::DatabaseLimits limites;
      limites.poolSize = 1;
      limites.statementTimeout = std::chrono::minutes(10);
      qvserver::Database dono(config.databaseDsn, limites);
      return qvserver::tabelas::ComandoCarregaTabela(dono, tabela, arquivo, std::cout, std::cerr);
    }
    qvserver::AppServer server(qvserver::ServerConfig::load(configPath));
    for (int attempt = 1;; ++attempt) {
      try {
        server.migrate();
        break;
      } catch (const qvserver::DatabaseUnavailable& e) {
        if (attempt >= 30) throw;
        std::this_thread::sleep_for(std::chrono::milliseconds(500));
      }
    }
    if (migrateOnly) return 0;
    int port = server.bind();
    std::cout << "quorvane-server listening on port " << port << std::endl;
    std::thread waiter([&] {
      int sig = 0;
      sigwait(&set, &sig);
      server.stop();
    });
    server.serve();
    pthread_kill(waiter.native_handle(), SIGTERM);
    waiter.join();
    return 0;
  } catch (const std::exception& e) {
    std::cerr << "quorvane-server: " << e.what() << '\n';
    return 1;
  }
}
