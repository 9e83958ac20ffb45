/*
 * Fills the TMDFe behind FMDFe from the XML text in Arquivo. LerXml opens a reader frame over the
 * text, takes the Id and the version from it, then walks the child groups, handing the larger ones
 * to one function each. Short helpers turn a child's text into a typed field, and LerLista empties
 * a list before refilling it. The version is reduced to one flag, v3 (3.0 or above), which is
 * passed down to the readers whose fields or layout depend on it. A single group that is absent
 * leaves its members as they were, so what an earlier reading put there stays.
 */
#include "engines/mdfe/MDFeR.h"

#include "engines/core/DFeException.h"
#include "engines/core/DFeVariant.h"
#include "engines/core/dfe/DfeKind.h"
#include "engines/core/dfe/DfeReaderFrame.h"
#include "engines/mdfe/MDFe.h"

namespace mdfe {

using namespace dfeConversao;
using namespace pmdfeMDFe;
using dfe::DfeGroup;

namespace detail_mdfer {

// Fields are children of their group: never a namesake deeper down.
std::string S(const DfeGroup& g, std::string_view n) { return g.caminho(n).texto(); }
// `n` serves both as the path looked up and as the field name handed to the conversion, so it
// should be a plain child name; only C and D shorten a path for that purpose.
int I(const DfeGroup& g, std::string_view n) { return dfe::LerInteiro<int>(S(g, n), n); }
// A path's field is named by its last step.
std::string_view Campo(std::string_view n) { return n.substr(n.rfind('/') + 1); }
// Campo keeps what follows the last slash: "infContrato/vContratoGlobal" is looked up whole but
// named "vContratoGlobal". Without a slash, rfind gives npos, npos + 1 wraps to 0 and the name
// stays whole.
double D(const DfeGroup& g, std::string_view n) { return dfe::LerDecimal(S(g, n), Campo(n)); }
Currency C(const DfeGroup& g, std::string_view n) { return dfe::LerValor(S(g, n), Campo(n)); }
dfe::TDateTime Dat(const DfeGroup& g, std::string_view n) { return dfe::LerData(S(g, n)); }
dfe::TDateTime DH(const DfeGroup& g, std::string_view n) { return dfe::LerDataHora(S(g, n)); }
// CNPJ wins when both are present; CPF is used when CNPJ is absent or empty. With neither, the
// result is an empty string.
std::string CNPJCPF(const DfeGroup& g) {
  std::string r = S(g, "CNPJ");
  return r.empty() ? S(g, "CPF") : r;
}
// E is deduced from the converter's return type, so passing StrToTpAmb or StrToModal is enough to
// get the matching enumeration back.
template <class E>
E Enum(E (*conv)(bool&, std::string_view), const DfeGroup& g, std::string_view n) {
  return dfe::LerEnumeracao(conv, S(g, n), n);
}
// A number the reading cannot do without: text that is no integer fails the reading.
int Obrigatorio(const DfeGroup& g, std::string_view n) {
  const std::string texto = S(g, n);
  // Empty text is caught first so that the message can carry the field's name; the conversion
  // below is given only the text.
  if (texto.empty()) throw dfe::EConversao("'" + std::string(n) + "' sem valor: não é um número inteiro");
  return dfe::ParaInteiro(dfe::Variant(texto));
}

// Clearing first keeps a second reading into the same document from doubling its items, and a
// parent without such children ends with an empty list. `ler` gets the source group and the new
// item, in that order. The item is created before its fields are read, so a conversion that throws
// leaves a partly filled one in the list.
template <class Lista, class Ler>
void LerLista(const DfeGroup& pai, std::string_view nome, Lista& lista, Ler ler) {
  lista.Clear();
  for (const DfeGroup& g : pai.filhos(nome)) ler(g, lista.New());
}

// Seals have one shape under several element names (lacUnidTransp, lacUnidCarga, lacRodo, lacres),
// hence the name as a parameter.
void LerLacres(const DfeGroup& pai, std::string_view nome, TlacresCollection& lista) {
  LerLista(pai, nome, lista, [](const DfeGroup& g, TlacresCollectionItem& l) { l.nLacre = S(g, "nLacre"); });
}

}  // namespace detail_mdfer

// Reads one payment. It stands outside detail_mdfer and so brings the helpers in itself. LerRodo
// hands it straight to LerLista as the item reader, which fixes its parameters: group first, item
// second.
void LerInfPag(const DfeGroup& g, TinfPagCollectionItem& p) {
  using namespace detail_mdfer;
  p.xNome = S(g, "xNome");
  p.idEstrangeiro = S(g, "idEstrangeiro");
  // A foreign id excludes the CNPJ or CPF: when both are in the XML, only the foreign id is kept.
  if (p.idEstrangeiro.empty()) p.CNPJCPF = CNPJCPF(g);
  LerLista(g, "Comp", p.Comp, [](const DfeGroup& gc, TCompCollectionItem& c) {
    c.tpComp = Enum(StrToTComp, gc, "tpComp");
    c.vComp = C(gc, "vComp");
    c.xComp = S(gc, "xComp");
  });
  p.vContrato = C(g, "vContrato");
  p.indAltoDesemp = Enum(StrToIndAltoDesemp, g, "indAltoDesemp");
  p.indPag = Enum(StrToTIndPag, g, "indPag");
  p.vAdiant = C(g, "vAdiant");
  // Converted only when there is text, so an absent indicator keeps the value the item was created
  // with instead of passing an empty string to the converter.
  if (const std::string ind = S(g, "indAntecipaAdiant"); !ind.empty())
    p.indAntecipaAdiant = dfe::LerEnumeracao(StrToTIndicador, ind, "indAntecipaAdiant");
  // Instalments are read only for payment in terms, which is why indPag has to be read before this
  // point. For other values, infPrazo groups in the XML are ignored.
  if (p.indPag == ipPrazo)
    LerLista(g, "infPrazo", p.infPrazo, [](const DfeGroup& gp, TInfPrazoCollectionItem& pz) {
      pz.nParcela = I(gp, "nParcela");
      pz.dVenc = Dat(gp, "dVenc");
      pz.vParcela = C(gp, "vParcela");
    });
  p.tpAntecip = Enum(StrToTpAntecip, g, "tpAntecip");
  // Three ways to name the account, tried in order: PIX, then CNPJIPEF, then bank and branch. The
  // first one found ends the search, so a group with both PIX and codBanco yields only the PIX.
  if (const DfeGroup b = g.caminho("infBanc")) {
    p.infBanc.PIX = S(b, "PIX");
    if (p.infBanc.PIX.empty()) p.infBanc.CNPJIPEF = S(b, "CNPJIPEF");
    if (p.infBanc.PIX.empty() && p.infBanc.CNPJIPEF.empty()) {
      p.infBanc.codBanco = S(b, "codBanco");
      p.infBanc.codAgencia = S(b, "codAgencia");
    }
  }
}

namespace detail_mdfer {

// `v` is the vehicle group, tractor or trailer, not the owner's. A vehicle without a prop group
// leaves `p` untouched.
void LerProp(const DfeGroup& v, Tprop& p) {
  const DfeGroup g = v.caminho("prop");
  if (!g) return;
  p.CNPJCPF = CNPJCPF(g);
  p.RNTRC = S(g, "RNTRC");
  p.xNome = S(g, "xNome");
  p.IE = S(g, "IE");
  p.UF = S(g, "UF");
  p.tpProp = Enum(StrToTpProp, g, "tpProp");
}

// Shared by the five document kinds in LerInfDoc. It goes down two levels, transport units and the
// cargo units inside them, and each level has its own seals and its own qtdRat.
void LerUnidades(const DfeGroup& doc, TinfUnidTranspCTeCollection& lista) {
  LerLista(doc, "infUnidTransp", lista, [](const DfeGroup& g, TinfUnidTranspCollectionItem& u) {
    u.tpUnidTransp = Enum(StrToUnidTransp, g, "tpUnidTransp");
    u.idUnidTransp = S(g, "idUnidTransp");
    u.qtdRat = D(g, "qtdRat");
    LerLacres(g, "lacUnidTransp", u.lacUnidTransp);
    LerLista(g, "infUnidCarga", u.infUnidCarga, [](const DfeGroup& gc, TinfUnidCargaCollectionItem& c) {
      c.tpUnidCarga = Enum(StrToUnidCarga, gc, "tpUnidCarga");
      c.idUnidCarga = S(gc, "idUnidCarga");
      c.qtdRat = D(gc, "qtdRat");
      LerLacres(gc, "lacUnidCarga", c.lacUnidCarga);
    });
  });
}

// The quantities qTotProd and qVolTipo stay as text, exactly as the XML has them; no number
// conversion can fail here.
void LerPeri(const DfeGroup& doc, TPeriCTeCollection& lista) {
  LerLista(doc, "peri", lista, [](const DfeGroup& g, TPeriCollectionItem& p) {
    p.nONU = S(g, "nONU");
    p.xNomeAE = S(g, "xNomeAE");
    p.xClaRisco = S(g, "xClaRisco");
    p.grEmb = S(g, "grEmb");
    p.qTotProd = S(g, "qTotProd");
    p.qVolTipo = S(g, "qVolTipo");
  });
}

// Serves both toll layouts: `vp` comes from infANTT when v3 is set and directly from rodo
// otherwise. Without v3 each item ends at nCompra.
void LerDisp(const DfeGroup& vp, TvalePed& v, bool v3) {
  LerLista(vp, "disp", v.disp, [v3](const DfeGroup& g, TdispCollectionItem& d) {
    d.CNPJForn = S(g, "CNPJForn");
    d.CNPJPg = S(g, "CNPJPg");
    // One field holds either payer document: CNPJPg takes the CPF when no CNPJ is given.
    if (d.CNPJPg.empty()) d.CNPJPg = S(g, "CPFPg");
    d.nCompra = S(g, "nCompra");
    if (!v3) return;
    d.vValePed = C(g, "vValePed");
    d.tpValePed = Enum(StrToTpValePed, g, "tpValePed");
  });
  // The vehicle category belongs to the valePed group itself, not to its disp items, so it is read
  // once, outside the list.
  if (v3) v.categCombVeic = Enum(StrToCategCombVeic, vp, "categCombVeic");
}

// Reads the road modal in both layouts. From 3.0 on, the carrier's registration, CIOT list, toll,
// contractors and payments sit in infANTT; before that, the toll hangs directly under rodo.
// Vehicles are read the same way for both.
void LerRodo(const DfeGroup& rodo, Trodo& r, bool v3) {
  r.RNTRC = S(rodo, "RNTRC");
  r.CIOT = S(rodo, "CIOT");
  r.codAgPorto = S(rodo, "codAgPorto");
  // The initializer only finds the group; the condition after it also demands v3, so an infANTT in
  // an older document is skipped.
  if (const DfeGroup antt = rodo.caminho("infANTT"); v3 && antt) {
    TinfANTT& a = r.infANTT;
    a.RNTRC = S(antt, "RNTRC");
    // Copied up so that code reading the outer RNTRC finds it in either layout. A value given
    // directly under rodo is not overwritten.
    if (r.RNTRC.empty()) r.RNTRC = a.RNTRC;
    LerLista(antt, "infCIOT", a.infCIOT, [](const DfeGroup& g, TinfCIOTCollectionItem& c) {
      c.CIOT = S(g, "CIOT");
      c.CNPJCPF = CNPJCPF(g);
    });
    if (const DfeGroup vp = antt.caminho("valePed")) LerDisp(vp, a.valePed, true);
    LerLista(antt, "infContratante", a.infContratante, [](const DfeGroup& g, TinfContratanteCollectionItem& c) {
      c.xNome = S(g, "xNome");
      c.idEstrangeiro = S(g, "idEstrangeiro");
      // Same rule as for payments: the foreign id, when present, takes the place of CNPJ or CPF.
      if (c.idEstrangeiro.empty()) c.CNPJCPF = CNPJCPF(g);
      c.infContrato.NroContrato = S(g, "infContrato/NroContrato");
      c.infContrato.vContratoGlobal = C(g, "infContrato/vContratoGlobal");
    });
    LerLista(antt, "infPag", a.infPag, LerInfPag);
  }
  // The tractor may come under either of two element names. Both end up in r.veicTracao, and
  // veicPrincipal is looked for only when veicTracao is absent.
  DfeGroup veic = rodo.caminho("veicTracao");
  if (!veic) veic = rodo.caminho("veicPrincipal");
  if (veic) {
    TveicTracao& v = r.veicTracao;
    v.cInt = S(veic, "cInt");
    v.placa = S(veic, "placa");
    v.RENAVAM = S(veic, "RENAVAM");
    v.tara = I(veic, "tara");
    v.capKG = I(veic, "capKG");
    v.capM3 = I(veic, "capM3");
    v.tpRod = Enum(StrToTpRodado, veic, "tpRod");
    v.tpCar = Enum(StrToTpCarroceria, veic, "tpCar");
    v.UF = S(veic, "UF");
    LerProp(veic, v.prop);
    LerLista(veic, "condutor", v.condutor, [](const DfeGroup& g, TcondutorCollectionItem& c) {
      c.xNome = S(g, "xNome");
      c.CPF = S(g, "CPF");
    });
  }
  LerLista(rodo, "veicReboque", r.veicReboque, [](const DfeGroup& g, TveicReboqueCollectionItem& b) {
    b.cInt = S(g, "cInt");
    b.placa = S(g, "placa");
    b.RENAVAM = S(g, "RENAVAM");
    b.tara = I(g, "tara");
    b.capKG = I(g, "capKG");
    b.capM3 = I(g, "capM3");
    b.tpCar = Enum(StrToTpCarroceria, g, "tpCar");
    b.UF = S(g, "UF");
    LerProp(g, b.prop);
  });
  // Counterpart of the infANTT branch: the toll group directly under rodo counts only before 3.0,
  // so a document never fills both valePed members.
  if (const DfeGroup vp = rodo.caminho("valePed"); !v3 && vp) LerDisp(vp, r.valePed, false);
  // Read like the other road lists: a loaded manifest written or signed again keeps its seals.
  if (v3) LerLacres(rodo, "lacRodo", r.lacRodo);
}

void LerAquav(const DfeGroup& g, Taquav& a) {
  a.CNPJAgeNav = S(g, "CNPJAgeNav");
  a.irin = S(g, "irin");
  a.tpEmb = S(g, "tpEmb");
  a.cEmbar = S(g, "cEmbar");
  a.xEmbar = S(g, "xEmbar");
  // The element is nViag while the member is nViagem; the two names differ on purpose of the
  // lookup and must not be unified here.
  a.nViagem = S(g, "nViag");
  a.cPrtEmb = S(g, "cPrtEmb");
  a.cPrtDest = S(g, "cPrtDest");
  a.prtTrans = S(g, "prtTrans");
  a.tpNav = Enum(StrToTpNavegacao, g, "tpNav");
  LerLista(g, "infTermCarreg", a.infTermCarreg, [](const DfeGroup& t, TinfTermCarregCollectionItem& i) {
    i.cTermCarreg = S(t, "cTermCarreg");
    i.xTermCarreg = S(t, "xTermCarreg");
  });
  LerLista(g, "infTermDescarreg", a.infTermDescarreg, [](const DfeGroup& t, TinfTermDescarregCollectionItem& i) {
    i.cTermDescarreg = S(t, "cTermDescarreg");
    i.xTermDescarreg = S(t, "xTermDescarreg");
  });
  LerLista(g, "infEmbComb", a.infEmbComb, [](const DfeGroup& t, TinfEmbCombCollectionItem& i) {
    i.cEmbComb = S(t, "cEmbComb");
    i.xBalsa = S(t, "xBalsa");
  });
  LerLista(g, "infUnidCargaVazia", a.infUnidCargaVazia, [](const DfeGroup& t, TinfUnidCargaVaziaCollectionItem& i) {
    i.idUnidCargaVazia = S(t, "idUnidCargaVazia");
    i.tpUnidCargaVazia = Enum(StrToUnidCarga, t, "tpUnidCargaVazia");
  });
  LerLista(g, "infUnidTranspVazia", a.infUnidTranspVazia,
           [](const DfeGroup& t, TinfUnidTranspVaziaCollectionItem& i) {
             i.idUnidTranspVazia = S(t, "idUnidTranspVazia");
             i.tpUnidTranspVazia = Enum(StrToUnidTransp, t, "tpUnidTranspVazia");
           });
}

// The train's fields are stored directly in Tferrov. The wagons are siblings of trem, not its
// children, so they are read even when trem is absent.
void LerFerrov(const DfeGroup& g, Tferrov& f) {
  if (const DfeGroup t = g.caminho("trem")) {
    f.xPref = S(t, "xPref");
    f.dhTrem = DH(t, "dhTrem");
    f.xOri = S(t, "xOri");
    f.xDest = S(t, "xDest");
    f.qVag = I(t, "qVag");
  }
  LerLista(g, "vag", f.vag, [](const DfeGroup& v, TvagCollectionItem& w) {
    w.pesoBC = D(v, "pesoBC");
    w.pesoR = D(v, "pesoR");
    w.tpVag = S(v, "tpVag");
    w.serie = S(v, "serie");
    w.nVag = I(v, "nVag");
    w.nSeq = I(v, "nSeq");
    w.TU = D(v, "TU");
  });
}

// Builds a tree: unloading municipality, its documents by kind, and under each document its
// transport units. The inner lambdas capture v3 because LerLista passes them only the group and
// the item.
void LerInfDoc(const DfeGroup& g, TinfDoc& doc, bool v3) {
  LerLista(g, "infMunDescarga", doc.infMunDescarga, [v3](const DfeGroup& gm, TinfMunDescargaCollectionItem& m) {
    m.cMunDescarga = I(gm, "cMunDescarga");
    m.xMunDescarga = S(gm, "xMunDescarga");
    LerLista(gm, "infCTe", m.infCTe, [v3](const DfeGroup& d, TinfCTeCollectionItem& c) {
      c.chCTe = S(d, "chCTe");
      c.SegCodBarra = S(d, "SegCodBarra");
      if (v3) c.indReentrega = S(d, "indReentrega");
      LerUnidades(d, c.infUnidTransp);
      // Dangerous goods and partial delivery are read only from 3.0 on; an older CT-e ends here,
      // with its units already read.
      if (!v3) return;
      LerPeri(d, c.peri);
      if (const DfeGroup e = d.caminho("infEntregaParcial")) {
        c.infEntregaParcial.qtdTotal = D(e, "qtdTotal");
        c.infEntregaParcial.qtdParcial = D(e, "qtdParcial");
      }
    });
    LerLista(gm, "infCT", m.infCT, [](const DfeGroup& d, TinfCTCollectionItem& c) {
      c.nCT = S(d, "nCT");
      c.serie = I(d, "serie");
      c.subser = I(d, "subser");
      c.dEmi = Dat(d, "dEmi");
      c.vCarga = C(d, "vCarga");
      LerUnidades(d, c.infUnidTransp);
    });
    LerLista(gm, "infNFe", m.infNFe, [v3](const DfeGroup& d, TinfNFeCollectionItem& n) {
      n.chNFe = S(d, "chNFe");
      n.SegCodBarra = S(d, "SegCodBarra");
      if (v3) n.indReentrega = S(d, "indReentrega");
      LerUnidades(d, n.infUnidTransp);
      if (v3) LerPeri(d, n.peri);
    });
    LerLista(gm, "infNF", m.infNF, [](const DfeGroup& d, TinfNFCollectionItem& n) {
      n.CNPJ = S(d, "CNPJ");
      n.UF = S(d, "UF");
      // An invoice without a number raises EConversao, which nothing here catches, so one such
      // entry ends the reading of the whole document.
      n.nNF = Obrigatorio(d, "nNF");
      n.serie = I(d, "serie");
      n.dEmi = Dat(d, "dEmi");
      n.vNF = C(d, "vNF");
      n.PIN = I(d, "PIN");
      LerUnidades(d, n.infUnidTransp);
    });
    LerLista(gm, "infMDFeTransp", m.infMDFeTransp, [v3](const DfeGroup& d, TinfMDFeTranspCollectionItem& t) {
      t.chMDFe = S(d, "chMDFe");
      if (v3) t.indReentrega = S(d, "indReentrega");
      LerUnidades(d, t.infUnidTransp);
      if (v3) LerPeri(d, t.peri);
    });
  });
}

}  // namespace detail_mdfer

using namespace detail_mdfer;

// Returns true or throws; there is no false result. The document is filled in place, so after an
// exception it keeps whatever was read up to that point.
bool TMDFeR::LerXml() {
  TMDFe& m = FMDFe;
  // Held in an optional so that it can be built inside the try and still be used after it; every
  // group below comes from this frame.
  std::optional<dfe::DfeReaderFrame> quadro;
  try {
    quadro.emplace(dfe::MDFeKind, Arquivo);
  } catch (const EDFeException& e) {
    // A failure over the version is recognised by its message ending in "versao", and versao = -1
    // leaves a mark for the caller before the same exception goes on. Rewording that message in
    // the frame would silently lose the mark.
    if (std::string_view(e.what()).ends_with("versao")) m.infMDFe.versao = -1;
    throw;
  }
  const DfeGroup& inf = quadro->Inf();
  m.infMDFe.Id = quadro->Id();
  m.infMDFe.versao = quadro->Versao();
  // Taken once the version is known and before any group is read: 3.0 gives true, 1.0 gives false.
  const bool v3 = m.infMDFe.versao >= 3.0;

  if (const DfeGroup g = inf.caminho("ide")) {
    TIde& ide = m.Ide;
    ide.cUF = I(g, "cUF");
    ide.tpAmb = Enum(StrToTpAmb, g, "tpAmb");
    ide.tpEmit = Enum(StrToTpEmitente, g, "tpEmit");
    if (v3) ide.tpTransp = Enum(StrToTransportador, g, "tpTransp");
    ide.modelo = S(g, "mod");
    ide.serie = I(g, "serie");
    ide.nMDF = I(g, "nMDF");
    // The numeric code is required like an invoice's nNF: without it the reading stops here,
    // before the issuer and the modal are read.
    ide.cMDF = Obrigatorio(g, "cMDF");
    ide.cDV = I(g, "cDV");
    ide.modal = Enum(StrToModal, g, "modal");
    ide.dhEmi = DH(g, "dhEmi");
    ide.tpEmis = Enum(StrToTpEmis, g, "tpEmis");
    ide.procEmi = Enum(StrToprocEmi, g, "procEmi");
    ide.verProc = S(g, "verProc");
    ide.UFIni = S(g, "UFIni");
    ide.UFFim = S(g, "UFFim");
    ide.dhIniViagem = DH(g, "dhIniViagem");
    if (v3) {
      // Only the exact text "1" means yes; "0", an absent element or any other text gives tiNao.
      // Before 3.0 both indicators are left alone.
      ide.indCanalVerde = S(g, "indCanalVerde") == "1" ? tiSim : tiNao;
      ide.indCarregaPosterior = S(g, "indCarregaPosterior") == "1" ? tiSim : tiNao;
    }
    LerLista(g, "infMunCarrega", ide.infMunCarrega, [](const DfeGroup& c, TinfMunCarregaCollectionItem& i) {
      i.cMunCarrega = I(c, "cMunCarrega");
      i.xMunCarrega = S(c, "xMunCarrega");
    });
    LerLista(g, "infPercurso", ide.infPercurso,
             [](const DfeGroup& c, TinfPercursoCollectionItem& i) { i.UFPer = S(c, "UFPer"); });
  }

  if (const DfeGroup g = inf.caminho("emit")) {
    Temit& e = m.emit;
    e.CNPJCPF = CNPJCPF(g);
    e.IE = S(g, "IE");
    e.xNome = S(g, "xNome");
    e.xFant = S(g, "xFant");
    if (const DfeGroup end = g.caminho("enderEmit")) {
      TenderEmit& a = e.enderEmit;
      a.xLgr = S(end, "xLgr");
      a.nro = S(end, "nro");
      a.xCpl = S(end, "xCpl");
      a.xBairro = S(end, "xBairro");
      a.cMun = I(end, "cMun");
      a.xMun = S(end, "xMun");
      a.CEP = I(end, "CEP");
      a.UF = S(end, "UF");
      a.fone = S(end, "fone");
      a.email = S(end, "email");
    }
  }

  // Each modal group is read if it is present, without consulting ide.modal, so the XML's content
  // decides which members get filled.
  if (const DfeGroup modal = inf.caminho("infModal")) {
    if (const DfeGroup g = modal.caminho("rodo")) LerRodo(g, m.rodo, v3);
    if (const DfeGroup g = modal.caminho("aereo")) {
      Taereo& a = m.aereo;
      a.nac = S(g, "nac");
      a.matr = S(g, "matr");
      a.nVoo = S(g, "nVoo");
      a.cAerEmb = S(g, "cAerEmb");
      a.cAerDes = S(g, "cAerDes");
      a.dVoo = Dat(g, "dVoo");
    }
    if (const DfeGroup g = modal.caminho("aquav")) LerAquav(g, m.aquav);
    if (const DfeGroup g = modal.caminho("ferrov")) LerFerrov(g, m.ferrov);
  }

  if (const DfeGroup g = inf.caminho("infDoc")) LerInfDoc(g, m.infDoc, v3);

  // Insurance and the predominant product are read only from 3.0 on; for older documents even the
  // seg list is left uncleared.
  if (v3) {
    LerLista(inf, "seg", m.seg, [](const DfeGroup& g, TSegCollectionItem& s) {
      s.nApol = S(g, "nApol");
      // nAver repeats as a plain element, so the number is the text of the group itself rather
      // than of a child.
      LerLista(g, "nAver", s.aver, [](const DfeGroup& a, TAverCollectionItem& i) { i.nAver = a.texto(); });
      if (const DfeGroup r = g.caminho("infResp")) {
        s.respSeg = Enum(StrToRspSegMDFe, r, "respSeg");
        s.CNPJCPF = CNPJCPF(r);
      }
      if (const DfeGroup r = g.caminho("infSeg")) {
        s.xSeg = S(r, "xSeg");
        s.CNPJ = S(r, "CNPJ");
      }
    });
    if (const DfeGroup g = inf.caminho("prodPred")) {
      TprodPred& p = m.prodPred;
      p.tpCarga = Enum(StrToTCarga, g, "tpCarga");
      p.xProd = S(g, "xProd");
      p.cEAN = S(g, "cEAN");
      p.NCM = S(g, "NCM");
      if (const DfeGroup lot = g.caminho("infLotacao")) {
        // Loading and unloading places share one shape; the lambda looks each up by name under
        // infLotacao and fills the member it is given.
        auto local = [&lot](std::string_view nome, TinfLocal& l) {
          const DfeGroup gl = lot.caminho(nome);
          l.CEP = I(gl, "CEP");
          l.latitude = D(gl, "latitude");
          l.longitude = D(gl, "longitude");
        };
        local("infLocalCarrega", p.infLocalCarrega);
        local("infLocalDescarrega", p.infLocalDescarrega);
      }
    }
  }

  // Totals are taken as written in the XML, not counted from the document lists read above.
  if (const DfeGroup g = inf.caminho("tot")) {
    Ttot& t = m.tot;
    t.qCTe = I(g, "qCTe");
    t.qCT = I(g, "qCT");
    t.qNFe = I(g, "qNFe");
    t.qNF = I(g, "qNF");
    t.qMDFe = I(g, "qMDFe");
    t.vCarga = C(g, "vCarga");
    t.cUnid = Enum(StrToUnidMed, g, "cUnid");
    t.qCarga = D(g, "qCarga");
  }
  // These two lists hang directly under the main group and are read without a guard, so they are
  // emptied when the XML has none.
  LerLacres(inf, "lacres", m.lacres);
  LerLista(inf, "autXML", m.autXML, [](const DfeGroup& g, TautXMLCollectionItem& a) { a.CNPJCPF = CNPJCPF(g); });
  if (const DfeGroup g = inf.caminho("infAdic")) {
    m.infAdic.infAdFisco = S(g, "infAdFisco");
    m.infAdic.infCpl = S(g, "infCpl");
  }
  if (const DfeGroup g = inf.caminho("infRespTec")) {
    TinfRespTec& r = m.infRespTec;
    r.CNPJ = S(g, "CNPJ");
    r.xContato = S(g, "xContato");
    r.email = S(g, "email");
    r.fone = S(g, "fone");
    r.idCSRT = I(g, "idCSRT");
    r.hashCSRT = S(g, "hashCSRT");
  }

  // Copied without a presence test, so each reading replaces all five signature values, unlike the
  // groups guarded by an if.
  const dfe::DfeAssinaturaLida assinatura = quadro->Assinatura();
  m.signature.URI = assinatura.URI;
  m.signature.DigestValue = assinatura.DigestValue;
  m.signature.SignatureValue = assinatura.SignatureValue;
  m.signature.X509Certificate = assinatura.X509Certificate;
  m.signature.Digest = assinatura.Digest;

  // Looked up from the root, not from `inf`: this group lies outside the main information group.
  if (const DfeGroup g = quadro->Raiz().caminho("infMDFeSupl")) m.infMDFeSupl.qrCodMDFe = S(g, "qrCodMDFe");

  // Present only when the frame finds a protocol; otherwise procMDFe keeps what it held. tpAmb
  // arrives as text rather than as a group, so the conversion is called directly instead of
  // through Enum.
  if (const std::optional<dfe::DfeProtocoloLido> p = quadro->Protocolo()) {
    TProcMDFe& proc = m.procMDFe;
    proc.tpAmb = dfe::LerEnumeracao(StrToTpAmb, p->tpAmb, "tpAmb");
    proc.verAplic = p->verAplic;
    proc.chMDFe = p->chave;
    proc.dhRecbto = p->dhRecbto;
    proc.nProt = p->nProt;
    proc.digVal = p->digVal;
    proc.cStat = p->cStat;
    proc.xMotivo = p->xMotivo;
    proc.cMsg = p->cMsg;
    proc.xMsg = p->xMsg;
  }
  return true;
}

}  // namespace mdfe
