#pragma once
// The base of the stock documents that keep item rows of one class: a read loads the items twice
// (the list being edited and the list as loaded, for the writers' comparisons), an insert or update
// writes them with the document's key, a delete removes them in the same batch.

#include "core/data/AndaresRegistro.h"
#include <string>
#include <string_view>

#include "core/data/ClasseBase.h"
#include "stock/DocumentoEstoque.h"

namespace qv::estoque {

class TDocumentoComItens : public qv::core::TClasseBase {
 public:
  // The document and its items are made and read on the floor of the class's own constructor (`onde`,
  // the caller's file), so a room above stock keeps its item class to itself.
  TDocumentoComItens(std::string_view classe, std::string_view classeItem, std::string_view ligacao,
                     qv::core::andares::OndeChamada onde = qv::core::andares::OndeChamada::current());

  // A document without a number shown to users is numbered by the database within its company
  // (1, 2, 3...), never by its key, which no one types.
  void AntesDeInserir() override;
  void DepoisDoRead() override;
  void DepoisDeApagar() override;
  void Insere(std::string_view CampoLigacaoMaster = {}, std::string_view CampoLigacaoItens = {}) override;
  void Atualiza(std::string_view CampoLigacaoMaster = {}, std::string_view CampoLigacaoItens = {}) override;

  // The document as the writers read it: items and items as loaded.
  TDocumentoClasse ParaEstoque() const;

 private:
  std::string classeItem_;
  std::string ligacao_;
  qv::core::andares::OndeChamada onde_;
};

}  // namespace qv::estoque
