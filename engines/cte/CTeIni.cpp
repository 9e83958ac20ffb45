// The INI form of a CT-e, CT-e OS or GTV-e: Conhecimento::GerarCTeIni and LerArqIni. Sections
// are named after the layout's groups, list items numbered in three digits, numbers written and
// read without the process locale. The insurance of a CT-e OS is written once, as "Seg"; the
// reader takes "infSeg" only where "Seg" is absent, so a document read back holds each policy once.
#include "engines/cte/CTe.h"
#include "engines/cte/ConfiguracoesCTe.h"
#include "engines/cte/Conhecimentos.h"
#include "engines/cte/MotorCTe.h"
#include "engines/cte/CTeException.h"
#include "engines/core/DFeUtil.h"
#include "engines/core/dfe/DfeIniForm.h"
#include "platform/text/Arquivo.h"
#include "platform/text/Numero.h"
#include "platform/text/Texto.h"

#include <filesystem>

namespace cte {

namespace detail_cteini {

namespace f = dfe::iniForm;
namespace dc = dfeConversao;
using f::Cod;

// Item 7 of a list gets the number 007. The reader builds its section names with the same
// function, so writer and reader change together.
std::string N3(int i) { return f::Num(i, 3); }
// Two digits, for the sections of the complemented keys and of autXML.
std::string N2(int i) { return f::Num(i, 2); }

// No date is written as nothing, which reads back as no date.
void Dt(f::Escritor& w, const std::string& s, const std::string& k, dfe::TDateTime v, bool hora = true) {
  w.S(s, k, v == 0 ? std::string() : f::DataTexto(v, hora));
}

// Midnight is the value 0 too, so 00:00:00 is written as an empty text; LerHora turns that back
// into 0 and nothing is lost.
std::string Hora(dfe::TDateTime v) { return v == 0 ? std::string() : dfe::FormatDateTime("hh:nn:ss", v); }
dfe::TDateTime LerHora(const std::string& t) {
  int h = 0, m = 0, s = 0;
  // Two of the three numbers are enough: "10:20" gives 10:20:00, while "10" gives 0. An impossible
  // time such as 25:00:00 is refused by TryEncodeTime and also gives 0.
  if (t.empty() || std::sscanf(t.c_str(), "%d:%d:%d", &h, &m, &s) < 2) return 0;
  dfe::TDateTime v = 0;
  return dfe::TryEncodeTime(h, m, s, 0, v) ? v : 0;
}

// Writes the address keys straight into the section of whoever owns the address, next to the name
// and registration. With pais false the country keys are left out.
void EscreverEndereco(f::Escritor& w, const std::string& s, const TEndereco& e, bool pais) {
  w.S(s, "xLgr", e.xLgr);
  w.S(s, "nro", e.nro);
  w.S(s, "xCpl", e.xCpl);
  w.S(s, "xBairro", e.xBairro);
  w.I(s, "cMun", e.cMun);
  w.S(s, "xMun", e.xMun);
  w.I(s, "CEP", e.CEP);
  w.S(s, "UF", e.UF);
  if (!pais) return;
  w.I(s, "cPais", e.cPais);
  w.S(s, "xPais", e.xPais);
}

void LerEndereco(const f::Leitor& r, const std::string& s, TEndereco& e, bool pais) {
  e.xLgr = r.S(s, "xLgr");
  e.nro = r.S(s, "nro");
  e.xCpl = r.S(s, "xCpl");
  e.xBairro = r.S(s, "xBairro");
  e.cMun = r.I(s, {"cMun"}, 0);
  e.xMun = r.S(s, "xMun");
  e.CEP = r.I(s, {"CEP"}, 0);
  e.UF = r.S(s, "UF");
  if (!pais) return;
  // Missing country keys fall back to 1058 and BRASIL. This also happens when the whole section is
  // missing, so a party that was not in the INI still has a country after reading; test the name
  // or the registration to see whether it was given.
  e.cPais = r.I(s, {"cPais"}, 1058);
  e.xPais = r.S(s, "xPais", "BRASIL");
}

// Writes an address that has a phone and no country. The type must have a fone member, unlike the
// reader's version below, which can do without it.
template <class E>
void EscreverEnderEmit(f::Escritor& w, const std::string& s, const E& e) {
  w.S(s, "xLgr", e.xLgr);
  w.S(s, "nro", e.nro);
  w.S(s, "xCpl", e.xCpl);
  w.S(s, "xBairro", e.xBairro);
  w.I(s, "cMun", e.cMun);
  w.S(s, "xMun", e.xMun);
  w.I(s, "CEP", e.CEP);
  w.S(s, "UF", e.UF);
  w.S(s, "fone", e.fone);
}

template <class E>
void LerEnderEmit(const f::Leitor& r, const std::string& s, E& e) {
  e.xLgr = r.S(s, "xLgr");
  e.nro = r.S(s, "nro");
  e.xCpl = r.S(s, "xCpl");
  e.xBairro = r.S(s, "xBairro");
  e.cMun = r.I(s, {"cMun"}, 0);
  e.xMun = r.S(s, "xMun");
  e.CEP = r.I(s, {"CEP"}, 0);
  e.UF = r.S(s, "UF");
  // The requires test is settled at compile time for the given E: TEnderEmit has fone and reads
  // it, TEnderFerro has none and the statement is dropped. That is what lets the railway address
  // use this function.
  if constexpr (requires { e.fone; }) e.fone = r.S(s, "fone");
}

// fant false leaves out xFant, as for Dest, Exped and Receb. The e-mail is not written here:
// GerarCTeIni adds it for the sender, under the key "Email". Party and address come as two
// arguments because each derived type names its address differently.
void EscreverParte(f::Escritor& w, const std::string& s, const TParte& p, const TEndereco& e, bool fant) {
  w.S(s, "CNPJCPF", p.CNPJCPF);
  w.S(s, "IE", p.IE);
  w.S(s, "xNome", p.xNome);
  if (fant) w.S(s, "xFant", p.xFant);
  w.S(s, "fone", p.fone);
  EscreverEndereco(w, s, e, true);
}

// Takes xFant and email for whichever party is read, though the writer leaves them out for some.
// It assigns the whole party, so reading an absent section clears its texts and leaves the default
// country.
void LerParte(const f::Leitor& r, const std::string& s, TParte& p, TEndereco& e) {
  p.CNPJCPF = r.S(s, "CNPJCPF");
  p.IE = r.S(s, "IE");
  p.xNome = r.S(s, "xNome");
  p.xFant = r.S(s, "xFant");
  p.fone = r.S(s, "fone");
  p.email = r.S(s, "email");
  LerEndereco(r, s, e, true);
}

// A collection or delivery place, read only (the writer leaves it out).
void LerLocal(const f::Leitor& r, const std::string& s, TLocal& l) {
  l.CNPJCPF = r.S(s, "CNPJCPF");
  l.xNome = r.S(s, "xNome");
  l.xLgr = r.S(s, "xLgr");
  l.nro = r.S(s, "nro");
  l.xCpl = r.S(s, "xCpl");
  l.xBairro = r.S(s, "xBairro");
  l.cMun = r.I(s, {"cMun"}, 0);
  l.xMun = r.S(s, "xMun");
  l.UF = r.S(s, "UF");
}

// The modal groups a caller may give; the writer writes none of them.
void LerModais(const f::Leitor& r, TInfCTeNorm& n) {
  // CL decides whether the air section is read: with CL empty its other keys are ignored. The
  // groups below work alike, with xNavio for the waterway, tpTraf for the railway and dIni for the
  // pipeline.
  if (!r.S("aereo", "CL").empty()) {
    TAereo& a = n.aereo;
    a.nMinu = r.S("aereo", "nMinu");
    a.nOCA = r.S("aereo", "nOCA");
    a.dPrevAereo = r.Dt("aereo", {"dPrevAereo"});
    a.tarifa.CL = r.S("aereo", "CL");
    a.tarifa.cTar = r.S("aereo", "cTar");
    a.tarifa.vTar = r.C("aereo", {"vTar"});
    a.natCarga.xDime = r.S("aereo", "xDime");
    // These are numbered keys inside one section, cInfManu001, cInfManu002 and so on. The loop
    // ends at the first one that is not filled, so with 001 and 003 given only 001 is read.
    for (int k = 1; k <= f::Maximo(3); ++k) {
      const std::string chave = "cInfManu" + N3(k);
      if (!r.Preenchido("aereo", chave)) break;
      a.natCarga.cinfManu.New().nInfManu = Cod(StrToInfManu, r.S("aereo", chave));
    }
  }
  if (!r.S("aquav", "xNavio").empty()) {
    TAquav& a = n.aquav;
    a.vPrest = r.C("aquav", {"vPrest"});
    a.vAFRMM = r.C("aquav", {"vAFRMM"});
    a.xNavio = r.S("aquav", "xNavio");
    a.nViag = r.S("aquav", "nViag");
    a.direc = Cod(StrToDirecao, r.S("aquav", "direc"));
    a.tpNav = Cod(dc::StrToTpNavegacao, r.S("aquav", "tpNav"));
    a.irin = r.S("aquav", "irin");
    for (int k = 1; k <= f::Maximo(3); ++k) {
      const std::string s = "balsa" + N3(k);
      if (!r.Preenchido(s, "xBalsa")) break;
      a.balsa.New().xBalsa = r.S(s, "xBalsa");
    }
  }
  if (!r.S("ferrov", "tpTraf").empty()) {
    TFerrov& fe = n.ferrov;
    fe.tpTraf = Cod(StrToTipoTrafego, r.S("ferrov", "tpTraf"));
    fe.fluxo = r.S("ferrov", "fluxo", "0");
    fe.trafMut.respFat = Cod(StrToTrafegoMutuo, r.S("ferrov", "respFat"));
    fe.trafMut.ferrEmi = Cod(StrToTrafegoMutuo, r.S("ferrov", "ferrEmi"));
    fe.trafMut.chCTeFerroOrigem = r.S("ferrov", "chCTeFerroOrigem");
    fe.vFrete = r.C("ferrov", {"vFrete"});
    for (int k = 1; k <= f::Maximo(3); ++k) {
      const std::string s = "ferroEnv" + N3(k);
      if (!r.Tem(s, "CNPJ")) break;
      // New() appends the item and hands back a reference, so the fields are set in place. The
      // railway's address comes from the same section as its registration.
      TFerroEnvCollectionItem& e = fe.ferroEnv.New();
      e.CNPJ = r.S(s, "CNPJ");
      e.IE = r.S(s, "IE");
      e.xNome = r.S(s, "xNome");
      LerEnderEmit(r, s, e.enderFerro);
    }
  }
  if (!r.S("duto", "dIni").empty()) {
    n.duto.vTar = r.C("duto", {"pesoRat"}).ToDouble();
    n.duto.dIni = r.Dt("duto", {"dIni"});
    n.duto.dFim = r.Dt("duto", {"dFim"});
  }
  // Stands outside the test on CL, so these items land in n.aereo.peri even when the rest of the
  // air group was not read. qTotEmb comes from the key qVolTipo.
  for (int k = 1; k <= f::Maximo(3); ++k) {
    const std::string s = "peri" + N3(k);
    if (!r.Tem(s, "nONU")) break;
    TPeriCollectionItem& p = n.aereo.peri.New();
    p.nONU = r.S(s, "nONU");
    p.qTotProd = r.C(s, {"qTotProd"});
    p.qTotEmb = r.S(s, "qVolTipo");
  }
}

// The cargo and transport units of one document, numbered after it.
void EscreverUnidades(f::Escritor& w, const std::string& doc, const OwningList<TinfUnidTranspCollectionItem>& transp,
                      const OwningList<TinfUnidCargaCollectionItem>& carga) {
  // Serves two levels: base is the document's number for cargo units directly under it, and
  // document plus transport unit for those inside a transport unit. Seals add one more number at
  // the end.
  const auto cargas = [&w](const std::string& base, const OwningList<TinfUnidCargaCollectionItem>& lista) {
    for (int k = 0; k < lista.Count(); ++k) {
      const std::string s = "infUnidCarga" + base + N3(k + 1);
      w.S(s, "tpUnidCarga", dc::UnidCargaToStr(lista[k].tpUnidCarga));
      w.S(s, "idUnidCarga", lista[k].idUnidCarga);
      w.D(s, "qtdRat", lista[k].qtdRat);
      for (int l = 0; l < lista[k].lacUnidCarga.Count(); ++l)
        w.S("lacUnidCarga" + base + N3(k + 1) + N3(l + 1), "nLacre", lista[k].lacUnidCarga[l].nLacre);
    }
  };
  for (int j = 0; j < transp.Count(); ++j) {
    // For document 1 and its transport unit 2 this gives infUnidTransp001002; its first seal is
    // lacUnidTransp001002001 and its first cargo unit infUnidCarga001002001.
    const std::string s = "infUnidTransp" + doc + N3(j + 1);
    w.S(s, "tpUnidTransp", dc::UnidTranspToStr(transp[j].tpUnidTransp));
    w.S(s, "idUnidTransp", transp[j].idUnidTransp);
    w.D(s, "qtdRat", transp[j].qtdRat);
    for (int l = 0; l < transp[j].lacUnidTransp.Count(); ++l)
      w.S("lacUnidTransp" + doc + N3(j + 1) + N3(l + 1), "nLacre", transp[j].lacUnidTransp[l].nLacre);
    cargas(doc + N3(j + 1), transp[j].infUnidCarga);
  }
  // Cargo units directly under the document have one number less, as in infUnidCarga001001, which
  // keeps their names apart from those inside a transport unit.
  cargas(doc, carga);
}

// Reads back what the cargas lambda writes and needs the same base. A unit counts only with an
// idUnidCarga; a missing tpUnidCarga is read as code 1.
void LerCargas(const f::Leitor& r, const std::string& base, OwningList<TinfUnidCargaCollectionItem>& lista) {
  for (int k = 1; k <= f::Maximo(3); ++k) {
    const std::string s = "infUnidCarga" + base + N3(k);
    if (!r.Tem(s, "idUnidCarga")) break;
    TinfUnidCargaCollectionItem& u = lista.New();
    u.tpUnidCarga = Cod(dc::StrToUnidCarga, r.S(s, "tpUnidCarga", "1"));
    u.idUnidCarga = r.S(s, "idUnidCarga");
    u.qtdRat = r.D(s, {"qtdRat"});
    for (int l = 1; l <= f::Maximo(3); ++l) {
      const std::string sl = "lacUnidCarga" + base + N3(k) + N3(l);
      if (!r.Tem(sl, "nLacre")) break;
      u.lacUnidCarga.New().nLacre = r.S(sl, "nLacre");
    }
  }
}

// Takes the transport units first, each with its seals and inner cargo units, and then the
// document's own cargo units. doc must be the number, padded by N3, that EscreverUnidades got, or
// the sections are not found.
void LerUnidades(const f::Leitor& r, const std::string& doc, OwningList<TinfUnidTranspCollectionItem>& transp,
                 OwningList<TinfUnidCargaCollectionItem>& carga) {
  for (int j = 1; j <= f::Maximo(3); ++j) {
    const std::string s = "infUnidTransp" + doc + N3(j);
    if (!r.Tem(s, "idUnidTransp")) break;
    TinfUnidTranspCollectionItem& u = transp.New();
    u.tpUnidTransp = Cod(dc::StrToUnidTransp, r.S(s, "tpUnidTransp", "1"));
    u.idUnidTransp = r.S(s, "idUnidTransp");
    u.qtdRat = r.D(s, {"qtdRat"});
    for (int l = 1; l <= f::Maximo(3); ++l) {
      const std::string sl = "lacUnidTransp" + doc + N3(j) + N3(l);
      if (!r.Tem(sl, "nLacre")) break;
      u.lacUnidTransp.New().nLacre = r.S(sl, "nLacre");
    }
    // The base grows by the transport unit's number, so the cargo units found belong to this
    // transport unit and not to the document directly.
    LerCargas(r, doc + N3(j), u.infUnidCarga);
  }
  LerCargas(r, doc, carga);
}

// The ICMS section the situation selects, and its CST.
void EscreverICMS(f::Escritor& w, const TICMS& i) {
  // SituTrib alone picks the section, and amounts left in the other groups are not written. A
  // situation outside these cases writes no ICMS section at all.
  switch (i.SituTrib) {
    case dc::cst00:
      w.S("ICMS00", "CST", dc::CSTICMSToStr(i.ICMS00.CST));
      w.C("ICMS00", "vBC", i.ICMS00.vBC);
      w.C("ICMS00", "pICMS", i.ICMS00.pICMS);
      w.C("ICMS00", "vICMS", i.ICMS00.vICMS);
      break;
    case dc::cst20:
      w.S("ICMS20", "CST", dc::CSTICMSToStr(i.ICMS20.CST));
      w.C("ICMS20", "pRedBC", i.ICMS20.pRedBC);
      w.C("ICMS20", "vBC", i.ICMS20.vBC);
      w.C("ICMS20", "pICMS", i.ICMS20.pICMS);
      w.C("ICMS20", "vICMS", i.ICMS20.vICMS);
      w.C("ICMS20", "vICMSDeson", i.ICMS20.vICMSDeson);
      w.S("ICMS20", "cBenef", i.ICMS20.cBenef);
      break;
    case dc::cst40:
    case dc::cst41:
    case dc::cst51:
      // The code comes from SituTrib and not from ICMS45.CST: 40, 41 and 51 share this section,
      // and SituTrib is what led here.
      w.S("ICMS45", "CST", dc::CSTICMSToStr(i.SituTrib));
      break;
    case dc::cst60:
      w.S("ICMS60", "CST", dc::CSTICMSToStr(i.ICMS60.CST));
      w.C("ICMS60", "vBCSTRet", i.ICMS60.vBCSTRet);
      w.C("ICMS60", "vICMSSTRet", i.ICMS60.vICMSSTRet);
      w.C("ICMS60", "pICMSSTRet", i.ICMS60.pICMSSTRet);
      w.C("ICMS60", "vCred", i.ICMS60.vCred);
      w.C("ICMS60", "vICMSDeson", i.ICMS60.vICMSDeson);
      w.S("ICMS60", "cBenef", i.ICMS60.cBenef);
      break;
    case dc::cst90:
      w.S("ICMS90", "CST", dc::CSTICMSToStr(i.ICMS90.CST));
      w.C("ICMS90", "pRedBC", i.ICMS90.pRedBC);
      w.C("ICMS90", "vBC", i.ICMS90.vBC);
      w.C("ICMS90", "pICMS", i.ICMS90.pICMS);
      w.C("ICMS90", "vICMS", i.ICMS90.vICMS);
      w.C("ICMS90", "vCred", i.ICMS90.vCred);
      w.C("ICMS90", "vICMSDeson", i.ICMS90.vICMSDeson);
      w.S("ICMS90", "cBenef", i.ICMS90.cBenef);
      break;
    // The CST inside is an ordinary code such as 90, so the section's name is what tells the
    // reader that this is the other state's ICMS.
    case dc::cstICMSOutraUF:
      w.S("ICMSOutraUF", "CST", dc::CSTICMSToStr(i.ICMSOutraUF.CST));
      w.C("ICMSOutraUF", "pRedBCOutraUF", i.ICMSOutraUF.pRedBCOutraUF);
      w.C("ICMSOutraUF", "vBCOutraUF", i.ICMSOutraUF.vBCOutraUF);
      w.C("ICMSOutraUF", "pICMSOutraUF", i.ICMSOutraUF.pICMSOutraUF);
      w.C("ICMSOutraUF", "vICMSOutraUF", i.ICMSOutraUF.vICMSOutraUF);
      w.C("ICMSOutraUF", "vICMSDeson", i.ICMSOutraUF.vICMSDeson);
      w.S("ICMSOutraUF", "cBenef", i.ICMSOutraUF.cBenef);
      break;
    case dc::cstICMSSN:
      // Any value but 1 writes nothing, and LerICMS likewise takes the section only with a 1.
      if (i.ICMSSN.indSN == 1) w.I("ICMSSN", "indSN", 1);
      break;
    default: break;
  }
}

// The sections are tested one after another, not as alternatives. If an INI has both ICMS00 and
// ICMS90, both groups are filled and SituTrib ends with the later one's code. With no section
// given SituTrib keeps the value it had, cst00 in a new document.
void LerICMS(const f::Leitor& r, TICMS& i) {
  // Called only after the section's CST was found to be filled, so it has no default for an empty
  // one.
  const auto cst = [&r](const char* s) { return Cod(dc::StrToCSTICMS, r.S(s, "CST")); };
  if (!r.S("ICMS00", "CST").empty()) {
    // One statement sets the group's code and the selector, which keeps them equal; EscreverICMS
    // depends on the selector to choose the section.
    i.ICMS00.CST = i.SituTrib = cst("ICMS00");
    i.ICMS00.vBC = r.C("ICMS00", {"vBC"});
    i.ICMS00.pICMS = r.C("ICMS00", {"pICMS"});
    i.ICMS00.vICMS = r.C("ICMS00", {"vICMS"});
  }
  if (!r.S("ICMS20", "CST").empty()) {
    i.ICMS20.CST = i.SituTrib = cst("ICMS20");
    i.ICMS20.pRedBC = r.C("ICMS20", {"pRedBC"});
    i.ICMS20.vBC = r.C("ICMS20", {"vBC"});
    i.ICMS20.pICMS = r.C("ICMS20", {"pICMS"});
    i.ICMS20.vICMS = r.C("ICMS20", {"vICMS"});
    i.ICMS20.vICMSDeson = r.C("ICMS20", {"vICMSDeson"});
    i.ICMS20.cBenef = r.S("ICMS20", "cBenef");
  }
  if (!r.S("ICMS45", "CST").empty()) i.ICMS45.CST = i.SituTrib = cst("ICMS45");
  if (!r.S("ICMS60", "CST").empty()) {
    i.ICMS60.CST = i.SituTrib = cst("ICMS60");
    i.ICMS60.vBCSTRet = r.C("ICMS60", {"vBCSTRet"});
    i.ICMS60.vICMSSTRet = r.C("ICMS60", {"vICMSSTRet"});
    i.ICMS60.pICMSSTRet = r.C("ICMS60", {"pICMSSTRet"});
    i.ICMS60.vCred = r.C("ICMS60", {"vCred"});
    i.ICMS60.vICMSDeson = r.C("ICMS60", {"vICMSDeson"});
    i.ICMS60.cBenef = r.S("ICMS60", "cBenef");
  }
  if (!r.S("ICMS90", "CST").empty()) {
    i.ICMS90.CST = i.SituTrib = cst("ICMS90");
    i.ICMS90.pRedBC = r.C("ICMS90", {"pRedBC"});
    i.ICMS90.vBC = r.C("ICMS90", {"vBC"});
    i.ICMS90.pICMS = r.C("ICMS90", {"pICMS"});
    i.ICMS90.vICMS = r.C("ICMS90", {"vICMS"});
    i.ICMS90.vCred = r.C("ICMS90", {"vCred"});
    i.ICMS90.vICMSDeson = r.C("ICMS90", {"vICMSDeson"});
    i.ICMS90.cBenef = r.S("ICMS90", "cBenef");
  }
  if (!r.S("ICMSOutraUF", "CST").empty()) {
    // Here code and selector have to differ: CST may be 90, and copying it to SituTrib would turn
    // the document into an ICMS90 one.
    i.ICMSOutraUF.CST = cst("ICMSOutraUF");
    i.SituTrib = dc::cstICMSOutraUF;
    i.ICMSOutraUF.pRedBCOutraUF = r.C("ICMSOutraUF", {"pRedBCOutraUF"});
    i.ICMSOutraUF.vBCOutraUF = r.C("ICMSOutraUF", {"vBCOutraUF"});
    i.ICMSOutraUF.pICMSOutraUF = r.C("ICMSOutraUF", {"pICMSOutraUF"});
    i.ICMSOutraUF.vICMSOutraUF = r.C("ICMSOutraUF", {"vICMSOutraUF"});
    i.ICMSOutraUF.vICMSDeson = r.C("ICMSOutraUF", {"vICMSDeson"});
    i.ICMSOutraUF.cBenef = r.S("ICMSOutraUF", "cBenef");
  }
  // Comes last, so an indSN of 1 wins over a CST section read before it.
  if (r.I("ICMSSN", {"indSN"}, 0) == 1) {
    i.SituTrib = dc::cstICMSSN;
    i.ICMSSN.indSN = 1;
  }
}

}  // namespace detail_cteini

// Turns the tree into text in one pass: the general groups first, then payment, tax and cargo for
// models other than the GTV-e, then the GTV-e's own groups, and at the end the key lists and the
// authority's answer. The tree is read through a const reference and stays unchanged. A key
// renamed here must be renamed in LerArqIni as well.
std::string Conhecimento::GerarCTeIni() {
  namespace f = dfe::iniForm;
  namespace dc = dfeConversao;
  using namespace detail_cteini;
  const TCTe& c = *FCTe;
  // Tested before the writer is created, so a document without a valid key throws and gives no
  // partial text.
  if (!DFeUtil::ValidarChave(NumID()))
    throw ECTeException("CTe Inconsistente para gerar INI. Chave Inválida.");
  // The model comes from the settings and not from ide.modelo. The two must match, or the groups
  // written are those of another model.
  const TModeloCTe modelo = Configuracoes().Geral().ModeloDF();
  const bool os = modelo == moCTeOS, gtve = modelo == moGTVe;
  f::Escritor w;

  w.S("infCTe", "versao", qv::text::NumeroFixo(c.infCTe.versao, 2));
  const TIde& i = c.ide;
  const std::string ide = "ide";
  w.I(ide, "cCT", i.cCT);
  w.I(ide, "CFOP", i.CFOP);
  w.S(ide, "natOp", i.natOp);
  w.S(ide, "forPag", FormaPagamentoCTeToStr(i.forPag));
  w.I(ide, "mod", i.modelo);
  w.I(ide, "serie", i.serie);
  w.I(ide, "nCT", i.nCT);
  Dt(w, ide, "dhEmi", i.dhEmi, false);
  w.S(ide, "tpImp", dc::TpImpToStr(i.tpImp));
  // The key is spelled tpemis, without the capital E, on the reader's side too.
  w.S(ide, "tpemis", dc::TpEmisToStr(i.tpEmis));
  w.S(ide, "tpAmb", dc::TpAmbToStr(i.tpAmb));
  w.S(ide, "procEmi", dc::procEmiToStr(i.procEmi));
  w.S(ide, "verProc", i.verProc);
  Dt(w, ide, "dhCont", i.dhCont, false);
  w.S(ide, "xJust", i.xJust);
  w.S(ide, "tpCTe", TipoCTeToStr(i.tpCTe));
  w.S(ide, "refCTe", i.refCTe);
  w.I(ide, "cMunEnv", i.cMunEnv);
  w.S(ide, "xMunEnv", i.xMunEnv);
  w.S(ide, "UFEnv", i.UFEnv);
  w.S(ide, "modal", dc::TpModalToStr(i.modal));
  w.S(ide, "tpServ", TipoServicoToStr(i.tpServ));
  w.I(ide, "cMunIni", i.cMunIni);
  w.S(ide, "xMunIni", i.xMunIni);
  w.S(ide, "UFIni", i.UFIni);
  w.I(ide, "cMunFim", i.cMunFim);
  w.S(ide, "xMunFim", i.xMunFim);
  w.S(ide, "UFFim", i.UFFim);
  w.S(ide, "retira", RetiraToStr(i.retira));
  w.S(ide, "xDetRetira", i.xDetRetira);
  w.S(ide, "indGlobalizado", dc::TIndicadorToStr(i.indGlobalizado));
  w.S(ide, "indIEToma", dc::indIEDestToStr(i.indIEToma));
  w.I(ide, "cUF", i.cUF);
  if (gtve) {
    Dt(w, ide, "dhSaidaOrig", i.dhSaidaOrig, false);
    Dt(w, ide, "dhChegadaDest", i.dhChegadaDest, false);
  }
  // Lists count from 0 and sections from 1, hence k + 1 here and in the loops that follow: the
  // first state goes to infPercurso001.
  if (os)
    for (int k = 0; k < i.infPercurso.Count(); ++k) w.S("infPercurso" + N3(k + 1), "UFPer", i.infPercurso[k].UFPer);
  // The taker goes out in both forms, by role in toma3 and in full in toma4. The reader decides on
  // toma4 by its xNome, so an empty one is passed over on the way back.
  w.S("toma3", "toma", TomadorToStr(i.toma03.Toma));
  {
    const TToma4& t = i.toma4;
    w.S("toma4", "CNPJCPF", t.CNPJCPF);
    w.S("toma4", "IE", t.IE);
    w.S("toma4", "xNome", t.xNome);
    w.S("toma4", "xFant", t.xFant);
    w.S("toma4", "fone", t.fone);
    EscreverEndereco(w, "toma4", t.enderToma, true);
    w.S("toma4", "email", t.email);
  }
  if (os) EscreverParte(w, "toma", c.toma, c.toma.enderToma, true);

  const TCompl& cp = c.Compl;
  w.S("compl", "xCaracAd", cp.xCaracAd);
  w.S("compl", "xCaracSer", cp.xCaracSer);
  w.S("compl", "xEmi", cp.xEmi);
  // TipoData is written besides the tpPer of the chosen group, because the reader needs it to know
  // which group tpPer and the dates belong to. tdNoPeriodo gives dIni and dFim, the three
  // single-date cases give dProg, and tdSemData gives no date.
  w.S("compl", "TipoData", TipoDataPeriodoToStr(cp.Entrega.TipoData));
  switch (cp.Entrega.TipoData) {
    case tdSemData: w.S("compl", "tpPer", TipoDataPeriodoToStr(cp.Entrega.semData.tpPer)); break;
    case tdNaData:
    case tdAteData:
    case tdApartirData:
      w.S("compl", "tpPer", TipoDataPeriodoToStr(cp.Entrega.comData.tpPer));
      Dt(w, "compl", "dProg", cp.Entrega.comData.dProg, false);
      break;
    case tdNoPeriodo:
      w.S("compl", "tpPer", TipoDataPeriodoToStr(cp.Entrega.noPeriodo.tpPer));
      Dt(w, "compl", "dIni", cp.Entrega.noPeriodo.dIni);
      Dt(w, "compl", "dFim", cp.Entrega.noPeriodo.dFim);
      break;
    default: break;
  }
  // The hour follows the same scheme and does not depend on the date, so a delivery may have a
  // date without an hour.
  w.S("compl", "TipoHora", TipoHorarioIntervaloToStr(cp.Entrega.TipoHora));
  switch (cp.Entrega.TipoHora) {
    case thSemHorario: w.S("compl", "tpHor", TipoHorarioIntervaloToStr(cp.Entrega.semHora.tpHor)); break;
    case thNoHorario:
    case thAteHorario:
    case thApartirHorario:
      w.S("compl", "tpHor", TipoHorarioIntervaloToStr(cp.Entrega.comHora.tpHor));
      w.S("compl", "hProg", Hora(cp.Entrega.comHora.hProg));
      break;
    case thNoIntervalo:
      w.S("compl", "tpHor", TipoHorarioIntervaloToStr(cp.Entrega.noInter.tpHor));
      w.S("compl", "hIni", Hora(cp.Entrega.noInter.hIni));
      w.S("compl", "hFim", Hora(cp.Entrega.noInter.hFim));
      break;
    default: break;
  }
  w.S("compl", "origCalc", cp.origCalc);
  w.S("compl", "destCalc", cp.destCalc);
  w.S("compl", "xObs", cp.xObs);
  for (int k = 0; k < cp.ObsCont.Count(); ++k) {
    w.S("ObsCont" + N3(k + 1), "xCampo", cp.ObsCont[k].xCampo);
    w.S("ObsCont" + N3(k + 1), "xTexto", cp.ObsCont[k].xTexto);
  }
  for (int k = 0; k < cp.ObsFisco.Count(); ++k) {
    w.S("ObsFisco" + N3(k + 1), "xCampo", cp.ObsFisco[k].xCampo);
    w.S("ObsFisco" + N3(k + 1), "xTexto", cp.ObsFisco[k].xTexto);
  }

  w.S("emit", "CNPJ", c.emit.CNPJ);
  w.S("emit", "IE", c.emit.IE);
  w.S("emit", "xNome", c.emit.xNome);
  w.S("emit", "xFant", c.emit.xFant);
  w.S("emit", "CRT", CRTCTeToStr(c.emit.CRT));
  EscreverEnderEmit(w, "emit", c.emit.enderEmit);

  EscreverParte(w, "rem", c.rem, c.rem.enderReme, true);
  w.S("rem", "Email", c.rem.email);
  EscreverParte(w, "Dest", c.dest, c.dest.enderDest, false);
  // A GTV-e skips everything down to infCteSub; its own contents, in detGTV, are written after
  // this block.
  if (!gtve) {
    EscreverParte(w, "Exped", c.exped, c.exped.enderExped, false);
    EscreverParte(w, "Receb", c.receb, c.receb.enderReceb, false);
    w.C("vPrest", "vTPrest", c.vPrest.vTPrest);
    w.C("vPrest", "vRec", c.vPrest.vRec);
    w.C("Imp", "vTotTrib", c.imp.vTotTrib);
    w.S("Imp", "infAdFisco", c.imp.infAdFisco);
    for (int k = 0; k < c.vPrest.Comp.Count(); ++k) {
      w.S("Comp" + N3(k + 1), "xNome", c.vPrest.Comp[k].xNome);
      w.C("Comp" + N3(k + 1), "vComp", c.vPrest.Comp[k].vComp);
    }
    EscreverICMS(w, c.imp.ICMS);
    // The reader treats this group as not given when its eight amounts are all zero, so a document
    // without it reads back the same.
    const TICMSUFFim& u = c.imp.ICMSUFFim;
    w.C("ICMSUFFim", "vBCUFFim", u.vBCUFFim);
    w.C("ICMSUFFim", "pFCPUFFim", u.pFCPUFFim);
    w.C("ICMSUFFim", "pICMSUFFim", u.pICMSUFFim);
    w.C("ICMSUFFim", "pICMSInter", u.pICMSInter);
    w.C("ICMSUFFim", "pICMSInterPart", u.pICMSInterPart);
    w.C("ICMSUFFim", "vFCPUFFim", u.vFCPUFFim);
    w.C("ICMSUFFim", "vICMSUFFim", u.vICMSUFFim);
    w.C("ICMSUFFim", "vICMSUFIni", u.vICMSUFIni);

    const TInfCTeNorm& n = c.infCTeNorm;
    w.S("infCTeNorm", "refCTeCanc", n.refCTeCanc);
    w.C("infCarga", "vCarga", n.infCarga.vCarga);
    w.S("infCarga", "proPred", n.infCarga.proPred);
    w.S("infCarga", "xOutCat", n.infCarga.xOutCat);
    w.C("infCarga", "vCargaAverb", n.infCarga.vCargaAverb);
    if (os) {
      const TinfTribFed& t = c.imp.infTribFed;
      w.C("infTribFed", "vPIS", t.vPIS);
      w.C("infTribFed", "vCOFINS", t.vCOFINS);
      w.C("infTribFed", "vIR", t.vIR);
      w.C("infTribFed", "vINSS", t.vINSS);
      w.C("infTribFed", "vCSLL", t.vCSLL);
    }
    for (int k = 0; k < n.infCarga.infQ.Count(); ++k) {
      const std::string s = "infQ" + N3(k + 1);
      w.S(s, "cUnid", dc::UnidMedToStr(n.infCarga.infQ[k].cUnid));
      w.S(s, "tpMed", n.infCarga.infQ[k].tpMed);
      w.D(s, "qCarga", n.infCarga.infQ[k].qCarga);
    }
    for (int k = 0; k < n.docAnt.emiDocAnt.Count(); ++k) {
      const TEmiDocAntCollectionItem& e = n.docAnt.emiDocAnt[k];
      const std::string s = "emiDocAnt" + N3(k + 1);
      w.S(s, "CNPJCPF", e.CNPJCPF);
      w.S(s, "IE", e.IE);
      w.S(s, "UF", e.UF);
      w.S(s, "xNome", e.xNome);
      // The idDocAnt level is flattened: its index g does not enter the section name, which has
      // the issuer's number and the document's. The second paper document in a group of issuer 1
      // is idDocAntPap001002.
      for (int g = 0; g < e.idDocAnt.Count(); ++g) {
        for (int d = 0; d < e.idDocAnt[g].idDocAntPap.Count(); ++d) {
          const TIdDocAntPapCollectionItem& p = e.idDocAnt[g].idDocAntPap[d];
          const std::string sp = "idDocAntPap" + N3(k + 1) + N3(d + 1);
          w.S(sp, "tpDoc", TipoDocumentoAnteriorToStr(p.tpDoc));
          w.S(sp, "serie", p.serie);
          w.S(sp, "subser", p.subser);
          w.S(sp, "nDoc", p.nDoc);
          Dt(w, sp, "dEmi", p.dEmi, false);
        }
        for (int d = 0; d < e.idDocAnt[g].idDocAntEle.Count(); ++d)
          w.S("idDocAntEle" + N3(k + 1) + N3(d + 1), "chCTe", e.idDocAnt[g].idDocAntEle[d].chCTe);
      }
    }
    // Groups of the CT-e OS alone: the service, the referred documents, the insurance and the road
    // data.
    if (os) {
      w.S("infServico", "xDescServ", n.infServico.xDescServ);
      w.D("infServico", "qCarga", n.infServico.qCarga);
      for (int k = 0; k < n.infDocRef.Count(); ++k) {
        const TinfDocRefCollectionItem& d = n.infDocRef[k];
        const std::string s = "infDocRef" + N3(k + 1);
        w.S(s, "chBPe", d.chBPe);
        w.S(s, "nDoc", d.nDoc);
        w.S(s, "serie", d.serie);
        w.S(s, "subserie", d.subserie);
        Dt(w, s, "dEmi", d.dEmi, false);
        w.C(s, "vDoc", d.vDoc);
      }
      // Carries respSeg, xSeg and nApol. The CT-e writes its policies further down as infSeg, with
      // nAver and vCarga as well, so a text has one of the two names and the reader can choose
      // once for the whole list.
      for (int k = 0; k < n.seg.Count(); ++k) {
        const std::string s = "Seg" + N3(k + 1);
        w.S(s, "respSeg", RspSegToStr(n.seg[k].respSeg));
        w.S(s, "xSeg", n.seg[k].xSeg);
        w.S(s, "nApol", n.seg[k].nApol);
      }
      // TAF opens the road data, and inside it the plate opens the vehicle and its owner. The tree
      // holds a single vehicle, so the sections are fixed at veic001 and prop001.
      if (!n.rodoOS.TAF.empty()) {
        w.S("RodoOS", "TAF", n.rodoOS.TAF);
        w.S("RodoOS", "NroRegEstadual", n.rodoOS.NroRegEstadual);
        const TVeicOS& v = n.rodoOS.veic;
        if (!v.placa.empty()) {
          w.S("veic001", "placa", v.placa);
          w.S("veic001", "RENAVAM", v.RENAVAM);
          w.S("veic001", "UF", v.UF);
          w.S("prop001", "CNPJCPF", v.prop.CNPJCPF);
          w.S("prop001", "TAF", v.prop.TAF);
          w.S("prop001", "NroRegEstadual", v.prop.NroRegEstadual);
          w.S("prop001", "xNome", v.prop.xNome);
          w.S("prop001", "IE", v.prop.IE);
          w.S("prop001", "UF", v.prop.UF);
          w.S("prop001", "tpProp", dc::TpPropToStr(v.prop.tpProp));
        }
        w.S("infFretamento", "tpFretamento", TpFretamentoToStr(n.rodoOS.infFretamento.tpFretamento));
        Dt(w, "infFretamento", "dhViagem", n.rodoOS.infFretamento.dhViagem);
      }
    }
    for (int k = 0; k < n.rodo.occ.Count(); ++k) {
      const TOccCollectionItem& o = n.rodo.occ[k];
      const std::string s = "occ" + N3(k + 1);
      w.S(s, "serie", o.serie);
      w.I(s, "nOcc", o.nOcc);
      Dt(w, s, "dEmi", o.dEmi, false);
      w.S(s, "CNPJ", o.emiOcc.CNPJ);
      w.S(s, "cInt", o.emiOcc.cInt);
      w.S(s, "IE", o.emiOcc.IE);
      w.S(s, "UF", o.emiOcc.UF);
      w.S(s, "fone", o.emiOcc.fone);
    }
    for (int k = 0; k < n.infDoc.infNF.Count(); ++k) {
      const TInfNFCollectionItem& d = n.infDoc.infNF[k];
      const std::string s = "infNF" + N3(k + 1);
      w.S(s, "nRoma", d.nRoma);
      w.S(s, "nPed", d.nPed);
      w.S(s, "mod", dc::ModeloNFToStr(d.modelo));
      w.S(s, "serie", d.serie);
      w.S(s, "nDoc", d.nDoc);
      Dt(w, s, "dEmi", d.dEmi, false);
      w.C(s, "vBC", d.vBC);
      w.C(s, "vICMS", d.vICMS);
      w.C(s, "vBCST", d.vBCST);
      w.C(s, "vST", d.vST);
      w.C(s, "vProd", d.vProd);
      w.C(s, "vNF", d.vNF);
      w.I(s, "nCFOP", d.nCFOP);
      w.D(s, "nPeso", d.nPeso);
      w.S(s, "PIN", d.PIN);
      Dt(w, s, "dPrev", d.dPrev, false);
      // The number ties the units to this document: those of the first one start with
      // infUnidTransp001 or infUnidCarga001. LerArqIni passes the same number to LerUnidades.
      EscreverUnidades(w, N3(k + 1), d.infUnidTransp, d.infUnidCarga);
    }
    for (int k = 0; k < n.infDoc.infNFe.Count(); ++k) {
      const TInfNFeCollectionItem& d = n.infDoc.infNFe[k];
      const std::string s = "infNFe" + N3(k + 1);
      w.S(s, "chave", d.chave);
      w.S(s, "PIN", d.PIN);
      Dt(w, s, "dPrev", d.dPrev, false);
      EscreverUnidades(w, N3(k + 1), d.infUnidTransp, d.infUnidCarga);
    }
    for (int k = 0; k < n.infDoc.infOutros.Count(); ++k) {
      const TInfOutrosCollectionItem& d = n.infDoc.infOutros[k];
      const std::string s = "infOutros" + N3(k + 1);
      w.S(s, "tpDoc", TipoDocumentoToStr(d.tpDoc));
      w.S(s, "descOutros", d.descOutros);
      w.S(s, "nDoc", d.nDoc);
      Dt(w, s, "dEmi", d.dEmi, false);
      w.C(s, "vDocFisc", d.vDocFisc);
      Dt(w, s, "dPrev", d.dPrev, false);
      EscreverUnidades(w, N3(k + 1), d.infUnidTransp, d.infUnidCarga);
    }
    if (!os)
      for (int k = 0; k < n.seg.Count(); ++k) {
        const std::string s = "infSeg" + N3(k + 1);
        w.S(s, "respSeg", RspSegToStr(n.seg[k].respSeg));
        w.S(s, "xSeg", n.seg[k].xSeg);
        w.S(s, "nApol", n.seg[k].nApol);
        w.S(s, "nAver", n.seg[k].nAver);
        w.C(s, "vCarga", n.seg[k].vCarga);
      }
    // The reader asks for an RNTRC before it reads this section, so the section is written on the
    // same condition.
    if (!n.rodo.RNTRC.empty()) {
      w.S("Rodo", "RNTRC", n.rodo.RNTRC);
      Dt(w, "Rodo", "dPrev", n.rodo.dPrev, false);
      w.S("Rodo", "lota", LotacaoToStr(n.rodo.lota));
    }
    for (int k = 0; k < n.veicNovos.Count(); ++k) {
      const TVeicNovosCollectionItem& v = n.veicNovos[k];
      const std::string s = "veicNovos" + N3(k + 1);
      w.S(s, "chassi", v.chassi);
      w.S(s, "cCor", v.cCor);
      w.S(s, "xCor", v.xCor);
      w.S(s, "cMod", v.cMod);
      w.C(s, "vUnit", v.vUnit);
      w.C(s, "vFrete", v.vFrete);
    }
    w.S("cobr", "nFat", n.cobr.fat.nFat);
    w.C("cobr", "vOrig", n.cobr.fat.vOrig);
    w.C("cobr", "vDesc", n.cobr.fat.vDesc);
    w.C("cobr", "vLiq", n.cobr.fat.vLiq);
    // The list is called infServVinc in the tree and infCTeMultimodal in the INI; LerArqIni makes
    // the same change of name backwards.
    for (int k = 0; k < n.infServVinc.Count(); ++k)
      w.S("infCTeMultimodal" + N3(k + 1), "chCTeMultimodal", n.infServVinc[k].chCTeMultimodal);
    // Components take two numbers, that of their GTV-e and their own: the second component of
    // GTV-e 1 is infGTVeComp001002.
    for (int k = 0; k < n.infGTVe.Count(); ++k) {
      w.S("infGTVe" + N3(k + 1), "chCTe", n.infGTVe[k].chCTe);
      for (int j = 0; j < n.infGTVe[k].Comp.Count(); ++j) {
        const std::string s = "infGTVeComp" + N3(k + 1) + N3(j + 1);
        w.S(s, "tpComp", TpCompToStr(n.infGTVe[k].Comp[j].tpComp));
        w.C(s, "vComp", n.infGTVe[k].Comp[j].vComp);
        w.S(s, "xComp", n.infGTVe[k].Comp[j].xComp);
      }
    }
    for (int k = 0; k < n.cobr.dup.Count(); ++k) {
      const std::string s = "dup" + N3(k + 1);
      w.S(s, "nDup", n.cobr.dup[k].nDup);
      Dt(w, s, "dVenc", n.cobr.dup[k].dVenc, false);
      w.C(s, "vDup", n.cobr.dup[k].vDup);
    }
    // The key of the replaced document decides whether the group exists. The references in
    // tomaICMS go with it under layout 3.00 alone.
    if (!n.infCteSub.chCte.empty()) {
      w.S("infCteSub", "chCte", n.infCteSub.chCte);
      w.S("infCteSub", "indAlteraToma", dc::TIndicadorToStr(n.infCteSub.indAlteraToma));
      if (Configuracoes().Geral().VersaoDF() == ve300) {
        w.S("tomaICMS", "refNFe", n.infCteSub.tomaICMS.refNFe);
        w.S("tomaICMS", "refCte", n.infCteSub.tomaICMS.refCte);
      }
    }
  }
  if (gtve) {
    EscreverEnderEmit(w, "origem", c.origem);
    EscreverEnderEmit(w, "destino", c.destino);
    w.D("detGTV", "qCarga", c.detGTV.qCarga);
    for (int k = 0; k < c.detGTV.infEspecie.Count(); ++k) {
      const TinfEspecieCollectionItem& e = c.detGTV.infEspecie[k];
      const std::string s = "infEspecie" + N3(k + 1);
      w.S(s, "tpEspecie", EspecieToStr(e.tpEspecie));
      w.C(s, "vEspecie", e.vEspecie);
      w.S(s, "tpNumerario", TpNumerarioToStr(e.tpNumerario));
      w.S(s, "xMoedaEstr", e.xMoedaEstr);
    }
    for (int k = 0; k < c.detGTV.infVeiculo.Count(); ++k) {
      const std::string s = "infVeiculo" + N3(k + 1);
      w.S(s, "placa", c.detGTV.infVeiculo[k].placa);
      w.S(s, "UF", c.detGTV.infVeiculo[k].UF);
      w.S(s, "RNTRC", c.detGTV.infVeiculo[k].RNTRC);
    }
  }
  // Two digits here, against three in the other lists; the reader's loops for these two lists
  // count with N2 and Maximo(2).
  for (int k = 0; k < c.infCteComp10.Count(); ++k) w.S("InfCteComp" + N2(k + 1), "chCTe", c.infCteComp10[k].chCTe);
  for (int k = 0; k < c.autXML.Count(); ++k) w.S("autXML" + N2(k + 1), "CNPJCPF", c.autXML[k].CNPJCPF);
  w.S("infRespTec", "CNPJ", c.infRespTec.CNPJ);
  w.S("infRespTec", "xContato", c.infRespTec.xContato);
  w.S("infRespTec", "email", c.infRespTec.email);
  w.S("infRespTec", "fone", c.infRespTec.fone);
  // A cStat of 0 stands for no answer from the authority, so a document not yet sent gets no
  // procCTe section.
  if (c.procCTe.cStat != 0) {
    const TProcCTe& p = c.procCTe;
    w.S("procCTe", "tpAmb", dc::TpAmbToStr(p.tpAmb));
    w.S("procCTe", "verAplic", p.verAplic);
    w.S("procCTe", "chCTe", p.chCTe);
    Dt(w, "procCTe", "dhRecbto", p.dhRecbto);
    w.S("procCTe", "nProt", p.nProt);
    w.S("procCTe", "digVal", p.digVal);
    w.I("procCTe", "cStat", p.cStat);
    w.S("procCTe", "xMotivo", p.xMotivo);
  }
  std::string texto = w.ini.GetText();
  // Takes out blank lines. Each pass drops one CR LF and searches again from the start, because a
  // run of three line ends is still two after the first pass and needs another.
  for (auto p = texto.find("\r\n\r\n"); p != std::string::npos; p = texto.find("\r\n\r\n")) texto.erase(p, 2);
  return texto;
}

// Takes either the INI text or the name of a file that holds it, and fills the document in place.
// Missing keys bring defaults, but list items are appended: reading twice into one document would
// double its lists. TConhecimentos::LoadFromIni avoids that by reading into a new document.
bool Conhecimento::LerArqIni(const std::string& AIniString) {
  namespace f = dfe::iniForm;
  namespace dc = dfeConversao;
  using namespace detail_cteini;
  std::string texto = AIniString;
  // Counts as INI text when it has [, ] and = somewhere; otherwise it is handled as a file name.
  const bool ehIni = AIniString.find('[') != std::string::npos && AIniString.find(']') != std::string::npos &&
                     AIniString.find('=') != std::string::npos;
  if (!ehIni) {
    // Refuses what cannot be meant as a file name: an empty text, one with both < and >, as XML
    // has, and one of 255 characters or more. So "cte.ini" goes on to be read as a file, while a
    // bare "<CTe></CTe>" throws at once.
    if (AIniString.empty() || (AIniString.find('<') != std::string::npos && AIniString.find('>') != std::string::npos) ||
        AIniString.size() >= 255)
      throw ECTeException("Texto INI informado não é válido.");
    // An empty result means that the file could not be read, and its name then goes into the
    // error. The text that comes from the file does not go through the tests made on the argument.
    const auto lido = qv::text::LeArquivo(AIniString);
    if (!lido) throw ECTeException("Arquivo: " + AIniString + " não encontrado.");
    texto = *lido;
  }
  TMemIniFile arquivo;
  arquivo.SetText(texto);
  const f::Leitor r(arquivo);
  TCTe& c = *FCTe;

  bool ok = false;
  // A missing version takes the one in the settings. A text that cannot be read as a number ends
  // there too, through value_or, so versao gets a value either way.
  c.infCTe.versao = qv::text::LeNumero(r.S("infCTe", "versao", VersaoCTeToStr(Configuracoes().Geral().VersaoDF())))
                        .value_or(VersaoCTeToDbl(Configuracoes().Geral().VersaoDF()));
  TIde& i = c.ide;
  const std::string ide = "ide";
  i.cCT = r.I(ide, {"cCT"}, 0);
  i.CFOP = r.I(ide, {"CFOP"}, 0);
  i.natOp = r.S(ide, "natOp");
  i.forPag = Cod(StrToFormaPagamentoCTe, r.S(ide, "forPag"));
  // Without the key the document keeps the model it already had, as it does with cUF further down.
  i.modelo = r.I(ide, {"mod"}, i.modelo);
  i.serie = r.I(ide, {"serie"}, 0);
  i.nCT = r.I(ide, {"nCT"}, 0);
  i.dhEmi = r.Dt(ide, {"dhEmi"});
  i.tpImp = Cod(dc::StrToTpImp, r.S(ide, "tpImp"));
  i.tpEmis = Cod(dc::StrToTpEmis, r.S(ide, "tpemis"));
  i.tpAmb = Cod(dc::StrToTpAmb, r.S(ide, "tpAmb"));
  i.procEmi = Cod(dc::StrToprocEmi, r.S(ide, "procEmi"));
  i.verProc = r.S(ide, "verProc");
  i.dhCont = r.Dt(ide, {"dhCont"});
  i.xJust = r.S(ide, "xJust");
  i.tpCTe = Cod(StrToTipoCTe, r.S(ide, "tpCTe"));
  i.refCTe = r.S(ide, "refCTe");
  i.cMunEnv = r.I(ide, {"cMunEnv"}, 0);
  i.xMunEnv = r.S(ide, "xMunEnv");
  i.UFEnv = r.S(ide, "UFEnv");
  i.modal = Cod(dc::StrToTpModal, r.S(ide, "modal"));
  i.tpServ = Cod(StrToTipoServico, r.S(ide, "tpServ"));
  i.cMunIni = r.I(ide, {"cMunIni"}, 0);
  i.xMunIni = r.S(ide, "xMunIni");
  i.UFIni = r.S(ide, "UFIni");
  i.cMunFim = r.I(ide, {"cMunFim"}, 0);
  i.xMunFim = r.S(ide, "xMunFim");
  i.UFFim = r.S(ide, "UFFim");
  i.retira = Cod(StrToRetira, r.S(ide, "retira"));
  i.xDetRetira = r.S(ide, "xDetRetira");
  i.indGlobalizado = Cod(dc::StrToTIndicador, r.S(ide, "indGlobalizado"));
  i.indIEToma = Cod(dc::StrToindIEDest, r.S(ide, "indIEToma"));
  i.dhSaidaOrig = r.Dt(ide, {"dhSaidaOrig"});
  i.dhChegadaDest = r.Dt(ide, {"dhChegadaDest"});
  i.toma03.Toma = Cod(StrToTomador, r.S("toma3", "toma", "0"));
  // Lists are read by number up to the first gap: with infPercurso001 and infPercurso003 only the
  // first is taken. The numbered loops below end in the same way, each at the first section that
  // lacks its deciding key.
  for (int k = 1; k <= f::Maximo(3); ++k) {
    const std::string s = "infPercurso" + N3(k);
    if (!r.Preenchido(s, "UFPer")) break;
    i.infPercurso.New().UFPer = r.S(s, "UFPer");
  }
  // xNome decides: without it toma4 is left as it was, which also keeps an absent taker from
  // getting the default country.
  if (!r.S("toma4", "xNome").empty()) {
    TToma4& t = i.toma4;
    t.toma = Cod(StrToTomador, r.S("toma4", "toma", "0"));
    t.CNPJCPF = r.S("toma4", "CNPJCPF");
    t.IE = r.S("toma4", "IE");
    t.xNome = r.S("toma4", "xNome");
    t.xFant = r.S("toma4", "xFant");
    t.fone = r.S("toma4", "fone");
    LerEndereco(r, "toma4", t.enderToma, true);
    t.email = r.S("toma4", "email");
  }

  TCompl& cp = c.Compl;
  cp.xCaracAd = r.S("compl", "xCaracAd");
  cp.xCaracSer = r.S("compl", "xCaracSer");
  cp.xEmi = r.S("compl", "xEmi");
  // These route fields and the PASS sections are accepted from a caller's INI although GerarCTeIni
  // does not write them.
  cp.fluxo.xOrig = r.S("compl", "xOrig");
  cp.fluxo.xDest = r.S("compl", "xDest");
  cp.fluxo.xRota = r.S("compl", "xRota");
  for (int k = 1; k <= f::Maximo(3); ++k) {
    const std::string s = "PASS" + N3(k);
    if (!r.Preenchido(s, "xPass")) break;
    cp.fluxo.pass.New().xPass = r.S(s, "xPass");
  }
  // Has to be known before the switch, since it decides which of the three groups receives tpPer
  // and the dates. Both keys default to code 0. With tdNoPeriodo, dIni and dFim are read and a
  // dProg in the text is ignored.
  cp.Entrega.TipoData = Cod(StrToTipoDataPeriodo, r.S("compl", "TipoData", "0"));
  const TpcteTipoDataPeriodo tpPer = Cod(StrToTipoDataPeriodo, r.S("compl", "tpPer", "0"));
  switch (cp.Entrega.TipoData) {
    case tdSemData: cp.Entrega.semData.tpPer = tpPer; break;
    case tdNaData:
    case tdAteData:
    case tdApartirData:
      cp.Entrega.comData.tpPer = tpPer;
      cp.Entrega.comData.dProg = r.Dt("compl", {"dProg"});
      break;
    case tdNoPeriodo:
      cp.Entrega.noPeriodo.tpPer = tpPer;
      cp.Entrega.noPeriodo.dIni = r.Dt("compl", {"dIni"});
      cp.Entrega.noPeriodo.dFim = r.Dt("compl", {"dFim"});
      break;
    default: break;
  }
  // The hour is handled like the date, with LerHora for the values, so a missing or malformed hour
  // becomes 0 and does not stop the reading.
  cp.Entrega.TipoHora = Cod(StrToTipoHorarioIntervalo, r.S("compl", "TipoHora", "0"));
  const TpcteTipoHorarioIntervalo tpHor = Cod(StrToTipoHorarioIntervalo, r.S("compl", "tpHor", "0"));
  switch (cp.Entrega.TipoHora) {
    case thSemHorario: cp.Entrega.semHora.tpHor = tpHor; break;
    case thNoHorario:
    case thAteHorario:
    case thApartirHorario:
      cp.Entrega.comHora.tpHor = tpHor;
      cp.Entrega.comHora.hProg = LerHora(r.S("compl", "hProg"));
      break;
    case thNoIntervalo:
      cp.Entrega.noInter.tpHor = tpHor;
      cp.Entrega.noInter.hIni = LerHora(r.S("compl", "hIni"));
      cp.Entrega.noInter.hFim = LerHora(r.S("compl", "hFim"));
      break;
    default: break;
  }
  cp.origCalc = r.S("compl", "origCalc");
  cp.destCalc = r.S("compl", "destCalc");
  cp.xObs = r.S("compl", "xObs");
  // One body serves both lists because their items have the same type; the pair carries the
  // section prefix and a pointer to the list. The keys Campo and Texto are tried first, and xCampo
  // and xTexto, the ones GerarCTeIni writes, are used where those are absent.
  for (auto [prefixo, lista] : {std::pair{"ObsCont", &cp.ObsCont}, std::pair{"ObsFisco", &cp.ObsFisco}}) {
    for (int k = 1; k <= f::Maximo(3); ++k) {
      const std::string s = prefixo + N3(k);
      const std::string campo = r.Tem(s, "Campo") ? r.S(s, "Campo") : r.S(s, "xCampo");
      if (campo.empty()) break;
      TObsContCollectionItem& o = lista->New();
      o.xCampo = campo;
      o.xTexto = r.Tem(s, "Texto") ? r.S(s, "Texto") : r.S(s, "xTexto");
    }
  }

  c.emit.CNPJ = r.S("emit", "CNPJ");
  c.emit.IE = r.S("emit", "IE");
  c.emit.xNome = r.S("emit", "xNome");
  c.emit.xFant = r.S("emit", "xFant");
  c.emit.CRT = Cod(StrToCRTCTe, r.S("emit", "CRT"));
  LerEnderEmit(r, "emit", c.emit.enderEmit);
  i.cUF = r.I(ide, {"cUF"}, i.cUF);

  LerParte(r, "rem", c.rem, c.rem.enderReme);
  LerLocal(r, "locColeta", c.rem.locColeta);
  LerEnderEmit(r, "origem", c.origem);
  LerEnderEmit(r, "destino", c.destino);
  // Read only with a CNPJCPF, so a document without this section does not end up with a taker that
  // has nothing but the default country.
  if (!r.S("toma", "CNPJCPF").empty()) LerParte(r, "toma", c.toma, c.toma.enderToma);

  TInfCTeNorm& n = c.infCTeNorm;
  n.refCTeCanc = r.S("infCTeNorm", "refCTeCanc");
  for (int k = 1; k <= f::Maximo(3); ++k) {
    const std::string s = "infNF" + N3(k);
    // A paper invoice counts only with its mod key; the infNFe loop below goes by chave and the
    // infOutros loop by tpDoc. A section without that key also ends the list, whatever sections
    // follow it.
    if (!r.Tem(s, "mod")) break;
    TInfNFCollectionItem& d = n.infDoc.infNF.New();
    d.nRoma = r.S(s, "nRoma");
    d.nPed = r.S(s, "nPed");
    d.modelo = Cod(dc::StrToModeloNF, r.S(s, "mod", "01"));
    d.serie = r.S(s, "serie");
    d.nDoc = r.S(s, "nDoc");
    d.dEmi = r.Dt(s, {"dEmi"});
    d.vBC = r.C(s, {"vBC"});
    d.vICMS = r.C(s, {"vICMS"});
    d.vBCST = r.C(s, {"vBCST"});
    d.vST = r.C(s, {"vST"});
    d.vProd = r.C(s, {"vProd"});
    d.vNF = r.C(s, {"vNF"});
    d.nCFOP = r.I(s, {"nCFOP"}, 0);
    d.nPeso = r.D(s, {"nPeso"});
    d.PIN = r.S(s, "PIN");
    d.dPrev = r.Dt(s, {"dPrev"});
    LerUnidades(r, N3(k), d.infUnidTransp, d.infUnidCarga);
  }
  for (int k = 1; k <= f::Maximo(3); ++k) {
    const std::string s = "infNFe" + N3(k);
    if (!r.Tem(s, "chave")) break;
    TInfNFeCollectionItem& d = n.infDoc.infNFe.New();
    d.chave = r.S(s, "chave");
    d.PIN = r.S(s, "PIN");
    d.dPrev = r.Dt(s, {"dPrev"});
    LerUnidades(r, N3(k), d.infUnidTransp, d.infUnidCarga);
  }
  for (int k = 1; k <= f::Maximo(3); ++k) {
    const std::string s = "infOutros" + N3(k);
    if (!r.Tem(s, "tpDoc")) break;
    TInfOutrosCollectionItem& d = n.infDoc.infOutros.New();
    d.tpDoc = Cod(StrToTipoDocumento, r.S(s, "tpDoc", "01"));
    d.descOutros = r.S(s, "descOutros");
    d.nDoc = r.S(s, "nDoc");
    d.dEmi = r.Dt(s, {"dEmi"});
    d.vDocFisc = r.C(s, {"vDocFisc"});
    d.dPrev = r.Dt(s, {"dPrev"});
    LerUnidades(r, N3(k), d.infUnidTransp, d.infUnidCarga);
  }
  // Read without a presence test, unlike toma: when one of these sections is missing, the party
  // has empty texts and the default country.
  LerParte(r, "Exped", c.exped, c.exped.enderExped);
  LerParte(r, "Receb", c.receb, c.receb.enderReceb);
  LerParte(r, "Dest", c.dest, c.dest.enderDest);
  c.dest.ISUF = r.S("Dest", "ISUF");
  LerLocal(r, "locEnt", c.dest.locEnt);
  // Has to come after LerParte for rem, which sets the same field from the key "email"; this
  // reading, from the key GerarCTeIni writes, has the last word.
  c.rem.email = r.S("rem", "Email");

  c.vPrest.vTPrest = r.C("vPrest", {"vTPrest"});
  c.vPrest.vRec = r.C("vPrest", {"vRec"});
  for (int k = 1; k <= f::Maximo(3); ++k) {
    const std::string s = "Comp" + N3(k);
    if (!r.Tem(s, "xNome")) break;
    TCompCollectionItem& cc = c.vPrest.Comp.New();
    cc.xNome = r.S(s, "xNome");
    cc.vComp = r.C(s, {"vComp"});
  }
  // Two fallbacks in a row: the Imp section, then the ICMS one, then 0. The inner r.S runs first
  // and its result is the default of the outer one. infAdFisco below goes the same way, without
  // the final 0.
  c.imp.vTotTrib = qv::data::Currency::FromDouble(f::LerDecimal(r.S("Imp", "vTotTrib", r.S("ICMS", "vTotTrib")), 0));
  c.imp.infAdFisco = r.S("Imp", "infAdFisco", r.S("ICMS", "infAdFisco"));
  LerICMS(r, c.imp.ICMS);
  {
    // Read into a temporary and copied only when some amount differs from zero. A missing section,
    // or one made of zeros, thus leaves the document's group as it was.
    TICMSUFFim u;
    u.vBCUFFim = r.C("ICMSUFFim", {"vBCUFFim"});
    u.pFCPUFFim = r.C("ICMSUFFim", {"pFCPUFFim"});
    u.pICMSUFFim = r.C("ICMSUFFim", {"pICMSUFFim"});
    u.pICMSInter = r.C("ICMSUFFim", {"pICMSInter"});
    u.pICMSInterPart = r.C("ICMSUFFim", {"pICMSInterPart"});
    u.vFCPUFFim = r.C("ICMSUFFim", {"vFCPUFFim"});
    u.vICMSUFFim = r.C("ICMSUFFim", {"vICMSUFFim"});
    u.vICMSUFIni = r.C("ICMSUFFim", {"vICMSUFIni"});
    const TICMSUFFim zero{};
    if (u.vBCUFFim != zero.vBCUFFim || u.pFCPUFFim != zero.pFCPUFFim || u.pICMSUFFim != zero.pICMSUFFim ||
        u.pICMSInter != zero.pICMSInter || u.pICMSInterPart != zero.pICMSInterPart || u.vFCPUFFim != zero.vFCPUFFim ||
        u.vICMSUFFim != zero.vICMSUFFim || u.vICMSUFIni != zero.vICMSUFIni)
      c.imp.ICMSUFFim = u;
  }
  c.imp.infTribFed.vPIS = r.C("infTribFed", {"vPIS"});
  c.imp.infTribFed.vCOFINS = r.C("infTribFed", {"vCOFINS"});
  c.imp.infTribFed.vIR = r.C("infTribFed", {"vIR"});
  c.imp.infTribFed.vINSS = r.C("infTribFed", {"vINSS"});
  c.imp.infTribFed.vCSLL = r.C("infTribFed", {"vCSLL"});
  n.infServico.xDescServ = r.S("infServico", "xDescServ");
  n.infServico.qCarga = r.D("infServico", {"qCarga"});
  for (int k = 1; k <= f::Maximo(3); ++k) {
    const std::string s = "infDocRef" + N3(k);
    if (!r.Tem(s, "nDoc") && !r.Tem(s, "chBPe")) break;
    TinfDocRefCollectionItem& d = n.infDocRef.New();
    // A referred document is given either by chBPe or by number. When chBPe is filled, the number,
    // series, date and amount are not read even if present, and the loop goes on to the next
    // section.
    if (!r.S(s, "chBPe").empty()) {
      d.chBPe = r.S(s, "chBPe");
      continue;
    }
    d.nDoc = r.S(s, "nDoc");
    d.serie = r.S(s, "serie");
    d.subserie = r.S(s, "subserie");
    d.dEmi = r.Dt(s, {"dEmi"});
    d.vDoc = r.C(s, {"vDoc"});
  }
  // Insurance: "Seg" sections, and the older "infSeg" ones only where there is no "Seg".
  const bool comSeg = r.Tem("Seg001", "respSeg");
  for (int k = 1; k <= f::Maximo(3); ++k) {
    const std::string s = (comSeg ? "Seg" : "infSeg") + N3(k);
    if (!r.Tem(s, "respSeg")) break;
    TSegCollectionItem& g = n.seg.New();
    g.respSeg = Cod(StrToRspSeg, r.S(s, "respSeg"));
    g.xSeg = r.S(s, "xSeg");
    g.nApol = r.S(s, "nApol");
    g.nAver = r.S(s, "nAver");
    g.vCarga = r.C(s, {"vCarga"});
  }
  n.infCarga.vCarga = r.C("infCarga", {"vCarga"});
  n.infCarga.proPred = r.S("infCarga", "proPred");
  n.infCarga.xOutCat = r.S("infCarga", "xOutCat");
  n.infCarga.vCargaAverb = r.C("infCarga", {"vCargaAverb"});
  for (int k = 1; k <= f::Maximo(3); ++k) {
    const std::string s = "infQ" + N3(k);
    if (!r.Tem(s, "cUnid")) break;
    TInfQCollectionItem& q = n.infCarga.infQ.New();
    q.cUnid = Cod(dc::StrToUnidMed, r.S(s, "cUnid"));
    q.tpMed = r.S(s, "tpMed");
    q.qCarga = r.D(s, {"qCarga"});
  }
  for (int k = 1; k <= f::Maximo(3); ++k) {
    // The issuer's section may have either of two names, and Nome settles which one is used for
    // this number.
    const std::string s = r.Nome("emiDocAnt" + N3(k), "DocAnt" + N3(k));
    if (!r.Tem(s, "xNome")) break;
    TEmiDocAntCollectionItem& e = n.docAnt.emiDocAnt.New();
    e.CNPJCPF = r.S(s, "CNPJCPF");
    e.IE = r.S(s, "IE");
    e.UF = r.S(s, "UF");
    e.xNome = r.S(s, "xNome");
    // Created at the first paper document, so an issuer without paper documents gets no empty
    // group. The pointer serves this loop only: the next loop adds to e.idDocAnt through its own
    // pointer, ele. An issuer with two paper documents and one electronic ends with two groups,
    // the first holding two items.
    TIdDocAntCollectionItem* pap = nullptr;
    for (int d = 1; d <= f::Maximo(3); ++d) {
      const std::string sp = r.Nome("idDocAntPap" + N3(k) + N3(d), "idDocAnt" + N3(k) + N3(d));
      if (!r.Tem(sp, "nDoc")) break;
      if (!pap) pap = &e.idDocAnt.New();
      TIdDocAntPapCollectionItem& p = pap->idDocAntPap.New();
      p.tpDoc = Cod(StrToTipoDocumentoAnterior, r.S(sp, "tpDoc"));
      p.serie = r.S(sp, "serie");
      p.subser = r.S(sp, "subser");
      p.nDoc = r.S(sp, "nDoc");
      p.dEmi = r.Dt(sp, {"dEmi"});
    }
    TIdDocAntCollectionItem* ele = nullptr;
    for (int d = 1; d <= f::Maximo(3); ++d) {
      const std::string se = "idDocAntEle" + N3(k) + N3(d);
      if (!r.Tem(se, "chCTe")) break;
      if (!ele) ele = &e.idDocAnt.New();
      ele->idDocAntEle.New().chCTe = r.S(se, "chCTe");
    }
  }
  // RNTRC opens the whole road group: without it the occ sections are not read either.
  if (!r.S("Rodo", "RNTRC").empty()) {
    n.rodo.RNTRC = r.S("Rodo", "RNTRC");
    n.rodo.dPrev = r.Dt("Rodo", {"dPrev"});
    n.rodo.lota = Cod(StrToLotacao, r.S("Rodo", "lota", "0"));
    n.rodo.CIOT = r.S("Rodo", "CIOT");
    for (int k = 1; k <= f::Maximo(3); ++k) {
      const std::string s = r.Nome("occ" + N3(k), "Occ" + N3(k));
      if (!r.Tem(s, "nOcc")) break;
      TOccCollectionItem& o = n.rodo.occ.New();
      o.serie = r.S(s, "serie");
      o.nOcc = r.I(s, {"nOcc"}, 0);
      o.dEmi = r.Dt(s, {"dEmi"});
      o.emiOcc.CNPJ = r.S(s, "CNPJ");
      o.emiOcc.cInt = r.S(s, "cInt");
      o.emiOcc.IE = r.S(s, "IE");
      o.emiOcc.UF = r.S(s, "UF");
      o.emiOcc.fone = r.S(s, "fone");
    }
  }
  if (!r.S("RodoOS", "TAF").empty() || !r.S("RodoOS", "NroRegEstadual").empty()) {
    n.rodoOS.TAF = r.S("RodoOS", "TAF");
    n.rodoOS.NroRegEstadual = r.S("RodoOS", "NroRegEstadual");
    for (int k = 1; k <= f::Maximo(3); ++k) {
      const std::string s = "veic" + N3(k);
      if (!r.Tem(s, "placa")) break;
      // The document has one vehicle, so v is the same object on each pass and a later veic
      // section writes over an earlier one.
      TVeicOS& v = n.rodoOS.veic;
      v.placa = r.S(s, "placa");
      v.RENAVAM = r.S(s, "RENAVAM");
      v.UF = r.S(s, "UF");
      // The owner's data may come from a prop section or from the vehicle's own. In a shared
      // section UF already means the vehicle's state, hence the separate key propUF, which is
      // tried first; ProptpProp comes before tpProp in the same way.
      const std::string sp = r.Nome("prop" + N3(k), s);
      v.prop.CNPJCPF = r.S(sp, "CNPJCPF");
      v.prop.TAF = r.S(sp, "TAF");
      v.prop.NroRegEstadual = r.S(sp, "NroRegEstadual");
      v.prop.xNome = r.S(sp, "xNome");
      v.prop.IE = r.S(sp, "IE");
      v.prop.UF = r.Tem(sp, "propUF") ? r.S(sp, "propUF") : r.S(sp, "UF");
      v.prop.tpProp = Cod(dc::StrToTpProp, r.Tem(sp, "ProptpProp") ? r.S(sp, "ProptpProp") : r.S(sp, "tpProp"));
    }
    // The charter group is touched only when its section exists; a section without tpFretamento is
    // read as code 1.
    if (r.Secao("infFretamento")) {
      n.rodoOS.infFretamento.tpFretamento = Cod(StrToTpFretamento, r.S("infFretamento", "tpFretamento", "1"));
      n.rodoOS.infFretamento.dhViagem = r.Dt("infFretamento", {"dhViagem"});
    }
  }
  LerModais(r, n);
  for (int k = 1; k <= f::Maximo(3); ++k) {
    const std::string s = "veicNovos" + N3(k);
    if (!r.Tem(s, "chassi")) break;
    TVeicNovosCollectionItem& v = n.veicNovos.New();
    v.chassi = r.S(s, "chassi");
    v.cCor = r.S(s, "cCor");
    v.xCor = r.S(s, "xCor");
    v.cMod = r.S(s, "cMod");
    v.vUnit = r.C(s, {"vUnit"});
    v.vFrete = r.C(s, {"vFrete"});
  }
  n.cobr.fat.nFat = r.S("cobr", "nFat");
  n.cobr.fat.vOrig = r.C("cobr", {"vOrig"});
  n.cobr.fat.vDesc = r.C("cobr", {"vDesc"});
  n.cobr.fat.vLiq = r.C("cobr", {"vLiq"});
  for (int k = 1; k <= f::Maximo(3); ++k) {
    const std::string s = "infCTeMultimodal" + N3(k);
    if (!r.Preenchido(s, "chCTeMultimodal")) break;
    n.infServVinc.New().chCTeMultimodal = r.S(s, "chCTeMultimodal");
  }
  for (int k = 1; k <= f::Maximo(3); ++k) {
    const std::string s = "infGTVe" + N3(k);
    if (!r.Tem(s, "chCTe")) break;
    TinfGTVeCollectionItem& g = n.infGTVe.New();
    g.chCTe = r.S(s, "chCTe");
    // The inner list is numbered after its GTV-e, as in infGTVeComp001002. A component counts only
    // with a vComp, while a missing tpComp is read as code 0.
    for (int j = 1; j <= f::Maximo(3); ++j) {
      const std::string sc = "infGTVeComp" + N3(k) + N3(j);
      if (!r.Tem(sc, "vComp")) break;
      TinfGTVeCompCollectionItem& cc = g.Comp.New();
      cc.tpComp = Cod(StrToTpComp, r.S(sc, "tpComp", "0"));
      cc.vComp = r.C(sc, {"vComp"});
      cc.xComp = r.S(sc, "xComp");
    }
  }
  c.detGTV.qCarga = r.D("detGTV", {"qCarga"});
  for (int k = 1; k <= f::Maximo(3); ++k) {
    const std::string s = "infEspecie" + N3(k);
    // The amount is what makes an item here; a missing tpEspecie or tpNumerario is read as code 0.
    if (!r.Tem(s, "vEspecie")) break;
    TinfEspecieCollectionItem& e = c.detGTV.infEspecie.New();
    e.tpEspecie = Cod(StrToEspecie, r.S(s, "tpEspecie", "0"));
    e.vEspecie = r.C(s, {"vEspecie"});
    e.tpNumerario = Cod(StrToTpNumerario, r.S(s, "tpNumerario", "0"));
    e.xMoedaEstr = r.S(s, "xMoedaEstr");
  }
  for (int k = 1; k <= f::Maximo(3); ++k) {
    const std::string s = "infVeiculo" + N3(k);
    if (!r.Tem(s, "placa")) break;
    TinfVeiculoCollectionItem& v = c.detGTV.infVeiculo.New();
    v.placa = r.S(s, "placa");
    v.UF = r.S(s, "UF");
    v.RNTRC = r.S(s, "RNTRC");
  }
  for (int k = 1; k <= f::Maximo(3); ++k) {
    const std::string s = "dup" + N3(k);
    if (!r.Preenchido(s, "nDup")) break;
    TDupCollectionItem& d = n.cobr.dup.New();
    d.nDup = r.S(s, "nDup");
    d.dVenc = r.Dt(s, {"dVenc"});
    d.vDup = r.C(s, {"vDup"});
  }
  if (!r.S("infCteSub", "chCte").empty()) {
    n.infCteSub.chCte = r.S("infCteSub", "chCte");
    n.infCteSub.indAlteraToma = Cod(dc::StrToTIndicador, r.S("infCteSub", "indAlteraToma", "0"));
    // The references may stand in tomaICMS, where GerarCTeIni puts them, or in infCteSub itself.
    // The section chosen here serves the three keys read below.
    const std::string st = r.Nome("tomaICMS", "infCteSub");
    n.infCteSub.tomaICMS.refNFe = r.S(st, "refNFe");
    n.infCteSub.tomaICMS.refCte = r.S(st, "refCte");
    // One key fills both fields, as layout 3.00 keeps the reference in infCteSub and layout 2.00
    // in tomaNaoICMS.
    n.infCteSub.tomaNaoICMS.refCteAnu = n.infCteSub.refCteAnu = r.S(st, "refCteAnu");
  }
  for (int k = 1; k <= f::Maximo(2); ++k) {
    const std::string s = "infCteComp" + N2(k);
    // Three spellings of the key are tried in order: chCte, chave and chCTe, the last being the
    // one GerarCTeIni writes. The list ends when the result is empty.
    const std::string chave = r.Tem(s, "chCte") ? r.S(s, "chCte") : r.S(s, "chave", r.S(s, "chCTe"));
    if (chave.empty()) break;
    // The first key also fills the single infCteComp, besides its place in the list, so code that
    // reads either one finds it.
    if (k == 1) c.infCteComp.chCTe = chave;
    c.infCteComp10.New().chCTe = chave;
  }
  if (!r.S("infCteAnu", "chCte").empty()) {
    c.infCteAnu.chCte = r.S("infCteAnu", "chCte");
    c.infCteAnu.dEmi = r.Dt("infCteAnu", {"dEmi"});
  }
  for (int k = 1; k <= f::Maximo(2); ++k) {
    // Accepts the two-digit number that GerarCTeIni writes and also a three-digit one: autXML01 or
    // autXML001.
    const std::string s = r.Nome("autXML" + N2(k), "autXML" + N3(k));
    if (r.S(s, "CNPJCPF").empty()) break;
    c.autXML.New().CNPJCPF = r.S(s, "CNPJCPF");
  }
  if (r.Secao("infRespTec")) {
    c.infRespTec.CNPJ = r.S("infRespTec", "CNPJ");
    c.infRespTec.xContato = r.S("infRespTec", "xContato");
    c.infRespTec.email = r.S("infRespTec", "email");
    c.infRespTec.fone = r.S("infRespTec", "fone");
  }
  // Without the section the document keeps the answer it had. With it the whole answer is set, and
  // a cStat missing from the text becomes 0, which GerarCTeIni takes as no answer.
  if (r.Secao("procCTe")) {
    TProcCTe& p = c.procCTe;
    p.tpAmb = Cod(dc::StrToTpAmb, r.S("procCTe", "tpAmb"));
    p.verAplic = r.S("procCTe", "verAplic");
    p.chCTe = r.S("procCTe", "chCTe");
    p.dhRecbto = r.Dt("procCTe", {"dhRecbto"});
    p.nProt = r.S("procCTe", "nProt");
    p.digVal = r.S("procCTe", "digVal");
    p.cStat = r.I("procCTe", {"cStat"}, 0);
    p.xMotivo = r.S("procCTe", "xMotivo");
  }
  (void)ok;
  // Has to come last, as it works on the tree filled above; called earlier, it would miss the
  // groups read after it. Reaching the end gives true, and failures reach the caller as
  // exceptions, not as false.
  GerarXML();
  return true;
}

// Gives the INI of the first document alone; an empty list gives an empty text and not an error.
std::string TConhecimentos::GerarIni() { return Count() == 0 ? std::string() : (*this)[0].GerarCTeIni(); }

// The document is added before the text is read, so when LerArqIni throws, the new document is
// already in the list.
bool TConhecimentos::LoadFromIni(const std::string& AIniString) { return Add().LerArqIni(AIniString); }

}  // namespace cte
