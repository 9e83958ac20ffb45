#pragma once
// The NF-e's items and payment forms built from the documents it references: the products of
// inbound invoices returned whole or in part, and the items and payments of consumer receipts. Each
// builder takes only the references of its own kind, so keys of one kind never reach the query of
// another.

#include <cstdint>
#include <vector>

namespace qv::data {
class DataSet;
}

namespace qv::nfe {

class TForm_Cadastro_NFe;

// Kinds of a referenced document (`TIPODOCUMENTO`).
enum TipoReferencia : int { trNFe = 1, trNotaEntrada = 2, trNFCe = 3 };

class TReferenciasNFe {
 public:
  // `CODIGODOCUMENTOREF` of the references of that kind, in list order.
  static std::vector<std::int64_t> Documentos(const qv::data::DataSet& referencias, int tipo);

  // The items of those inbound invoices that are still to return, grouped (the query catalogue's
  // columns); empty without invoices.
  static void ItensNotasEntrada(const std::vector<std::int64_t>& notas, qv::data::DataSet& destino);
  // Every product of the referenced inbound invoices returned: the items and their sub-rows replaced.
  static void DevolveTodosProdutos(TForm_Cadastro_NFe& j);
  // The rows of the selection (the invoice item columns plus QUANTIDADEDEV) with a quantity to return
  // become the items, their values prorated.
  static void DevolveProdutosSelecionados(TForm_Cadastro_NFe& j, const qv::data::DataSet& selecao);

  // The items of the referenced receipts, grouped; tip and couvert lines without product.
  static void PreencheItensNFCe(TForm_Cadastro_NFe& j);
  // The payment forms of the orders behind the referenced receipts, summed per code.
  static void PreencheFormasPagamentoNFCe(TForm_Cadastro_NFe& j);

 private:
  static void EsvaziaItens(TForm_Cadastro_NFe& j);
  static std::int64_t LocalEstoque(TForm_Cadastro_NFe& j);
  static void BandeirasEstoque(TForm_Cadastro_NFe& j);
};

}  // namespace qv::nfe
