#pragma once
// The event frame every kind shares: the event Id in the kind's width, the matching of the
// authority's answers to the events sent, and the processed event (procEventoNFe,
// procEventoCTe, procEventoMDFe) put together from the signed message and the answer.

#include "engines/core/dfe/DfeWriterFrame.h"

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace dfe {

struct DfeKind;
class TGerador;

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

// The rows of an event message's shared fields in a kind's layout.
struct DfeEventoLayout {
  DfeCampo idLote;  // of the batch, where the kind sends one
  const char* idAlerta;  // the ID of the alert on a short event Id
  DfeCampo cOrgao, tpAmb, CNPJ, CPF, chave, dhEvento, tpEvento, nSeqEvento, verEvento, descEvento;
  const char* chaveInvalida;  // the alert on a key whose check digit fails
};

inline constexpr DfeEventoLayout kEventoLayoutNFe{
    .idLote = {"HP03", "idLote", dfeConversao::tcInt64, 1, 15, 1, "Número do Lote"},
    .idAlerta = "HP07",
    .cOrgao = {"HP08", "cOrgao", dfeConversao::tcInt, 1, 2, 1},
    .tpAmb = {"HP09", "tpAmb", dfeConversao::tcStr, 1, 1, 1, "Identificação do Ambiente"},
    .CNPJ = {"HP10", "CNPJ", dfeConversao::tcStr, 14, 14, 1, "CNPJ(MF)"},
    .CPF = {"HP11", "CPF", dfeConversao::tcStr, 11, 11, 1, "CPF"},
    .chave = {"HP12", "chNFe", dfeConversao::tcStr, 44, 44, 1, "Chave do DFe"},
    .dhEvento = {"HP13", "dhEvento", dfeConversao::tcStr, 1, 50, 1},
    .tpEvento = {"HP14", "tpEvento", dfeConversao::tcInt, 6, 6, 1},
    .nSeqEvento = {"HP15", "nSeqEvento", dfeConversao::tcInt, 1, 2, 1},
    .verEvento = {"HP16", "verEvento", dfeConversao::tcStr, 1, 4, 1},
    .descEvento = {"HP19", "descEvento", dfeConversao::tcStr, 4, 85, 1},
    .chaveInvalida = "Chave de NFe inválida"};

// What every event of every kind carries before its detail, as the message writes it.
struct DfeEventoComum {
  std::string id;
  int cOrgao = 0;
  std::string tpAmb;
  std::string autor;  // the author's CNPJ or CPF, as chosen by the kind's rules
  std::string chave, dhEvento;
  std::int64_t tpEvento = 0;
  int nSeqEvento = 0;
  std::string verEvento, descEvento;
};

// The event message of any kind: the batch wrapper with its lot number where the kind sends
// batches (NF-e's envEvento), and each event under the kind's root with its Id, the shared fields
// and their alerts, its detail group and its signature.
class DfeEventBatch {
 public:
  DfeEventBatch(const DfeKind& kind, const DfeEventoLayout& layout, TGerador& g)
      : kind_(kind), layout_(layout), g_(g) {}

  void AbrirLote(const std::string& versao, std::int64_t idLote);
  void FecharLote();
  // root xmlns versao | infEvento Id | shared fields | detEvento versao descEvento detalhe |
  // /infEvento | assinatura | /root.
  void Evento(const std::string& versao, const DfeEventoComum& e, const std::function<void()>& detalhe,
              const std::function<void()>& assinatura);

 private:
  const DfeKind& kind_;
  const DfeEventoLayout& layout_;
  TGerador& g_;
};

class ProcEventoBuilder {
 public:
  // The processed event of the `i`-th event of the signed `mensagem` and the `j`-th answer of
  // `resposta`: the event's infEvento and its signature as they were signed, followed by the
  // authority's infEvento, each byte as received. No declaration.
  static std::string Montar(const DfeKind& kind, const std::string& versao, const std::string& mensagem, int i,
                            const std::string& resposta, int j);
};

}  // namespace dfe
