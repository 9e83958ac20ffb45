#pragma once
// TOrcamento: the quotation, a priced offer to a client that never moves stock or money. Its items are
// written with it in the caller's batch. It is open ("A") until an order made from it is saved, then
// captured ("C") with the order's key, and open again (order key 0) when that order is deleted.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "core/data/ClasseBase.h"

#include "platform/data/DateTime.h"

namespace qv::data {
class DataSet;
}
namespace qv::core {
struct PosicaoPagina;
}

namespace qv::vendas {

using qv::core::TListaObjetos;

class TOrcamento : public qv::core::TClasseBase {
 public:
  TOrcamento();

  // The items as read.
  const TListaObjetos& ListItem() const { return listItem_; }
  // The items as they were when the quotation was opened for editing.
  const TListaObjetos& ItensOldOrcamento() const { return ItensOld(); }

  // The items to write, from the item dataset; rows without a key get keys in one server call.
  void preencheItens(std::string_view classeItem, qv::data::DataSet& cds);
  // The items as loaded: rows missing from preencheItens' list are deleted by the save.
  void preencheItensOld(std::string_view classeItem, qv::data::DataSet& cds);

  // The next quotation number of the logged company, from the server's counter.
  static int GetNumeroOrcamento();

  void DepoisDoRead() override;
  void AntesDeInserir() override;
  void Insere(std::string_view CampoLigacaoMaster = {}, std::string_view CampoLigacaoItens = {}) override;
  void Atualiza(std::string_view CampoLigacaoMaster = {}, std::string_view CampoLigacaoItens = {}) override;

 private:
  TListaObjetos listItem_;
};

// The search list's filters. A number excludes the others; else a client name (contained in the
// name) excludes the status and dates.
struct FiltroOrcamento {
  std::optional<std::int64_t> numero;
  std::string destinatario;
  char status = 0;  // 0 all, 'A' open, 'C' captured
  std::optional<qv::data::Date> emissaoInicio, emissaoFim;
};
// The logged company's quotations through the PESQUISAORCAMENTO view, by number.
void PesquisaOrcamentos(const FiltroOrcamento& filtro, qv::data::DataSet& cds);
// One page of the same search, newest number first: `limite` rows after `posicao` into `cds`
// (emptied first); how many the search finds, counted up to a ceiling (`parcial`: there are more).
struct TotalOrcamentos {
  std::int64_t quantidade = 0;
  bool parcial = false;
};
TotalOrcamentos PaginaOrcamentos(const FiltroOrcamento& filtro, qv::data::DataSet& cds, int limite,
                                 qv::core::PosicaoPagina& posicao);

// The quotation made into the order `pedido` is captured, in the caller's batch.
void CapturaOrcamento(std::int64_t orcamento, std::int64_t pedido);
// The quotations made into the order `pedido` open again with order key 0, in the caller's batch.
void ReabreOrcamentosDoPedido(std::int64_t pedido);

// Registers TOrcamento and TOrcamentoItem with the class registry.
void RegistraClassesOrcamento();

}  // namespace qv::vendas
