#pragma once
// TRomaneio: a load list, the sales orders of one delivery route carried in one load by one driver.
// It keeps the orders it carries (TRomaneioPedido) and one line per product (TRomaneioItem) with
// the summed quantity, value and weight of those orders' lines that are not cancelled; its totals
// are the sums of the lines. "A" open, "E" delivered: a delivered list loses no order and is not
// deleted. The number is the company's next, reserved by the server's document counter, so two
// workstations making lists at once get two numbers. Deleting a list removes its rows with it
// (the server's cascade); an order is on one list at a time (the server's unique link).

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "core/data/ClasseBase.h"

namespace qv::data {
class DataSet;
}

namespace qv::frota {

class TRomaneio : public qv::core::TClasseBase {
 public:
  TRomaneio();

  qv::core::TListaObjetos ListItem;
  // The item and order rows as they stood when editing began.
  qv::core::TListaObjetos ItensOldRomaneio;
  qv::core::TListaObjetos PedidoRomaneio;

  void DepoisDoRead() override;
  void Insere(std::string_view = {}, std::string_view = {}) override;
  void Atualiza(std::string_view = {}, std::string_view = {}) override;

  // The logged company's next load-list number.
  static int GetNumeroRomaneio();

  // Every row of `cds` as an item of class `objetoitem`, linked to the list once it has a key and
  // added to the items to write; the snapshot of that class becomes the items as first read. A
  // row that fails its checks raises "Erro no preenchimento do Romaneio" with its messages.
  void preencheItens(std::string_view objetoitem, qv::data::DataSet& cds);
  // Every row of `cds` as an item of class `objetoitem` in ItensOldRomaneio, unchecked.
  void preencheItensOld(std::string_view objetoitem, qv::data::DataSet& cds);
};

class TRomaneioItem : public qv::core::TClasseBase {
 public:
  TRomaneioItem();
};

class TRomaneioPedido : public qv::core::TClasseBase {
 public:
  TRomaneioPedido();
};

void RegistraClassesRomaneio();

namespace romaneio {

inline constexpr std::string_view kAberto = "A";
inline constexpr std::string_view kEntregue = "E";
inline constexpr std::string_view kPrefixoDescricao = " Romaneio Ref. Pedido(s): ";

// The description naming the orders carried, cut to the column's 60 characters.
std::string Descricao(std::string_view numeros);
// The order keys as the pick dialogs hand them back: "('12', '15')".
std::string TextoCodigos(const std::vector<std::int64_t>& codigos);

// The grids of a list: product lines (TRomaneioItem's fields) and carried orders (TRomaneioPedido's).
void CriaGrades(qv::data::DataSet& itens, qv::data::DataSet& pedidos);

// Adds the order lines (TPedidoItem rows) to the product lines: a product already there sums its
// quantity, net value and weight; a new one is appended with the next CONTROLE. Cancelled lines
// are left out.
void SomaLinhas(qv::data::DataSet& itens, const qv::core::TListaObjetos& linhasPedido);
// Takes the order lines off the product lines of the same product; a line at 0 or less goes.
// Cancelled lines were never added, so they are left out here too.
void SubtraiLinhas(qv::data::DataSet& itens, const qv::core::TListaObjetos& linhasPedido);
// VALORTOTAL and PESOTOTAL of the list from its product lines.
void Totaliza(TRomaneio& r, qv::data::DataSet& itens);

// A new open list from the picked orders (all of one route): header, product lines and orders in
// the grids, nothing written. Orders of two routes raise "Só é permitido selecionar pedidos da
// mesma rota.".
void Monta(TRomaneio& r, qv::data::DataSet& itens, qv::data::DataSet& pedidos,
           const std::vector<std::int64_t>& codigosPedidos, std::string_view numeros);

// Reads the list into `r` and the grids for editing, taking the snapshot the update pairs with.
// A list locked by another workstation raises.
void Le(TRomaneio& r, std::int64_t codigo, qv::data::DataSet& itens, qv::data::DataSet& pedidos);

// Writes the list with the grids' rows in one batch (insert or update); any failure rolls the
// batch back and is raised as it came. Answers the list's key.
std::int64_t Grava(TRomaneio& r, qv::data::DataSet& itens, qv::data::DataSet& pedidos, bool novo);

// Takes the orders off a list read with Le: their lines off the product lines, their rows off the
// order grid, the description naming the orders that stay (`numerosFicam`). A delivered list
// raises "Romaneio já entregue, não é possível remover pedido!"; taking every order off raises too.
void RemovePedidos(TRomaneio& r, qv::data::DataSet& itens, qv::data::DataSet& pedidos,
                   const std::vector<std::int64_t>& codigosRemover, std::string_view numerosFicam);

// The list marked delivered (once delivered it stays so).
void MarcaEntregue(std::int64_t codigo);
// Deletes the list, judged on the record read now: a delivered one raises "Romaneio já
// entregue.Exclusão não permitida.".
void Exclui(std::int64_t codigo);

}  // namespace romaneio

}  // namespace qv::frota
