#pragma once
// What the authorities' rules of the IBS and the CBS read in a document's IBSCBS group (the group the
// layouts share, DFeTiposBasicos_v1.00.xsd: CST, cClassTrib, gIBSCBS with its parts gIBSUF, gIBSMun
// and gCBS, and the groups beside it), as the NF-e's technical note 2025.002-RTC v1.34 gives them
// (section 7, group UB) and the CT-e's 2025.001 v1.09 reads the same group: the official CST, cClassTrib
// and cCredPres tables of 12 December 2025 the program ships (data/cst-ibscbs.csv, data/cclasstrib.csv,
// data/ccredpres.csv, compiled in) with the indicators the rules name, from which day an issuer's
// documents owe the group (its timetable), each year's rates (UB18-10, UB37-10, UB56-10 with its
// incentive areas), the reductions only where a rate is above zero (UB26-20, UB45-20, UB64-20 as v1.34
// altered them; the -15 rules it disabled are not applied), deferral and the values (UB35-10, UB54-10,
// UB54a-10 with the presumed credit the table deducts, UB67-10, with a cent's tolerance). Each document's
// table calls these on the element of its group (NoGrupo): an NF-e item's imposto/IBSCBS, a CT-e's
// imp/IBSCBS.

#include "engines/regras/RegrasDFe.h"

#include <string>

namespace dfe::regras::ibscbs {

// A CST's row: which groups it asks ('1' in the table) or forbids ('0').
struct Cst {
  bool gIBSCBS = false, gDif = false, gMono = false, gTransfCred = false, gAjusteCompet = false, gRed = false,
       gCredPresIBSZFM = false;
};
// A classification's row: its CST, its reductions of the IBS and the CBS in percent, its indicators
// (regular taxation, the operation's presumed credit, the single-phase kinds, the credit's reversal),
// its validity ("AAAA-MM-DD", empty: open) and the documents it may appear in ("NFe,NFCe,CTe,CTeOS,...",
// the table's indNFe, indNFCe...).
struct Classificacao {
  std::string cst;
  qv::data::Currency reducaoIbs, reducaoCbs;
  bool regular = false, credPresOper = false, monoPadrao = false, monoReten = false, monoRet = false, monoDif = false,
       estornoCred = false;
  std::string inicio, fim;
  std::string documentos;
  bool Permite(const std::string& documento) const;
  bool VigenteEm(const std::string& dia) const;
};
// A presumed credit's row: whether it is deducted from the item's IBS (ind_DeduzCredPres), and whether
// the IBS's and the CBS's groups carry it ('1' asks, '0' forbids, ' ' where the table leaves it blank).
struct CreditoPresumido {
  bool deduz = false;
  char ibs = ' ', cbs = ' ';
};
const Cst* CstDe(const std::string& codigo);
const Classificacao* ClassificacaoDe(const std::string& codigo);
const CreditoPresumido* CreditoPresumidoDe(const std::string& codigo);

// Whether the authority asks the group of a document of the day ("AAAA-MM-DD") by an issuer of the CRT
// (rule UB12-10 as v1.33 and v1.34 date it): CRT 1, 2 and 4 from 4 January 2027; CRT 3 at a date the
// authorities are still to set, so not yet.
bool Devido(const std::string& dia, const std::string& crt);
// Whether one of the access keys at `caminho` is of a document issued before 2026 (its year is the key's
// third and fourth digits): a return or a complement of such a document owes no group (UB12-10, exception 1).
bool ReferenciaDeAntes(const Documento& d, const char* caminho);

// Whether two values differ by more than the tolerance the rule accepts (a cent for one value).
inline constexpr qv::data::Currency kCentavo = qv::data::Currency::FromRaw(100);
bool Difere(qv::data::Currency a, qv::data::Currency b, qv::data::Currency tolerancia = kCentavo);

enum class Parte { UF, Mun, CBS };

// The group `g` (an IBSCBS element) of a document dated `dia` ("AAAA-MM-DD", in `ano`), under a
// government purchase's reducer `redutor` (zero: none).
struct Grupo {
  const Documento& d;
  No g;
  int ano;
  qv::data::Currency redutor;
  bool compraGov = false;
  std::string dia;
};

// The group `g` of `d` as the rules read it: of the year of its ide/dhEmi, under the reducer of its
// ide/gCompraGov.
Grupo GrupoDe(const Documento& d, No g);
// A condition of the group as a rule of a table: `F` with the arguments `A` (a part) over the group at
// `caminho` from the element the rule runs on ("." the element itself); false where there is none.
template <const char* caminho, auto F, auto... A>
bool NoGrupo(const Documento& d, const Contexto&, No elemento) {
  const auto g = d.Nos(caminho, elemento);
  return !g.empty() && F(GrupoDe(d, g.front()), A...);
}

const Cst* CstDo(const Grupo& x);
const Classificacao* ClassificacaoDo(const Grupo& x);
// The CST, or the classification, is none of the tables' (a classification not in force on the
// document's day is none of them either).
bool CstInexistente(const Grupo& x);
bool ClassificacaoInexistente(const Grupo& x);
// The classification's CST is another (UB14-20); the document ("CTe", "NFe"...) is not among its own (UB14-25).
bool ClassificacaoDeOutroCst(const Grupo& x);
bool ClassificacaoNaoPermitida(const Grupo& x, const std::string& documento);
// gIBSCBS under a CST that forbids it (UB13-20), or missing under one that asks it (UB13-30).
bool GrupoIndevido(const Grupo& x);
bool GrupoAusente(const Grupo& x);
// gIBSCBSMono or gTransfCred under a CST that does not ask it, or gTransfCred missing under one that does.
bool MonofasicoIndevido(const Grupo& x);
bool TransferenciaIndevida(const Grupo& x);
bool TransferenciaAusente(const Grupo& x);
// The part's rate is not the year's (UB18-10, UB37-10, UB56-10), or is not zero under a regular taxation.
// `zeroNaArea`: a CBS rate of zero is the year's where the document's own rule admits it (the NF-e's
// incentive areas, UB56-10 exception 2).
bool AliquotaInvalida(const Grupo& x, Parte p, bool zeroNaArea = false);
// gDif under a CST that does not defer, or missing under one that does.
bool DiferimentoIndevido(const Grupo& x, Parte p);
bool DiferimentoAusente(const Grupo& x, Parte p);
// gRed under a CST that forbids a reduction; missing where the CST or a government purchase asks one
// (`soAcimaDeZero`: only where the part's rate is above zero, as the NF-e's note has it since v1.33); of a
// percentage the classification does not give, or with an effective rate other than rate x
// (1 - pRedAliq/100).
bool ReducaoIndevida(const Grupo& x, Parte p);
bool ReducaoAusente(const Grupo& x, Parte p, bool soAcimaDeZero = false);
bool ReducaoInvalida(const Grupo& x, Parte p);
bool EfetivaErrada(const Grupo& x, Parte p);
// The part's value differs from vBC x rate / 100 less deferral and tax given back by more than a cent.
bool ValorErrado(const Grupo& x, Parte p);
// vIBS is not vIBSUF + vIBSMun less the operation's presumed credit of the IBS where its cCredPres is
// deducted (ind_DeduzCredPres, UB54a-10), with a cent's tolerance.
bool VIbsErrado(const Grupo& x);
// A classification of regular taxation without gTribRegular, or gTribRegular under another.
bool RegularAusente(const Grupo& x);
bool RegularIndevida(const Grupo& x);

// The groups the table's indicators ask for or forbid, each as a rule of its own: a group at `caminho`
// from IBSCBS missing where the indicator asks it (`Ausente`), or there where it forbids it (`Indevido`).
// The CST's single-phase group (UB13-40), competence adjustment (UB112) and ZFM presumed credit (UB131);
// the classification's single-phase kinds (UB84a, UB90, UB94, UB99), credit reversal (UB116) and the
// operation's presumed credit (UB120-20).
bool MonofasicoAusente(const Grupo& x);
bool AjusteIndevido(const Grupo& x);
bool AjusteAusente(const Grupo& x);
bool CredPresZfmIndevido(const Grupo& x);
bool CredPresZfmAusente(const Grupo& x);
enum class Mono { Padrao, Reten, Ret, Dif };
bool MonoDaClasseIndevido(const Grupo& x, Mono m);
bool MonoDaClasseAusente(const Grupo& x, Mono m);
bool EstornoIndevido(const Grupo& x);
bool EstornoAusente(const Grupo& x);
bool CredPresOperIndevido(const Grupo& x);
// The operation's cCredPres is none of the table's (UB122-10); its IBS's or CBS's group there where the
// code forbids it, or missing where it asks it (UB123, UB127).
bool CredPresInexistente(const Grupo& x);
bool CredPresTributoIndevido(const Grupo& x, bool ibs);
bool CredPresTributoAusente(const Grupo& x, bool ibs);
// The part's deferred value is not vBC x rate x pDif (the effective rate where gRed is there), with a
// cent's tolerance (UB23-10, UB42-10, UB61-10); the deferral and the tax given back pass the part's tax
// (the CT-e's 013a, 022a, 028a).
bool DiferimentoErrado(const Grupo& x, Parte p);
bool ValorNegativo(const Grupo& x, Parte p);
// gTribRegular's value of the part is not vBC x its effective regular rate, with a cent's tolerance
// (UB72-10, UB72b-10, UB72d-10).
bool RegularValorErrado(const Grupo& x, Parte p);
// A government purchase from 2027 with a rate of another sphere than the purchaser's (art. 473 of LC
// 214/2025: B32-10, the CT-e's 347).
bool AliquotaDeOutroEnte(const Grupo& x);
// gTribCompraGov missing in a government purchase, or there in another document; its values' sum off the
// parts' by more than `tolerancia`.
bool CompraGovAusente(const Grupo& x);
bool CompraGovIndevido(const Grupo& x);
bool CompraGovDivergente(const Grupo& x, qv::data::Currency tolerancia);
// gTribRegular's CST or classification is none of the tables' (UB69-10, UB70-10).
bool CstRegularInexistente(const Grupo& x);
bool ClassificacaoRegularInexistente(const Grupo& x);

}  // namespace dfe::regras::ibscbs
