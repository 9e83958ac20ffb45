/*
 * Loads a CT-e XML document into the object tree behind FCTe. LerXml finds out which kind of
 * document it has, opens a reader frame on it and walks the groups under the frame's main group,
 * handing the larger ones to the Ler functions above it. Those rest on a few one-letter accessors
 * that turn a child's text into a typed value, taking the number of decimal places from the
 * field's name. The layout version is read once from the frame and passed down to the places where
 * layouts 2, 3 and 4 differ. A group tested before reading leaves its fields as they were when it
 * is absent, and lists are only added to, so the reading counts on a freshly built TCTe.
 */
#include "engines/cte/CTeR.h"

#include "engines/cte/CTe.h"
#include "engines/core/DFeException.h"
#include "engines/core/dfe/DfeKind.h"
#include "engines/core/dfe/DfeReaderFrame.h"

namespace cte {

namespace dc = dfeConversao;

namespace {

using G = dfe::DfeGroup;


// A child's text, never a descendant's of the same name deeper down.
std::string S(const G& g, std::string_view caminho) { return g.caminho(caminho).texto(); }
// The whole path goes in as the field's name, where C and D pass only the last step. The callers
// here use single-step names, so the two come out the same.
int I(const G& g, std::string_view caminho) { return dfe::LerInteiro<int>(S(g, caminho), caminho); }
// A path's field is named by its last step.
std::string_view Campo(std::string_view caminho) { return caminho.substr(caminho.rfind('/') + 1); }
// The CT-e's ICMS rates have two places where the NF-e's have four.
dfe::FormaDecimal Forma(std::string_view campo) {
  // Tested before the shared lookup so that it overrides the NF-e's format. Being a prefix test,
  // it also takes pICMSSTRet, pRedBCOutraUF and pFCPUFFim, while vICMS goes on to FormaDoCampo.
  if (campo.starts_with("pICMS") || campo.starts_with("pRedBC") || campo.starts_with("pFCP")) return {3, 2};
  return dfe::FormaDoCampo(campo);
}
// Campo runs before the format is looked up, so "infQ/qCarga" is judged as "qCarga". A name
// without a slash comes through whole, because rfind gives npos and npos + 1 wraps round to 0.
double D(const G& g, std::string_view caminho) {
  return dfe::LerDecimal(S(g, caminho), Campo(caminho), Forma(Campo(caminho)));
}
// Serves rates such as pICMS and the quantity qTotProd as well as money. The number of places
// follows from the field's name, not from the choice of C over D.
Currency C(const G& g, std::string_view caminho) {
  return dfe::LerValor(S(g, caminho), Campo(caminho), Forma(Campo(caminho)));
}
// An enumeration field: one of the layout's values, or the document refused naming the field.
template <class F>
auto Conv(F f, const G& g, std::string_view caminho) {
  // f is the function that maps the layout's code to the enumeration, and the result type follows
  // from it. Empty text is not filtered out here, so what an absent field becomes rests with
  // LerEnumeracao and f.
  return dfe::LerEnumeracao(f, S(g, caminho), Campo(caminho));
}
// 0 stands for "no date". The empty test keeps an optional field that is absent from reaching the
// date parser as empty text; DH and Hor follow the same rule.
dfe::TDateTime Dat(const G& g, std::string_view caminho) {
  const std::string t = S(g, caminho);
  return t.empty() ? 0 : dfe::LerData(t);
}
dfe::TDateTime DH(const G& g, std::string_view caminho) {
  const std::string t = S(g, caminho);
  return t.empty() ? 0 : dfe::LerDataHora(t);
}
dfe::TDateTime Hor(const G& g, std::string_view caminho) {
  const std::string t = S(g, caminho);
  return t.empty() ? 0 : dfe::LerHora(t);
}
// CNPJ wins, and CPF is looked at only when CNPJ is missing or empty. With neither present the
// result is empty, and the caller cannot tell from it which element was read.
std::string CNPJCPF(const G& g) {
  const std::string c = S(g, "CNPJ");
  return c.empty() ? S(g, "CPF") : c;
}

// The fields every address has; the party's address adds its country, the issuer's its phone.
template <class E>
void LerLogradouro(const G& g, E& e) {
  // A template because unrelated address types are filled here: TEndereco, TEnderEmit and the
  // railway's enderFerro. A new address type needs just these members to use it.
  e.xLgr = S(g, "xLgr");
  e.nro = S(g, "nro");
  e.xCpl = S(g, "xCpl");
  e.xBairro = S(g, "xBairro");
  e.cMun = I(g, "cMun");
  e.xMun = S(g, "xMun");
  // Held as a number, so a leading zero is lost: 01310100 is stored as 1310100 and has to be
  // padded back to eight digits when shown or written.
  e.CEP = I(g, "CEP");
  e.UF = S(g, "UF");
}

void LerEndereco(const G& g, TEndereco& e) {
  LerLogradouro(g, e);
  e.cPais = I(g, "cPais");
  e.xPais = S(g, "xPais");
}

void LerEnderEmit(const G& g, TEnderEmit& e) {
  LerLogradouro(g, e);
  e.fone = S(g, "fone");
}

// The address is left out because its group is named differently for each party, such as enderReme
// or enderExped. The caller reads it with LerEndereco right after.
void LerParte(const G& g, TParte& p) {
  p.CNPJCPF = CNPJCPF(g);
  p.IE = S(g, "IE");
  p.xNome = S(g, "xNome");
  p.xFant = S(g, "xFant");
  p.fone = S(g, "fone");
  p.email = S(g, "email");
}

// Runs without a check that the ide group exists, unlike most other groups. The version is needed
// for the one field that is not read in every layout.
void LerIde(const G& ide, TCTe& c, double versao) {
  TIde& d = c.ide;
  d.cUF = I(ide, "cUF");
  d.cCT = I(ide, "cCT");
  d.CFOP = I(ide, "CFOP");
  d.natOp = S(ide, "natOp");
  d.forPag = Conv(StrToFormaPagamentoCTe, ide, "forPag");
  d.modelo = I(ide, "mod");
  d.serie = I(ide, "serie");
  d.nCT = I(ide, "nCT");
  d.dhEmi = DH(ide, "dhEmi");
  d.tpImp = Conv(dc::StrToTpImp, ide, "tpImp");
  d.tpEmis = Conv(dc::StrToTpEmis, ide, "tpEmis");
  d.cDV = I(ide, "cDV");
  d.tpAmb = Conv(dc::StrToTpAmb, ide, "tpAmb");
  d.tpCTe = Conv(StrToTipoCTe, ide, "tpCTe");
  d.procEmi = Conv(dc::StrToprocEmi, ide, "procEmi");
  d.verProc = S(ide, "verProc");
  // Only the exact text "1" means yes. Anything else, an absent field included, is taken as no,
  // where Conv would pass the text on to be judged.
  d.indGlobalizado = S(ide, "indGlobalizado") == "1" ? dc::tiSim : dc::tiNao;
  d.refCTe = S(ide, "refCTE");
  d.cMunEnv = I(ide, "cMunEnv");
  d.xMunEnv = S(ide, "xMunEnv");
  d.UFEnv = S(ide, "UFEnv");
  d.modal = Conv(dc::StrToTpModal, ide, "modal");
  d.tpServ = Conv(StrToTipoServico, ide, "tpServ");
  d.cMunIni = I(ide, "cMunIni");
  d.xMunIni = S(ide, "xMunIni");
  d.UFIni = S(ide, "UFIni");
  d.cMunFim = I(ide, "cMunFim");
  d.xMunFim = S(ide, "xMunFim");
  d.UFFim = S(ide, "UFFim");
  d.retira = Conv(StrToRetira, ide, "retira");
  d.xDetRetira = S(ide, "xDetRetira");
  // Below version 3 the field is not looked up at all, so a layout 2.00 document is not put
  // through the enumeration reader for a field it does not carry.
  if (versao >= 3) d.indIEToma = Conv(dc::StrToindIEDest, ide, "indIEToma");
  d.dhSaidaOrig = DH(ide, "dhSaidaOrig");
  d.dhChegadaDest = DH(ide, "dhChegadaDest");
  // Three names for one group, all landing in toma03. The loop does not stop at the first hit, so
  // if more than one were present the last in this order would win.
  for (std::string_view nome : {"toma3", "toma03", "toma"})
    if (G t = ide.caminho(nome)) d.toma03.Toma = Conv(StrToTomador, t, "toma");
  // Here too both names fill the same structure. This form describes the payer in full, with its
  // own address, where the groups above give only a code.
  for (std::string_view nome : {"toma4", "tomaTerceiro"})
    if (G t = ide.caminho(nome)) {
      d.toma4.toma = Conv(StrToTomador, t, "toma");
      d.toma4.CNPJCPF = CNPJCPF(t);
      d.toma4.IE = S(t, "IE");
      d.toma4.xNome = S(t, "xNome");
      d.toma4.xFant = S(t, "xFant");
      d.toma4.fone = S(t, "fone");
      LerEndereco(t.caminho("enderToma"), d.toma4.enderToma);
      d.toma4.email = S(t, "email");
    }
  for (const G& p : ide.filhos("infPercurso")) d.infPercurso.New().UFPer = S(p, "UFPer");
  d.dhCont = DH(ide, "dhCont");
  d.xJust = S(ide, "xJust");
}

// Called only when the compl group exists. LerXml sets the two "not informed" marks itself when it
// does not, so a change to these defaults has to be made in both places.
void LerCompl(const G& g, TCompl& c) {
  c.xCaracAd = S(g, "xCaracAd");
  c.xCaracSer = S(g, "xCaracSer");
  c.xEmi = S(g, "xEmi");
  if (G f = g.caminho("fluxo")) {
    c.fluxo.xOrig = S(f, "xOrig");
    for (const G& p : f.filhos("pass")) c.fluxo.pass.New().xPass = S(p, "xPass");
    c.fluxo.xDest = S(f, "xDest");
    c.fluxo.xRota = S(f, "xRota");
  }
  // Without an Entrega group nothing is planned: the writer must not invent one.
  TEntrega& e = c.Entrega;
  // Set before any group is tested, so an Entrega that holds a date choice but no time choice
  // still ends with TipoHora as not informed, and the other way round.
  e.TipoData = tdNaoInformado;
  e.TipoHora = thNaoInformado;
  if (G en = g.caminho("Entrega")) {
    // The date choices exclude one another and the first one found is taken. The time choices
    // below are a separate chain, so any date form can go with any time form.
    if (G x = en.caminho("semData")) {
      e.TipoData = tdSemData;
      e.semData.tpPer = Conv(StrToTipoDataPeriodo, x, "tpPer");
    } else if (G x2 = en.caminho("comData")) {
      e.comData.tpPer = Conv(StrToTipoDataPeriodo, x2, "tpPer");
      // The group's name settles the kind for semData and noPeriodo, but comData covers several
      // kinds of period, so TipoData has to come from the code just read. tpPer must therefore be
      // converted first.
      e.TipoData = e.comData.tpPer;
      e.comData.dProg = Dat(x2, "dProg");
    } else if (G x3 = en.caminho("noPeriodo")) {
      e.TipoData = tdNoPeriodo;
      e.noPeriodo.tpPer = Conv(StrToTipoDataPeriodo, x3, "tpPer");
      e.noPeriodo.dIni = Dat(x3, "dIni");
      e.noPeriodo.dFim = Dat(x3, "dFim");
    }
    if (G h = en.caminho("semHora")) {
      e.TipoHora = thSemHorario;
      e.semHora.tpHor = Conv(StrToTipoHorarioIntervalo, h, "tpHor");
    } else if (G h2 = en.caminho("comHora")) {
      e.comHora.tpHor = Conv(StrToTipoHorarioIntervalo, h2, "tpHor");
      // As with comData, the kind comes from the code inside the group, so this line has to follow
      // the conversion of tpHor.
      e.TipoHora = e.comHora.tpHor;
      e.comHora.hProg = Hor(h2, "hProg");
    } else if (G h3 = en.caminho("noInter")) {
      e.TipoHora = thNoIntervalo;
      e.noInter.tpHor = Conv(StrToTipoHorarioIntervalo, h3, "tpHor");
      e.noInter.hIni = Hor(h3, "hIni");
      e.noInter.hFim = Hor(h3, "hFim");
    }
  }
  c.origCalc = S(g, "origCalc");
  c.destCalc = S(g, "destCalc");
  c.xObs = S(g, "xObs");
  for (const G& o : g.filhos("ObsCont")) {
    TObsContCollectionItem& i = c.ObsCont.New();
    // The field's name is an attribute of ObsCont, while its text is a child element; ObsFisco has
    // the same shape.
    i.xCampo = o.atr("xCampo");
    i.xTexto = S(o, "xTexto");
  }
  for (const G& o : g.filhos("ObsFisco")) {
    TObsContCollectionItem& i = c.ObsFisco.New();
    i.xCampo = o.atr("xCampo");
    i.xTexto = S(o, "xTexto");
  }
}

// A single ICMS group is read, the first one found in the order of the chain. SituTrib records
// which one it was and so tells later code which of the ICMS structures holds the values. If none
// is present, SituTrib is not touched.
void LerImp(const G& g, TImp& imp) {
  const G icms = g.caminho("ICMS");
  TICMS& i = imp.ICMS;
  if (G x = icms.caminho("ICMS00")) {
    i.SituTrib = dc::cst00;
    i.ICMS00.vBC = C(x, "vBC");
    i.ICMS00.pICMS = C(x, "pICMS");
    i.ICMS00.vICMS = C(x, "vICMS");
  } else if (G x20 = icms.caminho("ICMS20")) {
    i.SituTrib = dc::cst20;
    i.ICMS20.pRedBC = C(x20, "pRedBC");
    i.ICMS20.vBC = C(x20, "vBC");
    i.ICMS20.pICMS = C(x20, "pICMS");
    i.ICMS20.vICMS = C(x20, "vICMS");
    i.ICMS20.vICMSDeson = C(x20, "vICMSDeson");
    i.ICMS20.cBenef = S(x20, "cBenef");
  } else if (G x45 = icms.caminho("ICMS45")) {
    // ICMS45 is shared by several tax situations (40, 41 and 51), so the code must be read from
    // CST. For the other groups the group's name alone decides it.
    i.SituTrib = Conv(dc::StrToCSTICMS, x45, "CST");
    i.ICMS45.CST = i.SituTrib;
  } else if (G x60 = icms.caminho("ICMS60")) {
    i.SituTrib = dc::cst60;
    i.ICMS60.vBCSTRet = C(x60, "vBCSTRet");
    i.ICMS60.vICMSSTRet = C(x60, "vICMSSTRet");
    i.ICMS60.pICMSSTRet = C(x60, "pICMSSTRet");
    i.ICMS60.vCred = C(x60, "vCred");
    i.ICMS60.vICMSDeson = C(x60, "vICMSDeson");
    i.ICMS60.cBenef = S(x60, "cBenef");
  } else if (G x90 = icms.caminho("ICMS90")) {
    i.SituTrib = dc::cst90;
    i.ICMS90.pRedBC = C(x90, "pRedBC");
    i.ICMS90.vBC = C(x90, "vBC");
    i.ICMS90.pICMS = C(x90, "pICMS");
    i.ICMS90.vICMS = C(x90, "vICMS");
    i.ICMS90.vCred = C(x90, "vCred");
    i.ICMS90.vICMSDeson = C(x90, "vICMSDeson");
    i.ICMS90.cBenef = S(x90, "cBenef");
  } else if (G xo = icms.caminho("ICMSOutraUF")) {
    // Another state's ICMS is told apart by its own enumeration value, since the group's name, not
    // the CST inside it, is what the chain goes by. ICMSSN is handled the same way.
    i.SituTrib = dc::cstICMSOutraUF;
    i.ICMSOutraUF.pRedBCOutraUF = C(xo, "pRedBCOutraUF");
    i.ICMSOutraUF.vBCOutraUF = C(xo, "vBCOutraUF");
    i.ICMSOutraUF.pICMSOutraUF = C(xo, "pICMSOutraUF");
    i.ICMSOutraUF.vICMSOutraUF = C(xo, "vICMSOutraUF");
    i.ICMSOutraUF.vICMSDeson = C(xo, "vICMSDeson");
    i.ICMSOutraUF.cBenef = S(xo, "cBenef");
  } else if (G xs = icms.caminho("ICMSSN")) {
    i.SituTrib = dc::cstICMSSN;
    i.ICMSSN.indSN = I(xs, "indSN");
  }
  imp.vTotTrib = C(g, "vTotTrib");
  imp.infAdFisco = S(g, "infAdFisco");
  if (G f = g.caminho("ICMSUFFim")) {
    imp.ICMSUFFim.vBCUFFim = C(f, "vBCUFFim");
    imp.ICMSUFFim.pFCPUFFim = C(f, "pFCPUFFim");
    imp.ICMSUFFim.pICMSUFFim = C(f, "pICMSUFFim");
    imp.ICMSUFFim.pICMSInter = C(f, "pICMSInter");
    imp.ICMSUFFim.vFCPUFFim = C(f, "vFCPUFFim");
    imp.ICMSUFFim.vICMSUFFim = C(f, "vICMSUFFim");
    imp.ICMSUFFim.vICMSUFIni = C(f, "vICMSUFIni");
  }
  if (G t = g.caminho("infTribFed")) {
    imp.infTribFed.vPIS = C(t, "vPIS");
    imp.infTribFed.vCOFINS = C(t, "vCOFINS");
    imp.infTribFed.vIR = C(t, "vIR");
    imp.infTribFed.vINSS = C(t, "vINSS");
    imp.infTribFed.vCSLL = C(t, "vCSLL");
  }
  // Called whether or not the group exists, so Le must cope with an absent one.
  imp.IBSCBS = dfe::ibscbs::Le(g.caminho("IBSCBS"));
  if (g.caminho("vTotDFe")) {
    // The flag tells an absent total from a total of zero: vTotDFe with 0.00 gives true and 0,
    // while no vTotDFe leaves the flag as it was.
    imp.temVTotDFe = true;
    imp.vTotDFe = C(g, "vTotDFe");
  }
}

// Serves two levels of the layout: cargo units lying directly under a document and those inside a
// transport unit. The caller picks the list that receives them.
void LerUnidCarga(const G& g, OwningList<TinfUnidCargaCollectionItem>& l) {
  for (const G& u : g.filhos("infUnidCarga")) {
    TinfUnidCargaCollectionItem& i = l.New();
    i.tpUnidCarga = Conv(dc::StrToUnidCarga, u, "tpUnidCarga");
    i.idUnidCarga = S(u, "idUnidCarga");
    for (const G& x : u.filhos("lacUnidCarga")) i.lacUnidCarga.New().nLacre = S(x, "nLacre");
    i.qtdRat = D(u, "qtdRat");
  }
}

// Keeps the two levels of units apart. A document with one infUnidTransp holding two infUnidCarga,
// and a third infUnidCarga beside it, gives one item in transp with two cargo units of its own,
// and one item in carga.
void LerUnidades(const G& g, OwningList<TinfUnidTranspCollectionItem>& transp,
                 OwningList<TinfUnidCargaCollectionItem>& carga) {
  for (const G& u : g.filhos("infUnidTransp")) {
    TinfUnidTranspCollectionItem& i = transp.New();
    i.tpUnidTransp = Conv(dc::StrToUnidTransp, u, "tpUnidTransp");
    i.idUnidTransp = S(u, "idUnidTransp");
    for (const G& x : u.filhos("lacUnidTransp")) i.lacUnidTransp.New().nLacre = S(x, "nLacre");
    LerUnidCarga(u, i.infUnidCarga);
    i.qtdRat = D(u, "qtdRat");
  }
  LerUnidCarga(g, carga);
}

// Each transport mode is tested on its own instead of in an else chain, so the modal code in ide
// plays no part in what is read. Everything is stored straight in infCTeNorm, with no structure
// for infModal itself.
void LerModal(const G& m, TCTe& c, double versao) {
  TInfCTeNorm& n = c.infCTeNorm;
  if (G r = m.caminho("rodo")) {
    n.rodo.RNTRC = S(r, "RNTRC");
    n.rodo.dPrev = Dat(r, "dPrev");
    n.rodo.lota = Conv(StrToLotacao, r, "lota");
    n.rodo.CIOT = S(r, "CIOT");
    for (const G& o : r.filhos("occ")) {
      TOccCollectionItem& i = n.rodo.occ.New();
      i.serie = S(o, "serie");
      i.nOcc = I(o, "nOcc");
      i.dEmi = Dat(o, "dEmi");
      const G e = o.caminho("emiOcc");
      i.emiOcc.CNPJ = S(e, "CNPJ");
      i.emiOcc.cInt = S(e, "cInt");
      i.emiOcc.IE = S(e, "IE");
      i.emiOcc.UF = S(e, "UF");
      i.emiOcc.fone = S(e, "fone");
    }
  }
  if (G r = m.caminho("rodoOS")) {
    n.rodoOS.TAF = S(r, "TAF");
    n.rodoOS.NroRegEstadual = S(r, "NroRegEstadual");
    if (G v = r.caminho("veic")) {
      n.rodoOS.veic.placa = S(v, "placa");
      n.rodoOS.veic.RENAVAM = S(v, "RENAVAM");
      if (G p = v.caminho("prop")) {
        TPropOS& o = n.rodoOS.veic.prop;
        o.CNPJCPF = CNPJCPF(p);
        o.TAF = S(p, "TAF");
        o.NroRegEstadual = S(p, "NroRegEstadual");
        o.xNome = S(p, "xNome");
        o.IE = S(p, "IE");
        o.UF = S(p, "UF");
        o.tpProp = Conv(dc::StrToTpProp, p, "tpProp");
      }
      n.rodoOS.veic.UF = S(v, "UF");
    }
    if (G f = r.caminho("infFretamento")) {
      n.rodoOS.infFretamento.tpFretamento = Conv(StrToTpFretamento, f, "tpFretamento");
      n.rodoOS.infFretamento.dhViagem = DH(f, "dhViagem");
    }
  }
  if (G a = m.caminho("aereo")) {
    n.aereo.nMinu = S(a, "nMinu");
    n.aereo.nOCA = S(a, "nOCA");
    n.aereo.dPrevAereo = Dat(a, "dPrevAereo");
    const G nc = a.caminho("natCarga");
    n.aereo.natCarga.xDime = S(nc, "xDime");
    // The element itself holds the code, so its text is read directly instead of through Conv,
    // which looks for a child. Layouts before 3 go through a different conversion function, so a
    // code must not be converted without knowing the version.
    for (const G& x : nc.filhos("cInfManu"))
      n.aereo.natCarga.cinfManu.New().nInfManu =
          versao < 3 ? dfe::LerEnumeracao(StrToInfManuV2, x.texto(), "cInfManu")
                     : dfe::LerEnumeracao(StrToInfManu, x.texto(), "cInfManu");
    n.aereo.tarifa.CL = S(a, "tarifa/CL");
    n.aereo.tarifa.cTar = S(a, "tarifa/cTar");
    n.aereo.tarifa.vTar = C(a, "tarifa/vTar");
    for (const G& p : a.filhos("peri")) {
      TPeriCollectionItem& i = n.aereo.peri.New();
      i.nONU = S(p, "nONU");
      // Kept as text, while qTotProd just below is converted to a number.
      i.qTotEmb = S(p, "qTotEmb");
      // uniAP and qTotProd sit one level deeper in the XML, under infTotAP, but are stored flat in
      // the item.
      i.qTotProd = C(p, "infTotAP/qTotProd");
      i.uniAP = Conv(StrToUniMed, p, "infTotAP/uniAP");
    }
  }
  if (G a = m.caminho("aquav")) {
    n.aquav.vPrest = C(a, "vPrest");
    n.aquav.vAFRMM = C(a, "vAFRMM");
    n.aquav.xNavio = S(a, "xNavio");
    for (const G& b : a.filhos("balsa")) n.aquav.balsa.New().xBalsa = S(b, "xBalsa");
    n.aquav.nViag = S(a, "nViag");
    n.aquav.direc = Conv(StrToDirecao, a, "direc");
    n.aquav.irin = S(a, "irin");
    for (const G& d : a.filhos("detCont")) {
      TDetContCollectionItem& i = n.aquav.detCont.New();
      i.nCont = S(d, "nCont");
      for (const G& l : d.filhos("lacre")) i.Lacre.New().nLacre = S(l, "nLacre");
      // Documents are listed per container here, each with the share carried in that container
      // (unidRat). They are separate from the document lists that LerInfCTeNorm fills.
      if (G docs = d.caminho("infDoc")) {
        for (const G& x : docs.filhos("infNF")) {
          TInfNFAquavCollectionItem& nf = i.infDoc.infNF.New();
          nf.serie = S(x, "serie");
          nf.nDoc = S(x, "nDoc");
          nf.unidRat = D(x, "unidRat");
        }
        for (const G& x : docs.filhos("infNFe")) {
          TInfNFeAquavCollectionItem& nfe = i.infDoc.infNFe.New();
          nfe.chave = S(x, "chave");
          nfe.unidRat = D(x, "unidRat");
        }
      }
    }
    n.aquav.tpNav = Conv(dc::StrToTpNavegacao, a, "tpNav");
  }
  if (G f = m.caminho("ferrov")) {
    n.ferrov.tpTraf = Conv(StrToTipoTrafego, f, "tpTraf");
    if (G t = f.caminho("trafMut")) {
      n.ferrov.trafMut.respFat = Conv(StrToTrafegoMutuo, t, "respFat");
      n.ferrov.trafMut.ferrEmi = Conv(StrToTrafegoMutuo, t, "ferrEmi");
      n.ferrov.trafMut.chCTeFerroOrigem = S(t, "chCTeFerroOrigem");
      for (const G& e : t.filhos("ferroEnv")) {
        // The XML nests these railways inside trafMut, but the list belongs to ferrov itself,
        // beside trafMut.
        TFerroEnvCollectionItem& i = n.ferrov.ferroEnv.New();
        i.CNPJ = S(e, "CNPJ");
        i.cInt = S(e, "cInt");
        i.IE = S(e, "IE");
        i.xNome = S(e, "xNome");
        LerLogradouro(e.caminho("enderFerro"), i.enderFerro);
      }
    }
    // In the mutual traffic from layout 3.00 on, beside the flow in layout 2.00.
    n.ferrov.vFrete = C(f, f.caminho("trafMut/vFrete") ? "trafMut/vFrete" : "vFrete");
    n.ferrov.fluxo = S(f, "fluxo");
  }
  if (G d = m.caminho("duto")) {
    n.duto.vTar = D(d, "vTar");
    n.duto.dIni = Dat(d, "dIni");
    n.duto.dFim = Dat(d, "dFim");
  }
  if (G mm = m.caminho("multimodal")) {
    n.multimodal.COTM = S(mm, "COTM");
    n.multimodal.indNegociavel = Conv(StrToindNegociavel, mm, "indNegociavel");
    n.multimodal.seg.infSeg.xSeg = S(mm, "seg/infSeg/xSeg");
    n.multimodal.seg.infSeg.CNPJ = S(mm, "seg/infSeg/CNPJ");
    n.multimodal.seg.nApol = S(mm, "seg/nApol");
    n.multimodal.seg.nAver = S(mm, "seg/nAver");
  }
}

// Takes the whole document object, not just infCTeNorm, because LerModal is called from here with
// it. The version is passed along for the same reason; nothing else in this function depends on
// it.
void LerInfCTeNorm(const G& g, TCTe& c, double versao) {
  TInfCTeNorm& n = c.infCTeNorm;
  if (G ca = g.caminho("infCarga")) {
    n.infCarga.vCarga = C(ca, "vCarga");
    n.infCarga.proPred = S(ca, "proPred");
    n.infCarga.xOutCat = S(ca, "xOutCat");
    for (const G& q : ca.filhos("infQ")) {
      TInfQCollectionItem& i = n.infCarga.infQ.New();
      i.cUnid = Conv(dc::StrToUnidMed, q, "cUnid");
      i.tpMed = S(q, "tpMed");
      i.qCarga = D(q, "qCarga");
    }
    n.infCarga.vCargaAverb = C(ca, "vCargaAverb");
  }
  if (G s = g.caminho("infServico")) {
    n.infServico.xDescServ = S(s, "xDescServ");
    // A service has a single quantity, so the path goes straight to it, unlike infCarga, where
    // each infQ becomes a list item.
    n.infServico.qCarga = D(s, "infQ/qCarga");
  }
  for (const G& d : g.filhos("infDocRef")) {
    TinfDocRefCollectionItem& i = n.infDocRef.New();
    i.nDoc = S(d, "nDoc");
    i.serie = S(d, "serie");
    i.subserie = S(d, "subserie");
    i.dEmi = Dat(d, "dEmi");
    i.vDoc = C(d, "vDoc");
    i.chBPe = S(d, "chBPe");
  }
  if (G doc = g.caminho("infDoc")) {
    for (const G& x : doc.filhos("infNF")) {
      TInfNFCollectionItem& i = n.infDoc.infNF.New();
      i.nRoma = S(x, "nRoma");
      i.nPed = S(x, "nPed");
      i.modelo = Conv(dc::StrToModeloNF, x, "mod");
      i.serie = S(x, "serie");
      i.nDoc = S(x, "nDoc");
      i.dEmi = Dat(x, "dEmi");
      i.vBC = C(x, "vBC");
      i.vICMS = C(x, "vICMS");
      i.vBCST = C(x, "vBCST");
      i.vST = C(x, "vST");
      i.vProd = C(x, "vProd");
      i.vNF = C(x, "vNF");
      i.nCFOP = I(x, "nCFOP");
      i.nPeso = D(x, "nPeso");
      i.PIN = S(x, "PIN");
      i.dPrev = Dat(x, "dPrev");
      // The units belong to this one document, so both lists of the item just created are passed.
      // The NF-e and the other documents below do the same.
      LerUnidades(x, i.infUnidTransp, i.infUnidCarga);
    }
    for (const G& x : doc.filhos("infNFe")) {
      TInfNFeCollectionItem& i = n.infDoc.infNFe.New();
      i.chave = S(x, "chave");
      // Two spellings of the key are accepted; chNFe is looked at only when chave is missing or
      // empty.
      if (i.chave.empty()) i.chave = S(x, "chNFe");
      i.PIN = S(x, "PIN");
      i.dPrev = Dat(x, "dPrev");
      LerUnidades(x, i.infUnidTransp, i.infUnidCarga);
    }
    for (const G& x : doc.filhos("infOutros")) {
      TInfOutrosCollectionItem& i = n.infDoc.infOutros.New();
      i.tpDoc = Conv(StrToTipoDocumento, x, "tpDoc");
      i.descOutros = S(x, "descOutros");
      i.nDoc = S(x, "nDoc");
      i.dEmi = Dat(x, "dEmi");
      i.vDocFisc = C(x, "vDocFisc");
      i.dPrev = Dat(x, "dPrev");
      LerUnidades(x, i.infUnidTransp, i.infUnidCarga);
    }
  }
  if (G da = g.caminho("docAnt")) {
    for (const G& e : da.filhos("emiDocAnt")) {
      TEmiDocAntCollectionItem& i = n.docAnt.emiDocAnt.New();
      i.CNPJCPF = CNPJCPF(e);
      i.IE = S(e, "IE");
      i.UF = S(e, "UF");
      i.xNome = S(e, "xNome");
      for (const G& id : e.filhos("idDocAnt")) {
        // One idDocAnt may hold paper and electronic documents together, so both lists are read
        // for each and neither rules the other out.
        TIdDocAntCollectionItem& j = i.idDocAnt.New();
        for (const G& p : id.filhos("idDocAntPap")) {
          TIdDocAntPapCollectionItem& k = j.idDocAntPap.New();
          k.tpDoc = Conv(StrToTipoDocumentoAnterior, p, "tpDoc");
          k.serie = S(p, "serie");
          k.subser = S(p, "subser");
          k.nDoc = S(p, "nDoc");
          k.dEmi = Dat(p, "dEmi");
        }
        for (const G& el : id.filhos("idDocAntEle")) {
          std::string ch = S(el, "chCTe");
          // The key is read under either name, chCTe first. An item is added for each idDocAntEle
          // even if both are empty, so the list's length matches the XML.
          if (ch.empty()) ch = S(el, "chave");
          j.idDocAntEle.New().chCTe = ch;
        }
      }
    }
  }
  for (const G& s : g.filhos("seg")) {
    TSegCollectionItem& i = n.seg.New();
    i.respSeg = Conv(StrToRspSeg, s, "respSeg");
    i.xSeg = S(s, "xSeg");
    i.nApol = S(s, "nApol");
    i.nAver = S(s, "nAver");
    i.vCarga = C(s, "vCarga");
  }
  if (G m = g.caminho("infModal")) LerModal(m, c, versao);
  for (const G& v : g.filhos("veicNovos")) {
    TVeicNovosCollectionItem& i = n.veicNovos.New();
    i.chassi = S(v, "chassi");
    i.cCor = S(v, "cCor");
    i.xCor = S(v, "xCor");
    i.cMod = S(v, "cMod");
    i.vUnit = C(v, "vUnit");
    i.vFrete = C(v, "vFrete");
  }
  // No test for infServVinc is needed: an absent group has no children, so the loop does not run.
  for (const G& m : g.caminho("infServVinc").filhos("infCTeMultimodal"))
    n.infServVinc.New().chCTeMultimodal = S(m, "chCTeMultimodal");
  if (G cb = g.caminho("cobr")) {
    if (G f = cb.caminho("fat")) {
      n.cobr.fat.nFat = S(f, "nFat");
      n.cobr.fat.vOrig = C(f, "vOrig");
      n.cobr.fat.vDesc = C(f, "vDesc");
      n.cobr.fat.vLiq = C(f, "vLiq");
    }
    for (const G& d : cb.filhos("dup")) {
      TDupCollectionItem& i = n.cobr.dup.New();
      i.nDup = S(d, "nDup");
      i.dVenc = Dat(d, "dVenc");
      i.vDup = C(d, "vDup");
    }
  }
  if (G s = g.caminho("infCteSub")) {
    n.infCteSub.chCte = S(s, "chCte");
    // refCteAnu occurs at two levels, directly in the group and under tomaNaoICMS. The lookup goes
    // by exact path, so the two do not mix, and each has its own field.
    n.infCteSub.refCteAnu = S(s, "refCteAnu");
    n.infCteSub.tomaICMS.refNFe = S(s, "tomaICMS/refNFe");
    n.infCteSub.tomaICMS.refCte = S(s, "tomaICMS/refCte");
    n.infCteSub.tomaNaoICMS.refCteAnu = S(s, "tomaNaoICMS/refCteAnu");
    // As with indGlobalizado, only "1" means yes and an absent field means no.
    n.infCteSub.indAlteraToma = S(s, "indAlteraToma") == "1" ? dc::tiSim : dc::tiNao;
  }
  n.refCTeCanc = S(g, "refCTeCanc");
  n.infGlobalizado.xObs = S(g, "infGlobalizado/xObs");
  for (const G& x : g.filhos("infGTVe")) {
    TinfGTVeCollectionItem& i = n.infGTVe.New();
    i.chCTe = S(x, "chCTe");
    for (const G& cp : x.filhos("Comp")) {
      TinfGTVeCompCollectionItem& k = i.Comp.New();
      k.tpComp = Conv(StrToTpComp, cp, "tpComp");
      k.vComp = C(cp, "vComp");
      k.xComp = S(cp, "xComp");
    }
  }
}

}  // namespace

// The only return value is true, so a caller learns of a refused document from an exception and
// not from the result. Fields are filled as the reading goes on, so after an exception FCTe may be
// partly filled.
bool TCTeR::LerXml() {
  TCTe& c = FCTe;
  // This first look at Arquivo serves only to learn the root's name, since the frame below must be
  // told the kind before it can be built.
  dfe::DfeXmlTree sonda(Arquivo);
  const dfe::DfeKind* kind = sonda ? dfe::DfeKindOfRoot(sonda.Raiz().Nome()) : nullptr;
  // A root that cannot be read, is not known or belongs to another namespace falls back to the
  // plain CT-e. Other kinds that share the CT-e's namespace are kept as found. After this line
  // kind is never null, which the next line relies on.
  if (!kind || kind->namespaceUri != dfe::CTeKind.namespaceUri) kind = &dfe::CTeKind;
  const dfe::DfeReaderFrame quadro(*kind, Arquivo);
  const G inf = quadro.Inf();
  const double versao = quadro.Versao();
  c.infCTe.Id = quadro.Id();
  c.infCTe.versao = versao;

  LerIde(inf.caminho("ide"), c, versao);
  if (G compl_ = inf.caminho("compl")) LerCompl(compl_, c.Compl);
  else {
    // LerCompl does not run when compl is absent, so the marks it would have set are set here.
    c.Compl.Entrega.TipoData = tdNaoInformado;
    c.Compl.Entrega.TipoHora = thNaoInformado;
  }
  const G emit = inf.caminho("emit");
  // Despite the field's name this may hold a CPF, when the issuer has no CNPJ.
  c.emit.CNPJ = CNPJCPF(emit);
  c.emit.IE = S(emit, "IE");
  c.emit.IEST = S(emit, "IEST");
  c.emit.xNome = S(emit, "xNome");
  c.emit.xFant = S(emit, "xFant");
  LerEnderEmit(emit.caminho("enderEmit"), c.emit.enderEmit);
  c.emit.CRT = Conv(StrToCRTCTe, emit, "CRT");

  // This toma sits beside ide and describes a full party with an address. It is not the group
  // inside ide, which LerIde reads into toma03.
  if (G t = inf.caminho("toma")) {
    LerParte(t, c.toma);
    LerEndereco(t.caminho("enderToma"), c.toma.enderToma);
  }
  if (G r = inf.caminho("rem")) {
    LerParte(r, c.rem);
    LerEndereco(r.caminho("enderReme"), c.rem.enderReme);
  }
  if (G e = inf.caminho("exped")) {
    LerParte(e, c.exped);
    LerEndereco(e.caminho("enderExped"), c.exped.enderExped);
  }
  if (G r = inf.caminho("receb")) {
    LerParte(r, c.receb);
    LerEndereco(r.caminho("enderReceb"), c.receb.enderReceb);
  }
  if (G d = inf.caminho("dest")) {
    LerParte(d, c.dest);
    c.dest.ISUF = S(d, "ISUF");
    LerEndereco(d.caminho("enderDest"), c.dest.enderDest);
  }
  if (G v = inf.caminho("vPrest")) {
    c.vPrest.vTPrest = C(v, "vTPrest");
    c.vPrest.vRec = C(v, "vRec");
    for (const G& cp : v.filhos("Comp")) {
      TCompCollectionItem& i = c.vPrest.Comp.New();
      i.xNome = S(cp, "xNome");
      i.vComp = C(cp, "vComp");
    }
  }
  if (G imp = inf.caminho("imp")) LerImp(imp, c.imp);
  if (G n = inf.caminho("infCTeNorm")) LerInfCTeNorm(n, c, versao);
  const std::vector<G> comps = inf.filhos("infCteComp");
  // From layout 4 on each infCteComp becomes an item of infCteComp10. Earlier layouts have a
  // single field, so only the first group counts, and its key is called chave before version 3 and
  // chCTe from 3 on. Two groups in version 4 give two items; one group in version 3 fills
  // infCteComp.chCTe.
  if (versao >= 4)
    for (const G& x : comps) c.infCteComp10.New().chCTe = S(x, "chCTe");
  else if (!comps.empty())
    c.infCteComp.chCTe = versao < 3 ? S(comps.front(), "chave") : S(comps.front(), "chCTe");
  if (G a = inf.caminho("infCteAnu")) {
    c.infCteAnu.chCte = S(a, "chCte");
    c.infCteAnu.dEmi = Dat(a, "dEmi");
  }
  for (const G& a : inf.filhos("autXML")) c.autXML.New().CNPJCPF = CNPJCPF(a);
  if (G r = inf.caminho("infRespTec")) {
    c.infRespTec.CNPJ = S(r, "CNPJ");
    c.infRespTec.xContato = S(r, "xContato");
    c.infRespTec.email = S(r, "email");
    c.infRespTec.fone = S(r, "fone");
    c.infRespTec.idCSRT = I(r, "idCSRT");
    c.infRespTec.hashCSRT = S(r, "hashCSRT");
  }
  // Origin and destination have the same shape as the issuer's address, phone included and no
  // country, so the issuer's reader is used again.
  if (G o = inf.caminho("origem")) LerEnderEmit(o, c.origem);
  if (G d = inf.caminho("destino")) LerEnderEmit(d, c.destino);
  if (G d = inf.caminho("detGTV")) {
    for (const G& e : d.filhos("infEspecie")) {
      TinfEspecieCollectionItem& i = c.detGTV.infEspecie.New();
      i.tpEspecie = Conv(StrToEspecie, e, "tpEspecie");
      i.vEspecie = C(e, "vEspecie");
      i.tpNumerario = Conv(StrToTpNumerario, e, "tpNumerario");
      i.xMoedaEstr = S(e, "xMoedaEstr");
    }
    c.detGTV.qCarga = D(d, "qCarga");
    for (const G& v : d.filhos("infVeiculo")) {
      TinfVeiculoCollectionItem& i = c.detGTV.infVeiculo.New();
      i.placa = S(v, "placa");
      i.UF = S(v, "UF");
      i.RNTRC = S(v, "RNTRC");
    }
  }
  // Read from the root because infCTeSupl is not a child of the main group that inf points to.
  c.infCTeSupl.qrCodCTe = S(quadro.Raiz(), "infCTeSupl/qrCodCTe");

  const dfe::DfeAssinaturaLida a = quadro.Assinatura();
  c.signature.URI = a.URI;
  c.signature.DigestValue = a.DigestValue;
  c.signature.SignatureValue = a.SignatureValue;
  c.signature.X509Certificate = a.X509Certificate;
  c.signature.Digest = a.Digest;

  // A document without a protocol leaves procCTe as it was and is still read successfully.
  if (const std::optional<dfe::DfeProtocoloLido> p = quadro.Protocolo()) {
    TProcCTe& pr = c.procCTe;
    // The frame hands this field over as raw text, so the enumeration is converted here; the other
    // protocol fields are copied as they come.
    pr.tpAmb = dfe::LerEnumeracao(dc::StrToTpAmb, p->tpAmb, "tpAmb");
    pr.verAplic = p->verAplic;
    pr.chCTe = p->chave;
    pr.dhRecbto = p->dhRecbto;
    pr.nProt = p->nProt;
    pr.digVal = p->digVal;
    pr.cStat = p->cStat;
    pr.xMotivo = p->xMotivo;
    pr.cMsg = p->cMsg;
    pr.xMsg = p->xMsg;
    // Id and version are taken from the protCTe element itself. The whole document is searched,
    // and the protocol number picks the element that matches the one the frame returned.
    for (const G& prot : quadro.Documento().todos("protCTe")) {
      // Compared as text, so an element without a number matches when the frame's number is empty
      // too. The loop does not stop at a match, so with equal numbers the last element wins.
      if (S(prot, "infProt/nProt") != pr.nProt) continue;
      pr.Id = prot.caminho("infProt").atr("Id");
      pr.Versao = prot.atr("versao");
    }
  }
  return true;
}

}  // namespace cte
