#pragma once
// TConsignacao: one consignment ("C"), clothes rental ("A") or rental ("L") of the logged company,
// with its items. Every save passes through the consignment reserve: the goods a document in "N" or
// "A" holds are reserved stock of kind 3, and each save writes, per product, what changed. The
// number is the server's. The status actions run in one batch with a guard on the document as the
// server holds it, so an action another workstation took first fails whole.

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

class TConsignacao : public qv::core::TClasseBase {
 public:
  TConsignacao();

  // The items as they stood when an edit began.
  const TListaObjetos& ItensOldConsiginacao() const { return ItensOld(); }
  // The items read with the document (empty when ConsignacaoImportacao was set).
  const TListaObjetos& ListaConsignacaoItens() const { return listaItens_; }
  // The items with their products' tax data, read instead when ConsignacaoImportacao is set.
  const TListaObjetos& ListItemImportacao() const { return listaImportacao_; }
  bool ConsignacaoImportacao = false;

  // The items to write, from the window's item dataset; rows without a key get keys in one request.
  void preencheItens(std::string_view classeItem, qv::data::DataSet& cds);
  void preencheItensOld(std::string_view classeItem, qv::data::DataSet& cds);

  void DepoisDoRead() override;
  void AntesDeInserir() override;
  void DepoisDeInserir() override;
  void DepoisDeAtualizar() override;
  void DepoisDeApagar() override;
  void AntesDePesquisar() override;
  void Insere(std::string_view CampoLigacaoMaster = {}, std::string_view CampoLigacaoItens = {}) override;
  // The reserve follows the items even when the header itself did not change.
  void Atualiza(std::string_view CampoLigacaoMaster = {}, std::string_view CampoLigacaoItens = {}) override;
  bool Apagar() override;

 private:
  void Reserva(int operacao);
  TListaObjetos listaItens_;
  TListaObjetos listaImportacao_;
  bool reservaPendente_ = false;
};

// "Normal", "Aguardando Retirada", "Finalizada", "Cancelado", else "Não Definido".
std::string TextoStatusConsignacao(std::string_view status);
// "Faturado" for "F", else "Aberto".
std::string TextoStatusFinanceiroConsignacao(std::string_view statusFinanceiro);
// The list draws the return date in red while goods due back before `hoje` are still out (status
// other than "F"); due back today is not late yet, as with the service orders' delivery.
bool RetornoAtrasado(const qv::data::Date& retorno, std::string_view status, const qv::data::Date& hoje);

// The menu's status actions.
enum class AcaoStatusConsignacao { AguardandoRetirada, Normal, Finalizar, Cancelar };
// The refusal of `acao` for a document in `status`, in the window's words; empty when it may run.
std::string RecusaStatusConsignacao(AcaoStatusConsignacao acao, std::string_view status);
// Reads the document, refuses as RecusaStatusConsignacao does, sets its status (and the pick-up or
// delivery date the action records) and saves it with its reserve in one batch that first checks
// the document still is in a status the action starts from.
void AlteraStatusConsignacao(std::int64_t codigo, AcaoStatusConsignacao acao);
// The refusal to delete the document, in the window's words; empty when it may go.
std::string RecusaExclusaoConsignacao(const qv::core::TClasseBase& consignacao);
// Deletes the document with its items and payment lines, releasing its reserve, in one guarded batch.
void ExcluiConsignacao(std::int64_t codigo);

// The search list's filters. A number excludes the others.
struct FiltroConsignacao {
  std::optional<std::int64_t> numero;
  std::string destinatario;  // contained in the customer's name
  std::string status;        // "N", "A", "F" or empty for all
  std::optional<qv::data::Date> emissaoInicio, emissaoFim, entregaInicio, entregaFim;
};
struct TotalConsignacoes {
  std::int64_t quantidade = 0;
  bool parcial = false;
};
// One page of the logged company's consignments through PESQUISACONSIGNACAO, newest number first:
// `limite` rows after `posicao` into `cds` (emptied first), and how many the search finds.
TotalConsignacoes PaginaConsignacoes(const FiltroConsignacao& filtro, qv::data::DataSet& cds, int limite,
                                     qv::core::PosicaoPagina& posicao);

// The document's status and billing state checked again, under a row lock, inside the caller's
// batch: the batch fails when they are no longer among `status` / `financeiro` (empty: any), and,
// for "EXCLUIR" and "ESTORNAR", when an order or an NF-e was made from it.
void ConfereStatusConsignacao(std::int64_t codigo, std::string_view status, std::string_view financeiro,
                              std::string_view acao);

// Registers TConsignacao and its item classes with the class registry.
void RegistraClassesConsignacao();

}  // namespace qv::vendas
