#pragma once
// The sales' orders as the rooms beside the sales read them (the fleet's load lists and routes): the
// sales install their classes at start (core/data/ClasseDeCima.h). The fleet stands beside the sales,
// not above them, so the role stands on the stock, which both use and whose goods the orders carry.

namespace qv::estoque {

// The orders a load list carries and a route is kept by.
struct PapelPedido {
  static constexpr const char* kClasse = "TPedido";
};
// The orders' lines, which make the load list's product lines.
struct PapelPedidoItem {
  static constexpr const char* kClasse = "TPedidoItem";
};

}  // namespace qv::estoque
