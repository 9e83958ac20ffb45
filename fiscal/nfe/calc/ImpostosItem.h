#pragma once
// The item taxes of an NF-e: ICMS, ICMS-ST, FCP, the interstate sharing for non-taxpayer final consumers,
// single-phase fuel ICMS, ISS, IPI, PIS/COFINS, the approximate tax burden, the Simples Nacional credit
// and the field rules that clear what a CST or CSOSN does not carry. Each is item' = f(item, header, ctx):
// pure, total, and applying it twice gives what applying it once gives. "Rounded" is the ABNT rounding
// to cents of the exact value.

#include "fiscal/nfe/calc/Calculo.h"

#include <string_view>
#include <vector>

namespace qv::nfe::calc {

Item CalculaValorIcms(Item item, const Cabecalho& cab, const Contexto& ctx);
// ST at the destination's rate over the MVA adjusted between the interstate rate R and the destination's
// internal rate D, less the own ICMS at R; ends with CalculaValorFCP.
Item CalculaValorICMSST(Item item, const Cabecalho& cab, const Contexto& ctx);
Item CalculaValorFCP(Item item, const Cabecalho& cab, const Contexto& ctx);
// The destination's share (ICMSUFDest) for every state, when the layout asks for the group: interstate,
// final consumer, non-taxpayer recipient.
Item CalculaValorPartilhaIcms(Item item, const Cabecalho& cab, const Contexto& ctx);
Item CalculaValorICMSMonofasico(Item item, const Cabecalho& cab, const Contexto& ctx);
Item CalculaValorISS(Item item, const Cabecalho& cab, const Contexto& ctx);
Item CalculaValorIpi(Item item, const Cabecalho& cab, const Contexto& ctx);
Item CalculaValorPis(Item item, const Cabecalho& cab, const Contexto& ctx);
Item CalculaValorCofins(Item item, const Cabecalho& cab, const Contexto& ctx);
Item CalculaValoresPisCofins(Item item, const Cabecalho& cab, const Contexto& ctx);
Item CalculaValorImpostoItem(Item item, const Cabecalho& cab, const Contexto& ctx);

// What the field rules leave in the item for its CST/CSOSN (cleared fields, the Simples credit), without
// the recalculation.
Item AplicaRegrasCampos(Item item, const Cabecalho& cab, const Contexto& ctx);
// The field rules, then ICMS, ST (with FCP), ISS, FCP, single-phase ICMS and, outside the Simples
// Nacional, PIS/COFINS: the recalculation after any change of a tax field.
Item ValidaInformacoesIcms(Item item, const Cabecalho& cab, const Contexto& ctx);

// Which of the item's tax fields the user may type into under its regime and CST/CSOSN: the locks that go
// with what AplicaRegrasCampos clears. Each flag stands for a group of edits of the item's tax tab.
struct CamposEditaveis {
  bool Icms = false;             // VALORBCICMS, ALIQUOTAICMS, VALORICMS
  bool Diferimento = false;      // VALORICMSOP, PERCENTDIFERIMENTO, VALORICMSDIFERIDO
  bool ReducaoZerada = false;    // the ICMS "Red. a Zero" box (PERREDUCAOZERADA)
  bool ReducaoBc = false;        // PERCENTUALREDBC
  bool Efetivo = false;          // PERCENTREDBCEFETIVA, VALORBCEFETIVA, ALIQUOTAICMSEFETIVA, VALORICMSEFETIVO
  bool ModalidadeSt = false;     // MODBCST
  bool ReducaoStZerada = false;  // the ST "Red. a Zero" box (PERREDUCAOSTZERADA)
  bool ReducaoBcSt = false;      // PERCENTUALREDBCST
  bool Mva = false;              // MVA
  bool St = false;               // ALIQUOTAICMSST, VALORBCICMSST, VALORICMSST and the interstate rate
  bool Pis = false;              // VALORBCPIS, ALIQUOTAPIS
  bool Cofins = false;           // VALORBCCOFINS, ALIQUOTACOFINS
  // A service's ISS: ALIQUOTAISS, VALORBCISS, the deductions, discounts, other values and retention,
  // and the municipalities where the tax is due and where the service occurs.
  bool Iss = false;
};
CamposEditaveis CamposEditaveisItem(const Item& item, const Contexto& ctx);

// The recipient's state-registration indicator as the layout's indIEDest (1 taxpayer, 2 exempt, 9
// non-taxpayer): a registration other than "ISENTO" makes a taxpayer; without one, an import or export
// CFOP (3xxx, 7xxx) and the states that accept no exempt recipient make a non-taxpayer, a company is
// exempt, and a person is a non-taxpayer only when registered so (`pessoaNaoContribuinte`).
int IndicadorIEDestinatario(bool juridica, std::string_view ie, std::string_view cfop, std::string_view uf,
                            bool pessoaNaoContribuinte);

// The interstate rate R of the item: the typed one, else the rate of the states and the item's origin.
Currency AliquotaInterestadualItem(const Item& item, const Cabecalho& cab, const Contexto& ctx);
// The item's discount is within its maximum percentage `PERCDESCMXM`.
bool ValidaPercDescontoMaximo(const Item& item);
// The note's Simples Nacional credit: the credit of the items with CSOSN 101, 201 or 900.
Currency CalculaValorAproveitamentoCreditoSuperSimples(const std::vector<Item>& itens);

}  // namespace qv::nfe::calc
