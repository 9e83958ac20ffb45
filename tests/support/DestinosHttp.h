#pragma once
// What the code under test sent beyond this machine: the origins the program's HTTP client tried
// that are not loopback. Every service a fresh installation configures is local (the application
// server, the local authority, the stand-ins), so an action that reaches farther waits on an
// address that may not answer where the program runs.

#include <string>
#include <vector>

#include "platform/http/HttpClient.h"

namespace qvtest {

inline std::vector<std::string> DestinosForaDaMaquina() {
  std::vector<std::string> fora;
  for (const auto& d : qv::platform::httpDestinos()) {
    qv::platform::UrlParts p;
    if (!qv::platform::parseUrl(d, p) || !qv::platform::isLoopbackHost(p.host)) fora.push_back(d);
  }
  return fora;
}

}  // namespace qvtest
