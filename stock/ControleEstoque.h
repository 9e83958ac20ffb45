#pragma once
// TControleEstoque: the writer of the fiscal stock ledger (TEstoqueMovimento). Each document that
// moves the company's own stock calls its overload from its after-save hooks, so the lines join
// the document's batch; the server keeps the balances from the lines.

#include <cstdint>

#include "platform/data/Variant.h"
#include "stock/LinhaEstoque.h"

namespace qv::estoque {

class IDocumentoEstoque;

// The document kinds the overloads take. Fields and lists read are those the documents offer
// through IDocumentoEstoque (items in kItens, items as loaded in kItensOld).
struct NotaEntrada { const IDocumentoEstoque& doc; };
struct NFe { const IDocumentoEstoque& doc; };
struct Pedido { const IDocumentoEstoque& doc; };
struct FechamentoEstoque { const IDocumentoEstoque& doc; };
struct ContagemEstoque { const IDocumentoEstoque& doc; };
struct Producao { const IDocumentoEstoque& doc; };

// One manual line (kind 7) or one transfer line (kind 9): a signed quantity of a product in a
// location.
struct TEstoqueManual {
  std::int64_t Produto = 0;
  std::int64_t Estoque = 0;
  double Quantidade = 0;
};
struct TEstoqueTransferencia {
  std::int64_t Produto = 0;
  std::int64_t Estoque = 0;
  double Quantidade = 0;
};

class TControleEstoque {
 public:
  // Kind 1. Items of class TNotaEntradaItem with ALTERAESTOQUE "S"; a change compares items by
  // position and writes counter-lines of the old item before the new line.
  static bool BaixaEstoque(NotaEntrada nota, TOperacao operacao);
  // Kind 2: the lines of the current status ("A" or "C"); the NF-e calls it on the save that moves
  // its status into one of them.
  static bool BaixaEstoque(NFe nfe);
  // Kind 8 (tax regime 4): only when GERARESTOQUEAOSALVAR differs from its value as loaded.
  static bool BaixaEstoque(Pedido pedido);
  // Kind 4: + AJUSTADA on insert, - on delete; lines with nothing to adjust write nothing.
  static bool BaixaEstoque(FechamentoEstoque fechamento, TOperacao operacao);
  // Kind 11: only for a count in "G" (on insert, i.e. the update into "G") or on delete.
  static bool BaixaEstoque(ContagemEstoque contagem, TOperacao operacao);
  // Kind 5: "A" products in and components out; "C" the reverse.
  static bool BaixaEstoque(Producao producao);
  static bool BaixaEstoque(const TEstoqueManual& manual);
  static bool BaixaEstoque(const TEstoqueTransferencia& transferencia);
  // Returns put back into the principal location without an NF-e: kind 10 (tax regime 4) and 12
  // (sales order).
  static bool AlteraEstoqueMEIDevolucao(std::int64_t pCodProduto, double pQuantidadeProduto,
                                        const qv::data::Variant& pDataDevolucaoProduto,
                                        std::int64_t pCodDocumentoOrigem);
  static bool AlteraEstoquePedidoDevolucao(std::int64_t pCodProduto, double pQuantidadeProduto,
                                           const qv::data::Variant& pDataDevolucaoProduto,
                                           std::int64_t pCodDocumentoOrigem);

  // One line of the stock movement register (TEstoqueMovimento); a grade of 0 is none.
  static void Grava(std::int64_t produto, std::int64_t local, double quantidade, int tipoDoc, std::int64_t numeroDoc,
                    const qv::data::Variant& dataDoc, int operacao, std::int64_t grade = 0);
  // 1 for an outbound quantity (zero included), 0 for an inbound one.
  static int OperacaoDoSinal(double q);
};

}  // namespace qv::estoque
