#pragma once
// TNFe: the stored NF-e record (the engine's document model is another class, in the engine). One
// row of `nfe` with nine lists: items, duplicates, referenced documents and payment lines hang from
// the note; import declarations, their additions, lots, export and new-vehicle rows are kept flat
// here, as the editing window edits them, and become children of their item (or declaration) at
// save by control numbers. The whole note is written in one batch and read back with its nine lists
// in one request.

#include "core/data/ClasseBase.h"
#include "fiscal/nfe/registro/OrigemNFe.h"

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace qv::data {
class DataSet;
}

namespace qv::nfe {

using qv::core::TListaObjetos;

class TNFe : public qv::core::TClasseBase {
 public:
  TNFe();

  TListaObjetos ListItem;
  TListaObjetos DuplicatasNFe;
  TListaObjetos ListNFeReferenciada;
  TListaObjetos ListFormaPagamentoNFe;
  TListaObjetos ListaDadosImportacao;
  TListaObjetos ListaDadosImportacaoAdicao;
  TListaObjetos ListaDadosRastreabilidade;
  TListaObjetos ListaDadosExportacao;
  TListaObjetos ListaDadosVeiculosNovos;

  // [series, next number] over the stored notes and voided numbers of the company's NF-e environment;
  // -1 asks for the highest series in use. Past 999,999,999 the next series is taken.
  static std::vector<int> GeraSerieNumero(int pSerie);
  // The same from the numbering TConsulta::LeNumeroNFe read for that series (read in a request of
  // the caller's); a series that is full asks the next one's as GeraSerieNumero does.
  static std::vector<int> SerieNumeroLido(qv::data::DataSet& lido, int pSerie);
  // An adjusting note (finality 3, status G) of the stored note `pNota`, inserted in one batch: the
  // operation reversed, the CFOPs inverted (a return's by fixed keys), the items copied without their
  // sub-records (items without a location take `pLocalEstoque`), the source referenced by its key and
  // one payment line "90". Failures are exceptions; nothing of a failed build is stored.
  bool NFeAjuste(const std::string& pNota, std::int64_t pLocalEstoque = 0);
  // [series, number] the user confirms for the first note of a series, or nothing when given up.
  using NumeracaoInicial = std::function<std::optional<std::pair<int, int>>(int serie, int numero)>;
  // An entry adjusting note over consumer receipts (each with CODIGO, CODDESTINATARIO and
  // CHAVEACESSO): their items grouped, one reference of kind 3 each, totals summed, payment "90".
  // False, with nothing stored, when the numbering of a first series was given up.
  bool NFeAjusteNFCe(const TListaObjetos& pListaNFCe, const NumeracaoInicial& numeracao = {});
  // The search dataset of receipt items (the query catalogue's columns), created empty.
  static void CriaCamposCdsPesquisaNFceItem(qv::data::DataSet& cds);

  // 1 within the state, 2 interstate, 3 abroad, by the CFOP table's key ranges; 0 outside them.
  static int ClassificaOperacaoCfop(int codCfop);
  // Items by the integer value of CONTROLEITEM (text that is not an integer counts as 0).
  void OrdenarItens();

  // A new note takes its series, number, environment, model and numeric code; every code key is
  // checked against its table. When the number was taken meanwhile the server gives the next one:
  // the record then holds it and AvisoNumero says so.
  void Insere(std::string_view CampoLigacaoMaster = {}, std::string_view CampoLigacaoItens = {}) override;
  void Atualiza(std::string_view CampoLigacaoMaster = {}, std::string_view CampoLigacaoItens = {}) override;
  const std::string& AvisoNumero() const { return avisoNumero_; }
  // The documents this new note was built from: the insert marks them in its own batch.
  OrigemNFe Origem;
  // Run inside the insert's batch after its writes: what the user's next action on the note reads
  // may ride in the save's request.
  std::function<void(const TNFe&)> DepoisDasEscritas;
  // The note's state as read for an action on it (the server's nfe_versao), carried back by that
  // action's first save for the server to refuse a note changed since; empty: not carried.
  std::string VersaoLida;

  // The note of that key and its nine lists in one request (Read reads the lists after the row, in a
  // request of their own); false when there is no such note.
  bool LeComListas(std::int64_t codigo);
  // The same with the reads `junto` queues in that request too (reads of the same action that need
  // only the note's key). `junto` is not run when no batch could be opened here: the caller reads
  // those apart then.
  bool LeComListas(std::int64_t codigo, const std::function<void()>& junto);

  void AntesDePesquisar() override;
  void DepoisDoRead() override;
  void DepoisDeInserir() override;
  void DepoisDeAtualizar() override;
  void DepoisDeApagar() override;

 private:
  // The next pair after the highest number `r` of series `pSerie` holds.
  static std::vector<int> SerieNumero(const std::vector<int>& r, int pSerie);
  std::vector<TListaObjetos*> Listas();
  // Queues the lists' reads of the note `codigo` (inside a read batch they join its request); the
  // readers hold the targets until the batch is answered.
  void LeListas(const qv::data::Variant& codigo, std::vector<std::unique_ptr<TClasseBase>>& leitores);
  void PreparaGravacao();
  void DistribuiSubregistros();
  void ConfereCodigos() const;
  // `gravado`: the number the server kept (0 when it could not be read).
  void ConfereNumero(std::int64_t numeroPedido, std::int64_t gravado);
  void GuardaListas();

  // The nine lists as read, for the update to tell kept, removed and new rows apart.
  std::vector<TListaObjetos> armazenadas_;
  std::string avisoNumero_;
};

}  // namespace qv::nfe
