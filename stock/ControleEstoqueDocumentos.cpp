// The stock the documents move whose composite items are produced as they go: the inbound invoice, the NF-e
// and the sales order. Production moves stock itself, so these stand above it and the stock below both.
#include "stock/ControleEstoque.h"

#include <string>
#include <vector>

#include "platform/text/Inteiro.h"
#include "stock/DocumentoEstoque.h"
#include "stock/Producao.h"

namespace qv::estoque {

using qv::data::Variant;

namespace estoque_documentos_detail {

// ---- inbound invoice ----
bool MoveEstoqueNota(const IDocumentoEstoque* item) {
  // A null item gives false, so callers can filter a list without a test of their own. This one
  // rule decides both which items write lines and which may start a production.
  return item && item->Classe() == "TNotaEntradaItem" && Sim(item->GetCampo("ALTERAESTOQUE"));
}

void LinhaNota(const IDocumentoEstoque& nota, const IDocumentoEstoque& item, double sinal = 1) {
  // The operation stays 0 even when sinal is -1, so a reversal is told from an entry by its
  // negative quantity.
  TControleEstoque::Grava(item.Inteiro("CODPRODUTO"),
                          LocalItemNota(item.Inteiro("LOCALESTOQUE"), nota.Inteiro("LOCALESTOQUE")),
                          sinal * item.Numero("QUANTIDADEENTRADA"), 1, nota.Inteiro("CODIGO"),
                          nota.GetCampo("DATAENTRADA"), 0, item.Inteiro("GRADE"));
}

// The old item as loaded: a domain item keeps its loaded values as old values, a list of old items
// holds them as values.
void ContraLinhaNota(const IDocumentoEstoque& nota, const IDocumentoEstoque& old) {
  // The invoice's own fields are also taken as loaded. If the entry date was changed in this save,
  // the counter-line still carries the old date and cancels the line written under it; the new
  // line then carries the new date.
  TControleEstoque::Grava(
      old.Inteiro("CODPRODUTO"),
      LocalItemNota(old.Inteiro("LOCALESTOQUE"), Carregado(nota, "LOCALESTOQUE").TryInt64().value_or(0)),
      -old.Numero("QUANTIDADEENTRADA"), 1, Carregado(nota, "CODIGO").TryInt64().value_or(0),
      Carregado(nota, "DATAENTRADA"), 0, old.Inteiro("GRADE"));
}

TListaProducaoAutomatica CompostosNota(const std::vector<const IDocumentoEstoque*>& itens) {
  TListaProducaoAutomatica lista;
  for (const auto* i : itens)
    if (MoveEstoqueNota(i) && Composto(*i))
      lista.push_back({i->Inteiro("CODPRODUTO"), i->Numero("QUANTIDADEENTRADA"), i->Inteiro("LOCALESTOQUE")});
  return lista;
}

}  // namespace estoque_documentos_detail

using namespace estoque_documentos_detail;

bool TControleEstoque::BaixaEstoque(NotaEntrada nota, TOperacao operacao) {
  const auto& n = nota.doc;
  const auto itens = n.Lista(kItens);
  const auto old = n.Lista(kItensOld);
  const std::int64_t codigo = n.Inteiro("CODIGO");
  if (operacao == toInserir) {
    for (const auto* i : itens)
      if (MoveEstoqueNota(i)) LinhaNota(n, *i);
    // Production is generated after the invoice's own lines. The 4 marks the inbound invoice as
    // its origin, against 1 for the NF-e and 3 for the sales order, and the reversal has to pass
    // the same code and number.
    if (auto l = CompostosNota(itens); !l.empty()) TProducao::GeraProducaoAutomaticaEntrada(l, codigo, 4, "A", "");
    return true;
  }
  if (operacao == toExcluir) {
    bool composto = false;
    for (const auto* i : itens) {
      if (!MoveEstoqueNota(i)) continue;
      LinhaNota(n, *i, -1);
      // A flag is enough, because the reversal is asked for by document and not by item: one call
      // after the loop covers all the composites.
      composto = composto || Composto(*i);
    }
    if (composto)
      TProducao::ExtornaProducaoAutomatica(codigo, 4, "EXCLUSãO NA NOTA ENTRADA:" + n.GetCampo("NUMERONF").AsString());
    return true;
  }
  // The date goes into each line, so a changed date makes every compared pair differ and has the
  // lines rewritten even where the item itself is the same.
  const bool dataIgual = n.GetCampo("DATAENTRADA") == n.GetCampoOld("DATAENTRADA");
  // A quantity changed from 10 to 12 writes -10 from the old item and +12 from the new one, while
  // an equal pair writes nothing. The two flags returned decide below what happens to the
  // production.
  const auto [alterado, adicionado] = ComparaPorPosicao(
      itens, old, MoveEstoqueNota,
      [&](const IDocumentoEstoque& i, const IDocumentoEstoque& o) {
        return i.Inteiro("CODPRODUTO") == o.Inteiro("CODPRODUTO") && i.Inteiro("GRADE") == o.Inteiro("GRADE") &&
               i.Numero("QUANTIDADEENTRADA") == o.Numero("QUANTIDADEENTRADA") &&
               i.Inteiro("LOCALESTOQUE") == o.Inteiro("LOCALESTOQUE") && dataIgual;
      },
      [&](const IDocumentoEstoque& i) { LinhaNota(n, i); }, [&](const IDocumentoEstoque& o) { ContraLinhaNota(n, o); });
  if (alterado) {
    // The loaded items are searched, not the current ones, since the earlier production came from
    // them. One call covers the document, hence the break. It must run before the generation
    // below, which uses the same code and origin.
    for (const auto* o : old)
      if (MoveEstoqueNota(o) && Composto(*o)) {
        TProducao::ExtornaProducaoAutomatica(codigo, 4,
                                             "ALTERAÇÃO NA NOTA ENTRADA:" + n.GetCampo("NUMERONF").AsString());
        break;
      }
  }
  if (alterado || adicionado)
    if (auto l = CompostosNota(itens); !l.empty()) TProducao::GeraProducaoAutomaticaEntrada(l, codigo, 4, "A", "");
  return true;
}

bool TControleEstoque::BaixaEstoque(NFe nfe) {
  const auto& n = nfe.doc;
  const SinalNFe s = SinalDaNFe(n);
  if (!s.move) return true;
  const std::string status = n.Texto("STATUS");
  // The value is written on each line and later also picks the kind of production: 0 generates an
  // inbound one, anything else an outbound one.
  const int operacao = qv::text::Estreito<int>(n.Inteiro("TIPOOPERACAO"), "TIPOOPERACAO");
  TListaProducaoAutomatica compostos;
  bool extorna = false;
  for (const auto* i : n.Lista(kItens)) {
    if (i->Inteiro("CODPRODUTO") == 0 || !Sim(i->GetCampo("ALTERAESTOQUE"))) continue;
    Grava(i->Inteiro("CODPRODUTO"), i->Inteiro("LOCALESTOQUE"), s.sinal * i->Numero("QUANTIDADE"), 2,
          n.Inteiro("CODIGO"), n.GetCampo("DATAHORAEMISSAO"), operacao, i->Inteiro("GRADE"));
    if (!Composto(*i)) continue;
    // Set together with the entry in compostos; the flag serves the cancellation, which needs no
    // quantities, and the list serves the authorisation.
    extorna = true;
    compostos.push_back({i->Inteiro("CODPRODUTO"), i->Numero("QUANTIDADE"), i->Inteiro("LOCALESTOQUE")});
  }
  const std::int64_t cfop = n.Inteiro("CODCFOP");
  // These two CODCFOP values skip only the production. The stock lines were already written in the
  // loop above and stay.
  if (cfop == 19 || cfop == 128) return true;
  if (status == "C" && extorna) TProducao::ExtornaProducaoAutomatica(n.Inteiro("CODIGO"), 1, "CANCELAMENTO NFE");
  if (status == "A" && !compostos.empty()) {
    if (operacao != 0)
      TProducao::GeraProducaoAutomaticaSaida(compostos, n.Inteiro("CODIGO"), 1, "A", "");
    else
      TProducao::GeraProducaoAutomaticaEntrada(compostos, n.Inteiro("CODIGO"), 1, "A", "");
  }
  return true;
}

bool TControleEstoque::BaixaEstoque(Pedido pedido) {
  const auto& p = pedido.doc;
  // Only a change of the flag moves stock, so saving the order again with the same flag does not
  // repeat its lines.
  if (p.GetCampo("GERARESTOQUEAOSALVAR").AsString() == p.GetCampoOld("GERARESTOQUEAOSALVAR").AsString()) return true;
  const std::int64_t local = LocalPrincipal();
  const bool baixa = Sim(p.GetCampo("GERARESTOQUEAOSALVAR"));
  TListaProducaoAutomatica compostos;
  for (const auto* i : p.Lista(kItens)) {
    // Turning the flag on for an item of 5 writes -5 with operation 1; turning it off writes +5
    // with operation 0.
    const double q = (baixa ? -1 : 1) * i->Numero("QUANTIDADE");
    Grava(i->Inteiro("CODPRODUTO"), local, q, 8, p.Inteiro("CODIGO"), p.GetCampo("DATAEMISSAO"), OperacaoDoSinal(q),
          i->Inteiro("GRADE"));
    // The production list takes the unsigned quantity, because the choice between generating and
    // reversing below already gives the direction.
    if (Composto(*i)) compostos.push_back({i->Inteiro("CODPRODUTO"), i->Numero("QUANTIDADE"), local});
  }
  if (compostos.empty()) return true;
  if (baixa)
    TProducao::GeraProducaoAutomaticaSaida(compostos, p.Inteiro("CODIGO"), 3, "A", "");
  else
    TProducao::ExtornaProducaoAutomatica(p.Inteiro("CODIGO"), 3, "ESTORNO DE PEDIDO");
  return true;
}

}  // namespace qv::estoque
