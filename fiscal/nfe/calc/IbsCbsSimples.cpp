/*
 * Moves a Simples Nacional line's IBS and CBS from the regular figures to shares of the DAS, and
 * lists what stops such a note from being sent. RegimeIbsCbsDaNota settles the regime for both
 * jobs: 0 leaves the line alone, 1 moves both taxes, 2 moves the CBS only and 3 keeps both
 * regular. The move edits an item that already has its regular figures, so it has to come after
 * that computation. The check then derives the month's shares again by the same functions and
 * compares them with the stored ones.
 */
#include "fiscal/nfe/calc/IbsCbsSimples.h"

#include "fiscal/nfe/calc/Exato.h"

#include <array>
#include <cstdio>
#include <set>

namespace qv::nfe::calc {

std::string NomeRegimeIbsCbs(int regime) {
  switch (regime) {
    case 1: return "IBS e CBS no DAS";
    case 2: return "IBS pelo regime regular e CBS no DAS (sublimite excedido)";
    case 3: return "IBS e CBS pelo regime regular (opção)";
    default: return "nenhum";
  }
}

bool AtividadeSimplesValida(int atividade) { return (atividade >= 1 && atividade <= 4) || atividade == 90; }

// The remainder keeps the number within two digits, so the text fits the buffer: 1 gives "01".
std::string CodigoAtividadeSimples(int atividade) {
  char t[4];
  std::snprintf(t, sizeof t, "%02d", atividade % 100);
  return t;
}

namespace detail_ibscbssimples {

// A share of the effective rate, to four decimals as the layout's rates are.
Currency ParcelaDaEfetiva(Currency efetiva, Currency partilha) { return (Exato(efetiva) * partilha / kCem).Quatro(); }

// 20270104 gives "04/01/2027".
std::string DiaTexto(int data) {
  char t[11];
  std::snprintf(t, sizeof t, "%02d/%02d/%04d", data % 100, data / 100 % 100, data / 10000);
  return t;
}

std::string MesTexto(int competencia) {
  char t[8];
  std::snprintf(t, sizeof t, "%02d/%04d", competencia % 100, competencia / 100);
  return t;
}

std::string TextoPercentual(Currency v) { return v.Formata(4) + "%"; }

// Without a table, or with a CST the table lacks, the answer is no and the line keeps its regular
// figures.
bool Tributada(const Contexto& ctx, int cst) {
  if (!ctx.IbsCbs) return false;
  const CstIbsCbs* c = ctx.IbsCbs->Cst(cst);
  return c && c->tributacao;
}

// One sphere's figures that the regular computation gave the item: what a tax paid inside the DAS loses.
struct Figuras {
  std::array<Currency Item::*, 9> campos;
};
// The IBS is kept apart from the CBS because regime 2 clears the CBS alone.
constexpr Figuras kIbs[] = {
    {{&Item::ALIQUOTAIBSUF, &Item::PERCREDUCAOIBSUF, &Item::ALIQUOTAEFETIVAIBSUF, &Item::VALORDIFERIMENTOIBSUF,
      &Item::VALORIBSUF, &Item::ALIQUOTAREGIBSUF, &Item::VALORREGIBSUF, &Item::ALIQUOTACOMPRAGOVIBSUF,
      &Item::VALORCOMPRAGOVIBSUF}},
    {{&Item::ALIQUOTAIBSMUN, &Item::PERCREDUCAOIBSMUN, &Item::ALIQUOTAEFETIVAIBSMUN, &Item::VALORDIFERIMENTOIBSMUN,
      &Item::VALORIBSMUN, &Item::ALIQUOTAREGIBSMUN, &Item::VALORREGIBSMUN, &Item::ALIQUOTACOMPRAGOVIBSMUN,
      &Item::VALORCOMPRAGOVIBSMUN}},
};
constexpr Figuras kCbs{{&Item::ALIQUOTACBS, &Item::PERCREDUCAOCBS, &Item::ALIQUOTAEFETIVACBS, &Item::VALORDIFERIMENTOCBS,
                        &Item::VALORCBS, &Item::ALIQUOTAREGCBS, &Item::VALORREGCBS, &Item::ALIQUOTACOMPRAGOVCBS,
                        &Item::VALORCOMPRAGOVCBS}};

void Zera(Item& item, const Figuras& f) {
  for (Currency Item::*c : f.campos) item.*c = kZero;
}

}  // namespace detail_ibscbssimples

using namespace detail_ibscbssimples;

// An effective rate of 6.5 with a share of 15.5 gives 1.0075. The calculation and the pending
// check both take the rate from here, so their figures can be compared exactly.
Currency PartilhaDas::AliquotaIbs() const { return ParcelaDaEfetiva(aliquotaEfetiva, partilhaIbs); }
Currency PartilhaDas::AliquotaCbs() const { return ParcelaDaEfetiva(aliquotaEfetiva, partilhaCbs); }

// Both end days count, and an end of 0 leaves the period open. Where periods overlap, the first in
// the list wins.
std::optional<int> SimplesIbsCbs::RegimeDoDia(int data) const {
  for (const auto& p : periodos_)
    if (p.inicio <= data && (p.fim == 0 || data <= p.fim)) return p.regime;
  return std::nullopt;
}

// Null when the month has no share for the activity: the calculation then uses zero rates and the
// check reports it. The pointer leads into this object's own list and must not outlive it.
const PartilhaDas* SimplesIbsCbs::Partilha(int competencia, int atividade) const {
  for (const auto& p : partilhas_)
    if (p.competencia == competencia && p.atividade == atividade) return &p;
  return nullptr;
}

int RegimeIbsCbsDaNota(const Cabecalho& cab, const Contexto& ctx) {
  // The NF-e's and the NFC-e's layout; the CT-e's has none of these fields.
  if (cab.MODELO != 55 && cab.MODELO != 65) return 0;
  const int crt = CrtDoRegime(ctx.TipoImposto);
  const int data = DataDaNota(cab);
  if (crt == 3 || !IbsCbsDevido(data, crt)) return 0;
  // A registered period comes before the default by CRT, which is 2 for CRT 2 and 1 for CRT 1 and
  // 4.
  if (ctx.Simples)
    if (const auto r = ctx.Simples->RegimeDoDia(data)) return *r;
  return crt == 2 ? 2 : 1;
}

// Regime 2 needs CRT 2 and regime 1 excludes it; regime 3 fits either.
bool RegimeContraOCrt(int regime, int crt) { return (regime == 2 && crt != 2) || (regime == 1 && crt == 2); }

Currency ReceitaDoItem(const Item& item) {
  // VALORTOTAL is the goods' value less the discount, with the other charges.
  return (Exato(item.VALORTOTAL) + item.VALORFRETE + item.VALORSEGURO).Arredonda();
}

bool PagoNoDas(int regime, TributoIbsCbs tributo) {
  return regime == 1 || (regime == 2 && tributo == TributoIbsCbs::CBS);
}

namespace emLugar {

// Expects the regular computation's figures in the item, since it clears part of them and would
// otherwise have them written back afterwards.
void IbsCbsSimples(Item& item, const Cabecalho& cab, const Contexto& ctx) {
  // Cleared before any exit, so that a line computed again under another regime or activity keeps
  // no old share.
  item.PERCIBSSN = item.VALORIBSSN = item.PERCCBSSN = item.VALORCBSSN = kZero;
  const int regime = RegimeIbsCbsDaNota(cab, ctx);
  // Revenue outside the Simples Nacional, and a line its CST does not tax, keep the regular figures.
  if ((regime != 1 && regime != 2) || item.CATIVSN == 90 || !Tributada(ctx, CstDoItem(item))) return;
  const PartilhaDas* partilha = ctx.Simples ? ctx.Simples->Partilha(DataDaNota(cab) / 100, item.CATIVSN) : nullptr;
  const Currency receita = ReceitaDoItem(item);
  // Regimes 1 and 2 both pay the CBS inside the DAS, so it goes before the regimes part ways.
  Zera(item, kCbs);
  item.PERCCBSSN = partilha ? partilha->AliquotaCbs() : kZero;
  // The share applies to the line's revenue, not to the IBS/CBS base: 1.0075% of 400.00 is 4.03.
  item.VALORCBSSN = Percentual(item.PERCCBSSN, receita);
  if (regime == 1) {
    for (const auto& f : kIbs) Zera(item, f);
    item.VALORIBS = kZero;
    // The base goes only in regime 1; in regime 2 the IBS is still computed on it.
    item.VALORBCIBSCBS = kZero;
    item.PERCIBSSN = partilha ? partilha->AliquotaIbs() : kZero;
    item.VALORIBSSN = Percentual(item.PERCIBSSN, receita);
  }
}

}  // namespace emLugar

std::vector<std::string> PendenciasSimplesIbsCbs(const Cabecalho& cab, const std::vector<LinhaIbsCbs>& linhas,
                                                 const Contexto& ctx) {
  std::vector<std::string> r;
  const int regime = RegimeIbsCbsDaNota(cab, ctx);
  if (regime == 0) return r;
  const int data = DataDaNota(cab);
  // The calculation can fall back on the CRT without this data, but a note is not to be sent on
  // that guess, and nothing below could be compared.
  if (!ctx.Simples) {
    r.emplace_back("O regime do IBS/CBS e a partilha do DAS da empresa não puderam ser lidos do servidor: a nota não "
                   "foi enviada.");
    return r;
  }
  const int crt = CrtDoRegime(ctx.TipoImposto);
  if (RegimeContraOCrt(regime, crt))
    r.push_back("O regime do IBS/CBS da empresa em " + DiaTexto(data) + " (" + NomeRegimeIbsCbs(regime) +
                ") não cabe à sua tributação (" +
                (crt == 2 ? "Simples Nacional com sublimite excedido" : std::string("Simples Nacional")) +
                "): corrija-o em Utilitários › Empresa, página IBS/CBS.");
  // Stops here because the stored shares belong to another regime, and comparing them line by line
  // would only add misleading messages.
  if (cab.TPREGIMEIBSCBS != regime) {
    r.push_back("A nota foi calculada no regime do IBS/CBS \"" + NomeRegimeIbsCbs(cab.TPREGIMEIBSCBS) +
                "\", e o cadastro da empresa dá \"" + NomeRegimeIbsCbs(regime) + "\" para " + DiaTexto(data) +
                ": abra a nota na janela e grave-a, para que seus valores sejam calculados de novo.");
    return r;
  }
  if (regime == 3) return r;
  const int competencia = data / 100;
  // Collects the activities without a share, so that each is reported once however many lines use
  // it.
  std::set<int> semPartilha;
  for (std::size_t n = 0; n < linhas.size(); ++n) {
    const auto& l = linhas[n];
    const std::string item = "Item " + std::to_string(n + 1) + ": ";
    if (!AtividadeSimplesValida(l.atividadeSN)) {
      r.push_back(item + "falta a atividade do Simples Nacional (cAtivSN) do produto: informe-a no cadastro do "
                         "produto, página IBS/CBS/IS, e grave a nota de novo.");
      continue;
    }
    // A bare item carries the CST through CstDoItem, so a line without one falls under the same
    // general rule as in the calculation.
    Item i;
    i.CSTIBSCBS = l.cst;
    // The same exemptions as in the calculation: these lines hold no share to compare.
    if (l.atividadeSN == 90 || !Tributada(ctx, CstDoItem(i))) continue;
    const PartilhaDas* p = ctx.Simples->Partilha(competencia, l.atividadeSN);
    if (!p) {
      semPartilha.insert(l.atividadeSN);
      continue;
    }
    // The number is the index in aliquotasSN: 0 for the IBS, 1 for the CBS.
    const std::pair<int, const char*> impostos[] = {{0, "do IBS"}, {1, "da CBS"}};
    for (const auto& [k, nome] : impostos) {
      // In regime 2 the IBS is outside the DAS, so its stored share is not checked.
      if (k == 0 && regime != 1) continue;
      const Currency vigente = k == 0 ? p->AliquotaIbs() : p->AliquotaCbs();
      // A line that brings no stored share passes; one that does must match to the fourth decimal.
      if (l.aliquotasSN[k] && *l.aliquotasSN[k] != vigente)
        r.push_back(item + "a parcela " + nome + " no DAS gravada (" + TextoPercentual(*l.aliquotasSN[k]) +
                    ") não é a de " + MesTexto(competencia) + " (" + TextoPercentual(vigente) +
                    "): abra a nota na janela e grave-a, para que seus valores sejam calculados de novo.");
    }
  }
  for (int atividade : semPartilha)
    r.push_back("Não há a partilha do DAS do IBS e da CBS de " + MesTexto(competencia) + " para a atividade " +
                CodigoAtividadeSimples(atividade) + " do Simples Nacional (cAtivSN): informe-a em Utilitários › Partilha do DAS (ou carregue ali o arquivo do contador). "
                "A nota continua gravada e não foi enviada.");
  return r;
}

}  // namespace qv::nfe::calc
