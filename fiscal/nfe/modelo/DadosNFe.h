#pragma once
// The NF-e being written, without a window: the header row, the items and every list that hangs
// from the note or from an item, each an in-memory dataset with the record's field names. The rules
// that decide a save, an item save, the item numbering and the list texts work on these datasets and
// know nothing of widgets: the editing window holds one and keeps only its state guards.

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/base/Tipos.h"
#include "platform/data/Currency.h"
#include "platform/data/DataSet.h"
#include "platform/data/DateTime.h"

namespace qv::nfe {

// A row of the dataset is being edited or inserted.
inline bool Editando(const qv::data::DataSet& cds) {
  return cds.State() == qv::data::DataSetState::dsEdit || cds.State() == qv::data::DataSetState::dsInsert;
}

class TNFe;

struct TDadosNFe {
  TDadosNFe();
  virtual ~TDadosNFe();
  TDadosNFe(const TDadosNFe&) = delete;
  TDadosNFe& operator=(const TDadosNFe&) = delete;

  qv::data::DataSet cdsDados;
  qv::data::DataSet cdsItens;
  qv::data::DataSet cdsItensOld;
  qv::data::DataSet cdsDuplicata;
  qv::data::DataSet cdsFormaPagamento;
  qv::data::DataSet cdsNFeReferenciada;
  qv::data::DataSet cdsItemImportacao;
  qv::data::DataSet cdsItemImportacaoAdicao;
  qv::data::DataSet cdsItemRastreabilidade;
  qv::data::DataSet cdsItemExportacao;
  qv::data::DataSet cdsItemVeiculosNovos;

  // Creates every dataset with the fields of its record class (already open ones are kept).
  void CriaDataSets();
  // Empties the note's datasets (the look-up lists are the window's).
  void EsvaziaDataSets();
  // The record's header and its nine lists poured into the datasets.
  void CarregaDaNota(TNFe& nota);
  // The datasets handed to the record: header values and one object per row of each list. Rows
  // keep their keys, so the record's update tells kept, changed, new and removed rows apart.
  void EntregaParaNota(TNFe& nota);

  // Deletes the current item; the items after it move up one number and every sub-row follows its
  // item (the deleted item's sub-rows go with it).
  void ExcluiItem();
  // Numbers the items 1..n in list order, their sub-rows following them.
  void RenumeraItens();
  // The `total` (by default the invoice's net value) in `parcelas` instalments due every `dias`
  // days from the first, the last taking the rounding; numbered "001", "002", ... Replaces the
  // duplicates.
  void GeraDuplicatas(int parcelas, qv::data::Date primeiroVencimento, int dias,
                      std::optional<qv::data::Currency> total = std::nullopt);

 private:
  // An item's taxable quantity follows its quantity as it changes, whoever changes it (the user's
  // typing, a look-up, a builder), so the product and the quantity may come in either order.
  class SegueQuantidade;
  std::unique_ptr<SegueQuantidade> segueQuantidade_;
};

// ---- fields of a dataset's current row ----
// A missing or empty field reads as 0, 0.00 or "" (texts trimmed).
std::int64_t InteiroCampo(const qv::data::DataSet& cds, std::string_view campo);
qv::data::Currency ValorCampo(const qv::data::DataSet& cds, std::string_view campo);
std::string TextoCampo(const qv::data::DataSet& cds, std::string_view campo);
// Writes the field, putting a browsing dataset into edit.
void GravaCampo(qv::data::DataSet& cds, std::string_view campo, const qv::core::Variant& valor);
// Posts the row being edited or inserted, if any.
void PostaEdicao(qv::data::DataSet& cds);

// ---- the list's texts ----
// C "Cancelada", A "Autorizada", X "Enviada", D "Denegada", anything else "Não Processada".
std::string TextoStatusNFe(std::string_view status);
enum class CorStatusNFe { Preto, Vermelho, Verde };
CorStatusNFe CorDoStatusNFe(std::string_view status);
// The list's name of each purpose of a note (finNFe, the list's TIPONFE), in the order of its codes
// 1 to 6: "Normal", "Complementar", "Ajuste", "Devolução", "Nota de crédito", "Nota de débito". A
// voided number is no purpose: it is a status ("I").
const std::vector<std::string>& FinalidadesNFe();
// The purpose's name; any other value "<v> - Não identificado".
std::string TextoTipoNFe(const qv::core::Variant& tipo);
// The number inside a referenced 44-digit key (characters 26 to 34) without leading zeros, 0 when
// they are not a number; Null without a key.
qv::core::Variant NumeroDocOrigem(std::string_view chave);

// ---- refusals ----
// A refused save or item save: the message as the user sees it, its kind and the tab to open
// (empty: none).
struct RecusaNFe {
  std::string texto;  // empty: the user already said no to a question, nothing more to show
  qv::core::TMensagem tipo = qv::core::TMensagem::TmAviso;
  std::string aba;
  std::string campo;  // the item field whose box gets the focus, when one is named
};

// What the rules read of the company, the recipient and the configuration.
struct ContextoNFe {
  int TipoImposto = 1;              // company regime (3 Simples Nacional)
  std::string UFDestinatario;       // "EX": abroad
  char TipoContribuente = 'C';      // the recipient: 'N' non-taxpayer
  bool PermiteEstoqueNegativo = true;
  // Asked when a service goes without an ISS rate, or goods without an ICMS rate the user may type;
  // none: accepted without asking.
  std::function<bool()> ConfirmaSemAliquota;
  // The item's ICMS rate is the user's to type (its box is open), not the kernel's.
  bool AliquotaIcmsAberta = false;
};

// The checks of the note's save that come before the writing, in their order: items, foreign
// recipient, duplicates against the invoice, payment forms (the no-payment "90" line where the
// CFOP asks for it), their sum against the total, the header CFOP in an item. The datasets are
// changed where a rule says so (duplicates dropped, the "90" line). nullopt: the save may go on.
std::optional<RecusaNFe> ConfereGravacaoNFe(TDadosNFe& d, const ContextoNFe& ctx);

// The text steps of the save once the header is complete: consumer indicator, finality by CFOP
// (return CFOPs take finality 4 and the IPI sentence), the Simples Nacional credit and approximate
// tax sentences, the 5000-character limit, a return without a referenced document.
struct TextosGravacaoNFe {
  // The consumer box: 0 "Não Informado" (INDFINAL as it is), 1 "Consumidor Normal", 2 "Consumidor Final".
  int Consumidor = 0;
  bool SimplesNacional = false;
  qv::data::Currency CreditoSimples;       // the note's ICMS credit under the Simples Nacional
  qv::data::Currency AliquotaSimples;      // aliquotasupersimples, percent
  bool ExibeTributosAproximados = false;   // exibemensagtotaisimpinfcompl "S"
  qv::data::Currency TributosFederais;
  qv::data::Currency TributosEstaduais;
};
std::optional<RecusaNFe> CompletaGravacaoNFe(TDadosNFe& d, const TextosGravacaoNFe& t);

// The checks of the item being saved (the current row of cdsItens) in their order: stock (the
// local stock as a number), a service's ISS boxes and rate, foreign recipient and non-taxpayer
// CSOSN, lots against the quantity, the required fields.
std::optional<RecusaNFe> ConfereItemNFe(TDadosNFe& d, const ContextoNFe& ctx, double estoqueLocal);

}  // namespace qv::nfe
