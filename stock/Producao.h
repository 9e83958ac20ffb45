#pragma once
// TProducao: a production turns components into produced products; authorising it ("A") moves
// stock (products in, components out), cancelling it ("C") moves it back. Composite products are
// also produced automatically when a document sells them and broken into their inputs when one
// receives them; those productions name their document by kind and key.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "core/data/ClasseBase.h"

namespace qv::estoque {

// One composite product to produce automatically.
struct TProducaoAutomatica {
  std::int64_t Codigoproduto = 0;
  double quantidade = 0;
  std::int64_t localestoque = 0;
};
using TListaProducaoAutomatica = std::vector<TProducaoAutomatica>;

class TProducao : public qv::core::TClasseBase {
 public:
  TProducao();

  // Produced-product rows (TProducaoProduto); each row's items are its components
  // (TProducaoProdutoItem).
  qv::core::TListaObjetos ListaProducaoProduto;

  // The rows and components of the production read.
  void CarregaProdutos();

  void DepoisDeInserir() override;
  void DepoisDeAtualizar() override;

  // A production "A" of the document (kind: 1 NF-e, 3 sales order, 4 inbound invoice) with one
  // row per composite and the composition times its quantity as components.
  static void GeraProducaoAutomaticaSaida(const TListaProducaoAutomatica& lista, std::int64_t documento,
                                          int tipoDocumento, std::string_view status, std::string_view motivo);
  // Received composites become their inputs: one row per input (+ composition row x quantity),
  // and each composite is consumed once, by its quantity.
  static void GeraProducaoAutomaticaEntrada(const TListaProducaoAutomatica& lista, std::int64_t documento,
                                            int tipoDocumento, std::string_view status, std::string_view motivo);
  // Cancels the document's automatic productions still authorised, each once; none: nothing.
  static void ExtornaProducaoAutomatica(std::int64_t documento, int tipoDocumento, std::string_view motivo);

 private:
  void MoveEstoque();
};

void RegistraClassesEstoque();

}  // namespace qv::estoque
