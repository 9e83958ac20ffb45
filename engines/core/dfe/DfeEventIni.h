#pragma once
// DfeEventIni: the INI form of an event batch, the same for every kind: the text (or the name of
// a file holding it) in sections whose names and keys are compared without letter case, the lot
// number, and one event per numbered section [EVENTO001], [EVENTO002], ... up to the first whose
// key (under the kind's key name) is missing, empty or "FIM". The fields every event has are read
// here; a kind reads its detail from the event's section and its own sections.

#include "engines/core/DFeDateTime.h"

#include <cstdint>
#include <functional>
#include <map>
#include <string>

namespace dfe {

struct DfeKind;

// The fields of one event section that every kind reads alike.
struct DfeEventoIniComum {
  std::string chave, CNPJ, tpEvento, versaoEvento;
  int cOrgao = 0, nSeqEvento = 1;
  TDateTime dhEvento = 0;
};

class DfeEventIni {
 public:
  // A text holding a line break or a section is the INI itself; anything else names its file
  // (read as it is when no such file can be read).
  explicit DfeEventIni(const std::string& textoOuArquivo);

  bool TemSecao(const std::string& secao) const;
  std::string Ler(const std::string& secao, const std::string& chave, const std::string& padrao = "") const;
  // The whole text an integer, else `padrao`.
  std::int64_t Inteiro(const std::string& secao, const std::string& chave, std::int64_t padrao) const;
  // As every INI form reads a number: point or comma, thousands separators dropped, never
  // through the process locale; 0 when unreadable.
  double Decimal(const std::string& secao, const std::string& chave) const;
  // "dd/mm/yyyy hh:nn:ss" or "yyyy-mm-ddThh:nn:ss"; anything else reads as not set (0).
  TDateTime DataHora(const std::string& secao, const std::string& chave) const;

  // [EVENTO] idLote, else [CCE] idLote, else 0.
  std::int64_t IdLote() const;
  // Calls `evento` with the section's name and shared fields of each event, in order; answers
  // how many there were.
  int Eventos(const DfeKind& kind,
              const std::function<void(const std::string& secao, const DfeEventoIniComum& comum)>& evento) const;

 private:
  std::map<std::string, std::map<std::string, std::string>> secoes_;
};

}  // namespace dfe
