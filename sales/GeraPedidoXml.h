#pragma once
// TGeraPedidoXml: an order as an NF-e text without fiscal value (model 68, the order number as the
// document's number), filled from the order, its items, its recipient and the session's company row
// and written by the NF-e engine unsigned.

#include <cstdint>
#include <string>

namespace qv::vendas {

class TGeraPedidoXml {
 public:
  std::int64_t IdPedido = 0;  // the order's key
  std::int64_t IdPessoa = 0;  // the recipient's external code

  // The XML text; raises "Não foi possível gerar xml do pedido!" when the engine writes nothing.
  void Gerar(std::string& pXml) const;
};

// "Pedido_" + number + ".xml".
std::string ArquivoXmlPedido(int numeroPedido);

}  // namespace qv::vendas
