#pragma once
// TPedidoCompra: what the company asks a supplier for, open ("A") or finished ("F"), with its items.
// The server numbers each company's orders on insert; a status change writes only STATUS, and a
// finished order can be neither saved, deleted nor finished again.

#include <cstdint>
#include <string>
#include <string_view>

#include "core/data/ClasseBase.h"

namespace qv::data {
class DataSet;
}

namespace qv::compras {

class TPedidoCompra : public qv::core::TClasseBase {
 public:
  TPedidoCompra();

  // The items read with the order, and the items as they were when the change began.
  qv::core::TListaObjetos ListItem;
  qv::core::TListaObjetos ItensOldPedidoCompra;

  void AntesDeInserir() override;
  // Every read sees the logged company's orders only.
  void AntesDePesquisar() override;
  void DepoisDoRead() override;
  void Insere(std::string_view = {}, std::string_view = {}) override;
  void Atualiza(std::string_view = {}, std::string_view = {}) override;

  // One item per row of the table; an item whose own checks fail raises "Erro no preenchimento do
  // Pedido Compra" with its messages.
  void preencheItens(std::string_view objetoitem, qv::data::DataSet& cds);
  void preencheItensOld(std::string_view objetoitem, const qv::data::DataSet& cds);

  // PEDIDOCOMPRA, CONTROLE, QUANTIDADE of the order numbered `pCodigo` in the logged company.
  static void PesquisaPedidoCompraComparacaoNota(std::int64_t pCodigo, qv::data::DataSet& pCds);
};

namespace pedidoscompra {

// Inserts (a key drawn when it has none) or updates the order with the items of `itens`, in one
// batch; "Pedido de Compra sem itens!" without items and "Pedido de Compra já Finalizado." for a
// finished order. Answers the order's key.
std::int64_t Grava(TPedidoCompra& pedido, qv::data::DataSet& itens, bool novo);
// "Pedido de compra já finalizado." / "Pedido de compra já está em aberto." when the order is
// already in that state.
void Finaliza(std::int64_t codigo);
void Reabre(std::int64_t codigo);
// "Pedido de compra já finalizado.Exclusão não permitida." for a finished order; items go with it.
void Exclui(std::int64_t codigo);
// The order total: the items' totals summed in four-decimal fixed point.
double Total(qv::data::DataSet& itens);
// "Ped.Compra.<number>-<name>.pdf", the name made safe for one file name (never a folder separator).
std::string NomeArquivoPdf(std::int64_t numero, const std::string& nome);

}  // namespace pedidoscompra

}  // namespace qv::compras
