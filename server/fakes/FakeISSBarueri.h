#pragma once
// ISSBarueri's municipal service behind the NFS-e fake: SOAP 1.2 operations carrying the message in CDATA;
// the remessa file arrives in Base64 and is checked record by record (each record's width, the trailer's line
// count and totals), then kept under a protocol; the state query names the returned file, whose download
// holds the NF-e record of each RPS, or the RPS's own records with the scripted error codes after their
// 1970 characters.

#include <map>
#include <mutex>
#include <string>
#include <vector>

namespace qvfakes {

class ServicoISSBarueri {
 public:
  explicit ServicoISSBarueri(std::string inscricao);

  // The SOAP request in, the answer out; `codigos` (";"-separated), when given, are appended to the detail
  // records of the returned file instead of accepting them.
  std::string Atende(const std::string& corpo, const std::string& codigos);
  // What the service saw, in order: "remessa <file name> <records>", "recusa <reason>".
  std::vector<std::string> Eventos();

 private:
  std::string inscricao_;
  std::mutex mutex_;
  std::map<std::string, std::string> remessas_;  // returned file name -> remessa text
  std::vector<std::string> eventos_;
  int protocolo_ = 0;
};

}  // namespace qvfakes
