#pragma once
// What the server reads of a request's head itself, beside the HTTP library: the length of the body the loop
// must gather and whether the client waits for the interim answer, how the client takes a search's answer
// (Accept-Encoding) and the workstation's credential (Authorization: Basic). Each reads any bytes a client
// may send and answers a plain value; none raises.

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace qvserver {

// What the loop needs of a request's headers: how long its body is, and whether the client waits for the
// interim answer before sending it. A body the loop will not read (no length, chunked, over the limit, a
// length that is no number) counts as none: the worker answers from the headers (411, 413) and the
// connection is closed after it.
struct RequestHead {
  std::size_t end = 0;       // bytes of the request line and headers, the blank line included
  std::uint64_t body = 0;
  bool expectContinue = false;
  std::string withoutExpect;  // the head as the worker gets it: the interim answer is the loop's
};
// The head in `buf`, whose blank line ends at `end`.
RequestHead readRequestHead(const std::string& buf, std::size_t end, std::size_t maxBody);

// The coding a search's answer goes in, from the request's Accept-Encoding (RFC 9110 12.5.3): of zstd
// (RFC 8878) and gzip (RFC 1952), the one listed (or taken by "*") at the higher weight, zstd on a tie, as
// it is smaller and quicker at both ends; none when neither is taken above weight zero.
enum class Coding { None, Zstd, Gzip };
Coding chosenCoding(std::string_view acceptEncoding);

// The user and password of an Authorization header of the Basic scheme (RFC 7617), and the decoded pair
// they were read from; none for another scheme, Base64 that does not decode or a pair without its colon.
struct BasicCredential {
  std::string user, password, pair;
};
std::optional<BasicCredential> basicCredential(std::string_view authorization);

}  // namespace qvserver
