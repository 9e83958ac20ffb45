/*
 * Writes the ledger lines of stock closings, counts, productions, manual entries, transfers and
 * returns. Each function works out the location, sign, date and kind number, then passes one line
 * at a time to Grava, which gives it to GravaLinha. Undoing a movement adds lines with the sign
 * reversed and leaves the earlier ones in place. The result is true even when there was nothing to
 * write, so it does not tell a caller whether lines were added.
 */
#include "stock/ControleEstoque.h"

#include <string>
#include <vector>

#include "stock/DocumentoEstoque.h"

namespace qv::estoque {

using qv::data::Variant;

namespace {

constexpr std::string_view kClasse = "TEstoqueMovimento";

}  // namespace

int TControleEstoque::OperacaoDoSinal(double q) { return q <= 0 ? 1 : 0; }

void TControleEstoque::Grava(std::int64_t produto, std::int64_t local, double quantidade, int tipoDoc,
                             std::int64_t numeroDoc, const Variant& dataDoc, int operacao, std::int64_t grade) {
  // A grade of 0 or less is stored as an empty Variant, not as the number 0.
  GravaLinha(kClasse, {{"CODPRODUTO", produto},
                       {"CODLOCALESTOQUE", local},
                       {"QUANTIDADE", quantidade},
                       {"TIPODOC", tipoDoc},
                       {"NUMERODOC", numeroDoc},
                       {"DATADOC", DataDoc(dataDoc)},
                       {"TIPOOPERACAO", operacao},
                       {"GRADE", grade > 0 ? Variant(grade) : Variant()}});
}

bool TControleEstoque::BaixaEstoque(FechamentoEstoque fechamento, TOperacao operacao) {
  const auto& f = fechamento.doc;
  if (operacao == toAlterar) return true;
  // AJUSTADA carries its own sign: an adjustment of -3 writes -3 when the closing is inserted and
  // +3 when it is deleted.
  const double sinal = operacao == toInserir ? 1 : -1;
  for (const auto* i : f.Lista(kItens))
    if (i->Numero("AJUSTADA") != 0)
      Grava(i->Inteiro("CODPRODUTO"), i->Inteiro("CODESTOQUE"), sinal * i->Numero("AJUSTADA"), 4, f.Inteiro("CODIGO"),
            f.GetCampo("DATA"), operacao == toInserir ? 0 : 1);
  return true;
}

bool TControleEstoque::BaixaEstoque(ContagemEstoque contagem, TOperacao operacao) {
  const auto& c = contagem.doc;
  // This test lets the hooks of the count call in without checking first: a count outside "G"
  // never entered the ledger, so deleting it must not take anything out.
  if (c.Texto("STATUS") != "G" || operacao == toAlterar) return true;
  std::int64_t local = c.Inteiro("CODLOCALESTOQUE");
  if (local == 0) local = LocalPrincipal();
  const double sinal = operacao == toInserir ? 1 : -1;
  for (const auto* i : c.Lista(kItens)) {
    if (i->Inteiro("CODIGO") == 0) continue;
    const double q = sinal * i->Numero("QUANTIDADE");
    // The operation is taken from the quantity after the sign is applied: 12 counted gives 12 with
    // operation 0 on insert, and -12 with operation 1 on delete.
    Grava(i->Inteiro("CODPRODUTO"), local, q, 11, c.Inteiro("CODIGO"), c.GetCampo("DATACONTAGEM"), OperacaoDoSinal(q));
  }
  return true;
}

bool TControleEstoque::BaixaEstoque(Producao producao) {
  const auto& p = producao.doc;
  const std::string status = p.Texto("STATUS");
  if (status != "A" && status != "C") return true;
  // For "A", 10 produced from 4 of a component writes +10 and -4; for "C" it writes -10 and +4,
  // dated by the cancellation instead of the authorisation.
  const double sinal = status == "A" ? 1 : -1;
  const Variant data = status == "A" ? p.GetCampo("DATAAUTORIZACAO") : p.GetCampo("DATACANCELAMENTO");
  for (const auto* l : p.Lista(kProdutos))
    Grava(l->Inteiro("CODPRODUTO"), l->Inteiro("LOCALESTOQUE"), sinal * l->Numero("QUANTIDADE"), 5,
          p.Inteiro("CODIGO"), data, 1);
  for (const auto* i : p.Lista(kInsumos))
    Grava(i->Inteiro("CODPRODUTO"), i->Inteiro("LOCALESTOQUE"), -sinal * i->Numero("QUANTIDADE"), 5,
          p.Inteiro("CODIGO"), data, 1);
  return true;
}

bool TControleEstoque::BaixaEstoque(const TEstoqueManual& manual) {
  // There is no source document, so the document number is 0 and the date is the current moment.
  Grava(manual.Produto, manual.Estoque, manual.Quantidade, 7, 0, Agora(), OperacaoDoSinal(manual.Quantidade));
  return true;
}

bool TControleEstoque::BaixaEstoque(const TEstoqueTransferencia& t) {
  // One call writes one side only; moving 5 between two locations takes a call with -5 and another
  // with 5.
  Grava(t.Produto, t.Estoque, t.Quantidade, 9, 0, Agora(), OperacaoDoSinal(t.Quantidade));
  return true;
}

bool TControleEstoque::AlteraEstoqueMEIDevolucao(std::int64_t pCodProduto, double pQuantidadeProduto,
                                                 const Variant& pDataDevolucaoProduto, std::int64_t pCodDocumentoOrigem) {
  // The caller chooses the direction through the sign: a positive quantity enters the principal
  // location with operation 0.
  Grava(pCodProduto, LocalPrincipal(), pQuantidadeProduto, 10, pCodDocumentoOrigem, pDataDevolucaoProduto,
        OperacaoDoSinal(pQuantidadeProduto));
  return true;
}

bool TControleEstoque::AlteraEstoquePedidoDevolucao(std::int64_t pCodProduto, double pQuantidadeProduto,
                                                    const Variant& pDataDevolucaoProduto,
                                                    std::int64_t pCodDocumentoOrigem) {
  // Differs from the MEI return only in the kind number, 12 instead of 10, which keeps the two
  // origins apart in the ledger.
  Grava(pCodProduto, LocalPrincipal(), pQuantidadeProduto, 12, pCodDocumentoOrigem, pDataDevolucaoProduto,
        OperacaoDoSinal(pQuantidadeProduto));
  return true;
}

}  // namespace qv::estoque
