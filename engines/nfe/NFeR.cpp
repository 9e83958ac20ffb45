/*
 * Fills a TNFe from the XML of an NF-e. LerXml wraps the text in a DfeReaderFrame, takes the
 * layout version from it and hands each section to a free function that copies tags into the
 * matching part of the document. The version decides which tags are asked for, with thresholds at
 * 3 and 4, so it travels along as a parameter. The ide section has to be read before the items,
 * because the default IPI code depends on tpNF. A refused value raises, and what was copied before
 * it stays in the document.
 */
#include "engines/nfe/NFeR.h"

#include "engines/core/DFeAuxiliar.h"
#include "engines/core/DFeDateTime.h"
#include "engines/core/DFeException.h"
#include "engines/core/Leitor.h"
#include "engines/core/dfe/DfeKind.h"
#include "engines/core/dfe/DfeReaderFrame.h"
#include "engines/core/ssl/Signature.h"
#include "engines/nfe/NFe.h"
#include "engines/nfe/NFeGruposImposto.h"
#include "engines/nfe/ProcNFe.h"
#include "platform/text/Documentos.h"
#include "platform/text/Inteiro.h"
#include "platform/text/Texto.h"

#include <cctype>
#include <charconv>
#include <cstdint>
#include <string>
#include <string_view>
#include <tuple>
#include <type_traits>
#include <vector>

namespace nfe {

namespace detail_nfer {

using G = dfe::DfeGroup;
using dfe::LerInteiro;

// An enumeration field of a group: one of the layout's values, or the document refused naming the field.
template <class F>
auto Conv(F f, const G& g, std::string_view nome) {
  // The name serves twice, as the tag to look up and as the field named in the refusal, so the
  // message cannot point at a field other than the one read.
  return dfe::LerEnumeracao(f, g.s(nome), nome);
}
// One whose values the layout writes as whole numbers ("01" is 1): read as one, then converted.
template <class F>
auto ConvNumero(F f, const G& g, std::string_view nome) {
  const std::string texto = g.s(nome);
  // Empty text goes to LerEnumeracao unchanged, so LerInteiro never sees it. Other text loses its
  // leading zeros on the way through the number: "007" becomes 7 and then "7". The converter
  // passed in must therefore know its values without leading zeros.
  return dfe::LerEnumeracao(f, texto.empty() ? texto : std::to_string(LerInteiro<long long>(texto, nome)), nome);
}

// ---- Groups ----------------------------------------------------------------------------------

void LerIde(const G& ide, TNFe& nfe, double versao) {
  // Must run before LerItens, which passes nfe.Ide.tpNF on to the tax reader. Fields under a
  // version test keep whatever the document held when the version is below the threshold.
  TIde& d = nfe.Ide;
  d.cUF = ide.i("cUF");
  d.cNF = ide.i("cNF");
  // A code that reads as 0 is stored as -2, so cNF is never 0 after this function. Code that
  // compares or writes cNF has to expect the -2.
  if (d.cNF == 0) d.cNF = -2;
  d.natOp = ide.s("natOp");
  d.indPag = Conv(StrToIndpag, ide, "indPag");
  d.modelo = ide.i("mod");
  d.serie = ide.i("serie");
  d.nNF = ide.i("nNF");
  // From version 3 the issue and departure moments come as date-times. Older layouts give two
  // dates and a separate departure time, so hSaiEnt is filled only for them. The version is a
  // double, but it is compared with whole numbers, so the inexact binary form of 3.10 does no harm
  // here.
  if (versao >= 3) {
    d.dEmi = ide.dh("dhEmi");
    d.dSaiEnt = ide.dh("dhSaiEnt");
  } else {
    d.dEmi = ide.dat("dEmi");
    d.dSaiEnt = ide.dat("dSaiEnt");
    d.hSaiEnt = ide.hor("hSaiEnt");
  }
  d.tpNF = Conv(StrTotpNF, ide, "tpNF");
  if (versao >= 3) d.idDest = Conv(StrToDestinoOperacao, ide, "idDest");
  d.cMunFG = ide.i("cMunFG");
  d.tpImp = Conv(StrToTpImp, ide, "tpImp");
  d.tpEmis = Conv(StrToTpEmis, ide, "tpEmis");
  d.cDV = ide.i("cDV");
  d.tpAmb = Conv(StrToTpAmb, ide, "tpAmb");
  d.finNFe = Conv(StrToFinNFe, ide, "finNFe");
  if (versao >= 3) {
    d.indFinal = Conv(StrToConsumidorFinal, ide, "indFinal");
    d.indPres = Conv(StrToPresencaComprador, ide, "indPres");
  }
  if (versao >= 4) d.indIntermed = Conv(StrToIndIntermed, ide, "indIntermed");
  d.procEmi = Conv(StrToprocEmi, ide, "procEmi");
  d.verProc = ide.s("verProc");
  d.dhCont = ide.dh("dhCont");
  d.xJust = ide.s("xJust");
  d.tpNFDebito = ide.i("tpNFDebito");
  d.tpNFCredito = ide.i("tpNFCredito");
  // Nothing records whether gCompraGov was present, so later code can go only by the three values
  // themselves.
  if (const G gov = ide.caminho("gCompraGov")) {
    d.tpEnteGov = gov.i("tpEnteGov");
    d.pRedutor = gov.c("pRedutor");
    d.tpOperGov = gov.i("tpOperGov");
  }

  // Emptying the list first keeps a second read into the same document from appending to the
  // references of the first. Lists that belong to an entry created a moment earlier, such as adi
  // and Lacres, are filled without this step.
  d.NFref.Clear();
  for (const G& ref : ide.todos("NFref")) {
    TNFrefCollectionItem& r = d.NFref.New();
    r.refNFe = ref.s("refNFe");
    r.refNFeSig = ref.s("refNFeSig");
    if (const G nf = ref.g("refNF")) {
      r.RefNF.cUF = nf.i("cUF");
      r.RefNF.AAMM = nf.s("AAMM");
      r.RefNF.CNPJ = nf.s("CNPJ");
      r.RefNF.modelo = nf.i("mod");
      r.RefNF.serie = nf.i("serie");
      r.RefNF.nNF = nf.i("nNF");
    }
    if (const G nfp = ref.g("refNFP")) {
      r.RefNFP.cUF = nfp.i("cUF");
      r.RefNFP.AAMM = nfp.s("AAMM");
      r.RefNFP.CNPJCPF = nfp.cnpjcpf();
      r.RefNFP.IE = nfp.s("IE");
      // The model passes through an integer and back to text, which drops a leading zero: "04" is
      // stored as "4". A comparison with the two-digit form would not match.
      r.RefNFP.modelo = std::to_string(nfp.i("mod"));
      r.RefNFP.serie = nfp.i("serie");
      r.RefNFP.nNF = nfp.i("nNF");
    }
    r.refCTe = ref.s("refCTe");
    // Without a refECF group the reference itself stands in, so nECF and nCOO are then looked up
    // directly in NFref.
    const G ecf = ref.g("refECF") ? ref.g("refECF") : ref;
    // A reference of another kind has a model of its own ("04", "01"), which is no ECF's.
    r.RefECF.modelo = ref.g("refECF") ? Conv(StrToECFModRef, ecf, "mod") : TpcnECFModRef::ECFModRefVazio;
    r.RefECF.nECF = ecf.s("nECF");
    r.RefECF.nCOO = ecf.s("nCOO");
  }
}

// Shared by the issuer's and the recipient's address, so a change here affects both.
void LerEndereco(const G& e, TEndereco& d) {
  d.xLgr = e.s("xLgr");
  d.nro = e.s("nro");
  d.xCpl = e.s("xCpl");
  d.xBairro = e.s("xBairro");
  d.cMun = e.i("cMun");
  d.xMun = e.s("xMun");
  d.UF = e.s("UF");
  d.CEP = e.i("CEP");
  d.cPais = e.i("cPais");
  d.xPais = e.s("xPais");
  d.fone = e.s("fone");
  // An address without a country is taken as Brazilian, 1058 being Brazil's code in the layout's
  // country table. The two tests are independent: a name without a code gets 1058, and a code
  // without a name gets "BRASIL".
  if (d.cPais == 0) d.cPais = 1058;
  if (d.xPais.empty()) d.xPais = "BRASIL";
}

// Pickup and delivery places carry identity and address in one flat group, which is why
// LerEndereco is not used for them. No default country is filled in here, so a missing one stays
// missing.
void LerLocal(const G& l, TLocal& d) {
  d.CNPJCPF = l.cnpjcpf();
  d.xNome = l.s("xNome");
  d.xLgr = l.s("xLgr");
  d.nro = l.s("nro");
  d.xCpl = l.s("xCpl");
  d.xBairro = l.s("xBairro");
  d.cMun = l.i("cMun");
  d.xMun = l.s("xMun");
  d.UF = l.s("UF");
  d.CEP = l.i("CEP");
  d.cPais = l.i("cPais");
  d.xPais = l.s("xPais");
  d.fone = l.s("fone");
  d.Email = l.s("email");
  d.IE = l.s("IE");
}

// Each party group is optional. When emit, avulsa, retirada or entrega is missing, its part of the
// document is left as it was; a missing dest does set one field, and the autXML list is emptied in
// either case.
void LerPartes(const G& raiz, TNFe& nfe, double versao) {
  if (const G emit = raiz.g("emit")) {
    TEmit& e = nfe.Emit;
    e.CNPJCPF = emit.cnpjcpf();
    e.xNome = emit.s("xNome");
    e.xFant = emit.s("xFant");
    e.IE = emit.s("IE");
    e.IEST = emit.s("IEST");
    e.IM = emit.s("IM");
    e.CNAE = emit.s("CNAE");
    e.CRT = Conv(StrToCRT, emit, "CRT");
    e.tpRegimeIBSCBS = emit.i("tpRegimeIBSCBS");
    if (const G ender = emit.g("enderEmit")) LerEndereco(ender, e.EnderEmit);
  }
  if (const G av = raiz.g("avulsa")) {
    TAvulsa& a = nfe.Avulsa;
    a.CNPJ = av.s("CNPJ");
    a.xOrgao = av.s("xOrgao");
    a.matr = av.s("matr");
    a.xAgente = av.s("xAgente");
    a.fone = av.s("fone");
    a.UF = av.s("UF");
    a.nDAR = av.s("nDAR");
    a.dEmi = av.dat("dEmi");
    a.vDAR = av.c("vDAR");
    a.repEmi = av.s("repEmi");
    a.dPag = av.dat("dPag");
  }
  if (const G dest = raiz.g("dest")) {
    TDest& d = nfe.Dest;
    d.CNPJCPF = dest.cnpjcpf();
    // The foreign identifier, the IE indicator and the recipient's IM are asked for from version 3
    // on. For an older document these three fields are not assigned.
    if (versao >= 3) d.idEstrangeiro = dest.s("idEstrangeiro");
    d.xNome = dest.s("xNome");
    if (versao >= 3) d.indIEDest = Conv(StrToindIEDest, dest, "indIEDest");
    d.IE = dest.s("IE");
    d.ISUF = dest.s("ISUF");
    if (versao >= 3) d.IM = dest.s("IM");
    d.Email = dest.s("email");
    if (const G ender = dest.g("enderDest")) LerEndereco(ender, d.EnderDest);
  } else {
    // A document may come without a recipient, as an NFC-e for an unnamed consumer does. The buyer
    // is then marked as not being an ICMS taxpayer, and the other fields of Dest are not touched.
    nfe.Dest.indIEDest = TpcnindIEDest::inNaoContribuinte;
  }
  if (const G r = raiz.g("retirada")) LerLocal(r, nfe.Retirada);
  if (const G e = raiz.g("entrega")) LerLocal(e, nfe.Entrega);
  nfe.autXML.Clear();
  for (const G& a : raiz.todos("autXML")) nfe.autXML.New().CNPJCPF = a.cnpjcpf();
}

// Maps one prod group onto the product of an item. Single subgroups such as veicProd and comb are
// copied under a presence test. Repeated ones empty their list and add an entry per element, so an
// empty list means that the tag did not occur.
void LerProd(const G& p, TProd& d, double versao) {
  d.cProd = p.s("cProd");
  d.cEAN = p.s("cEAN");
  d.cBarra = p.s("cBarra");
  d.xProd = p.s("xProd");
  d.NCM = p.s("NCM");
  d.CEST = p.s("CEST");
  if (versao >= 4) {
    d.indEscala = Conv(StrToIndEscala, p, "indEscala");
    d.CNPJFab = p.s("CNPJFab");
    d.cBenef = p.s("cBenef");
    d.cAtivSN = p.s("cAtivSN");
    // The list is emptied inside the version test, so for a document below version 4 it stays as
    // it was when the item was created.
    d.CredPresumido.Clear();
    for (const G& cred : p.todos("gCred")) {
      TCredPresumidoCollectionItem& c = d.CredPresumido.New();
      c.cCredPresumido = cred.s("cCredPresumido");
      c.pCredPresumido = cred.d("pCredPresumido");
      c.vCredPresumido = cred.d("vCredPresumido");
    }
  }
  d.EXTIPI = p.s("EXTIPI");
  d.SetCFOP(p.s("CFOP"));
  d.uCom = p.s("uCom");
  d.qCom = p.c("qCom");
  d.vUnCom = p.d("vUnCom");
  d.vProd = p.c("vProd");
  d.cEANTrib = p.s("cEANTrib");
  d.cBarraTrib = p.s("cBarraTrib");
  d.uTrib = p.s("uTrib");
  d.qTrib = p.c("qTrib");
  d.vUnTrib = p.d("vUnTrib");
  d.vFrete = p.c("vFrete");
  d.vSeg = p.c("vSeg");
  d.vDesc = p.c("vDesc");
  d.vOutro = p.c("vOutro");
  // An absent indTot reads as "0", the item that does not add to the total.
  d.IndTot = ConvNumero(StrToindTot, p, "indTot");
  d.xPed = p.s("xPed");
  d.nItemPed = p.s("nItemPed");
  d.nRECOPI = p.s("nRECOPI");
  d.nFCI = p.s("nFCI");

  d.NVE.Clear();
  // NVE is a repeated element with no children, so the value is the element's own text and not a
  // tag looked up inside it.
  for (const G& n : p.todos("NVE")) d.NVE.New().NVE = n.texto();

  d.DI.Clear();
  for (const G& di : p.todos("DI")) {
    TDICollectionItem& x = d.DI.New();
    x.nDi = di.s("nDI");
    x.dDi = di.dat("dDI");
    x.xLocDesemb = di.s("xLocDesemb");
    x.UFDesemb = di.s("UFDesemb");
    x.dDesemb = di.dat("dDesemb");
    // The transport route and the intermediation type are compared as numbers, so "1" and "01"
    // give the same value.
    x.tpViaTransp = ConvNumero(StrToTipoViaTransp, di, "tpViaTransp");
    x.vAFRMM = di.c("vAFRMM");
    x.tpIntermedio = ConvNumero(StrToTipoIntermedio, di, "tpIntermedio");
    x.CNPJ = di.cnpjcpf();
    x.UFTerceiro = di.s("UFTerceiro");
    x.cExportador = di.s("cExportador");
    for (const G& adi : di.todos("adi")) {
      TAdiCollectionItem& a = x.adi.New();
      a.nAdicao = adi.i("nAdicao");
      // Tag and field differ by one letter: nSeqAdic in the XML, nSeqAdi in the class.
      a.nSeqAdi = adi.i("nSeqAdic");
      a.cFabricante = adi.s("cFabricante");
      a.vDescDI = adi.c("vDescDI");
      a.nDraw = adi.s("nDraw");
    }
  }

  d.detExport.Clear();
  for (const G& de : p.todos("detExport")) {
    TdetExportCollectionItem& x = d.detExport.New();
    x.nDraw = de.s("nDraw");
    // There is no presence test here, so the three reads below count on a missing exportInd giving
    // empty values. LerTotal does the same with the UF and municipal parts of gIBS.
    const G ind = de.g("exportInd");
    x.nRE = ind.s("nRE");
    x.chNFe = ind.s("chNFe");
    x.qExport = ind.c("qExport");
  }

  d.rastro.Clear();
  for (const G& r : p.todos("rastro")) {
    TRastroCollectionItem& x = d.rastro.New();
    x.nLote = r.s("nLote");
    x.qLote = r.c("qLote");
    x.dFab = r.dat("dFab");
    x.dVal = r.dat("dVal");
    x.cAgreg = r.s("cAgreg");
  }

  if (const G v = p.g("veicProd")) {
    // The vehicle tags do not all match the field names in case: tpOp fills tpOP and cilin fills
    // Cilin. XML names are case-sensitive, so the tag spelling has to stay as it is.
    TveicProd& x = d.veicProd;
    x.tpOP = Conv(StrToTipoOperacao, v, "tpOp");
    x.chassi = v.s("chassi");
    x.cCor = v.s("cCor");
    x.xCor = v.s("xCor");
    x.pot = v.s("pot");
    x.Cilin = v.s("cilin");
    x.pesoL = v.s("pesoL");
    x.pesoB = v.s("pesoB");
    x.nSerie = v.s("nSerie");
    x.tpComb = v.s("tpComb");
    x.nMotor = v.s("nMotor");
    x.CMT = v.s("CMT");
    x.dist = v.s("dist");
    x.anoMod = v.i("anoMod");
    x.anoFab = v.i("anoFab");
    x.tpPint = v.s("tpPint");
    x.tpVeic = v.i("tpVeic");
    x.espVeic = v.i("espVeic");
    x.VIN = v.s("VIN");
    x.condVeic = Conv(StrToCondicaoVeiculo, v, "condVeic");
    x.cMod = v.s("cMod");
    x.cCorDENATRAN = v.s("cCorDENATRAN");
    x.lota = v.i("lota");
    x.tpRest = v.i("tpRest");
  }

  d.med.Clear();
  for (const G& m : p.todos("med")) {
    TmedCollectionItem& x = d.med.New();
    x.cProdANVISA = m.s("cProdANVISA");
    x.xMotivoIsencao = m.s("xMotivoIsencao");
    x.nLote = m.s("nLote");
    x.qLote = m.c("qLote");
    x.dFab = m.dat("dFab");
    x.dVal = m.dat("dVal");
    x.vPMC = m.c("vPMC");
  }

  d.arma.Clear();
  for (const G& a : p.todos("arma")) {
    TarmaCollectionItem& x = d.arma.New();
    x.tpArma = Conv(StrToTipoArma, a, "tpArma");
    x.nSerie = a.s("nSerie");
    x.nCano = a.s("nCano");
    x.descr = a.s("descr");
  }

  if (const G c = p.g("comb")) {
    TComb& x = d.comb;
    x.cProdANP = c.i("cProdANP");
    x.pMixGN = c.c("pMixGN");
    x.descANP = c.s("descANP");
    x.pGLP = c.c("pGLP");
    x.pGNn = c.c("pGNn");
    x.pGNi = c.c("pGNi");
    x.vPart = c.c("vPart");
    x.CODIF = c.s("CODIF");
    x.qTemp = c.c("qTemp");
    x.UFcons = c.s("UFCons");
    // Serves as the default for fuel without an ICMSCons group. When that group is present, its
    // own UFCons replaces this value further down, so this line has to stay ahead of that block.
    x.ICMSCons.UFcons = x.UFcons;
    x.pBio = c.c("pBio");
    x.origComb.Clear();
    for (const G& o : c.todos("origComb")) {
      TorigCombCollectionItem& y = x.origComb.New();
      y.indImport = Conv(StrToIndImport, o, "indImport");
      y.cUFOrig = o.i("cUFOrig");
      y.pOrig = o.c("pOrig");
    }
    if (const G cide = c.g("CIDE")) {
      x.CIDE.qBCProd = cide.c("qBCProd");
      x.CIDE.vAliqProd = cide.c("vAliqProd");
      x.CIDE.vCIDE = cide.c("vCIDE");
    }
    if (const G enc = c.g("encerrante")) {
      x.encerrante.nBico = enc.i("nBico");
      x.encerrante.nBomba = enc.i("nBomba");
      x.encerrante.nTanque = enc.i("nTanque");
      x.encerrante.vEncIni = enc.c("vEncIni");
      x.encerrante.vEncFin = enc.c("vEncFin");
    }
    if (const G ic = c.g("ICMSComb")) {
      x.ICMS.vBCICMS = ic.c("vBCICMS");
      x.ICMS.vICMS = ic.c("vICMS");
      x.ICMS.vBCICMSST = ic.c("vBCICMSST");
      x.ICMS.vICMSST = ic.c("vICMSST");
    }
    if (const G ii = c.g("ICMSInter")) {
      x.ICMSInter.vBCICMSSTDest = ii.c("vBCICMSSTDest");
      x.ICMSInter.vICMSSTDest = ii.c("vICMSSTDest");
    }
    if (const G ic = c.g("ICMSCons")) {
      x.ICMSCons.vBCICMSSTCons = ic.c("vBCICMSSTCons");
      x.ICMSCons.vICMSSTCons = ic.c("vICMSSTCons");
      x.ICMSCons.UFcons = ic.s("UFCons");
    }
  }
}

// One reader for the different ICMS variants: it asks for the fields of all of them in a single
// pass, and looks at the variant's name only at the end. CST and CSOSN are both asked for,
// although an item carries one or the other depending on the issuer's tax regime.
void LerICMS(const G& g, TICMS& d) {
  d.orig = Conv(StrToOrig, g, "orig");
  d.CST = Conv(StrToCSTICMS, g, "CST");
  // CSOSN is normalised as a number before conversion, while CST above is converted from its text,
  // where a leading zero belongs to the code, as in "00".
  d.CSOSN = ConvNumero(StrToCSOSNIcms, g, "CSOSN");
  d.modBC = Conv(StrTomodBC, g, "modBC");
  d.pRedBC = g.c("pRedBC");
  d.vBC = g.c("vBC");
  d.pICMS = g.c("pICMS");
  d.vICMS = g.c("vICMS");
  d.modBCST = Conv(StrTomodBCST, g, "modBCST");
  d.pMVAST = g.c("pMVAST");
  d.pRedBCST = g.c("pRedBCST");
  d.vBCST = g.c("vBCST");
  d.pICMSST = g.c("pICMSST");
  d.vICMSST = g.c("vICMSST");
  d.UFST = g.s("UFST");
  d.pBCOp = g.c("pBCOp");
  d.vBCSTRet = g.c("vBCSTRet");
  d.vICMSSTRet = g.c("vICMSSTRet");
  d.motDesICMS = Conv(StrTomotDesICMS, g, "motDesICMS");
  d.pCredSN = g.c("pCredSN");
  d.vCredICMSSN = g.c("vCredICMSSN");
  d.vBCSTDest = g.c("vBCSTDest");
  d.vICMSSTDest = g.c("vICMSSTDest");
  d.vICMSDeson = g.c("vICMSDeson");
  d.vICMSOp = g.c("vICMSOp");
  d.pDif = g.c("pDif");
  d.vICMSDif = g.c("vICMSDif");
  d.vBCFCP = g.c("vBCFCP");
  d.pFCP = g.c("pFCP");
  d.vFCP = g.c("vFCP");
  d.vBCFCPST = g.c("vBCFCPST");
  d.pFCPST = g.c("pFCPST");
  d.vFCPST = g.c("vFCPST");
  d.vBCFCPSTRet = g.c("vBCFCPSTRet");
  d.pFCPSTRet = g.c("pFCPSTRet");
  d.vFCPSTRet = g.c("vFCPSTRet");
  d.pST = g.c("pST");
  d.pRedBCEfet = g.c("pRedBCEfet");
  d.vBCEfet = g.c("vBCEfet");
  d.pICMSEfet = g.c("pICMSEfet");
  d.vICMSEfet = g.c("vICMSEfet");
  d.vICMSSubstituto = g.c("vICMSSubstituto");
  d.vICMSSTDeson = g.c("vICMSSTDeson");
  // Shares the converter of motDesICMS, since both reasons use one set of codes; only the tag
  // differs.
  d.motDesICMSST = Conv(StrTomotDesICMS, g, "motDesICMSST");
  d.pFCPDif = g.c("pFCPDif");
  d.vFCPDif = g.c("vFCPDif");
  d.vFCPEfet = g.c("vFCPEfet");
  d.adRemICMS = g.c("adRemICMS");
  d.vICMSMono = g.c("vICMSMono");
  d.qBCMono = g.c("qBCMono");
  d.adRemICMSReten = g.c("adRemICMSReten");
  d.vICMSMonoReten = g.c("vICMSMonoReten");
  d.qBCMonoReten = g.c("qBCMonoReten");
  d.pRedAdRem = g.c("pRedAdRem");
  // The reason is looked up only when there is a reduction. With a zero pRedAdRem the field keeps
  // its earlier value, and whatever the tag holds is not checked.
  if (d.pRedAdRem != Currency()) d.motRedAdRem = Conv(StrToMotRedAdRem, g, "motRedAdRem");
  d.vICMSMonoOp = g.c("vICMSMonoOp");
  d.vICMSMonoDif = g.c("vICMSMonoDif");
  d.adRemICMSRet = g.c("adRemICMSRet");
  d.vICMSMonoRet = g.c("vICMSMonoRet");
  d.qBCMonoRet = g.c("qBCMonoRet");
  const std::string deduz = g.s("indDeduzDeson");
  // Three outcomes: "1" is yes, "0" is no, and an absent tag is neither. Unlike a field read
  // through Conv, an unexpected text such as "2" is not refused but also ends as tieNenhum.
  d.indDeduzDeson = deduz == "1" ? TIndicadorEx::tieSim : deduz == "0" ? TIndicadorEx::tieNao : TIndicadorEx::tieNenhum;
  d.cBenefRBC = g.s("cBenefRBC");

  // The XML writes the same CST digits in an ordinary group and in ICMSPart or ICMSST, so the
  // group name is what tells them apart. "10" inside ICMSPart becomes cstPart10, and "41" inside
  // ICMSST becomes cstRep41. This has to follow the conversion of CST above; codes not listed here
  // stay as converted.
  if (g.tem("ICMSPart")) {
    if (d.CST == TpcnCSTIcms::cst10) d.CST = TpcnCSTIcms::cstPart10;
    if (d.CST == TpcnCSTIcms::cst90) d.CST = TpcnCSTIcms::cstPart90;
  } else if (g.tem("ICMSST")) {
    if (d.CST == TpcnCSTIcms::cst41) d.CST = TpcnCSTIcms::cstRep41;
    if (d.CST == TpcnCSTIcms::cst60) d.CST = TpcnCSTIcms::cstRep60;
  }
}

// The member's type picks the reader at compile time: Currency, int, and text for anything else. A
// table field of a further type, such as double, would fall into the text branch, so it needs a
// branch of its own here.
template <class T, class M>
void LerCampo(const G& g, T& v, const grupos::Campo<T, M>& c) {
  if constexpr (std::is_same_v<M, Currency>)
    v.*c.membro = g.c(c.tag);
  else if constexpr (std::is_same_v<M, int>)
    v.*c.membro = g.i(c.tag);
  else
    v.*c.membro = g.s(c.tag);
}

// Reads just the fields the caller names, for tables whose fields do not all sit in the same
// group. The list holds pointers to one type, Campo<T> with its default member type, so fields of
// other types go through LerCampo one at a time, as clEnq and qSelo do.
template <class T>
void LerValores(const G& g, T& v, std::initializer_list<const grupos::Campo<T>*> campos) {
  for (const grupos::Campo<T>* c : campos) LerCampo(g, v, *c);
}

// Reads a whole table. A field added to t.campos is picked up here without a change to this
// function.
template <class T, std::size_t N>
void LerValores(const G& g, T& v, const grupos::Valores<T, N>& t) {
  for (const auto& c : t.campos) LerCampo(g, v, c);
}

// One body serves PIS and COFINS: the table supplies the group name, the members to fill and the
// CST converter. The variant below the group is not named, and both ways of taxing are asked for,
// by percentage (vBC and rate) and by quantity (qBCProd and vAliqProd). A missing group leaves v
// untouched.
template <class T, class CST>
void LerPisCofins(const G& imp, const grupos::PisCofins<T, CST>& t, T& v) {
  if (const G g = imp.g(t.grupo)) {
    v.*t.cst = Conv(t.textoParaCst, g, "CST");
    LerValores(g, v, {&t.vBC, &t.aliquota, &t.valor, &t.qBCProd, &t.vAliqProd});
  }
}

// The substitution groups have no CST. They carry a flag for adding to the total, whose tag
// differs between PIS and COFINS and therefore comes from the table.
template <class T, class Ind>
void LerST(const G& imp, const grupos::ST<T, Ind>& t, T& v) {
  if (const G g = imp.g(t.grupo)) {
    LerValores(g, v, {&t.vBC, &t.aliquota, &t.qBCProd, &t.vAliqProd, &t.valor});
    v.*t.indSoma = Conv(t.textoParaIndSoma, g, t.tagIndSoma);
  }
}

// ---- IBS, CBS and IS ----

// A value of the group's own child (the IBS/CBS groups repeat names one level down: vIBS, vDif).
qv::data::Currency Filho(const G& g, const char* nome) {
  // A missing child gives zero, which a caller cannot tell from a written 0.00; where the
  // difference matters, the callers test the group and set a flag. Text that is present is
  // converted under the child's own name.
  const G f = g.caminho(nome);
  return f ? dfe::LerValor(f.texto(), nome) : qv::data::Currency();
}

// Serves the UF, municipal and CBS shares, which have the same shape but different tags, such as
// pIBSUF and vIBSUF against pCBS and vCBS. The tem flags keep a group full of zeros distinct from
// no group. They are raised here and never lowered, which fits the use on a newly created item.
void LerParteIBSCBS(const G& g, const char* aliquota, const char* valor, TIBSCBSParte& d) {
  d.p = g.c(aliquota);
  if (const G dif = g.caminho("gDif")) {
    d.temDif = true;
    d.pDif = dif.c("pDif");
    d.vDif = dif.c("vDif");
  }
  if (const G dev = g.caminho("gDevTrib")) {
    d.temDevTrib = true;
    d.vDevTrib = dev.c("vDevTrib");
  }
  if (const G red = g.caminho("gRed")) {
    d.temRed = true;
    d.pRedAliq = red.c("pRedAliq");
    d.pAliqEfet = red.c("pAliqEfet");
  }
  // The share's amount is taken as a direct child, so a value of the same name inside a subgroup
  // cannot be picked up instead.
  d.v = Filho(g, valor);
}

void LerIBSCBS(const G& t, TIBSCBS& d) {
  d.CST = t.caminho("CST").texto();
  d.cClassTrib = t.caminho("cClassTrib").texto();
  // Only the exact text "1" marks a donation. A missing tag or another text gives false without a
  // refusal.
  d.indDoacao = t.caminho("indDoacao").texto() == "1";
  // The four groups of this chain are alternatives: the first one found sets d.grupo and the
  // remaining ones are not looked at. With none of them, d.grupo keeps its value. The groups read
  // after the chain are independent of it and of each other.
  if (const G g = t.caminho("gIBSCBS")) {
    d.grupo = TGrupoIBSCBS::IBSCBS;
    TgIBSCBS& x = d.gIBSCBS;
    x.vBC = Filho(g, "vBC");
    if (const G uf = g.caminho("gIBSUF")) LerParteIBSCBS(uf, "pIBSUF", "vIBSUF", x.gIBSUF);
    if (const G mun = g.caminho("gIBSMun")) LerParteIBSCBS(mun, "pIBSMun", "vIBSMun", x.gIBSMun);
    x.vIBS = Filho(g, "vIBS");
    x.temCBS = static_cast<bool>(g.caminho("gCBS"));
    if (const G cbs = g.caminho("gCBS")) LerParteIBSCBS(cbs, "pCBS", "vCBS", x.gCBS);
    if (const G r = g.caminho("gTribRegular")) {
      x.temTribRegular = true;
      TgTribRegular& y = x.gTribRegular;
      y.CSTReg = r.s("CSTReg");
      y.cClassTribReg = r.s("cClassTribReg");
      y.pAliqEfetRegIBSUF = r.c("pAliqEfetRegIBSUF");
      y.vTribRegIBSUF = r.c("vTribRegIBSUF");
      y.pAliqEfetRegIBSMun = r.c("pAliqEfetRegIBSMun");
      y.vTribRegIBSMun = r.c("vTribRegIBSMun");
      y.pAliqEfetRegCBS = r.c("pAliqEfetRegCBS");
      y.vTribRegCBS = r.c("vTribRegCBS");
    }
    if (const G c = g.caminho("gTribCompraGov")) {
      x.temTribCompraGov = true;
      TgTribCompraGov& y = x.gTribCompraGov;
      y.pAliqIBSUF = c.c("pAliqIBSUF");
      y.vTribIBSUF = c.c("vTribIBSUF");
      y.pAliqIBSMun = c.c("pAliqIBSMun");
      y.vTribIBSMun = c.c("vTribIBSMun");
      y.pAliqCBS = c.c("pAliqCBS");
      y.vTribCBS = c.c("vTribCBS");
    }
  } else if (const G m = t.caminho("gIBSCBSMono")) {
    d.grupo = TGrupoIBSCBS::Mono;
    TgIBSCBSMono& x = d.gIBSCBSMono;
    // The variants share one set of tags apart from a suffix. For gMonoReten the suffix "Reten"
    // turns qBCMono into qBCMonoReten and vIBSMono into vIBSMonoReten. std::tuple stores the
    // literals as plain char pointers, so the three entries have one type, which the braced list
    // requires.
    for (const auto& [nome, tipo, sufixo] : {std::tuple{"gMonoPadrao", TMonofasia::Padrao, ""},
                                             std::tuple{"gMonoReten", TMonofasia::Retencao, "Reten"},
                                             std::tuple{"gMonoRet", TMonofasia::Retida, "Ret"}})
      if (const G k = m.caminho(nome)) {
        // A std::string is needed because the sums below join it to a literal, and two char
        // pointers cannot be added.
        const std::string s = sufixo;
        x.tipo = tipo;
        x.qBC = k.c("qBCMono" + s);
        x.adRemIBS = k.c("adRemIBS" + s);
        x.adRemCBS = k.c("adRemCBS" + s);
        x.vIBS = k.c("vIBSMono" + s);
        x.vCBS = k.c("vCBSMono" + s);
      }
    x.vTotIBSMonoItem = m.c("vTotIBSMonoItem");
    x.vTotCBSMonoItem = m.c("vTotCBSMonoItem");
  } else if (const G tc = t.caminho("gTransfCred")) {
    d.grupo = TGrupoIBSCBS::TransfCred;
    d.gTransfCred.vIBS = tc.c("vIBS");
    d.gTransfCred.vCBS = tc.c("vCBS");
  } else if (const G a = t.caminho("gAjusteCompet")) {
    d.grupo = TGrupoIBSCBS::AjusteCompet;
    d.gAjusteCompet.competApur = a.s("competApur");
    d.gAjusteCompet.vIBS = a.c("vIBS");
    d.gAjusteCompet.vCBS = a.c("vCBS");
  }
  if (const G e = t.caminho("gEstornoCred")) {
    d.temEstornoCred = true;
    d.gEstornoCred.vIBSEstCred = e.c("vIBSEstCred");
    d.gEstornoCred.vCBSEstCred = e.c("vCBSEstCred");
  }
  if (const G sn = t.caminho("gTribSN")) {
    d.temTribSN = true;
    if (const G i = sn.caminho("gIBSSN")) {
      d.temIBSSN = true;
      d.pIBSSN = i.c("pIBSSN");
      d.vIBSSN = i.c("vIBSSN");
    }
    if (const G c = sn.caminho("gCBSSN")) {
      d.temCBSSN = true;
      d.pCBSSN = c.c("pCBSSN");
      d.vCBSSN = c.c("vCBSSN");
    }
  }
  if (const G c = t.caminho("gCredPresOper")) {
    d.temCredPresOper = true;
    TgCredPresOper& x = d.gCredPresOper;
    x.vBCCredPres = c.c("vBCCredPres");
    x.cCredPres = c.s("cCredPres");
    if (const G i = c.caminho("gIBSCredPres")) {
      x.temIBS = true;
      x.pCredPresIBS = i.c("pCredPres");
      // The credit comes under one of two tags, and the one present tells whether it is subject to
      // a suspensive condition. The flag has to be set first, since the next line uses it to
      // choose the tag. The CBS block below works the same way.
      x.condSusIBS = static_cast<bool>(i.caminho("vCredPresCondSus"));
      x.vCredPresIBS = i.c(x.condSusIBS ? "vCredPresCondSus" : "vCredPres");
    }
    if (const G k = c.caminho("gCBSCredPres")) {
      x.temCBS = true;
      x.pCredPresCBS = k.c("pCredPres");
      x.condSusCBS = static_cast<bool>(k.caminho("vCredPresCondSus"));
      x.vCredPresCBS = k.c(x.condSusCBS ? "vCredPresCondSus" : "vCredPres");
    }
  }
}

// The direction of the document comes in as tpNF just for the IPI default. Missing tax groups
// leave their part of d as it was, which for a new item means its initial values.
void LerImposto(const G& imp, TImposto& d, TpcnTipoNFe tpNF) {
  d.vTotTrib = imp.c("vTotTrib");
  if (const G icms = imp.g("ICMS")) LerICMS(icms, d.ICMS);
  if (const G u = imp.g(grupos::kICMSUFDest.grupo)) LerValores(u, d.ICMSUFDest, grupos::kICMSUFDest);
  if (const G ipi = imp.g(grupos::kIPI.grupo)) {
    const auto& t = grupos::kIPI;
    TIPI& x = d.IPI;
    // These fields belong to the IPI group itself, while the CST and the amounts lie in the taxed
    // or not-taxed group below it. They are read one by one because their types differ.
    LerCampo(ipi, x, t.clEnq);
    LerCampo(ipi, x, t.CNPJProd);
    LerCampo(ipi, x, t.cSelo);
    LerCampo(ipi, x, t.qSelo);
    LerCampo(ipi, x, t.cEnq);
    // Neither taxed nor not-taxed group: the not-taxed code of the opposite direction.
    x.CST = tpNF == TpcnTipoNFe::tnEntrada ? TpcnCstIpi::ipi53 : TpcnCstIpi::ipi03;
    // Either group replaces the default just set, so an entry document keeps ipi53 only when both
    // are missing. The not-taxed group is tested last and would prevail if both were present.
    if (const G trib = ipi.g(t.grupoTrib)) {
      x.CST = Conv(StrToCSTIPI, trib, "CST");
      LerValores(trib, x, {&t.vBC, &t.qUnid, &t.vUnid, &t.pIPI, &t.vIPI});
    }
    if (const G nt = ipi.g(t.grupoNT)) x.CST = Conv(StrToCSTIPI, nt, "CST");
  }
  if (const G ii = imp.g(grupos::kII.grupo)) LerValores(ii, d.II, grupos::kII);
  LerPisCofins(imp, grupos::kPIS, d.PIS);
  LerST(imp, grupos::kPISST, d.PISST);
  LerPisCofins(imp, grupos::kCOFINS, d.COFINS);
  LerST(imp, grupos::kCOFINSST, d.COFINSST);
  if (const G s = imp.g("ISSQN")) {
    TISSQN& x = d.ISSQN;
    x.vBC = s.c("vBC");
    x.vAliq = s.c("vAliq");
    x.vISSQN = s.c("vISSQN");
    x.cMunFG = s.i("cMunFG");
    x.cListServ = s.s("cListServ");
    x.cSitTrib = Conv(StrToISSQNcSitTrib, s, "cSitTrib");
    x.vDeducao = s.c("vDeducao");
    x.vOutro = s.c("vOutro");
    x.vDescIncond = s.c("vDescIncond");
    x.vDescCond = s.c("vDescCond");
    x.vISSRet = s.c("vISSRet");
    x.indISS = Conv(StrToindISS, s, "indISS");
    x.cServico = s.s("cServico");
    x.cMun = s.i("cMun");
    x.cPais = s.i("cPais");
    x.nProcesso = s.s("nProcesso");
    x.indIncentivo = Conv(StrToindIncentivo, s, "indIncentivo");
  }
  if (const G is = imp.caminho("IS")) {
    d.IS.CSTIS = is.s("CSTIS");
    d.IS.cClassTribIS = is.s("cClassTribIS");
    // Records whether vIS was written at all, so that an IS group with only its classification
    // differs from one with zero amounts.
    d.IS.temValores = is.tem("vIS");
    d.IS.vBCIS = is.c("vBCIS");
    d.IS.pIS = is.c("pIS");
    d.IS.vIS = is.c("vIS");
  }
  if (const G t = imp.caminho("IBSCBS")) LerIBSCBS(t, d.IBSCBS);
}

void LerItens(const G& infNFe, TNFe& nfe, double versao) {
  // The list is emptied even when the XML has no det, so items of an earlier read do not survive.
  // The order of the entries is that of the elements; nItem is stored but not used for sorting.
  nfe.Det.Clear();
  for (const G& det : infNFe.todos("det")) {
    const std::string atributo = det.atr("nItem");
    int nItem = 0;
    auto r = std::from_chars(atributo.data(), atributo.data() + atributo.size(), nItem);
    // The whole attribute has to be a number that fits an int. "12" passes. "1a" stops the
    // conversion at the "a", short of the end, and is refused, as are an empty attribute and an
    // overflow. The test comes before New(), so a refused item adds no entry, though earlier items
    // remain in the list.
    if (atributo.empty() || r.ec != std::errc() || r.ptr != atributo.data() + atributo.size())
      throw dfe::EConversao("'" + atributo + "' não é um número inteiro válido");
    TDetCollectionItem& item = nfe.Det.New();
    item.Prod.nItem = nItem;
    item.infAdProd = det.s("infAdProd");
    if (const G prod = det.g("prod")) LerProd(prod, item.Prod, versao);
    // Ide.tpNF must already hold this document's value here, which is why LerXml reads ide before
    // the items.
    if (const G imp = det.g("imposto")) LerImposto(imp, item.Imposto, nfe.Ide.tpNF);
    if (const G dev = det.g("impostoDevol")) {
      item.pDevol = dev.c("pDevol");
      if (const G ipi = dev.g("IPI")) item.vIPIDevol = ipi.c("vIPIDevol");
    }
    if (const G v = det.caminho("vItem")) {
      // The flag keeps a written zero distinct from an absent vItem.
      item.temVItem = true;
      item.vItem = det.c("vItem");
    }
    if (const G ref = det.caminho("DFeReferenciado")) {
      item.DFeReferenciadoChave = ref.s("chaveAcesso");
      // This nItem is a child element naming an item of the referenced document, not the attribute
      // that numbers the current det.
      item.DFeReferenciadoItem = ref.i("nItem");
    }
    if (const G obs = det.g("obsItem")) {
      if (const G c = obs.g("obsCont")) {
        // In the observation groups the field name is an attribute and the text a child element,
        // hence the two kinds of lookup.
        item.obsCont.xCampo = c.atr("xCampo");
        item.obsCont.xTexto = c.s("xTexto");
      }
      if (const G f = obs.g("obsFisco")) {
        item.obsFisco.xCampo = f.atr("xCampo");
        item.obsFisco.xTexto = f.s("xTexto");
      }
    }
  }
}

// The older totals are copied without a trace of whether their group was present. ISTot, IBSCBSTot
// and vNFTot each set a tem flag, so that code working from the document can tell an absent group
// from one with zeros.
void LerTotal(const G& total, TNFe& nfe, double versao) {
  if (const G t = total.g("ICMSTot")) {
    TICMSTot& x = nfe.Total.ICMSTot;
    x.vBC = t.c("vBC");
    x.vICMS = t.c("vICMS");
    x.vICMSDeson = t.c("vICMSDeson");
    x.vFCPUFDest = t.c("vFCPUFDest");
    x.vICMSUFDest = t.c("vICMSUFDest");
    x.vICMSUFRemet = t.c("vICMSUFRemet");
    x.vFCP = t.c("vFCP");
    x.vBCST = t.c("vBCST");
    x.vST = t.c("vST");
    x.vFCPST = t.c("vFCPST");
    x.vFCPSTRet = t.c("vFCPSTRet");
    x.qBCMono = t.c("qBCMono");
    x.vICMSMono = t.c("vICMSMono");
    x.qBCMonoReten = t.c("qBCMonoReten");
    x.vICMSMonoReten = t.c("vICMSMonoReten");
    x.qBCMonoRet = t.c("qBCMonoRet");
    x.vICMSMonoRet = t.c("vICMSMonoRet");
    x.vProd = t.c("vProd");
    x.vFrete = t.c("vFrete");
    x.vSeg = t.c("vSeg");
    x.vDesc = t.c("vDesc");
    x.vII = t.c("vII");
    x.vIPI = t.c("vIPI");
    x.vIPIDevol = t.c("vIPIDevol");
    x.vPIS = t.c("vPIS");
    x.vCOFINS = t.c("vCOFINS");
    x.vOutro = t.c("vOutro");
    x.vNF = t.c("vNF");
    x.vTotTrib = t.c("vTotTrib");
  }
  if (const G s = total.g("ISSQNtot")) {
    TISSQNtot& x = nfe.Total.ISSQNtot;
    x.vServ = s.c("vServ");
    x.vBC = s.c("vBC");
    x.vISS = s.c("vISS");
    x.vPIS = s.c("vPIS");
    x.vCOFINS = s.c("vCOFINS");
    // Below version 3 only the five amounts above are read; the accrual date, the deductions and
    // the tax regime are not assigned.
    if (versao >= 3) {
      x.dCompet = s.dat("dCompet");
      x.vDeducao = s.c("vDeducao");
      x.vOutro = s.c("vOutro");
      x.vDescIncond = s.c("vDescIncond");
      x.vDescCond = s.c("vDescCond");
      x.vISSRet = s.c("vISSRet");
      // An absent regime is mapped to RTISSNenhum here, so the converter only ever receives
      // written text.
      x.cRegTrib = s.s("cRegTrib").empty() ? TpcnRegTribISSQN::RTISSNenhum : Conv(StrToRegTribISSQN, s, "cRegTrib");
    }
  }
  if (const G is = total.caminho("ISTot")) {
    nfe.Total.temISTot = true;
    nfe.Total.vIS = is.c("vIS");
  }
  if (const G t = total.caminho("IBSCBSTot")) {
    nfe.Total.temIBSCBSTot = true;
    TIBSCBSTot& x = nfe.Total.IBSCBSTot;
    x.vBCIBSCBS = t.c("vBCIBSCBS");
    if (const G ibs = t.caminho("gIBS")) {
      x.temIBS = true;
      // Neither part is tested for presence. The reads below are expected to give zero for a
      // missing one, and no flag tells the two cases apart.
      const G uf = ibs.caminho("gIBSUF"), mun = ibs.caminho("gIBSMun");
      x.vDifUF = uf.c("vDif");
      x.vDevTribUF = uf.c("vDevTrib");
      x.vIBSUF = uf.c("vIBSUF");
      x.vDifMun = mun.c("vDif");
      x.vDevTribMun = mun.c("vDevTrib");
      x.vIBSMun = mun.c("vIBSMun");
      // The three IBS sums are taken as direct children of gIBS, so that nothing inside gIBSUF or
      // gIBSMun can answer for them.
      x.vIBS = Filho(ibs, "vIBS");
      x.vCredPresIBS = Filho(ibs, "vCredPres");
      x.vCredPresCondSusIBS = Filho(ibs, "vCredPresCondSus");
    }
    if (const G cbs = t.caminho("gCBS")) {
      x.temCBS = true;
      x.vDifCBS = cbs.c("vDif");
      x.vDevTribCBS = cbs.c("vDevTrib");
      x.vCBS = cbs.c("vCBS");
      x.vCredPresCBS = cbs.c("vCredPres");
      x.vCredPresCondSusCBS = cbs.c("vCredPresCondSus");
    }
    if (const G m = t.caminho("gMono")) {
      x.temMono = true;
      x.vIBSMono = m.c("vIBSMono");
      x.vCBSMono = m.c("vCBSMono");
      x.vIBSMonoReten = m.c("vIBSMonoReten");
      x.vCBSMonoReten = m.c("vCBSMonoReten");
      x.vIBSMonoRet = m.c("vIBSMonoRet");
      x.vCBSMonoRet = m.c("vCBSMonoRet");
    }
    if (const G e = t.caminho("gEstornoCred")) {
      x.temEstornoCred = true;
      x.vIBSEstCred = e.c("vIBSEstCred");
      x.vCBSEstCred = e.c("vCBSEstCred");
    }
    if (const G sn = t.caminho("gTribSN")) {
      x.temTribSN = true;
      x.vIBSSN = sn.c("vIBSSN");
      x.vCBSSN = sn.c("vCBSSN");
    }
  }
  if (const G v = total.caminho("vNFTot")) {
    nfe.Total.temVNFTot = true;
    nfe.Total.vNFTot = total.c("vNFTot");
  }
  if (const G r = total.g("retTrib")) {
    TretTrib& x = nfe.Total.retTrib;
    x.vRetPIS = r.c("vRetPIS");
    x.vRetCOFINS = r.c("vRetCOFINS");
    x.vRetCSLL = r.c("vRetCSLL");
    x.vBCIRRF = r.c("vBCIRRF");
    x.vIRRF = r.c("vIRRF");
    x.vBCRetPrev = r.c("vBCRetPrev");
    x.vRetPrev = r.c("vRetPrev");
  }
}

void LerTransp(const G& tr, TTransp& d) {
  d.modFrete = Conv(StrToModalidadeFrete, tr, "modFrete");
  d.vagao = tr.s("vagao");
  d.balsa = tr.s("balsa");
  if (const G t = tr.g("transporta")) {
    d.Transporta.CNPJCPF = t.cnpjcpf();
    d.Transporta.xNome = t.s("xNome");
    d.Transporta.IE = t.s("IE");
    d.Transporta.xEnder = t.s("xEnder");
    d.Transporta.xMun = t.s("xMun");
    d.Transporta.UF = t.s("UF");
  }
  if (const G r = tr.g("retTransp")) {
    d.retTransp.vServ = r.c("vServ");
    d.retTransp.vBCRet = r.c("vBCRet");
    d.retTransp.pICMSRet = r.c("pICMSRet");
    d.retTransp.vICMSRet = r.c("vICMSRet");
    d.retTransp.CFOP = r.s("CFOP");
    d.retTransp.cMunFG = r.i("cMunFG");
  }
  if (const G v = tr.g("veicTransp")) {
    d.veicTransp.placa = v.s("placa");
    d.veicTransp.UF = v.s("UF");
    d.veicTransp.RNTC = v.s("RNTC");
  }
  d.Reboque.Clear();
  // Trailers and volumes are repeated groups and keep the order of the XML. Each volume holds its
  // own seals, read from within that volume, so seals of different volumes do not mix.
  for (const G& r : tr.todos("reboque")) {
    TreboqueCollectionItem& x = d.Reboque.New();
    x.placa = r.s("placa");
    x.UF = r.s("UF");
    x.RNTC = r.s("RNTC");
  }
  d.Vol.Clear();
  for (const G& v : tr.todos("vol")) {
    TVolCollectionItem& x = d.Vol.New();
    x.qVol = v.i("qVol");
    x.esp = v.s("esp");
    x.marca = v.s("marca");
    x.nVol = v.s("nVol");
    x.pesoL = v.c("pesoL");
    x.pesoB = v.c("pesoB");
    for (const G& l : v.todos("lacres")) x.Lacres.New().nLacre = l.s("nLacre");
  }
}

void LerPagamentos(const G& raiz, TNFe& nfe, double versao) {
  nfe.pag.Clear();
  std::vector<G> pagamentos;
  // From version 4 a single pag group wraps the change given and one detPag per payment; before
  // that, each pag is itself a payment. A 4.00 document with two detPag and a 3.10 document with
  // two pag both end with two entries. Change is read only from version 4 on.
  if (versao >= 4) {
    if (const G pag = raiz.g("pag")) nfe.pag.vTroco = pag.c("vTroco");
    pagamentos = raiz.todos("detPag");
  } else {
    pagamentos = raiz.todos("pag");
  }
  for (const G& p : pagamentos) {
    TpagCollectionItem& x = nfe.pag.New();
    x.indPag = Conv(StrToIndpag, p, "indPag");
    x.tPag = Conv(StrToFormaPagamento, p, "tPag");
    x.xPag = p.s("xPag");
    x.vPag = p.c("vPag");
    x.dPag = p.dat("dPag");
    x.CNPJPag = p.s("CNPJPag");
    x.UFPag = p.s("UFPag");
    if (const G card = p.g("card")) {
      x.tpIntegra = Conv(StrTotpIntegra, card, "tpIntegra");
      x.CNPJ = card.s("CNPJ");
      // An empty card brand is stored as the enumeration value 255 and does not reach the
      // converter. Code that switches on tBand has to allow for that value.
      x.tBand = card.s("tBand").empty() ? static_cast<TpcnBandeiraCartao>(255) : Conv(StrToBandeiraCartao, card, "tBand");
      x.cAut = card.s("cAut");
      x.CNPJReceb = card.s("CNPJReceb");
      x.idTermPag = card.s("idTermPag");
    }
  }
}

// Reads the closing sections, which are independent of each other and of the version. Lists inside
// infAdic and cana are emptied only when their parent group is present, so a document without that
// group leaves them alone.
void LerFechamento(const G& raiz, TNFe& nfe) {
  if (const G i = raiz.g("infIntermed")) {
    nfe.infIntermed.CNPJ = i.s("CNPJ");
    nfe.infIntermed.idCadIntTran = i.s("idCadIntTran");
  }
  if (const G a = raiz.g("infAdic")) {
    TInfAdic& x = nfe.InfAdic;
    x.infAdFisco = a.s("infAdFisco");
    x.infCpl = a.s("infCpl");
    x.obsCont.Clear();
    for (const G& o : a.todos("obsCont")) {
      TobsContCollectionItem& y = x.obsCont.New();
      // As with the item observations, xCampo is an attribute; looked up as a child element it
      // would not be found.
      y.xCampo = o.atr("xCampo");
      y.xTexto = o.s("xTexto");
    }
    x.obsFisco.Clear();
    for (const G& o : a.todos("obsFisco")) {
      TobsFiscoCollectionItem& y = x.obsFisco.New();
      y.xCampo = o.atr("xCampo");
      y.xTexto = o.s("xTexto");
    }
    x.procRef.Clear();
    for (const G& p : a.todos("procRef")) {
      TprocRefCollectionItem& y = x.procRef.New();
      y.nProc = p.s("nProc");
      y.indProc = Conv(StrToindProc, p, "indProc");
      y.tpAto = Conv(StrToTpAto, p, "tpAto");
    }
  }
  if (const G e = raiz.g("exporta")) {
    nfe.exporta.UFembarq = e.s("UFEmbarq");
    nfe.exporta.xLocEmbarq = e.s("xLocEmbarq");
    nfe.exporta.UFSaidaPais = e.s("UFSaidaPais");
    nfe.exporta.xLocExporta = e.s("xLocExporta");
    nfe.exporta.xLocDespacho = e.s("xLocDespacho");
  }
  if (const G c = raiz.g("compra")) {
    nfe.compra.xNEmp = c.s("xNEmp");
    nfe.compra.xPed = c.s("xPed");
    nfe.compra.xCont = c.s("xCont");
  }
  if (const G c = raiz.g("cana")) {
    TCana& x = nfe.cana;
    x.safra = c.s("safra");
    x.ref = c.s("ref");
    x.qTotMes = c.d("qTotMes");
    x.qTotAnt = c.d("qTotAnt");
    x.qTotGer = c.d("qTotGer");
    x.vFor = c.c("vFor");
    x.vTotDed = c.c("vTotDed");
    x.vLiqFor = c.c("vLiqFor");
    x.fordia.Clear();
    for (const G& f : c.todos("forDia")) {
      TForDiaCollectionItem& y = x.fordia.New();
      // The day is an attribute of forDia and is converted explicitly, under the name "dia" for
      // any refusal, while the quantity is a child element.
      y.dia = LerInteiro<int>(f.atr("dia"), "dia");
      y.qtde = f.c("qtde");
    }
    x.deduc.Clear();
    for (const G& d : c.todos("deduc")) {
      TDeducCollectionItem& y = x.deduc.New();
      y.xDed = d.s("xDed");
      y.vDed = d.c("vDed");
    }
  }
  if (const G r = raiz.g("infRespTec")) {
    TinfRespTec& x = nfe.infRespTec;
    x.CNPJ = r.s("CNPJ");
    x.xContato = r.s("xContato");
    x.email = r.s("email");
    x.fone = r.s("fone");
    x.idCSRT = r.i("idCSRT");
    x.hashCSRT = r.s("hashCSRT");
  }
}

}  // namespace detail_nfer

// The reader owns its TLeitor but only refers to the document, so AOwner has to outlive it.
TNFeR::TNFeR(TNFe& AOwner) : FLeitor(std::make_unique<TLeitor>()), FNFe(AOwner) {}
// Defined here, where Leitor.h is included, because unique_ptr needs the complete TLeitor type to
// destroy it.
TNFeR::~TNFeR() = default;

bool TNFeR::LerXml() {
  using namespace detail_nfer;
  FLeitor->Grupo = FLeitor->Arquivo;

  // The frame has to live until the end of the method, since raiz and infNFe are references
  // obtained from it. It also delivers the identifier, version, signature and protocol, so the
  // text is not searched for them here.
  const dfe::DfeReaderFrame quadro(dfe::NFeKind, FLeitor->Arquivo);
  const G& raiz = quadro.Raiz();
  const G& infNFe = quadro.Inf();
  FNFe.infNFe.ID = quadro.Id();
  const double versao = quadro.Versao();
  FNFe.infNFe.Versao = versao;

  // The order matters: ide fills tpNF, which LerItens needs for the IPI default. Without an ide
  // group the items use whatever tpNF the document already held.
  if (const G ide = infNFe.g("ide")) LerIde(ide, FNFe, versao);
  LerPartes(infNFe, FNFe, versao);
  LerItens(infNFe, FNFe, versao);
  if (const G total = infNFe.g("total")) LerTotal(total, FNFe, versao);
  if (const G transp = infNFe.g("transp")) LerTransp(transp, FNFe.Transp);
  if (const G cobr = infNFe.g("cobr")) {
    if (const G fat = cobr.g("fat")) {
      FNFe.Cobr.Fat.nFat = fat.s("nFat");
      FNFe.Cobr.Fat.vOrig = fat.c("vOrig");
      FNFe.Cobr.Fat.vDesc = fat.c("vDesc");
      FNFe.Cobr.Fat.vLiq = fat.c("vLiq");
    }
    // The instalments are emptied only when cobr is present; a document without billing leaves
    // Cobr as it was.
    FNFe.Cobr.Dup.Clear();
    for (const G& dup : cobr.todos("dup")) {
      TDupCollectionItem& d = FNFe.Cobr.Dup.New();
      d.nDup = dup.s("nDup");
      d.dVenc = dup.dat("dVenc");
      d.vDup = dup.c("vDup");
    }
  }
  // Payments are skipped below version 3, and the list is then not emptied either, because the
  // clearing happens inside LerPagamentos.
  if (versao >= 3) LerPagamentos(infNFe, FNFe, versao);
  LerFechamento(infNFe, FNFe);
  const dfe::DfeAssinaturaLida a = quadro.Assinatura();
  TSignature& s = FNFe.signature();
  s.URI = a.URI;
  s.DigestValue = a.DigestValue;
  s.SignatureValue = a.SignatureValue;
  s.X509Certificate = a.X509Certificate;
  s.Digest = a.Digest;
  // The supplement with the QR code is a sibling of infNFe, outside the signed part, so it is
  // looked up from the root.
  if (const G supl = raiz.g("infNFeSupl")) {
    FNFe.infNFeSupl.qrCode = supl.s("qrCode");
    FNFe.infNFeSupl.urlChave = supl.s("urlChave");
  }
  // The protocol exists only in a document that was stored together with its authorisation.
  // Without one, procNFe() is not called and nothing is assigned there.
  if (const auto prot = quadro.Protocolo()) {
    TProcNFe& p = FNFe.procNFe();
    // The environment arrives as text and is checked as in ide, so a bad code raises at this
    // point, with the rest of the document already filled.
    p.tpAmb = dfe::LerEnumeracao(StrToTpAmb, prot->tpAmb, "tpAmb");
    p.verAplic = prot->verAplic;
    p.chNFe = prot->chave;
    p.dhRecbto = prot->dhRecbto;
    p.nProt = prot->nProt;
    p.digVal = prot->digVal;
    p.cStat = prot->cStat;
    p.xMotivo = prot->xMotivo;
    p.cMsg = prot->cMsg;
    p.xMsg = prot->xMsg;
  }
  // The result is never false: failures leave the method as exceptions, so a caller must catch
  // them and not rely on the return value.
  return true;
}

void TNFe::SetXMLString(const std::string& AValue) {
  // A temporary reader is bound to this very document, so the fields are filled in place and the
  // reader is gone on return. An exception from LerXml passes to the caller, with the document
  // possibly filled in part.
  TNFeR leitor(*this);
  leitor.Leitor().Arquivo = AValue;
  leitor.LerXml();
}

}  // namespace nfe
