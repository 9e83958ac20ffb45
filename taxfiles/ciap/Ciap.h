#pragma once
// TCiap and TCiapItem: the CIAP entries of the company's fixed assets, whose ICMS credit the SPED
// Fiscal appropriates in 48 parcels (block G), and the inbound note items that make up that credit.
// An entry and its items are written in one server batch; deleting an entry takes its items with it
// (the database cascades); concluding an asset in production turns it into a concluded one and dates
// the conclusion, the month its parcels start from.

#include <cstdint>
#include <string>
#include <vector>

#include "core/data/ClasseBase.h"
#include "platform/data/DateTime.h"

namespace qv::data {
class DataSet;
}

namespace qv::arquivosfiscais {

// The asset types and their texts in the list ("Imob. Pronto" ...); " - " for any other value.
enum TTipoAtivoCiap { ciapPronto = 0, ciapEmProducao = 1, ciapConcluido = 2 };
std::string TextoTipoAtivo(std::int64_t tipo);

class TCiapItem : public qv::core::TClasseBase {
 public:
  TCiapItem();
};

class TCiap : public qv::core::TClasseBase {
 public:
  TCiap();
  qv::core::TListaObjetos ListItem;      // the items read with the entry
  qv::core::TListaObjetos ItensOldCiap;  // the items as they were when editing began

  void DepoisDoRead() override;
  void AntesDeInserir() override;
  // One validated item per row of the item buffer, each with the entry's key; an invalid row raises
  // "Erro no preenchimento do Ciap" with its errors.
  void preencheItens(qv::data::DataSet& itens);
  void preencheItensOld(qv::data::DataSet& itens);
};

// The window's checks of an entry's edit buffer, each line ending with CR LF, in the order the user
// reads them; empty when the entry may be saved.
std::string ValidaCiap(const qv::data::DataSet& edicao);
// Saves a new entry with its items in one batch: the key is drawn first, so every item carries it;
// a ready asset without a conclusion date is concluded today. Answers the new key.
std::int64_t InsereCiap(qv::data::DataSet& edicao, qv::data::DataSet& itens, qv::data::Date hoje);
// Saves an entry read for editing: removed items go, new ones come, the others stay.
void AtualizaCiap(TCiap& ciap, qv::data::DataSet& edicao, qv::data::DataSet& itens, qv::data::Date hoje);
void ApagaCiap(std::int64_t codigo);
// An asset in production becomes concluded on `hoje`; any other raises "Ativo já concluído ou já pronto ".
void ConcluiCiap(std::int64_t codigo, qv::data::Date hoje);
// The refusal of "Adicionar Ativos" for the entry's asset, type and number of items; empty when the
// page may open.
std::string RecusaAdicionarItens(std::int64_t ativo, std::int64_t tipo, int itens);
// A typed CIAP value above the note item's ICMS is refused with this text; empty otherwise.
std::string RecusaValorCiap(double valorCiap, double icmsItem);

}  // namespace qv::arquivosfiscais
