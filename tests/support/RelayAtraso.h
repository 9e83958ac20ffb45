#pragma once
// A slow link on loopback: a TCP relay in front of a local server that holds each direction's bytes for half
// of a set round trip, so a benchmark can see what an action costs over the internet links the program's
// workstations use. It is bounded: at most `maxLigacoes` links at once (more are closed as they come), and it
// stops by itself after `vida` even if nobody stops it. Bytes pass as they are (TLS goes through untouched).

#include <atomic>
#include <chrono>
#include <memory>
#include <thread>

namespace qvtest {

class RelayAtraso {
 public:
  RelayAtraso(int portaDestino, std::chrono::milliseconds idaEVolta, int maxLigacoes = 64,
              std::chrono::seconds vida = std::chrono::seconds(900));
  ~RelayAtraso();
  RelayAtraso(const RelayAtraso&) = delete;
  RelayAtraso& operator=(const RelayAtraso&) = delete;

  // The loopback port clients connect to in place of the server's.
  int Porta() const { return porta_; }
  // For the bytes that arrive from now on.
  void SetIdaEVolta(std::chrono::milliseconds idaEVolta);
  // Cuts every open link at once, both ends, as a dropped network does; new links are taken as before.
  void Derruba();
  // Links accepted since the start (refused ones included), and whether the relay still runs.
  int Aceitas() const { return aceitas_.load(); }
  bool Ativo() const { return ativo_.load(); }

 private:
  struct Estado;
  void Roda();

  int escuta_ = -1;
  int porta_ = 0;
  int portaDestino_;
  int maxLigacoes_;
  std::chrono::steady_clock::time_point fim_;
  std::atomic<long long> meiaVoltaUs_;
  std::atomic<bool> parar_{false};
  std::atomic<bool> derrubar_{false};
  std::atomic<bool> ativo_{true};
  std::atomic<int> aceitas_{0};
  int acorda_[2] = {-1, -1};
  std::thread thread_;
};

}  // namespace qvtest
