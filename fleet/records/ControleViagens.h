#pragma once
// TControleViagens: one transport job of the company's own fleet (a trip), from which a CT-e is
// prepared and a receivable title raised. Its drivers, vehicles, tolls, fuellings, goods and the
// documents covering the cargo live in eight item classes; its invoice titles are the company's
// receivables of kind "2" whose document is the trip. A read loads the nine lists in one request.
// A save writes the base class's current items against its items as first read, paired by class
// and CODIGO: the window fills the first from its grids (preencheItens) and the second from the
// snapshot it took when editing began (preencheItensOld).
// The server numbers CODIGOEXTERNO per company and refuses a second CT-e for a trip.

#include <cstdint>
#include <string_view>
#include <utility>
#include <vector>

#include "core/data/ClasseBase.h"
#include "platform/data/Currency.h"
#include "platform/data/DateTime.h"

namespace qv::data {
class DataSet;
}

namespace qv::frota {

class TControleViagens : public qv::core::TClasseBase {
 public:
  TControleViagens();
  ~TControleViagens() override;

  // Filled by the read.
  qv::core::TListaObjetos Motorista;
  qv::core::TListaObjetos Veiculo;
  qv::core::TListaObjetos Pedagio;
  qv::core::TListaObjetos Abastecimento;
  qv::core::TListaObjetos Fatura;
  qv::core::TListaObjetos Mercadoria;
  qv::core::TListaObjetos NF;
  qv::core::TListaObjetos NFe;
  qv::core::TListaObjetos NFOutros;
  // The items as they stood when editing began.
  qv::core::TListaObjetos ItensOld;

  void DepoisDoRead() override;
  void Insere(std::string_view = {}, std::string_view = {}) override;
  void Atualiza(std::string_view = {}, std::string_view = {}) override;

  // Every row of `cds` as an item of class `objetoitem`, linked to the trip when it has a key and
  // added to the items to write; an item whose own checks fail raises "Erro no preenchimento do
  // Controle de Viagens" with its messages.
  void preencheItens(std::string_view objetoitem, qv::data::DataSet& cds);
  // Every row of `cds` as an item of class `objetoitem` in ItensOld, unchecked.
  void preencheItensOld(std::string_view objetoitem, qv::data::DataSet& cds);
  // The next key of the trips' sequence, stored in CODIGO.
  std::int64_t RodaGenerator();

  // The item classes in the order a save fills them, and in the order a snapshot takes them.
  static const std::vector<std::string_view>& ClassesItensGravacao();
  static const std::vector<std::string_view>& ClassesItensSnapshot();

 private:
  // Inside a caller's read batch the lists arrive when the batch is answered: their readers live
  // until then.
  std::vector<std::unique_ptr<qv::core::TClasseBase>> leitores_;
};

// The item classes (plain records, keys numbered by their tables).
class TControleViagensVeiculo : public qv::core::TClasseBase {
 public:
  TControleViagensVeiculo();
};
class TControleViagensMotorista : public qv::core::TClasseBase {
 public:
  TControleViagensMotorista();
};
class TControleViagensAbastecimento : public qv::core::TClasseBase {
 public:
  TControleViagensAbastecimento();
};
class TControleViagensPedagio : public qv::core::TClasseBase {
 public:
  TControleViagensPedagio();
};
class TControleViagensMercadoria : public qv::core::TClasseBase {
 public:
  TControleViagensMercadoria();
};
class TControleViagensNf : public qv::core::TClasseBase {
 public:
  TControleViagensNf();
};
class TControleViagensNfe : public qv::core::TClasseBase {
 public:
  TControleViagensNfe();
};
class TControleViagensNfOutros : public qv::core::TClasseBase {
 public:
  TControleViagensNfOutros();
};

namespace controleviagens {

// A grid of the trip window: the item class and its rows.
using Grades = std::vector<std::pair<std::string_view, qv::data::DataSet*>>;

// Saves the trip with the items of `grades` (in the save's class order) in one batch: a new trip
// takes its key first, so every item gets the link; an update pairs the grids' items with the
// snapshot in ItensOld. Any failure rolls the batch back whole and is raised as it came. Answers
// the trip's key.
std::int64_t Grava(TControleViagens& viagem, const Grades& grades, bool novo);

// The trip's totals: TOTAL the freight, plus the documents' total when the goods are the
// company's own ("S"); CUSTOTOTAL the fuellings' plus the tolls' total.
struct Totais {
  qv::data::Currency total;
  qv::data::Currency custoTotal;
};
Totais CalculaTotais(qv::data::Currency frete, std::string_view mercadoriaPropria, qv::data::Currency totalItens,
                     qv::data::Currency totalAbastecimento, qv::data::Currency totalPedagio);

// The due date the invoicing proposes: thirty days after `hoje`.
inline qv::data::Date VencimentoProposto(qv::data::Date hoje) { return hoje.AddDias(30); }

// The cost centre and chart-of-accounts entry the trip's title is posted to (0: none, for a company
// that keeps neither): the receipt and the slip return post the title's money by them.
struct ClassificacaoFatura {
  std::int64_t centroCusto = 0, planoConta = 0;
};

// Invoices one trip: a receivable title of kind "2" for its TOTAL, due on `vencimento`, and the trip
// marked invoiced with the title's key, in one batch. The trip is read inside the action: an
// invoiced one raises "Controle de viagem já faturado!" and writes nothing. Answers the title's key.
std::int64_t Fatura(std::int64_t codigo, qv::data::Date vencimento, const ClassificacaoFatura& classificacao = {});
// Invoices the given trips into one title of their TOTALs' sum, each trip marked invoiced with its
// key, in one batch; the title's trip fields come from the first trip. Trips of several recipients
// are refused ("Selecione controles de viagem de um mesmo destinatário."), an invoiced one as
// above; a sum not above 0 raises nothing and answers 0.
std::int64_t FaturaVarios(const std::vector<std::int64_t>& codigos, qv::data::Date vencimento,
                          const ClassificacaoFatura& classificacao = {});

}  // namespace controleviagens

}  // namespace qv::frota
