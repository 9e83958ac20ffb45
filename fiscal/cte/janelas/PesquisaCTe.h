#pragma once
// The CT-e window's list: the filters its search panel sets, one page of the company's documents
// of the configured environment, and the texts and colours the grid shows for each row.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "platform/data/DateTime.h"

namespace qv::data {
class DataSet;
}
namespace qv::core {
struct PosicaoPagina;
}

namespace qv::cte {

// What the panel asks; a number rules out every other filter.
struct FiltroPesquisaCTe {
  std::optional<std::int64_t> numero;
  std::optional<int> tipo;  // TIPOCTE, 0 to 4
  std::string status;       // "A", "G", "C" or empty for every one
  std::optional<qv::data::Date> emissaoInicio, emissaoFim;
};

struct TotalPesquisaCTe {
  std::int64_t quantidade = 0;
  bool parcial = false;
};

// Pours one page of the search into `cds` (PESQUISACTE's columns in their order), always within
// the logged company and `ambiente`.
TotalPesquisaCTe PaginaPesquisaCTe(const FiltroPesquisaCTe& filtro, int ambiente, qv::data::DataSet& cds, int limite,
                                   qv::core::PosicaoPagina& posicao);

// "Normal", "Complementar", "Anulação", "Substituição", "Inutilização"; empty for another value.
std::string TextoTipoCTe(int tipo);
// The status as the grid shows it, in the NFS-e list's words: "Cancelado", "Autorizado" (A and X: the
// authority took it) or "Não Processado".
std::string TextoStatusCTe(std::string_view status);
enum class CorStatusCTe { Preto, Verde, Vermelho };
CorStatusCTe CorDoStatusCTe(std::string_view status);
// "Doc. Orig": the number inside the complemented (1) or annulled (2) document's access key, the
// substituted number (3); empty for the other kinds.
std::string NumeroDocOrigemCTe(int tipo, std::string_view chaveVinculado, std::string_view chaveAnulacao,
                               std::string_view numeroSubstituto);
// Why a document of status letter `status` and kind `tipo` cannot be changed; empty when it can.
std::string RecusaAlteracaoCTe(std::string_view status, int tipo);
// Why a document cannot be deleted: billed, cancelled, authorised, denied ("X" counts as denied
// before the authority is asked, "D" after); empty when it can.
std::string RecusaExclusaoCTe(std::string_view faturado, std::string_view status, bool consultado);

// The nine digits of the number inside an access key, as an integer; 0 when they are not digits.
std::int64_t NumeroDaChaveCTe(std::string_view chave);

}  // namespace qv::cte
