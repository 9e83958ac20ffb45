#pragma once
// What the authorities' rules of the IBS and the CBS read in a document's IBSCBS group (the group the
// layouts share, DFeTiposBasicos_v1.00.xsd: CST, cClassTrib, gIBSCBS with its parts gIBSUF, gIBSMun
// and gCBS), as the NF-e's technical note 2025.002-RTC v1.31 gives them (section 7, group UB): the
// official CST and classification tables the program ships (data/cst-ibscbs.csv, data/cclasstrib.csv,
// compiled in), from which day an issuer's documents owe the group (its timetable), each year's rates
// (UB18-10, UB37-10, UB56-10), the reductions with their effective rate (UB27, UB28), deferral and the
// values (UB35-10, UB54-10, UB67-10, with a cent's tolerance). Each document's table calls these on
// the element of its group (NoGrupo): an NF-e item's imposto/IBSCBS, a CT-e's imp/IBSCBS.

#include "engines/regras/RegrasDFe.h"

#include <string>

namespace dfe::regras::ibscbs {

// A CST's row: which groups it asks ('1'), allows with the classification's reduction ('A') or forbids.
struct Cst {
  bool gIBSCBS = false, gDif = false, gMono = false, gTransfCred = false, gAjusteCompet = false;
  char gRed = '0';
};
// A classification's row: its CST, its reductions of the IBS and the CBS in percent, whether it is a
// condition's regular taxation, and the documents it may appear in ("NFe,NFCe,CTe,CTeOS,...").
struct Classificacao {
  std::string cst;
  qv::data::Currency reducaoIbs, reducaoCbs;
  bool regular = false;
  std::string documentos;
  bool Permite(const std::string& documento) const;
};
const Cst* CstDe(const std::string& codigo);
const Classificacao* ClassificacaoDe(const std::string& codigo);

// Whether a document of the day ("AAAA-MM-DD") by an issuer of the CRT owes the group (rule UB12-10 and
// the timetable: CRT 3 from 5 January 2026, CRT 1, 2 and 4 from 4 January 2027).
bool Devido(const std::string& dia, const std::string& crt);
// Whether one of the access keys at `caminho` is of a document issued before 2026 (its year is the key's
// third and fourth digits): a return or a complement of such a document owes no group (UB12-10, exception 1).
bool ReferenciaDeAntes(const Documento& d, const char* caminho);

// Whether two values differ by more than the tolerance the rule accepts (a cent for one value).
inline constexpr qv::data::Currency kCentavo = qv::data::Currency::FromRaw(100);
bool Difere(qv::data::Currency a, qv::data::Currency b, qv::data::Currency tolerancia = kCentavo);

enum class Parte { UF, Mun, CBS };

// The group `g` (an IBSCBS element) of a document dated in `ano`, under a government purchase's
// reducer `redutor` (zero: none).
struct Grupo {
  const Documento& d;
  No g;
  int ano;
  qv::data::Currency redutor;
  bool compraGov = false;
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
// The CST, or the classification, is none of the tables'.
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
bool AliquotaInvalida(const Grupo& x, Parte p);
// gDif under a CST that does not defer, or missing under one that does.
bool DiferimentoIndevido(const Grupo& x, Parte p);
bool DiferimentoAusente(const Grupo& x, Parte p);
// gRed under a CST that forbids a reduction, missing where the CST asks one, of a percentage the
// classification does not give, or with an effective rate other than rate x (1 - pRedAliq/100).
bool ReducaoIndevida(const Grupo& x, Parte p);
bool ReducaoAusente(const Grupo& x, Parte p);
bool ReducaoInvalida(const Grupo& x, Parte p);
bool EfetivaErrada(const Grupo& x, Parte p);
// The part's value differs from vBC x rate / 100 less deferral and tax given back by more than a cent.
bool ValorErrado(const Grupo& x, Parte p);
// vIBS is not vIBSUF + vIBSMun (with a cent's tolerance).
bool VIbsErrado(const Grupo& x);
// A classification of regular taxation without gTribRegular, or gTribRegular under another.
bool RegularAusente(const Grupo& x);
bool RegularIndevida(const Grupo& x);

}  // namespace dfe::regras::ibscbs
