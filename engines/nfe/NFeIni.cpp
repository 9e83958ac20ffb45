/*
 * Converts an NF-e between the TNFe object and INI text, in both directions. GerarIni checks the
 * note's key, then fills one Escritor through EscreverCabecalho, EscreverItem for the items and
 * EscreverRodape, and joins the resulting lines. LerIni parses the text into a TMemIniFile and
 * passes one Leitor to LerCabecalho, LerItens and LerRodape, which fill the same TNFe. Repeated
 * groups live in numbered sections, where the writer's zero-based index i becomes the reader's
 * number i + 1, so section names and number widths must agree on both sides. The tables in grupos
 * drive the tax groups PIS, COFINS, IPI, II and ICMSUFDest, while the other groups are spelled out
 * key by key.
 */
#include "engines/nfe/NFeIni.h"

#include "engines/core/DFeAuxiliar.h"
#include "engines/core/DFeConversao.h"
#include "engines/core/DFeConversaoNFe.h"
#include "engines/core/DFeDateTime.h"
#include "engines/core/DFeException.h"
#include "engines/core/DFeUtil.h"
#include "engines/core/comp/MemIniFile.h"
#include "engines/core/dfe/DfeIniForm.h"
#include "engines/nfe/ConfiguracoesNFe.h"
#include "engines/nfe/NFe.h"
#include "platform/text/Numero.h"
#include "engines/nfe/NFeGruposImposto.h"
#include "engines/nfe/ProcNFe.h"
#include "engines/nfe/MotorNFe.h"
#include "platform/text/Arquivo.h"
#include "platform/text/Documentos.h"
#include "platform/text/Texto.h"

#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <initializer_list>
#include <type_traits>
#include <utility>

namespace nfe::iniNFe {

namespace detail_ini {

using namespace dfe::iniForm;


// The PIS and COFINS groups and their ST groups, both ways, from their tables. PIS and COFINS
// write the values of the forms the INI has always carried (01, 02; 03; 99), under the tags.
template <class T, class CST>
void GravarPisCofins(Escritor& w, const grupos::PisCofins<T, CST>& g, const T& v, const std::string& nnn) {
  // The item suffix nnn ties the group to its product: item 2 writes to g.grupo followed by Num(2,
  // 3), the same name LerPisCofins builds.
  const std::string sec = g.grupo + nnn;
  const std::string cst = g.cstParaTexto(v.*g.cst);
  w.S(sec, "CST", cst);
  // The fields are passed as pointers to table entries, so each CST below can choose its own
  // subset and order while the key name and the member still come from the table.
  const auto grava = [&](std::initializer_list<const grupos::Campo<T>*> campos) {
    for (const grupos::Campo<T>* c : campos) w.C(sec, c->gravadaIni, v.*c->membro);
  };
  // The CST decides which values are written: 01 and 02 give base, rate and value; 03 gives
  // quantity, rate per unit and value; 99 gives all five. With another code the section holds just
  // the CST, even if the object carries amounts.
  if (cst == "01" || cst == "02")
    grava({&g.vBC, &g.aliquota, &g.valor});
  else if (cst == "03")
    grava({&g.qBCProd, &g.vAliqProd, &g.valor});
  else if (cst == "99")
    grava({&g.vBC, &g.aliquota, &g.qBCProd, &g.vAliqProd, &g.valor});
}

// Writes a PIS or COFINS ST group. The members are reached through the pointers in g, so one body
// serves both taxes.
template <class T, class Ind>
void GravarST(Escritor& w, const grupos::ST<T, Ind>& g, const T& v, const std::string& nnn) {
  // The base decides whether the section exists. Written as a negated "greater than", the test
  // leaves the group out for a zero base as well as for a negative one.
  if (!(v.*g.vBC.membro > 0)) return;
  const std::string sec = g.grupo + nnn;
  for (const grupos::Campo<T>* c : {&g.vBC, &g.aliquota, &g.qBCProd, &g.vAliqProd, &g.valor})
    w.C(sec, c->gravadaIni, v.*c->membro);
  // The sum indicator is stored under its tag, the one name LerST uses for it, whereas the amounts
  // have an INI name of their own in the table.
  w.S(sec, g.tagIndSoma, g.indSomaParaTexto(v.*g.indSoma));
}

// Reads one table field by the type of its member: Currency, int or, for what remains, text. Both
// of the field's names are offered, chaveIni first and then gravadaIni, the one GravarCampo
// writes, so INIs made by GerarIni and those using the other name are both accepted.
template <class T, class M>
M LerCampo(const Leitor& r, const std::string& sec, const grupos::Campo<T, M>& c) {
  // The choice is made at compile time because each branch returns a different type; a plain if
  // would not compile. A member type other than Currency and int falls into the text branch, so a
  // new numeric type needs its own branch here and in GravarCampo.
  if constexpr (std::is_same_v<M, Currency>)
    return r.C(sec, {c.chaveIni, c.gravadaIni});
  else if constexpr (std::is_same_v<M, int>)
    return r.I(sec, {c.chaveIni, c.gravadaIni}, 0);
  else
    return r.A(sec, {c.chaveIni, c.gravadaIni});
}

// The writing side of LerCampo, with the same three type branches. Change the two together, or a
// value would be written in one form and read in another.
template <class T, class M>
void GravarCampo(Escritor& w, const std::string& sec, const grupos::Campo<T, M>& c, const T& v) {
  if constexpr (std::is_same_v<M, Currency>)
    w.C(sec, c.gravadaIni, v.*c.membro);
  else if constexpr (std::is_same_v<M, int>)
    w.I(sec, c.gravadaIni, v.*c.membro);
  else
    w.S(sec, c.gravadaIni, v.*c.membro);
}

// Writes every field of a simple group in table order, with no test for zero or empty; a caller
// that wants the group left out must decide that first, as EscreverItem does for II.
template <class T, std::size_t N>
void GravarValores(Escritor& w, const grupos::Valores<T, N>& g, const T& v, const std::string& nnn) {
  // A table may name a different section for writing. When secaoGravadaIni is null the group name
  // is used, and in both cases the item suffix follows.
  const std::string sec = (g.secaoGravadaIni ? g.secaoGravadaIni : g.grupo) + nnn;
  for (const auto& c : g.campos) GravarCampo(w, sec, c, v);
}

// Assigns every field of the group, so keys absent from the INI replace what v held. Callers
// therefore test that the group is present before they call. The section name comes ready made,
// suffix included.
template <class T, std::size_t N>
void LerValores(const Leitor& r, const grupos::Valores<T, N>& g, T& v, const std::string& sec) {
  for (const auto& c : g.campos) v.*c.membro = LerCampo(r, sec, c);
}

// An unknown CST leaves the group at its first code and its values unread.
template <class T, class CST>
void LerPisCofins(const Leitor& r, const grupos::PisCofins<T, CST>& g, T& v, const std::string& nnn) {
  const std::string sec = g.grupo + nnn;
  // A missing CST and an unknown one end differently: with no CST the group stays exactly as it
  // was, while an unknown code resets the CST below.
  if (!r.Preenchido(sec, "CST")) return;
  bool ok = false;
  v.*g.cst = g.textoParaCst(ok, r.S(sec, "CST"));
  if (!ok) {
    // Replaces whatever the failed conversion returned with a definite value, so the result does
    // not depend on the converter's behaviour on failure.
    v.*g.cst = static_cast<CST>(0);
    return;
  }
  // All five amounts are read whatever the CST, unlike in GravarPisCofins, which chooses among
  // them by code.
  for (const grupos::Campo<T>* c : {&g.vBC, &g.aliquota, &g.qBCProd, &g.vAliqProd, &g.valor})
    v.*c->membro = LerCampo(r, sec, *c);
}

// Read when the base or the quantity holds a value, under the INI's own names or else the tags.
template <class T, class Ind>
void LerST(const Leitor& r, const grupos::ST<T, Ind>& g, T& v, const std::string& nnn) {
  const std::string sec = g.grupo + nnn;
  // A pair counts as informed when either key has text. The text is not parsed here, so "0" counts
  // as informed.
  const auto informado = [&](const char* base, const char* quantidade) {
    return !r.S(sec, base).empty() || !r.S(sec, quantidade).empty();
  };
  // The mere presence of one of the INI's own names selects that pair, even if it is empty, and
  // the tags are then not looked at. For example, an empty chaveIni base next to a filled tag base
  // gives ler = false. With neither own name present, the tags must exist and hold text.
  const bool ler = r.Tem(sec, g.vBC.chaveIni) || r.Tem(sec, g.qBCProd.chaveIni)
                       ? informado(g.vBC.chaveIni, g.qBCProd.chaveIni)
                       : (r.Tem(sec, g.vBC.tag) || r.Tem(sec, g.qBCProd.tag)) && informado(g.vBC.tag, g.qBCProd.tag);
  if (!ler) return;
  // Once the group is accepted, each field is looked up by LerCampo under its own two names, so
  // the pair chosen above settles whether to read and not which key each value comes from.
  for (const grupos::Campo<T>* c : {&g.vBC, &g.aliquota, &g.qBCProd, &g.vAliqProd, &g.valor})
    v.*c->membro = LerCampo(r, sec, *c);
  v.*g.indSoma = Cod(g.textoParaIndSoma, r.S(sec, g.tagIndSoma));
}

// ---- Writer ---------------------------------------------------------------------------------

void EscreverEndereco(Escritor& w, const std::string& s, const TEndereco& e) {
  // The address goes into the section of the party it belongs to, not into one of its own, so its
  // keys share a namespace with keys such as xNome and IE. A key added here must not collide with
  // those of Emitente or Destinatario.
  w.S(s, "xLgr", e.xLgr);
  w.S(s, "nro", e.nro);
  w.S(s, "xCpl", e.xCpl);
  w.S(s, "xBairro", e.xBairro);
  w.I(s, "cMun", e.cMun);
  w.S(s, "xMun", e.xMun);
  w.S(s, "UF", e.UF);
  w.I(s, "CEP", e.CEP);
  w.I(s, "cPais", e.cPais);
  w.S(s, "xPais", e.xPais);
  w.S(s, "Fone", e.fone);
}

// Writes the identification, the referenced documents, the issuer, the Avulsa group, the recipient
// and the pickup and delivery places. Of the infNFe keys, Versao is read back by LerCabecalho, but
// ID is not.
void EscreverCabecalho(Escritor& w, const TNFe& n) {
  w.S("infNFe", "ID", n.infNFe.ID);
  w.D("infNFe", "Versao", n.infNFe.Versao);
  const TIde& ide = n.Ide;
  const std::string s = "Identificacao";
  w.I(s, "cUF", ide.cUF);
  w.I(s, "cNF", ide.cNF);
  w.S(s, "natOp", ide.natOp);
  w.S(s, "indPag", IndpagToStr(ide.indPag));
  w.I(s, "Modelo", ide.modelo);
  w.I(s, "Serie", ide.serie);
  w.I(s, "nNF", ide.nNF);
  w.Dt(s, "dhEmi", ide.dEmi);
  w.Dt(s, "dhSaiEnt", ide.dSaiEnt);
  w.S(s, "tpNF", tpNFToStr(ide.tpNF));
  w.S(s, "idDest", DestinoOperacaoToStr(ide.idDest));
  w.I(s, "cMunFG", ide.cMunFG);
  w.S(s, "tpAmb", TpAmbToStr(ide.tpAmb));
  w.S(s, "tpImp", TpImpToStr(ide.tpImp));
  w.S(s, "tpemis", TpEmisToStr(ide.tpEmis));
  w.S(s, "finNFe", FinNFeToStr(ide.finNFe));
  w.S(s, "indFinal", ConsumidorFinalToStr(ide.indFinal));
  w.S(s, "indPres", PresencaCompradorToStr(ide.indPres));
  w.S(s, "indIntermed", IndIntermedToStr(ide.indIntermed));
  w.S(s, "procEmi", procEmiToStr(ide.procEmi));
  w.S(s, "verProc", ide.verProc);
  // The contingency time is written with a time part even at midnight. A text of 10 characters is
  // a date alone, so " 00:00:00" is appended and the result has 19 characters; a text of another
  // length goes out unchanged.
  w.S(s, "dhCont", DataTexto(ide.dhCont, true).size() == 10 ? DataTexto(ide.dhCont, false) + " 00:00:00"
                                                              : DataTexto(ide.dhCont, true));
  w.S(s, "xJust", ide.xJust);

  // The section number follows the position in the list, and Maximo(3) bounds it to what three
  // digits can name. The chain below writes one kind per reference: the first filled identifier
  // wins and the later ones are ignored.
  for (int i = 0; i < ide.NFref.Count() && i < Maximo(3); ++i) {
    const TNFrefCollectionItem& r = ide.NFref[i];
    const std::string sr = "NFRef" + Num(i + 1, 3);
    if (!qv::text::Apara(r.refNFe).empty()) {
      w.S(sr, "Tipo", "NFe");
      w.S(sr, "refNFe", r.refNFe);
    } else if (!qv::text::Apara(r.refNFeSig).empty()) {
      // A reference by refNFeSig carries the same type as one by refNFe. The reader's branch for
      // that type reads both keys, so the type alone does not tell them apart.
      w.S(sr, "Tipo", "NFe");
      w.S(sr, "refNFeSig", r.refNFeSig);
    } else if (!qv::text::Apara(r.RefNF.CNPJ).empty()) {
      w.S(sr, "Tipo", "NF");
      w.I(sr, "cUF", r.RefNF.cUF);
      w.S(sr, "AAMM", r.RefNF.AAMM);
      w.S(sr, "CNPJ", r.RefNF.CNPJ);
      w.I(sr, "Modelo", r.RefNF.modelo);
      w.I(sr, "Serie", r.RefNF.serie);
      w.I(sr, "nNF", r.RefNF.nNF);
    } else if (!qv::text::Apara(r.RefNFP.CNPJCPF).empty()) {
      // The rural producer's document may be a CNPJ or a CPF but is stored under CNPJ. What
      // separates this form from the plain NF, besides Tipo, is the IE key, which LerCabecalho
      // uses when Tipo is missing.
      w.S(sr, "Tipo", "NFP");
      w.I(sr, "cUF", r.RefNFP.cUF);
      w.S(sr, "AAMM", r.RefNFP.AAMM);
      w.S(sr, "CNPJ", r.RefNFP.CNPJCPF);
      w.S(sr, "IE", r.RefNFP.IE);
      w.S(sr, "Modelo", r.RefNFP.modelo);
      w.I(sr, "Serie", r.RefNFP.serie);
      w.I(sr, "nNF", r.RefNFP.nNF);
    } else if (!qv::text::Apara(r.refCTe).empty()) {
      w.S(sr, "Tipo", "CTe");
      w.S(sr, "refCTe", r.refCTe);
    } else if (!qv::text::Apara(r.RefECF.nCOO).empty()) {
      w.S(sr, "Tipo", "ECF");
      w.S(sr, "modelo", ECFModRefToStr(r.RefECF.modelo));
      w.S(sr, "nECF", r.RefECF.nECF);
      w.S(sr, "nCOO", r.RefECF.nCOO);
    }
  }

  const TEmit& e = n.Emit;
  w.S("Emitente", "CNPJCPF", e.CNPJCPF);
  w.S("Emitente", "xNome", e.xNome);
  w.S("Emitente", "xFant", e.xFant);
  w.S("Emitente", "IE", e.IE);
  w.S("Emitente", "IEST", e.IEST);
  w.S("Emitente", "IM", e.IM);
  w.S("Emitente", "CNAE", e.CNAE);
  w.S("Emitente", "CRT", CRTToStr(e.CRT));
  EscreverEndereco(w, "Emitente", e.EnderEmit);

  const TAvulsa& a = n.Avulsa;
  // The CNPJ stands for the whole group: without it no Avulsa key is written, and the reader
  // applies the same test before it touches n.Avulsa.
  if (!a.CNPJ.empty()) {
    w.S("Avulsa", "CNPJ", a.CNPJ);
    w.S("Avulsa", "xOrgao", a.xOrgao);
    w.S("Avulsa", "matr", a.matr);
    w.S("Avulsa", "xAgente", a.xAgente);
    w.S("Avulsa", "fone", a.fone);
    w.S("Avulsa", "UF", a.UF);
    w.S("Avulsa", "nDAR", a.nDAR);
    w.Dt("Avulsa", "dEmi", a.dEmi, false);
    w.C("Avulsa", "vDAR", a.vDAR);
    w.S("Avulsa", "repEmi", a.repEmi);
    w.Dt("Avulsa", "dPag", a.dPag, false);
  }

  const TDest& d = n.Dest;
  if (!d.idEstrangeiro.empty()) w.S("Destinatario", "idEstrangeiro", d.idEstrangeiro);
  w.S("Destinatario", "CNPJCPF", d.CNPJCPF);
  w.S("Destinatario", "xNome", d.xNome);
  w.S("Destinatario", "indIEDest", indIEDestToStr(d.indIEDest));
  w.S("Destinatario", "IE", d.IE);
  w.S("Destinatario", "ISUF", d.ISUF);
  w.S("Destinatario", "IM", d.IM);
  w.S("Destinatario", "Email", d.Email);
  EscreverEndereco(w, "Destinatario", d.EnderDest);

  // Shared by the pickup and delivery places. Without a document the place is taken as not
  // informed and its section is left out, which matches the reader's own test.
  auto local = [&w](const std::string& s, const TLocal& l) {
    if (l.CNPJCPF.empty()) return;
    w.S(s, "CNPJCPF", l.CNPJCPF);
    w.S(s, "xLgr", l.xLgr);
    w.S(s, "nro", l.nro);
    w.S(s, "xCpl", l.xCpl);
    w.S(s, "xBairro", l.xBairro);
    w.I(s, "cMun", l.cMun);
    w.S(s, "xMun", l.xMun);
    w.S(s, "UF", l.UF);
  };
  local("Retirada", n.Retirada);
  local("Entrega", n.Entrega);
}

// Writes one product and all its dependent sections. The index is zero-based and must be within
// n.Det; GerarIni's loop guarantees that. Dependent sections repeat the item suffix, and lists
// inside the item add a second or third number to it.
void EscreverItem(Escritor& w, const TNFe& n, int i) {
  const TDetCollectionItem& det = n.Det[i];
  const TProd& p = det.Prod;
  // Every section of this item ends in or contains this suffix, so i = 1 gives Num(2, 3)
  // throughout. It comes from the position in the list and not from p.nItem, and LerItens numbers
  // the items again from the section.
  const std::string nnn = Num(i + 1, 3);
  const std::string s = "Produto" + nnn;
  w.I(s, "nItem", p.nItem);
  w.S(s, "infAdProd", det.infAdProd);
  w.S(s, "cProd", p.cProd);
  w.S(s, "cEAN", p.cEAN);
  w.S(s, "cBarra", p.cBarra);
  w.S(s, "xProd", p.xProd);
  w.S(s, "NCM", p.NCM);
  w.S(s, "CEST", p.CEST);
  w.S(s, "indEscala", IndEscalaToStr(p.indEscala));
  w.S(s, "CNPJFab", p.CNPJFab);
  w.S(s, "cBenef", p.cBenef);
  w.S(s, "EXTIPI", p.EXTIPI);
  w.S(s, "CFOP", p.CFOP);
  w.S(s, "uCom", p.uCom);
  w.C(s, "qCom", p.qCom);
  // Unit prices are written as doubles with D, while quantities and totals go through C as
  // Currency. LerItens keeps the same split, so moving a price to C would change the type it
  // passes through on the way.
  w.D(s, "vUnCom", p.vUnCom);
  w.C(s, "vProd", p.vProd);
  w.S(s, "cEANTrib", p.cEANTrib);
  w.S(s, "cBarraTrib", p.cBarraTrib);
  w.S(s, "uTrib", p.uTrib);
  w.C(s, "qTrib", p.qTrib);
  w.D(s, "vUnTrib", p.vUnTrib);
  w.C(s, "vFrete", p.vFrete);
  w.C(s, "vSeg", p.vSeg);
  w.C(s, "vDesc", p.vDesc);
  w.C(s, "vOutro", p.vOutro);
  w.S(s, "IndTot", indTotToStr(p.IndTot));
  w.S(s, "xPed", p.xPed);
  w.S(s, "nItemPed", p.nItemPed);
  w.S(s, "nFCI", p.nFCI);
  w.S(s, "nRECOPI", p.nRECOPI);
  // The returned-goods values are written here and, when pDevol is above zero, again in
  // impostoDevol. The reader takes this pair first and lets the other section replace it.
  w.C(s, "pDevol", det.pDevol);
  w.C(s, "vIPIDevol", det.vIPIDevol);
  w.C(s, "vTotTrib", det.Imposto.vTotTrib);

  // The loop condition includes the content, so the first empty code ends the list and whatever
  // follows it is not written. The batch and DI loops below work the same way, which keeps their
  // numbers without gaps.
  for (int j = 0; j < p.NVE.Count() && j < Maximo(3) && !p.NVE[j].NVE.empty(); ++j)
    w.S("NVE" + nnn + Num(j + 1, 3), "NVE", p.NVE[j].NVE);
  for (int j = 0; j < p.rastro.Count() && j < Maximo(3) && !p.rastro[j].nLote.empty(); ++j) {
    const std::string sr = "Rastro" + nnn + Num(j + 1, 3);
    const TRastroCollectionItem& r = p.rastro[j];
    w.S(sr, "nLote", r.nLote);
    w.C(sr, "qLote", r.qLote);
    w.Dt(sr, "dFab", r.dFab);
    w.Dt(sr, "dVal", r.dVal);
    w.S(sr, "cAgreg", r.cAgreg);
  }
  for (int j = 0; j < p.DI.Count() && j < Maximo(3) && !p.DI[j].nDi.empty(); ++j) {
    const std::string sd = "DI" + nnn + Num(j + 1, 3);
    const TDICollectionItem& d = p.DI[j];
    w.S(sd, "nDi", d.nDi);
    w.Dt(sd, "dDi", d.dDi, false);
    w.S(sd, "xLocDesemb", d.xLocDesemb);
    w.S(sd, "UFDesemb", d.UFDesemb);
    w.Dt(sd, "dDesemb", d.dDesemb, false);
    w.S(sd, "cExportador", d.cExportador);
    w.S(sd, "tpViaTransp", TipoViaTranspToStr(d.tpViaTransp));
    // The AFRMM value belongs to sea transport, so it is written for tvMaritima alone.
    if (d.tpViaTransp == tvMaritima) w.C(sd, "vAFRMM", d.vAFRMM);
    w.S(sd, "tpIntermedio", TipoIntermedioToStr(d.tpIntermedio));
    // The third party's CNPJ and state make sense only if the import was not on the company's own
    // account, so tiContaPropria leaves both keys out.
    if (d.tpIntermedio != tiContaPropria) {
      w.S(sd, "CNPJ", d.CNPJ);
      w.S(sd, "UFTerceiro", d.UFTerceiro);
    }
    for (int k = 0; k < d.adi.Count() && k < Maximo(3); ++k) {
      // Three numbers identify an addition: item, declaration and addition. The third addition of
      // the first DI of item 2 goes to LADI followed by Num(2, 3), Num(1, 3) and Num(3, 3).
      const std::string sl = "LADI" + nnn + Num(j + 1, 3) + Num(k + 1, 3);
      const TAdiCollectionItem& a = d.adi[k];
      w.I(sl, "nAdicao", a.nAdicao);
      w.I(sl, "nSeqAdi", a.nSeqAdi);
      w.S(sl, "cFabricante", a.cFabricante);
      w.C(sl, "vDescDI", a.vDescDI);
      w.S(sl, "nDraw", a.nDraw);
    }
  }
  for (int j = 0; j < p.detExport.Count() && j < Maximo(3); ++j) {
    const TdetExportCollectionItem& e = p.detExport[j];
    // An entry without nDraw is passed over instead of ending the loop, and its number stays
    // unused: with entries 1 and 3 filled, the sections carry Num(1, 3) and Num(3, 3).
    if (e.nDraw.empty()) continue;
    const std::string se = "detExport" + nnn + Num(j + 1, 3);
    w.S(se, "nDraw", e.nDraw);
    w.S(se, "nRe", e.nRE);
    w.S(se, "chNFe", e.chNFe);
    w.C(se, "qExport", e.qExport);
  }
  if (det.pDevol > 0) {
    w.C("impostoDevol" + nnn, "pDevol", det.pDevol);
    w.C("impostoDevol" + nnn, "vIPIDevol", det.vIPIDevol);
  }
  // The chassis marks the product as a vehicle; with it empty, none of the vehicle data is
  // written. LerItens uses the same key as its test.
  if (!p.veicProd.chassi.empty()) {
    const std::string sv = "Veiculo" + nnn;
    const TveicProd& v = p.veicProd;
    w.S(sv, "tpOP", TipoOperacaoToStr(v.tpOP));
    w.S(sv, "Chassi", v.chassi);
    w.S(sv, "cCor", v.cCor);
    w.S(sv, "xCor", v.xCor);
    w.S(sv, "pot", v.pot);
    w.S(sv, "Cilin", v.Cilin);
    w.S(sv, "pesoL", v.pesoL);
    w.S(sv, "pesoB", v.pesoB);
    w.S(sv, "nSerie", v.nSerie);
    w.S(sv, "tpComb", v.tpComb);
    w.S(sv, "nMotor", v.nMotor);
    w.S(sv, "CMT", v.CMT);
    w.S(sv, "dist", v.dist);
    w.I(sv, "anoMod", v.anoMod);
    w.I(sv, "anoFab", v.anoFab);
    w.S(sv, "tpPint", v.tpPint);
    w.I(sv, "tpVeic", v.tpVeic);
    w.I(sv, "espVeic", v.espVeic);
    w.S(sv, "VIN", v.VIN);
    w.S(sv, "condVeic", CondicaoVeiculoToStr(v.condVeic));
    w.S(sv, "cMod", v.cMod);
    w.S(sv, "cCorDENATRAN", v.cCorDENATRAN);
    w.I(sv, "lota", v.lota);
    w.I(sv, "tpRest", v.tpRest);
  }
  for (int j = 0; j < p.med.Count() && j < Maximo(3); ++j) {
    const std::string sm = "Medicamento" + nnn + Num(j + 1, 3);
    const TmedCollectionItem& m = p.med[j];
    // The version is a floating-point number, so the comparison leaves a margin of 1e-9: a value
    // stored a hair below 4 still counts as layout 4.00, while 3.10 takes the other branch. Layout
    // 4.00 identifies the medicine by its ANVISA code, the earlier ones by batch and dates.
    if (n.infNFe.Versao >= 4.0 - 1e-9) {
      w.S(sm, "cProdANVISA", m.cProdANVISA);
      w.S(sm, "xMotivoIsencao", m.xMotivoIsencao);
    } else {
      w.S(sm, "nLote", m.nLote);
      w.C(sm, "qLote", m.qLote);
      w.Dt(sm, "dFab", m.dFab, false);
      w.Dt(sm, "dVal", m.dVal, false);
    }
    w.C(sm, "vPMC", m.vPMC);
  }
  for (int j = 0; j < p.arma.Count() && j < Maximo(3); ++j) {
    const std::string sa = "Arma" + nnn + Num(j + 1, 3);
    const TarmaCollectionItem& a = p.arma[j];
    w.S(sa, "tpArma", TipoArmaToStr(a.tpArma));
    w.S(sa, "nSerie", a.nSerie);
    w.S(sa, "nCano", a.nCano);
    w.S(sa, "descr", a.descr);
  }
  // The ANP code governs the fuel section and everything nested in this block, including CIDE,
  // encerrante and the fuel ICMS sections. A product with cProdANP at 0 writes none of them.
  if (p.comb.cProdANP > 0) {
    const TComb& cb = p.comb;
    const std::string sc = "Combustivel" + nnn;
    w.I(sc, "cProdANP", cb.cProdANP);
    w.C(sc, "pMixGN", cb.pMixGN);
    w.S(sc, "descANP", cb.descANP);
    w.C(sc, "pGLP", cb.pGLP);
    w.C(sc, "pGNn", cb.pGNn);
    w.C(sc, "pGNi", cb.pGNi);
    w.C(sc, "vPart", cb.vPart);
    w.S(sc, "CODIF", cb.CODIF);
    w.C(sc, "qTemp", cb.qTemp);
    w.S(sc, "UFCons", cb.UFcons);
    w.C(sc, "pBio", cb.pBio);
    // Fuel origins are numbered with two digits, not three. Both the limit Maximo(2) and the
    // suffix Num(j + 1, 2) must keep the width used by the reader.
    for (int j = 0; j < cb.origComb.Count() && j < Maximo(2); ++j) {
      const std::string so = "origComb" + nnn + Num(j + 1, 2);
      w.S(so, "indImport", IndImportToStr(cb.origComb[j].indImport));
      w.I(so, "cUFOrig", cb.origComb[j].cUFOrig);
      w.C(so, "pOrig", cb.origComb[j].pOrig);
    }
    w.C("CIDE" + nnn, "qBCprod", cb.CIDE.qBCProd);
    w.C("CIDE" + nnn, "vAliqProd", cb.CIDE.vAliqProd);
    w.C("CIDE" + nnn, "vCIDE", cb.CIDE.vCIDE);
    const std::string se = "encerrante" + nnn;
    w.I(se, "nBico", cb.encerrante.nBico);
    w.I(se, "nBomba", cb.encerrante.nBomba);
    w.I(se, "nTanque", cb.encerrante.nTanque);
    w.C(se, "vEncIni", cb.encerrante.vEncIni);
    w.C(se, "vEncFin", cb.encerrante.vEncFin);
    const std::string sic = "ICMSComb" + nnn;
    w.C(sic, "vBCICMS", cb.ICMS.vBCICMS);
    w.C(sic, "vICMS", cb.ICMS.vICMS);
    w.C(sic, "vBCICMSST", cb.ICMS.vBCICMSST);
    w.C(sic, "vICMSST", cb.ICMS.vICMSST);
    // This group and the next exist only with a base above zero. The reader takes the presence of
    // the same base key as its sign to fill them.
    if (cb.ICMSInter.vBCICMSSTDest > 0) {
      w.C("ICMSInter" + nnn, "vBCICMSSTDest", cb.ICMSInter.vBCICMSSTDest);
      w.C("ICMSInter" + nnn, "vICMSSTDest", cb.ICMSInter.vICMSSTDest);
    }
    if (cb.ICMSCons.vBCICMSSTCons > 0) {
      w.C("ICMSCons" + nnn, "vBCICMSSTCons", cb.ICMSCons.vBCICMSSTCons);
      w.C("ICMSCons" + nnn, "vICMSSTCons", cb.ICMSCons.vICMSSTCons);
      w.S("ICMSCons" + nnn, "UFCons", cb.ICMSCons.UFcons);
    }
  }
  // The presumed credit uses a single digit for its position, so this list has the smallest limit
  // of all.
  for (int j = 0; j < p.CredPresumido.Count() && j < Maximo(1); ++j) {
    const std::string sg = "gCred" + nnn + Num(j + 1, 1);
    w.S(sg, "cCredPresumido", p.CredPresumido[j].cCredPresumido);
    w.D(sg, "pCredPresumido", p.CredPresumido[j].pCredPresumido);
    w.D(sg, "vCredPresumido", p.CredPresumido[j].vCredPresumido);
  }

  const TImposto& imp = det.Imposto;
  const TICMS& c = imp.ICMS;
  const std::string si = "ICMS" + nnn;
  // The ICMS section is written in full, with both CST and CSOSN and every amount, whatever the
  // tax situation. Unlike in the PIS and COFINS sections, no code selects the fields, so a new
  // ICMS member needs one line here and one in LerItens.
  w.S(si, "orig", OrigToStr(c.orig));
  w.S(si, "CST", CSTICMSToStr(c.CST));
  w.S(si, "CSOSN", CSOSNIcmsToStr(c.CSOSN));
  w.S(si, "modBC", modBCToStr(c.modBC));
  w.C(si, "pRedBC", c.pRedBC);
  w.S(si, "cBenefRBC", c.cBenefRBC);
  w.C(si, "vBC", c.vBC);
  w.C(si, "pICMS", c.pICMS);
  w.C(si, "vICMS", c.vICMS);
  w.C(si, "vBCFCP", c.vBCFCP);
  w.C(si, "pFCP", c.pFCP);
  w.C(si, "vFCP", c.vFCP);
  w.S(si, "modBCST", modBCSTToStr(c.modBCST));
  w.C(si, "pMVAST", c.pMVAST);
  w.C(si, "pRedBCST", c.pRedBCST);
  w.C(si, "vBCST", c.vBCST);
  w.C(si, "pICMSST", c.pICMSST);
  w.C(si, "vICMSST", c.vICMSST);
  w.C(si, "vBCFCPST", c.vBCFCPST);
  w.C(si, "pFCPST", c.pFCPST);
  w.C(si, "vFCPST", c.vFCPST);
  w.S(si, "UFST", c.UFST);
  w.C(si, "pBCOp", c.pBCOp);
  w.C(si, "vBCSTRet", c.vBCSTRet);
  w.C(si, "pST", c.pST);
  w.C(si, "vICMSSTRet", c.vICMSSTRet);
  w.C(si, "vBCFCPSTRet", c.vBCFCPSTRet);
  w.C(si, "pFCPSTRet", c.pFCPSTRet);
  w.C(si, "vFCPSTRet", c.vFCPSTRet);
  w.S(si, "motDesICMS", motDesICMSToStr(c.motDesICMS));
  w.C(si, "pCredSN", c.pCredSN);
  w.C(si, "vCredICMSSN", c.vCredICMSSN);
  w.C(si, "vBCSTDest", c.vBCSTDest);
  w.C(si, "vICMSSTDest", c.vICMSSTDest);
  w.C(si, "vICMSDeson", c.vICMSDeson);
  w.C(si, "vICMSOp", c.vICMSOp);
  w.C(si, "pDif", c.pDif);
  w.C(si, "vICMSDif", c.vICMSDif);
  w.C(si, "pRedBCEfet", c.pRedBCEfet);
  w.C(si, "vBCEfet", c.vBCEfet);
  w.C(si, "pICMSEfet", c.pICMSEfet);
  w.C(si, "vICMSEfet", c.vICMSEfet);
  w.C(si, "vICMSSubstituto", c.vICMSSubstituto);
  w.C(si, "vICMSSTDeson", c.vICMSSTDeson);
  w.S(si, "motDesICMSST", motDesICMSToStr(c.motDesICMSST));
  w.C(si, "pFCPDif", c.pFCPDif);
  w.C(si, "vFCPDif", c.vFCPDif);
  w.C(si, "vFCPEfet", c.vFCPEfet);
  w.C(si, "adRemICMS", c.adRemICMS);
  w.C(si, "vICMSMono", c.vICMSMono);
  w.C(si, "adRemICMSReten", c.adRemICMSReten);
  w.C(si, "vICMSMonoReten", c.vICMSMonoReten);
  w.C(si, "vICMSMonoDif", c.vICMSMonoDif);
  w.C(si, "adRemICMSRet", c.adRemICMSRet);
  w.C(si, "vICMSMonoRet", c.vICMSMonoRet);
  w.C(si, "qBCMono", c.qBCMono);
  w.C(si, "qBCMonoReten", c.qBCMonoReten);
  w.C(si, "pRedAdRem", c.pRedAdRem);
  w.S(si, "motRedAdRem", MotRedAdRemToStr(c.motRedAdRem));
  w.C(si, "qBCMonoRet", c.qBCMonoRet);
  w.C(si, "vICMSMonoOp", c.vICMSMonoOp);
  w.S(si, "indDeduzDeson", TIndicadorExToStr(c.indDeduzDeson));

  GravarValores(w, grupos::kICMSUFDest, imp.ICMSUFDest, nnn);

  const TIPI& ipi = imp.IPI;
  // cEnq decides whether the IPI group is written, whereas the reader looks at CST. Both keys are
  // therefore needed in the section: cEnq here to open it, CST for it to be read back.
  if (!ipi.cEnq.empty()) {
    const auto& g = grupos::kIPI;
    const std::string sp = g.grupo + nnn;
    w.S(sp, "CST", CSTIPIToStr(ipi.CST));
    // A braced list of pointers must have a single type, so the fields are split by member type:
    // qSelo differs from its neighbours and is written alone. It stands between the two loops to
    // keep the order of the group.
    for (const auto* c : {&g.cEnq, &g.clEnq, &g.CNPJProd, &g.cSelo}) GravarCampo(w, sp, *c, ipi);
    GravarCampo(w, sp, g.qSelo, ipi);
    for (const auto* c : {&g.vBC, &g.qUnid, &g.vUnid, &g.pIPI, &g.vIPI}) GravarCampo(w, sp, *c, ipi);
  }
  // Import tax follows its base: with vBc at zero the section is omitted, since GravarValores
  // itself makes no such test.
  if (imp.II.vBc > 0) GravarValores(w, grupos::kII, imp.II, nnn);
  GravarPisCofins(w, grupos::kPIS, imp.PIS, nnn);
  GravarST(w, grupos::kPISST, imp.PISST, nnn);
  GravarPisCofins(w, grupos::kCOFINS, imp.COFINS, nnn);
  GravarST(w, grupos::kCOFINSST, imp.COFINSST, nnn);
  const TISSQN& iss = imp.ISSQN;
  // The service tax group is tied to a base above zero, and LerItens applies the same limit to the
  // text it reads.
  if (iss.vBC > 0) {
    const std::string ss = "ISSQN" + nnn;
    w.C(ss, "vBC", iss.vBC);
    w.C(ss, "vAliq", iss.vAliq);
    w.C(ss, "vISSQN", iss.vISSQN);
    w.I(ss, "cMunFG", iss.cMunFG);
    w.S(ss, "cListServ", iss.cListServ);
    w.S(ss, "cSitTrib", ISSQNcSitTribToStr(iss.cSitTrib));
    w.C(ss, "vDeducao", iss.vDeducao);
    w.C(ss, "vOutro", iss.vOutro);
    w.C(ss, "vDescIncond", iss.vDescIncond);
    w.C(ss, "vDescCond", iss.vDescCond);
    w.C(ss, "vISSRet", iss.vISSRet);
    w.S(ss, "indISS", indISSToStr(iss.indISS));
    w.S(ss, "cServico", iss.cServico);
    w.I(ss, "cMun", iss.cMun);
    w.I(ss, "cPais", iss.cPais);
    w.S(ss, "nProcesso", iss.nProcesso);
    w.S(ss, "indIncentivo", indIncentivoToStr(iss.indIncentivo));
  }
  // An item remark without text is not written, even if xCampo has a name; the text decides here
  // and for obsFisco just below.
  if (!det.obsCont.xTexto.empty()) {
    w.S("obsContItem" + nnn, "xCampo", det.obsCont.xCampo);
    w.S("obsContItem" + nnn, "xTexto", det.obsCont.xTexto);
  }
  if (!det.obsFisco.xTexto.empty()) {
    w.S("obsFiscoItem" + nnn, "xCampo", det.obsFisco.xCampo);
    w.S("obsFiscoItem" + nnn, "xTexto", det.obsFisco.xTexto);
  }
}

// Writes what follows the items: totals, transport, billing, payments, additional information,
// export, purchase, sugar cane, technical contact and authorization protocol. The totals are
// copied from the object and not added up again from the items.
void EscreverRodape(Escritor& w, const TNFe& n) {
  const TICMSTot& t = n.Total.ICMSTot;
  const std::string s = "Total";
  w.C(s, "vBC", t.vBC);
  w.C(s, "vICMS", t.vICMS);
  w.C(s, "vICMSDeson", t.vICMSDeson);
  w.C(s, "vFCP", t.vFCP);
  w.C(s, "vICMSUFDest", t.vICMSUFDest);
  w.C(s, "vICMSUFRemet", t.vICMSUFRemet);
  w.C(s, "vFCPUFDest", t.vFCPUFDest);
  w.C(s, "vBCST", t.vBCST);
  w.C(s, "vST", t.vST);
  w.C(s, "vFCPST", t.vFCPST);
  w.C(s, "vFCPSTRet", t.vFCPSTRet);
  w.C(s, "qBCMono", t.qBCMono);
  w.C(s, "vICMSMono", t.vICMSMono);
  w.C(s, "qBCMonoReten", t.qBCMonoReten);
  w.C(s, "vICMSMonoReten", t.vICMSMonoReten);
  w.C(s, "qBCMonoRet", t.qBCMonoRet);
  w.C(s, "vICMSMonoRet", t.vICMSMonoRet);
  w.C(s, "vProd", t.vProd);
  w.C(s, "vFrete", t.vFrete);
  w.C(s, "vSeg", t.vSeg);
  w.C(s, "vDesc", t.vDesc);
  w.C(s, "vII", t.vII);
  w.C(s, "vIPI", t.vIPI);
  w.C(s, "vIPIDevol", t.vIPIDevol);
  w.C(s, "vPIS", t.vPIS);
  w.C(s, "vCOFINS", t.vCOFINS);
  w.C(s, "vOutro", t.vOutro);
  w.C(s, "vNF", t.vNF);
  w.C(s, "vTotTrib", t.vTotTrib);

  const TISSQNtot& q = n.Total.ISSQNtot;
  w.C("ISSQNtot", "vServ", q.vServ);
  w.C("ISSQNtot", "vBC", q.vBC);
  w.C("ISSQNtot", "vISS", q.vISS);
  w.C("ISSQNtot", "vPIS", q.vPIS);
  w.C("ISSQNtot", "vCOFINS", q.vCOFINS);
  w.Dt("ISSQNtot", "dCompet", q.dCompet);
  w.C("ISSQNtot", "vDeducao", q.vDeducao);
  w.C("ISSQNtot", "vOutro", q.vOutro);
  w.C("ISSQNtot", "vDescIncond", q.vDescIncond);
  w.C("ISSQNtot", "vDescCond", q.vDescCond);
  w.C("ISSQNtot", "vISSRet", q.vISSRet);
  w.S("ISSQNtot", "cRegTrib", RegTribISSQNToStr(q.cRegTrib));

  const TretTrib& r = n.Total.retTrib;
  w.C("retTrib", "vRetPIS", r.vRetPIS);
  w.C("retTrib", "vRetCOFINS", r.vRetCOFINS);
  w.C("retTrib", "vRetCSLL", r.vRetCSLL);
  w.C("retTrib", "vBCIRRF", r.vBCIRRF);
  w.C("retTrib", "vIRRF", r.vIRRF);
  w.C("retTrib", "vBCRetPrev", r.vBCRetPrev);
  w.C("retTrib", "vRetPrev", r.vRetPrev);

  const TTransp& tr = n.Transp;
  const std::string st = "Transportador";
  w.S(st, "modFrete", ModalidadeFreteToStr(tr.modFrete));
  w.S(st, "CNPJCPF", tr.Transporta.CNPJCPF);
  w.S(st, "xNome", tr.Transporta.xNome);
  w.S(st, "IE", tr.Transporta.IE);
  w.S(st, "xEnder", tr.Transporta.xEnder);
  w.S(st, "xMun", tr.Transporta.xMun);
  w.S(st, "UF", tr.Transporta.UF);
  w.C(st, "vServ", tr.retTransp.vServ);
  w.C(st, "vBCRet", tr.retTransp.vBCRet);
  w.C(st, "pICMSRet", tr.retTransp.pICMSRet);
  w.C(st, "vICMSRet", tr.retTransp.vICMSRet);
  w.S(st, "CFOP", tr.retTransp.CFOP);
  w.I(st, "cMunFG", tr.retTransp.cMunFG);
  w.S(st, "Placa", tr.veicTransp.placa);
  w.S(st, "UFPlaca", tr.veicTransp.UF);
  w.S(st, "RNTC", tr.veicTransp.RNTC);
  w.S(st, "vagao", tr.vagao);
  w.S(st, "balsa", tr.balsa);

  // Authorized documents use two-digit sections. LerCabecalho looks for the three-digit form first
  // and then falls back to this one.
  for (int i = 0; i < n.autXML.Count() && i < Maximo(2); ++i)
    w.S("autXML" + Num(i + 1, 2), "CNPJCPF", n.autXML[i].CNPJCPF);
  for (int i = 0; i < tr.Reboque.Count() && i < Maximo(3); ++i) {
    const std::string sr = "Reboque" + Num(i + 1, 3);
    w.S(sr, "placa", tr.Reboque[i].placa);
    w.S(sr, "UF", tr.Reboque[i].UF);
    w.S(sr, "RNTC", tr.Reboque[i].RNTC);
  }
  for (int i = 0; i < tr.Vol.Count() && i < Maximo(3); ++i) {
    const TVolCollectionItem& v = tr.Vol[i];
    const std::string sv = "Volume" + Num(i + 1, 3);
    w.I(sv, "qVol", v.qVol);
    w.S(sv, "esp", v.esp);
    w.S(sv, "marca", v.marca);
    w.S(sv, "nVol", v.nVol);
    w.C(sv, "pesoL", v.pesoL);
    w.C(sv, "pesoB", v.pesoB);
    // A seal's section carries the number of its volume and then its own, so the second seal of
    // volume 1 is Lacre followed by Num(1, 3) and Num(2, 3).
    for (int j = 0; j < v.Lacres.Count() && j < Maximo(3); ++j)
      w.S("Lacre" + Num(i + 1, 3) + Num(j + 1, 3), "nLacre", v.Lacres[j].nLacre);
  }
  w.S("Fatura", "nFat", n.Cobr.Fat.nFat);
  w.C("Fatura", "vOrig", n.Cobr.Fat.vOrig);
  w.C("Fatura", "vDesc", n.Cobr.Fat.vDesc);
  w.C("Fatura", "vLiq", n.Cobr.Fat.vLiq);
  for (int i = 0; i < n.Cobr.Dup.Count() && i < Maximo(3); ++i) {
    const std::string sd = "Duplicata" + Num(i + 1, 3);
    w.S(sd, "nDup", n.Cobr.Dup[i].nDup);
    w.Dt(sd, "dVenc", n.Cobr.Dup[i].dVenc, false);
    w.C(sd, "vDup", n.Cobr.Dup[i].vDup);
  }
  // Remembers the last payment section written. The change is a single value for the whole payment
  // list, yet the INI keeps it inside a payment section, so the name is needed after the loop.
  std::string ultimoPag;
  for (int i = 0; i < n.pag.Count() && i < Maximo(3); ++i) {
    const TpagCollectionItem& p = n.pag[i];
    ultimoPag = "pag" + Num(i + 1, 3);
    w.S(ultimoPag, "tPag", FormaPagamentoToStr(p.tPag));
    w.S(ultimoPag, "xPag", p.xPag);
    w.C(ultimoPag, "vPag", p.vPag);
    w.Dt(ultimoPag, "dPag", p.dPag, false);
    w.S(ultimoPag, "CNPJPag", p.CNPJPag);
    w.S(ultimoPag, "UFPag", p.UFPag);
    w.S(ultimoPag, "indPag", IndpagToStr(p.indPag));
    w.S(ultimoPag, "tpIntegra", tpIntegraToStr(p.tpIntegra));
    w.S(ultimoPag, "CNPJ", p.CNPJ);
    w.S(ultimoPag, "tBand", BandeiraCartaoToStr(p.tBand));
    w.S(ultimoPag, "cAut", p.cAut);
    w.S(ultimoPag, "CNPJReceb", p.CNPJReceb);
    w.S(ultimoPag, "idTermPag", p.idTermPag);
  }
  // The change goes into the last payment section, after all its other keys. With no payments the
  // name is still empty and vTroco is not written at all.
  if (!ultimoPag.empty()) w.C(ultimoPag, "vTroco", n.pag.vTroco);

  w.S("infIntermed", "CNPJ", n.infIntermed.CNPJ);
  w.S("infIntermed", "idCadIntTran", n.infIntermed.idCadIntTran);
  w.S("DadosAdicionais", "infAdFisco", n.InfAdic.infAdFisco);
  w.S("DadosAdicionais", "infCpl", n.InfAdic.infCpl);
  for (int i = 0; i < n.InfAdic.obsCont.Count() && i < Maximo(3); ++i) {
    w.S("InfAdic" + Num(i + 1, 3), "xCampo", n.InfAdic.obsCont[i].xCampo);
    w.S("InfAdic" + Num(i + 1, 3), "xTexto", n.InfAdic.obsCont[i].xTexto);
  }
  for (int i = 0; i < n.InfAdic.obsFisco.Count() && i < Maximo(3); ++i) {
    w.S("ObsFisco" + Num(i + 1, 3), "xCampo", n.InfAdic.obsFisco[i].xCampo);
    w.S("ObsFisco" + Num(i + 1, 3), "xTexto", n.InfAdic.obsFisco[i].xTexto);
  }
  for (int i = 0; i < n.InfAdic.procRef.Count() && i < Maximo(3); ++i) {
    const std::string sp = "procRef" + Num(i + 1, 3);
    w.S(sp, "nProc", n.InfAdic.procRef[i].nProc);
    w.S(sp, "indProc", indProcToStr(n.InfAdic.procRef[i].indProc));
    w.S(sp, "tpAto", TpAtoToStr(n.InfAdic.procRef[i].tpAto));
  }
  // One of the two states is enough to write the export group, because the place of departure may
  // be given under either.
  if (!n.exporta.UFembarq.empty() || !n.exporta.UFSaidaPais.empty()) {
    w.S("Exporta", "UFembarq", n.exporta.UFembarq);
    w.S("Exporta", "xLocEmbarq", n.exporta.xLocEmbarq);
    w.S("Exporta", "UFSaidaPais", n.exporta.UFSaidaPais);
    w.S("Exporta", "xLocExporta", n.exporta.xLocExporta);
    w.S("Exporta", "xLocDespacho", n.exporta.xLocDespacho);
  }
  if (!n.compra.xNEmp.empty()) {
    w.S("Compra", "xNEmp", n.compra.xNEmp);
    w.S("Compra", "xPed", n.compra.xPed);
    w.S("Compra", "xCont", n.compra.xCont);
  }
  const TCana& ca = n.cana;
  w.S("cana", "safra", ca.safra);
  w.S("cana", "ref", ca.ref);
  w.D("cana", "qTotMes", ca.qTotMes);
  w.D("cana", "qTotAnt", ca.qTotAnt);
  w.D("cana", "qTotGer", ca.qTotGer);
  w.C("cana", "vFor", ca.vFor);
  w.C("cana", "vTotDed", ca.vTotDed);
  w.C("cana", "vLiqFor", ca.vLiqFor);
  for (int i = 0; i < ca.fordia.Count() && i < Maximo(3); ++i) {
    w.I("forDia" + Num(i + 1, 3), "dia", ca.fordia[i].dia);
    w.C("forDia" + Num(i + 1, 3), "qtde", ca.fordia[i].qtde);
  }
  for (int i = 0; i < ca.deduc.Count() && i < Maximo(3); ++i) {
    w.S("deduc" + Num(i + 1, 3), "xDed", ca.deduc[i].xDed);
    w.C("deduc" + Num(i + 1, 3), "vDed", ca.deduc[i].vDed);
  }
  w.S("infRespTec", "CNPJ", n.infRespTec.CNPJ);
  w.S("infRespTec", "xContato", n.infRespTec.xContato);
  w.S("infRespTec", "email", n.infRespTec.email);
  w.S("infRespTec", "fone", n.infRespTec.fone);

  // The authorization protocol is written as information about the note. LerIni has no step for
  // this section, so reading the INI back leaves the protocol in the object as it was.
  const TProcNFe& pr = n.procNFe();
  w.S("procNFe", "tpAmb", TpAmbToStr(pr.tpAmb));
  w.S("procNFe", "verAplic", pr.verAplic);
  w.S("procNFe", "chNFe", pr.chNFe);
  w.Dt("procNFe", "dhRecbto", pr.dhRecbto);
  w.S("procNFe", "nProt", pr.nProt);
  w.S("procNFe", "digVal", pr.digVal);
  w.I("procNFe", "cStat", pr.cStat);
  w.S("procNFe", "xMotivo", pr.xMotivo);
}

// ---- Reader ---------------------------------------------------------------------------------

// Sets a field only when one of the keys is present and not empty.
void SeInformado(const Leitor& r, const std::string& s, std::initializer_list<const char*> chaves, std::string& campo) {
  // The text is read first and assigned only if it is not empty, so a default already in the field
  // survives. The plain assignments in the other readers replace the field even when the key is
  // missing.
  const std::string v = r.A(s, chaves);
  if (!v.empty()) campo = v;
}

// Reads an address out of the party's own section, accepting the long INI names and the XML tags.
// The number and the complement go through SeInformado and keep their earlier value when absent;
// the other fields are overwritten.
void LerEndereco(const Leitor& r, const std::string& s, TEndereco& e) {
  e.xLgr = r.A(s, {"Logradouro", "xLgr"});
  SeInformado(r, s, {"Numero", "nro"}, e.nro);
  SeInformado(r, s, {"Complemento", "xCpl"}, e.xCpl);
  e.xBairro = r.A(s, {"Bairro", "xBairro"});
  e.cMun = r.I(s, {"CidadeCod", "cMun"}, 0);
  e.xMun = r.A(s, {"Cidade", "xMun"});
  e.UF = r.S(s, "UF");
  e.CEP = r.I(s, {"CEP"}, 0);
  // The country code and the country name have matching defaults: with neither key present the
  // address becomes 1058 and BRASIL. Changing one default without the other would give a code and
  // a name that disagree.
  e.cPais = r.I(s, {"PaisCod", "cPais"}, 1058);
  e.xPais = r.A(s, {"Pais", "xPais"}, "BRASIL");
  e.fone = r.S(s, "Fone");
}

void LerCabecalho(const Leitor& r, TNFe& n, TConfiguracoesNFe& conf) {
  // The configuration fills what the INI leaves out: the layout version here, and further down the
  // environment and the emission type. No other value in this function depends on conf.
  n.infNFe.Versao = LerDecimal(r.S("infNFe", "Versao", VersaoDFToStr(conf.Geral().VersaoDF())), 0);
  TIde& ide = n.Ide;
  // Two section names are accepted, the INI's own and the XML tag, and Nome settles which one
  // serves all the reads that use s.
  const std::string s = r.Nome("Identificacao", "ide");
  ide.cNF = r.I(s, {"Codigo", "cNF"}, 0);
  ide.natOp = r.A(s, {"NaturezaOperacao", "natOp"});
  ide.indPag = Cod(StrToIndpag, r.A(s, {"FormaPag", "indPag"}, "0"));
  // The defaults matter to callers that send short INIs: a missing model becomes 65 and a missing
  // series 1.
  ide.modelo = r.I(s, {"Modelo", "mod"}, 65);
  ide.serie = r.I(s, {"Serie"}, 1);
  ide.nNF = r.I(s, {"Numero", "nNF"}, 0);
  ide.dEmi = r.Dt(s, {"Emissao", "dEmi", "dhEmi"});
  ide.dSaiEnt = r.Dt(s, {"Saida", "dSaiEnt", "dhSaiEnt"});
  ide.hSaiEnt = r.Dt(s, {"hSaiEnt"});
  ide.tpNF = Cod(StrTotpNF, r.A(s, {"Tipo", "tpNF"}, "1"));
  ide.idDest = Cod(StrToDestinoOperacao, r.A(s, {"idDest"}, "1"));
  ide.cMunFG = r.I(s, {"cMunFG"}, 0);
  ide.tpAmb = Cod(StrToTpAmb, r.A(s, {"tpAmb"}, TpAmbToStr(conf.WebServices().Ambiente)));
  ide.tpImp = Cod(StrToTpImp, r.A(s, {"tpImp"}, "1"));
  ide.tpEmis = Cod(StrToTpEmis, r.A(s, {"tpEmis"}, std::to_string(conf.Geral().FormaEmissaoCodigo())));
  ide.finNFe = Cod(StrToFinNFe, r.A(s, {"Finalidade", "finNFe"}, "0"));
  ide.indFinal = Cod(StrToConsumidorFinal, r.A(s, {"indFinal"}, "0"));
  ide.indPres = Cod(StrToPresencaComprador, r.A(s, {"indPres"}, "0"));
  ide.indIntermed = Cod(StrToIndIntermed, r.A(s, {"indIntermed"}));
  ide.procEmi = Cod(StrToprocEmi, r.A(s, {"procEmi"}, "0"));
  ide.verProc = r.A(s, {"verProc"}, "MotorNFe");
  ide.dhCont = r.Dt(s, {"dhCont"});
  ide.xJust = r.S(s, "xJust");

  // References are read in number order until a section has neither a type nor a recognizable key,
  // so the numbering must have no gaps. The name is spelled NFref here and NFRef in the writer, so
  // a generated INI depends on section lookup ignoring case; rastro and Rastro are in the same
  // position.
  for (int i = 1; i <= Maximo(3); ++i) {
    const std::string sr = "NFref" + Num(i, 3);
    // Upper case lets the comparisons below use one spelling, so the NFe, CTe and NFP that the
    // writer produces match whatever their case.
    std::string tipo = qv::text::Maiusculas(r.S(sr, "Tipo"));
    if (tipo.empty() || tipo == "FIM") {
      // Without a usable type, the kind is deduced from the keys, and the order counts. A
      // producer's note and a plain NF both have a CNPJ, so IE is tested first: IE with CNPJ gives
      // NFP, CNPJ alone gives NF. If no key fits, the list ends.
      if (!r.S(sr, "refNFe").empty() || !r.S(sr, "refNFeSig").empty()) tipo = "NFE";
      else if (!r.S(sr, "refCTe").empty()) tipo = "CTE";
      else if (!r.S(sr, "nECF").empty()) tipo = "ECF";
      else if (!r.S(sr, "IE").empty()) tipo = "NFP";
      else if (!r.S(sr, "CNPJ").empty()) tipo = "NF";
      else break;
    }
    // The entry is added only after the end of the list has been ruled out, so the section that
    // ends the loop leaves no blank reference behind.
    TNFrefCollectionItem& ref = ide.NFref.New();
    if (tipo == "NFE" || tipo == "SAT") {
      ref.refNFe = r.S(sr, "refNFe");
      ref.refNFeSig = r.S(sr, "refNFeSig");
    } else if (tipo == "NF") {
      ref.RefNF.cUF = r.I(sr, {"cUF"}, 0);
      ref.RefNF.AAMM = r.S(sr, "AAMM");
      ref.RefNF.CNPJ = r.S(sr, "CNPJ");
      ref.RefNF.modelo = r.I(sr, {"Modelo", "mod"}, 0);
      ref.RefNF.serie = r.I(sr, {"Serie"}, 0);
      ref.RefNF.nNF = r.I(sr, {"nNF"}, 0);
    } else if (tipo == "NFP") {
      ref.RefNFP.cUF = r.I(sr, {"cUF"}, 0);
      ref.RefNFP.AAMM = r.S(sr, "AAMM");
      ref.RefNFP.CNPJCPF = r.A(sr, {"CNPJCPF", "CPF", "CNPJ"});
      ref.RefNFP.IE = r.S(sr, "IE");
      ref.RefNFP.modelo = r.A(sr, {"Modelo", "mod"});
      ref.RefNFP.serie = r.I(sr, {"Serie"}, 0);
      ref.RefNFP.nNF = r.I(sr, {"nNF"}, 0);
    } else if (tipo == "CTE") {
      ref.refCTe = r.S(sr, "refCTe");
    } else if (tipo == "ECF") {
      ref.RefECF.modelo = Cod(StrToECFModRef, r.A(sr, {"ModECF", "mod"}));
      ref.RefECF.nECF = r.S(sr, "nECF");
      ref.RefECF.nCOO = r.S(sr, "nCOO");
    }
  }

  const std::string se = r.Nome("Emitente", "emit");
  TEmit& e = n.Emit;
  e.CNPJCPF = r.A(se, {"CPF", "CNPJCPF", "CNPJ"});
  e.xNome = r.A(se, {"Razao", "xNome"});
  e.xFant = r.A(se, {"Fantasia", "xFant"});
  e.IE = r.S(se, "IE");
  e.IEST = r.S(se, "IEST");
  e.IM = r.S(se, "IM");
  e.CNAE = r.S(se, "CNAE");
  e.CRT = Cod(StrToCRT, r.A(se, {"CRT"}, "3"));
  LerEndereco(r, se, e.EnderEmit);
  // The state code is looked for in the issuer's section and otherwise derived from the issuer's
  // UF, so LerEndereco must run first. The std::max turns a negative lookup result into 0, so an
  // unknown state does not leave a negative code.
  ide.cUF = r.I(se, {"cUF"}, std::max(0, dfeConversao::UFtoCUF(e.EnderEmit.UF)));
  // The city of the taxable event falls back in steps: the identification section, then the
  // issuer's section, then the issuer's address. If the first has no cMunFG and the issuer gives
  // only cMun = 1234567, the default text "1234567" is parsed and becomes cMunFG. Text that is not
  // an integer also ends at the address's city.
  if (ide.cMunFG == 0) {
    int v = 0;
    const std::string t = r.A(se, {"CidadeCod", "cMunFG"}, std::to_string(e.EnderEmit.cMun));
    ide.cMunFG = InteiroValido(t, v) ? v : e.EnderEmit.cMun;
  }

  if (!r.S("Avulsa", "CNPJ").empty()) {
    TAvulsa& a = n.Avulsa;
    a.CNPJ = r.S("Avulsa", "CNPJ");
    a.xOrgao = r.S("Avulsa", "xOrgao");
    a.matr = r.S("Avulsa", "matr");
    a.xAgente = r.S("Avulsa", "xAgente");
    a.fone = r.S("Avulsa", "fone");
    a.UF = r.S("Avulsa", "UF");
    a.nDAR = r.S("Avulsa", "nDAR");
    a.dEmi = r.Dt("Avulsa", {"dEmi"});
    a.vDAR = r.C("Avulsa", {"vDAR"});
    a.repEmi = r.S("Avulsa", "repEmi");
    a.dPag = r.Dt("Avulsa", {"dPag"});
  }

  const std::string sd = r.Nome("Destinatario", "dest");
  TDest& d = n.Dest;
  d.idEstrangeiro = r.S(sd, "idEstrangeiro");
  d.CNPJCPF = r.A(sd, {"CPF", "CNPJCPF", "CNPJ"});
  d.xNome = r.A(sd, {"NomeRazao", "xNome"});
  d.indIEDest = Cod(StrToindIEDest, r.A(sd, {"indIEDest"}, "1"));
  d.IE = r.S(sd, "IE");
  d.ISUF = r.S(sd, "ISUF");
  d.IM = r.S(sd, "IM");
  d.Email = r.S(sd, "Email");
  LerEndereco(r, sd, d.EnderDest);

  // Without a document under any of the three names the place is left untouched, so an INI with no
  // pickup or delivery section does not clear those objects or fill in their country defaults.
  auto local = [&r](const std::string& s, TLocal& l) {
    const std::string doc = r.A(s, {"CNPJCPF", "CPF", "CNPJ"});
    if (doc.empty()) return;
    l.CNPJCPF = doc;
    l.xNome = r.S(s, "xNome");
    l.xLgr = r.S(s, "xLgr");
    l.nro = r.S(s, "nro");
    l.xCpl = r.S(s, "xCpl");
    l.xBairro = r.S(s, "xBairro");
    l.cMun = r.I(s, {"cMun"}, 0);
    l.xMun = r.S(s, "xMun");
    l.UF = r.S(s, "UF");
    l.CEP = r.I(s, {"CEP"}, 0);
    l.cPais = r.I(s, {"PaisCod", "cPais"}, 1058);
    l.xPais = r.A(s, {"Pais", "xPais"}, "BRASIL");
    l.fone = r.S(s, "Fone");
    l.Email = r.S(s, "Email");
    l.IE = r.S(s, "IE");
  };
  local("Retirada", n.Retirada);
  local("Entrega", n.Entrega);

  for (int i = 1; i <= Maximo(3); ++i) {
    // A missing key yields the end mark, which is turned into an empty text so that one test
    // covers both an absent section and an explicit FIM. Other documents lose their punctuation
    // before they are stored.
    auto digitos = [&r](const std::string& s) {
      const std::string lido = r.A(s, {"CNPJCPF", "CPF", "CNPJ"}, "FIM");
      return lido == "FIM" ? std::string() : qv::text::SemMascaraDocumento(lido);
    };
    std::string doc = digitos("autXML" + Num(i, 3));
    // The two-digit section name is tried only when the three-digit one gave nothing and the
    // number still fits in two digits. The first document from GerarIni is thus found on this
    // second try, under Num(1, 2).
    if (doc.empty() && i <= Maximo(2)) doc = digitos("autXML" + Num(i, 2));
    if (doc.empty()) break;
    n.autXML.New().CNPJCPF = doc;
  }
}

// Reads the products and everything attached to them, one numbered section after another. Each
// group has its own sign of presence, such as a chassis, an ANP code or a CST, and is skipped when
// that sign is missing.
void LerItens(const Leitor& r, TNFe& n) {
  for (int i = 1; i <= Maximo(3); ++i) {
    const std::string nnn = Num(i, 3);
    const std::string s = r.Nome("Produto" + nnn, "det" + nnn);
    // The product code ends the whole list: the first section without one, or with FIM, stops the
    // reading, and later products are not seen even if their sections exist.
    const std::string codigo = r.A(s, {"cProd", "Codigo"}, "FIM");
    if (codigo == "FIM") break;
    TDetCollectionItem& det = n.Det.New();
    TProd& p = det.Prod;
    // The item number comes from the section number; the nItem key is not consulted. This keeps
    // the items in sequence whatever the INI says.
    p.nItem = i;
    det.infAdProd = r.S(s, "infAdProd");
    p.cProd = r.A(s, {"Codigo", "cProd"});
    // With no EAN in the INI the product keeps the value a new TProd starts with, instead of
    // receiving an empty text; cEANTrib below is treated alike.
    SeInformado(r, s, {"EAN", "cEAN"}, p.cEAN);
    p.cBarra = r.S(s, "cBarra");
    p.xProd = r.A(s, {"Descricao", "xProd"});
    p.NCM = r.S(s, "NCM");
    p.CEST = r.S(s, "CEST");
    p.indEscala = Cod(StrToIndEscala, r.S(s, "indEscala"));
    // An absent indicator must stay distinct from the real codes, so ieNenhum replaces whatever
    // the conversion made of the empty text. This line has to come after the conversion.
    if (r.S(s, "indEscala").empty()) p.indEscala = ieNenhum;
    p.CNPJFab = r.S(s, "CNPJFab");
    p.cBenef = r.S(s, "cBenef");
    p.EXTIPI = r.S(s, "EXTIPI");
    p.CFOP = r.S(s, "CFOP");
    p.uCom = r.A(s, {"Unidade", "uCom"});
    p.qCom = r.C(s, {"Quantidade", "qCom"});
    p.vUnCom = r.D(s, {"ValorUnitario", "vUnCom"});
    p.vProd = r.C(s, {"ValorTotal", "vProd"});
    SeInformado(r, s, {"cEANTrib"}, p.cEANTrib);
    p.cBarraTrib = r.S(s, "cBarraTrib");
    // The taxable unit, quantity and price fall back to the commercial ones, so uCom, qCom and
    // vUnCom must already be read. With qCom 10, vUnCom 2.5 and no taxable keys, the item ends
    // with qTrib 10 and vUnTrib 2.5.
    p.uTrib = r.S(s, "uTrib", p.uCom);
    p.qTrib = Currency::FromDouble(LerDecimal(r.S(s, "qTrib"), p.qCom.ToDouble()));
    p.vUnTrib = LerDecimal(r.S(s, "vUnTrib"), p.vUnCom);
    p.vFrete = r.C(s, {"vFrete"});
    p.vSeg = r.C(s, {"vSeg"});
    p.vDesc = r.C(s, {"ValorDesconto", "vDesc"});
    p.vOutro = r.C(s, {"vOutro"});
    p.IndTot = Cod(StrToindTot, r.A(s, {"indTot"}, "1"));
    p.xPed = r.S(s, "xPed");
    p.nItemPed = r.S(s, "nItemPed");
    p.nFCI = r.S(s, "nFCI");
    p.nRECOPI = r.S(s, "nRECOPI");
    det.pDevol = r.C(s, {"pDevol"});
    det.vIPIDevol = r.C(s, {"vIPIDevol"});
    det.Imposto.vTotTrib = r.C(s, {"vTotTrib"});

    // The credit code ends this list, and the one-digit limit and suffix mirror the writer's.
    for (int j = 1; j <= Maximo(1); ++j) {
      const std::string sg = "gCred" + nnn + Num(j, 1);
      const std::string cod = r.S(sg, "cCredPresumido");
      if (cod.empty()) break;
      TCredPresumidoCollectionItem& g = p.CredPresumido.New();
      g.cCredPresumido = cod;
      g.pCredPresumido = r.D(sg, {"pCredPresumido"});
      g.vCredPresumido = r.D(sg, {"vCredPresumido"});
    }
    for (int j = 1; j <= Maximo(3); ++j) {
      const std::string v = r.S("NVE" + nnn + Num(j, 3), "NVE");
      if (v.empty()) break;
      p.NVE.New().NVE = v;
    }
    for (int j = 1; j <= Maximo(3); ++j) {
      const std::string sr = "rastro" + nnn + Num(j, 3);
      if (r.S(sr, "nLote").empty()) break;
      TRastroCollectionItem& ra = p.rastro.New();
      ra.nLote = r.S(sr, "nLote");
      ra.qLote = r.C(sr, {"qLote"});
      ra.dFab = r.Dt(sr, {"dFab"});
      ra.dVal = r.Dt(sr, {"dVal"});
      ra.cAgreg = r.S(sr, "cAgreg");
    }
    for (int j = 1; j <= Maximo(3); ++j) {
      const std::string sd = "DI" + nnn + Num(j, 3);
      const std::string nDi = r.A(sd, {"nDi", "NumeroDI"});
      if (nDi.empty()) break;
      TDICollectionItem& d = p.DI.New();
      d.nDi = nDi;
      d.dDi = r.Dt(sd, {"DataRegistroDI", "dDi"});
      d.xLocDesemb = r.A(sd, {"LocalDesembaraco", "xLocDesemb"});
      d.UFDesemb = r.A(sd, {"UFDesembaraco", "UFDesemb"});
      d.dDesemb = r.Dt(sd, {"DataDesembaraco", "dDesemb"});
      d.cExportador = r.A(sd, {"CodigoExportador", "cExportador"});
      d.tpViaTransp = Cod(StrToTipoViaTransp, r.S(sd, "tpViaTransp"));
      d.vAFRMM = r.C(sd, {"vAFRMM"});
      d.tpIntermedio = Cod(StrToTipoIntermedio, r.S(sd, "tpIntermedio"));
      d.CNPJ = r.S(sd, "CNPJ");
      d.UFTerceiro = r.S(sd, "UFTerceiro");
      for (int k = 1; k <= Maximo(3); ++k) {
        const std::string fim = Num(j, 3) + Num(k, 3);
        // Both spellings of the addition's section share the suffix of item, declaration and
        // addition; only the prefix LADI or adi differs.
        const std::string sl = r.Nome("LADI" + nnn + fim, "adi" + nnn + fim);
        if (Parar(r.A(sl, {"NumeroAdicao", "nAdicao"}, "FIM"))) break;
        TAdiCollectionItem& a = d.adi.New();
        // The addition number is the declaration's own reference: a wrong one is refused, not guessed.
        a.nAdicao = InteiroEstrito(r.A(sl, {"NumeroAdicao", "nAdicao"}));
        // Without a sequence number the addition takes its position in the list, so the third
        // addition of a declaration gets 3.
        a.nSeqAdi = r.I(sl, {"nSeqAdi"}, k);
        a.cFabricante = r.A(sl, {"CodigoFabricante", "cFabricante"});
        a.vDescDI = r.C(sl, {"DescontoADI", "vDescDI"});
        a.nDraw = r.S(sl, "nDraw");
      }
    }
    for (int j = 1; j <= Maximo(3); ++j) {
      const std::string se = "detExport" + nnn + Num(j, 3);
      // An export entry may be known by any of three keys, so the list ends only when all three
      // are missing or marked as ended. Testing a single one would cut off entries that carry just
      // the others.
      if (Parar(r.S(se, "nRE")) && Parar(r.S(se, "chNFe")) && Parar(r.S(se, "nDraw"))) break;
      TdetExportCollectionItem& e = p.detExport.New();
      e.nDraw = r.S(se, "nDraw");
      e.nRE = r.S(se, "nRE");
      e.chNFe = r.S(se, "chNFe");
      e.qExport = r.C(se, {"qExport"});
    }
    const std::string sdv = "impostoDevol" + nnn;
    // A filled impostoDevol section replaces the values taken from the product section above, so
    // this block must come after those reads. Without it the product's own pair stands.
    if (r.Preenchido(sdv, "pDevol")) {
      det.pDevol = r.C(sdv, {"pDevol"});
      det.vIPIDevol = r.C(sdv, {"vIPIDevol"});
    }
    const std::string sv = r.Nome("Veiculo" + nnn, "veicProd" + nnn);
    // The chassis has to be filled for the vehicle to be read; the other vehicle keys on their own
    // have no effect.
    if (r.Preenchido(sv, "Chassi")) {
      TveicProd& v = p.veicProd;
      v.tpOP = Cod(StrToTipoOperacao, r.A(sv, {"tpOP"}, "0"));
      v.chassi = r.S(sv, "Chassi");
      v.cCor = r.S(sv, "cCor");
      v.xCor = r.S(sv, "xCor");
      v.pot = r.S(sv, "pot");
      v.Cilin = r.A(sv, {"CM3", "Cilin"});
      v.pesoL = r.S(sv, "pesoL");
      v.pesoB = r.S(sv, "pesoB");
      v.nSerie = r.S(sv, "nSerie");
      v.tpComb = r.S(sv, "tpComb");
      v.nMotor = r.S(sv, "nMotor");
      v.CMT = r.A(sv, {"CMKG", "CMT"});
      v.dist = r.S(sv, "dist");
      v.anoMod = r.I(sv, {"anoMod"}, 0);
      v.anoFab = r.I(sv, {"anoFab"}, 0);
      v.tpPint = r.S(sv, "tpPint");
      v.tpVeic = r.I(sv, {"tpVeic"}, 0);
      v.espVeic = r.I(sv, {"espVeic"}, 0);
      v.VIN = r.S(sv, "VIN");
      v.condVeic = Cod(StrToCondicaoVeiculo, r.A(sv, {"condVeic"}, "1"));
      v.cMod = r.S(sv, "cMod");
      v.cCorDENATRAN = r.S(sv, "cCorDENATRAN");
      v.lota = r.I(sv, {"lota"}, 0);
      v.tpRest = r.I(sv, {"tpRest"}, 0);
    }
    for (int j = 1; j <= Maximo(3); ++j) {
      const std::string sm = r.Nome("Medicamento" + nnn + Num(j, 3), "med" + nnn + Num(j, 3));
      // The ANVISA code both identifies the medicine and ends the list, so it is read before the
      // entry is created; an empty text or FIM leaves no blank entry.
      const std::string cod = r.S(sm, "cProdANVISA");
      if (cod.empty() || cod == "FIM") break;
      TmedCollectionItem& m = p.med.New();
      m.cProdANVISA = cod;
      m.xMotivoIsencao = r.S(sm, "xMotivoIsencao");
      m.nLote = r.S(sm, "nLote");
      m.qLote = r.C(sm, {"qLote"});
      m.dFab = r.Dt(sm, {"dFab"});
      m.dVal = r.Dt(sm, {"dVal"});
      m.vPMC = r.C(sm, {"vPMC"});
    }
    for (int j = 1; j <= Maximo(3); ++j) {
      const std::string sa = "Arma" + nnn + Num(j, 3);
      const std::string serie = r.S(sa, "nSerie");
      if (serie.empty() || serie == "FIM") break;
      TarmaCollectionItem& a = p.arma.New();
      a.tpArma = Cod(StrToTipoArma, r.A(sa, {"tpArma"}, "0"));
      a.nSerie = serie;
      a.nCano = r.S(sa, "nCano");
      a.descr = r.S(sa, "descr");
    }
    const std::string sc = r.Nome("Combustivel" + nnn, "comb" + nnn);
    // The ANP code opens all the fuel groups. CIDE, encerrante and the fuel ICMS sections are read
    // inside this block and are ignored when the code is missing.
    if (r.Preenchido(sc, "cProdANP")) {
      TComb& cb = p.comb;
      cb.cProdANP = r.I(sc, {"cProdANP"}, 0);
      cb.pMixGN = r.C(sc, {"pMixGN"});
      cb.descANP = r.S(sc, "descANP");
      cb.pGLP = r.C(sc, {"pGLP"});
      cb.pGNn = r.C(sc, {"pGNn"});
      cb.pGNi = r.C(sc, {"pGNi"});
      cb.vPart = r.C(sc, {"vPart"});
      cb.CODIF = r.S(sc, "CODIF");
      cb.qTemp = r.C(sc, {"qTemp"});
      cb.UFcons = r.S(sc, "UFCons");
      cb.pBio = r.C(sc, {"pBio"});
      for (int j = 1; j <= Maximo(2); ++j) {
        const std::string so = "origComb" + nnn + Num(j, 2);
        // The origin's state is tested as text before it is converted, so the end of the list can
        // be told from a code of 0.
        if (Parar(r.S(so, "cUFOrig"))) break;
        TorigCombCollectionItem& o = cb.origComb.New();
        o.indImport = Cod(StrToIndImport, r.A(so, {"indImport"}, "0"));
        o.cUFOrig = r.I(so, {"cUFOrig"}, 0);
        o.pOrig = r.C(so, {"pOrig"});
      }
      cb.CIDE.qBCProd = r.C("CIDE" + nnn, {"qBCprod"});
      cb.CIDE.vAliqProd = r.C("CIDE" + nnn, {"vAliqProd"});
      cb.CIDE.vCIDE = r.C("CIDE" + nnn, {"vCIDE"});
      const std::string se = "encerrante" + nnn;
      cb.encerrante.nBico = r.I(se, {"nBico"}, 0);
      cb.encerrante.nBomba = r.I(se, {"nBomba"}, 0);
      cb.encerrante.nTanque = r.I(se, {"nTanque"}, 0);
      cb.encerrante.vEncIni = r.C(se, {"vEncIni"});
      cb.encerrante.vEncFin = r.C(se, {"vEncFin"});
      const std::string sic = "ICMSComb" + nnn;
      cb.ICMS.vBCICMS = r.C(sic, {"vBCICMS"});
      cb.ICMS.vICMS = r.C(sic, {"vICMS"});
      cb.ICMS.vBCICMSST = r.C(sic, {"vBCICMSST"});
      cb.ICMS.vICMSST = r.C(sic, {"vICMSST"});
      // The two optional fuel groups are assigned only if their base is filled; otherwise they
      // keep their initial state, whereas the ICMSComb values above are assigned in any case.
      if (r.Preenchido("ICMSInter" + nnn, "vBCICMSSTDest")) {
        cb.ICMSInter.vBCICMSSTDest = r.C("ICMSInter" + nnn, {"vBCICMSSTDest"});
        cb.ICMSInter.vICMSSTDest = r.C("ICMSInter" + nnn, {"vICMSSTDest"});
      }
      if (r.Preenchido("ICMSCons" + nnn, "vBCICMSSTCons")) {
        cb.ICMSCons.vBCICMSSTCons = r.C("ICMSCons" + nnn, {"vBCICMSSTCons"});
        cb.ICMSCons.vICMSSTCons = r.C("ICMSCons" + nnn, {"vICMSSTCons"});
        cb.ICMSCons.UFcons = r.S("ICMSCons" + nnn, "UFCons");
      }
    }

    TImposto& imp = det.Imposto;
    const std::string si = "ICMS" + nnn;
    // Either code opens the group, because a note states its ICMS by CST or by CSOSN. With CSOSN
    // alone, CST still takes the default "00" below, so the value of CST does not show by itself
    // which of the two was given.
    if (r.Preenchido(si, "CST") || r.Preenchido(si, "CSOSN")) {
      TICMS& c = imp.ICMS;
      c.orig = Cod(StrToOrig, r.A(si, {"Origem", "orig"}, "0"));
      c.CST = Cod(StrToCSTICMS, r.A(si, {"CST"}, "00"));
      c.CSOSN = Cod(StrToCSOSNIcms, r.S(si, "CSOSN"));
      c.modBC = Cod(StrTomodBC, r.A(si, {"Modalidade", "modBC"}, "0"));
      c.pRedBC = r.C(si, {"PercentualReducao", "pRedBC"});
      c.cBenefRBC = r.S(si, "cBenefRBC");
      c.vBC = r.C(si, {"ValorBase", "vBC"});
      c.pICMS = r.C(si, {"Aliquota", "pICMS"});
      c.vICMS = r.C(si, {"Valor", "vICMS"});
      c.vBCFCP = r.C(si, {"ValorBaseFCP", "vBCFCP"});
      c.pFCP = r.C(si, {"PercentualFCP", "pFCP"});
      c.vFCP = r.C(si, {"ValorFCP", "vFCP"});
      c.modBCST = Cod(StrTomodBCST, r.A(si, {"ModalidadeST", "modBCST"}, "0"));
      c.pMVAST = r.C(si, {"PercentualMargemST", "pMVAST"});
      c.pRedBCST = r.C(si, {"PercentualReducaoST", "pRedBCST"});
      c.vBCST = r.C(si, {"ValorBaseST", "vBCST"});
      c.pICMSST = r.C(si, {"AliquotaST", "pICMSST"});
      c.vICMSST = r.C(si, {"ValorST", "vICMSST"});
      c.vBCFCPST = r.C(si, {"ValorBaseFCPST", "vBCFCPST"});
      c.pFCPST = r.C(si, {"PercentualFCPST", "pFCPST"});
      c.vFCPST = r.C(si, {"ValorFCPST", "vFCPST"});
      c.UFST = r.S(si, "UFST");
      c.pBCOp = r.C(si, {"pBCOp"});
      c.vBCSTRet = r.C(si, {"vBCSTRet"});
      c.pST = r.C(si, {"pST"});
      c.vICMSSTRet = r.C(si, {"vICMSSTRet"});
      c.vBCFCPSTRet = r.C(si, {"ValorBaseFCPSTRes", "vBCFCPSTRet"});
      c.pFCPSTRet = r.C(si, {"PercentualFCPSTRet", "pFCPSTRet"});
      c.vFCPSTRet = r.C(si, {"ValorFCPSTRet", "vFCPSTRet"});
      c.motDesICMS = Cod(StrTomotDesICMS, r.A(si, {"motDesICMS"}, "0"));
      c.pCredSN = r.C(si, {"pCredSN"});
      c.vCredICMSSN = r.C(si, {"vCredICMSSN"});
      c.vBCSTDest = r.C(si, {"vBCSTDest"});
      c.vICMSSTDest = r.C(si, {"vICMSSTDest"});
      c.vICMSDeson = r.C(si, {"vICMSDeson"});
      c.vICMSOp = r.C(si, {"vICMSOp"});
      c.pDif = r.C(si, {"pDif"});
      c.vICMSDif = r.C(si, {"vICMSDif"});
      c.pRedBCEfet = r.C(si, {"pRedBCEfet"});
      c.vBCEfet = r.C(si, {"vBCEfet"});
      c.pICMSEfet = r.C(si, {"pICMSEfet"});
      c.vICMSEfet = r.C(si, {"vICMSEfet"});
      c.vICMSSubstituto = r.C(si, {"vICMSSubstituto"});
      c.vICMSSTDeson = r.C(si, {"vICMSSTDeson"});
      c.motDesICMSST = Cod(StrTomotDesICMS, r.A(si, {"motDesICMSST"}, "0"));
      c.pFCPDif = r.C(si, {"pFCPDif"});
      c.vFCPDif = r.C(si, {"vFCPDif"});
      c.vFCPEfet = r.C(si, {"vFCPEfet"});
      c.adRemICMS = r.C(si, {"adRemICMS"});
      c.vICMSMono = r.C(si, {"vICMSMono"});
      c.adRemICMSReten = r.C(si, {"adRemICMSReten"});
      c.vICMSMonoReten = r.C(si, {"vICMSMonoReten"});
      c.vICMSMonoDif = r.C(si, {"vICMSMonoDif"});
      c.adRemICMSRet = r.C(si, {"adRemICMSRet"});
      c.vICMSMonoRet = r.C(si, {"vICMSMonoRet"});
      c.qBCMono = r.C(si, {"qBCMono"});
      c.qBCMonoReten = r.C(si, {"qBCMonoReten"});
      c.pRedAdRem = r.C(si, {"pRedAdRem"});
      c.motRedAdRem = Cod(StrToMotRedAdRem, r.A(si, {"motRedAdRem"}, "0"));
      c.qBCMonoRet = r.C(si, {"qBCMonoRet"});
      c.vICMSMonoOp = r.C(si, {"vICMSMonoOp"});
      c.indDeduzDeson = Cod(StrToTIndicadorEx, r.S(si, "indDeduzDeson"));
    }
    const std::string su = grupos::kICMSUFDest.grupo + nnn;
    // The first field of the table decides whether the group is read, so the order of the fields
    // in kICMSUFDest is part of this rule: putting another one first changes which key must be
    // filled.
    if (r.Preenchido(su, grupos::kICMSUFDest.campos[0].gravadaIni))
      LerValores(r, grupos::kICMSUFDest, imp.ICMSUFDest, su);
    const auto& gi = grupos::kIPI;
    const std::string sp = gi.grupo + nnn;
    if (r.Preenchido(sp, "CST")) {
      bool ok = false;
      const std::string cst = r.S(sp, "CST");
      imp.IPI.CST = StrToCSTIPI(ok, cst);
      // As with PIS and COFINS, an unknown code leaves the CST at 0 and none of the amounts is
      // read. A code that converts brings in the whole group.
      if (!ok) {
        imp.IPI.CST = static_cast<TpcnCstIpi>(0);
      } else {
        TIPI& ipi = imp.IPI;
        // The member is written through the table's pointer and LerCampo picks the conversion from
        // its type, with the fields split into the same three steps as in EscreverItem.
        for (const auto* c : {&gi.cEnq, &gi.clEnq, &gi.CNPJProd, &gi.cSelo}) ipi.*c->membro = LerCampo(r, sp, *c);
        ipi.qSelo = LerCampo(r, sp, gi.qSelo);
        for (const auto* c : {&gi.vBC, &gi.qUnid, &gi.vUnid, &gi.pIPI, &gi.vIPI}) ipi.*c->membro = LerCampo(r, sp, *c);
      }
    }
    const std::string sii = grupos::kII.grupo + nnn;
    const auto& baseII = grupos::kII.campos[0];
    // The base is tried under both its names, and the end mark is the default, so a missing key
    // and an explicit FIM are treated alike. A base of "0" is still text and lets the group be
    // read.
    const std::string base = r.A(sii, {baseII.chaveIni, baseII.gravadaIni}, "FIM");
    if (!base.empty() && base != "FIM") LerValores(r, grupos::kII, imp.II, sii);
    LerPisCofins(r, grupos::kPIS, imp.PIS, nnn);
    LerST(r, grupos::kPISST, imp.PISST, nnn);
    LerPisCofins(r, grupos::kCOFINS, imp.COFINS, nnn);
    LerST(r, grupos::kCOFINSST, imp.COFINSST, nnn);
    const std::string siss = "ISSQN" + nnn;
    const std::string baseISS = r.A(siss, {"vBC", "ValorBase"});
    // Here the base must also be above zero when parsed, so a section with vBC=0 is skipped, along
    // with its check of the city code.
    if (!baseISS.empty() && baseISS != "FIM" && LerDecimal(baseISS, 0) > 0) {
      TISSQN& iss = imp.ISSQN;
      iss.vBC = Currency::FromDouble(LerDecimal(baseISS, 0));
      iss.vAliq = r.C(siss, {"Aliquota", "vAliq"});
      iss.vISSQN = r.C(siss, {"ValorISSQN", "vISSQN"});
      int v = 0;
      const std::string mun = r.A(siss, {"MunicipioFatoGerador", "cMunFG"});
      // The city is mandatory once the group has a base: a text that is not an integer raises an
      // exception instead of becoming 0. Nothing in LerIni catches it, so the caller receives the
      // error with the note partly filled.
      if (!InteiroValido(mun, v)) throw dfe::EConversao("'" + mun + "' não é um valor inteiro válido");
      iss.cMunFG = v;
      iss.cListServ = r.A(siss, {"CodigoServico", "cListServ"});
      iss.cSitTrib = Cod(StrToISSQNcSitTrib, r.S(siss, "cSitTrib"));
      iss.vDeducao = r.C(siss, {"ValorDeducao", "vDeducao"});
      iss.vOutro = r.C(siss, {"ValorOutro", "vOutro"});
      iss.vDescIncond = r.C(siss, {"ValorDescontoIncondicional", "vDescIncond"});
      iss.vDescCond = r.C(siss, {"vDescontoCondicional", "vDescCond"});
      iss.vISSRet = r.C(siss, {"ValorISSRetido", "vISSRet"});
      iss.indISS = Cod(StrToindISS, r.S(siss, "indISS"));
      iss.cServico = r.S(siss, "cServico");
      iss.cMun = r.I(siss, {"cMun"}, 0);
      iss.cPais = r.I(siss, {"cPais"}, 1058);
      iss.nProcesso = r.S(siss, "nProcesso");
      iss.indIncentivo = Cod(StrToindIncentivo, r.S(siss, "indIncentivo"));
    }
    // The item remarks have no presence test; missing sections simply leave the four texts empty.
    det.obsCont.xCampo = r.S("obsContItem" + nnn, "xCampo");
    det.obsCont.xTexto = r.S("obsContItem" + nnn, "xTexto");
    det.obsFisco.xCampo = r.S("obsFiscoItem" + nnn, "xCampo");
    det.obsFisco.xTexto = r.S("obsFiscoItem" + nnn, "xTexto");
  }
}


// Reads the sections that belong to the whole note. Totals are taken as given and are not checked
// against the items read before.
void LerRodape(const Leitor& r, TNFe& n) {
  TICMSTot& t = n.Total.ICMSTot;
  const std::string s = "Total";
  t.vBC = r.C(s, {"BaseICMS", "vBC"});
  t.vICMS = r.C(s, {"ValorICMS", "vICMS"});
  t.vICMSDeson = r.C(s, {"vICMSDeson"});
  t.vFCP = r.C(s, {"ValorFCP", "vFCP"});
  t.vICMSUFDest = r.C(s, {"vICMSUFDest"});
  t.vICMSUFRemet = r.C(s, {"vICMSUFRemet"});
  t.vFCPUFDest = r.C(s, {"vFCPUFDest"});
  t.vBCST = r.C(s, {"BaseICMSSubstituicao", "vBCST"});
  t.vST = r.C(s, {"ValorICMSSubstituicao", "vST"});
  t.vFCPST = r.C(s, {"ValorFCPST", "vFCPST"});
  t.vFCPSTRet = r.C(s, {"ValorFCPSTRet", "vFCPSTRet"});
  t.qBCMono = r.C(s, {"qBCMono"});
  t.vICMSMono = r.C(s, {"vICMSMono"});
  t.qBCMonoReten = r.C(s, {"qBCMonoReten"});
  t.vICMSMonoReten = r.C(s, {"vICMSMonoReten"});
  t.qBCMonoRet = r.C(s, {"qBCMonoRet"});
  t.vICMSMonoRet = r.C(s, {"vICMSMonoRet"});
  t.vProd = r.C(s, {"ValorProduto", "vProd"});
  t.vFrete = r.C(s, {"ValorFrete", "vFrete"});
  t.vSeg = r.C(s, {"ValorSeguro", "vSeg"});
  t.vDesc = r.C(s, {"ValorDesconto", "vDesc"});
  t.vII = r.C(s, {"ValorII", "vII"});
  t.vIPI = r.C(s, {"ValorIPI", "vIPI"});
  t.vIPIDevol = r.C(s, {"ValorIPIDevol", "vIPIDevol"});
  t.vPIS = r.C(s, {"ValorPIS", "vPIS"});
  t.vCOFINS = r.C(s, {"ValorCOFINS", "vCOFINS"});
  t.vOutro = r.C(s, {"ValorOutrasDespesas", "vOutro"});
  t.vNF = r.C(s, {"ValorNota", "vNF"});
  t.vTotTrib = r.C(s, {"vTotTrib"});

  TISSQNtot& q = n.Total.ISSQNtot;
  q.vServ = r.C("ISSQNtot", {"ValorServicos", "vServ"});
  q.vBC = r.C("ISSQNtot", {"ValorBaseISS", "vBC"});
  q.vISS = r.C("ISSQNtot", {"ValorISSQN", "vISS"});
  q.vPIS = r.C("ISSQNtot", {"ValorPISISS", "vPIS"});
  q.vCOFINS = r.C("ISSQNtot", {"ValorCONFINSISS", "vCOFINS"});
  q.dCompet = r.Dt("ISSQNtot", {"dCompet"});
  q.vDeducao = r.C("ISSQNtot", {"vDeducao"});
  q.vOutro = r.C("ISSQNtot", {"vOutro"});
  q.vDescIncond = r.C("ISSQNtot", {"vDescIncond"});
  q.vDescCond = r.C("ISSQNtot", {"vDescCond"});
  q.vISSRet = r.C("ISSQNtot", {"vISSRet"});
  q.cRegTrib = Cod(StrToRegTribISSQN, r.A("ISSQNtot", {"cRegTrib"}, "0"));

  TretTrib& rt = n.Total.retTrib;
  rt.vRetPIS = r.C("retTrib", {"vRetPIS"});
  rt.vRetCOFINS = r.C("retTrib", {"vRetCOFINS"});
  rt.vRetCSLL = r.C("retTrib", {"vRetCSLL"});
  rt.vBCIRRF = r.C("retTrib", {"vBCIRRF"});
  rt.vIRRF = r.C("retTrib", {"vIRRF"});
  rt.vBCRetPrev = r.C("retTrib", {"vBCRetPrev"});
  rt.vRetPrev = r.C("retTrib", {"vRetPrev"});

  TTransp& tr = n.Transp;
  const std::string st = r.Nome("Transportador", "transp");
  tr.modFrete = Cod(StrToModalidadeFrete, r.A(st, {"FretePorConta", "modFrete"}, "0"));
  tr.Transporta.CNPJCPF = r.S(st, "CNPJCPF");
  tr.Transporta.xNome = r.A(st, {"NomeRazao", "xNome"});
  tr.Transporta.IE = r.S(st, "IE");
  tr.Transporta.xEnder = r.A(st, {"Endereco", "xEnder"});
  tr.Transporta.xMun = r.A(st, {"Cidade", "xMun"});
  tr.Transporta.UF = r.S(st, "UF");
  tr.retTransp.vServ = r.C(st, {"ValorServico", "vServ"});
  // In the carrier's section the general names ValorBase, Aliquota and Valor mean the ICMS
  // withheld on freight; the tags vBCRet, pICMSRet and vICMSRet say so more plainly.
  tr.retTransp.vBCRet = r.C(st, {"ValorBase", "vBCRet"});
  tr.retTransp.pICMSRet = r.C(st, {"Aliquota", "pICMSRet"});
  tr.retTransp.vICMSRet = r.C(st, {"Valor", "vICMSRet"});
  tr.retTransp.CFOP = r.S(st, "CFOP");
  tr.retTransp.cMunFG = r.I(st, {"CidadeCod", "cMunFG"}, 0);
  tr.veicTransp.placa = r.S(st, "Placa");
  tr.veicTransp.UF = r.S(st, "UFPlaca");
  tr.veicTransp.RNTC = r.S(st, "RNTC");
  tr.vagao = r.S(st, "vagao");
  tr.balsa = r.S(st, "balsa");

  // The plate ends the list of trailers, so a trailer that gives only UF or RNTC stops the reading
  // at its number.
  for (int i = 1; i <= Maximo(3); ++i) {
    const std::string sr = "Reboque" + Num(i, 3);
    if (Parar(r.S(sr, "placa"))) break;
    TreboqueCollectionItem& rb = tr.Reboque.New();
    rb.placa = r.S(sr, "placa");
    rb.UF = r.S(sr, "UF");
    rb.RNTC = r.S(sr, "RNTC");
  }
  for (int i = 1; i <= Maximo(3); ++i) {
    const std::string sv = r.Nome("Volume" + Num(i, 3), "vol" + Num(i, 3));
    // The six values are read as text before anything is created, because a volume has no
    // mandatory key and the test below needs to see them all.
    const std::string q1 = r.A(sv, {"Quantidade", "qVol"}), esp = r.A(sv, {"Especie", "esp"}),
                      marca = r.S(sv, "marca"), nVol = r.A(sv, {"Numeracao", "nVol"}),
                      pl = r.A(sv, {"PesoLiquido", "pesoL"}), pb = r.A(sv, {"PesoBruto", "pesoB"});
    // The list ends when all six are empty; one value is enough to keep the volume. A section with
    // only pesoB=12 gives a volume with qVol 0, gross weight 12 and net weight 0.
    if (q1.empty() && esp.empty() && marca.empty() && nVol.empty() && pl.empty() && pb.empty()) break;
    TVolCollectionItem& v = tr.Vol.New();
    int qv = 0;
    // A quantity that is missing or not an integer becomes 0 without an error, unlike the city
    // code of the service tax.
    v.qVol = InteiroValido(q1, qv) ? qv : 0;
    v.esp = esp;
    v.marca = marca;
    v.nVol = nVol;
    v.pesoL = Currency::FromDouble(LerDecimal(pl, 0));
    v.pesoB = Currency::FromDouble(LerDecimal(pb, 0));
    for (int j = 1; j <= Maximo(3); ++j) {
      const std::string nome = "lacres" + Num(i, 3) + Num(j, 3);
      // The lacres form is used if that section exists, and otherwise the Lacre form that
      // EscreverRodape writes. The choice is made for each seal, so the two forms may be mixed.
      const std::string sl = r.Secao(nome) ? nome : "Lacre" + Num(i, 3) + Num(j, 3);
      if (Parar(r.S(sl, "nLacre"))) break;
      v.Lacres.New().nLacre = r.S(sl, "nLacre");
    }
  }
  const std::string sf = r.Nome("Fatura", "fat");
  n.Cobr.Fat.nFat = r.A(sf, {"Numero", "nFat"});
  n.Cobr.Fat.vOrig = r.C(sf, {"ValorOriginal", "vOrig"});
  n.Cobr.Fat.vDesc = r.C(sf, {"ValorDesconto", "vDesc"});
  n.Cobr.Fat.vLiq = r.C(sf, {"ValorLiquido", "vLiq"});
  for (int i = 1; i <= Maximo(3); ++i) {
    const std::string sd = r.Nome("Duplicata" + Num(i, 3), "dup" + Num(i, 3));
    const std::string nDup = r.A(sd, {"Numero", "nDup"}, "FIM");
    // The duplicate's number ends the list. The end mark is the default for a missing key, so
    // absence and an explicit FIM take the same path.
    if (Parar(nDup)) break;
    TDupCollectionItem& d = n.Cobr.Dup.New();
    d.nDup = nDup;
    d.dVenc = r.Dt(sd, {"DataVencimento", "dVenc"});
    d.vDup = r.C(sd, {"Valor", "vDup"});
  }
  for (int i = 1; i <= Maximo(3); ++i) {
    const std::string sp = "pag" + Num(i, 3);
    // The payment method opens each entry, and the first section without one ends the list even if
    // it holds an amount.
    if (Parar(r.S(sp, "tPag"))) break;
    TpagCollectionItem& p = n.pag.New();
    p.tPag = Cod(StrToFormaPagamento, r.S(sp, "tPag"));
    p.xPag = r.S(sp, "xPag");
    p.vPag = r.C(sp, {"vPag"});
    p.dPag = r.Dt(sp, {"dPag"});
    p.CNPJPag = r.S(sp, "CNPJPag");
    p.UFPag = r.S(sp, "UFPag");
    // A payment without indPag is stored as ipNenhum, so "not informed" stays distinct from the
    // real codes; the identification's own indPag defaults to "0" instead.
    p.indPag = r.S(sp, "indPag").empty() ? ipNenhum : Cod(StrToIndpag, r.S(sp, "indPag"));
    p.tpIntegra = Cod(StrTotpIntegra, r.S(sp, "tpIntegra"));
    p.CNPJ = r.S(sp, "CNPJ");
    p.tBand = Cod(StrToBandeiraCartao, r.S(sp, "tBand"));
    p.cAut = r.S(sp, "cAut");
    p.CNPJReceb = r.S(sp, "CNPJReceb");
    p.idTermPag = r.S(sp, "idTermPag");
    const Currency troco = r.C(sp, {"vTroco"});
    // The change belongs to the list, not to one payment, and may appear in any payment section.
    // Only a positive value is stored, so a later payment without vTroco does not erase it: 5.00
    // in the first and nothing in the second leaves 5.00. If several are positive, the last wins.
    if (troco > 0) n.pag.vTroco = troco;
  }
  n.infIntermed.CNPJ = r.S("infIntermed", "CNPJ");
  n.infIntermed.idCadIntTran = r.S("infIntermed", "idCadIntTran");
  const std::string sa = r.Nome("DadosAdicionais", "infAdic");
  n.InfAdic.infAdFisco = r.A(sa, {"Fisco", "infAdFisco"});
  n.InfAdic.infCpl = r.A(sa, {"Complemento", "infCpl"});
  for (int i = 1; i <= Maximo(3); ++i) {
    const std::string nome = "obsCont" + Num(i, 3);
    // Taxpayer remarks may come as obsCont sections or under the InfAdic name that the writer
    // uses; the existence of the obsCont section settles it for each number.
    const std::string so = r.Secao(nome) ? nome : "InfAdic" + Num(i, 3);
    const std::string campo = r.A(so, {"Campo", "xCampo"}, "FIM");
    if (Parar(campo)) break;
    TobsContCollectionItem& o = n.InfAdic.obsCont.New();
    o.xCampo = campo;
    o.xTexto = r.A(so, {"Texto", "xTexto"});
  }
  for (int i = 1; i <= Maximo(3); ++i) {
    const std::string so = "ObsFisco" + Num(i, 3);
    const std::string campo = r.A(so, {"Campo", "xCampo"}, "FIM");
    if (Parar(campo)) break;
    TobsFiscoCollectionItem& o = n.InfAdic.obsFisco.New();
    o.xCampo = campo;
    o.xTexto = r.A(so, {"Texto", "xTexto"});
  }
  for (int i = 1; i <= Maximo(3); ++i) {
    const std::string sp = "procRef" + Num(i, 3);
    if (Parar(r.S(sp, "nProc"))) break;
    TprocRefCollectionItem& p = n.InfAdic.procRef.New();
    p.nProc = r.S(sp, "nProc");
    p.indProc = Cod(StrToindProc, r.A(sp, {"indProc"}, "0"));
    p.tpAto = Cod(StrToTpAto, r.S(sp, "tpAto"));
  }
  // If the UFembarq key exists, it alone decides whether the group is read, and UFSaidaPais is
  // consulted only in its absence. Once the group is accepted, both states are read.
  const std::string ex = r.Tem("Exporta", "UFembarq") ? r.S("Exporta", "UFembarq") : r.S("Exporta", "UFSaidaPais");
  if (!Parar(ex)) {
    n.exporta.UFembarq = r.S("Exporta", "UFembarq");
    n.exporta.xLocEmbarq = r.S("Exporta", "xLocEmbarq");
    n.exporta.UFSaidaPais = r.S("Exporta", "UFSaidaPais");
    n.exporta.xLocExporta = r.S("Exporta", "xLocExporta");
    n.exporta.xLocDespacho = r.S("Exporta", "xLocDespacho");
  }
  // Any one of the three purchase keys is enough to fill the group; with all of them empty the
  // object is not touched.
  if (!r.S("Compra", "xNEmp").empty() || !r.S("Compra", "xPed").empty() || !r.S("Compra", "xCont").empty()) {
    n.compra.xNEmp = r.S("Compra", "xNEmp");
    n.compra.xPed = r.S("Compra", "xPed");
    n.compra.xCont = r.S("Compra", "xCont");
  }
  TCana& ca = n.cana;
  ca.safra = r.S("cana", "safra");
  ca.ref = r.S("cana", "ref");
  ca.qTotMes = r.D("cana", {"qTotMes"});
  ca.qTotAnt = r.D("cana", {"qTotAnt"});
  ca.qTotGer = r.D("cana", {"qTotGer"});
  ca.vFor = r.C("cana", {"vFor"});
  ca.vTotDed = r.C("cana", {"vTotDed"});
  ca.vLiqFor = r.C("cana", {"vLiqFor"});
  for (int i = 1; i <= Maximo(3); ++i) {
    const std::string sf = "forDia" + Num(i, 3);
    const std::string dia = r.S(sf, "dia");
    if (Parar(dia)) break;
    TForDiaCollectionItem& f = ca.fordia.New();
    // The day is read with the strict conversion also used for the DI addition number, since it
    // identifies the entry, while the quantity goes through the ordinary reading.
    f.dia = InteiroEstrito(dia);
    f.qtde = r.C(sf, {"qtde"});
  }
  for (int i = 1; i <= Maximo(3); ++i) {
    const std::string sd = "deduc" + Num(i, 3);
    if (Parar(r.S(sd, "xDed"))) break;
    TDeducCollectionItem& d = ca.deduc.New();
    d.xDed = r.S(sd, "xDed");
    d.vDed = r.C(sd, {"vDed"});
  }
  // Without this section the technical contact already in the note is preserved, so a caller may
  // set it beforehand. The infIntermed fields have no such test and are overwritten even with
  // empty text.
  if (r.Secao("infRespTec")) {
    n.infRespTec.CNPJ = r.S("infRespTec", "CNPJ");
    n.infRespTec.xContato = r.S("infRespTec", "xContato");
    n.infRespTec.email = r.S("infRespTec", "email");
    n.infRespTec.fone = r.S("infRespTec", "fone");
  }
}

// Leaves it to the shared TextoOuArquivo to turn the argument into the text that LerIni parses.
std::string CarregarTexto(const std::string& AIniString) { return dfe::iniForm::TextoOuArquivo(AIniString); }

}  // namespace detail_ini

// Fills NFe from an INI. Lists are extended with New() and not cleared first, so the caller should
// pass a fresh note; one that already has items would end up with both sets. The result is true
// whenever the function returns, and failures such as an invalid ISSQN city arrive as exceptions.
bool LerIni(TNFe& NFe, const std::string& AIniString, TMotorNFe& Componente) {
  TMemIniFile ini;
  // The text must be loaded before the first read, since every reader below depends on the
  // sections parsed here.
  ini.SetText(detail_ini::CarregarTexto(AIniString));
  const detail_ini::Leitor r(ini);
  // Only LerCabecalho needs the component's configuration, for values the INI does not state;
  // items and footer depend on the INI alone.
  TConfiguracoesNFe& conf = Componente.Configuracoes();
  detail_ini::LerCabecalho(r, NFe, conf);
  detail_ini::LerItens(r, NFe);
  detail_ini::LerRodape(r, NFe);
  return true;
}

// Returns the note as INI text. The key is checked before anything is written, so a note without a
// valid key gives an exception and no partial text; NomeModelo serves only to begin that message.
std::string GerarIni(const TNFe& NFe, const std::string& NomeModelo) {
  if (!DFeUtil::ValidarChave(NFe.infNFe.ID))
    throw ENFeException(NomeModelo + " Inconsistente para gerar INI. Chave Inválida.");
  detail_ini::Escritor w;
  detail_ini::EscreverCabecalho(w, NFe);
  // The limit matches the three-digit suffix of the product sections, and the reader stops at the
  // same bound, so items beyond it are not written.
  for (int i = 0; i < NFe.Det.Count() && i < detail_ini::Maximo(3); ++i) detail_ini::EscreverItem(w, NFe, i);
  detail_ini::EscreverRodape(w, NFe);
  // The shared INI class separates sections with a blank line; this format has none.
  std::string texto;
  // Each remaining line ends in CR LF, the last one included: the lines "[A]", "x=1", "" and "[B]"
  // become "[A]\r\nx=1\r\n[B]\r\n".
  for (const std::string& linha : w.ini.GetStrings())
    if (!linha.empty()) texto += linha + "\r\n";
  return texto;
}

}  // namespace nfe::iniNFe
