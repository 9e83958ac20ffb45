#pragma once
// The tax-file resources: "sintegra", "SpedFiscal", "Spedcontribuicoes" and "fechamentomensal", GETs
// whose path segments carry the request (see server/README.md). Each generation reads one moment of
// the company's data in a read-only transaction with a time-out of its own, as the logged session,
// and generations of one kind and company run one after the other. The history row of a file is
// written in a short transaction after it was built.

#include <cstdint>
#include <functional>
#include <optional>
#include <string>

#include "server/Database.h"
#include "server/ServerConfig.h"
#include "server/Sessions.h"

namespace httplib {
class Server;
struct Request;
struct Response;
}  // namespace httplib

namespace qvserver {

struct TaxFileServices {
  Database& sql;  // the program's role
  Database& owner;  // the schema owner: the mails' reservations
  Sessions& sessions;
  const ServerConfig& config;
  std::function<void(const httplib::Request&, httplib::Response&, const std::function<void()>&)> guarded;
  std::function<ClientGone(const httplib::Request&)> gone;
  std::function<std::uint64_t(const httplib::Request&, const std::optional<SessionLogin>&)> holder;
};

void registerTaxFileResources(httplib::Server& http, const std::string& prefix, TaxFileServices services);

}  // namespace qvserver
