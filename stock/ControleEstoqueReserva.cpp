#include "stock/ControleEstoqueReserva.h"

#include "core/data/ClasseBase.h"
#include "core/data/GatewaySQL.h"
#include "core/data/Lote.h"
#include "stock/DocumentoEstoque.h"

#include <cmath>
#include <map>

namespace qv::estoque {

using qv::data::Variant;

namespace {

void Grava(std::int64_t produto, std::int64_t local, double quantidade, int tipoDoc, std::int64_t numeroDoc,
           const Variant& dataDoc) {
  GravaLinhaSimples("TEstoqueMovimentoReserva", produto, local, quantidade, tipoDoc, numeroDoc, dataDoc);
}

// Runs `escreve` in the caller's batch (or a new one) and commits it under "TEstoqueReserva".
template <class F>
void NoLoteReserva(F escreve) {
  qv::core::NoLote("TEstoqueReserva", escreve);
}

}  // namespace

bool TControleEstoqueReserva::BaixaEstoque(Pedido pedido, std::string_view pEmitiuNFe) {
  const auto& p = pedido.doc;
  if (p.Inteiro("CODCAIXA") > 0) return true;
  const bool mudou = p.GetCampo("GERARESTOQUEAOSALVAR").AsString() != p.GetCampoOld("GERARESTOQUEAOSALVAR").AsString();
  const bool nfe = pEmitiuNFe == "A" || pEmitiuNFe == "C";
  if (!nfe && !mudou) return true;
  const std::int64_t local = LocalPrincipal();
  const double s = mudou ? (Sim(p.GetCampo("GERARESTOQUEAOSALVAR")) ? 1 : -1) : (pEmitiuNFe == "A" ? -1 : 1);
  NoLoteReserva([&] {
    const auto itens = p.Lista(kItens);
    for (const auto* i : itens)
      Grava(i->Inteiro("CODPRODUTO"), local, s * i->Numero("QUANTIDADE"), 1, p.Inteiro("CODIGO"),
            p.GetCampo("DATAEMISSAO"));
    for (const auto* i : itens) {
      if (!Composto(*i)) continue;
      const double q = i->Numero("QUANTIDADE");
      Grava(i->Inteiro("CODPRODUTO"), local, -s * q, 1, p.Inteiro("CODIGO"), p.GetCampo("DATAEMISSAO"));
      qv::core::TClasseBase composicao("TProdutoInsumo");
      composicao.SetFiltro("CODPRODUTO", qv::core::tcIgual, i->Inteiro("CODPRODUTO"));
      for (const auto& r : composicao.BDToList())
        Grava(r->GetCampo("CODPRODUTOINSUMO").TryInt64().value_or(0), local,
              s * r->GetCampo("QUANTIDADE").TryDouble().value_or(0) * q, 1, p.Inteiro("CODIGO"),
              p.GetCampo("DATAEMISSAO"));
    }
  });
  return true;
}

bool TControleEstoqueReserva::BaixaEstoque(Consignacao consignacao, TOperacao operacao) {
  const auto& c = consignacao.doc;
  // The goods out are the items of a document whose status holds them; each save writes, per
  // product, what is out now less what was out as loaded, so the kind-3 balance always equals the
  // goods with the customer, whatever path the status and the items took.
  auto retem = [](const std::string& status) { return status == "N" || status == "A"; };
  std::map<std::int64_t, double> diferenca;
  if (operacao != toInserir && retem(c.GetCampoOld("STATUS").AsString()))
    for (const auto* i : c.Lista(kItensOld)) diferenca[i->Inteiro("CODPRODUTO")] -= i->Numero("QUANTIDADE");
  if (operacao != toExcluir && retem(c.Texto("STATUS")))
    for (const auto* i : c.Lista(kItens)) diferenca[i->Inteiro("CODPRODUTO")] += i->Numero("QUANTIDADE");
  std::erase_if(diferenca, [](const auto& d) { return std::abs(d.second) < 1e-9; });
  if (diferenca.empty()) return true;
  const std::int64_t local = LocalPrincipal();
  NoLoteReserva([&] {
    for (const auto& [produto, quantidade] : diferenca)
      Grava(produto, local, quantidade, 3, c.Inteiro("CODIGO"), c.GetCampo("DATAEMISSAO"));
  });
  return true;
}

bool TControleEstoqueReserva::BaixaEstoque(const TEstoqueReservaManual& manual) {
  Grava(manual.Produto, manual.Estoque, manual.Quantidade, 2, 0, Agora());
  return true;
}

}  // namespace qv::estoque
