/*
 * Splits a total into numbered instalments with due dates. One template does the split and takes
 * the rounding of a part as a parameter; notes and cards pass different roundings, and notes
 * number their titles afterwards.
 */
#include "finance/caixa/ParcelasCaixa.h"

#include <algorithm>

#include "platform/data/CurrencyAbnt.h"

namespace qv::finance::caixa {

using qv::data::Currency;
using qv::data::Date;

namespace {

template <class Parte>
std::vector<ParcelaCaixa> Divide(Currency total, int quantidade, Date primeiro, int dias, Parte parte) {
  const int n = std::max(quantidade, 1);
  const Currency p = parte(total, n);
  std::vector<ParcelaCaixa> parcelas;
  parcelas.reserve(static_cast<std::size_t>(n));
  Currency soma;
  for (int i = 1; i <= n; ++i) {
    ParcelaCaixa pc;
    pc.numero = i;
    // The last part is the total less what was already given out, so the parts add up to the
    // total: 100.00 in 3 notes gives 33.33, 33.33 and 33.34.
    pc.valor = i < n ? p : total - soma;
    // Counted in days from the first date, not chained month by month: with 30 days the third part
    // falls 60 days after the first.
    pc.vencimento = primeiro.AddDias(dias * (i - 1));
    soma += pc.valor;
    parcelas.push_back(std::move(pc));
  }
  return parcelas;
}

}  // namespace

std::vector<ParcelaCaixa> ParcelasNotas(Currency total, int quantidade, Date primeiroVencimento, int intervaloDias,
                                        const std::string& documento) {
  auto parcelas = Divide(total, quantidade, primeiroVencimento, intervaloDias,
                         [](Currency t, int n) { return qv::data::TruncaCentavos(t, n); });
  const std::string de = std::to_string(parcelas.size());
  for (auto& p : parcelas) p.numeroTitulo = documento + "/" + std::to_string(p.numero) + "-" + de;
  return parcelas;
}

std::vector<ParcelaCaixa> ParcelasCartao(Currency total, int quantidade, Date bomPara, int diasPagamento) {
  return Divide(total, quantidade, bomPara, diasPagamento,
                [](Currency t, int n) { return qv::data::ArredondaAbnt(t, n); });
}

}  // namespace qv::finance::caixa
