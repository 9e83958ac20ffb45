/*
 * Judges one IBSCBS group of a document against three tables compiled into the program and against
 * the arithmetic between the group's own fields. Each table is parsed on first use into a map that
 * is not changed afterwards, and the lookups hand out pointers into it, null for an unknown code.
 * GrupoDe comes first: it gathers the date, the year and the purchase reducer that the conditions
 * read. A condition returns true when its rule is broken. Where the code or part it depends on is
 * missing it mostly returns false, leaving that to the condition made for it.
 */
#include "engines/regras/RegrasIbsCbs.h"

#include "engines/regras/DadosIbsCbs.h"
#include "platform/data/DateTime.h"
#include "platform/text/Csv.h"
#include "platform/text/DocumentosCClassTrib.h"
#include "platform/text/Inteiro.h"
#include "platform/text/Texto.h"

#include <cstdio>
#include <map>
#include <optional>
#include <utility>

namespace dfe::regras::ibscbs {

using qv::data::Currency;
using qv::data::Int128;

namespace {

// A blank or unreadable number of a table becomes zero, so a classification with no percentage in
// its row is one with a zero reduction.
Currency Numero(const std::string& s) { return Currency::Parse(s).value_or(Currency()); }

// A validity date of the tables as "AAAA-MM-DD": the spreadsheet's day number some rows carry in its
// place (46023 for 1 January 2026) read as the day it is; blank stays blank.
std::string DiaDaTabela(const std::string& s) {
  // Only five digits count as a day number; a date already written with dashes has ten characters
  // and passes through unchanged.
  if (s.size() != 5 || !qv::text::TodosDigitos(s)) return s;
  const auto d = qv::data::Date::FromSerial(qv::text::LeInteiro<std::int32_t>(s).value_or(0));
  char t[11];
  // Zero padding matters because VigenteEm compares dates as text: "2026-1-1" would sort after
  // "2026-01-02". Ten characters and the terminator fill the buffer exactly, and five digits of
  // days cannot reach a year of five digits.
  std::snprintf(t, sizeof t, "%04d-%02d-%02d", d.Ano(), d.Mes(), d.Dia());
  return t;
}

const std::map<std::string, Cst>& Csts() {
  // A function's static is initialised once even with several threads calling, and the map is
  // const from then on, so the pointers CstDe returns stay valid while the program runs.
  static const std::map<std::string, Cst> t = [] {
    std::map<std::string, Cst> m;
    const qv::text::TabelaCsv csv(dados::CstIbsCbs());
    for (std::size_t i = 0; i < csv.Registros(); ++i) {
      const auto um = [&](const char* coluna) { return csv.Campo(i, coluna) == "1"; };
      // The values go into Cst by position, so this order has to follow the order of its fields. A
      // code repeated in the table would keep its last row.
      m[csv.Campo(i, "CST-IBS/CBS")] = Cst{um("ind_gIBSCBS"),     um("ind_gDif"),          um("ind_gIBSCBSMono"),
                                           um("ind_gTransfCred"), um("ind_gAjusteCompet"), um("ind_gRed"),
                                           // The table writes this indicator's name with a blank in it.
                                           um("ind_ gCredPresIBSZFM") || um("ind_gCredPresIBSZFM")};
    }
    return m;
  }();
  return t;
}

const std::map<std::string, Classificacao>& Classificacoes() {
  static const std::map<std::string, Classificacao> t = [] {
    std::map<std::string, Classificacao> m;
    const qv::text::TabelaCsv csv(dados::ClassificacaoTributaria());
    for (std::size_t i = 0; i < csv.Registros(); ++i) {
      // The return type is spelled out because a lambda left to deduce it would give back a copy
      // of the text for each field read.
      const auto campo = [&](const char* coluna) -> const std::string& { return csv.Campo(i, coluna); };
      Classificacao c;
      c.cst = campo("CST-IBS/CBS");
      c.reducaoIbs = Numero(campo("pRedIBS"));
      c.reducaoCbs = Numero(campo("pRedCBS"));
      c.regular = campo("ind_gTribRegular") == "1";
      c.credPresOper = campo("ind_gCredPresOper") == "1";
      c.monoPadrao = campo("ind_gMonoPadrao") == "1";
      c.monoReten = campo("ind_gMonoReten") == "1";
      c.monoRet = campo("ind_gMonoRet") == "1";
      c.monoDif = campo("ind_gMonoDif") == "1";
      c.estornoCred = campo("ind_gEstornoCred") == "1";
      c.inicio = DiaDaTabela(campo("dIniVig"));
      c.fim = DiaDaTabela(campo("dFimVig"));
      // Gathers the names of the documents whose column holds "1" into one comma-separated text,
      // such as "NFe,NFCe", which Permite later searches.
      for (const auto& d : qv::text::kDocumentosCClassTrib)
        if (campo(d.coluna) == "1") c.documentos += (c.documentos.empty() ? "" : ",") + std::string(d.nome);
      m[campo("cClassTrib")] = std::move(c);
    }
    return m;
  }();
  return t;
}

const std::map<std::string, CreditoPresumido>& CreditosPresumidos() {
  static const std::map<std::string, CreditoPresumido> t = [] {
    std::map<std::string, CreditoPresumido> m;
    const qv::text::TabelaCsv csv(dados::CreditoPresumido());
    for (std::size_t i = 0; i < csv.Registros(); ++i) {
      const auto ind = [&](const char* coluna) {
        const std::string& v = csv.Campo(i, coluna);
        // Anything but a single character becomes a blank, which equals neither '0' nor '1', so
        // the code then neither forbids nor asks the tribute's group.
        return v.size() == 1 ? v[0] : ' ';
      };
      // The layout writes the code in two digits ("01"), the table without the zero.
      const std::string codigo = csv.Campo(i, "cCredPres");
      // A document's "01" finds the table's "1" because the zero is put back here; codes of two
      // characters are kept as they are.
      m[codigo.size() == 1 ? "0" + codigo : codigo] =
          CreditoPresumido{csv.Campo(i, "ind_DeduzCredPres") == "1", ind("ind_gIBSCredPres"), ind("ind_gCBSCredPres")};
    }
    return m;
  }();
  return t;
}

struct Campos {
  const char* grupo;
  const char* aliquota;
  const char* valor;
};
// CBS leaves the switch for the last return, so the function ends in a value on each path while
// the switch still names all the parts.
Campos De(Parte p) {
  switch (p) {
    case Parte::UF: return {"n:gIBSCBS/n:gIBSUF", "n:pIBSUF", "n:vIBSUF"};
    case Parte::Mun: return {"n:gIBSCBS/n:gIBSMun", "n:pIBSMun", "n:vIBSMun"};
    case Parte::CBS: break;
  }
  return {"n:gIBSCBS/n:gCBS", "n:pCBS", "n:vCBS"};
}
// Builds a path from the IBSCBS element: Caminho(Parte::UF, "n:gRed/n:pRedAliq") gives
// "n:gIBSCBS/n:gIBSUF/n:gRed/n:pRedAliq", and without `resto` the part's own group.
std::string Caminho(Parte p, const char* resto = nullptr) {
  return resto ? std::string(De(p).grupo) + "/" + resto : std::string(De(p).grupo);
}
Currency Valor(const Grupo& x, const std::string& caminho) { return x.d.Valor(caminho.c_str(), x.g); }
bool Tem(const Grupo& x, const std::string& caminho) { return x.d.Tem(caminho.c_str(), x.g); }
bool TemParte(const Grupo& x, Parte p) { return Tem(x, Caminho(p)); }

// The group at `caminho` is there where the CST's `indicador` forbids it (`informado`), or missing where
// it asks it.
bool ContraOCst(const Grupo& x, bool Cst::*indicador, const std::string& caminho, bool informado) {
  // An unknown CST breaks no indicator rule; CstInexistente is the one that reports it.
  const Cst* c = CstDo(x);
  // With `informado` true this holds when the indicator is off and the group is there; with false,
  // when the indicator is on and the group is not. Both comparisons must use the same flag, or the
  // two cases mix.
  return c && c->*indicador != informado && Tem(x, caminho) == informado;
}

bool Regular(const Grupo& x) {
  const Classificacao* c = ClassificacaoDo(x);
  return c && c->regular;
}

// The rate the year asks of the part; none where the law leaves it to a later act (the CBS from 2027).
std::optional<Currency> AliquotaDoAno(Parte p, int ano) {
  // Raw units are ten-thousandths, so 1000 is 0.10 %, 500 is 0.05 % and 9000 is 0.90 %.
  constexpr Currency k010 = Currency::FromRaw(1000), k005 = Currency::FromRaw(500), k090 = Currency::FromRaw(9000);
  switch (p) {
    case Parte::UF: return ano <= 2026 ? k010 : ano <= 2028 ? std::optional(k005) : std::nullopt;
    // Until 2026 the municipal rate is a real zero that the document must show, unlike the empty
    // optional from 2029, which asks nothing.
    case Parte::Mun: return ano <= 2026 ? Currency() : ano <= 2028 ? std::optional(k005) : std::nullopt;
    case Parte::CBS: break;
  }
  return ano <= 2026 ? std::optional(k090) : std::nullopt;
}

// A rate the note computes to four decimals, rounding the last one; in raw units 100 % is 1,000,000.
Currency Efetiva(Currency p, Currency red, Currency redutor) {
  // Both reductions multiply rather than add. A rate of 0.10 under 60 % and a reducer of 10 %
  // gives 1000 x 400,000 x 900,000 = 3.6e14, and over 1e16 that is 0.0360.
  const Int128 n = static_cast<Int128>(p.Raw()) * (1000000 - red.Raw()) * (1000000 - redutor.Raw());
  return Currency::ArredondaAbnt(n, static_cast<Int128>(Currency::kEscala) * 1000000 * 1000000, 4);
}
Currency Percentual(Currency base, Currency p) {
  // Base and rate each carry the scale of 10,000 and the rate is a percentage, hence the divisor
  // 1e10: 1000.00 at 0.90 % is 10,000,000 x 9,000 = 9e10, or 9.00.
  return Currency::ArredondaAbnt(static_cast<Int128>(base.Raw()) * p.Raw(),
                                 static_cast<Int128>(100) * Currency::kEscala * Currency::kEscala, 2);
}

}  // namespace

bool Classificacao::Permite(const std::string& documento) const {
  return qv::text::ClassificacaoPermiteDocumento(documentos, documento);
}

bool Classificacao::VigenteEm(const std::string& dia) const {
  // Text comparison orders days correctly in this format. Both ends are included, and a blank day
  // fails as soon as the row has a starting date.
  return (inicio.empty() || dia >= inicio) && (fim.empty() || dia <= fim);
}

const CreditoPresumido* CreditoPresumidoDe(const std::string& codigo) {
  const auto it = CreditosPresumidos().find(codigo);
  return it == CreditosPresumidos().end() ? nullptr : &it->second;
}

const Cst* CstDe(const std::string& codigo) {
  const auto it = Csts().find(codigo);
  return it == Csts().end() ? nullptr : &it->second;
}

const Classificacao* ClassificacaoDe(const std::string& codigo) {
  const auto it = Classificacoes().find(codigo);
  return it == Classificacoes().end() ? nullptr : &it->second;
}

bool Devido(const std::string& dia, const std::string& crt) {
  // An issuer of CRT 1 owes nothing on "2027-01-03" and owes the group on "2027-01-04".
  return (crt == "1" || crt == "2" || crt == "4") && dia >= "2027-01-04";
}

bool ReferenciaDeAntes(const Documento& d, const char* caminho) {
  for (No r : d.Nos(caminho)) {
    const std::string chave(qv::text::Apara(d.Texto(".", r)));
    // Only a key of 44 characters is read, which also keeps substr within bounds. A key starting
    // "3525" has year "25" and counts; one starting "3526" does not.
    if (chave.size() == 44 && chave.substr(2, 2) < "26") return true;
  }
  return false;
}

bool Difere(Currency a, Currency b, Currency tolerancia) { return (a > b ? a - b : b - a) > tolerancia; }

Grupo GrupoDe(const Documento& d, No g) {
  // The first ten characters of dhEmi are the day. If its year cannot be read, `ano` becomes 0 and
  // the rates of up to 2026 apply. The Grupo keeps a reference to `d`, so it must not outlive the
  // document.
  const std::string dia = d.Texto("n:ide/n:dhEmi").substr(0, 10);
  return {d, g, qv::text::LeInteiro<int>(dia.substr(0, 4)).value_or(0), d.Valor("n:ide/n:gCompraGov/n:pRedutor"),
          d.Tem("n:ide/n:gCompraGov"), dia};
}

const Cst* CstDo(const Grupo& x) { return CstDe(x.d.Texto("n:CST", x.g)); }
const Classificacao* ClassificacaoDo(const Grupo& x) { return ClassificacaoDe(x.d.Texto("n:cClassTrib", x.g)); }

bool CstInexistente(const Grupo& x) { return !CstDo(x); }
bool ClassificacaoInexistente(const Grupo& x) {
  const Classificacao* c = ClassificacaoDo(x);
  // This is where the classification's validity is tested; ClassificacaoDo finds a row whatever
  // its dates, so the other conditions still work on an expired one.
  return !c || !c->VigenteEm(x.dia);
}

bool ClassificacaoDeOutroCst(const Grupo& x) {
  const Classificacao* c = ClassificacaoDo(x);
  return c && c->cst != x.d.Texto("n:CST", x.g);
}

bool ClassificacaoNaoPermitida(const Grupo& x, const std::string& documento) {
  const Classificacao* c = ClassificacaoDo(x);
  return c && !c->Permite(documento);
}

bool GrupoIndevido(const Grupo& x) { return ContraOCst(x, &Cst::gIBSCBS, "n:gIBSCBS", true); }
bool GrupoAusente(const Grupo& x) { return ContraOCst(x, &Cst::gIBSCBS, "n:gIBSCBS", false); }
bool MonofasicoIndevido(const Grupo& x) { return ContraOCst(x, &Cst::gMono, "n:gIBSCBSMono", true); }
bool TransferenciaIndevida(const Grupo& x) { return ContraOCst(x, &Cst::gTransfCred, "n:gTransfCred", true); }
bool TransferenciaAusente(const Grupo& x) { return ContraOCst(x, &Cst::gTransfCred, "n:gTransfCred", false); }

bool AliquotaInvalida(const Grupo& x, Parte p, bool zeroNaArea) {
  // A government purchase is not held to the year's rates, and a part that is not there has no
  // rate to judge.
  if (!TemParte(x, p) || x.compraGov) return false;
  const Currency aliquota = Valor(x, Caminho(p, De(p).aliquota));
  // Regular taxation is settled before the area and the year: in 2026 a CBS rate of 0.90 % is
  // refused under such a classification, though it is the year's rate.
  if (Regular(x)) return aliquota != Currency();
  if (zeroNaArea && p == Parte::CBS && aliquota == Currency()) return false;
  const auto esperada = AliquotaDoAno(p, x.ano);
  // With no rate known for the year any rate passes, for example a state rate in 2029.
  return esperada && aliquota != *esperada;
}

bool DiferimentoIndevido(const Grupo& x, Parte p) { return ContraOCst(x, &Cst::gDif, Caminho(p, "n:gDif"), true); }
bool DiferimentoAusente(const Grupo& x, Parte p) {
  // The part is tested first so that a document without the whole part is not also refused for
  // lacking the gDif inside it.
  return TemParte(x, p) && ContraOCst(x, &Cst::gDif, Caminho(p, "n:gDif"), false);
}

bool ReducaoIndevida(const Grupo& x, Parte p) {
  const Cst* c = CstDo(x);
  // A government purchase may carry gRed under a CST without reduction, since the effective rate
  // that takes in the purchase's reducer is written there; its pRedAliq must then be zero.
  return c && TemParte(x, p) && !c->gRed && Tem(x, Caminho(p, "n:gRed")) &&
         !(x.compraGov && Valor(x, Caminho(p, "n:gRed/n:pRedAliq")) == Currency());
}

bool ReducaoAusente(const Grupo& x, Parte p, bool soAcimaDeZero) {
  const Cst* c = CstDo(x);
  if (!c || !TemParte(x, p) || !(c->gRed || x.compraGov) || Tem(x, Caminho(p, "n:gRed"))) return false;
  // With `soAcimaDeZero`, a part at zero rate, such as the municipal one in 2026, may go without
  // gRed.
  return !soAcimaDeZero || Valor(x, Caminho(p, De(p).aliquota)) > Currency();
}

bool ReducaoInvalida(const Grupo& x, Parte p) {
  const Cst* c = CstDo(x);
  const Classificacao* k = ClassificacaoDo(x);
  if (!c || !k || !Tem(x, Caminho(p, "n:gRed"))) return false;
  const Currency red = Valor(x, Caminho(p, "n:gRed/n:pRedAliq"));
  // Under a CST without reduction the classification's percentage is not consulted and zero is the
  // one value accepted, which matches the exception in ReducaoIndevida.
  if (!c->gRed) return red != Currency();
  return red != (p == Parte::CBS ? k->reducaoCbs : k->reducaoIbs);
}

bool EfetivaErrada(const Grupo& x, Parte p) {
  if (!Tem(x, Caminho(p, "n:gRed"))) return false;
  const Currency esperada =
      Efetiva(Valor(x, Caminho(p, De(p).aliquota)), Valor(x, Caminho(p, "n:gRed/n:pRedAliq")), x.redutor);
  // The comparison is exact, with no tolerance, so the rounding in Efetiva decides whether a
  // document passes.
  return esperada != Valor(x, Caminho(p, "n:gRed/n:pAliqEfet"));
}

bool ValorErrado(const Grupo& x, Parte p) {
  if (!TemParte(x, p)) return false;
  const Currency aliquota = Tem(x, Caminho(p, "n:gRed")) ? Valor(x, Caminho(p, "n:gRed/n:pAliqEfet"))
                                                         : Valor(x, Caminho(p, De(p).aliquota));
  // An absent gDif or gDevTrib has to count as zero here. With vBC 1000.00, a rate of 0.90 % and
  // vDif 4.50, the tax is 9.00 - 4.50 = 4.50, and 4.49 to 4.51 pass.
  const Currency esperado = Percentual(Valor(x, "n:gIBSCBS/n:vBC"), aliquota) - Valor(x, Caminho(p, "n:gDif/n:vDif")) -
                            Valor(x, Caminho(p, "n:gDevTrib/n:vDevTrib"));
  return Difere(esperado, Valor(x, Caminho(p, De(p).valor)), kCentavo);
}

bool VIbsErrado(const Grupo& x) {
  if (!Tem(x, "n:gIBSCBS")) return false;
  const CreditoPresumido* credito = CreditoPresumidoDe(x.d.Texto("n:gCredPresOper/n:cCredPres", x.g));
  // A code the table does not know, or does not deduct, leaves the sum whole. With a deducted
  // credit of 0.20, parts of 1.00 and 0.50 must give a vIBS of 1.30.
  const Currency deduzido = credito && credito->deduz ? Valor(x, "n:gCredPresOper/n:gIBSCredPres/n:vCredPres") : Currency();
  return Difere(Valor(x, "n:gIBSCBS/n:gIBSUF/n:vIBSUF") + Valor(x, "n:gIBSCBS/n:gIBSMun/n:vIBSMun") - deduzido,
                Valor(x, "n:gIBSCBS/n:vIBS"), kCentavo);
}

bool RegularAusente(const Grupo& x) { return Tem(x, "n:gIBSCBS") && Regular(x) && !Tem(x, "n:gIBSCBS/n:gTribRegular"); }

bool RegularIndevida(const Grupo& x) {
  // The classification must be known, because Regular is false for an unknown one too and would
  // turn it into a wrong gTribRegular.
  return Tem(x, "n:gIBSCBS/n:gTribRegular") && ClassificacaoDo(x) && !Regular(x);
}

namespace {

// The group at `caminho` is there where the classification's `indicador` forbids it (`informado`), or
// missing where it asks it.
bool ContraAClasse(const Grupo& x, bool Classificacao::* indicador, const std::string& caminho, bool informado) {
  const Classificacao* c = ClassificacaoDo(x);
  // Works as ContraOCst does, with the indicator taken from the classification's row instead of
  // the CST's.
  return c && c->*indicador != informado && Tem(x, caminho) == informado;
}

const char* CaminhoMono(Mono m) {
  switch (m) {
    case Mono::Padrao: return "n:gIBSCBSMono/n:gMonoPadrao";
    case Mono::Reten: return "n:gIBSCBSMono/n:gMonoReten";
    case Mono::Ret: return "n:gIBSCBSMono/n:gMonoRet";
    case Mono::Dif: break;
  }
  return "n:gIBSCBSMono/n:gMonoDif";
}
using IndicadorDaClasse = bool Classificacao::*;
// Pairs with CaminhoMono: the two switches must map a Mono to the same kind, or a rule would test
// one group against another's indicator.
IndicadorDaClasse IndicadorMono(Mono m) {
  switch (m) {
    case Mono::Padrao: return &Classificacao::monoPadrao;
    case Mono::Reten: return &Classificacao::monoReten;
    case Mono::Ret: return &Classificacao::monoRet;
    case Mono::Dif: break;
  }
  return &Classificacao::monoDif;
}

const CreditoPresumido* CreditoDaOperacao(const Grupo& x) {
  return CreditoPresumidoDe(x.d.Texto("n:gCredPresOper/n:cCredPres", x.g));
}
const char* CaminhoCredito(bool ibs) {
  return ibs ? "n:gCredPresOper/n:gIBSCredPres" : "n:gCredPresOper/n:gCBSCredPres";
}

}  // namespace

bool MonofasicoAusente(const Grupo& x) { return ContraOCst(x, &Cst::gMono, "n:gIBSCBSMono", false); }
bool AjusteIndevido(const Grupo& x) { return ContraOCst(x, &Cst::gAjusteCompet, "n:gAjusteCompet", true); }
bool AjusteAusente(const Grupo& x) { return ContraOCst(x, &Cst::gAjusteCompet, "n:gAjusteCompet", false); }
bool CredPresZfmIndevido(const Grupo& x) { return ContraOCst(x, &Cst::gCredPresIBSZFM, "n:gCredPresIBSZFM", true); }
bool CredPresZfmAusente(const Grupo& x) { return ContraOCst(x, &Cst::gCredPresIBSZFM, "n:gCredPresIBSZFM", false); }
bool MonoDaClasseIndevido(const Grupo& x, Mono m) { return ContraAClasse(x, IndicadorMono(m), CaminhoMono(m), true); }
bool MonoDaClasseAusente(const Grupo& x, Mono m) { return ContraAClasse(x, IndicadorMono(m), CaminhoMono(m), false); }
bool EstornoIndevido(const Grupo& x) { return ContraAClasse(x, &Classificacao::estornoCred, "n:gEstornoCred", true); }
bool EstornoAusente(const Grupo& x) { return ContraAClasse(x, &Classificacao::estornoCred, "n:gEstornoCred", false); }
bool CredPresOperIndevido(const Grupo& x) {
  return ContraAClasse(x, &Classificacao::credPresOper, "n:gCredPresOper", true);
}

bool CredPresInexistente(const Grupo& x) { return Tem(x, "n:gCredPresOper") && !CreditoDaOperacao(x); }

bool CredPresTributoIndevido(const Grupo& x, bool ibs) {
  const CreditoPresumido* c = CreditoDaOperacao(x);
  // A blank indicator satisfies neither this test for '0' nor the one for '1' in
  // CredPresTributoAusente, so the group is then optional.
  return c && (ibs ? c->ibs : c->cbs) == '0' && Tem(x, CaminhoCredito(ibs));
}

bool CredPresTributoAusente(const Grupo& x, bool ibs) {
  const CreditoPresumido* c = CreditoDaOperacao(x);
  return c && (ibs ? c->ibs : c->cbs) == '1' && !Tem(x, CaminhoCredito(ibs));
}

namespace {

// The rate a part's values are computed with: the effective one where gRed is there.
Currency AliquotaUsada(const Grupo& x, Parte p) {
  return Tem(x, Caminho(p, "n:gRed")) ? Valor(x, Caminho(p, "n:gRed/n:pAliqEfet")) : Valor(x, Caminho(p, De(p).aliquota));
}

}  // namespace

bool DiferimentoErrado(const Grupo& x, Parte p) {
  if (!Tem(x, Caminho(p, "n:gDif"))) return false;
  // The wide integer is needed: a base of 1,000,000.00 at 0.90 % fully deferred is 1e10 x 9,000 x
  // 1,000,000 = 9e19, beyond 64 bits. Two percentages and three scales make the divisor 1e16.
  const Int128 n = static_cast<Int128>(Valor(x, "n:gIBSCBS/n:vBC").Raw()) * AliquotaUsada(x, p).Raw() *
                   Valor(x, Caminho(p, "n:gDif/n:pDif")).Raw();
  const Currency esperado =
      Currency::ArredondaAbnt(n, static_cast<Int128>(10000) * Currency::kEscala * Currency::kEscala * Currency::kEscala, 2);
  return Difere(esperado, Valor(x, Caminho(p, "n:gDif/n:vDif")), kCentavo);
}

bool ValorNegativo(const Grupo& x, Parte p) {
  if (!TemParte(x, p)) return false;
  // Equality passes, so a tax of 9.00 may be deferred in full; 9.01 is refused, since no tolerance
  // applies here.
  return Percentual(Valor(x, "n:gIBSCBS/n:vBC"), AliquotaUsada(x, p)) <
         Valor(x, Caminho(p, "n:gDif/n:vDif")) + Valor(x, Caminho(p, "n:gDevTrib/n:vDevTrib"));
}

bool RegularValorErrado(const Grupo& x, Parte p) {
  if (!Tem(x, "n:gIBSCBS/n:gTribRegular")) return false;
  const char* const campos[][2] = {{"n:pAliqEfetRegIBSUF", "n:vTribRegIBSUF"},
                                   {"n:pAliqEfetRegIBSMun", "n:vTribRegIBSMun"},
                                   {"n:pAliqEfetRegCBS", "n:vTribRegCBS"}};
  // The index follows the order of the rows above, so the two must change together.
  const auto& c = campos[p == Parte::UF ? 0 : p == Parte::Mun ? 1 : 2];
  const std::string g = "n:gIBSCBS/n:gTribRegular/";
  return Difere(Percentual(Valor(x, "n:gIBSCBS/n:vBC"), Valor(x, g + c[0])), Valor(x, g + c[1]), kCentavo);
}

bool AliquotaDeOutroEnte(const Grupo& x) {
  if (!x.compraGov || x.ano < 2027 || !Tem(x, "n:gIBSCBS")) return false;
  const std::string ente = x.d.Texto("n:ide/n:gCompraGov/n:tpEnteGov");
  // A CBS rate beside a state's or municipality's purchase is refused from 2033 on; between 2027
  // and 2032 it may stand.
  const bool comCbs = x.ano >= 2033;
  const auto naoZero = [&](Parte p) { return Valor(x, Caminho(p, De(p).aliquota)) != Currency(); };
  // Purchaser code 1 leaves room for the CBS alone, 2 and 3 for the state's rate and 4 for the
  // municipality's. Any other code refuses nothing.
  if (ente == "1") return naoZero(Parte::UF) || naoZero(Parte::Mun);
  if (ente == "2" || ente == "3") return naoZero(Parte::Mun) || (comCbs && naoZero(Parte::CBS));
  if (ente == "4") return naoZero(Parte::UF) || (comCbs && naoZero(Parte::CBS));
  return false;
}

bool CompraGovAusente(const Grupo& x) {
  return x.compraGov && Tem(x, "n:gIBSCBS") && !Tem(x, "n:gIBSCBS/n:gTribCompraGov");
}
bool CompraGovIndevido(const Grupo& x) { return !x.compraGov && Tem(x, "n:gIBSCBS/n:gTribCompraGov"); }

bool CompraGovDivergente(const Grupo& x, Currency tolerancia) {
  if (!Tem(x, "n:gIBSCBS/n:gTribCompraGov")) return false;
  const std::string g = "n:gIBSCBS/n:gTribCompraGov/";
  // Totals are compared, not part against part: tax moved from one part to another with the same
  // sum passes.
  return Difere(Valor(x, g + "n:vTribIBSUF") + Valor(x, g + "n:vTribIBSMun") + Valor(x, g + "n:vTribCBS"),
                Valor(x, Caminho(Parte::UF, De(Parte::UF).valor)) + Valor(x, Caminho(Parte::Mun, De(Parte::Mun).valor)) +
                    Valor(x, Caminho(Parte::CBS, De(Parte::CBS).valor)),
                tolerancia);
}

bool CstRegularInexistente(const Grupo& x) {
  return Tem(x, "n:gIBSCBS/n:gTribRegular") && !CstDe(x.d.Texto("n:gIBSCBS/n:gTribRegular/n:CSTReg", x.g));
}

bool ClassificacaoRegularInexistente(const Grupo& x) {
  return Tem(x, "n:gIBSCBS/n:gTribRegular") && !ClassificacaoDe(x.d.Texto("n:gIBSCBS/n:gTribRegular/n:cClassTribReg", x.g));
}

}  // namespace dfe::regras::ibscbs
