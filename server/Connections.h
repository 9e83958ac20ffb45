#pragma once
// The clients' connections as the server's own code sees them: the HTTP library hands neither the
// accepted socket nor a request's socket to its handlers, so a connection is known by its two ends
// (the client's address and port) and found among the process's descriptors.

#include <optional>
#include <string>
#include <vector>

namespace qvserver {

struct ClientSocket {
  int fd = -1;
  std::string address;  // the client's, as text
  int port = 0;         // the client's
  int localPort = 0;    // this server's
  std::string localAddress;  // this server's, as text
};

// The ends of a connected socket; nullopt when `fd` is not one.
std::optional<ClientSocket> socketEnds(int fd);

// The clients' connections to this server's port.
std::vector<ClientSocket> clientSockets(int serverPort);

}  // namespace qvserver
