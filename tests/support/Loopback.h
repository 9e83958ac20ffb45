#pragma once

#include <chrono>
#include <thread>

namespace qvtest {

// Serves a bound cpp-httplib server on its own thread and returns once it is accepting: a stop()
// issued before the server loop starts would be lost and leave the test hanging at join.
template <class HttpServer>
std::thread serveInBackground(HttpServer& server) {
  std::thread t([&server] { server.listen_after_bind(); });
  while (!server.is_running()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
  return t;
}

}  // namespace qvtest
