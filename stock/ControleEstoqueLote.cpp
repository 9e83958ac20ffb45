/*
 * Writes stock lines per lot into TEstoqueMovimentoLote for inbound invoices, NF-e and
 * productions. Invoices and NF-e hold their lot rows in a list apart from the items, and
 * LinhasDoItem joins the two by a link field; production lines carry the lot themselves. A changed
 * invoice is compared with its values as loaded, and counter-lines cancel what no longer holds
 * before new lines are added. The kind numbers are this register's own: 0 for the invoice, 1 for
 * the NF-e and 2 for production, where the main ledger uses 1, 2 and 5.
 */
#include "stock/ControleEstoqueLote.h"

#include <vector>

#include "platform/text/Inteiro.h"
#include "stock/DocumentoEstoque.h"
#include "stock/LinhaEstoque.h"

namespace qv::estoque {

using qv::data::Variant;

namespace {

void Grava(std::int64_t produto, std::int64_t local, double quantidade, int tipoDoc, std::int64_t numeroDoc,
           const Variant& dataDoc, const Variant& industrializacao, std::int64_t fornecedor, const Variant& lote,
           const Variant& fabricacao, const Variant& validade) {
  // This register gets no operation field, so the sign of the quantity alone gives the direction.
  // A supplier of 0, as production passes, is stored as empty.
  GravaLinha("TEstoqueMovimentoLote", {{"CODPRODUTO", produto},
                                       {"CODLOCALESTOQUE", local},
                                       {"QUANTIDADE", quantidade},
                                       {"NUMERODOC", numeroDoc},
                                       {"TIPODOC", tipoDoc},
                                       {"DATADOC", DataDoc(dataDoc)},
                                       {"INDUSTRIALIZACAO", industrializacao},
                                       {"CODFORNECEDOR", fornecedor > 0 ? Variant(fornecedor) : Variant()},
                                       {"LOTE", lote},
                                       {"DATAFABRICACAO", DataDoc(fabricacao)},
                                       {"DATAVALIDADE", DataDoc(validade)}});
}

// The null test matters: the change loop passes a null old item for positions beyond the loaded
// list.
bool MoveEstoque(const IDocumentoEstoque* item) {
  return item && item->Classe() == "TNotaEntradaItem" && Sim(item->GetCampo("ALTERAESTOQUE"));
}

// The pointers returned still belong to the document's lists and last no longer than they do. An
// item without lot rows gives an empty list and so writes no line.
std::vector<const IDocumentoEstoque*> LinhasDoItem(const std::vector<const IDocumentoEstoque*>& linhas,
                                                   std::string_view ligacao, std::int64_t item) {
  std::vector<const IDocumentoEstoque*> r;
  for (const auto* l : linhas)
    if (l->Inteiro(ligacao) == item) r.push_back(l);
  return r;
}

// A line of a row (sinal +1) or its counter-line (-1, from the values as loaded).
void LinhaNota(const IDocumentoEstoque& nota, const IDocumentoEstoque& item, const IDocumentoEstoque& row,
               double sinal, bool carregado) {
  auto campo = [&](const IDocumentoEstoque& d, std::string_view n) {
    // With carregado the loaded value wins, but items and rows from the old lists may hold it as
    // their current value. An empty old value therefore falls back to GetCampo.
    return carregado && !d.GetCampoOld(n).IsEmpty() ? d.GetCampoOld(n) : d.GetCampo(n);
  };
  // The row's quantity is multiplied by the item's FATOR: 5 in the row with a factor of 12 moves
  // 60. If either is missing the line is written with 0.
  const double q = campo(row, "QUANTIDADE").TryDouble().value_or(0) * campo(item, "FATOR").TryDouble().value_or(0);
  const std::int64_t local =
      LocalItemNota(campo(item, "LOCALESTOQUE").TryInt64().value_or(0), campo(nota, "LOCALESTOQUE").TryInt64().value_or(0));
  Grava(campo(item, "CODPRODUTO").TryInt64().value_or(0), local, sinal * q,
        0, campo(nota, "CODIGO").TryInt64().value_or(0), campo(nota, "DATAENTRADA"), 1,
        campo(nota, "CODFORNECEDOR").TryInt64().value_or(0), campo(row, "NUMERO"), campo(row, "DATAFABRICACAO"),
        campo(row, "DATAVALIDADE"));
}

// Compares a field with its own loaded value, so it tells whether this save changed it, not
// whether two items are alike.
bool Igual(const IDocumentoEstoque& d, std::string_view n) { return d.GetCampo(n) == d.GetCampoOld(n); }

}  // namespace

bool TControleEstoqueLote::BaixaEstoque(NotaEntrada nota, TOperacao operacao) {
  const auto& n = nota.doc;
  const auto itens = n.Lista(kItens);
  const auto old = n.Lista(kItensOld);
  const auto linhas = n.Lista(kRastreabilidade);
  const auto linhasOld = n.Lista(kRastreabilidadeOld);
  constexpr std::string_view kLig = "CODNOTAENTRADAITEM";
  if (operacao != toAlterar) {
    const double sinal = operacao == toInserir ? 1 : -1;
    for (const auto* i : itens)
      if (MoveEstoque(i))
        for (const auto* r : LinhasDoItem(linhas, kLig, i->Inteiro("CODIGO"))) LinhaNota(n, *i, *r, sinal, false);
    return true;
  }
  for (std::size_t k = 0; k < itens.size(); ++k) {
    const auto* i = itens[k];
    // Items are paired by position. One added beyond the loaded list has no partner and takes the
    // branch that writes only new lines.
    const auto* o = k < old.size() ? old[k] : nullptr;
    if (MoveEstoque(i) && MoveEstoque(o)) {
      // These fields go into every lot line of the item, so a change in one of them rewrites all
      // its rows, even rows that were not touched.
      const bool cabecalho = Igual(n, "DATAENTRADA") && Igual(n, "CODFORNECEDOR") && Igual(n, "LOCALESTOQUE") &&
                             Igual(*i, "CODPRODUTO") && Igual(*i, "LOCALESTOQUE") && Igual(*i, "FATOR");
      for (const auto* r : LinhasDoItem(linhas, kLig, i->Inteiro("CODIGO"))) {
        if (cabecalho && Igual(*r, "NUMERO") && Igual(*r, "DATAFABRICACAO") && Igual(*r, "DATAVALIDADE") &&
            Igual(*r, "QUANTIDADE"))
          continue;
        // A row without a loaded quantity was added in this save and has nothing to cancel. A row
        // changed from 5 to 8 with factor 1 writes -5 and then +8.
        if (!r->GetCampoOld("QUANTIDADE").IsEmpty()) LinhaNota(n, *i, *r, -1, true);
        LinhaNota(n, *i, *r, 1, false);
      }
    } else if (MoveEstoque(i)) {
      // The item at this position did not move stock as loaded, so its rows enter in full with no
      // counter-line.
      for (const auto* r : LinhasDoItem(linhas, kLig, i->Inteiro("CODIGO"))) LinhaNota(n, *i, *r, 1, false);
    } else if (MoveEstoque(o)) {
      // The item has stopped moving stock. Its rows are taken from the loaded list by the old
      // item's code, since the current list may no longer have them.
      for (const auto* r : LinhasDoItem(linhasOld, kLig, o->Inteiro("CODIGO"))) LinhaNota(n, *o, *r, -1, true);
    }
  }
  // The loop above ends at the last current item, so loaded items past that point are handled
  // here. The match is by CODIGO and not by position: an item that only moved up in the list is
  // still found and is not cancelled.
  if (old.size() > itens.size()) {
    for (const auto* o : old) {
      if (!MoveEstoque(o)) continue;
      bool existe = false;
      for (const auto* i : itens) existe = existe || (i->Classe() == "TNotaEntradaItem" && i->Inteiro("CODIGO") == o->Inteiro("CODIGO"));
      if (!existe)
        for (const auto* r : LinhasDoItem(linhasOld, kLig, o->Inteiro("CODIGO"))) LinhaNota(n, *o, *r, -1, true);
    }
  }
  return true;
}

bool TControleEstoqueLote::BaixaEstoque(NFe nfe) {
  const auto& n = nfe.doc;
  const SinalNFe s = SinalDaNFe(n);
  const auto linhas = n.Lista(kRastreabilidade);
  // An NF-e without lot rows, or one whose state moves no stock, leaves this register alone.
  if (!s.move || linhas.empty()) return true;
  for (const auto* i : n.Lista(kItens))
    for (const auto* r : LinhasDoItem(linhas, "CODNFEITEM", i->Inteiro("CODIGO")))
      Grava(i->Inteiro("CODPRODUTO"), i->Inteiro("LOCALESTOQUE"), s.sinal * r->Numero("QUANTIDADE"), 1,
            n.Inteiro("CODIGO"), n.GetCampo("DATAHORAEMISSAO"), r->GetCampo("INDUSTRIALIZACAO"),
            r->Inteiro("CODFORNECECEDOR"), r->GetCampo("NUMERO"), r->GetCampo("DATAFABRICACAO"),
            r->GetCampo("DATAVALIDADE"));
  return true;
}

bool TControleEstoqueLote::BaixaEstoque(Producao producao) {
  const auto& p = producao.doc;
  const std::string status = p.Texto("STATUS");
  if (status != "A" && status != "C") return true;
  const double sinal = status == "A" ? 1 : -1;
  const Variant data = status == "A" ? p.GetCampo("DATAAUTORIZACAO") : p.GetCampo("DATACANCELAMENTO");
  for (const auto* l : p.Lista(kProdutos)) {
    // Only products given a lot are tracked here; the others appear in the main ledger alone.
    if (l->Texto("LOTE").empty()) continue;
    Variant validade;
    // The expiry date is worked out from the manufacturing date: 1 March with 30 days gives 31
    // March. Without a manufacturing date it stays empty.
    if (const auto* fab = DataDoc(l->GetCampo("DATAFABRICACAO")).Get<qv::data::Date>())
      validade = fab->AddDias(qv::text::Estreito<int>(l->Inteiro("DIASVALIDADE"), "DIASVALIDADE"));
    Grava(l->Inteiro("CODPRODUTO"), l->Inteiro("LOCALESTOQUE"), sinal * l->Numero("QUANTIDADE"), 2,
          p.Inteiro("CODIGO"), data, 0, 0, l->GetCampo("LOTE"), l->GetCampo("DATAFABRICACAO"), validade);
  }
  for (const auto* i : p.Lista(kInsumos)) {
    // Components are chosen by their lot code, and their expiry date is read as stored. Their sign
    // is opposite to the products': 4 used is -4 for "A" and +4 for "C".
    if (i->Inteiro("CODLOTE") <= 0) continue;
    Grava(i->Inteiro("CODPRODUTO"), i->Inteiro("LOCALESTOQUE"), -sinal * i->Numero("QUANTIDADE"), 2,
          p.Inteiro("CODIGO"), data, 0, 0, i->GetCampo("LOTE"), i->GetCampo("DATAFABRICACAO"),
          i->GetCampo("DATAVALIDADE"));
  }
  return true;
}

}  // namespace qv::estoque
