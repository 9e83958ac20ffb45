/*
 * Computes markups and sale prices, and writes new prices to the product register. Both write
 * paths end in Escreve, which fills the old price, new price, markup and gross profit of one
 * already loaded product and updates it inside an EmLoteRepassando batch. AtualizaPrecoVenda loads
 * a single product, while AtualizaVariosPrecos loads the affected products with one filtered read
 * and then goes through the rows.
 */
#include "purchases/PrecoVenda.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <memory>

#include "core/base/Erros.h"
#include "core/data/ClasseBase.h"
#include "core/data/Filtro.h"
#include "finance/Lancamento.h"
#include "finance/receber/Lote.h"
#include "platform/data/Currency.h"

namespace qv::compras::precovenda {

using qv::core::TClasseBase;

double Markup(double venda, double custo) {
  // A zero or negative operand gives 0 instead of dividing. A price of 15 on a cost of 10 gives
  // 50.
  if (venda <= 0 || custo <= 0) return 0;
  const double m = (venda / custo - 1) * 100;
  return std::isfinite(m) ? m : 0;
}

double VendaDoMarkup(double custo, double markup) { return custo * (markup / 100 + 1); }

double VendaDoMarkupAjuste(double custo, double markup) {
  return qv::data::Currency::FromDouble(VendaDoMarkup(custo, markup)).ToDouble();
}

namespace {

// A product without cost has no markup: the write is refused rather than storing a division by 0.
void Escreve(TClasseBase& produto, double preco, double custo, double anterior) {
  if (custo <= 0) throw qv::core::AppError("Produto sem custo: não é possível calcular o markup.");
  produto.SetCampo("VALORVENDAANTERIOR", anterior);
  produto.SetCampo("PRECO", preco);
  produto.SetCampo("MARKUP", (preco / custo - 1) * 100);
  produto.SetCampo("VALORLUCROBRUTO", (qv::data::Currency::FromDouble(preco) - qv::data::Currency::FromDouble(custo)).ToDouble());
  produto.SetValidada(true);
  produto.Atualiza();
  if (!produto.Ferro().empty()) throw qv::core::AppError("Erro ao Alterar", produto.Ferro().front());
}

}  // namespace

bool AtualizaPrecoVenda(std::int64_t produto, double novoPreco, double custoItem, double precoAtualItem) {
  // The comparison is exact, and it comes before the product is read, so an unchanged price costs
  // no read.
  if (novoPreco <= 0 || novoPreco == precoAtualItem) return false;
  TClasseBase p{"TProduto"};
  if (!p.Read(std::to_string(produto))) return false;
  const double cadastrado = p.GetCampo("CUSTO").AsDouble();
  qv::finance::receber::EmLoteRepassando("TProduto", [&] {
    // If the registered cost and the item's cost are both 0, Escreve throws.
    Escreve(p, novoPreco, cadastrado != 0 ? cadastrado : custoItem, precoAtualItem);
  });
  return true;
}

int AtualizaVariosPrecos(std::vector<LinhaPreco> linhas) {
  // When two rows carry the same product, the one with the higher CONTROLEITEM is written last and
  // its price stays.
  std::stable_sort(linhas.begin(), linhas.end(),
                   [](const LinhaPreco& a, const LinhaPreco& b) { return a.CONTROLEITEM < b.CONTROLEITEM; });
  std::vector<std::int64_t> mudaram;
  for (const auto& l : linhas)
    if (l.VALORVENDAATUAL != l.VALORVENDAANTERIORAJUSTE) mudaram.push_back(l.CODPRODUTO);
  if (mudaram.empty()) return 0;
  TClasseBase leitor{"TProduto"};
  leitor.SetFiltro("CODIGO", qv::core::tcIn, qv::finance::ListaCodigos(mudaram));
  std::map<std::int64_t, std::shared_ptr<TClasseBase>> produtos;
  for (const auto& p : leitor.BDToList()) produtos.emplace(p->GetCampo("CODIGO").AsInt64(), p);
  int escritas = 0;
  qv::finance::receber::EmLoteRepassando("TProduto", [&] {
    for (const auto& l : linhas) {
      const auto p = produtos.find(l.CODPRODUTO);
      if (p == produtos.end()) continue;
      // Rows of one product share this object, so PRECO is taken before Escreve overwrites it.
      Escreve(*p->second, l.VALORVENDAATUAL, l.CUSTOITEM, p->second->GetCampo("PRECO").AsDouble());
      ++escritas;
    }
  });
  return escritas;
}

}  // namespace qv::compras::precovenda
