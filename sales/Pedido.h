#pragma once
// TPedido: the sales order. Its items are written with it in the caller's batch; a change of the
// "goods taken" flag moves stock (tax regime 4) or the reserve (any other regime) from the items as
// read. TPedidoStatusAndamento: the progress statuses the e-commerce integration publishes.

#include <cstdint>
#include <string_view>
#include <vector>

#include "core/data/ClasseBase.h"
#include "core/net/DestinoSQL.h"

namespace qv::data {
class DataSet;
}

namespace qv::vendas {

using qv::core::TListaObjetos;

// The texts of STATUSANDAMENTO 1..8; " - " for any other value.
std::string_view TextoStatusAndamento(std::int64_t status);

class TPedido : public qv::core::TClasseBase {
 public:
  TPedido();

  // The items as read, which the stock hooks walk.
  const TListaObjetos& ListItem() const { return listItem_; }
  TListaObjetos ListItemImportacao;
  // The items as they were when the order was opened for editing.
  const TListaObjetos& ItensOldPedido() const { return ItensOld(); }
  bool PedidoImportacao = false;
  bool PedidoImportacaoXml = false;

  // The items to write, from the item dataset. Rows without a key get keys reserved in one server
  // call, numbered in ORDEMITEM order, and the keys are written back into the rows.
  void preencheItens(std::string_view classeItem, qv::data::DataSet& cds);
  // The items as loaded: rows missing from preencheItens' list are deleted by the save.
  void preencheItensOld(std::string_view classeItem, const qv::data::DataSet& cds);

  void PesquisaDadosPedidoAtualizacaoTray(qv::data::DataSet& cds, const std::vector<std::int64_t>& codigos);
  void PesquisaPedidoIntegradosTray(qv::data::DataSet& cds);

  // The order of that key and its items in one request (Read reads the items after the row, in a
  // request of their own); false when there is no such order.
  bool LeComItens(std::int64_t codigo);

  void DepoisDoRead() override;
  void AntesDeInserir() override;
  void DepoisDeInserir() override;
  void DepoisDeAtualizar() override;
  void DepoisDeApagar() override;
  void Insere(std::string_view CampoLigacaoMaster = {}, std::string_view CampoLigacaoItens = {}) override;
  void Atualiza(std::string_view CampoLigacaoMaster = {}, std::string_view CampoLigacaoItens = {}) override;

 private:
  // The number the server gave a new order, read back after the save's writes.
  struct NumeroLido : qv::core::IDestinoSQL {
    TPedido* pedido;
    explicit NumeroLido(TPedido* p) : pedido(p) {}
    void InicioResposta(const std::vector<qv::core::ColunaSQL>&) override {}
    void Linha(const std::vector<qv::data::Variant>& valores) override;
  };
  void MovimentaEstoque();
  TListaObjetos listItem_;
  NumeroLido numeroLido_{this};
};

class TPedidoStatusAndamento : public qv::core::TClasseBase {
 public:
  TPedidoStatusAndamento();
  void PesquisaPedidoStatusAndamentoInserir(qv::data::DataSet& cds);
  void PesquisaPedidoStatusAndamentoTray(qv::data::DataSet& cds);
};

// Whether the logged company is in tax regime 4, where an order moves stock instead of reserving it.
bool EmpresaRegimeMei();

// Registers the classes of this module with the class registry.
void RegistraClassesVendas();

}  // namespace qv::vendas
