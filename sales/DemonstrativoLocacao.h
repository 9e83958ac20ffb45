#pragma once
// TDemonstrativoLocacao: a rental statement, rental consignments of the logged company under a
// description and a print period, each item with what its customer paid by payment form when it
// was added (later changes of the consignment do not reach it). The server numbers it
// (CODIGOEXTERNO), deletes its items with it and keeps a listed consignment from being deleted.

#include <string_view>

#include "core/data/ClasseBase.h"

namespace qv::data {
class DataSet;
}

namespace qv::vendas {

using qv::core::TListaObjetos;

class TDemonstrativoLocacao : public qv::core::TClasseBase {
 public:
  TDemonstrativoLocacao();

  // The items read with the statement.
  TListaObjetos ListItem;
  // The items as they were when editing began.
  const TListaObjetos& ItensOldDemonstrativoLocacao() const { return ItensOld(); }

  // The items to write, one per row of `cds`; a statement without a key takes one first. An item
  // that fails validation stops with "Erro no preenchimento do demonstrativo locação".
  void preencheItens(std::string_view classeItem, qv::data::DataSet& cds);
  // The items as loaded, so that the save tells inserted, changed and removed ones apart.
  void preencheItensOld(std::string_view classeItem, qv::data::DataSet& cds);

  void DepoisDoRead() override;
  void AntesDeInserir() override;
  void AntesDePesquisar() override;
  void Insere(std::string_view CampoLigacaoMaster = {}, std::string_view CampoLigacaoItens = {}) override;
  void Atualiza(std::string_view CampoLigacaoMaster = {}, std::string_view CampoLigacaoItens = {}) override;
};

void RegistraClassesDemonstrativoLocacao();

}  // namespace qv::vendas
