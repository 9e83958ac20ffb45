/*
 * Computes the taxes of one note item in place: ICMS, its substitution (ST), deferral, FCP and
 * interstate sharing, ISS, IPI, PIS, COFINS and the approximate tax shown to the buyer. The work
 * is done by functions in emLugar that read the item's typed fields, the note's header and the
 * company's context, and write results back to the same item, so a later step reads what an
 * earlier one left. ValidaIcms runs the main chain: it clears fields the tax code does not admit,
 * then computes ICMS, ST, ISS, FCP, PIS/COFINS and finally IBS/CBS. IPI, the interstate sharing
 * and the approximate tax are separate calls. Other functions tell which fields the user may edit
 * and check the discount limit.
 */
#include "fiscal/nfe/calc/ImpostosItem.h"

#include "fiscal/nfe/calc/Aliquotas.h"
#include "fiscal/nfe/calc/EmLugar.h"
#include "fiscal/nfe/calc/Exato.h"
#include "fiscal/nfe/calc/IbsCbs.h"
#include "fiscal/nfe/calc/IbsCbsDaOrigem.h"

#include <algorithm>
#include <initializer_list>

namespace qv::nfe::calc {

namespace {

// The lists given here hold the program's own keys, not the printed tax codes: CODCST 3, 8 and 10
// stand for CST 20, 51 and 70, and CODCSOSN 10 for CSOSN 900.
bool Em(int codigo, std::initializer_list<int> codigos) {
  return std::find(codigos.begin(), codigos.end(), codigo) != codigos.end();
}

Currency Arredonda(Exato v) { return v.Arredonda(); }

// The share of the value taken out of the base: all of it with the zero-reduction flag, else the
// complement of the share kept, else nothing.
Exato FatorReducao(bool zerada, Currency percentualMantido) {
  // The percentage on the item is the part of the base that is kept, so 60 gives 40 here, and a
  // value of 1000 loses 400. The flag is needed because a kept share of zero means "no reduction"
  // and could not also mean "all of it".
  if (zerada) return kCem;
  if (percentualMantido > kZero) return kCem - percentualMantido;
  return 0;
}

// With a TipoImposto that is neither 1 nor 2 and is not the Simples, Fcp finds no case that
// applies and leaves FCP and FCP-ST at zero.
bool RegimeNormalComFcp(const Contexto& ctx) { return ctx.TipoImposto == 1 || ctx.TipoImposto == 2; }

// One answer to whether the item takes ST, shared by IcmsSt, RegrasCampos and CamposEditaveisItem,
// so that the fields opened, cleared and computed agree.
bool StAplica(const Item& item, const Contexto& ctx) {
  return RegimeSimples(ctx) ? Em(item.CODCSOSN, {4, 5, 10}) : Em(item.CODCST, {2, 4, 10});
}

// Takes the ICMS base as the user typed it and books the rest of the operation as "outros". With a
// total of 500, freight of 20, a base of 400 and a rate of 18, the ICMS is 72 and the rest 120.
void IcmsSobreBaseDigitada(Item& item) {
  item.VALORICMS = Percentual(item.ALIQUOTAICMS, item.VALORBCICMS);
  item.VALOROUTROS = Arredonda(Exato(item.VALORFRETE) + item.VALORTOTAL - item.VALORBCICMS);
}

// PIS/COFINS key 8: CST 08, "operação sem incidência da contribuição", once the contributions end.
constexpr int kCstSemIncidencia = 8;

// The two contributions share one rule; this table tells the fields of each apart.
struct Contribuicao {
  // Pointers to members: they name a field without an item, and CalculaContribuicao binds them to
  // the item or context at hand with .* on each call.
  int Item::*cst;
  Currency Item::*base;
  Currency Item::*aliquota;
  Currency Item::*valor;
  Currency Item::*quantidade;
  Currency Item::*valorUnidade;
  Currency Contexto::*aliquotaPadrao;
  Currency Contexto::*valorUnidadePadrao;
  // True for COFINS: an item left out of the note's total keeps its COFINS rate while its PIS rate
  // goes to zero.
  bool mantemAliquotaForaDoTotal;
};

constexpr Contribuicao kPis{&Item::CODCSTPIS,       &Item::VALORBCPIS,          &Item::ALIQUOTAPIS,
                            &Item::VALORPIS,        &Item::QUANTBCPRODPIS,      &Item::VALORALIQPRODPIS,
                            &Contexto::AliquotaPis, &Contexto::ValorUnidadePis, false};
constexpr Contribuicao kCofins{&Item::CODCSTCOFINS,       &Item::VALORBCCOFINS,          &Item::ALIQUOTACOFINS,
                               &Item::VALORCOFINS,        &Item::QUANTBCPRODCOFINS,      &Item::VALORALIQPRODCOFINS,
                               &Contexto::AliquotaCofins, &Contexto::ValorUnidadeCofins, true};

// Works PIS or COFINS out by the CST key: by unit, on a typed base, with nothing due, or by
// default on the item's total. Rates the item lacks come from the context. It reads VALORICMS when
// ICMS leaves the base, so Icms has to run first.
void CalculaContribuicao(Item& item, const Cabecalho& cab, const Contexto& ctx, const Contribuicao& c) {
  Currency& base = item.*c.base;
  Currency& aliquota = item.*c.aliquota;
  Currency& valor = item.*c.valor;
  Currency& quantidade = item.*c.quantidade;
  Currency& valorUnidade = item.*c.valorUnidade;
  // This test comes before the one for the end of the contributions, so an item outside the total
  // keeps its CST here.
  if (item.INDICADORTOTAL == 0) {
    base = valor = kZero;
    if (!c.mantemAliquotaForaDoTotal) aliquota = kZero;
    return;
  }
  const auto zeraQuantidade = [&] { quantidade = valorUnidade = kZero; };
  if (PisCofinsExtintos(cab)) {
    item.*c.cst = kCstSemIncidencia;
    base = valor = aliquota = kZero;
    zeraQuantidade();
    return;
  }
  const int cst = item.*c.cst;
  // Keys in these ranges never take the item's total as their base. The others, such as 1 and 2,
  // go on to the ordinary calculation below.
  if (cst == 0 || (cst >= 3 && cst <= 10) || (cst >= 25 && cst <= 34)) {
    if (cst == 3) {
      // Tax per unit: reais per unit times the quantity, as the layout's PISQtde/COFINSQtde group.
      base = aliquota = kZero;
      if (valorUnidade <= kZero) valorUnidade = ctx.*c.valorUnidadePadrao;
      quantidade = item.QUANTIDADE;
      valor = Arredonda(Exato(quantidade) * valorUnidade);
    } else if (Em(cst, {10, 25, 32, 33, 34}) && base != kZero) {
      // These keys are taxed on the base already in the item, which is kept. When it is zero they
      // fall to the last branch, which clears the rate as well.
      if (aliquota <= kZero) aliquota = ctx.*c.aliquotaPadrao;
      valor = Percentual(aliquota, base);
      zeraQuantidade();
    } else if (cst == 5) {
      // Key 5 shows the standard rate though no base or value is due.
      base = valor = kZero;
      aliquota = ctx.*c.aliquotaPadrao;
      zeraQuantidade();
    } else {
      base = valor = aliquota = kZero;
      zeraQuantidade();
    }
    return;
  }
  // A typed base survives when the user may edit bases or the note's FINALIDADENOTA is 2. A zero
  // base counts as not typed and is computed.
  const bool mantemBase = (ctx.permiteeditarbasecalculo || cab.FINALIDADENOTA == 2) && base != kZero;
  // With a total of 1000, ICMS of 180 taken out and a rate of 1.65, the base is 820 and the
  // contribution 13.53.
  if (!mantemBase) base = cab.REMOVEICMSBCPISCOFINS ? item.VALORTOTAL - item.VALORICMS : item.VALORTOTAL;
  if (aliquota <= kZero) aliquota = ctx.*c.aliquotaPadrao;
  valor = Percentual(base, aliquota);
  zeraQuantidade();
}

// What a credit or debit note does not carry (rule B25-80): ICMS with its ST and FCP, IPI, PIS, COFINS, ISS.

void ZeraEfetivo(Item& item) {
  item.PERCENTREDBCEFETIVA = item.VALORBCEFETIVA = item.ALIQUOTAICMSEFETIVA = item.VALORICMSEFETIVO = kZero;
}

void ZeraDiferimento(Item& item) { item.VALORICMSOP = item.PERCENTDIFERIMENTO = item.VALORICMSDIFERIDO = kZero; }

// PERCENTFCPUFDESTINO is not cleared with the rest, so a rate the product brought is still there
// if the sharing later applies.
void ZeraPartilha(Item& item) {
  item.VALORBCUFDESTINO = item.VALORBCFCPUFDESTINO = item.PERCENTICMSUFDESTINO = item.PERCENTICMSINTER =
      item.PERCENTICMSINTERPART = item.VALORICMSUFDEST = item.VALORICMSUFREMET = item.VALORFCPUFDESTINO = kZero;
}

// Destination's share of the difference by the year of issue; before 2016 there was no sharing.
int PercentualDestino(int ano) {
  // Partilha asks for this share from 2016 on, so in practice this answer is that of 2016 alone.
  if (ano <= 2016) return 40;
  if (ano == 2017) return 60;
  if (ano == 2018) return 80;
  return 100;
}

}  // namespace

// Clears values and bases, so it has to follow the steps that compute them, which would otherwise
// fill them again. The IBS and CBS fields are not in the list.
void ZeraForaDoIbsCbs(Item& item) {
  for (Currency* c : {&item.VALORBCICMS, &item.VALORICMS, &item.ALIQUOTAICMS, &item.VALORICMSOP, &item.VALORICMSDIFERIDO,
                      &item.VALORBCICMSST, &item.VALORICMSST, &item.ALIQUOTAICMSST, &item.VALORBCFCP, &item.VALORICMSFCP,
                      &item.VALORBCFCPST, &item.VALORICMSFCPST, &item.VALORBCIPI, &item.VALORIPI, &item.VALORBCPIS,
                      &item.VALORPIS, &item.VALORBCCOFINS, &item.VALORCOFINS, &item.VALORBCISS, &item.VALORISS,
                      &item.VALORICMSDESONERACAO, &item.VALORCREDITOICMSSIMPLES})
    *c = kZero;
}

// Gives the layout's indIEDest: 1 for a taxpayer with a registration, 2 for an exempt one, 9 for a
// non-taxpayer. The tests go by priority: a registration number wins over the CFOP, the CFOP over
// the state, and the state over the kind of person.
int IndicadorIEDestinatario(bool juridica, std::string_view ie, std::string_view cfop, std::string_view uf,
                            bool pessoaNaoContribuinte) {
  constexpr std::string_view brancos = " \t\r\n";
  const auto apara = [&](std::string_view t) {
    const auto i = t.find_first_not_of(brancos);
    // The result is a view into the caller's text, with nothing copied. A text of blanks alone
    // becomes empty and so counts as not given.
    return i == std::string_view::npos ? std::string_view() : t.substr(i, t.find_last_not_of(brancos) - i + 1);
  };
  ie = apara(ie), cfop = apara(cfop), uf = apara(uf);
  if (!ie.empty() && ie != "ISENTO") return 1;
  // The states whose authorities take no exempt recipient: one without a registration is a non-taxpayer.
  constexpr std::string_view semIsento = "AM|BA|CE|GO|MG|MS|MT|PA|PE|RN|SE|SP";
  // A CFOP starting with 3 or 7 is an operation with a foreign country, whose party has no state
  // registration.
  if (!cfop.empty() && (cfop.front() == '3' || cfop.front() == '7')) return 9;
  // The size test matters: an empty state is found at the start of any text, and a single letter
  // could match inside the list, so both would wrongly give 9.
  if (uf.size() == 2 && semIsento.find(uf) != std::string_view::npos) return 9;
  if (juridica) return 2;
  return pessoaNaoContribuinte ? 9 : 2;
}

// The rate typed on the item wins; otherwise it comes from the table by the goods' origin and the
// two states. IcmsSt and Partilha both ask here, so they work with the same interstate rate.
Currency AliquotaInterestadualItem(const Item& item, const Cabecalho& cab, const Contexto& ctx) {
  if (item.ALIQUOTAICMSINTER > kZero) return item.ALIQUOTAICMSINTER;
  return SelecionaAliquotaInterEstadual(OrigemDoRegistro(item.CODCSTORIGEM), ctx.EmpresaUF, cab.UFDESTINATARIO,
                                        TabelaDe(ctx));
}

namespace emLugar {

Currency ParcelaAproximada(const Item& item, Currency percentual) {
  return Arredonda(Exato(percentual) / kCem * item.VALORTOTAL);
}

void Icms(Item& item, const Cabecalho& cab, const Contexto& ctx) {
  // An item outside the note's total is left untouched here. In the normal regime RegrasCampos has
  // already cleared its ICMS when called first, as ValidaIcms does.
  if (item.INDICADORTOTAL == 0) return;
  item.VALOROUTROS = item.VALORISENTO = kZero;
  // The Simples does not compute an ordinary ICMS: the total goes to "isento" or "outros", except
  // for CSOSN 900 with a typed base, which is calculated on that base.
  if (RegimeSimples(ctx)) {
    if (CfopEspecialSimples(item.CODCFOP)) {
      if (item.CODCSOSN == 10) {
        IcmsSobreBaseDigitada(item);
      } else if (item.CODCSOSN == 5) {
        item.VALORISENTO = Arredonda(item.VALORTOTAL);
      } else {
        item.VALOROUTROS = Arredonda(item.VALORTOTAL);
      }
    } else if (item.CODCST == 5) {
      item.VALORISENTO = Arredonda(item.VALORTOTAL);
    } else if (item.CODCSOSN == 10 && item.VALORBCICMS > kZero && item.ALIQUOTAICMS > kZero) {
      IcmsSobreBaseDigitada(item);
    } else {
      item.VALOROUTROS = Arredonda(item.VALORTOTAL);
    }
    return;
  }
  // No ICMS of its own is due for these keys: the whole total is booked, as "isento" for 4 and 5
  // and as "outros" for the rest.
  if (Em(item.CODCST, {4, 5, 6, 7, 9, 12})) {
    item.VALORBCICMS = item.VALORICMS = kZero;
    (Em(item.CODCST, {4, 5}) ? item.VALORISENTO : item.VALOROUTROS) = Arredonda(item.VALORTOTAL);
    return;
  }
  // The base is used as it stands and is not computed in this branch. With a base of 1000, a rate
  // of 18 and a deferral of 50, the operation's ICMS is 180, the deferred part 90 and the ICMS due
  // 90. Key 11 reaches this point with no deferral after RegrasCampos, so its full ICMS stays due.
  if (Em(item.CODCST, {8, 11})) {
    item.VALORICMSOP = Percentual(item.ALIQUOTAICMS, item.VALORBCICMS);
    item.VALORICMSDIFERIDO = Percentual(item.PERCENTDIFERIMENTO, item.VALORICMSOP);
    item.VALORICMS = Arredonda(Exato(item.VALORICMSOP) - item.VALORICMSDIFERIDO);
    item.VALOROUTROS = Arredonda(Exato(item.VALORTOTAL) + item.VALORFRETE - item.VALORBCICMS);
    return;
  }
  if (item.TIPO == 9) return;
  const Exato k = FatorReducao(item.PERREDUCAOZERADA, item.PERCENTUALREDBC);
  // The reduction falls on the goods and never on the freight. With a total of 1000, freight of 50
  // and 60 percent kept, the base is 1050 - 400 = 650; with the zero-reduction flag it is the
  // freight, 50.
  const Currency reduzida = Arredonda(Exato(item.VALORTOTAL) + item.VALORFRETE - Exato(item.VALORTOTAL) * k / kCem);
  const bool baseDigitadaFica = ctx.permiteeditarbasecalculo || cab.FINALIDADENOTA == 2;
  if (!baseDigitadaFica || item.VALORBCICMS == kZero) item.VALORBCICMS = reduzida;
  item.VALORICMS = Percentual(item.ALIQUOTAICMS, item.VALORBCICMS);
  // What the base leaves out is booked as "isento" when there is a reduction and as "outros" when
  // there is none. In the example above it is 1050 - 650 = 400, exempt.
  const Currency resto = Arredonda(Exato(item.VALORTOTAL) + item.VALORFRETE - item.VALORBCICMS);
  (k == 0 ? item.VALOROUTROS : item.VALORISENTO) = resto;
}

// ST is the destination's rate on the marked-up base, less the ICMS of the operation itself.
// VALORIPI enters the base, and ValidaIcms does not compute it, so Ipi must have run before if the
// item has IPI. Both ways out pass through Fcp, whose ST part depends on the base set here.
void IcmsSt(Item& item, const Cabecalho& cab, const Contexto& ctx) {
  if (!StAplica(item, ctx)) {
    item.MVAAJUSTADO = item.VALORBCICMSST = item.VALORICMSST = kZero;
    Fcp(item, cab, ctx);
    return;
  }
  const Exato kSt = FatorReducao(item.PERREDUCAOSTZERADA, item.PERCENTUALREDBCST);
  const Currency preSt =
      Arredonda(Exato(item.VALORIPI) + item.VALORTOTAL + item.VALORFRETE - Exato(item.VALORTOTAL) * kSt / kCem);
  const Currency r = AliquotaInterestadualItem(item, cab, ctx);
  const Currency d = SelecionaAliquotaInternaDestinatario(cab.UFDESTINATARIO, TabelaDe(ctx));
  // The ST rate is the destination's: the product's when it brings one, else the internal rate of the state.
  if (item.ALIQUOTAICMSST == kZero) item.ALIQUOTAICMSST = d;
  // Kept exact and unrounded, so that the ST value is rounded once, after the subtraction.
  const Exato proprio = Exato(r) * preSt / kCem;
  if (item.MODBCST == 4) {
    if (!RegimeSimples(ctx) && r != d) {
      // The margin is adjusted so that goods from a state with a lower rate reach the same final
      // price base. With an MVA of 40, r 12 and d 18 it is 140 x 88 / 82 - 100, about 50.24. On a
      // starting value of 1100 the ST base is then about 1652.7 and the ST about 297.5 - 132 =
      // 165.5.
      const Exato fator = (kCem + item.MVA) * (kCem - r) / (kCem - d);
      item.MVAAJUSTADO = Arredonda(fator - kCem);
    } else {
      item.MVAAJUSTADO = item.MVA;
    }
    // Without a margin there is no ST under this modality, unless the user may edit bases, when
    // typed figures stay. In the next branch a typed base likewise keeps its typed value, which is
    // not recomputed.
    if (item.MVAAJUSTADO <= kZero) {
      if (!ctx.permiteeditarbasecalculo) item.VALORBCICMSST = item.VALORICMSST = kZero;
    } else if (!(ctx.permiteeditarbasecalculo && item.VALORBCICMSST != kZero)) {
      item.VALORBCICMSST = Arredonda(Exato(preSt) * (kCem + item.MVAAJUSTADO) / kCem);
      item.VALORICMSST = Arredonda(Exato(item.ALIQUOTAICMSST) * item.VALORBCICMSST / kCem - proprio);
    }
  } else if (item.VALORBCICMSST <= kZero) {
    // The other modalities have no formula for the base here: it must come typed, and without it
    // there is no ST.
    item.MVAAJUSTADO = item.VALORBCICMSST = item.VALORICMSST = kZero;
  } else {
    item.VALORICMSST = Arredonda(Exato(item.ALIQUOTAICMSST) * item.VALORBCICMSST / kCem - proprio);
  }
  Fcp(item, cab, ctx);
}

// Takes its bases from VALORBCICMS and VALORBCICMSST, so it runs after Icms and IcmsSt. The
// percentages come with the item; a zero percentage means no FCP.
void Fcp(Item& item, const Cabecalho& cab, const Contexto& ctx) {
  const auto zeraTudo = [&] {
    item.VALORBCFCP = item.PERCENTFCP = item.VALORICMSFCP = kZero;
    item.VALORBCFCPST = item.PERCENTFCPST = item.VALORICMSFCPST = kZero;
  };
  // Everything is cleared for an item outside the total, and for a sale to another state whose
  // recipient's TipoContribuente is not 'C'.
  if (item.INDICADORTOTAL == 0 || (ctx.TipoContribuente != 'C' && ctx.UFDestinatario != ctx.EmpresaUF)) {
    zeraTudo();
    return;
  }
  const Currency baseSt = std::max(item.VALORBCICMSST, kZero);
  if (RegimeNormalComFcp(ctx) && Em(item.CODCST, {1, 2, 3, 4, 8, 9, 10, 11, 12}) && item.PERCENTFCP > kZero) {
    item.VALORBCFCP = item.VALORBCICMS;
    item.VALORICMSFCP = Percentual(item.VALORBCICMS, item.PERCENTFCP);
  } else {
    item.VALORBCFCP = item.PERCENTFCP = item.VALORICMSFCP = kZero;
  }
  const bool comFcpSt = (RegimeNormalComFcp(ctx) && Em(item.CODCST, {2, 4, 9, 10, 11})) ||
                        (RegimeSimples(ctx) && Em(item.CODCSOSN, {4, 5, 6, 10}));
  if (comFcpSt && item.PERCENTFCPST > kZero && baseSt > kZero) {
    item.VALORBCFCPST = baseSt;
    item.VALORICMSFCPST = Percentual(baseSt, item.PERCENTFCPST);
  } else {
    // The percentage stays in the item, so a later pass that finds an ST base can still apply it.
    item.VALORBCFCPST = item.VALORICMSFCPST = kZero;
  }
  if ((RegimeNormalComFcp(ctx) && Em(item.CODCST, {9, 12})) || (RegimeSimples(ctx) && item.CODCSOSN == 9))
    item.ALIQUOTASUPFCPST = kZero;
}

// Splits the difference between the destination's internal rate and the interstate rate. With a
// base of 1000 and rates of 18 and 12 the difference is 60: in 2017 the destination takes 36 and
// the origin 24, and from 2019 the destination takes all 60. The base is the ICMS one, so Icms
// must have run.
void Partilha(Item& item, const Cabecalho& cab, const Contexto& ctx) {
  // An interstate sale to a final consumer who is not a taxpayer; the 9 is the answer
  // IndicadorIEDestinatario gives for such a recipient.
  const bool grupoDevido = cab.IDDEST == 2 && cab.INDFINAL == 1 && cab.INDIEDEST == 9 && cab.ANOEMISSAO >= 2016;
  if (item.INDICADORTOTAL == 0 || !grupoDevido) {
    ZeraPartilha(item);
    return;
  }
  const Currency base = item.VALORBCICMS;
  const Currency d = SelecionaAliquotaInternaDestinatario(cab.UFDESTINATARIO, TabelaDe(ctx));
  const Currency i = AliquotaInterestadualItem(item, cab, ctx);
  const Currency destino = Currency::FromInt(PercentualDestino(cab.ANOEMISSAO));
  const Currency icmsDestino = Percentual(base, d);
  const Currency icmsInter = Percentual(base, i);
  const Currency diferenca = icmsDestino > icmsInter ? icmsDestino - icmsInter : icmsInter - icmsDestino;
  item.VALORBCUFDESTINO = base;
  item.VALORBCFCPUFDESTINO = base;
  item.PERCENTICMSUFDESTINO = d;
  item.PERCENTICMSINTER = i;
  item.PERCENTICMSINTERPART = destino;
  // The layout carries both shares with two decimals.
  item.VALORICMSUFDEST = Percentual(diferenca, destino);
  // Taken by subtraction and not by its own percentage, so the two shares add up to the difference
  // whatever the rounding.
  item.VALORICMSUFREMET = diferenca - item.VALORICMSUFDEST;
  // A product without an FCP rate of its own for the destination takes the state's.
  if (item.PERCENTFCPUFDESTINO <= kZero) item.PERCENTFCPUFDESTINO = TabelaDe(ctx).Fcp(cab.UFDESTINATARIO);
  item.VALORFCPUFDESTINO = Percentual(base, item.PERCENTFCPUFDESTINO);
}

void Monofasico(Item& item, const Cabecalho&, const Contexto& ctx) {
  if (item.CODCST == 12 || (RegimeSimples(ctx) && item.CODIGOANP != 0)) {
    // The base is a quantity, not money, and the rate is in reais per unit: 100 units at 1.50 give
    // 150.00.
    item.BCMONORET = item.QUANTIDADE;
    item.VALORICMSMONORET = Arredonda(Exato(item.ALIQUOTAADREM) * item.BCMONORET);
  } else {
    item.BCMONORET = item.VALORICMSMONORET = kZero;
  }
}

void Iss(Item& item, const Cabecalho&, const Contexto& ctx) {
  if (item.ALIQUOTAISS <= kZero) {
    item.VALORBCISS = item.VALORISS = kZero;
    return;
  }
  // A typed base stays if bases may be edited. Otherwise it is rebuilt on each call from the total
  // and freight less the three deductions.
  if (!ctx.permiteeditarbasecalculo || item.VALORBCISS == kZero)
    item.VALORBCISS = Arredonda(Exato(item.VALORTOTAL) + item.VALORFRETE - item.VALORDEDUCAOISS - item.VALOROUTROSISS -
                                item.VALORDESCINCISS);
  item.VALORISS = Percentual(item.ALIQUOTAISS, item.VALORBCISS);
}

void Ipi(Item& item, const Cabecalho&, const Contexto&) {
  if (item.INDICADORTOTAL == 0) {
    item.VALORBCIPI = item.VALORIPI = kZero;
  } else if (!item.IPIPERCENTUAL) {
    item.VALORBCIPI = kZero;
    // IPI here holds an amount in money, taken for the whole item and not multiplied by the
    // quantity.
    item.VALORIPI = Arredonda(item.IPI);
  } else {
    // One base for the value and for the vBC written: the operation's value with freight, insurance and
    // other charges, less the unconditional discount.
    item.VALORBCIPI = Arredonda(Exato(item.VALORUNITARIO) * item.QUANTIDADE - item.VALORDESCONTO + item.VALORFRETE +
                                item.VALORSEGURO + item.VALOROUTRASDESPESAS);
    // Ten units at 5.00, less a discount of 4.00, plus freight of 6.00 give a base of 52.00; at 10
    // percent the IPI is 5.20.
    item.VALORIPI = Percentual(item.VALORBCIPI, item.IPI);
  }
}

void Pis(Item& item, const Cabecalho& cab, const Contexto& ctx) { CalculaContribuicao(item, cab, ctx, kPis); }

void Cofins(Item& item, const Cabecalho& cab, const Contexto& ctx) { CalculaContribuicao(item, cab, ctx, kCofins); }

void PisCofins(Item& item, const Cabecalho& cab, const Contexto& ctx) {
  Pis(item, cab, ctx);
  Cofins(item, cab, ctx);
}

void ImpostoItem(Item& item, const Cabecalho& cab, const Contexto&) {
  const int fin = cab.FINALIDADENOTA;
  // The CFOP looked at is the note's, not the item's, so one of these CFOPs clears the approximate
  // tax of all its items.
  if (item.INDICADORTOTAL == 0 || item.DESATIVAVALORAPROXTRIBUTO || CfopReferenciado(cab.CODCFOP, fin) ||
      CfopSemPagamento(cab.CODCFOP, fin) || CfopParSemPagamento(cab.CODCFOP, fin)) {
    item.VALORIMPOSTOITEM = kZero;
    return;
  }
  // Each of the three parts is rounded before the sum, so the total matches the parts when they
  // are shown apart.
  item.VALORIMPOSTOITEM = ParcelaAproximada(item, item.IMPOSTOFEDERAL) + ParcelaAproximada(item, item.IMPOSTOESTADUAL) +
                          ParcelaAproximada(item, item.IMPOSTOMUNICIPAL);
}

// Clears what the item's tax code does not admit, so that figures left from an earlier code do not
// enter the calculation. It must run before Icms and IcmsSt, which trust the reduction, margin and
// rate fields they find.
void RegrasCampos(Item& item, const Cabecalho&, const Contexto& ctx) {
  const bool simples = RegimeSimples(ctx);
  if (!simples) {
    if (Em(item.CODCST, {1, 2, 3, 8, 10, 11}) && item.INDICADORTOTAL != 0) {
      if (item.CODCST != 8) ZeraDiferimento(item);
      if (!Em(item.CODCST, {3, 10, 11})) item.PERREDUCAOZERADA = false;
    } else {
      // Items outside the total also come here, whatever their CST.
      item.VALORBCICMS = item.VALORICMS = item.ALIQUOTAICMS = kZero;
      ZeraDiferimento(item);
      item.PERREDUCAOZERADA = false;
      item.PERCENTUALREDBC = kZero;
      if (item.CODCST != 9) ZeraEfetivo(item);
    }
  } else {
    ZeraDiferimento(item);
    if (item.CODCSOSN != 10) {
      item.ALIQUOTAICMS = item.VALORBCICMS = item.VALORICMS = kZero;
      item.PERREDUCAOZERADA = false;
      item.PERCENTUALREDBC = kZero;
    }
    if (Em(item.CODCSOSN, {1, 4, 10})) {
      item.ALIQUOTACREDITOSIMPLES = ctx.aliquotasupersimples;
      if (item.ALIQUOTACREDITOSIMPLES > kZero)
        item.VALORCREDITOICMSSIMPLES = Percentual(item.VALORTOTAL, item.ALIQUOTACREDITOSIMPLES);
    } else {
      item.ALIQUOTACREDITOSIMPLES = item.VALORCREDITOICMSSIMPLES = kZero;
    }
    if (item.CODCSOSN != 9) ZeraEfetivo(item);
  }
  const bool reducaoPermitida = simples ? item.CODCSOSN == 10 : Em(item.CODCST, {3, 8, 10});
  // Key 11 may keep its zero-reduction flag from above but still loses the percentage here.
  if (!reducaoPermitida) item.PERCENTUALREDBC = kZero;
  if (!StAplica(item, ctx)) {
    item.PERREDUCAOSTZERADA = false;
    item.MVA = item.MVAAJUSTADO = item.VALORBCICMSST = item.ALIQUOTAICMSST = kZero;
  } else if (item.MODBCST != 4 && !(simples && item.CODCSOSN == 10)) {
    // The margin belongs to modality 4. CSOSN 900 may keep one under another modality, and IcmsSt
    // then clears only the adjusted margin, and only when no base was typed.
    item.MVA = item.MVAAJUSTADO = kZero;
  }
}

// The order is the rule here: fields are cleaned, then ICMS, then ST on top of it, then FCP on
// both bases, then PIS/COFINS, which may take the ICMS out of their base. Ipi, Partilha and
// ImpostoItem are not part of it and must be called apart.
void ValidaIcms(Item& item, const Cabecalho& cab, const Contexto& ctx) {
  RegrasCampos(item, cab, ctx);
  Icms(item, cab, ctx);
  IcmsSt(item, cab, ctx);
  Iss(item, cab, ctx);
  // Fcp has already run inside IcmsSt. Iss does not touch its bases, so this pass gives the same
  // figures.
  Fcp(item, cab, ctx);
  Monofasico(item, cab, ctx);
  // In the Simples the PIS and COFINS fields stay as they came until the contributions end; from
  // then on they take key 8 and zero values.
  if (!RegimeSimples(ctx)) {
    PisCofins(item, cab, ctx);
  } else if (PisCofinsExtintos(cab)) {
    item.CODCSTPIS = item.CODCSTCOFINS = kCstSemIncidencia;
    item.VALORBCPIS = item.ALIQUOTAPIS = item.VALORPIS = item.VALORBCCOFINS = item.ALIQUOTACOFINS = item.VALORCOFINS = kZero;
  }
  // Comes after all the taxes above, which would refill the fields, and before the IBS and CBS,
  // which are the ones such a note carries.
  if (NotaSoIbsCbs(cab)) ZeraForaDoIbsCbs(item);
  IbsCbsDaLinha(item, cab, ctx);
}

}  // namespace emLugar

// This and the functions down to ValidaInformacoesIcms take the item by value and return the
// changed copy, so the caller's item stays as it was. To change an item directly, call the emLugar
// function of the same step.
Item CalculaValorIcms(Item item, const Cabecalho& cab, const Contexto& ctx) {
  return emLugar::Aplica<emLugar::Icms>(item, cab, ctx);
}

Item CalculaValorICMSST(Item item, const Cabecalho& cab, const Contexto& ctx) {
  return emLugar::Aplica<emLugar::IcmsSt>(item, cab, ctx);
}

Item CalculaValorFCP(Item item, const Cabecalho& cab, const Contexto& ctx) {
  return emLugar::Aplica<emLugar::Fcp>(item, cab, ctx);
}

Item CalculaValorPartilhaIcms(Item item, const Cabecalho& cab, const Contexto& ctx) {
  return emLugar::Aplica<emLugar::Partilha>(item, cab, ctx);
}

Item CalculaValorICMSMonofasico(Item item, const Cabecalho& cab, const Contexto& ctx) {
  return emLugar::Aplica<emLugar::Monofasico>(item, cab, ctx);
}

Item CalculaValorISS(Item item, const Cabecalho& cab, const Contexto& ctx) {
  return emLugar::Aplica<emLugar::Iss>(item, cab, ctx);
}

Item CalculaValorIpi(Item item, const Cabecalho& cab, const Contexto& ctx) {
  return emLugar::Aplica<emLugar::Ipi>(item, cab, ctx);
}

Item CalculaValorPis(Item item, const Cabecalho& cab, const Contexto& ctx) {
  return emLugar::Aplica<emLugar::Pis>(item, cab, ctx);
}

Item CalculaValorCofins(Item item, const Cabecalho& cab, const Contexto& ctx) {
  return emLugar::Aplica<emLugar::Cofins>(item, cab, ctx);
}

Item CalculaValoresPisCofins(Item item, const Cabecalho& cab, const Contexto& ctx) {
  return emLugar::Aplica<emLugar::PisCofins>(item, cab, ctx);
}

Item CalculaValorImpostoItem(Item item, const Cabecalho& cab, const Contexto& ctx) {
  return emLugar::Aplica<emLugar::ImpostoItem>(item, cab, ctx);
}

Item AplicaRegrasCampos(Item item, const Cabecalho& cab, const Contexto& ctx) {
  return emLugar::Aplica<emLugar::RegrasCampos>(item, cab, ctx);
}

Item ValidaInformacoesIcms(Item item, const Cabecalho& cab, const Contexto& ctx) {
  return emLugar::Aplica<emLugar::ValidaIcms>(item, cab, ctx);
}

// Tells the screen which fields to open. It follows the same key lists as RegrasCampos, so a
// change in one must be made in the other, or the user could type a value that the next
// calculation clears.
CamposEditaveis CamposEditaveisItem(const Item& item, const Contexto& ctx) {
  CamposEditaveis e;
  const bool simples = RegimeSimples(ctx);
  if (!simples) {
    const bool tributado = Em(item.CODCST, {1, 2, 3, 8, 10, 11}) && item.INDICADORTOTAL != 0;
    e.Icms = tributado;
    e.Diferimento = tributado && item.CODCST == 8;
    e.ReducaoZerada = tributado && Em(item.CODCST, {3, 10, 11});
    e.Efetivo = !tributado && item.CODCST == 9;
  } else {
    e.Icms = e.ReducaoZerada = item.CODCSOSN == 10;
    e.Efetivo = item.CODCSOSN == 9;
  }
  // The reduction belongs to CST 20, 51 and 70 and to CSOSN 900 only: CST 90 loses the box the group
  // gave it, and CST 51, without a box, keeps its percentage open.
  const bool reducaoPermitida = simples ? item.CODCSOSN == 10 : Em(item.CODCST, {3, 8, 10});
  if (!reducaoPermitida) e.ReducaoZerada = false;
  // The percentage closes while the zero-reduction box is open and ticked, as the flag wins over
  // it in FatorReducao.
  e.ReducaoBc = reducaoPermitida && !(item.PERREDUCAOZERADA && e.ReducaoZerada);
  if (StAplica(item, ctx)) {
    e.ModalidadeSt = e.St = true;
    e.ReducaoStZerada = simples || item.CODCST != 2;
    e.ReducaoBcSt = !item.PERREDUCAOSTZERADA;
    e.Mva = item.MODBCST == 4 || (simples && item.CODCSOSN == 10);
  }
  // Closed without a CST and for keys 4 to 9, which CalculaContribuicao gives no value to.
  const auto contribuicao = [&](int cst) { return item.INDICADORTOTAL != 0 && cst != 0 && !(cst >= 4 && cst <= 9); };
  e.Pis = contribuicao(item.CODCSTPIS);
  e.Cofins = contribuicao(item.CODCSTCOFINS);
  e.Iss = item.TIPO == 9;
  return e;
}

// True when the discount is within the item's maximum percentage. A gross value of 200 with a
// discount of 30 is 15 percent and passes with a maximum of 15 or more. An item without a positive
// quantity passes unchecked.
bool ValidaPercDescontoMaximo(const Item& item) {
  if (item.QUANTIDADE <= kZero) return true;
  const Exato bruto = Exato(item.VALORUNITARIO) * item.QUANTIDADE;
  const Currency desconto =
      item.DESCONTOPERCENTUAL ? Arredonda(bruto * item.DESCONTO / kCem) : Arredonda(item.DESCONTO);
  // Avoids a division by zero: an item worth nothing passes only with no discount.
  if (bruto == 0) return desconto == kZero;
  return Exato(item.PERCDESCMXM) >= Exato(desconto) / bruto * kCem;
}

// Adds up the credit of the CSOSN keys to which RegrasCampos grants one, ignoring a value left on
// an item of another key. An empty list gives zero.
Currency CalculaValorAproveitamentoCreditoSuperSimples(const std::vector<Item>& itens) {
  Currency total;
  for (const auto& item : itens)
    if (Em(item.CODCSOSN, {1, 4, 10})) total += item.VALORCREDITOICMSSIMPLES;
  return total;
}

}  // namespace qv::nfe::calc
