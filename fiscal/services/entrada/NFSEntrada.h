#pragma once
// TNFSEntrada: a service document received from a supplier (a service invoice, a utility bill, a
// freight document), with its lines (TNFSEntradaItem) and the payable titles the company owes for it.
// The note, its lines and its titles are written in one server batch; deleting the note writes its
// still-open titles off in the delete's batch.

#include <cstdint>
#include <string>
#include <string_view>

#include "core/data/ClasseBase.h"

namespace qv::data {
class DataSet;
}

namespace qv::servicos {

using qv::core::TListaObjetos;

// The titles of a received note are payables of this document type and origin.
constexpr int kTipoDocumentoNFSEntrada = 4;
constexpr int kOrigemDocumentoNFSEntrada = 2;

class TNFSEntrada : public qv::core::TClasseBase {
 public:
  TNFSEntrada();

  // Read by DepoisDoRead.
  TListaObjetos ListNFSEntradaItem;
  TListaObjetos ListContasPagar;
  // Every line and title as it was when editing began, so the save can tell changed and removed ones.
  TListaObjetos ItensOldNFSEntrada;

  // The window's datasets become the note's items: lines, then titles.
  void preencheItens(std::string_view objetoitem, qv::data::DataSet& cds);
  void preencheItensOld(std::string_view objetoitem, qv::data::DataSet& cds);
  void preencheContasPagar(std::string_view objetoContaPagar, qv::data::DataSet& cds);

  std::unique_ptr<TNFSEntrada> Clone() const;

  // The statement that writes off the note's open titles, in table and column names.
  static std::string SqlBaixaTitulos(std::int64_t codigo, std::int64_t empresa);

  void DepoisDoRead() override;
  void DepoisDeApagar() override;
  void Insere(std::string_view CampoLigacaoMaster = {}, std::string_view CampoLigacaoItens = {}) override;
  void Atualiza(std::string_view CampoLigacaoMaster = {}, std::string_view CampoLigacaoItens = {}) override;

 private:
  void AdicionaOld(std::string_view classe);
};

class TNFSEntradaItem : public qv::core::TClasseBase {
 public:
  TNFSEntradaItem();
};

void RegistraClassesNFSEntrada();

}  // namespace qv::servicos
