#pragma once
// DfeWriterFrame: what every writer of a fiscal document writes around its own groups: the
// access key written back into the model (Id, check digit, numeric code), the processed wrapper
// once the document carries a protocol, the root with the kind's namespace, the signed group
// with its version and Id, the supplement that follows it, the signature block (as the
// GerarTagAssinatura setting says) and the protocol, every value escaped.

#include "engines/core/DFeConversao.h"

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

namespace qv::data {
class Variant;
}  // namespace qv::data

namespace dfe {

struct DfeKind;
class TGerador;
class TSignature;

// One row of a writer's group table, as the layout lists a field: its ID, tag, kind, length
// limits, occurrence (0 optional, 1 required, negative: skipped) and description. A group is a
// table of these rows written by DfeCampo::Escrever, so a writer reads like its layout.
struct DfeCampo {
  const char* id;
  const char* tag;
  dfeConversao::TpcnTipoCampo tipo;
  std::int16_t min, max, occ;
  const char* desc = "";

  void Escrever(TGerador& g, const qv::data::Variant& valor) const;
  // The row's alert (its ID, tag and description) with that text.
  void Alerta(TGerador& g, std::string_view texto) const;
};

// The rules every writer applies beside its rows.
namespace regras {
// An access key field, with the row's alert `invalida` when the key's check digit fails.
void Chave(TGerador& g, const DfeCampo& campo, const std::string& chave, std::string_view invalida);
// A person's document by its length: 11 digits under the CPF row, 14 characters under the CNPJ
// row, each with its row's alert when it does not check; any other length writes nothing.
void CNPJouCPF(TGerador& g, const DfeCampo& cnpj, const DfeCampo& cpf, const std::string& documento,
               std::string_view invalido);
// The occurrence limit of a list: the alert that more than `maximo` items were given, and the
// check that gives it to a row when a list has more items than its max.
void AlertaOcorrencias(TGerador& g, std::string_view id, std::string_view tag, std::string_view desc, int maximo);
void Ocorrencias(TGerador& g, const DfeCampo& campo, int quantidade);
}  // namespace regras

// What a key gives back to the model: the Id and, from a complete 44-character key, its check
// digit and the numeric code (characters 36 to 43).
struct DfeChaveEscrita {
  std::string id;
  bool completa = false;
  int cDV = 0;
  int codigo = 0;
};

// The fields of a protocol as the writer writes them.
struct DfeProtocoloCampos {
  std::string tpAmb, verAplic, chave, dhRecbto, nProt, digVal;
  int cStat = 0;
  std::string xMotivo;
  int cMsg = 0;
  std::string xMsg;
  // The `Id` attribute of infProt (none when empty).
  std::string Id;
};

class DfeWriterFrame {
 public:
  DfeWriterFrame(const DfeKind& kind, TGerador& g) : kind_(kind), g_(g) {}
  // The root element carries the version after its namespace too (CT-e OS, GTV-e).
  void VersaoNaRaiz(bool v) { versaoNaRaiz_ = v; }

  DfeChaveEscrita Chave(const std::string& chave) const;

  // [procTag versao xmlns] docTag xmlns | infTag versao Id | corpo | /infTag | suplemento |
  // assinatura | /docTag [protocolo /procTag].
  void Escrever(const std::string& versao, const std::string& id, bool processado, const std::function<void()>& corpo,
                const std::function<void()>& suplemento, const std::function<void()>& assinatura,
                const std::function<void()>& protocolo);

  // Writes the signature block of `sig` over the Id when the rule asks for it; true when written.
  bool Assinatura(dfeConversao::TpcnTagAssinatura regra, TSignature& sig, const std::string& id);
  // The protocol element: cMsg and xMsg only when there is a message, in the kind's group for it.
  std::string Protocolo(const std::string& versao, const DfeProtocoloCampos& p) const;

 private:
  const DfeKind& kind_;
  TGerador& g_;
  bool versaoNaRaiz_ = false;
};

}  // namespace dfe
