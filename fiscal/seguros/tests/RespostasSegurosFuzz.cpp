// Fuzz target of the four insurers' answers, read by each client as it reads them off the wire: the clients
// talk over HTTP to a server of the harness on loopback that answers every request of the input's exchange
// (the login too) with the input's answer, and the input ends only when the server has closed every connection
// of its exchange, so nothing of one input is freed during the next (the fuzzer's leak check of each input
// counts the allocations of every thread). The first byte picks the insurer and the operation (endorsement or
// cancellation), the second the answer's status; the first line of the rest is the answer's Set-Cookie (what
// Porto Seguro's login reads), the remainder its body. The exchanges' logs go to a folder of the run, emptied
// after each input. Refusing an answer is the client's right (an AppError, false); crashing, overflowing,
// reading out of bounds or leaking is not.
#include "fiscal/seguros/Seguradoras.h"
#include "platform/os/InstallRoot.h"
#include "tests/support/FuzzPasta.h"
#include "tests/support/FuzzTenta.h"

#include <httplib.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <sys/socket.h>
#include <stdlib.h>
#include <unistd.h>

#include <chrono>
#include <condition_variable>
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <system_error>
#include <thread>

namespace {

namespace fs = std::filesystem;
using namespace qv::seguros;

constexpr int kStatus[] = {200, 201, 204, 400, 401, 403, 404, 422, 500, 503};

// The connections the loopback server is serving: counted, so an input can wait until the server has closed
// its last one and freed what it took.
struct Conexoes {
  std::mutex m;
  std::condition_variable vazia;
  int abertas = 0;

  // Bounded: a connection left open would show as a slow run, not as the fuzzer's timeout.
  void Espera() {
    std::unique_lock l(m);
    vazia.wait_for(l, std::chrono::seconds(10), [&] { return abertas == 0; });
  }
};

// The server's task queue: each connection served at once on the thread that accepted it, and counted closed
// only after its task is freed (httplib's own pool frees a task at its next one, in whichever input comes
// then). The clients make their requests one after another and each connection closes after one request,
// so none waits on another being served; a pool of workers cost every connection two more thread wake-ups,
// which on a loaded machine made the exchange, not the reading, the run's time.
class FilaContada : public httplib::TaskQueue {
 public:
  explicit FilaContada(Conexoes& c) : c_(c) {}
  void enqueue(std::function<void()> tarefa) override {
    {
      std::lock_guard l(c_.m);
      ++c_.abertas;
    }
    tarefa();
    tarefa = nullptr;
    {
      std::lock_guard l(c_.m);
      --c_.abertas;
    }
    c_.vazia.notify_all();
  }
  void shutdown() override {}

 private:
  Conexoes& c_;
};

// The loopback server: the same answer to every request until the next input sets another.
class Servidor {
 public:
  Servidor() {
    s_.new_task_queue = [this] { return new FilaContada(conexoes_); };
    // One request a connection: the clients' HTTP handle would keep it open into the next input.
    s_.set_keep_alive_max_count(1);
    const auto responde = [this](const httplib::Request&, httplib::Response& res) {
      std::lock_guard l(m_);
      res.status = status_;
      if (!cookie_.empty()) res.set_header("Set-Cookie", cookie_);
      res.set_content(corpo_, tipo_);
    };
    s_.Get(".*", responde);
    s_.Post(".*", responde);
    s_.Put(".*", responde);
    s_.Delete(".*", responde);
    // Each answer leaves at once: without it the answer's second write waits for the client's delayed
    // acknowledgement, and a run costs tens of milliseconds of nothing.
    s_.set_socket_options([](socket_t sock) {
      int sim = 1;
      setsockopt(sock, SOL_SOCKET, SO_REUSEADDR, &sim, sizeof sim);
      setsockopt(sock, IPPROTO_TCP, TCP_NODELAY, &sim, sizeof sim);
    });
    porta_ = s_.bind_to_any_port("127.0.0.1");
    t_ = std::thread([this] { s_.listen_after_bind(); });
    while (!s_.is_running()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  ~Servidor() {
    s_.stop();
    t_.join();
  }
  void Responde(int status, std::string cookie, std::string corpo, const char* tipo) {
    std::lock_guard l(m_);
    status_ = status;
    cookie_ = std::move(cookie);
    corpo_ = std::move(corpo);
    tipo_ = tipo;
  }
  std::string Base() const { return "http://127.0.0.1:" + std::to_string(porta_); }
  // Until the server has closed every connection the clients made.
  void EsperaConexoes() { conexoes_.Espera(); }

 private:
  Conexoes conexoes_;
  httplib::Server s_;
  std::thread t_;
  int porta_ = 0;
  std::mutex m_;
  int status_ = 200;
  std::string cookie_, corpo_, tipo_ = "application/json";
};

// The run's own install root, so that the logs of the exchanges go nowhere else.
const fs::path& Raiz() {
  static const fs::path raiz = [] {
    // Every input writes its exchange's logs and removes them.
    std::string modelo = (qvfuzz::PastaDosArquivos() / "qv_seguros_fuzz.XXXXXX").string();
    const char* feita = mkdtemp(modelo.data());
    if (feita) setenv("QUORVANE_ROOT", feita, 1);
    return fs::path(feita ? feita : "");
  }();
  return raiz;
}

struct Limpa {
  ~Limpa() {
    std::error_code e;
    if (!Raiz().empty()) fs::remove_all(Raiz(), e);
  }
} limpaAoSair;

Servidor& Loopback() {
  static Servidor s;
  return s;
}

EnderecosSeguros Enderecos() {
  const std::string base = Loopback().Base();
  EnderecosSeguros e;
  e.atm = base + "/rest";
  e.fairfax = base + "/fairfax";
  e.fairfaxHomologacao = base + "/fairfax-homologacao";
  e.porto = base + "/porto";
  e.senig = base + "/senig/wsdl/WebAppAverba.exe/soap/IWebAppAverba";
  e.cnpjEmpresaTeste = "11.222.333/0001-81";
  e.tempoLimite = 5000;
  return e;
}

const std::string kChave = "35261212345678000195550010000001231000001234";

std::unique_ptr<TSeguro> Cliente(int seguradora) {
  const auto e = Enderecos();
  switch (seguradora) {
    case 0: {
      auto s = std::make_unique<TSeguroATM>(e);
      s->usuario = "usuario";
      s->senha = "senha";
      s->codigoatm = "123";
      s->XML = "<nfeProc/>";
      return s;
    }
    case 1: {
      auto s = std::make_unique<TSeguroFairFax>(e);
      s->Xml = "<nfeProc/>";
      s->cnpjEmpresa = "11222333000181";
      return s;
    }
    case 2: {
      auto s = std::make_unique<TSeguroPortoSeguro>(e);
      s->usuario = "usuario";
      s->senha = "senha";
      return s;
    }
    default: {
      auto s = std::make_unique<TSeguroSenig>(e);
      s->XML = "<nfeProc/>";
      s->CNPJ = "11222333000181";
      s->NUMERO = "123";
      return s;
    }
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* dados, std::size_t tamanho) {
  if (tamanho < 2 || Raiz().empty()) return 0;
  const int seguradora = dados[0] % 4;
  const bool cancelamento = (dados[0] / 4) % 2 == 1;
  const std::string resto(reinterpret_cast<const char*>(dados) + 2, tamanho - 2);
  const std::size_t linha = resto.find('\n');
  const std::string cookie = linha == std::string::npos ? std::string() : resto.substr(0, linha);
  Loopback().Responde(kStatus[dados[1] % (sizeof kStatus / sizeof kStatus[0])],
                      cookie.find_first_of("\r\n") == std::string::npos ? cookie : std::string(),
                      linha == std::string::npos ? resto : resto.substr(linha + 1),
                      seguradora == 3 ? "text/xml" : "application/json");
  {
    auto s = Cliente(seguradora);
    s->chave = kChave;
    qvfuzz::Tenta([&] {
      if (!s->Logar()) return;
      if (cancelamento) s->Cancelar();
      else s->Enviar();
    });
  }
  Loopback().EsperaConexoes();
  std::error_code e;
  fs::remove_all(Raiz() / "Seguros", e);
  return 0;
}

#ifdef QV_FUZZ_DRIVER
#include "tests/support/FuzzDriver.h"
#endif
