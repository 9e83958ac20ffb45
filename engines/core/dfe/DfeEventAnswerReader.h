#pragma once
// DfeEventAnswerReader: the authority's answer to events of any kind (retEnvEvento,
// retEventoCTe, retEventoMDFe, retEvento) read by the tag reader: the answer group's header and
// one result per infEvento with the fields every kind's result has. A kind reads its own fields
// of a result through the hooks, while that result's group is the reader's current one.

#include "engines/core/DFeDateTime.h"

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace dfe {

struct DfeKind;
class TLeitor;

// One result as read; codes stay the texts the answer gives, for the kind to convert.
struct DfeEventAnswerItem {
  std::string XML;  // the whole infEvento group, with an XML declaration
  std::string Id, tpAmb, verAplic, xMotivo, chave, tpEvento, xEvento, nProt;
  int cOrgao = 0, cStat = 0, nSeqEvento = 0;
  TDateTime dhRegEvento = 0;
};

struct DfeEventAnswer {
  bool achou = false;  // the text holds an answer group
  std::string versao, tpAmb, verAplic, xMotivo;
  std::int64_t idLote = 0;
  int cOrgao = 0, cStat = 0;
  std::vector<DfeEventAnswerItem> resultados;
};

class DfeEventAnswerReader {
 public:
  explicit DfeEventAnswerReader(const DfeKind& kind) : FKind(kind) {}

  // An answer without any result still gives one empty result, as a kind whose message holds
  // one event expects.
  bool umItemVazio = true;
  // The kind's own fields of the i-th result: after its sequence number, and after its protocol.
  std::function<void(TLeitor& l, std::size_t i)> OnResultado, OnResultadoFim;

  // Reads the answer group of l.Arquivo (the kind's batch answer, else its single answer, else
  // retEvento) into `r`. False when the text holds none (r.achou stays false), or when a value
  // does not convert: what was read before stays in `r`, the result being read included. Never
  // raises.
  bool Ler(TLeitor& l, DfeEventAnswer& r) const;

 private:
  const DfeKind& FKind;
};

}  // namespace dfe
