#pragma once
// The MF-e integrator program as its client sees it, for the tests of the client and of the SAT
// component's MF-e back-end: it takes each complete request from the input folder and drops an
// answer carrying the same session into the output folder.

#include "engines/core/comp/Integrador.h"
#include "engines/core/ssl/tests/TestCertificado.h"
#include "platform/text/Arquivo.h"

#include <atomic>
#include <chrono>
#include <filesystem>
#include <functional>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace integradortest {

class IntegradorFalso {
  using Ms = std::chrono::milliseconds;
 public:
  using Responder = std::function<std::string(int sessao, const std::string& pedido)>;
  // With `tomar` false it only watches: it records each request file it sees and takes none.
  IntegradorFalso(const std::string& nome, Responder r, bool tomar = true) : responder(std::move(r)), tomar(tomar) {
    pasta = ssltest::PastaTemp() + "/" + nome;
    std::filesystem::create_directories(pasta + "/in");
    std::filesystem::create_directories(pasta + "/out");
    thread = std::thread([this] { Rodar(); });
  }
  ~IntegradorFalso() {
    parar = true;
    thread.join();
  }
  std::string Input() const { return pasta + "/in"; }
  std::string Output() const { return pasta + "/out"; }
  std::vector<std::string> pedidos;
  std::vector<std::string> nomes;
  std::mutex lock;
  std::vector<std::string> vistos;

 private:
  void Rodar() {
    while (!parar) {
      for (const auto& e : std::filesystem::directory_iterator(Input())) {
        if (e.path().extension() != ".xml") continue;
        if (!tomar) {
          const std::string n = e.path().filename().string();
          std::lock_guard<std::mutex> g(lock);
          if (std::find(vistos.begin(), vistos.end(), n) == vistos.end()) vistos.push_back(n);
          continue;
        }
        const std::string tomado = e.path().string() + ".tomado";
        std::error_code ec;
        std::filesystem::rename(e.path(), tomado, ec);
        if (ec) continue;
        const std::string pedido = qv::text::LeArquivo(tomado).value_or("");
        std::filesystem::remove(tomado);
        nomes.push_back(e.path().filename().string());
        pedidos.push_back(pedido);
        const auto ini = pedido.find("<Valor>") + 7;
        const int sessao = std::stoi(pedido.substr(ini, pedido.find("</Valor>") - ini));
        // Another client's answer is left alone.
        ssltest::GravarArquivo(Output() + "/outra.xml",
                               "<Integrador><Identificador><Valor>1</Valor></Identificador></Integrador>");
        ssltest::GravarArquivo(Output() + "/resp-" + std::to_string(sessao) + ".xml", responder(sessao, pedido));
      }
      std::this_thread::sleep_for(Ms(20));
    }
  }
  Responder responder;
  bool tomar;
  std::string pasta;
  std::atomic<bool> parar{false};
  std::thread thread;
};

inline std::string Resposta(int sessao, const std::string& corpo) {
  return "<Integrador><Identificador><Valor>" + std::to_string(sessao) +
         "</Valor></Identificador><IntegradorResposta><Codigo>AP</Codigo><Valor>ok</Valor></IntegradorResposta>" +
         corpo + "</Integrador>";
}

inline void Apontar(TIntegrador& i, const IntegradorFalso& f) {
  i.ComandoIntegrador().SetPastaInput(f.Input());
  i.ComandoIntegrador().SetPastaOutput(f.Output());
}

}  // namespace integradortest
