/*
 * Computes a month's expense closing from the server's totals and saves the months generated so
 * far. GeraFechamentoDespesa only returns figures; the caller keeps them as pending and passes
 * them back, so that a repeated month is caught before GravaFechamentosDespesa writes them all in
 * one batch. The month's last day is its key throughout.
 */
#include "finance/pagar/FechamentoDespesa.h"

#include "core/base/Erros.h"
#include "core/net/Sessao.h"
#include "finance/receber/Lote.h"
#include "platform/data/DataSet.h"
#include "reports/Consulta.h"

namespace qv::finance {

using qv::core::Variant;
using qv::data::Currency;
using qv::data::Date;

TFechamentoDespesa::TFechamentoDespesa() : TClasseBase("TFechamentoDespesa") {}

void TFechamentoDespesa::AntesDeInserir() {
  TClasseBase::AntesDeInserir();
  SetCampo("CODEMPRESA", qv::core::EmpresaLogada());
}

double PercentualDespesa(Currency recebido, Currency pago) {
  // Avoids a division by zero. With 2000.00 received and 500.00 paid the result is 25.0.
  if (recebido == Currency()) return 0;
  return pago.ToDouble() * 100.0 / recebido.ToDouble();
}

std::pair<int, int> MesPropostoFechamento(Date hoje) {
  // The pair is month, then year: a day in March 2025 gives 2 and 2025, one in January 2025 gives
  // 12 and 2024.
  return hoje.Mes() == 1 ? std::pair{12, hoje.Ano() - 1} : std::pair{hoje.Mes() - 1, hoje.Ano()};
}

FechamentoMes GeraFechamentoDespesa(int mes, int ano, const std::vector<FechamentoMes>& pendentes) {
  const Date inicio(ano, mes, 1);
  // The first day of the next month minus one day gives the right end for every month length:
  // February 2024 goes from 1 March back to 29 February. December has to step into the next year.
  const Date fim = (mes == 12 ? Date(ano + 1, 1, 1) : Date(ano, mes + 1, 1)).AddDias(-1);
  const char* const kRepetido = "Mês já inserido anteriormente. Não é possível gerar novamente!";
  for (const auto& p : pendentes)
    if (p.data == fim) throw qv::core::AppError(kRepetido);
  TFechamentoDespesa existente;
  existente.SetFiltro("DATAFECHAMENTO", qv::core::tcIgual, Variant(fim));
  existente.AntesDePesquisar();  // the company's own
  if (existente.Read()) throw qv::core::AppError(kRepetido);

  qv::reports::TConsulta c;
  c.SetFiltroView("CODEMPRESA", qv::core::ftInteger, qv::core::tcIgual, Variant(qv::core::EmpresaLogada()));
  c.SetFiltroView("DATAMOVIMENTO", qv::core::ftDate, qv::core::tcBetween, Variant(inicio), Variant(fim));
  qv::data::DataSet somas;
  c.GerarDadosFechamentoDespesa(somas);
  FechamentoMes m;
  m.data = fim;
  // A month without rows keeps both totals at zero, and its percentage is then 0.
  if (!somas.IsEmpty()) {
    m.recebido = somas.FieldByName("TOTALRECEBIMENTO").AsCurrency();
    m.pago = somas.FieldByName("TOTALPAGAMENTO").AsCurrency();
  }
  m.percentual = PercentualDespesa(m.recebido, m.pago);
  return m;
}

void GravaFechamentosDespesa(const std::vector<FechamentoMes>& meses) {
  if (meses.empty()) throw qv::core::AppError("Gere os Dados antes de salvar!");
  receber::EmLoteRepassando("TFechamentoDespesa", [&] {
    for (const auto& m : meses) {
      TFechamentoDespesa f;
      f.SetCampo("DATAFECHAMENTO", m.data);
      f.SetCampo("TOTALRECEBIMENTO", m.recebido);
      f.SetCampo("TOTALPAGAMENTO", m.pago);
      f.SetCampo("PERCENTUALDESPESA", m.percentual);
      f.Insere();
      // A problem left in Ferro is turned into an exception here, so the batch fails instead of
      // saving the remaining months.
      if (!f.Ferro().empty()) throw qv::core::AppError("Erro ao Incluir", f.Ferro().front());
    }
  });
}

}  // namespace qv::finance
