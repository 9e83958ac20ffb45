#pragma once
// Local fakes of outside services on loopback: serving an HTTP server on its own thread, the TLS
// server that asks every client for a certificate (the tax authorities' stand-in), and the gate a
// slow answer waits behind. The servers are the application server's own: a connection the client
// keeps alive ends when the server stops, so stopping one costs nothing however the client pools.

#include "server/HttpServers.h"

#include <chrono>
#include <condition_variable>
#include <filesystem>
#include <fstream>
#include <memory>
#include <mutex>
#include <string>
#include <thread>

namespace qvtest {

using LoopbackHttp = qvserver::PlainHttpServer;

// Holds a handler's answer until the test opens it: a client's time-out then fires before the
// answer, however loaded the machine is. `guard` only ends a wait nobody opened (a client that
// kept waiting answers late rather than hanging the test). Open it before the server stops: the
// server waits for its handlers.
class Gate {
 public:
  void wait(std::chrono::seconds guard = std::chrono::seconds(60)) {
    std::unique_lock lock(mutex_);
    opened_.wait_for(lock, guard, [this] { return open_; });
  }
  void open() {
    {
      std::lock_guard lock(mutex_);
      open_ = true;
    }
    opened_.notify_all();
  }

 private:
  std::mutex mutex_;
  std::condition_variable opened_;
  bool open_ = false;
};

// Serves a bound cpp-httplib server on its own thread and returns once it is accepting: a stop()
// issued before the server loop starts would be lost and leave the test hanging at join.
template <class HttpServer>
std::thread serveInBackground(HttpServer& server) {
  std::thread t([&server] { server.listen_after_bind(); });
  while (!server.is_running()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
  return t;
}

// A TLS server on 127.0.0.1 that requires a client certificate issued under `clientCaPem`. Its own
// certificate (for 127.0.0.1) is the trust anchor a client needs: caFile(). Add the routes to
// server(), then start(); the destructor stops it, so declare it after whatever its handlers use.
class LoopbackTls {
 public:
  LoopbackTls(const std::string& folder, const std::string& certPem, const std::string& keyPem,
              const std::string& clientCaPem)
      : folder_(folder) {
    std::filesystem::create_directories(folder_);
    write("cert.pem", certPem);
    write("key.pem", keyPem);
    write("clients.pem", clientCaPem);
    server_ = std::make_unique<qvserver::TlsHttpServer>(caFile().c_str(), (folder_ + "/key.pem").c_str(),
                                          (folder_ + "/clients.pem").c_str());
  }
  ~LoopbackTls() {
    if (!thread_.joinable()) return;
    server_->stop();
    thread_.join();
  }
  LoopbackTls(const LoopbackTls&) = delete;
  LoopbackTls& operator=(const LoopbackTls&) = delete;

  qvserver::TlsHttpServer& server() { return *server_; }
  void start() {
    port_ = server_->bind_to_any_port("127.0.0.1");
    thread_ = serveInBackground(*server_);
  }
  int port() const { return port_; }
  std::string caFile() const { return folder_ + "/cert.pem"; }
  std::string url(const std::string& path) const { return "https://127.0.0.1:" + std::to_string(port_) + path; }

 private:
  void write(const std::string& name, const std::string& text) const {
    std::ofstream(folder_ + "/" + name, std::ios::binary | std::ios::trunc) << text;
  }

  std::string folder_;
  std::unique_ptr<qvserver::TlsHttpServer> server_;
  int port_ = 0;
  std::thread thread_;
};

}  // namespace qvtest
