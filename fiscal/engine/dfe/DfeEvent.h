#pragma once
// The event frame every kind shares: the event Id in the kind's width, the matching of the
// authority's answers to the events sent, and the processed event (procEventoNFe,
// procEventoCTe, procEventoMDFe) put together from the signed message and the answer.

#include <string>
#include <string_view>
#include <vector>

namespace dfe {

struct DfeKind;

// "ID" + type code + the key's characters + the sequence number, 2 or 3 digits as the kind's
// rule gives for the layout version (54 or 55 characters).
std::string DfeEventId(const DfeKind& kind, double versao, std::string_view tpEvento, std::string_view chave,
                       int nSeqEvento);

// What identifies an event sent or answered.
struct DfeEventRef {
  std::string id;
  std::string chave;
  int tpEvento = 0;
  int nSeqEvento = 0;
};

// For each event sent, the index of its answer or -1. An answer belongs to the event it names by
// Id, else by key, type and sequence together; each answer serves one event: two events on one
// key never share the first answer.
std::vector<int> DfeEventAnswerMatch(const std::vector<DfeEventRef>& enviados, const std::vector<DfeEventRef>& respostas);

// The `ordem`-th element (from 0) named `elemento` in `xml`, tags included; empty when absent.
std::string ExtrairElemento(const std::string& xml, const std::string& elemento, int ordem = 0);

class ProcEventoBuilder {
 public:
  // The processed event of the `i`-th event of the signed `mensagem` and the `j`-th answer of
  // `resposta`: the event's infEvento and its signature as they were signed, followed by the
  // authority's infEvento, each byte as received. No declaration.
  static std::string Montar(const DfeKind& kind, const std::string& versao, const std::string& mensagem, int i,
                            const std::string& resposta, int j);
};

}  // namespace dfe
