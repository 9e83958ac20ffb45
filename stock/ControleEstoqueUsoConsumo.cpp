/*
 * Writes the use-and-consumption ledger for three kinds of document with one shared routine. Each
 * BaixaEstoque overload describes its document in a Regra and supplies the test for an unchanged
 * item; Escreve then turns the operation into signed lines and sends them through Grava. Inserts
 * and deletes use the current items, while edits compare them with the items as loaded.
 */
#include "stock/ControleEstoqueUsoConsumo.h"

#include "stock/DocumentoEstoque.h"

namespace qv::estoque {

using qv::data::Variant;

namespace {

void Grava(std::int64_t produto, std::int64_t local, double quantidade, int tipoDoc, std::int64_t numeroDoc,
           const Variant& dataDoc) {
  GravaLinhaSimples("TEstoqueMovimentoUsoConsumo", produto, local, quantidade, tipoDoc, numeroDoc, dataDoc);
}

// The item's own location wins and 0 falls back to the document's.
std::int64_t Local(std::int64_t item, std::int64_t doc) { return item != 0 ? item : doc; }

// One kind: which items count, the quantity field, the sign of a line, where and when it moves.
struct Regra {
  int tipo;
  const char* quantidade;
  // 1 when the document brings goods in, -1 when it takes them out. It is multiplied by the
  // operation's sign, so deleting a withdrawal of 5 writes -1 * -1 * 5 = 5.
  double sinalLinha;
  // Name of the header field that dates the line; a counter-line reads the same field as loaded.
  const char* data;
  std::function<bool(Item)> qualifica;
  // `carregado` is true for a counter-line, which must leave the location the goods were first
  // booked to, not the one now on the header.
  std::function<std::int64_t(const IDocumentoEstoque& item, bool carregado)> local;
};

// `igual` is consulted only for an edit. It receives the current item first and the loaded one
// second, and a pair it accepts needs no new movement.
void Escreve(const IDocumentoEstoque& d, TOperacao operacao, const Regra& r,
             const std::function<bool(const IDocumentoEstoque&, const IDocumentoEstoque&)>& igual) {
  auto linha = [&](const IDocumentoEstoque& i, double sinal) {
    Grava(i.Inteiro("CODPRODUTO"), r.local(i, false), sinal * r.sinalLinha * i.Numero(r.quantidade), r.tipo,
          d.Inteiro("CODIGO"), d.GetCampo(r.data));
  };
  // Takes back a loaded item under the header values it was booked with. Changing a withdrawal
  // from 5 to 8 gives a counter-line of 5 and a new line of -8, a net -3.
  auto contra = [&](const IDocumentoEstoque& o) {
    Grava(o.Inteiro("CODPRODUTO"), r.local(o, true), -r.sinalLinha * o.Numero(r.quantidade), r.tipo,
          Carregado(d, "CODIGO").TryInt64().value_or(0), Carregado(d, r.data));
  };
  const auto itens = d.Lista(kItens);
  if (operacao == toInserir || operacao == toExcluir) {
    for (const auto* i : itens)
      if (r.qualifica(i)) linha(*i, operacao == toInserir ? 1 : -1);
    return;
  }
  // The pairing goes by position, so both lists must keep the same item order for unchanged items
  // to be recognised.
  ComparaPorPosicao(itens, d.Lista(kItensOld), r.qualifica, igual,
                    [&](const IDocumentoEstoque& i) { linha(i, 1); }, contra);
}

}  // namespace

bool TControleEstoqueUsoConsumo::CfopUsoConsumo(std::int64_t c) {
  return c == 49 || c == 63 || c == 158 || c == 173 || c == 236;
}

bool TControleEstoqueUsoConsumo::BaixaEstoque(NotaEntrada nota, TOperacao operacao) {
  const auto& n = nota.doc;
  // Worked out once, as the date belongs to the header: a changed date makes every pair differ and
  // moves all qualifying items to the new date.
  const bool dataIgual = n.GetCampo("DATAENTRADA") == n.GetCampoOld("DATAENTRADA");
  Regra r{0, "QUANTIDADEENTRADA", 1, "DATAENTRADA",
          [](Item i) {
            // All three conditions are needed: an item flagged for this control but bought under
            // another CFOP writes nothing here.
            return i->Classe() == "TNotaEntradaItem" && Sim(i->GetCampo("CONTROLAESTOQUEUSOCONSUMO")) &&
                   CfopUsoConsumo(i->Inteiro("CODCFOP"));
          },
          [&](const IDocumentoEstoque& i, bool carregado) {
            const auto nota = carregado ? Carregado(n, "LOCALESTOQUE") : n.GetCampo("LOCALESTOQUE");
            return Local(i.Inteiro("LOCALESTOQUE"), nota.TryInt64().value_or(0));
          }};
  Escreve(n, operacao, r, [&](const IDocumentoEstoque& i, const IDocumentoEstoque& o) {
    return i.Inteiro("CODPRODUTO") == o.Inteiro("CODPRODUTO") &&
           i.Numero("QUANTIDADEENTRADA") == o.Numero("QUANTIDADEENTRADA") &&
           i.Inteiro("LOCALESTOQUE") == o.Inteiro("LOCALESTOQUE") && dataIgual;
  });
  return true;
}

bool TControleEstoqueUsoConsumo::BaixaEstoque(ControleUsoConsumo controle, TOperacao operacao) {
  const auto& c = controle.doc;
  const bool dataIgual = c.GetCampo("DATAINCLUSAO") == c.GetCampoOld("DATAINCLUSAO");
  // The location is the item's alone; this document offers no header location to fall back on, so
  // `carregado` is ignored.
  Regra r{1, "QUANTIDADE", -1, "DATAINCLUSAO", [](Item i) { return i->Classe() == "TControleUsoConsumoProduto"; },
          [](const IDocumentoEstoque& i, bool) { return i.Inteiro("LOCALESTOQUE"); }};
  Escreve(c, operacao, r, [&](const IDocumentoEstoque& i, const IDocumentoEstoque& o) {
    return i.Inteiro("CODPRODUTO") == o.Inteiro("CODPRODUTO") && i.Numero("QUANTIDADE") == o.Numero("QUANTIDADE") &&
           i.Inteiro("LOCALESTOQUE") == o.Inteiro("LOCALESTOQUE") && dataIgual;
  });
  return true;
}

bool TControleEstoqueUsoConsumo::BaixaEstoque(VeiculoDespesa despesa, TOperacao operacao) {
  const auto& d = despesa.doc;
  // The products come out of the main location: a bill of services alone needs none.
  Regra r{3, "QUANTIDADE", -1, "DATA", [](Item i) { return i->Classe() == "TVeiculoDespesaProduto"; },
          [](const IDocumentoEstoque&, bool) { return LocalPrincipal(); }};
  // The location is not compared because it is the principal one for every line, not a value of
  // the item.
  Escreve(d, operacao, r, [](const IDocumentoEstoque& i, const IDocumentoEstoque& o) {
    return i.Inteiro("CODPRODUTO") == o.Inteiro("CODPRODUTO") && i.Numero("QUANTIDADE") == o.Numero("QUANTIDADE");
  });
  return true;
}

}  // namespace qv::estoque
