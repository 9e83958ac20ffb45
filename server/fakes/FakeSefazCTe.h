#pragma once
// The CT-e services of the local authority, as one more table of FakeSefaz: event reception
// (layout 4.00). The event is checked against the official package (the event
// schema and its detail's), its signature, its key's check digit, its Id and environment; a
// registered event gets the next protocol and is remembered, so its repetition is a duplicate.

#include "server/fakes/FakeSefaz.h"

#include <map>
#include <mutex>
#include <set>
#include <string>

namespace qvfakes {

class AutoridadeCTe {
 public:
  // `pacote`: the folder of the official CT-e 4.00 package.
  explicit AutoridadeCTe(std::string pacote);
  // Adds the CT-e table (path /cte) to the authority.
  void instala(FakeSefaz& sefaz);

  // A key the authority authorised: its events are linked (135); others are registered only (136).
  void autoriza(const std::string& chave);
  // The next event answers this code instead (0: the rules decide).
  void defineResultadoEvento(int cStat);
  int eventos() const;  // event messages that reached the rules

 private:
  std::string evento(const std::string& corpo);

  std::string pacote_;
  mutable std::mutex mutex_;
  std::set<std::string> autorizadas_;
  std::map<std::string, std::string> registrados_;  // event Id -> protocol
  long long protocolo_ = 135260000000000;
  int resultado_ = 0, eventos_ = 0;
};

}  // namespace qvfakes
