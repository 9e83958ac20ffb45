/*
 * Judges an NF-e or NFC-e against a table of rejection rules, where an entry pairs a code and a
 * message with a predicate that answers true when the document breaks the rule. Small helpers read
 * fields from the XML and add up the items, and the predicates combine them, so a change to a
 * helper such as SomaItens or Servico moves several rules at once. The predicates keep no result
 * from one call to the next. On its first call RegrasNFe joins this table with those of the reform
 * and of the Simples Nacional and hands out the joined copy. Rules that need an outside register
 * are listed apart, with no predicate.
 */
#include "engines/regras/RegrasNFe.h"

#include "engines/core/DFeUtil.h"
#include "engines/regras/RegrasApoio.h"
#include "engines/regras/RegrasIbsCbsNFe.h"
#include "engines/regras/RegrasSimplesNFe.h"
#include "platform/text/Inteiro.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <set>

namespace dfe::regras {

using qv::data::Currency;
using namespace apoio;

namespace tabela_nfe {

// The version is compared as a hundredfold integer: layout 3.10 is 310 and 4.00 is 400. Rules that
// start with layout 4.00 test this first and stay silent for older notes.
bool V4(D d) { return d.Versao() >= 400; }
std::string EmitUF(D d) { return d.Texto("n:emit/n:enderEmit/n:UF"); }

// The key's characters as the layout composes them (check digit aside).
std::string ChaveComposta(D d) {
  const std::string dhEmi = Ide(d, "dhEmi");
  // "2025-03-10T08:00:00-03:00" gives "2503". The size test keeps substr from starting past the
  // end; a shorter date leaves the part empty, and the composed key then comes out four characters
  // short.
  const std::string aamm = dhEmi.size() >= 7 ? dhEmi.substr(2, 2) + dhEmi.substr(5, 2) : std::string();
  // The widths add up to 2 + 4 + 14 + 2 + 3 + 9 + 1 + 8 = 43, the length rule 502 cuts from the
  // key of the Id before comparing. An issuer's CPF has to fill the same 14 places as a CNPJ, or
  // the fields after it would move. A change to one width or to the order makes rule 502 reject
  // well-formed notes.
  return Zeros(Ide(d, "cUF"), 2) + aamm + Zeros(qv::text::SemMascaraDocumento(DocumentoDe(d, "n:emit")), 14) +
         Zeros(Ide(d, "mod"), 2) + Zeros(Ide(d, "serie"), 3) + Zeros(Ide(d, "nNF"), 9) + Ide(d, "tpEmis") +
         Zeros(Ide(d, "cNF"), 8);
}

// ---- the items ----

const char* const kServico = "(n:prod/n:NCM='00' or normalize-space(n:imposto/n:ISSQN/n:cListServ)!='')";
// The same test as kServico, written for one item already in hand, while kServico filters items
// inside an XPath. Change both together: rule 777 relies on this one and the totals of product,
// PIS and COFINS on the other. The parentheses around kServico are needed, since callers put "not"
// straight before it to form not(...).
bool Servico(D d, No det) {
  return d.Texto("n:prod/n:NCM", det) == "00" || !d.Vazio("n:imposto/n:ISSQN/n:cListServ", det);
}
std::string Cfop(D d, No det) { return d.Texto("n:prod/n:CFOP", det); }
// The star stands for the group under ICMS, whose element name changes with the taxation (ICMS00,
// ICMS20 and so on), so the reader needs no list of them. An item of the Simples Nacional carries
// a CSOSN in place of the CST.
std::string CST(D d, No det) { return d.Texto("n:imposto/n:ICMS/*/n:CST", det); }
std::string CSOSN(D d, No det) { return d.Texto("n:imposto/n:ICMS/*/n:CSOSN", det); }
constexpr long long kGLP = 210203001;
bool GLP(D d, No det) { return d.Inteiro("n:prod/n:comb/n:cProdANP", det) == kGLP; }
// The literal "SEM GTIN" counts as no code, just like an empty field, so the validity, prefix and
// pairing rules leave both alone. Rule 889 does not use this test: there the literal is an answer
// and an empty cEAN is not. The comparison is exact, capitals and the single space included.
bool SemGTIN(const std::string& s) { return s.empty() || s == "SEM GTIN"; }
bool Difere(double a, double b, double tolerancia) {
  // Rounding to nine decimals removes the noise of binary fractions before the strict comparison.
  // 1.01 - 1.00 comes out as 0.010000000000000009, which would exceed a tolerance of 0.01;
  // rounded, it is 0.01 and passes. A real difference of 0.011 still fires.
  return std::round(std::fabs(a - b) * 1e9) / 1e9 > tolerancia;
}
// Money compared with a tolerance in currency units (0.009 for the totals the layout rounds).
bool Difere(Currency a, Currency b, double tolerancia) {
  // The difference is taken on the scaled integers, so it is exact, and turned into currency units
  // afterwards. The added 1e-9 keeps a difference equal to the tolerance from firing through the
  // division. With 0.009, a gap of 0.005 passes and a gap of one cent fires.
  return static_cast<double>(std::llabs(a.Raw() - b.Raw())) / Currency::kEscala > tolerancia + 1e-9;
}

// The sums of the items the totals are compared with: every item, or those of the total (indTot 1).
Currency SomaItens(D d, const std::string& campo, const char* filtro = nullptr) {
  // Builds the path that Soma adds up: "n:prod/n:vFrete" alone becomes "n:det/n:prod/n:vFrete",
  // and with a filter it becomes "n:det[n:prod/n:indTot='1']/n:prod/n:vFrete". The filter is an
  // XPath condition evaluated on the det, so its paths start at the item, as those of the field
  // do.
  const std::string itens = filtro ? std::string("n:det[") + filtro + "]" : std::string("n:det");
  return d.Soma((itens + "/" + campo).c_str());
}
// The items whose indTot is 1, those that take part in the note's total. Whether a rule uses this
// or the unfiltered SomaItens is part of the rule: freight, insurance, discount and IPI add up
// every item, while the ICMS base, the ICMS and the ST leave out items of indTot 0.
Currency SomaTotal(D d, const std::string& campo) { return SomaItens(d, campo, "n:prod/n:indTot='1'"); }
Currency Tot(D d, const char* campo) { return d.Valor((std::string("n:total/n:ICMSTot/n:") + campo).c_str()); }
// Services are left out because their value enters the note's total through ISSQNtot/vServ;
// counting them here as well would double them in TotalComposto. With goods of 100.00 and a
// service of 40.00 the sum is 100.00. A note with finNFe 3 keeps its services in the sum. The
// filter ends in "and not(...)", formed by the parentheses that open kServico.
Currency SomaProd(D d) {
  return Ide(d, "finNFe") == "3" ? SomaTotal(d, "n:prod/n:vProd")
                                 : SomaItens(d, "n:prod/n:vProd", (std::string("n:prod/n:indTot='1' and not") + kServico).c_str());
}
// The predicate sits on the PISST group, not on the item, so an ST amount counts when its own
// indSomaPISST is 1 and the item has indTot 1. Without the flag the amount stays out of the note's
// total. SomaCofinsSt follows the same pattern with its own flag.
Currency SomaPisSt(D d) { return SomaTotal(d, "n:imposto/n:PISST[n:indSomaPISST='1']/n:vPIS"); }
Currency SomaCofinsSt(D d) { return SomaTotal(d, "n:imposto/n:COFINSST[n:indSomaCOFINSST='1']/n:vCOFINS"); }
// One item with a CFOP starting with 3 is enough to mark the whole note as an import, which takes
// it out of rule 610.
bool Importacao(D d) { return d.Tem("n:det/n:prod/n:CFOP[starts-with(., '3')]"); }
// One vehicle item with tpOp 2 marks the whole note, and TotalComposto then leaves the ST amounts
// out for the other items too.
bool FaturamentoDireto(D d) { return d.Tem("n:det/n:prod/n:veicProd[n:tpOp='2']"); }
bool OutraUFConsumo(D d) {
  // Answers true when some fuel item is consumed in a UF other than the issuer's. Rule 772 uses it
  // to excuse an interstate note whose recipient is in the issuer's own UF. Notes before layout
  // 4.00 get no such excuse, and an item without UFCons says nothing either way.
  if (!V4(d)) return false;
  for (No det : d.Nos("n:det"))
    if (const std::string uf = d.Texto("n:prod/n:comb/n:UFCons", det); !uf.empty() && uf != EmitUF(d)) return true;
  return false;
}
// The note's total as its parts compose it.
Currency TotalComposto(D d) {
  // Additions come from the items, except vServ, which is read from the ISSQN total because
  // SomaProd leaves services out. The discount and the relieved ICMS are taken off. Goods of
  // 100.00, freight of 10.00, IPI of 5.00 and a discount of 15.00 give 100.00. A new component of
  // the total belongs here, or rule 610 will reject notes that carry it.
  const Currency base = SomaProd(d) + SomaItens(d, "n:prod/n:vFrete") + SomaItens(d, "n:prod/n:vSeg") +
                        SomaItens(d, "n:prod/n:vOutro") + SomaItens(d, "n:imposto/n:II/n:vII") +
                        SomaItens(d, "n:imposto/n:IPI/n:IPITrib/n:vIPI") + d.Valor("n:total/n:ISSQNtot/n:vServ") +
                        SomaPisSt(d) + SomaCofinsSt(d) - SomaItens(d, "n:prod/n:vDesc") -
                        SomaItens(d, "n:imposto/n:ICMS/*/n:vICMSDeson");
  // Direct invoicing of vehicles stops here: the ICMS-ST, the FCP-ST and the returned IPI do not
  // enter that total.
  if (FaturamentoDireto(d)) return base;
  // ST and FCP-ST are limited to items of indTot 1, while the returned IPI is taken from every
  // item, matching rules 534, 862 and 863, which check the same totals one by one.
  return base + SomaTotal(d, "n:imposto/n:ICMS/*/n:vICMSST") + SomaTotal(d, "n:imposto/n:ICMS/*/n:vFCPST") +
         SomaItens(d, "n:impostoDevol/n:IPI/n:vIPIDevol");
}

// The gross amount handed over, change included. Rules that compare it with the note's total have
// to deal with vTroco themselves, as 866 and 869 do.
Currency Pagos(D d) { return d.Soma("n:pag/n:detPag/n:vPag"); }
// Guards billing and payment rules such as 895, 865 and 869. A return (finNFe 4) falls outside it
// and has its own payment rule, 871, which wants tPag 90.
bool NormalOuComplementar(D d) { return Um(Ide(d, "finNFe"), {"1", "2"}); }

// The day the goods leave ("AAAA-MM-DD"), the when the note gives none.
std::string DiaDeSaida(D d) {
  // The first ten characters drop the time and the zone, so two days can be compared as plain
  // text. The day stays as written in the note's own zone; nothing is converted.
  const std::string saida = d.Tem("n:ide/n:dhSaiEnt") ? Ide(d, "dhSaiEnt") : Ide(d, "dhEmi");
  return saida.substr(0, std::min<std::size_t>(10, saida.size()));
}
std::string TresMesesDepois(const std::string& dia) {
  int a = 0, m = 0, j = 0;
  // A text that does not read as year, month and day comes back unchanged, so rule 1154 then
  // compares the expected delivery with that same text and grants no three months.
  if (std::sscanf(dia.c_str(), "%4d-%2d-%2d", &a, &m, &j) != 3) return dia;
  m += 3;
  // "2025-11-15" reaches month 14, which becomes month 2 of the next year: "2026-02-15". One wrap
  // is enough, since three months are added to a month of at most 12.
  if (m > 12) {
    m -= 12;
    ++a;
  }
  char b[16];
  // The day is carried over as it is, so "2025-11-30" gives "2026-02-30". That serves the one use
  // made of it, a comparison as text in which every day of that February still sorts below the
  // limit. The zero padding is what makes such text sort by date; the result is not meant for
  // calendar arithmetic.
  std::snprintf(b, sizeof b, "%04d-%02d-%02d", a, m, j);
  return b;
}

// Whether a place of pick-up or delivery (retirada, entrega) breaks its municipality rules.
bool Local513(D d, const char* g) {
  // The path of the group comes from the caller, so pick-up and delivery share one test. A place
  // abroad must carry the municipality code 9999999; places with another UF are left to Local276
  // and Local277.
  const std::string p(g);
  return d.Texto((p + "/n:UF").c_str()) == "EX" && d.Inteiro((p + "/n:cMun").c_str()) != 9999999;
}
// Checks the code itself, not its UF. It needs the group to be present, a municipality name to be
// given and a UF other than EX, since the 9999999 demanded by Local513 is no Brazilian
// municipality.
bool Local276(D d, const char* g) {
  const std::string p(g);
  return d.Tem(g) && d.Texto((p + "/n:UF").c_str()) != "EX" && !d.Texto((p + "/n:xMun").c_str()).empty() &&
         !DFeUtil::ValidarMunicipio(static_cast<int>(d.Inteiro((p + "/n:cMun").c_str())));
}
// Compares the UF the municipality code belongs to with the UF written beside it. Code 3550308
// (São Paulo) with UF "SP" agrees, and with "RJ" it fires. With a blank UF or a code of zero there
// is nothing to compare and the rule stays silent.
bool Local277(D d, const char* g) {
  const std::string p(g);
  const std::string uf = d.Texto((p + "/n:UF").c_str());
  const long long cMun = d.Inteiro((p + "/n:cMun").c_str());
  return !Apara(uf).empty() && cMun > 0 && UFDoMunicipio(cMun) != CodigoUF(uf);
}

// The notes that reference exactly one other: a complement, a credit note of fines (tpNFCredito 01), of a
// return (03) or of a reduction of values (04).
bool UmaReferencia(D d) {
  // Shared by rules 254 (no reference) and 255 (more than one), so both cover the same notes.
  // tpNFCredito counts only together with finNFe 5.
  return Ide(d, "finNFe") == "2" || (Ide(d, "finNFe") == "5" && Um(Ide(d, "tpNFCredito"), {"01", "03", "04"}));
}

// An entry holds the code, the message, the model it applies to (55 for NF-e, 65 for NFC-e, 0 for
// both), the path of the nodes to test, and the predicate. With nullptr as the path the predicate
// judges the document as a whole; with a path such as "n:det" it judges the node it receives as
// its last argument. True means rejection. A code is no unique key: 769 appears once for model 65
// and once for model 55, with different conditions. Give a new rule for one model its number here
// instead of testing the model inside the predicate.
const std::vector<Regra> kRegras = {
    // ---- every document: identification, issuer, places and carrier ----
    {701, "Rejeição: Versão inválida", 0, nullptr, [](D d, C, No) { return d.Versao() < 310; }},
    {502, "Rejeição: Erro na Chave de Acesso - Campo Id não corresponde à concatenação dos campos correspondentes", 0,
     nullptr, [](D d, C, No) { return ChaveDoId(d).substr(0, 43) != ChaveComposta(d); }},
    {897, "Rejeição: Código numérico em formato inválido", 0, nullptr,
     [](D d, C, No) { return !DFeUtil::ValidarCodigoDFe(d.Inteiro("n:ide/n:cNF"), d.Inteiro("n:ide/n:nNF"), 8); }},
    {226, "Rejeição: Código da UF do Emitente diverge da UF autorizadora", 0, nullptr,
     [](D d, C c, No) { return UFDoMunicipio(d.Inteiro("n:emit/n:enderEmit/n:cMun")) != UFAutorizadora(d, c); }},
    {703, "Rejeição: Data-Hora de Emissão posterior ao horário de recebimento", 0, nullptr,
     [](D d, C c, No) { return d.Segundos("n:ide/n:dhEmi").value_or(0) > R(c); }},
    {228, "Rejeição: Data de Emissão muito atrasada", 0, nullptr,
     [](D d, C c, No) { return R(c) - d.Segundos("n:ide/n:dhEmi").value_or(R(c)) > 30 * kDia; }},
    {253, "Rejeição: Digito Verificador da chave de acesso composta inválida", 0, nullptr,
     [](D d, C, No) { return !DFeUtil::ValidarChave(ChaveDoId(d)); }},
    {270, "Rejeição: Código Município do Fato Gerador: dígito inválido", 0, nullptr,
     [](D d, C, No) { return !DFeUtil::ValidarMunicipio(static_cast<int>(d.Inteiro("n:ide/n:cMunFG"))); }},
    {271, "Rejeição: Código Município do Fato Gerador: difere da UF do emitente", 0, nullptr,
     [](D d, C, No) { return UFDoMunicipio(d.Inteiro("n:ide/n:cMunFG")) != CodigoUF(EmitUF(d)); }},
    {570, "Rejeição: Tipo de Emissão 3, 6 ou 7 só é válido nas contingências SCAN/SVC", 0, nullptr,
     [](D d, C c, No) { return c.formaEmissao == 1 && Um(Ide(d, "tpEmis"), {"3", "6", "7"}); }},
    {571, "Rejeição: Tipo de Emissão informado diferente de 3 para contingência SCAN", 0, nullptr,
     [](D d, C c, No) { return c.formaEmissao == 3 && Ide(d, "tpEmis") != "3"; }},
    {713, "Rejeição: Tipo de Emissão diferente de 6 ou 7 para contingência da SVC acessada", 0, nullptr,
     [](D d, C c, No) { return (c.formaEmissao == 6 || c.formaEmissao == 7) && !Um(Ide(d, "tpEmis"), {"6", "7"}); }},
    {252,
     "Rejeição: Ambiente informado diverge do Ambiente de recebimento (Tipo do ambiente da NF-e difere do ambiente "
     "do Web Service)",
     0, nullptr, [](D d, C c, No) { return c.ambiente != 0 && d.Inteiro("n:ide/n:tpAmb") != c.ambiente; }},
    {370, "Rejeição: Nota Fiscal Avulsa com tipo de emissão inválido", 0, nullptr,
     [](D d, C, No) { return Um(Ide(d, "procEmi"), {"1", "2"}) && Ide(d, "tpEmis") != "1"; }},
    {556, "Justificativa de entrada em contingência não deve ser informada para tipo de emissão normal", 0, nullptr,
     [](D d, C, No) { return Ide(d, "tpEmis") == "1" && (!Ide(d, "xJust").empty() || d.Tem("n:ide/n:dhCont")); }},
    {557, "A Justificativa de entrada em contingência deve ser informada", 0, nullptr,
     [](D d, C, No) { return Um(Ide(d, "tpEmis"), {"2", "5", "9"}) && Ide(d, "xJust").empty(); }},
    {558, "Rejeição: Data de entrada em contingência posterior a data de recebimento", 0, nullptr,
     [](D d, C c, No) { return d.Segundos("n:ide/n:dhCont").value_or(0) > R(c); }},
    {569, "Rejeição: Data de entrada em contingência muito atrasada", 0, nullptr,
     [](D d, C c, No) {
       // An absent dhCont gives an empty optional, which must be tested before it is dereferenced
       // and means the rule does not apply. The limit itself passes, since the comparison is
       // strict.
       const auto dh = d.Segundos("n:ide/n:dhCont");
       return dh && R(c) - *dh > 30 * kDia;
     }},
    {207, "Rejeição: CNPJ do emitente inválido", 0, nullptr,
     [](D d, C, No) { return !DFeUtil::ValidarCNPJouCPF(DocumentoDe(d, "n:emit")); }},
    {272, "Rejeição: Código Município do Emitente: dígito inválido", 0, nullptr,
     [](D d, C, No) { return !DFeUtil::ValidarMunicipio(static_cast<int>(d.Inteiro("n:emit/n:enderEmit/n:cMun"))); }},
    {273, "Rejeição: Código Município do Emitente: difere da UF do emitente", 0, nullptr,
     [](D d, C, No) { return UFDoMunicipio(d.Inteiro("n:emit/n:enderEmit/n:cMun")) != CodigoUF(EmitUF(d)); }},
    {229, "Rejeição: IE do emitente não informada", 0, nullptr, [](D d, C, No) { return d.Texto("n:emit/n:IE").empty(); }},
    {209, "Rejeição: IE do emitente inválida", 0, nullptr,
     [](D d, C, No) { return !DFeUtil::ValidarIE(d.Texto("n:emit/n:IE"), EmitUF(d)); }},
    {208, "Rejeição: CNPJ do destinatário inválido", 0, nullptr,
     [](D d, C, No) {
       // The check digits are judged when 14 characters remain without the mask. A recipient
       // identified by CPF or by a foreign document has no CNPJ here, and the rule passes over it;
       // rule 237 looks at the CPF.
       const std::string cnpj = d.Texto("n:dest/n:CNPJ");
       return qv::text::SemMascaraDocumento(cnpj).size() > 13 && !DFeUtil::ValidarCNPJ(cnpj);
     }},
    {513, "Rejeição: Código Município do Local de Retirada deve ser 9999999 para UF retirada = \"EX\"", 0, nullptr,
     [](D d, C, No) { return Local513(d, "n:retirada"); }},
    {276, "Rejeição: Código Município do Local de Retirada: dígito inválido", 0, nullptr,
     [](D d, C, No) { return Local276(d, "n:retirada"); }},
    {277, "Rejeição: Código Município do Local de Retirada: difere da UF do Local de Retirada", 0, nullptr,
     [](D d, C, No) { return Local277(d, "n:retirada"); }},
    {515, "Rejeição: Código Município do Local de Entrega deve ser 9999999 para UF entrega = \"EX\"", 0, nullptr,
     [](D d, C, No) { return Local513(d, "n:entrega"); }},
    {278, "Rejeição: Código Município do Local de Entrega: dígito inválido", 0, nullptr,
     [](D d, C, No) { return Local276(d, "n:entrega"); }},
    {279, "Rejeição: Código Município do Local de Entrega: difere da UF do Local de Entrega", 0, nullptr,
     [](D d, C, No) { return Local277(d, "n:entrega"); }},
    {542, "Rejeição: CNPJ do Transportador inválido", 0, nullptr,
     [](D d, C, No) {
       // The document may be a CNPJ or a CPF, so its length decides: one of 14 characters is
       // validated here as a CNPJ, while an 11-digit CPF is not and falls to rule 543. A blank one
       // passes.
       const std::string doc = DocumentoDe(d, "n:transp/n:transporta");
       return !Apara(doc).empty() && qv::text::SemMascaraDocumento(doc).size() > 13 && !DFeUtil::ValidarCNPJ(doc);
     }},
    {543, "Rejeição: CPF do Transportador inválido", 0, nullptr,
     [](D d, C, No) {
       const std::string doc = DocumentoDe(d, "n:transp/n:transporta");
       return !Apara(doc).empty() && Digitos(doc).size() <= 11 && !DFeUtil::ValidarCPF(doc);
     }},
    {559, "Rejeição: UF do Transportador não informada", 0, nullptr,
     [](D d, C, No) { return !d.Vazio("n:transp/n:transporta/n:IE") && d.Vazio("n:transp/n:transporta/n:UF"); }},
    {544, "Rejeição: IE do Transportador inválida", 0, nullptr,
     [](D d, C, No) {
       // The format of an IE depends on the UF, so the carrier's own UF goes with it, not the
       // issuer's. A missing IE is not judged, and an IE with no UF is what rule 559 reports.
       return !d.Vazio("n:transp/n:transporta/n:IE") &&
              !DFeUtil::ValidarIE(d.Texto("n:transp/n:transporta/n:IE"), d.Texto("n:transp/n:transporta/n:UF"));
     }},
    {1153, "Rejeição: NFC-e com data de previsão de entrega", 65, nullptr,
     [](D d, C, No) { return d.Tem("n:ide/n:dPrevEntrega"); }},
    {1154, "Rejeição: Data de previsão de entrega posterior ao permitido", 55, nullptr,
     [](D d, C, No) {
       // Dates are compared as "AAAA-MM-DD" text, which sorts in calendar order. With goods
       // leaving on 2025-11-15 the last accepted day is 2026-02-15. The emptiness test makes the
       // field optional.
       const std::string prev = d.Texto("n:ide/n:dPrevEntrega");
       return !prev.empty() && prev > TresMesesDepois(DiaDeSaida(d));
     }},
    {1155, "Rejeição: Data de previsão de entrega anterior ao permitido", 55, nullptr,
     [](D d, C, No) {
       // The lower bound of the same window. The test is strict, so delivery on the day of
       // departure is accepted. Without the emptiness test an absent date would sort before any
       // day and fire.
       const std::string prev = d.Texto("n:ide/n:dPrevEntrega");
       return !prev.empty() && prev < DiaDeSaida(d);
     }},
    {1156, "Rejeição: Data de previsão de entrega não permitida para a finalidade de emissão informada", 55, nullptr,
     [](D d, C, No) { return d.Tem("n:ide/n:dPrevEntrega") && !Um(Ide(d, "finNFe"), {"1", "4"}); }},
    {1157, "Rejeição: Data de previsão de entrega não permitida para a modalidade de frete informada", 55, nullptr,
     [](D d, C, No) {
       // Mere presence of the tag is enough here, while rules 1154 and 1155 read its value; an
       // expected delivery is refused together with modFrete 1, 4 or 9.
       return d.Tem("n:ide/n:dPrevEntrega") && Um(d.Texto("n:transp/n:modFrete"), {"1", "4", "9"});
     }},

    // ---- the NFC-e ----
    {704, "Rejeição: NFC-e com Data-Hora de emissão atrasada", 65, nullptr,
     [](D d, C c, No) {
       // The default makes a note without dhEmi compare equal and pass. The tpEmis list leaves out
       // 9, the off-line contingency, where a note is issued first and sent later, so the short
       // limit cannot apply to it.
       return d.Segundos("n:ide/n:dhEmi").value_or(R(c)) < R(c) - 10 * kMinuto && Um(Ide(d, "tpEmis"), {"1", "3", "6", "7"});
     }},
    {705, "Rejeição: NFC-e com data de entrada/saída", 65, nullptr, [](D d, C, No) { return d.Tem("n:ide/n:dhSaiEnt"); }},
    {706, "Rejeição: NFC-e para operação de entrada", 65, nullptr, [](D d, C, No) { return Ide(d, "tpNF") == "0"; }},
    {707, "NFC-e para operação interestadual ou com o exterior", 65, nullptr,
     [](D d, C, No) { return Ide(d, "idDest") != "1"; }},
    {709, "Rejeição: NFC-e com formato de DANFE inválido", 65, nullptr,
     [](D d, C, No) { return !Um(Ide(d, "tpImp"), {"4", "5"}); }},
    {712, "Rejeição: NF-e com contingência off-line", 65, nullptr,
     [](D d, C, No) { return Ide(d, "tpEmis") == "9" && EmitUF(d) == "SP"; }},
    {782, "Rejeição: NFC-e não é autorizada pelo SCAN", 65, nullptr, [](D d, C, No) { return Ide(d, "tpEmis") == "3"; }},
    {783, "Rejeição: NFC-e não é autorizada pela SVC", 65, nullptr,
     [](D d, C, No) { return Um(Ide(d, "tpEmis"), {"6", "7"}); }},
    {715, "Rejeição: NFC-e com finalidade inválida", 65, nullptr, [](D d, C, No) { return Ide(d, "finNFe") != "1"; }},
    {716, "Rejeição: NFC-e em operação não destinada a consumidor final", 65, nullptr,
     [](D d, C, No) { return Ide(d, "indFinal") != "1"; }},
    {717, "Rejeição: NFC-e em operação não presencial", 65, nullptr,
     [](D d, C, No) { return !Um(Ide(d, "indPres"), {"1", "4"}); }},
    {708, "Rejeição: NFC-e não pode referenciar documento fiscal", 65, nullptr,
     [](D d, C, No) { return d.Tem("n:ide/n:NFref"); }},
    {718, "Rejeição: NFC-e não deve informar IE de Substituto Tributário", 65, nullptr,
     [](D d, C, No) { return !d.Vazio("n:emit/n:IEST"); }},
    {787, "Rejeição: NFC-e de entrega a domicílio sem a identificação do destinatário", 65, nullptr,
     [](D d, C, No) {
       // One address is enough, that of the delivery place or that of the recipient; the rule
       // fires when both streets are blank and the sale is a home delivery (indPres 4).
       return Ide(d, "indPres") == "4" && d.Vazio("n:entrega/n:xLgr") && d.Vazio("n:dest/n:enderDest/n:xLgr");
     }},
    {789, "Rejeição: NFC-e para destinatário contribuinte de ICMS", 65, nullptr,
     [](D d, C, No) { return d.Tem("n:dest") && d.Texto("n:dest/n:indIEDest") != "9"; }},
    {729, "Rejeição: NFC-e com informação da IE do destinatário", 65, nullptr,
     [](D d, C, No) { return !d.Vazio("n:dest/n:IE"); }},
    {730, "Rejeição: NFC-e com Inscrição Suframa", 65, nullptr, [](D d, C, No) { return !d.Vazio("n:dest/n:ISUF"); }},
    {753, "Rejeição: NFC-e com Frete", 65, nullptr,
     [](D d, C, No) { return d.Texto("n:transp/n:modFrete") != "9" && Ide(d, "indPres") != "4"; }},
    {754, "Rejeição: NFC-e com dados do Transportador", 65, nullptr,
     [](D d, C, No) {
       // A home delivery may name its carrier, and rule 786 then demands one, so the two rules
       // split on indPres and cannot fire together.
       if (Ide(d, "indPres") == "4") return false;
       // The fields are tested one by one because what matters is content: a transporta group
       // whose tags are empty passes.
       for (const char* c : {"n:CNPJ", "n:CPF", "n:xNome", "n:IE", "n:xEnder", "n:xMun", "n:UF"})
         if (!d.Vazio((std::string("n:transp/n:transporta/") + c).c_str())) return true;
       return false;
     }},
    {786, "Rejeição: NFC-e de entrega a domicílio sem dados do Transportador", 65, nullptr,
     [](D d, C, No) {
       // The counterpart of rule 754. The carrier needs both a document, CNPJ or CPF, and a name;
       // lacking either one fires.
       return Ide(d, "indPres") == "4" &&
              (Apara(DocumentoDe(d, "n:transp/n:transporta")).empty() || d.Vazio("n:transp/n:transporta/n:xNome"));
     }},
    {755, "Rejeição: NFC-e com dados de Retenção do ICMS no Transporte", 65, nullptr,
     [](D d, C, No) {
       const char* r = "n:transp/n:retTransp/n:";
       // The lambda returns a temporary string, and its c_str() stays valid until the end of the
       // full expression it appears in. Keep such calls inside the expression; a pointer stored in
       // a variable would dangle. The same holds for the similar helpers in rules 742 and 530.
       auto p = [r](const char* c) { return std::string(r) + c; };
       // Amounts count when above zero, so a retention group filled with zeros passes, while any
       // CFOP given is refused.
       return d.Valor(p("vServ").c_str()) > 0 || d.Valor(p("vBCRet").c_str()) > 0 ||
              d.Valor(p("pICMSRet").c_str()) > 0 || d.Valor(p("vICMSRet").c_str()) > 0 || !d.Vazio(p("CFOP").c_str()) ||
              d.Inteiro(p("cMunFG").c_str()) > 0;
     }},
    {756, "Rejeição: NFC-e com dados do veículo de Transporte", 65, nullptr,
     [](D d, C, No) {
       return !d.Vazio("n:transp/n:veicTransp/n:placa") || !d.Vazio("n:transp/n:veicTransp/n:UF") ||
              !d.Vazio("n:transp/n:veicTransp/n:RNTC");
     }},
    {757, "Rejeição: NFC-e com dados de Reboque do veículo de Transporte", 65, nullptr,
     [](D d, C, No) { return d.Tem("n:transp/n:reboque"); }},
    {758, "Rejeição: NFC-e com dados do Vagão de Transporte", 65, nullptr,
     [](D d, C, No) { return !d.Vazio("n:transp/n:vagao"); }},
    {759, "Rejeição: NFC-e com dados da Balsa de Transporte", 65, nullptr,
     [](D d, C, No) { return !d.Vazio("n:transp/n:balsa"); }},
    {760, "Rejeição: NFC-e com dados de cobrança (Fatura, Duplicata)", 65, nullptr,
     [](D d, C, No) {
       // Amounts written as zero are accepted, but a single dup is refused whatever it contains,
       // since installments are tested by presence.
       return !d.Vazio("n:cobr/n:fat/n:nFat") || d.Valor("n:cobr/n:fat/n:vOrig") > 0 ||
              d.Valor("n:cobr/n:fat/n:vDesc") > 0 || d.Valor("n:cobr/n:fat/n:vLiq") > 0 || d.Tem("n:cobr/n:dup");
     }},
    {769, "Rejeição: NFC-e deve possuir o grupo de Formas de Pagamento", 65, nullptr,
     [](D d, C, No) { return !d.Tem("n:pag/n:detPag"); }},
    {762, "Rejeição: NFC-e com dados de compras (Empenho, Pedido, Contrato)", 65, nullptr,
     [](D d, C, No) {
       return !d.Vazio("n:compra/n:xNEmp") || !d.Vazio("n:compra/n:xPed") || !d.Vazio("n:compra/n:xCont");
     }},
    {763, "Rejeição: NFC-e com dados de aquisição de Cana", 65, nullptr,
     [](D d, C, No) {
       // safra and ref are tested for content, the daily supplies and the deductions for presence.
       return !d.Vazio("n:cana/n:safra") || !d.Vazio("n:cana/n:ref") || d.Tem("n:cana/n:forDia") ||
              d.Tem("n:cana/n:deduc");
     }},

    // ---- the NF-e ----
    {504, "Rejeição: Data de Entrada/Saída posterior ao permitido", 55, nullptr,
     [](D d, C c, No) {
       // The future side of the window; rule 505 is the past side. Both are measured against the
       // same instant and not against the issue date, which rule 506 handles. Without dhSaiEnt
       // neither applies.
       const auto dh = d.Segundos("n:ide/n:dhSaiEnt");
       return dh && *dh - R(c) > 30 * kDia;
     }},
    {505, "Rejeição: Data de Entrada/Saída anterior ao permitido", 55, nullptr,
     [](D d, C c, No) {
       const auto dh = d.Segundos("n:ide/n:dhSaiEnt");
       return dh && R(c) - *dh > 30 * kDia;
     }},
    {506, "Rejeição: Data de Saída menor que a Data de Emissão", 55, nullptr,
     [](D d, C, No) {
       const auto saida = d.Segundos("n:ide/n:dhSaiEnt");
       // When dhEmi cannot be read the exit date is compared with itself, which never counts as
       // earlier, so this rule stays silent and leaves the missing field to others. Leaving at the
       // very instant of issue is accepted.
       return saida && *saida < d.Segundos("n:ide/n:dhEmi").value_or(*saida);
     }},
    {710, "Rejeição: NF-e com formato de DANFE inválido", 55, nullptr,
     [](D d, C, No) { return Um(Ide(d, "tpImp"), {"4", "5"}); }},
    {711, "Rejeição: NF-e com contingência off-line", 55, nullptr, [](D d, C, No) { return Ide(d, "tpEmis") == "9"; }},
    // A complement, and (NT 2025.002-RTC, B25-50 and B25-60) a credit note of fines, of a return or of a
    // reduction of values, references one note.
    {254, "Rejeição: NF-e não possui NF referenciada", 55, nullptr,
     [](D d, C, No) { return UmaReferencia(d) && !d.Tem("n:ide/n:NFref"); }},
    {255, "Rejeição: NF-e possui mais de uma NF referenciada", 55, nullptr,
     [](D d, C, No) { return UmaReferencia(d) && d.Conta("n:ide/n:NFref") > 1; }},
    {269, "Rejeição: CNPJ/CPF Emitente da NF-e difere do CNPJ/CPF da NF Referenciada", 55, nullptr,
     [](D d, C, No) {
       // Applies to a complement with exactly one reference. With none or several there is no
       // single issuer to compare, and rules 254 and 255 report those cases.
       if (Ide(d, "finNFe") != "2" || d.Conta("n:ide/n:NFref") != 1) return false;
       const std::string emit = DocumentoDe(d, "n:emit");
       // A referenced NF-e is known by its 44-character key, which is tried first. The issuer's
       // document sits in it after two digits of UF and four of year and month, hence position 6
       // and length 14.
       if (const std::string ch = qv::text::CaracteresChave(d.Texto("n:ide/n:NFref/n:refNFe")); ch.size() == 44) {
         // The key keeps 14 places even for a CPF, so the issuer's document is padded on the left
         // to match: an 11-digit CPF gets three zeros. Without the padding an issuer with a CPF
         // would differ from its own earlier note.
         std::string e = qv::text::SemMascaraDocumento(emit);
         while (e.size() < 14) e.insert(0, "0");
         return ch.substr(6, 14) != e;
       }
       // With no full key, the paper note gives its CNPJ, and after it the rural producer's note
       // its CNPJ or CPF. The order matters, as the first document found decides. If none gives
       // one, the rule passes.
       if (const std::string c = d.Texto("n:ide/n:NFref/n:refNF/n:CNPJ"); !c.empty()) return c != emit;
       const std::string p = DocumentoDe(d, "n:ide/n:NFref/n:refNFP");
       return !p.empty() && p != emit;
     }},
    {678, "Rejeição: NF referenciada com UF diferente desta NF-e", 55, nullptr,
     [](D d, C, No) {
       // The same precondition as rule 269: a complement with a single reference.
       if (Ide(d, "finNFe") != "2" || d.Conta("n:ide/n:NFref") != 1) return false;
       const int uf = CodigoUF(EmitUF(d));
       // The first two characters of a key are the numeric UF code: "3525..." is 35, São Paulo.
       // Two characters are enough here, and a start that is not a number counts as 0, so it
       // differs from the code of any UF.
       if (const std::string ch = d.Texto("n:ide/n:NFref/n:refNFe"); ch.size() >= 2)
         return qv::text::LeInteiro<int>(ch.substr(0, 2)).value_or(0) != uf;
       // Without a key, a note number above zero tells which kind of reference was filled in, and
       // that one's cUF is compared. The refNFP is consulted when the refNF has no number.
       if (d.Inteiro("n:ide/n:NFref/n:refNF/n:nNF") > 0) return d.Inteiro("n:ide/n:NFref/n:refNF/n:cUF") != uf;
       return d.Inteiro("n:ide/n:NFref/n:refNFP/n:nNF") > 0 && d.Inteiro("n:ide/n:NFref/n:refNFP/n:cUF") != uf;
     }},
    {794, "Rejeição: NF-e com indicativo de NFC-e com entrega a domicílio", 55, nullptr,
     [](D d, C, No) { return Ide(d, "indPres") == "4"; }},
    {237, "Rejeição: CPF do destinatário inválido", 55, nullptr,
     [](D d, C, No) {
       // The test for digits makes the CPF optional: a recipient with a CNPJ or a foreign document
       // has none and passes.
       const std::string cpf = d.Texto("n:dest/n:CPF");
       return !Digitos(cpf).empty() && !DFeUtil::ValidarCPF(cpf);
     }},
    {721, "Rejeição: Operação interestadual deve informar CNPJ ou CPF", 55, nullptr,
     [](D d, C, No) { return Ide(d, "idDest") == "2" && Apara(DocumentoDe(d, "n:dest")).empty(); }},
    {723, "Rejeição: Operação interna com idEstrangeiro informado deve ser para consumidor final", 55, nullptr,
     [](D d, C, No) {
       // An internal sale to a foreigner is accepted when the buyer is the final consumer
       // (indFinal 1).
       return Ide(d, "idDest") == "1" && !d.Vazio("n:dest/n:idEstrangeiro") && Ide(d, "indFinal") != "1";
     }},
    {724, "Rejeição: NF-e sem o nome do destinatário", 55, nullptr, [](D d, C, No) { return d.Vazio("n:dest/n:xNome"); }},
    {726, "Rejeição: NF-e sem a informação de endereço do destinatário", 55, nullptr,
     [](D d, C, No) { return d.Vazio("n:dest/n:enderDest/n:xLgr"); }},
    {509, "Rejeição: Informado código de município diferente de \"9999999\" para operação com o exterior", 55, nullptr,
     [](D d, C, No) {
       return d.Texto("n:dest/n:enderDest/n:UF") == "EX" && d.Inteiro("n:dest/n:enderDest/n:cMun") != 9999999;
     }},
    {727, "Rejeição: Operação com Exterior e UF diferente de EX", 55, nullptr,
     [](D d, C, No) { return Ide(d, "idDest") == "3" && d.Texto("n:dest/n:enderDest/n:UF") != "EX"; }},
    {771, "Rejeição: Operação Interestadual e UF de destino com EX", 55, nullptr,
     [](D d, C, No) { return Ide(d, "idDest") == "2" && d.Texto("n:dest/n:enderDest/n:UF") == "EX"; }},
    {773, "Rejeição: Operação Interna e UF de destino difere da UF do emitente - não presencial", 55, nullptr,
     [](D d, C, No) {
       // A counter sale (indPres 1) is internal wherever the buyer lives, so it is excused. For
       // other kinds of presence an internal operation needs a recipient in the issuer's own UF.
       return Ide(d, "idDest") == "1" && d.Texto("n:dest/n:enderDest/n:UF") != EmitUF(d) && Ide(d, "indPres") != "1";
     }},
    {790, "Rejeição: Operação com Exterior para destinatário Contribuinte de ICMS", 55, nullptr,
     [](D d, C, No) { return Ide(d, "idDest") == "3" && d.Texto("n:dest/n:indIEDest") != "9"; }},
    {769, "Rejeição: NF-e deve possuir o grupo de Formas de Pagamento", 55, nullptr,
     [](D d, C, No) { return V4(d) && !d.Tem("n:pag/n:detPag"); }},
    {768, "Rejeição: NF-e não deve possuir o grupo de Formas de Pagamento", 55, nullptr,
     [](D d, C, No) { return !V4(d) && d.Tem("n:pag"); }},
    {864,
     "Rejeição: NF-e com indicativo de Operação presencial, fora do estabelecimento e não informada NF referenciada",
     55, nullptr, [](D d, C, No) { return V4(d) && Ide(d, "indPres") == "5" && !d.Tem("n:ide/n:NFref"); }},
    {868, "Rejeição: Grupos Veiculo Transporte e Reboque não devem ser informados", 55, nullptr,
     [](D d, C, No) {
       // Vehicle fields count when they have content and trailers by presence. Internal operations
       // and notes before layout 4.00 may carry both groups.
       return V4(d) && Ide(d, "idDest") == "2" &&
              (!d.Vazio("n:transp/n:veicTransp/n:placa") || !d.Vazio("n:transp/n:veicTransp/n:UF") ||
               !d.Vazio("n:transp/n:veicTransp/n:RNTC") || d.Tem("n:transp/n:reboque"));
     }},
    // The billing of a normal or complementary note, filled or not.
    {895, "Rejeição: Valor do Desconto da Fatura maior que Valor Original da Fatura", 55, nullptr,
     [](D d, C, No) {
       return V4(d) && NormalOuComplementar(d) && d.Valor("n:cobr/n:fat/n:vOrig") < d.Valor("n:cobr/n:fat/n:vDesc");
     }},
    {896, "Rejeição: Valor Liquido da Fatura difere do Valor Original menos o Valor do Desconto", 55, nullptr,
     [](D d, C, No) {
       // The comparison is exact, with no tolerance: an original value of 100.00 and a discount of
       // 10.00 require a vLiq of 90.00, and 89.99 fires.
       return V4(d) && NormalOuComplementar(d) &&
              d.Valor("n:cobr/n:fat/n:vLiq") != d.Valor("n:cobr/n:fat/n:vOrig") - d.Valor("n:cobr/n:fat/n:vDesc");
     }},
    {857, "Rejeição: Número da parcela inválido ou não informado", 55, "n:cobr/n:dup",
     [](D d, C, No e) { return V4(d) && NormalOuComplementar(d) && d.Texto("n:nDup", e).empty(); }},
    {894, "Rejeição: Data de vencimento da parcela não informada ou menor que Data de Emissão", 55, "n:cobr/n:dup",
     [](D d, C, No e) { return V4(d) && NormalOuComplementar(d) && d.Texto("n:dVenc", e) < Ide(d, "dhEmi").substr(0, 10); }},
    {867, "Rejeição: Data de vencimento da parcela não informada ou menor que a Data de vencimento da parcela anterior",
     55, "n:cobr/n:dup",
     [](D d, C, No e) {
       // On a reverse axis [1] is the nearest node, so this is the installment just before, not
       // the first of the list. The first installment has no predecessor and is compared with the
       // day of issue, cut to ten characters so that it compares as text with dVenc.
       const std::string anterior = d.Tem("preceding-sibling::n:dup", e)
                                        ? d.Texto("preceding-sibling::n:dup[1]/n:dVenc", e)
                                        : Ide(d, "dhEmi").substr(0, 10);
       // Equal dates pass. An empty dVenc sorts before any date, so a missing due date fires as
       // well.
       return V4(d) && NormalOuComplementar(d) && d.Texto("n:dVenc", e) < anterior;
     }},
    {872, "Rejeição: Soma do valor das parcelas difere do Valor Líquido da Fatura", 55, nullptr,
     [](D d, C, No) {
       // Without installments there is nothing to add up, and a bill paid at once must not be
       // rejected for a sum of zero.
       if (!V4(d) || !NormalOuComplementar(d) || !d.Tem("n:cobr/n:dup")) return false;
       const Currency s = d.Soma("n:cobr/n:dup/n:vDup"), liq = d.Valor("n:cobr/n:fat/n:vLiq");
       // The sum is held to two floors: the stated net value when there is one, and the original
       // value less the discount. With 100.00 less 10.00 and a vLiq of 90.00, installments adding
       // up to 89.99 fire on both.
       return (liq > 0 && s < liq) || s < d.Valor("n:cobr/n:fat/n:vOrig") - d.Valor("n:cobr/n:fat/n:vDesc");
     }},

    // ---- those who may download the note ----
    {325, "Rejeição: CPF autorizado para download inválido", 0, "n:autXML",
     [](D d, C, No e) { return d.Tem("n:CPF", e) && !DFeUtil::ValidarCPF(d.Texto("n:CPF", e)); }},
    {323, "Rejeição: CNPJ autorizado para download inválido", 0, "n:autXML",
     [](D d, C, No e) { return d.Tem("n:CNPJ", e) && !DFeUtil::ValidarCNPJ(d.Texto("n:CNPJ", e)); }},

    // ---- every item ----
    {777, "Rejeição: Obrigatória a informação do NCM completo", 0, "n:det",
     [](D d, C, No e) { return !Servico(d, e) && d.Texto("n:prod/n:NCM", e).size() < 8; }},
    // The CFOP's first digit: entry (1, 2, 3) or exit (5, 6, 7), within the state, to another or abroad.
    {518, "Rejeição: CFOP de entrada para NF-e de saída", 0, "n:det",
     [](D d, C, No e) { return Ide(d, "tpNF") == "1" && Um(Cfop(d, e).substr(0, 1), {"1", "2", "3"}); }},
    {519, "Rejeição: CFOP de saída para NF-e de entrada", 0, "n:det",
     [](D d, C, No e) { return Ide(d, "tpNF") == "0" && Um(Cfop(d, e).substr(0, 1), {"5", "6", "7"}); }},
    {520, "Rejeição: CFOP de Operação com Exterior e UF destinatário difere de EX", 55, "n:det",
     [](D d, C, No e) {
       // The first digit alone tells an operation abroad, 3 for entry and 7 for exit. Rule 731
       // tests the same digits against idDest, so the two need to keep the same pair.
       return Um(Cfop(d, e).substr(0, 1), {"3", "7"}) && d.Texto("n:dest/n:enderDest/n:UF") != "EX";
     }},
    {731, "Rejeição: CFOP de operação com Exterior e idDest <> 3", 0, "n:det",
     [](D d, C, No e) { return Um(Cfop(d, e).substr(0, 1), {"3", "7"}) && Ide(d, "idDest") != "3"; }},
    {732, "Rejeição: CFOP de operação interestadual e idDest <> 2", 0, "n:det",
     [](D d, C, No e) { return Um(Cfop(d, e).substr(0, 1), {"2", "6"}) && Ide(d, "idDest") != "2"; }},
    {733, "Rejeição: CFOP de operação interna e idDest <> 1", 0, "n:det",
     [](D d, C, No e) { return Um(Cfop(d, e).substr(0, 1), {"1", "5"}) && Ide(d, "idDest") != "1"; }},
    {383, "Rejeição: NFC-e Item com CSOSN indevido", 65, "n:det",
     [](D d, C, No e) { return Um(CSOSN(d, e), {"101", "201", "202", "203"}); }},
    {766, "Rejeição: NFC-e Item com CST indevido", 65, "n:det",
     [](D d, C, No e) { return Um(CST(d, e), {"10", "30", "50", "51", "70"}); }},
    {725, "Rejeição: NFC-e com CFOP inválido", 65, "n:det",
     [](D d, C, No e) {
       // A closed list: a CFOP outside it is refused, so a newly admitted code has to be added
       // here.
       return !Um(Digitos(Cfop(d, e)), {"5101", "5102", "5103", "5104", "5115", "5405", "5656", "5667", "5933", "5949"});
     }},
    {774, "Rejeição: NFC-e com indicador de item não participante do total", 65, "n:det",
     [](D d, C, No e) { return d.Texto("n:prod/n:indTot", e) == "0"; }},
    {736, "Rejeição: NFC-e com grupo de Veículos novos", 65, "n:det",
     [](D d, C, No e) { return !d.Texto("n:prod/n:veicProd/n:chassi", e).empty(); }},
    {737, "Rejeição: NFC-e com grupo de Medicamentos", 65, "n:det", [](D d, C, No e) { return d.Tem("n:prod/n:med", e); }},
    {738, "Rejeição: NFC-e com grupo de Armamentos", 65, "n:det", [](D d, C, No e) { return d.Tem("n:prod/n:arma", e); }},
    {348, "Rejeição: NFC-e com grupo RECOPI", 65, "n:det",
     [](D d, C, No e) { return !d.Texto("n:prod/n:nRECOPI", e).empty(); }},
    {740, "Rejeição: NFC-e com CST 51-Diferimento", 65, "n:det", [](D d, C, No e) { return CST(d, e) == "51"; }},
    {741, "Rejeição: NFC-e com Partilha de ICMS entre UF", 65, "n:det",
     [](D d, C, No e) { return d.Tem("n:imposto/n:ICMS/n:ICMSPart", e); }},
    {742, "Rejeição: NFC-e com grupo do IPI", 65, "n:det",
     [](D d, C, No e) {
       const char* i = "n:imposto/n:IPI";
       auto p = [i](const char* c) { return std::string(i) + c; };
       // The star covers both IPITrib and IPINT, the two groups IPI can hold. Amounts are tested
       // as different from zero, so a group written with zeros and no cEnq passes.
       return !d.Texto(p("/n:cEnq").c_str(), e).empty() || d.Valor(p("/*/n:vBC").c_str(), e) != 0 ||
              d.Valor(p("/*/n:qUnid").c_str(), e) != 0 || d.Valor(p("/*/n:vUnid").c_str(), e) != 0 ||
              d.Valor(p("/*/n:pIPI").c_str(), e) != 0 || d.Valor(p("/*/n:vIPI").c_str(), e) != 0;
     }},
    {743, "Rejeição: NFC-e com grupo do II", 65, "n:det",
     [](D d, C, No e) {
       // Besides the amounts of the import tax, a CFOP of entry from abroad is taken as proof of
       // import by itself.
       return d.Valor("n:imposto/n:II/n:vBC", e) > 0 || d.Valor("n:imposto/n:II/n:vDespAdu", e) > 0 ||
              d.Valor("n:imposto/n:II/n:vII", e) > 0 || d.Valor("n:imposto/n:II/n:vIOF", e) > 0 ||
              Cfop(d, e).starts_with("3");
     }},
    {746, "Rejeição: NFC-e com grupo do PIS-ST", 65, "n:det",
     [](D d, C, No e) {
       // The base and rate fields as well as the quantity fields are read, since the tax can be
       // computed either way. A group in which these are zero passes.
       for (const char* c : {"n:vBC", "n:pPIS", "n:qBCProd", "n:vAliqProd", "n:vPIS"})
         if (d.Valor((std::string("n:imposto/n:PISST/") + c).c_str(), e) > 0) return true;
       return false;
     }},
    {749, "Rejeição: NFC-e com grupo da COFINS-ST", 65, "n:det",
     [](D d, C, No e) {
       // The same test as rule 746 on the names of the COFINS-ST; a change to one usually belongs
       // in both.
       for (const char* c : {"n:vBC", "n:pCOFINS", "n:qBCProd", "n:vAliqProd", "n:vCOFINS"})
         if (d.Valor((std::string("n:imposto/n:COFINSST/") + c).c_str(), e) > 0) return true;
       return false;
     }},
    {856, "Rejeição: Campo valor de partida não preenchido para produto GLP", 55, "n:det",
     [](D d, C, No e) { return V4(d) && GLP(d, e) && d.Valor("n:prod/n:comb/n:vPart", e) <= 0; }},
    {745, "Rejeição: NF-e sem grupo do PIS", 55, "n:det",
     [](D d, C, No e) {
       // Notes with finNFe 5 or 6 and those with tpOperGov 2 are excused from the group. Rule 748
       // repeats the exemptions for the COFINS, so keep the two conditions alike.
       return !Um(Ide(d, "finNFe"), {"5", "6"}) && d.Texto("n:ide/n:gCompraGov/n:tpOperGov") != "2" &&
              !d.Tem("n:imposto/n:PIS", e);
     }},
    {748, "Rejeição: NF-e sem grupo da COFINS", 55, "n:det",
     [](D d, C, No e) {
       return !Um(Ide(d, "finNFe"), {"5", "6"}) && d.Texto("n:ide/n:gCompraGov/n:tpOperGov") != "2" &&
              !d.Tem("n:imposto/n:COFINS", e);
     }},
    {629, "Rejeição: Valor do Produto difere do produto Valor Unitário de Comercialização e Quantidade Comercial", 0,
     "n:det",
     [](D d, C, No e) {
       // Calculated in double with a tolerance of one cent, because the multiplied value has more
       // decimals than vProd. 3 units at 3.3333 give 9.9999, which accepts 10.00; a vProd of 10.02
       // is off by 0.0201 and fires. Notes with another finNFe are not checked.
       return Ide(d, "finNFe") == "1" && Difere(d.Numero("n:prod/n:vUnCom", e) * d.Numero("n:prod/n:qCom", e),
                                                 d.Numero("n:prod/n:vProd", e), 0.01);
     }},
    {630, "Rejeição: Valor do Produto difere do produto Valor Unitário de Tributação e Quantidade Tributável", 0,
     "n:det",
     [](D d, C, No e) {
       // The same vProd must also agree with the taxable unit: 2 boxes at 30.00 and 24 bottles at
       // 2.50 both give 60.00.
       return Ide(d, "finNFe") == "1" && Difere(d.Numero("n:prod/n:vUnTrib", e) * d.Numero("n:prod/n:qTrib", e),
                                                 d.Numero("n:prod/n:vProd", e), 0.01);
     }},
    {528, "Rejeição: Valor do ICMS difere do produto BC e Alíquota", 0, "n:det",
     [](D d, C, No e) {
       // The listed CSTs charge ICMS as base times rate: 200.00 at 18 gives 36.00, and a vICMS of
       // 36.01 is still within the cent allowed. pICMS is a percentage, hence the division by 100.
       // Items with ICMSPart are skipped, since their ICMS is shared between two UFs.
       return Ide(d, "finNFe") == "1" && Um(CST(d, e), {"00", "10", "20", "70"}) && !d.Tem("n:imposto/n:ICMS/n:ICMSPart", e) &&
              Difere(d.Numero("n:imposto/n:ICMS/*/n:vBC", e) * d.Numero("n:imposto/n:ICMS/*/n:pICMS", e) / 100,
                     d.Numero("n:imposto/n:ICMS/*/n:vICMS", e), 0.01);
     }},
    {625, "Rejeição: Inscrição SUFRAMA deve ser informada na venda com isenção para ZFM", 0, "n:det",
     [](D d, C, No e) { return d.Texto("n:imposto/n:ICMS/*/n:motDesICMS", e) == "7" && d.Texto("n:dest/n:ISUF").empty(); }},
    {530, "Rejeição: Operação com tributação de ISSQN sem informar a Inscrição Municipal", 0, "n:det",
     [](D d, C, No e) {
       const char* i = "n:imposto/n:ISSQN/n:";
       auto p = [i](const char* c) { return std::string(i) + c; };
       // Any sign of ISSQN on the item, an amount, a municipality or a service code, demands the
       // issuer's municipal registration. An item with no such data passes, and so does a whole
       // note whose issuer gives the IM.
       return d.Texto("n:emit/n:IM").empty() &&
              (d.Valor(p("vBC").c_str(), e) > 0 || d.Valor(p("vAliq").c_str(), e) > 0 ||
               d.Valor(p("vISSQN").c_str(), e) > 0 || d.Inteiro(p("cMunFG").c_str(), e) > 0 ||
               !d.Vazio(p("cListServ").c_str(), e));
     }},
    {287, "Rejeição: Código Município do FG - ISSQN: dígito inválido", 0, "n:det",
     [](D d, C, No e) {
       // A code of zero means the item gives none, and the test before the validation keeps goods,
       // which have no ISSQN, from being rejected.
       const long long m = d.Inteiro("n:imposto/n:ISSQN/n:cMunFG", e);
       return m > 0 && !DFeUtil::ValidarMunicipio(static_cast<int>(m));
     }},
    {611, "Rejeição: GTIN (cEAN) inválido", 0, "n:det",
     [](D d, C, No e) {
       const std::string g = d.Texto("n:prod/n:cEAN", e);
       // Rule 611 judges the code itself and rule 882 its prefix, so one bad GTIN may raise both.
       // Rules 612 and 884 do the same for cEANTrib.
       return V4(d) && !SemGTIN(g) && !DFeUtil::ValidarGTIN(g);
     }},
    {882, "Rejeição: GTIN (cEAN) com prefixo inválido", 0, "n:det",
     [](D d, C, No e) {
       const std::string g = d.Texto("n:prod/n:cEAN", e);
       return V4(d) && !SemGTIN(g) && !DFeUtil::ValidarPrefixoGTIN(g);
     }},
    {885, "Rejeição: GTIN informado, mas não informado o GTIN da unidade tributável", 0, "n:det",
     [](D d, C, No e) {
       // One half of a pair with rule 886: the two GTINs are given together or not at all. "SEM
       // GTIN" counts as not given, so a cEAN with a code beside a cEANTrib of "SEM GTIN" fires
       // here.
       return V4(d) && !SemGTIN(d.Texto("n:prod/n:cEAN", e)) && SemGTIN(d.Texto("n:prod/n:cEANTrib", e));
     }},
    {612, "Rejeição: GTIN da unidade tributável (cEANTrib) inválido", 0, "n:det",
     [](D d, C, No e) {
       const std::string g = d.Texto("n:prod/n:cEANTrib", e);
       return V4(d) && !SemGTIN(g) && !DFeUtil::ValidarGTIN(g);
     }},
    {884, "Rejeição: GTIN da unidade tributável (cEANTrib) com prefixo inválido", 0, "n:det",
     [](D d, C, No e) {
       const std::string g = d.Texto("n:prod/n:cEANTrib", e);
       return V4(d) && !SemGTIN(g) && !DFeUtil::ValidarPrefixoGTIN(g);
     }},
    {886, "Rejeição: GTIN da unidade tributável informado, mas não informado o GTIN", 0, "n:det",
     [](D d, C, No e) {
       return V4(d) && !SemGTIN(d.Texto("n:prod/n:cEANTrib", e)) && SemGTIN(d.Texto("n:prod/n:cEAN", e));
     }},
    {889, "Rejeição: Obrigatória a informação do GTIN para o produto", 0, "n:det",
     [](D d, C, No e) { return V4(d) && d.Texto("n:prod/n:cEAN", e).empty(); }},
    {879, "Rejeição: Informado item Produzido em Escala NÃO Relevante e não informado CNPJ do Fabricante", 0, "n:det",
     [](D d, C, No e) {
       // Only an explicit "N" demands the manufacturer's CNPJ; an item without indEscala passes.
       return V4(d) && d.Texto("n:prod/n:indEscala", e) == "N" && d.Texto("n:prod/n:CNPJFab", e).empty();
     }},
    {489, "Rejeição: CNPJFab informado inválido (DV ou zeros)", 0, "n:det",
     [](D d, C, No e) {
       const std::string c = d.Texto("n:prod/n:CNPJFab", e);
       return V4(d) && !c.empty() && !DFeUtil::ValidarCNPJ(c);
     }},
    {854, "Rejeição: Unidade Tributável (tag:uTrib) incompatível com produto informado", 0, "n:det",
     [](D d, C, No e) { return V4(d) && GLP(d, e) && qv::text::Maiusculas(d.Texto("n:prod/n:uTrib", e)) != "KG"; }},
    {877, "Rejeição: Data de fabricação maior que a data de processamento", 0, "n:det",
     [](D d, C, No e) {
       // Goes through the batches of the item and stops at the first one made after the day of
       // issue. The time is cut from dhEmi so that a batch made on that same day compares as equal
       // and passes. An item with no rastro has nothing to test.
       for (No r : d.Nos("n:prod/n:rastro", e))
         if (V4(d) && d.Texto("n:dFab", r) > Ide(d, "dhEmi").substr(0, 10)) return true;
       return false;
     }},
    {870, "Rejeição: Data de validade incompatível com data de fabricação", 0, "n:det",
     [](D d, C, No e) {
       for (No r : d.Nos("n:prod/n:rastro", e))
         if (V4(d) && d.Texto("n:dFab", r) > d.Texto("n:dVal", r)) return true;
       return false;
     }},
    {873, "Rejeição: Operação com medicamentos e não informado os campos de rastreabilidade", 0, "n:det",
     [](D d, C, No e) {
       // The CFOPs excused from tracing. Being static, the set is built once, on the first item
       // judged, and only read afterwards.
       static const std::set<std::string> semRastro = {"5922", "6922", "5118", "6118", "5119", "6119", "5120", "6120"};
       // Every condition must hold: a medicine with an ANVISA code, no batch, a normal exit note,
       // a sale not made by internet or telephone (indPres 2 or 3) and a CFOP outside the list.
       // Relaxing one widens the rejection.
       return V4(d) && d.Tem("n:prod/n:med[n:cProdANVISA!='']", e) && !d.Tem("n:prod/n:rastro", e) &&
              Ide(d, "finNFe") == "1" && !Um(Ide(d, "indPres"), {"2", "3"}) && !semRastro.count(Digitos(Cfop(d, e))) &&
              Ide(d, "tpNF") == "1";
     }},
    {461,
     "Rejeição: Informado campos de percentual de GLP e/ou GLGNn e/ou GLGNi para produto diferente de GLP", 0, "n:det",
     [](D d, C, No e) {
       // Rules 461 and 855 split on GLP: here another product must leave the three shares at zero,
       // and there LPG must fill them.
       return V4(d) && !GLP(d, e) &&
              (d.Valor("n:prod/n:comb/n:pGLP", e) > 0 || d.Valor("n:prod/n:comb/n:pGNn", e) > 0 ||
               d.Valor("n:prod/n:comb/n:pGNi", e) > 0);
     }},
    {855, "Rejeição: Somatório percentuais de GLP derivado do petróleo, GLGNn e GLGNi diferente de 100", 0, "n:det",
     [](D d, C, No e) {
       // The comparison is exact in Currency, without the noise of binary fractions: 60 + 30 + 10
       // passes and 33.33 three times, 99.99, fires. LPG with no share filled in adds up to zero
       // and fires too.
       return V4(d) && GLP(d, e) &&
              d.Valor("n:prod/n:comb/n:pGLP", e) + d.Valor("n:prod/n:comb/n:pGNn", e) +
                      d.Valor("n:prod/n:comb/n:pGNi", e) != Currency::FromInt(100);
     }},
    {321, "Rejeição: NF-e de devolução de mercadoria não possui documento fiscal referenciado", 55, "n:det",
     [](D d, C, No e) {
       // The reference may be given for the note, in NFref, or for the item, in DFeReferenciado;
       // either satisfies the rule. That is why it runs per item: on a note without NFref one item
       // may pass and the next one fail. The listed CFOPs need no reference.
       return Ide(d, "finNFe") == "4" && !d.Tem("n:ide/n:NFref") && d.Vazio("n:DFeReferenciado/n:chaveAcesso", e) &&
              !Um(Digitos(Cfop(d, e)), {"1201", "1202", "1410", "1411", "5921", "6921"});
     }},

    // ---- interstate to the same state ----
    {772, "Rejeição: Operação Interestadual e UF de destino igual à UF do emitente", 0, nullptr,
     [](D d, C, No) {
       // Fires when the recipient and the delivery place are both in the issuer's UF although the
       // note calls itself interstate. A transfer to the issuer's own document is excused, and so
       // is fuel consumed in another UF.
       return !OutraUFConsumo(d) && Ide(d, "idDest") == "2" && d.Texto("n:dest/n:enderDest/n:UF") == EmitUF(d) &&
              DocumentoDe(d, "n:dest") != DocumentoDe(d, "n:emit") && d.Texto("n:entrega/n:UF") == EmitUF(d);
     }},

    // ---- the totals against the items ----
    {531, "Rejeição: Total da BC ICMS difere do somatório dos itens", 0, nullptr,
     [](D d, C, No) { return SomaTotal(d, "n:imposto/n:ICMS/*/n:vBC") != Tot(d, "vBC"); }},
    {532, "Rejeição: Total do ICMS difere do somatório dos itens", 0, nullptr,
     [](D d, C, No) { return SomaTotal(d, "n:imposto/n:ICMS/*/n:vICMS") != Tot(d, "vICMS"); }},
    {795, "Rejeição: Total do ICMS desonerado difere do somatório dos itens", 0, nullptr,
     [](D d, C, No) { return SomaItens(d, "n:imposto/n:ICMS/*/n:vICMSDeson") != Tot(d, "vICMSDeson"); }},
    {533, "Rejeição: Total da BC ICMS-ST difere do somatório dos itens", 0, nullptr,
     [](D d, C, No) { return SomaTotal(d, "n:imposto/n:ICMS/*/n:vBCST") != Tot(d, "vBCST"); }},
    {534, "Rejeição: Total do ICMS-ST difere do somatório dos itens", 0, nullptr,
     [](D d, C, No) { return SomaTotal(d, "n:imposto/n:ICMS/*/n:vICMSST") != Tot(d, "vST"); }},
    {564, "Rejeição: Total do Produto / Serviço difere do somatório dos itens", 0, nullptr,
     [](D d, C, No) { return Difere(SomaProd(d), Tot(d, "vProd"), 0.009); }},
    {535, "Rejeição: Total do Frete difere do somatório dos itens", 0, nullptr,
     [](D d, C, No) { return SomaItens(d, "n:prod/n:vFrete") != Tot(d, "vFrete"); }},
    {536, "Rejeição: Total do Seguro difere do somatório dos itens", 0, nullptr,
     [](D d, C, No) { return SomaItens(d, "n:prod/n:vSeg") != Tot(d, "vSeg"); }},
    {537, "Rejeição: Total do Desconto difere do somatório dos itens", 0, nullptr,
     [](D d, C, No) { return SomaItens(d, "n:prod/n:vDesc") != Tot(d, "vDesc"); }},
    {601, "Rejeição: Total do II difere do somatório dos itens", 0, nullptr,
     [](D d, C, No) { return SomaItens(d, "n:imposto/n:II/n:vII") != Tot(d, "vII"); }},
    {538, "Rejeição: Total do IPI difere do somatório dos itens", 0, nullptr,
     [](D d, C, No) { return SomaItens(d, "n:imposto/n:IPI/n:IPITrib/n:vIPI") != Tot(d, "vIPI"); }},
    {602, "Rejeição: Total do PIS difere do somatório dos itens sujeitos ao ICMS", 0, nullptr,
     [](D d, C, No) {
       // kServico opens with a parenthesis, so "not" before it gives the XPath not(...), the
       // goods. Rule 608 sums the services with the plain filter. An item falls on one side or the
       // other, so its PIS is held to one of the two totals.
       return SomaItens(d, "n:imposto/n:PIS/*/n:vPIS", (std::string("not") + kServico).c_str()) != Tot(d, "vPIS");
     }},
    {603, "Rejeição: Total da COFINS difere do somatório dos itens sujeitos ao ICMS", 0, nullptr,
     [](D d, C, No) {
       // Goods here and services in rule 609, the same split as for the PIS. Both compare exactly,
       // without the tolerance rule 564 allows.
       return SomaItens(d, "n:imposto/n:COFINS/*/n:vCOFINS", (std::string("not") + kServico).c_str()) !=
              Tot(d, "vCOFINS");
     }},
    {604, "Rejeição: Total do vOutro difere do somatório dos itens", 0, nullptr,
     [](D d, C, No) { return SomaItens(d, "n:prod/n:vOutro") != Tot(d, "vOutro"); }},
    {608, "Rejeição: Total do PIS difere do somatório dos itens sujeitos ao ISSQN", 0, nullptr,
     [](D d, C, No) {
       // The services' PIS is compared with the ISSQN total and not with ICMSTot, where rule 602
       // looks for that of the goods.
       return SomaItens(d, "n:imposto/n:PIS/*/n:vPIS", kServico) != d.Valor("n:total/n:ISSQNtot/n:vPIS");
     }},
    {609, "Rejeição: Total da COFINS difere do somatório dos itens sujeitos ao ISSQN", 0, nullptr,
     [](D d, C, No) {
       // The COFINS of the services, also held to ISSQNtot. Changing kServico moves items between
       // this rule and rule 603.
       return SomaItens(d, "n:imposto/n:COFINS/*/n:vCOFINS", kServico) != d.Valor("n:total/n:ISSQNtot/n:vCOFINS");
     }},
    {861, "Rejeição: Total do FCP difere do somatório dos itens", 0, nullptr,
     [](D d, C, No) { return SomaTotal(d, "n:imposto/n:ICMS/*/n:vFCP") != Tot(d, "vFCP"); }},
    {862, "Rejeição: Total do FCP ST difere do somatório dos itens", 55, nullptr,
     [](D d, C, No) { return SomaTotal(d, "n:imposto/n:ICMS/*/n:vFCPST") != Tot(d, "vFCPST"); }},
    {859, "Rejeição: Total do FCP retido anteriormente por Substituição Tributária difere do somatório dos itens", 55,
     nullptr, [](D d, C, No) { return SomaTotal(d, "n:imposto/n:ICMS/*/n:vFCPSTRet") != Tot(d, "vFCPSTRet"); }},
    {863, "Rejeição: Total do IPI devolvido difere do somatório dos itens", 55, nullptr,
     [](D d, C, No) { return SomaItens(d, "n:impostoDevol/n:IPI/n:vIPIDevol") != Tot(d, "vIPIDevol"); }},
    {610, "Rejeição: Total da NF difere do somatório dos Valores compõe o valor Total da NF.", 0, nullptr,
     [](D d, C, No) {
       // Imports are not held to the sum that TotalComposto makes.
       if (Importacao(d)) return false;
       const Currency n = TotalComposto(d), vNF = Tot(d, "vNF");
       // Two totals are accepted, with the relieved ICMS taken off or left in, and the rule fires
       // when vNF matches neither. Goods of 100.00 with 10.00 relieved accept 90.00 and 100.00,
       // and 95.00 fires. TotalComposto has already subtracted it, so adding it back once gives
       // the second figure.
       return Difere(n, vNF, 0.009) && Difere(n + SomaItens(d, "n:imposto/n:ICMS/*/n:vICMSDeson"), vNF, 0.009);
     }},
    {685, "Rejeição: Total do Valor Aproximado dos Tributos difere do somatório dos itens", 0, nullptr,
     [](D d, C, No) { return SomaItens(d, "n:imposto/n:vTotTrib") != Tot(d, "vTotTrib"); }},

    // ---- the payments ----
    {767, "Rejeição: NFC-e com somatório dos pagamentos diferente do total da Nota Fiscal", 65, nullptr,
     [](D d, C, No) { return !V4(d) && Pagos(d) != Tot(d, "vNF"); }},
    {899, "Rejeição: Informado incorretamente o campo meio de pagamento", 65, nullptr,
     [](D d, C, No) { return V4(d) && NormalOuComplementar(d) && d.Tem("n:pag/n:detPag[n:tPag='90']"); }},
    {865, "Rejeição: Total dos pagamentos menor que o total da nota", 65, nullptr,
     [](D d, C, No) { return V4(d) && NormalOuComplementar(d) && Tot(d, "vNF") > Pagos(d); }},
    {866, "Rejeição: Ausência de troco quando o valor dos pagamentos informados for maior que o total da nota", 0,
     nullptr,
     [](D d, C, No) {
       // An excess in the payments needs change to explain it. 100.00 paid for a note of 90.00
       // with no vTroco fires; with change given, rule 869 checks its amount.
       return V4(d) && NormalOuComplementar(d) && d.Valor("n:pag/n:vTroco") == 0 && Pagos(d) > Tot(d, "vNF");
     }},
    {869, "Rejeição: Valor do troco incorreto", 0, nullptr,
     [](D d, C, No) {
       const Currency troco = d.Valor("n:pag/n:vTroco");
       // Payments less change must give the note's total exactly: 100.00 paid and 10.00 of change
       // fit a note of 90.00. Change of zero is left to rule 866, so one mistake is not reported
       // twice.
       return V4(d) && NormalOuComplementar(d) && troco > 0 && Tot(d, "vNF") != Pagos(d) - troco;
     }},
    {871, "Rejeição: O campo Meio de Pagamento deve ser preenchido com a opção Sem Pagamento", 0, "n:pag/n:detPag",
     [](D d, C, No e) { return V4(d) && Ide(d, "finNFe") == "4" && d.Texto("n:tPag", e) != "90"; }},
};

// These cannot be judged from the document alone, so an entry has no predicate: its third text
// names the records that would be needed. A rule that becomes checkable from the XML belongs in
// kRegras instead.
const std::vector<RegraDeCadastro> kDeCadastro = {
    {204, "Rejeição: Duplicidade de NF-e", "as notas que a autoridade já recebeu"},
    {539, "Rejeição: Duplicidade de NF-e, com diferença na Chave de Acesso", "as notas que a autoridade já recebeu"},
    {230, "Rejeição: IE do emitente não cadastrada", "o cadastro de contribuintes do ICMS da UF"},
    {231, "Rejeição: IE do emitente não vinculada ao CNPJ", "o cadastro de contribuintes do ICMS da UF"},
    {233, "Rejeição: IE do destinatário não cadastrada", "o cadastro de contribuintes do ICMS da UF"},
    {234, "Rejeição: IE do destinatário não vinculada ao CNPJ", "o cadastro de contribuintes do ICMS da UF"},
    {301, "Uso Denegado: Irregularidade fiscal do emitente", "a situação fiscal dos contribuintes"},
    {302, "Uso Denegado: Irregularidade fiscal do destinatário", "a situação fiscal dos contribuintes"},
    {303, "Uso Denegado: Destinatário não habilitado a operar na UF", "a situação fiscal dos contribuintes"},
    {694, "Rejeição: Não informado o grupo de ICMS para a UF de destino",
     "a tabela de CFOP da autoridade (os CFOP de retorno e de remessa que a regra dispensa)"},
};

}  // namespace tabela_nfe

// The layout's rules, then the reform's (Nota Técnica 2025.002-RTC) and the Simples Nacional's in it (Nota
// Técnica 2026.005), as the authority applies them.
const std::vector<Regra>& RegrasNFe() {
  // Built once, on the first call, and the language makes that safe between threads. kRegras is
  // initialised at program start, so a call made while another unit's globals are still being set
  // up could copy it before it is filled.
  static const std::vector<Regra> t = [] {
    std::vector<Regra> r = tabela_nfe::kRegras;
    // The tables are copied in and appended, so the order here is the order callers see: layout,
    // reform, Simples Nacional. A code present in two tables stays twice.
    const auto& reforma = RegrasIbsCbsNFe();
    r.insert(r.end(), reforma.begin(), reforma.end());
    const auto& simples = RegrasSimplesNFe();
    r.insert(r.end(), simples.begin(), simples.end());
    return r;
  }();
  // The reference stays valid for the rest of the program, so callers can hold it without copying
  // the table.
  return t;
}
const std::vector<RegraDeCadastro>& RegrasNFeDeCadastro() { return tabela_nfe::kDeCadastro; }

}  // namespace dfe::regras
