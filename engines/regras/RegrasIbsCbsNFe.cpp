// The NF-e and NFC-e authority's rules of the IBS, the CBS and the IS (Nota Técnica 2025.002-RTC v1.31,
// its section 7 and its timetable), rows of the NF-e's table (RegrasNFe) after the layout's: the items'
// groups by their CST and classification, each sphere's rate by the year, its reduction, deferral and
// value, the government purchase, and the totals against the items. The CSTs and classifications are
// the official tables the program ships (data/cst-ibscbs.csv, data/cclasstrib.csv), compiled in. The
// rules the note leaves to a "future implementation" are not applied, as the authorities do not apply
// them yet.
#include "engines/regras/RegrasIbsCbsNFe.h"

#include "engines/regras/RegrasIbsCbs.h"

#include "engines/regras/RegrasApoio.h"
#include "platform/data/Currency.h"
#include "platform/text/Inteiro.h"

#include <string>
#include <vector>

namespace dfe::regras {

using qv::data::Currency;
using namespace apoio;

namespace tabela_ibscbs {

// The table's paths are built as texts.
std::vector<No> Nos(D d, const std::string& caminho, No em = nullptr) { return d.Nos(caminho.c_str(), em); }
bool Tem(D d, const std::string& caminho, No em = nullptr) { return d.Tem(caminho.c_str(), em); }
std::string Texto(D d, const std::string& caminho, No em = nullptr) { return d.Texto(caminho.c_str(), em); }
Currency Valor(D d, const std::string& caminho, No em = nullptr) { return d.Valor(caminho.c_str(), em); }
Currency Soma(D d, const std::string& caminho, No em = nullptr) { return d.Soma(caminho.c_str(), em); }


// ---- the official tables, as the shared rules of the group read them ----

using ibscbs::Classificacao;
using ibscbs::Cst;


// ---- what the conditions read ----

std::string Modelo(D d) { return Ide(d, "mod"); }
int Ano(D d) { return qv::text::LeInteiro<int>(Ide(d, "dhEmi").substr(0, 4)).value_or(0); }
std::string Dia(D d) { return Ide(d, "dhEmi").substr(0, 10); }
std::string Crt(D d) { return Texto(d, "n:emit/n:CRT"); }
bool TemIbsCbs(D d) { return Tem(d, "n:det/n:imposto/n:IBSCBS"); }
bool CompraGov(D d) { return Tem(d, "n:ide/n:gCompraGov"); }
std::string CstDe(D d, No det) { return Texto(d, "n:imposto/n:IBSCBS/n:CST", det); }
std::string ClasseDe(D d, No det) { return Texto(d, "n:imposto/n:IBSCBS/n:cClassTrib", det); }
const Cst* CstDoItem(D d, No det) { return ibscbs::CstDe(CstDe(d, det)); }
const Classificacao* ClasseDoItem(D d, No det) { return ibscbs::ClassificacaoDe(ClasseDe(d, det)); }
bool Regular(D d, No det) {
  const auto* c = ClasseDoItem(d, det);
  return c && c->regular;
}

bool Difere(Currency a, Currency b, const char* tolerancia) {
  const Currency t = *Currency::Parse(tolerancia);
  const Currency dif = a > b ? a - b : b - a;
  return dif > t;
}
// A rate the note computes "to four decimals, rounding the last one".
Currency Efetiva(Currency p, Currency red, Currency redutor) {
  using qv::data::Int128;
  // In raw units (ten-thousandths) 100 % is 1,000,000.
  const Int128 n = static_cast<Int128>(p.Raw()) * (1000000 - red.Raw()) * (1000000 - redutor.Raw());
  return Currency::ArredondaAbnt(n, static_cast<Int128>(Currency::kEscala) * 1000000 * 1000000, 4);
}
Currency Percentual(Currency base, Currency p) {
  using qv::data::Int128;
  return Currency::ArredondaAbnt(static_cast<Int128>(base.Raw()) * p.Raw(),
                                 static_cast<Int128>(100) * Currency::kEscala * Currency::kEscala, 2);
}

// One sphere's part (gIBSUF, gIBSMun, gCBS) of an item's gIBSCBS.
struct Parte {
  const char* grupo;
  const char* aliquota;
  const char* valor;
  bool cbs;
};
constexpr Parte kUF{"gIBSUF", "pIBSUF", "vIBSUF", false};
constexpr Parte kMun{"gIBSMun", "pIBSMun", "vIBSMun", false};
constexpr Parte kCBS{"gCBS", "pCBS", "vCBS", true};

std::string P(const Parte& p, const std::string& resto = "") {
  return std::string("n:imposto/n:IBSCBS/n:gIBSCBS/n:") + p.grupo + (resto.empty() ? "" : "/" + resto);
}
bool TemParte(D d, No det, const Parte& p) { return Tem(d, P(p), det); }

// The rate the year asks of the part (rules UB18-10, UB37-10, UB56-10); none where it leaves it to an act.
const char* AliquotaDoAno(const Parte& p, int ano) {
  if (&p == &kUF) return ano <= 2026 ? "0.10" : ano <= 2028 ? "0.05" : nullptr;
  if (&p == &kMun) return ano <= 2026 ? "0" : ano <= 2028 ? "0.05" : nullptr;
  return ano <= 2026 ? "0.90" : nullptr;
}
bool AliquotaInvalida(D d, No det, const Parte& p) {
  if (!TemParte(d, det, p) || CompraGov(d)) return false;
  const Currency aliquota = Valor(d, P(p, std::string("n:") + p.aliquota), det);
  if (Regular(d, det)) return aliquota != Currency();
  const char* esperada = AliquotaDoAno(p, Ano(d));
  return esperada && aliquota != *Currency::Parse(esperada);
}

bool RedIndevida(D d, No det, const Parte& p) {
  const auto* c = CstDoItem(d, det);
  return c && TemParte(d, det, p) && c->gRed == '0' && Tem(d, P(p, "n:gRed"), det) &&
         !(CompraGov(d) && Valor(d, P(p, "n:gRed/n:pRedAliq"), det) == Currency());
}
bool RedAusente(D d, No det, const Parte& p) {
  const auto* c = CstDoItem(d, det);
  return c && TemParte(d, det, p) && (c->gRed == '1' || CompraGov(d)) && !Tem(d, P(p, "n:gRed"), det);
}
bool RedInvalida(D d, No det, const Parte& p) {
  const auto* c = CstDoItem(d, det);
  const auto* k = ClasseDoItem(d, det);
  if (!c || !k || !Tem(d, P(p, "n:gRed"), det)) return false;
  const Currency red = Valor(d, P(p, "n:gRed/n:pRedAliq"), det);
  if (c->gRed == '0') return red != Currency();
  return red != (p.cbs ? k->reducaoCbs : k->reducaoIbs);
}
bool EfetivaErrada(D d, No det, const Parte& p) {
  if (!Tem(d, P(p, "n:gRed"), det)) return false;
  const Currency redutor = Valor(d, "n:ide/n:gCompraGov/n:pRedutor");
  const Currency esperada = Efetiva(Valor(d, P(p, std::string("n:") + p.aliquota), det),
                                    Valor(d, P(p, "n:gRed/n:pRedAliq"), det), redutor);
  return esperada != Valor(d, P(p, "n:gRed/n:pAliqEfet"), det);
}
bool DifIndevido(D d, No det, const Parte& p) {
  const auto* c = CstDoItem(d, det);
  return c && !c->gDif && Tem(d, P(p, "n:gDif"), det);
}
bool DifAusente(D d, No det, const Parte& p) {
  const auto* c = CstDoItem(d, det);
  return c && c->gDif && TemParte(d, det, p) && !Tem(d, P(p, "n:gDif"), det);
}
// v = vBC x (pAliqEfet or p) / 100 - vDif - vDevTrib, with a cent's tolerance (rules UB35-10, UB54-10, UB67-10).
bool ValorErrado(D d, No det, const Parte& p) {
  if (!TemParte(d, det, p)) return false;
  const Currency aliquota = Tem(d, P(p, "n:gRed"), det) ? Valor(d, P(p, "n:gRed/n:pAliqEfet"), det)
                                                       : Valor(d, P(p, std::string("n:") + p.aliquota), det);
  const Currency esperado = Percentual(Valor(d, "n:imposto/n:IBSCBS/n:gIBSCBS/n:vBC", det), aliquota) -
                            Valor(d, P(p, "n:gDif/n:vDif"), det) - Valor(d, P(p, "n:gDevTrib/n:vDevTrib"), det);
  return Difere(esperado, Valor(d, P(p, std::string("n:") + p.valor), det), "0.01");
}

// Whether the note owes the group (rule UB12-10 and the note's timetable): CRT 3 from 5 January 2026,
// CRT 1, 2 and 4 from 4 January 2027; a return or a complement of a note of before 2026 does not.
bool GrupoDevido(D d) {
  const std::string dia = Dia(d);
  const bool devido = Crt(d) == "3" ? dia >= "2026-01-05" : dia >= "2027-01-04";
  if (!devido) return false;
  const std::string fin = Ide(d, "finNFe");
  if (fin == "2" || fin == "4")
    for (No ref : Nos(d, "n:ide/n:NFref/n:refNFe")) {
      const std::string chave = Texto(d, ".", ref);
      if (chave.size() >= 6 && chave.substr(2, 2) < "26") return false;
    }
  return true;
}

Currency Tot(D d, const std::string& campo) { return Valor(d, "n:total/n:IBSCBSTot/" + campo); }
Currency Itens(D d, const std::string& campo) { return Soma(d, "n:det/n:imposto/n:IBSCBS/" + campo); }

bool SoIbsCbs(D d) {
  const std::string fin = Ide(d, "finNFe");
  return (fin == "5" && Ide(d, "tpNFCredito") != "03") || fin == "6";
}

// ---- the table ----

}  // namespace tabela_ibscbs

const std::vector<Regra>& RegrasIbsCbsNFe() {
  using namespace tabela_ibscbs;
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
         return SoIbsCbs(d) && Tem(d, "n:det/n:imposto/*[self::n:ICMS or self::n:ISSQN or self::n:IPI or self::n:II or "
                                     "self::n:PIS or self::n:PISST or self::n:COFINS or self::n:COFINSST or "
                                     "self::n:ICMSUFDest] | n:det/n:impostoDevol");
       }},
      {1002, "Rejeição: NF-e sem informação de ICMS / ISSQN", 0, nullptr,
       [](D d, C, No) {
         const std::string fin = Ide(d, "finNFe");
         if (fin == "5" || fin == "6" || Texto(d, "n:ide/n:gCompraGov/n:tpOperGov") == "2") return false;
         for (No det : Nos(d, "n:det"))
           if (!Tem(d, "n:imposto/n:ICMS", det) && !Tem(d, "n:imposto/n:ISSQN", det)) return true;
         return false;
       }},
      {1003, "Rejeição: NF-e de crédito faz referência a documento fiscal diferente de NF-e modelo 55", 0, nullptr,
       [](D d, C, No) {
         if (Ide(d, "finNFe") != "5") return false;
         for (No r : Nos(d, "n:ide/n:NFref/n:refNFe")) {
           const std::string chave = Texto(d, ".", r);
           const std::string mod = chave.size() == 44 ? chave.substr(20, 2) : "";
           if (mod != "55" && !(mod == "65" && Ide(d, "tpNFCredito") == "03")) return true;
         }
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
      {1020, "Rejeição: CST do IBS/CBS informado inexistente", 0, "n:det[n:imposto/n:IBSCBS]",
       [](D d, C, No det) { return !CstDoItem(d, det); }},
      {1023, "Rejeição: Classificação Tributária do IBS/CBS informada inexistente", 0, "n:det[n:imposto/n:IBSCBS]",
       [](D d, C, No det) { return !ClasseDoItem(d, det); }},
      {1024, "Rejeição: Classificação Tributária do IBS e da CBS incompatível com o CST informado", 0,
       "n:det[n:imposto/n:IBSCBS]",
       [](D d, C, No det) {
         const auto* k = ClasseDoItem(d, det);
         return k && k->cst != CstDe(d, det);
       }},
      {1025, "Rejeição: CST cClassTrib do IBS/CBS não permitido neste modelo de DFe", 0, "n:det[n:imposto/n:IBSCBS]",
       [](D d, C, No det) {
         const auto* k = ClasseDoItem(d, det);
         return k && !k->Permite(Modelo(d) == "65" ? "NFCe" : "NFe");
       }},
      {1021, "Rejeição: Grupo IBS/CBS informado indevidamente", 0, "n:det[n:imposto/n:IBSCBS/n:gIBSCBS]",
       [](D d, C, No det) {
         const auto* c = CstDoItem(d, det);
         return c && !c->gIBSCBS;
       }},
      {1022, "Rejeição: Grupo IBS/CBS não informado", 0, "n:det[n:imposto/n:IBSCBS]",
       [](D d, C, No det) {
         const auto* c = CstDoItem(d, det);
         return c && c->gIBSCBS && !Tem(d, "n:imposto/n:IBSCBS/n:gIBSCBS", det) && Ide(d, "tpNFDebito") != "07";
       }},
      {1151, "Rejeição: Grupo IBS/CBS Monofásico informado indevidamente", 0, "n:det[n:imposto/n:IBSCBS/n:gIBSCBSMono]",
       [](D d, C, No det) {
         const auto* c = CstDoItem(d, det);
         return c && !c->gMono;
       }},
      {1131, "Rejeição: Grupo de transferência de crédito informado indevidamente", 0,
       "n:det[n:imposto/n:IBSCBS/n:gTransfCred]",
       [](D d, C, No det) {
         const auto* c = CstDoItem(d, det);
         return c && !c->gTransfCred;
       }},
      {1132, "Rejeição: Grupo de transferência de crédito não informado", 0, "n:det[n:imposto/n:IBSCBS]",
       [](D d, C, No det) {
         const auto* c = CstDoItem(d, det);
         return c && c->gTransfCred && !Tem(d, "n:imposto/n:IBSCBS/n:gTransfCred", det);
       }},
      {1026, "Rejeição: Alíquota do IBS da UF inválida", 0, "n:det",
       [](D d, C, No det) { return AliquotaInvalida(d, det, kUF); }},
      {1029, "Rejeição: CST do IBS/CBS informado não permite informação de diferimento Estadual", 0, "n:det",
       [](D d, C, No det) { return DifIndevido(d, det, kUF); }},
      {1030, "Rejeição: CST do IBS/CBS informado obriga informação de diferimento Estadual", 0, "n:det",
       [](D d, C, No det) { return DifAusente(d, det, kUF); }},
      {1032, "Rejeição: CST do IBS/CBS informado não permite informação de redução de alíquota Estadual", 0, "n:det",
       [](D d, C, No det) { return RedIndevida(d, det, kUF); }},
      {1033, "Rejeição: Não informado o grupo de redução de alíquota Estadual", 0, "n:det",
       [](D d, C, No det) { return RedAusente(d, det, kUF); }},
      {1034, "Rejeição: Percentual de redução de alíquota da UF não é válido para este cClassTrib", 0, "n:det",
       [](D d, C, No det) { return RedInvalida(d, det, kUF); }},
      {1035, "Rejeição: Valor da Alíquota Efetiva do IBS da UF calculado incorretamente", 0, "n:det",
       [](D d, C, No det) { return EfetivaErrada(d, det, kUF); }},
      {1041, "Rejeição: Valor do IBS da UF difere do calculado", 0, "n:det",
       [](D d, C, No det) { return ValorErrado(d, det, kUF); }},
      {1036, "Rejeição: Alíquota do IBS do Município inválida", 0, "n:det",
       [](D d, C, No det) { return AliquotaInvalida(d, det, kMun); }},
      {1044, "Rejeição: CST do IBS/CBS informado obriga informação de diferimento Municipal", 0, "n:det",
       [](D d, C, No det) { return DifAusente(d, det, kMun); }},
      {1083, "Rejeição: CST do IBS/CBS informado não permite informação de diferimento Municipal", 0, "n:det",
       [](D d, C, No det) { return DifIndevido(d, det, kMun); }},
      {1007, "Rejeição: CST do IBS/CBS informado não permite informação de redução de alíquota municipal", 0, "n:det",
       [](D d, C, No det) { return RedIndevida(d, det, kMun); }},
      {1074, "Rejeição: Não informado o grupo de redução de alíquota Municipal", 0, "n:det",
       [](D d, C, No det) { return RedAusente(d, det, kMun); }},
      {1046, "Rejeição: Percentual de redução de alíquota do Município não é válido para este cClassTrib", 0, "n:det",
       [](D d, C, No det) { return RedInvalida(d, det, kMun); }},
      {1047, "Rejeição: Valor da Alíquota Efetiva do IBS do Município calculado incorretamente", 0, "n:det",
       [](D d, C, No det) { return EfetivaErrada(d, det, kMun); }},
      {1052, "Rejeição: Valor do IBS Municipal difere do calculado", 0, "n:det",
       [](D d, C, No det) { return ValorErrado(d, det, kMun); }},
      {1150, "Rejeição: Valor do IBS do Item (vIBS) difere do calculado", 0, "n:det[n:imposto/n:IBSCBS/n:gIBSCBS]",
       [](D d, C, No det) {
         const std::string g = "n:imposto/n:IBSCBS/n:gIBSCBS/";
         return Difere(Valor(d, g + "n:gIBSUF/n:vIBSUF", det) + Valor(d, g + "n:gIBSMun/n:vIBSMun", det),
                       Valor(d, g + "n:vIBS", det), "0.01");
       }},
      {1037, "Rejeição: Alíquota da CBS inválida", 0, "n:det", [](D d, C, No det) { return AliquotaInvalida(d, det, kCBS); }},
      {1061, "Rejeição: CST do IBS/CBS informado obriga informação de diferimento da CBS", 0, "n:det",
       [](D d, C, No det) { return DifAusente(d, det, kCBS); }},
      {1090, "Rejeição: CST do IBS/CBS informado não permite informação de diferimento da CBS", 0, "n:det",
       [](D d, C, No det) { return DifIndevido(d, det, kCBS); }},
      {1028, "Rejeição: CST do IBS/CBS informado não permite informação de redução de alíquota da CBS", 0, "n:det",
       [](D d, C, No det) { return RedIndevida(d, det, kCBS); }},
      {1079, "Rejeição: Não informado o grupo de redução de alíquota da CBS", 0, "n:det",
       [](D d, C, No det) { return RedAusente(d, det, kCBS); }},
      {1063, "Rejeição: Percentual de redução de alíquota da CBS não é válido para este cClassTrib", 0, "n:det",
       [](D d, C, No det) { return RedInvalida(d, det, kCBS); }},
      {1064, "Rejeição: Valor da Alíquota Efetiva da CBS calculado incorretamente", 0, "n:det",
       [](D d, C, No det) { return EfetivaErrada(d, det, kCBS); }},
      {1069, "Rejeição: Valor da CBS difere do calculado", 0, "n:det", [](D d, C, No det) { return ValorErrado(d, det, kCBS); }},
      {1065, "Rejeição: Classificação Tributária do IBS e da CBS informada obriga informação da tributação regular", 0,
       "n:det[n:imposto/n:IBSCBS/n:gIBSCBS]",
       [](D d, C, No det) { return Regular(d, det) && !Tem(d, "n:imposto/n:IBSCBS/n:gIBSCBS/n:gTribRegular", det); }},
      {1114, "Rejeição: Classificação Tributária do IBS e da CBS informada não permite informação da tributação regular",
       0, "n:det[n:imposto/n:IBSCBS/n:gIBSCBS/n:gTribRegular]",
       [](D d, C, No det) { return ClasseDoItem(d, det) && !Regular(d, det); }},
      {1141, "Rejeição: Grupo de informações da composição do valor do IBS e da CBS em compras governamentais não informado",
       55, "n:det[n:imposto/n:IBSCBS/n:gIBSCBS]",
       [](D d, C, No det) { return CompraGov(d) && !Tem(d, "n:imposto/n:IBSCBS/n:gIBSCBS/n:gTribCompraGov", det); }},
      {1142, "Rejeição: Soma dos valores de IBS e CBS em compras governamentais divergente", 55,
       "n:det[n:imposto/n:IBSCBS/n:gIBSCBS/n:gTribCompraGov]",
       [](D d, C, No det) {
         const std::string g = "n:imposto/n:IBSCBS/n:gIBSCBS/";
         const Currency composicao = Valor(d, g + "n:gTribCompraGov/n:vTribIBSUF", det) +
                                     Valor(d, g + "n:gTribCompraGov/n:vTribIBSMun", det) +
                                     Valor(d, g + "n:gTribCompraGov/n:vTribCBS", det);
         const Currency valores = Valor(d, g + "n:gIBSUF/n:vIBSUF", det) + Valor(d, g + "n:gIBSMun/n:vIBSMun", det) +
                                  Valor(d, g + "n:gCBS/n:vCBS", det);
         return Difere(composicao, valores, "0.04");
       }},
      {1144,
       "Rejeição: Grupo de informações da composição do valor do IBS e da CBS em compras governamentais informado "
       "indevidamente",
       55, "n:det[n:imposto/n:IBSCBS/n:gIBSCBS/n:gTribCompraGov]", [](D d, C, No) { return !CompraGov(d); }},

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
         return TemIbsCbs(d) && Tot(d, "n:gIBS/n:gIBSUF/n:vDevTrib") != Itens(d, "n:gIBSCBS/n:gIBSUF/n:gDevTrib/n:vDevTrib");
       }},
      {1080, "Rejeição: Total de IBS UF difere da soma dos itens", 0, nullptr,
       [](D d, C, No) { return TemIbsCbs(d) && Tot(d, "n:gIBS/n:gIBSUF/n:vIBSUF") != Itens(d, "n:gIBSCBS/n:gIBSUF/n:vIBSUF"); }},
      {1081, "Rejeição: Total de Diferimento do IBS Municipal difere da soma dos itens", 0, nullptr,
       [](D d, C, No) {
         return TemIbsCbs(d) && Tot(d, "n:gIBS/n:gIBSMun/n:vDif") != Itens(d, "n:gIBSCBS/n:gIBSMun/n:gDif/n:vDif");
       }},
      {1082, "Rejeição: Total Devolvido do IBS Municipal difere da soma dos itens", 0, nullptr,
       [](D d, C, No) {
         return TemIbsCbs(d) &&
                Tot(d, "n:gIBS/n:gIBSMun/n:vDevTrib") != Itens(d, "n:gIBSCBS/n:gIBSMun/n:gDevTrib/n:vDevTrib");
       }},
      {1084, "Rejeição: Total de IBS Municipal difere da soma dos itens", 0, nullptr,
       [](D d, C, No) {
         return TemIbsCbs(d) && Tot(d, "n:gIBS/n:gIBSMun/n:vIBSMun") != Itens(d, "n:gIBSCBS/n:gIBSMun/n:vIBSMun");
       }},
      {1085, "Rejeição: Total do IBS difere da soma do vIBS dos itens", 0, nullptr,
       [](D d, C, No) { return TemIbsCbs(d) && Tot(d, "n:gIBS/n:vIBS") != Itens(d, "n:gIBSCBS/n:vIBS"); }},
      {1088, "Rejeição: Total de Diferimento da CBS difere da soma dos itens", 0, nullptr,
       [](D d, C, No) { return TemIbsCbs(d) && Tot(d, "n:gCBS/n:vDif") != Itens(d, "n:gIBSCBS/n:gCBS/n:gDif/n:vDif"); }},
      {1089, "Rejeição: Total Devolvido da CBS difere da soma dos itens", 0, nullptr,
       [](D d, C, No) {
         return TemIbsCbs(d) && Tot(d, "n:gCBS/n:vDevTrib") != Itens(d, "n:gIBSCBS/n:gCBS/n:gDevTrib/n:vDevTrib");
       }},
      {1091, "Rejeição: Total de CBS difere da soma dos itens", 0, nullptr,
       [](D d, C, No) { return TemIbsCbs(d) && Tot(d, "n:gCBS/n:vCBS") != Itens(d, "n:gIBSCBS/n:gCBS/n:vCBS"); }},
      {1092, "Rejeição: Total do IBS monofásico difere da soma dos itens", 0, nullptr,
       [](D d, C, No) {
         return TemIbsCbs(d) && Tot(d, "n:gMono/n:vIBSMono") != Itens(d, "n:gIBSCBSMono/n:gMonoPadrao/n:vIBSMono");
       }},
      {1093, "Rejeição: Total da CBS monofásica difere da soma dos itens", 0, nullptr,
       [](D d, C, No) {
         return TemIbsCbs(d) && Tot(d, "n:gMono/n:vCBSMono") != Itens(d, "n:gIBSCBSMono/n:gMonoPadrao/n:vCBSMono");
       }},
      {1176, "Rejeição: Total do IBS estornado difere da soma dos itens", 0, nullptr,
       [](D d, C, No) {
         return TemIbsCbs(d) && Tot(d, "n:gEstornoCred/n:vIBSEstCred") != Itens(d, "n:gEstornoCred/n:vIBSEstCred");
       }},
      {1177, "Rejeição: Total da CBS estornada difere da soma dos itens", 0, nullptr,
       [](D d, C, No) {
         return TemIbsCbs(d) && Tot(d, "n:gEstornoCred/n:vCBSEstCred") != Itens(d, "n:gEstornoCred/n:vCBSEstCred");
       }},
  };
  return t;
}

}  // namespace dfe::regras
