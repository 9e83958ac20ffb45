#pragma once
// The instalment and series rules of receivables, apart from any window or server so they can be
// checked by tables: the split of a total into instalments that add up to it exactly, the due-date
// schedules, and the numbers, descriptions and dates of monthly fees and annuities.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/data/Currency.h"
#include "platform/data/DateTime.h"

namespace qv::finance::receber {

using qv::data::Currency;
using qv::data::Date;

// n instalments of `total`: the first n-1 each the total / n rounded by the ABNT rule, the last the
// rest, so the sum is the total to the last decimal. n below 1 counts as 1.
std::vector<Currency> DivideEmParcelas(Currency total, int n);

// The due dates of n instalments from the base date. Without a fixed day: the base, then 30 days
// apart. With a fixed day D (1..30): the first on day D of the base's month; the next ones one
// month apart on day D (the 28th in February for D of 29 or more, the month's last day where it is
// shorter); the last one month after the one before, without going back to day D.
std::vector<Date> VencimentosParcelas(Date base, int n, bool diaFixo, int dia);

// One month to twelve by its Portuguese name ("Janeiro" .. "Dezembro", trimmed); 0 for any other text.
int RetornaMesFiltro(std::string_view mes);
// The name of month 1..12 as the lists show it ("Março"); empty otherwise.
std::string NomeMes(int mes);

// Day `dia` of the month, or the month's last day when it has fewer days.
Date DiaNoMes(int ano, int mes, int dia);

// Monthly fees: the year of month `mes` seen from `hoje` (this year from the current month on, the
// next year before it); the title number "1234-05/2025"; the description "MENSAL.  - REF.MAIO/2025".
int AnoMensalidade(int mes, Date hoje);
std::string NumeroMensalidade(std::int64_t codigoExterno, Date vencimento);
std::string DescricaoMensalidade(Date vencimento);

// Annuities: the twelve due dates after plan month `mes` of `ano` (the 28th in February for days
// above 28, the month's last day where it is shorter), numbers "ANU-04/2025" and descriptions
// "ANUIDADE  - REF. 04/2025".
std::vector<Date> VencimentosAnuidade(int mes, int dia, int ano);
std::string NumeroAnuidade(Date vencimento);
std::string DescricaoAnuidade(Date vencimento);

// The surcharge of a renegotiation typed as money ("20", "20,50") or as a percentage of the value
// ("20%", rounded by the ABNT rule); an empty text, a bare "%" or a text that is no number gives 0.
Currency AcrescimoRenegociacao(Currency valor, std::string_view texto);

// What is left of the total after the instalments typed: never below 0.
Currency ValorRestante(Currency total, const std::vector<Currency>& parcelas);
// The ABNT-rounded sum of the instalments equals the ABNT-rounded total.
bool SomaConfere(Currency total, const std::vector<Currency>& parcelas);

// A title number with its instalment suffix ("4512-1/3"), cut to the column's 20 characters.
std::string NumeroParcela(std::string_view numero, int parcela, int total);

}  // namespace qv::finance::receber
