// The NF-e and NFC-e authority's rules of the IBS, the CBS and the IS (Nota Técnica 2025.002-RTC v1.34,
// its section 7 and its timetable), rows of the NF-e's table (RegrasNFe) after the layout's: the items'
// groups by their CST's and classification's indicators, each sphere's rate by the year, its reduction
// (only where the rate is above zero), deferral and value, the presumed credits by their table, the
// government purchase, and the totals against the items. The CSTs, classifications and presumed credits
// are the official tables the program ships (data/cst-ibscbs.csv, data/cclasstrib.csv,
// data/ccredpres.csv), compiled in. The rules the note leaves to a "future implementation", and those its
// version 1.34 disabled (UB26-15, UB45-15, UB64-15), are not applied, as the authorities do not apply
// them.
#include "engines/regras/RegrasIbsCbsNFe.h"

#include "engines/regras/RegrasIbsCbs.h"
#include "engines/regras/RegrasSimplesNFe.h"

#include "engines/regras/RegrasApoio.h"
#include "platform/data/Currency.h"

#include <string>
#include <vector>

namespace dfe::regras {

using qv::data::Currency;
using namespace apoio;

namespace tabela_ibscbs {

// The table's paths are built as texts.
std::vector<No> Nos(D d, const std::string& caminho, No em = nullptr) { return d.Nos(caminho.c_str(), em); }
// These wrappers keep the names of the Documento methods but take std::string, so a path can be
// joined from a prefix and a field. Without `em` the paths here start at n:ide, n:det or n:total;
// with an item they start at its children, such as n:imposto.
bool Tem(D d, const std::string& caminho, No em = nullptr) { return d.Tem(caminho.c_str(), em); }
std::string Texto(D d, const std::string& caminho, No em = nullptr) { return d.Texto(caminho.c_str(), em); }
Currency Valor(D d, const std::string& caminho, No em = nullptr) { return d.Valor(caminho.c_str(), em); }
// Adds up the values of all nodes the path matches, which is how Itens gets one sum over the
// items.
Currency Soma(D d, const std::string& caminho, No em = nullptr) { return d.Soma(caminho.c_str(), em); }

// ---- what the conditions read ----

std::string Modelo(D d) { return Ide(d, "mod"); }
// True as soon as one item has the group. The comparisons of totals start with it, so a note
// without IBS and CBS is not measured against sums that do not concern it.
bool TemIbsCbs(D d) { return Tem(d, "n:det/n:imposto/n:IBSCBS"); }
bool CompraGov(D d) { return Tem(d, "n:ide/n:gCompraGov"); }

// An item's group (its imposto/IBSCBS), read by the rules every layout's group shares.
inline constexpr char kDoItem[] = "n:imposto/n:IBSCBS";
// Turns a condition over a Grupo into a function a row can hold, with its extra arguments fixed at
// compile time. The path is a named constant because a string literal cannot be a template
// argument. F arrives as a function pointer, so default arguments are lost: that is why
// AliquotaInvalida's rows spell out the final false. An item without IBSCBS gives false.
template <auto F, auto... A>
constexpr auto NoItem = ibscbs::NoGrupo<kDoItem, F, A...>;
using P = ibscbs::Parte;
using M = ibscbs::Mono;

bool NaoPermitida(const ibscbs::Grupo& x) {
  // The classification's row lists the two models under separate names, so one may be allowed in
  // model 55 and refused in 65. Any model but 65 is looked up as "NFe".
  return ibscbs::ClassificacaoNaoPermitida(x, Modelo(x.d) == "65" ? "NFCe" : "NFe");
}

// UB56-10, exception 2: a CBS rate of zero where the item's goods are none of those the rule lists (arms,
// tobacco, alcoholic drinks, passenger cars, perfumery but 3303 to 3307) and issuer and recipient are in
// the same incentive area: both in the Zona Franca de Manaus (the states of AC, AM, RO and RR, and Macapá
// and Santana in AP), or both in one Área de Livre Comércio, as the rule's table pairs their
// municipalities.
bool NcmDaAreaIncentivada(const std::string& ncm) {
  // Searching backwards from position 0 can match only at the start, so this is a prefix test:
  // "2402" begins with "24", while "8424" does not.
  const auto comeca = [&](const char* p) { return ncm.rfind(p, 0) == 0; };
  // Chapters 93 and 24 are out as a whole, but of chapter 87 only heading 8703, so an NCM starting
  // with 8704 goes on to the next tests.
  if (comeca("93") || comeca("24") || comeca("8703")) return false;
  for (const char* b : {"2203", "2204", "2205", "2206", "2207", "2208"})
    if (comeca(b)) return false;
  // Within chapter 33 the test is turned round, and only the five headings named are in: 33049910
  // gives true, 33019010 gives false. It has to return here, or the rest of the chapter would
  // reach the final true.
  if (comeca("33")) return comeca("3303") || comeca("3304") || comeca("3305") || comeca("3306") || comeca("3307");
  return true;
}
bool NaZonaFranca(const std::string& uf, const std::string& municipio) {
  // Four states count whatever the municipality, but AP counts through two municipalities alone,
  // so both texts are needed.
  return Um(uf, {"AC", "AM", "RO", "RR"}) || (uf == "AP" && Um(municipio, {"1600303", "1600600"}));
}
bool NaMesmaAreaDeLivreComercio(const std::string& emitente, const std::string& destinatario) {
  // Each area's municipalities: Tabatinga; Macapá and Santana; Guajará-Mirim; Boa Vista and Pacaraima;
  // Bonfim; Brasiléia and Epitaciolândia; Cruzeiro do Sul.
  static const std::vector<std::vector<const char*>> kAreas = {
      {"1304062"}, {"1600303", "1600600"}, {"1100106"}, {"1400100", "1400456"}, {"1400159"}, {"1200104", "1200252"},
      {"1200203"}};
  // Both codes must be found in the same inner list. 1400100 with 1400456 qualifies, as does one
  // municipality with itself; 1304062 with 1100106 does not, though each is in an area. A blank
  // code matches no entry.
  for (const auto& area : kAreas) {
    const auto tem = [&](const std::string& m) {
      for (const char* x : area)
        if (m == x) return true;
      return false;
    };
    if (tem(emitente) && tem(destinatario)) return true;
  }
  return false;
}
bool CbsZeroNaArea(const ibscbs::Grupo& x) {
  D d = x.d;
  // The group is the item's imposto/IBSCBS.
  if (!NcmDaAreaIncentivada(Texto(d, "../../n:prod/n:NCM", x.g))) return false;
  // Issuer and recipient are read from the whole document while the NCM above is the item's, so in
  // one note some items may be allowed the zero rate and others not.
  const std::string ufEmit = Texto(d, "n:emit/n:enderEmit/n:UF"), munEmit = Texto(d, "n:emit/n:enderEmit/n:cMun");
  const std::string ufDest = Texto(d, "n:dest/n:enderDest/n:UF"), munDest = Texto(d, "n:dest/n:enderDest/n:cMun");
  // The two regimes are alternatives and are not mixed: each must hold for both sides. An issuer
  // in Manaus with a recipient in Boa Vista passes by the states AM and RR, though they share no
  // free trade area.
  return (NaZonaFranca(ufEmit, munEmit) && NaZonaFranca(ufDest, munDest)) || NaMesmaAreaDeLivreComercio(munEmit, munDest);
}
// The area depends on the document, so it cannot be a template argument of NoItem as the part is;
// this wrapper works it out for each item. It excuses a rate of zero and nothing else: 0.50 % in
// an incentive area is still compared with the year's rate.
bool CbsInvalida(const ibscbs::Grupo& x) { return ibscbs::AliquotaInvalida(x, P::CBS, CbsZeroNaArea(x)); }
// The reduction group missing where the sphere's rate is above zero (UB26-20, UB45-20, UB64-20 of v1.34).
template <ibscbs::Parte p>
bool ReducaoAusente(const ibscbs::Grupo& x) { return ibscbs::ReducaoAusente(x, p, true); }
// A debit note of a loss of stock (tpNFDebito 07) carries the CST without the group (UB13-30's and
// UB13-40's exception), and so does an item of a Simples Nacional company whose IBS and CBS the DAS pays
// (NT 2026.005).
bool Ausente(const ibscbs::Grupo& x) {
  // The table's verdict comes first, and the two exceptions can only lift a refusal, not cause
  // one. Both are about the gIBSCBS inside; the CST is still judged by the other rows.
  return ibscbs::GrupoAusente(x) && Ide(x.d, "tpNFDebito") != "07" && !simples::PagoNoDas(x.d, x.g);
}
// Like NoItem, but for a debit note of type 07 it answers false before looking at the group. The
// condition comes as an ordinary function pointer, so it must need nothing beyond the Grupo.
bool AusenteNoItem(D d, No det, bool (*f)(const ibscbs::Grupo&)) {
  const auto g = d.Nos(kDoItem, det);
  // The test for an empty list has to stand before front(), which is undefined on an empty vector.
  return Ide(d, "tpNFDebito") != "07" && !g.empty() && f(ibscbs::GrupoDe(d, g.front()));
}
// The single-phase groups are asked for from 4 January 2027 (observation 2 of UB13-40, UB84a-10, UB90-10,
// UB94-10 and UB99-10).
bool DesdeOsMonofasicos(D d) { return Ide(d, "dhEmi").substr(0, 10) >= "2027-01-04"; }
// The supply of a used movable good (prod/indBemMovelUsado = 1).
bool BemMovelUsado(D d, No det) { return Texto(d, "n:prod/n:indBemMovelUsado", det) == "1"; }

// Whether the authority refuses a note for lacking the group (rule UB12-10 as v1.33 and v1.34 date it):
// an issuer of the Simples Nacional or a MEI (CRT 1, 2, 4) from 4 January 2027, the others at a date the
// authorities are still to set; a return or a complement of a note of before 2026 never.
bool GrupoDevido(D d) {
  // The issuer's CRT and the day decide first; the finality and the referenced keys matter only
  // for a note that would owe the group.
  if (!ibscbs::Devido(Ide(d, "dhEmi").substr(0, 10), Texto(d, "n:emit/n:CRT"))) return false;
  const std::string fin = Ide(d, "finNFe");
  // One old key among the references is enough to free the whole note. It counts for finalities 2
  // and 4 alone: a normal note that refers to a 2025 key still owes the group.
  return !((fin == "2" || fin == "4") && ibscbs::ReferenciaDeAntes(d, "n:ide/n:NFref/n:refNFe"));
}

// Tot and Itens are the two sides of the total rules: the first reads one field of the note's
// total, the second sums a field over the items. Their paths differ because the total and the item
// nest the groups differently.
Currency Tot(D d, const std::string& campo) { return Valor(d, "n:total/n:IBSCBSTot/" + campo); }
Currency Itens(D d, const std::string& campo) { return Soma(d, "n:det/n:imposto/n:IBSCBS/" + campo); }

bool SoIbsCbs(D d) {
  // Credit notes count except type 03, and debit notes count whatever their type. Row 1001 uses
  // this to refuse the other taxes in such notes, so a credit note of type 03 may carry them.
  const std::string fin = Ide(d, "finNFe");
  return (fin == "5" && Ide(d, "tpNFCredito") != "03") || fin == "6";
}

// ---- the table ----

}  // namespace tabela_ibscbs

// Returns the rows, each with its code, its message, the model it is for (0 where it is not tied
// to one), the path of the elements it runs on (null for the document itself) and a condition that
// is true when the note is to be refused. The rows are independent: several may hold for one note.
// An unknown CST gives 1020, while the rows that go by the CST's indicators stay silent.
const std::vector<Regra>& RegrasIbsCbsNFe() {
  using namespace tabela_ibscbs;
  // Built on the first call and kept for the life of the program. The lambdas capture nothing, so
  // whatever a condition needs must come from its parameters or from template arguments.
  static const std::vector<Regra> t = {
      // ---- identification: the credit and debit notes, the government purchase ----
      {1139, "Rejeição: Tipo de nota de crédito/débito informado indevidamente", 55, nullptr,
       [](D d, C, No) { return !Ide(d, "tpNFDebito").empty() && Ide(d, "finNFe") != "6"; }},
      {1009, "Rejeição: Não informado tipo de nota de crédito/débito", 55, nullptr,
       [](D d, C, No) { return Ide(d, "finNFe") == "6" && Ide(d, "tpNFDebito").empty(); }},
      {1163, "Rejeição: Tipo de nota de crédito informado indevidamente", 55, nullptr,
       [](D d, C, No) { return !Ide(d, "tpNFCredito").empty() && Ide(d, "finNFe") != "5"; }},
      {1164, "Rejeição: Não informado tipo de nota de crédito", 55, nullptr,
       [](D d, C, No) { return Ide(d, "finNFe") == "5" && Ide(d, "tpNFCredito").empty(); }},
      // 254 and 255 of a credit note are the layout's rows of the same codes (RegrasNFe).
      {1027, "Rejeição: NF referenciada informada indevidamente", 55, nullptr,
       [](D d, C, No) { return Ide(d, "tpNFCredito") == "02" && Tem(d, "n:ide/n:NFref"); }},
      {1001, "Rejeição: NF-e com finalidade de débito ou crédito somente para IBS/CBS", 55, nullptr,
       [](D d, C, No) {
         // The path is a union: one of the listed children in any item's imposto, or an
         // impostoDevol beside it, is enough. The self:: tests name the taxes one by one, so
         // IBSCBS and IS do not trigger the rule.
         return SoIbsCbs(d) && Tem(d, "n:det/n:imposto/*[self::n:ICMS or self::n:ISSQN or self::n:IPI or self::n:II or "
                                     "self::n:PIS or self::n:PISST or self::n:COFINS or self::n:COFINSST or "
                                     "self::n:ICMSUFDest] | n:det/n:impostoDevol");
       }},
      {1002, "Rejeição: NF-e sem informação de ICMS / ISSQN", 0, nullptr,
       [](D d, C, No) {
         const std::string fin = Ide(d, "finNFe");
         // Credit and debit notes are let off before the items are read, and so is a government
         // purchase with tpOperGov 2. For credit and debit notes this keeps the rule from clashing
         // with 1001, which forbids ICMS and ISSQN in most of them.
         if (fin == "5" || fin == "6" || Texto(d, "n:ide/n:gCompraGov/n:tpOperGov") == "2") return false;
         // A single item with neither tax refuses the note, even if all the others have one.
         // Either of the two will do for an item, and it may differ from item to item.
         for (No det : Nos(d, "n:det"))
           if (!Tem(d, "n:imposto/n:ICMS", det) && !Tem(d, "n:imposto/n:ISSQN", det)) return true;
         return false;
       }},
      {1003, "Rejeição: NF-e de crédito faz referência a documento fiscal diferente de NF-e modelo 55", 0, nullptr,
       [](D d, C, No) {
         // Other finalities may refer to other kinds of document, so the rule ends here for them.
         if (Ide(d, "finNFe") != "5") return false;
         for (No r : Nos(d, "n:ide/n:NFref/n:refNFe")) {
           const std::string chave = Texto(d, ".", r);
           // The model is the key's 21st and 22nd digits, after two of state, four of year and
           // month and fourteen of the issuer's number. The length test keeps substr from throwing
           // on a short key and leaves the model blank, which the next line refuses.
           const std::string mod = chave.size() == 44 ? chave.substr(20, 2) : "";
           // Model 55 is accepted in any credit note, model 65 in type 03 alone. With a type 01
           // note, a key of model 65 refuses the note even if its other keys are of model 55.
           if (mod != "55" && !(mod == "65" && Ide(d, "tpNFCredito") == "03")) return true;
         }
         // The loop saw only the refNFe keys; any other kind of reference under NFref also breaks
         // the rule. A credit note with no reference at all passes here.
         return Tem(d, "n:ide/n:NFref/*[not(self::n:refNFe)]");
       }},
      {1161, "Rejeição: Tipo de Operação incompatível com NF-e de Crédito", 55, nullptr,
       [](D d, C, No) { return Ide(d, "finNFe") == "5" && Ide(d, "tpNF") != "0"; }},
      {1162, "Rejeição: Tipo de Operação incompatível com NF-e de Débito", 55, nullptr,
       [](D d, C, No) { return Ide(d, "finNFe") == "6" && Ide(d, "tpNF") != "1"; }},
      {1006, "Rejeição: NFCe com grupo de compra governamental", 65, nullptr, [](D d, C, No) { return CompraGov(d); }},

      // ---- the items' IBS/CBS ----
      {1115, "Rejeição: IBS/CBS não informado", 0, "n:det",
       [](D d, C, No det) { return GrupoDevido(d) && !Tem(d, "n:imposto/n:IBSCBS", det); }},
      {1020, "Rejeição: CST do IBS/CBS informado inexistente", 0, "n:det", NoItem<ibscbs::CstInexistente>},
      {1023, "Rejeição: Classificação Tributária do IBS/CBS informada inexistente", 0, "n:det",
       NoItem<ibscbs::ClassificacaoInexistente>},
      {1024, "Rejeição: Classificação Tributária do IBS e da CBS incompatível com o CST informado", 0, "n:det",
       NoItem<ibscbs::ClassificacaoDeOutroCst>},
      {1025, "Rejeição: CST cClassTrib do IBS/CBS não permitido neste modelo de DFe", 0, "n:det", NoItem<NaoPermitida>},
      {1021, "Rejeição: Grupo IBS/CBS informado indevidamente", 0, "n:det", NoItem<ibscbs::GrupoIndevido>},
      {1022, "Rejeição: Grupo IBS/CBS não informado", 0, "n:det", NoItem<Ausente>},
      {1151, "Rejeição: Grupo IBS/CBS Monofásico informado indevidamente", 0, "n:det", NoItem<ibscbs::MonofasicoIndevido>},
      {1131, "Rejeição: Grupo de transferência de crédito informado indevidamente", 0, "n:det",
       NoItem<ibscbs::TransferenciaIndevida>},
      {1132, "Rejeição: Grupo de transferência de crédito não informado", 0, "n:det", NoItem<ibscbs::TransferenciaAusente>},
      {1026, "Rejeição: Alíquota do IBS da UF inválida", 0, "n:det",
       NoItem<ibscbs::AliquotaInvalida, P::UF, false>},
      {1029, "Rejeição: CST do IBS/CBS informado não permite informação de diferimento Estadual", 0, "n:det",
       NoItem<ibscbs::DiferimentoIndevido, P::UF>},
      {1030, "Rejeição: CST do IBS/CBS informado obriga informação de diferimento Estadual", 0, "n:det",
       NoItem<ibscbs::DiferimentoAusente, P::UF>},
      {1031, "Rejeição: Valor do Diferimento da UF difere do calculado", 0, "n:det",
       NoItem<ibscbs::DiferimentoErrado, P::UF>},
      {1032, "Rejeição: CST do IBS/CBS informado não permite informação de redução de alíquota Estadual", 0, "n:det",
       NoItem<ibscbs::ReducaoIndevida, P::UF>},
      {1033, "Rejeição: Não informado o grupo de redução de alíquota Estadual", 0, "n:det",
       NoItem<ReducaoAusente<P::UF>>},
      {1034, "Rejeição: Percentual de redução de alíquota da UF não é válido para este cClassTrib", 0, "n:det",
       NoItem<ibscbs::ReducaoInvalida, P::UF>},
      {1035, "Rejeição: Valor da Alíquota Efetiva do IBS da UF calculado incorretamente", 0, "n:det",
       NoItem<ibscbs::EfetivaErrada, P::UF>},
      {1041, "Rejeição: Valor do IBS da UF difere do calculado", 0, "n:det",
       NoItem<ibscbs::ValorErrado, P::UF>},
      {1036, "Rejeição: Alíquota do IBS do Município inválida", 0, "n:det",
       NoItem<ibscbs::AliquotaInvalida, P::Mun, false>},
      {1044, "Rejeição: CST do IBS/CBS informado obriga informação de diferimento Municipal", 0, "n:det",
       NoItem<ibscbs::DiferimentoAusente, P::Mun>},
      {1083, "Rejeição: CST do IBS/CBS informado não permite informação de diferimento Municipal", 0, "n:det",
       NoItem<ibscbs::DiferimentoIndevido, P::Mun>},
      {1045, "Rejeição: Valor do Diferimento do Município difere do calculado", 0, "n:det",
       NoItem<ibscbs::DiferimentoErrado, P::Mun>},
      {1007, "Rejeição: CST do IBS/CBS informado não permite informação de redução de alíquota municipal", 0, "n:det",
       NoItem<ibscbs::ReducaoIndevida, P::Mun>},
      {1074, "Rejeição: Não informado o grupo de redução de alíquota Municipal", 0, "n:det",
       NoItem<ReducaoAusente<P::Mun>>},
      {1046, "Rejeição: Percentual de redução de alíquota do Município não é válido para este cClassTrib", 0, "n:det",
       NoItem<ibscbs::ReducaoInvalida, P::Mun>},
      {1047, "Rejeição: Valor da Alíquota Efetiva do IBS do Município calculado incorretamente", 0, "n:det",
       NoItem<ibscbs::EfetivaErrada, P::Mun>},
      {1052, "Rejeição: Valor do IBS Municipal difere do calculado", 0, "n:det",
       NoItem<ibscbs::ValorErrado, P::Mun>},
      {1150, "Rejeição: Valor do IBS do Item (vIBS) difere do calculado", 0, "n:det", NoItem<ibscbs::VIbsErrado>},
      {1037, "Rejeição: Alíquota da CBS inválida", 0, "n:det", NoItem<CbsInvalida>},
      {1061, "Rejeição: CST do IBS/CBS informado obriga informação de diferimento da CBS", 0, "n:det",
       NoItem<ibscbs::DiferimentoAusente, P::CBS>},
      {1090, "Rejeição: CST do IBS/CBS informado não permite informação de diferimento da CBS", 0, "n:det",
       NoItem<ibscbs::DiferimentoIndevido, P::CBS>},
      {1062, "Rejeição: Valor do Diferimento da CBS difere do calculado", 0, "n:det",
       NoItem<ibscbs::DiferimentoErrado, P::CBS>},
      {1028, "Rejeição: CST do IBS/CBS informado não permite informação de redução de alíquota da CBS", 0, "n:det",
       NoItem<ibscbs::ReducaoIndevida, P::CBS>},
      {1079, "Rejeição: Não informado o grupo de redução de alíquota da CBS", 0, "n:det",
       NoItem<ReducaoAusente<P::CBS>>},
      {1063, "Rejeição: Percentual de redução de alíquota da CBS não é válido para este cClassTrib", 0, "n:det",
       NoItem<ibscbs::ReducaoInvalida, P::CBS>},
      {1064, "Rejeição: Valor da Alíquota Efetiva da CBS calculado incorretamente", 0, "n:det",
       NoItem<ibscbs::EfetivaErrada, P::CBS>},
      {1069, "Rejeição: Valor da CBS difere do calculado", 0, "n:det", NoItem<ibscbs::ValorErrado, P::CBS>},
      {1065, "Rejeição: Classificação Tributária do IBS e da CBS informada obriga informação da tributação regular", 0,
       "n:det", NoItem<ibscbs::RegularAusente>},
      {1114, "Rejeição: Classificação Tributária do IBS e da CBS informada não permite informação da tributação regular",
       0, "n:det", NoItem<ibscbs::RegularIndevida>},
      {1066, "Rejeição: CST do IBS e da CBS informado no grupo de tributação regular inexistente", 0, "n:det",
       NoItem<ibscbs::CstRegularInexistente>},
      {1067, "Rejeição: Classificação Tributária do IBS e da CBS informada no grupo de tributação regular inexistente", 0,
       "n:det", NoItem<ibscbs::ClassificacaoRegularInexistente>},
      {1040, "Rejeição: Valor do Tributo Regular da UF difere do calculado", 0, "n:det",
       NoItem<ibscbs::RegularValorErrado, P::UF>},
      {1051, "Rejeição: Valor do Tributo Regular do Município difere do calculado", 0, "n:det",
       NoItem<ibscbs::RegularValorErrado, P::Mun>},
      {1068, "Rejeição: Valor do Tributo Regular da CBS difere do calculado", 0, "n:det",
       NoItem<ibscbs::RegularValorErrado, P::CBS>},
      {1008, "Rejeição: Nota de compra governamental e alíquota dos outros entes informada incorretamente", 55, "n:det",
       NoItem<ibscbs::AliquotaDeOutroEnte>},
      {1141, "Rejeição: Grupo de informações da composição do valor do IBS e da CBS em compras governamentais não informado",
       55, "n:det[n:imposto/n:IBSCBS/n:gIBSCBS]",
       [](D d, C, No det) { return CompraGov(d) && !Tem(d, "n:imposto/n:IBSCBS/n:gIBSCBS/n:gTribCompraGov", det); }},
      {1142, "Rejeição: Soma dos valores de IBS e CBS em compras governamentais divergente", 55,
       "n:det[n:imposto/n:IBSCBS/n:gIBSCBS/n:gTribCompraGov]",
       [](D d, C, No det) {
         // The row's path admits only items that have gTribCompraGov, so a missing composition
         // does not show up here as a difference; row 1141 reports it.
         const std::string g = "n:imposto/n:IBSCBS/n:gIBSCBS/";
         const Currency composicao = Valor(d, g + "n:gTribCompraGov/n:vTribIBSUF", det) +
                                     Valor(d, g + "n:gTribCompraGov/n:vTribIBSMun", det) +
                                     Valor(d, g + "n:gTribCompraGov/n:vTribCBS", det);
         // The sums are compared as wholes, since each side adds up three amounts. Parts of 6.00,
         // 2.00 and 2.00 allow a composition of 9.96 to 10.04, and 10.05 is refused.
         const Currency valores = Valor(d, g + "n:gIBSUF/n:vIBSUF", det) + Valor(d, g + "n:gIBSMun/n:vIBSMun", det) +
                                  Valor(d, g + "n:gCBS/n:vCBS", det);
         // The rule's tolerance: 0,04 either way.
         return ibscbs::Difere(composicao, valores, ibscbs::kCentavo * 4);
       }},
      {1144,
       "Rejeição: Grupo de informações da composição do valor do IBS e da CBS em compras governamentais informado "
       "indevidamente",
       55, "n:det[n:imposto/n:IBSCBS/n:gIBSCBS/n:gTribCompraGov]", [](D d, C, No) { return !CompraGov(d); }},

      // ---- the groups the tables' indicators ask for or forbid ----
      // From 4 January 2027 in production (UB13-40 and UB84a-10 to UB99-10, observation 2).
      {1116, "Rejeição: Grupo IBS/CBS Monofásico não informado", 0, "n:det",
       [](D d, C, No det) { return DesdeOsMonofasicos(d) && AusenteNoItem(d, det, ibscbs::MonofasicoAusente); }},
      {1125, "Rejeição: Não informada a Tributação Monofásica de Combustível", 0, "n:det",
       [](D d, C c, No det) { return DesdeOsMonofasicos(d) && NoItem<ibscbs::MonoDaClasseAusente, M::Padrao>(d, c, det); }},
      {1126, "Rejeição: Informada Tributação Monofásica de Combustível indevidamente", 0, "n:det",
       NoItem<ibscbs::MonoDaClasseIndevido, M::Padrao>},
      {1127, "Rejeição: Não informada a Tributação Monofásica de Combustível com Retenção", 0, "n:det",
       [](D d, C c, No det) { return DesdeOsMonofasicos(d) && NoItem<ibscbs::MonoDaClasseAusente, M::Reten>(d, c, det); }},
      {1128, "Rejeição: Informada indevidamente a Tributação Monofásica de Combustível com Retenção", 0, "n:det",
       NoItem<ibscbs::MonoDaClasseIndevido, M::Reten>},
      {1108, "Rejeição: Não informada a Tributação Monofásica Retida Anteriormente", 0, "n:det",
       [](D d, C c, No det) { return DesdeOsMonofasicos(d) && NoItem<ibscbs::MonoDaClasseAusente, M::Ret>(d, c, det); }},
      {1109, "Rejeição: Informada indevidamente a Tributação Monofásica Retida anteriormente", 0, "n:det",
       NoItem<ibscbs::MonoDaClasseIndevido, M::Ret>},
      {1148, "Rejeição: Não informada a Tributação Monofásica de Combustível com diferimento", 0, "n:det",
       [](D d, C c, No det) { return DesdeOsMonofasicos(d) && NoItem<ibscbs::MonoDaClasseAusente, M::Dif>(d, c, det); }},
      {1149, "Rejeição: Informada Tributação Monofásica de Combustível com diferimento indevidamente", 0, "n:det",
       NoItem<ibscbs::MonoDaClasseIndevido, M::Dif>},
      {1169, "Rejeição: Grupo de Ajuste de Competência informado indevidamente", 0, "n:det", NoItem<ibscbs::AjusteIndevido>},
      {1170, "Rejeição: Grupo de Ajuste de Competência não informado", 55, "n:det", NoItem<ibscbs::AjusteAusente>},
      // A debit note of a loss of stock carries the reversal whatever its classification (UB116-10's
      // exception, UB116-20).
      {1172, "Rejeição: Grupo de Estorno de Crédito informado indevidamente", 0, "n:det",
       [](D d, C c, No det) { return Ide(d, "tpNFDebito") != "07" && NoItem<ibscbs::EstornoIndevido>(d, c, det); }},
      {1173, "Rejeição: Grupo de Estorno de Crédito não informado", 55, "n:det",
       [](D d, C c, No det) {
         // For type 07 the classification is not asked: an item with IBSCBS must have the
         // reversal. The test for IBSCBS itself keeps an item without it out of this rule, as
         // NoItem does in the other branch, where the classification's indicator decides.
         return Ide(d, "tpNFDebito") == "07" ? Tem(d, kDoItem, det) && !Tem(d, "n:imposto/n:IBSCBS/n:gEstornoCred", det)
                                             : NoItem<ibscbs::EstornoAusente>(d, c, det);
       }},
      {1049, "Rejeição: Não é permitido o uso de Crédito Presumido na NFC-e modelo 65", 65, "n:det",
       [](D d, C, No det) { return Tem(d, "n:imposto/n:IBSCBS/n:gCredPresOper", det); }},
      // The supply of a used movable good takes the credit whatever its classification (UB120-20's
      // exception, and UB123-10's and UB127-10's).
      {1175, "Rejeição: Grupo de Crédito Presumido na Operação informado indevidamente", 55, "n:det",
       [](D d, C c, No det) { return !BemMovelUsado(d, det) && NoItem<ibscbs::CredPresOperIndevido>(d, c, det); }},
      {1055, "Rejeição: Código de Crédito Presumido (cCredPres) da Operação inexistente", 55, "n:det",
       NoItem<ibscbs::CredPresInexistente>},
      {1053, "Rejeição: Crédito Presumido para o IBS informado indevidamente", 55, "n:det",
       [](D d, C c, No det) { return !BemMovelUsado(d, det) && NoItem<ibscbs::CredPresTributoIndevido, true>(d, c, det); }},
      {1054, "Rejeição: Crédito Presumido para o IBS não informado", 55, "n:det",
       NoItem<ibscbs::CredPresTributoAusente, true>},
      {1050, "Rejeição: Crédito Presumido para a CBS informado indevidamente", 55, "n:det",
       [](D d, C c, No det) { return !BemMovelUsado(d, det) && NoItem<ibscbs::CredPresTributoIndevido, false>(d, c, det); }},
      {1058, "Rejeição: Crédito Presumido para a CBS não informado", 55, "n:det",
       NoItem<ibscbs::CredPresTributoAusente, false>},
      {1138, "Rejeição: Não é permitido o uso de Crédito Presumido ZFM na NFC-e modelo 65", 65, "n:det",
       [](D d, C, No det) { return Tem(d, "n:imposto/n:IBSCBS/n:gCredPresIBSZFM", det); }},
      {1134,
       "Rejeição: CST do IBS/CBS informado não permite informação do grupo para apropriação de crédito presumido de "
       "IBS sobre o saldo devedor na ZFM",
       55, "n:det", NoItem<ibscbs::CredPresZfmIndevido>},
      {1135,
       "Rejeição: CST do IBS/CBS informado exige a informação do grupo para apropriação de crédito presumido de IBS "
       "sobre o saldo devedor na ZFM",
       55, "n:det", NoItem<ibscbs::CredPresZfmAusente>},

      // ---- the totals against the items (rules W31-10 to W59g-10) ----
      {1073, "Rejeição: Total de IS informado indevidamente", 0, nullptr,
       [](D d, C, No) { return Tem(d, "n:total/n:ISTot") && !Tem(d, "n:det/n:imposto/n:IS"); }},
      {1117, "Rejeição: Total de IS não informado", 0, nullptr,
       [](D d, C, No) { return !Tem(d, "n:total/n:ISTot") && Tem(d, "n:det/n:imposto/n:IS"); }},
      {1118, "Rejeição: Total de IBS e CBS informado indevidamente", 0, nullptr,
       [](D d, C, No) { return Tem(d, "n:total/n:IBSCBSTot") && !TemIbsCbs(d); }},
      {1119, "Rejeição: Total de IBS e CBS não informado", 0, nullptr,
       [](D d, C, No) { return !Tem(d, "n:total/n:IBSCBSTot") && TemIbsCbs(d); }},
      {1076, "Rejeição: Total da BC do IBS e da CBS difere da soma dos itens", 0, nullptr,
       [](D d, C, No) { return TemIbsCbs(d) && Tot(d, "n:vBCIBSCBS") != Itens(d, "n:gIBSCBS/n:vBC"); }},
      {1077, "Rejeição: Total de Diferimento do IBS UF difere da soma dos itens", 0, nullptr,
       [](D d, C, No) { return TemIbsCbs(d) && Tot(d, "n:gIBS/n:gIBSUF/n:vDif") != Itens(d, "n:gIBSCBS/n:gIBSUF/n:gDif/n:vDif"); }},
      {1078, "Rejeição: Total Devolvido do IBS UF difere da soma dos itens", 0, nullptr,
       [](D d, C, No) {
         // Totals are compared to the last digit, with no tolerance: items giving back 0.10 and
         // 0.20 need a total of 0.30 exactly. This differs from the items' own rules, where a cent
         // is allowed for rounding.
         return TemIbsCbs(d) && Tot(d, "n:gIBS/n:gIBSUF/n:vDevTrib") != Itens(d, "n:gIBSCBS/n:gIBSUF/n:gDevTrib/n:vDevTrib");
       }},
      {1080, "Rejeição: Total de IBS UF difere da soma dos itens", 0, nullptr,
       [](D d, C, No) { return TemIbsCbs(d) && Tot(d, "n:gIBS/n:gIBSUF/n:vIBSUF") != Itens(d, "n:gIBSCBS/n:gIBSUF/n:vIBSUF"); }},
      {1081, "Rejeição: Total de Diferimento do IBS Municipal difere da soma dos itens", 0, nullptr,
       [](D d, C, No) {
         // The total holds vDif directly in the municipality's group, while an item has it one
         // level deeper, in gDif. Items without deferral simply add nothing to the sum.
         return TemIbsCbs(d) && Tot(d, "n:gIBS/n:gIBSMun/n:vDif") != Itens(d, "n:gIBSCBS/n:gIBSMun/n:gDif/n:vDif");
       }},
      {1082, "Rejeição: Total Devolvido do IBS Municipal difere da soma dos itens", 0, nullptr,
       [](D d, C, No) {
         // The tax given back follows the same pattern as the deferral: directly in the part's
         // group in the total, and inside gDevTrib in the item.
         return TemIbsCbs(d) &&
                Tot(d, "n:gIBS/n:gIBSMun/n:vDevTrib") != Itens(d, "n:gIBSCBS/n:gIBSMun/n:gDevTrib/n:vDevTrib");
       }},
      {1084, "Rejeição: Total de IBS Municipal difere da soma dos itens", 0, nullptr,
       [](D d, C, No) {
         // Takes the items' vIBSMun as written, not recalculated. If an item's value is wrong but
         // the total adds it up faithfully, row 1052 judges the item and this one stays silent.
         return TemIbsCbs(d) && Tot(d, "n:gIBS/n:gIBSMun/n:vIBSMun") != Itens(d, "n:gIBSCBS/n:gIBSMun/n:vIBSMun");
       }},
      {1085, "Rejeição: Total do IBS difere da soma do vIBS dos itens", 0, nullptr,
       [](D d, C, No) { return TemIbsCbs(d) && Tot(d, "n:gIBS/n:vIBS") != Itens(d, "n:gIBSCBS/n:vIBS"); }},
      {1088, "Rejeição: Total de Diferimento da CBS difere da soma dos itens", 0, nullptr,
       [](D d, C, No) { return TemIbsCbs(d) && Tot(d, "n:gCBS/n:vDif") != Itens(d, "n:gIBSCBS/n:gCBS/n:gDif/n:vDif"); }},
      {1089, "Rejeição: Total Devolvido da CBS difere da soma dos itens", 0, nullptr,
       [](D d, C, No) {
         // The CBS group stands directly in the total, without the gIBS level that wraps the
         // state's and the municipality's parts, so the prefix here is shorter.
         return TemIbsCbs(d) && Tot(d, "n:gCBS/n:vDevTrib") != Itens(d, "n:gIBSCBS/n:gCBS/n:gDevTrib/n:vDevTrib");
       }},
      {1091, "Rejeição: Total de CBS difere da soma dos itens", 0, nullptr,
       [](D d, C, No) { return TemIbsCbs(d) && Tot(d, "n:gCBS/n:vCBS") != Itens(d, "n:gIBSCBS/n:gCBS/n:vCBS"); }},
      {1092, "Rejeição: Total do IBS monofásico difere da soma dos itens", 0, nullptr,
       [](D d, C, No) {
         // Only the gMonoPadrao kind enters the sum. Amounts in gMonoReten, gMonoRet or gMonoDif
         // are not part of this total, and adding them here would refuse notes whose total matches
         // their standard group.
         return TemIbsCbs(d) && Tot(d, "n:gMono/n:vIBSMono") != Itens(d, "n:gIBSCBSMono/n:gMonoPadrao/n:vIBSMono");
       }},
      {1093, "Rejeição: Total da CBS monofásica difere da soma dos itens", 0, nullptr,
       [](D d, C, No) {
         // Uses the same group as the IBS row above, so the two totals are read from one source; a
         // change to which kinds count has to be made in both.
         return TemIbsCbs(d) && Tot(d, "n:gMono/n:vCBSMono") != Itens(d, "n:gIBSCBSMono/n:gMonoPadrao/n:vCBSMono");
       }},
      {1176, "Rejeição: Total do IBS estornado difere da soma dos itens", 0, nullptr,
       [](D d, C, No) {
         // Both sides have the same path here because gEstornoCred is a direct child of the total
         // as well as of the item's IBSCBS, outside gIBSCBS. An item that reverses credit without
         // a gIBSCBS is therefore still counted.
         return TemIbsCbs(d) && Tot(d, "n:gEstornoCred/n:vIBSEstCred") != Itens(d, "n:gEstornoCred/n:vIBSEstCred");
       }},
      {1177, "Rejeição: Total da CBS estornada difere da soma dos itens", 0, nullptr,
       [](D d, C, No) {
         // The CBS is checked apart from the IBS, so an error in one reversed total gives its own
         // code and does not hide the other.
         return TemIbsCbs(d) && Tot(d, "n:gEstornoCred/n:vCBSEstCred") != Itens(d, "n:gEstornoCred/n:vCBSEstCred");
       }},
  };
  // The caller gets a reference to the one table, so the rows and their texts can be pointed at
  // for as long as the program runs.
  return t;
}

}  // namespace dfe::regras
