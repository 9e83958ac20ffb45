#pragma once
// ISSBarueri's municipal service behind the NFS-e fake: SOAP 1.2 operations carrying the message in CDATA;
// the remessa file arrives in Base64 and is checked record by record (each record's width, the trailer's line
// count and totals), then kept under a protocol; the state query names the returned file, whose download
// holds the NF-e record of each RPS, or the RPS's own records with the scripted error codes after their
// 1970 characters. Each NF-e downloaded is kept: its page answers its XML by verification code and taker's
// document over GET, and the services-taken query lists those of a taker.

#include <map>
#include <mutex>
#include <string>
#include <vector>

struct _xmlNode;

namespace qvfakes {

class ServicoISSBarueri {
 public:
  explicit ServicoISSBarueri(std::string inscricao);

  // The SOAP request in, the answer out; `codigos` (";"-separated), when given, are appended to the detail
  // records of the returned file instead of accepting them.
  std::string Atende(const std::string& corpo, const std::string& codigos);
  // The NF-e page (a GET): the note's XML for its verification code and taker's document, an HTML page
  // for any other.
  std::string Pagina(const std::string& codigo, const std::string& documento);
  // What the service saw, in order: "remessa <file name> <records>", "recusa <reason>".
  std::vector<std::string> Eventos();

 private:
  std::string inscricao_;
  std::mutex mutex_;
  struct Nota {
    std::string numero, codigo, rps, serie, documento, nome, centavos, discriminacao;
  };
  std::string NotaXml(const Nota& n, const char* comp, const char* nfe, const char* inf) const;
  std::string ServicosTomados(_xmlNode* m);

  std::map<std::string, std::string> remessas_;  // returned file name -> remessa text
  std::map<std::string, std::vector<Nota>> notas_;  // returned file name -> its notes, numbered once
  int numeroNota_ = 0;
  std::vector<std::string> eventos_;
  int protocolo_ = 0;
};

}  // namespace qvfakes
