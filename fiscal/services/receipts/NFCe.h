#pragma once
// TNFCe: a consumer receipt (model 65) as the point-of-sale program stored it, with its items; and
// the back office's rules over the stored NFC-e and CF-e: the status in words and colour, which receipts
// may be deleted, and the list search with its filters.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "core/data/ClasseBase.h"
#include "platform/data/DateTime.h"

namespace qv::data {
class DataSet;
}

namespace qv::servicos {

class TNFCe : public qv::core::TClasseBase {
 public:
  TNFCe();
  // The receipt's items (TNFCeItem), read with it.
  qv::core::TListaObjetos ListItem;
  void DepoisDoRead() override;
};

// The two consumer receipts the back office lists alike, told apart by this table.
enum class TTipoRecibo { NFCe, CFe };
struct TDescricaoRecibo {
  const char* classe;          // "TNFCe"
  const char* documento;       // "NFC-e", as the messages name it
  const char* sigla;           // "NFCe": the wait texts and the XML folder
  bool chaveTexto;             // CODIGO is text (CF-e) rather than an integer
  bool consumidorFinal;        // an empty recipient is shown "CONSUMIDOR FINAL"
  bool inutilizada;            // the status I exists
  const char* recusaExclusao;
};
const TDescricaoRecibo& Descricao(TTipoRecibo tipo);

constexpr const char* kRecusaExclusaoNFCe = "Só é permitido a exclusão de NFC-e (Não enviada e em Contingência)!";
constexpr const char* kRecusaExclusaoCFe = "Só é permitido a exclusão de CF-e (Não enviada e em Contingência)!";

// The list's status text: the letter is compared upper-cased; an unknown or empty one is "Não Enviada".
std::string TextoStatus(TTipoRecibo tipo, std::string_view status);
inline std::string TextoStatusNFCe(std::string_view status) { return TextoStatus(TTipoRecibo::NFCe, status); }
enum class CorStatusNFCe { Preto, Verde, Vermelho };
CorStatusNFCe CorStatus(std::string_view status);

// The emission type of a receipt issued off line, which the point-of-sale program still has to send.
constexpr int kTipoEmissaoContingenciaOffline = 9;
// True when a receipt in `status` issued with `tipoEmissao` may be deleted: never one the authority
// knows (A, C, D, and for the NFC-e I), nor one issued off line that is still to be sent.
bool PodeExcluir(TTipoRecibo tipo, std::string_view status, int tipoEmissao);
inline bool PodeExcluirNFCe(std::string_view status, int tipoEmissao) {
  return PodeExcluir(TTipoRecibo::NFCe, status, tipoEmissao);
}

// The list's filters. A number (or a range of numbers) excludes every other filter.
struct FiltroNFCe {
  std::optional<std::int64_t> numero;
  std::optional<std::pair<std::int64_t, std::int64_t>> intervalo;
  std::string destinatario;  // part of the name, any case
  std::int64_t pdv = 0;      // the terminal's key; 0: any
  std::string status;        // one letter; empty: any
  std::optional<qv::data::Date> inicio, fim;  // the whole of each day
};
// The logged company's receipts that pass the filters: the NFC-e by series and number, the CF-e in
// the order the server stores them.
void PesquisaRecibos(TTipoRecibo tipo, const FiltroNFCe& filtro, qv::data::DataSet& cds);
inline void PesquisaNFCe(const FiltroNFCe& filtro, qv::data::DataSet& cds) {
  PesquisaRecibos(TTipoRecibo::NFCe, filtro, cds);
}

void RegistraClassesNFCe();

}  // namespace qv::servicos
