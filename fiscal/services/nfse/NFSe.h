#pragma once
// TNFSe: the program's record of one service invoice and of the RPS it is sent as, with its
// service lines (TNFSeItem, linked by CODNOTA). The drivers move its status and write back the
// municipality's number, the batch, the protocol and the returned XML. TNFSeInutilizada holds the
// voided numbers, which the numbering counts.

#include <cstdint>
#include <functional>
#include <optional>
#include <utility>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "core/data/ClasseBase.h"
#include "core/data/Filtro.h"

namespace qv::data {
class DataSet;
}

namespace qv::servicos {

using qv::core::TListaObjetos;

// SITUACAO of a note.
enum SituacaoNFSe : int {
  kNFSeNaoProcessada = 0,
  kNFSeEnviada = 1,  // sent, the batch's outcome still unknown
  kNFSeAutorizada = 2,
  kNFSeCancelada = 3,
  kNFSeNaoLocalizada = 4,  // a query found it neither in force nor cancelled
};

// The highest number a series gives; the numbering then goes on in the next series.
constexpr int kMaiorNumeroNFSe = 999999999;

class TNFSe : public qv::core::TClasseBase {
 public:
  TNFSe();

  TListaObjetos ListNFSeItem;
  // The items as they were loaded for editing; the save compares the new items with them.
  TListaObjetos ItensOldNFSe;

  void AntesDeInserir() override;
  void DepoisDoRead() override;
  void AntesDePesquisar() override;
  void Insere(std::string_view = {}, std::string_view = {}) override;
  void Atualiza(std::string_view = {}, std::string_view = {}) override;
  // The database gives the next free number (and RPS number) when another workstation took this
  // one first: the record takes what its row got, which the note is sent under. Run by Insere
  // outside a batch; a batch's saver runs it after the commit.
  void LeNumerosGravados();

  // A new note with this one's field values; no items.
  std::unique_ptr<TNFSe> Clone() const;
  // Takes the next key of the note's sequence into CODIGO, so items can carry it before saving.
  std::int64_t RodaGenerator();
  // [series, number, RPS series, RPS number] for a new note of the series (-1: the highest).
  static std::vector<int> GeraSerieNumero(int pSerie);

  // The company's next batch number: its own counter, 1 again after the 32-bit range.
  static int ProximoLote();

  // One condition over a column of the search list, used by PesquisaDadosPrincipais.
  void SetFiltroView(std::string_view nomeClasse, qv::core::TFieldType tipocampo, qv::core::TComparacao tipo,
                     qv::data::Variant valor, qv::data::Variant valorFinal = {}, bool pFixo = false,
                     bool pCondicional = false);
  const std::vector<qv::core::TFiltro>& FiltrosView() const { return filtrosView_; }
  // The search list of the logged company's notes under the filters set, into `pCds`.
  void PesquisaDadosPrincipais(qv::data::DataSet& pCds);
  // The statement PesquisaDadosPrincipais runs.
  std::string SqlPesquisa() const;

  // The rows of an item grid to be saved; an item that fails its validation stops with
  // "Erro no preenchimento do NFSe" and its errors (the items before it stay).
  void preencheItens(std::string_view objetoitem, qv::data::DataSet& cds);
  // The rows of an item grid as loaded for editing.
  void preencheItensOld(std::string_view objetoitem, qv::data::DataSet& cds);

  // The stored XML as XML: a value starting "PD94" is Base64 of it, anything else is the XML itself.
  static std::string XmlArmazenado(std::string_view xml);

 private:
  std::vector<qv::core::TFiltro> filtrosView_;
};

// [series, number, RPS series, RPS number] after the last note of the series (-1: the highest):
// the next number, or at the series' last number what the next series gives; the RPS number is the
// last one plus 1 when `proximoRps`, as the query gave it otherwise.
std::vector<int> SerieNumeroNFSe(int pSerie, bool proximoRps);

// The numbers a new note starts with. The first note of a company has its series and number
// confirmed by the user (`primeira`, given the proposed series: [series, number] or nothing when
// the user gave up, which cancels the new note); the RPS of that series starts at the numbering's.
struct NumerosNovaNFSe {
  int serie = 0, numero = 0, serieRps = 0, numeroRps = 0;
};
std::optional<NumerosNovaNFSe> NumeraNovaNFSe(
    const std::function<std::optional<std::pair<int, int>>(int serie)>& primeira);

class TNFSeItem : public qv::core::TClasseBase {
 public:
  TNFSeItem();
};

class TNFSeInutilizada : public qv::core::TClasseBase {
 public:
  TNFSeInutilizada();
};

void RegistraClassesNFSe();

}  // namespace qv::servicos
