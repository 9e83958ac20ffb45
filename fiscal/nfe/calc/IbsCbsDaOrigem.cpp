/*
 * Runs the regular computation of the line first and then writes over it the base, rates, deferral
 * and values that follow from the origin's line. The origin's rates travel in the same Item fields
 * that the regular computation fills, so the line must arrive with them in place, as MarcaOrigem
 * leaves them, and they are copied aside before that computation runs. A line that LinhaDaOrigem
 * refuses gets the regular figures alone.
 */
#include "fiscal/nfe/calc/IbsCbsDaOrigem.h"

#include "fiscal/nfe/calc/EmLugar.h"
#include "fiscal/nfe/calc/Exato.h"
#include "fiscal/nfe/calc/IbsCbs.h"

#include <array>

namespace qv::nfe::calc {

namespace {

// Whether the law fixes the sphere's rate for the year (the rules the authority applies).
bool LeiFixaAliquota(TributoIbsCbs t, int ano) { return t == TributoIbsCbs::CBS ? ano <= 2026 : ano <= 2028; }

struct Esfera {
  TributoIbsCbs tributo;
  Currency Item::*aliquota;
  Currency Item::*reducao;
  Currency Item::*efetiva;
  Currency Item::*percDiferimento;
  Currency Item::*diferimento;
  Currency Item::*devolvido;
  Currency Item::*valor;
};
// One row per sphere, so that marking the origin and recomputing the line walk the same fields in
// one loop.
constexpr std::array<Esfera, 3> kEsferas{{
    {TributoIbsCbs::IBSUF, &Item::ALIQUOTAIBSUF, &Item::PERCREDUCAOIBSUF, &Item::ALIQUOTAEFETIVAIBSUF,
     &Item::PERCDIFERIMENTOIBSUF, &Item::VALORDIFERIMENTOIBSUF, &Item::VALORDEVOLVIDOIBSUF, &Item::VALORIBSUF},
    {TributoIbsCbs::IBSMUN, &Item::ALIQUOTAIBSMUN, &Item::PERCREDUCAOIBSMUN, &Item::ALIQUOTAEFETIVAIBSMUN,
     &Item::PERCDIFERIMENTOIBSMUN, &Item::VALORDIFERIMENTOIBSMUN, &Item::VALORDEVOLVIDOIBSMUN, &Item::VALORIBSMUN},
    {TributoIbsCbs::CBS, &Item::ALIQUOTACBS, &Item::PERCREDUCAOCBS, &Item::ALIQUOTAEFETIVACBS,
     &Item::PERCDIFERIMENTOCBS, &Item::VALORDIFERIMENTOCBS, &Item::VALORDEVOLVIDOCBS, &Item::VALORCBS},
}};

// The share of the origin's line the line gives back or adjusts.
Exato Parcela(const Item& item, const Cabecalho& cab) {
  // A return of 3 units out of 12 gives 0.25. Without an origin quantity, or on a credit or debit
  // note, the values' ratio serves, and with neither the whole base is taken.
  if (cab.FINALIDADENOTA == 4 && item.ORIGEMQUANTIDADE > kZero) return Exato(item.QUANTIDADE) / item.ORIGEMQUANTIDADE;
  if (item.ORIGEMVALORTOTAL > kZero) return Exato(item.VALORTOTAL) / item.ORIGEMVALORTOTAL;
  return Exato(1);
}

}  // namespace

bool FinalidadeReverte(int finalidade) { return finalidade == 4 || finalidade == 5 || finalidade == 6; }

bool LinhaDaOrigem(const Item& item, const Cabecalho& cab) {
  return FinalidadeReverte(cab.FINALIDADENOTA) && item.ORIGEMBCIBSCBS > kZero &&
         (item.ORIGEMQUANTIDADE > kZero || item.ORIGEMVALORTOTAL > kZero);
}

// Copies codes, base and rates but no tax values: those are worked out later from the share given
// back.
void MarcaOrigem(Item& item, const Item& origem) {
  item.ORIGEMQUANTIDADE = origem.QUANTIDADE;
  item.ORIGEMVALORTOTAL = origem.VALORTOTAL;
  item.ORIGEMBCIBSCBS = origem.VALORBCIBSCBS;
  item.CSTIBSCBS = origem.CSTIBSCBS;
  item.CCLASSTRIB = origem.CCLASSTRIB;
  for (const Esfera& e : kEsferas)
    for (Currency Item::*campo : {e.aliquota, e.reducao, e.efetiva, e.percDiferimento}) item.*campo = origem.*campo;
}

namespace emLugar {

void IbsCbsDaLinha(Item& item, const Cabecalho& cab, const Contexto& ctx) {
  if (!LinhaDaOrigem(item, cab)) {
    IbsCbs(item, cab, ctx);
    return;
  }
  // The origin's rates the line holds, before the day's computation writes its own over them.
  const Item origem = item;
  IbsCbs(item, cab, ctx);
  // Without a table, or on a day when nothing is due, the regular computation's zeros must stand.
  if (!ctx.IbsCbs || !IbsCbsDevido(DataDaNota(cab), CrtDoRegime(ctx.TipoImposto))) return;
  // Kept so that the item's value can swap the regular taxes for the origin's at the end.
  const Currency antes = item.VALORIBS + item.VALORCBS;
  const int ano = DataDaNota(cab) / 10000;
  // An origin base of 1000.00 with 3 of 12 units returned gives 250.00.
  const Currency base = (Exato(origem.ORIGEMBCIBSCBS) * Parcela(origem, cab)).Arredonda();
  item.VALORBCIBSCBS = base;
  for (const Esfera& e : kEsferas) {
    // In 2027 the CBS goes back to the origin's rate while both IBS spheres keep the day's.
    if (!LeiFixaAliquota(e.tributo, ano)) {
      item.*e.aliquota = origem.*e.aliquota;
      item.*e.reducao = origem.*e.reducao;
      item.*e.efetiva = origem.*e.efetiva;
    }
    item.*e.percDiferimento = origem.*e.percDiferimento;
    // A base of 250.00 at 8.8% with half deferred defers 11.00, which leaves 11.00 due before the
    // tax given back is taken off.
    item.*e.diferimento = (Exato(base) * item.*e.efetiva / kCem * item.*e.percDiferimento / kCem).Arredonda();
    item.*e.valor = Percentual(item.*e.efetiva, base) - item.*e.diferimento - item.*e.devolvido;
  }
  item.VALORIBS = item.VALORIBSUF + item.VALORIBSMUN;
  // The item's value carries its IBS and CBS from 2027 (rule VB01-10).
  if (item.INDICADORTOTAL != 0 && DataDaNota(cab) >= 20270101) item.VALORITEM = item.VALORITEM - antes + item.VALORIBS + item.VALORCBS;
}

}  // namespace emLugar

Item CalculaIbsCbsDaLinha(Item item, const Cabecalho& cab, const Contexto& ctx) {
  return emLugar::Aplica<emLugar::IbsCbsDaLinha>(item, cab, ctx);
}

}  // namespace qv::nfe::calc
