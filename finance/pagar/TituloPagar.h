#pragma once
// TTituloPagar: an amount the company owes a supplier, with its due date. Open ("A", PAGO "N"),
// paid ("P") or written off ("B", both PAGO "S"). Paying it posts one debit on the account the
// payment left from, on the change to paid only; a partial payment leaves a new open title with
// the rest, which names the paid one as its origin.

#include <cstdint>
#include <string>
#include <vector>

#include "core/data/ClasseBase.h"
#include "core/data/PaginaPesquisa.h"
#include "platform/data/Currency.h"
#include "platform/data/DateTime.h"

namespace qv::data {
class DataSet;
}

namespace qv::finance {

// The status letters and the texts lists and filters show for them.
std::string TextoStatusTituloPagar(std::string_view status);
// "Inserção Manual" … "Transferencia" for 0..14; empty for any other code.
const std::vector<std::string>& OrigensDocumentoTituloPagar();

class TTituloPagar : public qv::core::TClasseBase {
 public:
  TTituloPagar();

  void AntesDeInserir() override;
  void DepoisDeAtualizar() override;

  // Deletes the logged company's titles of the list, all of which must be open: a paid or written-off
  // title keeps its movements and is never deleted; the whole list is then refused.
  static void ExcluiTitulosPagarPorCodigo(const std::vector<std::int64_t>& codigos);
  // The rows of the printed list of titles (date, number, supplier, value, due date).
  static void ImpressaoTituloPagar(const std::vector<std::int64_t>& codigos, qv::data::DataSet& cds);

  // Part of the reversal of the title's payment, inside the caller's batch: the open rest a partial
  // payment left is written off. Refused when that rest is no longer open.
  static void CancelaRestante(std::int64_t codTitulo);

  // The window's search under the filters set (the logged company's added), its columns in the
  // dataset's field order. The window reads it a page (kTitulosPorPagina titles) at a time.
  std::string SqlPesquisa(const qv::data::DataSet& cds);
  // The order the window reads that search in: by due date then key (field names of `cds`).
  static std::vector<std::string> OrdemPesquisa(const qv::data::DataSet& cds);
  // `limite` rows of that search after `posicao`, in that order.
  static std::string SqlPaginaPesquisa(const std::string& sqlPesquisa, const qv::data::DataSet& cds, int limite,
                                       const qv::core::PosicaoPagina& posicao);
  // The whole search's figures: how many titles, their total, and what of it is open and due by `hoje`.
  struct TotaisPesquisa {
    std::int64_t quantidade = 0;
    qv::data::Currency total;
    qv::data::Currency vencido;
  };
  static TotaisPesquisa Totais(const std::string& sqlPesquisa, const qv::data::DataSet& cds, qv::data::Date hoje);

  // The description of the payment's debit: "PAGAMENTO DO TÍTULO " + number + " A " + supplier.
  std::string DescricaoPagamento() const;
};

}  // namespace qv::finance
