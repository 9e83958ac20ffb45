/*
 * Saves and reads rental statements with their items on top of the generic TClasseBase. The two
 * preenche methods take the new and former items, the base writes them under the fixed link from
 * CODIGO to CODDEMONSTRATIVOLOCACAO, and a read brings them back into ListItem.
 */
#include "sales/DemonstrativoLocacao.h"

#include <memory>

#include "core/data/RegistroClasses.h"
#include "core/net/DAOConexao.h"
#include "core/net/LoteConsulta.h"
#include "core/net/Sessao.h"
#include "platform/data/DataSet.h"
#include "sales/ItensVenda.h"

namespace qv::vendas {

using qv::core::TClasseBase;
using qv::data::Variant;

TDemonstrativoLocacao::TDemonstrativoLocacao() : TClasseBase("TDemonstrativoLocacao") {}

void TDemonstrativoLocacao::preencheItens(std::string_view classeItem, qv::data::DataSet& cds) {
  PreencheItensVenda(*this, classeItem, cds, "CODDEMONSTRATIVOLOCACAO", "Erro no preenchimento do demonstrativo locação");
}

void TDemonstrativoLocacao::preencheItensOld(std::string_view classeItem, qv::data::DataSet& cds) {
  PreencheItensOldVenda(*this, classeItem, cds);
}

void TDemonstrativoLocacao::DepoisDoRead() {
  TClasseBase::DepoisDoRead();
  // Emptied first so that a second read on the same object starts without the former statement's
  // items.
  ListItem.clear();
  TClasseBase itens("TDemonstrativoLocacaoItem");
  itens.SetFiltro("CODDEMONSTRATIVOLOCACAO", qv::core::tcIgual, GetCampo("CODIGO"), {}, true);
  itens.BDToList(ListItem);
}

void TDemonstrativoLocacao::AntesDeInserir() {
  TClasseBase::AntesDeInserir();
  const auto& s = qv::core::SessaoAtiva();
  SetCampo("CODEMPRESA", s.IDEmpresa());
  SetCampo("USUARIO", s.IDUsuario());
}

void TDemonstrativoLocacao::AntesDePesquisar() {
  TClasseBase::AntesDePesquisar();
  // Set on every search without looking for an earlier CODEMPRESA filter, unlike TConsignacao,
  // which keeps one.
  SetFiltro("CODEMPRESA", qv::core::tcIgual, Variant(qv::core::SessaoAtiva().IDEmpresa()));
}

void TDemonstrativoLocacao::Insere(std::string_view, std::string_view) {
  TClasseBase::Insere("CODIGO", "CODDEMONSTRATIVOLOCACAO");
}

void TDemonstrativoLocacao::Atualiza(std::string_view, std::string_view) {
  TClasseBase::Atualiza("CODIGO", "CODDEMONSTRATIVOLOCACAO");
}

void RegistraClassesDemonstrativoLocacao() {
  using qv::core::TRegistroClasses;
  if (!TRegistroClasses::Registrada("TDemonstrativoLocacao"))
    TRegistroClasses::Registra<TDemonstrativoLocacao>("TDemonstrativoLocacao");
  if (!TRegistroClasses::Registrada("TDemonstrativoLocacaoItem"))
    TRegistroClasses::Registra("TDemonstrativoLocacaoItem",
                               [] { return std::make_unique<TClasseBase>("TDemonstrativoLocacaoItem"); });
  // This error concerns deleting a consignment, not a statement, so the registration must have run
  // before such a deletion for the text to appear.
  qv::core::TDAOConexao::RegistraTraducaoErro(
      "QV_CONSIGNACAO_EM_DEMONSTRATIVO",
      "Consignação consta em demonstrativo de locação. Exclusão não permitida.");
}

}  // namespace qv::vendas
