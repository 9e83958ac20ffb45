/*
 * Turns a manifest into INI text and back. GerarIni checks the access key, lets the Escrever
 * functions put sections into one Escritor, and flattens the result; LerIni parses the text and
 * lets the Ler functions refill the model through one Leitor. A repeated item gets a numbered
 * section whose number joins the positions of its parents with its own, and the reader counts up
 * from 1 until a section lacks its trigger key. Section names, key names and digit widths must
 * therefore match on both sides. The readers add to lists and skip absent groups without clearing
 * them, so LerIni expects a newly built TMDFe.
 */
#include "engines/mdfe/MDFeIni.h"

#include "engines/core/DFeAuxiliar.h"
#include "engines/core/DFeConversao.h"
#include "engines/core/DFeUtil.h"
#include "engines/core/dfe/DfeIniForm.h"
#include "engines/mdfe/ConfiguracoesMDFe.h"
#include "engines/mdfe/MDFe.h"
#include "engines/mdfe/MDFeException.h"
#include "platform/text/Numero.h"


namespace mdfe::iniMDFe {

namespace detail_inimdfe {

namespace f = dfe::iniForm;
using namespace pmdfeMDFe;
using namespace dfeConversao;
using f::Cod;
using f::Num;

// The kinds of document of an unloading municipality, as their shared sections name them.
constexpr const char* kCTe = "CTe";
constexpr const char* kNFe = "NFe";
// Used for the cargo sections alone: the document itself sits in "infMDFeTransp001001", while its
// first dangerous good sits in "periMDFe001001001".
constexpr const char* kMDFe = "MDFe";

// ---- Writing --------------------------------------------------------------------------------

void EscreverIde(f::Escritor& w, const TMDFe& m) {
  // Writes the identification, the loading municipalities, the route and the issuer. The issuer is
  // included because it has its own section but no function of its own.
  const TIde& i = m.Ide;
  w.I("ide", "cUF", i.cUF);
  w.S("ide", "tpEmit", TpEmitenteToStr(i.tpEmit));
  w.S("ide", "mod", i.modelo);
  w.I("ide", "serie", i.serie);
  w.I("ide", "nMDF", i.nMDF);
  w.I("ide", "cMDF", i.cMDF);
  w.S("ide", "modal", ModalToStr(i.modal));
  w.Dt("ide", "dhEmi", i.dhEmi, false);
  w.S("ide", "tpEmis", TpEmisToStr(i.tpEmis));
  w.S("ide", "procEmi", procEmiToStr(i.procEmi));
  w.S("ide", "verProc", i.verProc);
  w.S("ide", "UFIni", i.UFIni);
  w.S("ide", "UFFim", i.UFFim);
  w.Dt("ide", "dhIniViagem", i.dhIniViagem, false);
  w.S("ide", "tpTransp", TransportadorToStr(i.tpTransp));
  w.S("ide", "indCanalVerde", TIndicadorToStr(i.indCanalVerde));
  w.S("ide", "indCarregaPosterior", TIndicadorToStr(i.indCarregaPosterior));
  for (int k = 0; k < i.infMunCarrega.Count(); ++k) {
    // List indexes start at 0 and section numbers at 1, so item 0 becomes CARR001. LerIde starts
    // from 1 with the same three digits; changing the width on one side would make the reader find
    // nothing.
    const std::string s = "CARR" + Num(k + 1, 3);
    w.I(s, "cMunCarrega", i.infMunCarrega[k].cMunCarrega);
    w.S(s, "xMunCarrega", i.infMunCarrega[k].xMunCarrega);
  }
  for (int k = 0; k < i.infPercurso.Count(); ++k) w.S("PERC" + Num(k + 1, 3), "UFPer", i.infPercurso[k].UFPer);
  const Temit& e = m.emit;
  // The key is CNPJ even when the field holds a CPF. LerIde looks for CNPJCPF first and falls back
  // to this name, so the text written here is still read.
  w.S("emit", "CNPJ", e.CNPJCPF);
  w.S("emit", "IE", e.IE);
  w.S("emit", "xNome", e.xNome);
  w.S("emit", "xFant", e.xFant);
  w.S("emit", "xLgr", e.enderEmit.xLgr);
  w.S("emit", "nro", e.enderEmit.nro);
  w.S("emit", "xCpl", e.enderEmit.xCpl);
  w.S("emit", "xBairro", e.enderEmit.xBairro);
  w.I("emit", "cMun", e.enderEmit.cMun);
  w.S("emit", "xMun", e.enderEmit.xMun);
  w.I("emit", "CEP", e.enderEmit.CEP);
  w.S("emit", "UF", e.enderEmit.UF);
  w.S("emit", "fone", e.enderEmit.fone);
  w.S("emit", "email", e.enderEmit.email);
}

// The owner shares the section of the vehicle, passed in as s. The state is therefore written as
// UFProp: the vehicle already uses UF in that section, and the same key would mix the two values.
void EscreverProprietario(f::Escritor& w, const std::string& s, const Tprop& p) {
  w.S(s, "CNPJCPF", p.CNPJCPF);
  w.S(s, "RNTRC", p.RNTRC);
  w.S(s, "xNome", p.xNome);
  w.S(s, "IE", p.IE);
  w.S(s, "UFProp", p.UF);
  w.S(s, "tpProp", TpPropToStr(p.tpProp));
}

// Puts out the ANTT data, the tractor, its drivers, the trailers and the road seals, taking RNTRC
// and the toll vouchers from infANTT rather than from the outer fields of Trodo.
void EscreverRodo(f::Escritor& w, const Trodo& r) {
  w.S("Rodo", "codAgPorto", r.codAgPorto);
  const TinfANTT& a = r.infANTT;
  w.S("infANTT", "RNTRC", a.RNTRC);
  for (int i = 0; i < a.infCIOT.Count(); ++i) {
    const std::string s = "infCIOT" + Num(i + 1, 3);
    w.S(s, "CIOT", a.infCIOT[i].CIOT);
    w.S(s, "CNPJCPF", a.infCIOT[i].CNPJCPF);
  }
  w.S("valePed", "categCombVeic", CategCombVeicToStr(a.valePed.categCombVeic));
  for (int i = 0; i < a.valePed.disp.Count(); ++i) {
    // Each voucher gets its own numbered section, while the vehicle category stays once in
    // valePed. LerRodo prefers this name and also accepts valePed001 for the same item.
    const std::string s = "disp" + Num(i + 1, 3);
    const TdispCollectionItem& d = a.valePed.disp[i];
    w.S(s, "CNPJForn", d.CNPJForn);
    w.S(s, "CNPJPg", d.CNPJPg);
    w.S(s, "nCompra", d.nCompra);
    w.C(s, "vValePed", d.vValePed);
    w.S(s, "tpValePed", TpValePedToStr(d.tpValePed));
  }
  for (int i = 0; i < a.infContratante.Count(); ++i) {
    const std::string s = "infContratante" + Num(i + 1, 3);
    const TinfContratanteCollectionItem& c = a.infContratante[i];
    w.S(s, "CNPJCPF", c.CNPJCPF);
    w.S(s, "idEstrangeiro", c.idEstrangeiro);
    w.S(s, "xNome", c.xNome);
    // Both or neither: a contract number with a zero value, or a value without a number, writes no
    // contract key at all.
    if (!c.infContrato.NroContrato.empty() && c.infContrato.vContratoGlobal != 0) {
      w.S(s, "NroContrato", c.infContrato.NroContrato);
      w.C(s, "vContratoGlobal", c.infContrato.vContratoGlobal);
    }
  }
  for (int i = 0; i < a.infPag.Count(); ++i) {
    // n is kept apart from s because the lists inside the payment build their names from it. The
    // third component of payment 2 goes to Comp002003, its first instalment to infPrazo002001 and
    // its bank data to infBanc002.
    const std::string n = Num(i + 1, 3), s = "infPag" + n;
    const TinfPagCollectionItem& p = a.infPag[i];
    w.S(s, "xNome", p.xNome);
    w.S(s, "idEstrangeiro", p.idEstrangeiro);
    w.S(s, "CNPJCPF", p.CNPJCPF);
    w.C(s, "vContrato", p.vContrato);
    w.S(s, "indAltoDesemp", IndAltoDesempToStr(p.indAltoDesemp));
    w.S(s, "indPag", TIndPagToStr(p.indPag));
    w.C(s, "vAdiant", p.vAdiant);
    w.S(s, "indAntecipaAdiant", TIndicadorToStr(p.indAntecipaAdiant));
    w.S(s, "tpAntecip", TpAntecipToStr(p.tpAntecip));
    for (int j = 0; j < p.Comp.Count(); ++j) {
      const std::string c = "Comp" + n + Num(j + 1, 3);
      w.S(c, "tpComp", TCompToStr(p.Comp[j].tpComp));
      w.C(c, "vComp", p.Comp[j].vComp);
      w.S(c, "xComp", p.Comp[j].xComp);
    }
    // Instalments go out whatever indPag holds, but LerPagamentos takes them back only when it is
    // ipPrazo.
    for (int j = 0; j < p.infPrazo.Count(); ++j) {
      const std::string c = "infPrazo" + n + Num(j + 1, 3);
      w.I(c, "nParcela", p.infPrazo[j].nParcela);
      w.Dt(c, "dVenc", p.infPrazo[j].dVenc, false);
      w.C(c, "vParcela", p.infPrazo[j].vParcela);
    }
    // The four ways of naming the account are written side by side. On reading they are
    // alternatives, with PIX ahead of CNPJIPEF and that ahead of bank and branch.
    const std::string b = "infBanc" + n;
    w.S(b, "PIX", p.infBanc.PIX);
    w.S(b, "CNPJIPEF", p.infBanc.CNPJIPEF);
    w.S(b, "codBanco", p.infBanc.codBanco);
    w.S(b, "codAgencia", p.infBanc.codAgencia);
  }
  const TveicTracao& v = r.veicTracao;
  // The plate decides whether there is a tractor. Without it neither the vehicle nor its owner is
  // written, which matches LerRodo, where an empty plate skips the same keys.
  if (!v.placa.empty()) {
    w.S("veicTracao", "cInt", v.cInt);
    w.S("veicTracao", "placa", v.placa);
    w.S("veicTracao", "RENAVAM", v.RENAVAM);
    w.I("veicTracao", "tara", v.tara);
    w.I("veicTracao", "capKG", v.capKG);
    w.I("veicTracao", "capM3", v.capM3);
    w.S("veicTracao", "tpRod", TpRodadoToStr(v.tpRod));
    w.S("veicTracao", "tpCar", TpCarroceriaToStr(v.tpCar));
    w.S("veicTracao", "UF", v.UF);
    EscreverProprietario(w, "veicTracao", v.prop);
  }
  // Outside the plate test on purpose of the format: drivers have sections of their own and are
  // written even when the tractor is not.
  for (int i = 0; i < v.condutor.Count(); ++i) {
    const std::string s = "moto" + Num(i + 1, 3);
    w.S(s, "CPF", v.condutor[i].CPF);
    w.S(s, "xNome", v.condutor[i].xNome);
  }
  for (int i = 0; i < r.veicReboque.Count(); ++i) {
    // Trailers are numbered with two digits, reboque01, unlike the drivers and seals around them
    // with three. The loop in LerRodo uses the same width.
    const std::string s = "reboque" + Num(i + 1, 2);
    const TveicReboqueCollectionItem& b = r.veicReboque[i];
    w.S(s, "cInt", b.cInt);
    w.S(s, "placa", b.placa);
    w.S(s, "RENAVAM", b.RENAVAM);
    w.I(s, "tara", b.tara);
    w.I(s, "capKG", b.capKG);
    w.I(s, "capM3", b.capM3);
    w.S(s, "tpCar", TpCarroceriaToStr(b.tpCar));
    w.S(s, "UF", b.UF);
    EscreverProprietario(w, s, b.prop);
  }
  for (int i = 0; i < r.lacRodo.Count(); ++i) w.S("lacRodo" + Num(i + 1, 3), "nLacre", r.lacRodo[i].nLacre);
}

// The reader opens this group on nac alone, so flight data written with an empty nac is not loaded
// again.
void EscreverAereo(f::Escritor& w, const Taereo& a) {
  w.S("aereo", "nac", a.nac);
  w.S("aereo", "matr", a.matr);
  w.S("aereo", "nVoo", a.nVoo);
  w.S("aereo", "cAerEmb", a.cAerEmb);
  w.S("aereo", "cAerDes", a.cAerDes);
  w.Dt("aereo", "dVoo", a.dVoo, false);
}

// Writes the vessel, then its five lists. LerOutrosModais takes the group back only when
// CNPJAgeNav or irin is filled.
void EscreverAquav(f::Escritor& w, const Taquav& a) {
  w.S("aquav", "CNPJAgeNav", a.CNPJAgeNav);
  w.S("aquav", "irin", a.irin);
  w.S("aquav", "tpEmb", a.tpEmb);
  w.S("aquav", "cEmbar", a.cEmbar);
  w.S("aquav", "xEmbar", a.xEmbar);
  // The key is shorter than the field: nViagem travels as nViag, and the reader asks for that same
  // name.
  w.S("aquav", "nViag", a.nViagem);
  w.S("aquav", "cPrtEmb", a.cPrtEmb);
  w.S("aquav", "cPrtDest", a.cPrtDest);
  w.S("aquav", "prtTrans", a.prtTrans);
  w.S("aquav", "tpNav", TpNavegacaoToStr(a.tpNav));
  for (int i = 0; i < a.infTermCarreg.Count(); ++i) {
    // Terminals use a single digit, infTermCarreg1, combined vessels two and empty units three.
    // The matching read loops pass the same width to both Num and Maximo, so a change of width has
    // to be made in all of those places.
    const std::string s = "infTermCarreg" + Num(i + 1, 1);
    w.S(s, "cTermCarreg", a.infTermCarreg[i].cTermCarreg);
    w.S(s, "xTermCarreg", a.infTermCarreg[i].xTermCarreg);
  }
  for (int i = 0; i < a.infTermDescarreg.Count(); ++i) {
    const std::string s = "infTermDescarreg" + Num(i + 1, 1);
    w.S(s, "cTermDescarreg", a.infTermDescarreg[i].cTermDescarreg);
    w.S(s, "xTermDescarreg", a.infTermDescarreg[i].xTermDescarreg);
  }
  for (int i = 0; i < a.infEmbComb.Count(); ++i) {
    const std::string s = "infEmbComb" + Num(i + 1, 2);
    w.S(s, "cEmbComb", a.infEmbComb[i].cEmbComb);
    w.S(s, "xBalsa", a.infEmbComb[i].xBalsa);
  }
  for (int i = 0; i < a.infUnidCargaVazia.Count(); ++i) {
    const std::string s = "infUnidCargaVazia" + Num(i + 1, 3);
    w.S(s, "idUnidCargaVazia", a.infUnidCargaVazia[i].idUnidCargaVazia);
    w.S(s, "tpUnidCargaVazia", UnidCargaToStr(a.infUnidCargaVazia[i].tpUnidCargaVazia));
  }
  for (int i = 0; i < a.infUnidTranspVazia.Count(); ++i) {
    const std::string s = "infUnidTranspVazia" + Num(i + 1, 3);
    w.S(s, "idUnidTranspVazia", a.infUnidTranspVazia[i].idUnidTranspVazia);
    w.S(s, "tpUnidTranspVazia", UnidTranspToStr(a.infUnidTranspVazia[i].tpUnidTranspVazia));
  }
}

// xPref is what makes the reader accept this group, and serie is what makes it accept each wagon;
// the remaining keys do not start anything on their own.
void EscreverFerrov(f::Escritor& w, const Tferrov& fe) {
  w.S("ferrov", "xPref", fe.xPref);
  w.Dt("ferrov", "dhTrem", fe.dhTrem, false);
  w.S("ferrov", "xOri", fe.xOri);
  w.S("ferrov", "xDest", fe.xDest);
  w.I("ferrov", "qVag", fe.qVag);
  for (int i = 0; i < fe.vag.Count(); ++i) {
    const std::string s = "vag" + Num(i + 1, 3);
    const TvagCollectionItem& v = fe.vag[i];
    w.S(s, "serie", v.serie);
    w.I(s, "nVag", v.nVag);
    w.I(s, "nSeq", v.nSeq);
    w.D(s, "TU", v.TU);
    w.D(s, "pesoBC", v.pesoBC);
    w.D(s, "pesoR", v.pesoR);
    w.S(s, "tpVag", v.tpVag);
  }
}

// The dangerous goods and transport units of a document at `pos` ("nnnmmm"), under its kind.
void EscreverCarga(f::Escritor& w, const char* tipo, const std::string& pos, const TPeriCTeCollection& peri,
                   const TinfUnidTranspCTeCollection& unidades, const TinfEntregaParcial* parcial) {
  // Positions have a fixed width, so they can be joined without a separator and still be told
  // apart. For the second document of municipality 1, pos is "001002", and its third dangerous
  // good as a CT-e goes to periCTe001002003.
  for (int k = 0; k < peri.Count(); ++k) {
    const std::string s = std::string("peri") + tipo + pos + Num(k + 1, 3);
    w.S(s, "nONU", peri[k].nONU);
    w.S(s, "xNomeAE", peri[k].xNomeAE);
    w.S(s, "xClaRisco", peri[k].xClaRisco);
    w.S(s, "grEmb", peri[k].grEmb);
    w.S(s, "qTotProd", peri[k].qTotProd);
    w.S(s, "qVolTipo", peri[k].qVolTipo);
  }
  // Only the CT-e caller passes a pointer; the others pass nullptr. That is why this section name
  // carries no kind: no other document can claim the same name.
  if (parcial) {
    w.D("infEntregaParcial" + pos, "qtdTotal", parcial->qtdTotal);
    w.D("infEntregaParcial" + pos, "qtdParcial", parcial->qtdParcial);
  }
  for (int k = 0; k < unidades.Count(); ++k) {
    // pu extends the position by the transport unit, and pc below extends it again by the cargo
    // unit. With pos "001002", the first unit is "001002001", its second cargo unit
    // "001002001002", and the first seal of that one ends in "001002001002001".
    const std::string pu = pos + Num(k + 1, 3), s = std::string("infUnidTransp") + tipo + pu;
    const TinfUnidTranspCollectionItem& u = unidades[k];
    w.S(s, "idUnidTransp", u.idUnidTransp);
    w.D(s, "qtdRat", u.qtdRat);
    w.S(s, "tpUnidTransp", UnidTranspToStr(u.tpUnidTransp));
    for (int q = 0; q < u.lacUnidTransp.Count(); ++q)
      w.S(std::string("lacUnidTransp") + tipo + pu + Num(q + 1, 3), "nLacre", u.lacUnidTransp[q].nLacre);
    for (int q = 0; q < u.infUnidCarga.Count(); ++q) {
      const std::string pc = pu + Num(q + 1, 3), c = std::string("infUnidCarga") + tipo + pc;
      const TinfUnidCargaCollectionItem& uc = u.infUnidCarga[q];
      w.S(c, "idUnidCarga", uc.idUnidCarga);
      w.D(c, "qtdRat", uc.qtdRat);
      w.S(c, "tpUnidCarga", UnidCargaToStr(uc.tpUnidCarga));
      for (int p = 0; p < uc.lacUnidCarga.Count(); ++p)
        w.S(std::string("lacUnidCarga") + tipo + pc + Num(p + 1, 3), "nLacre", uc.lacUnidCarga[p].nLacre);
    }
  }
}

// Walks the municipalities and, inside each, the CT-e, NF-e and MDF-e lists. Numbering restarts
// for each list, so infCTe001001 and infNFe001001 can both exist; the kind in the name keeps them
// and their cargo apart.
void EscreverDocumentos(f::Escritor& w, const TinfDoc& d) {
  for (int i = 0; i < d.infMunDescarga.Count(); ++i) {
    const TinfMunDescargaCollectionItem& m = d.infMunDescarga[i];
    const std::string n = Num(i + 1, 3);
    w.I("DESC" + n, "cMunDescarga", m.cMunDescarga);
    w.S("DESC" + n, "xMunDescarga", m.xMunDescarga);
    for (int j = 0; j < m.infCTe.Count(); ++j) {
      const std::string pos = n + Num(j + 1, 3), s = "infCTe" + pos;
      w.S(s, "chCTe", m.infCTe[j].chCTe);
      w.S(s, "SegCodBarra", m.infCTe[j].SegCodBarra);
      w.S(s, "indReentrega", m.infCTe[j].indReentrega);
      EscreverCarga(w, kCTe, pos, m.infCTe[j].peri, m.infCTe[j].infUnidTransp, &m.infCTe[j].infEntregaParcial);
    }
    for (int j = 0; j < m.infNFe.Count(); ++j) {
      const std::string pos = n + Num(j + 1, 3), s = "infNFe" + pos;
      w.S(s, "chNFe", m.infNFe[j].chNFe);
      w.S(s, "SegCodBarra", m.infNFe[j].SegCodBarra);
      w.S(s, "indReentrega", m.infNFe[j].indReentrega);
      EscreverCarga(w, kNFe, pos, m.infNFe[j].peri, m.infNFe[j].infUnidTransp, nullptr);
    }
    for (int j = 0; j < m.infMDFeTransp.Count(); ++j) {
      const std::string pos = n + Num(j + 1, 3), s = "infMDFeTransp" + pos;
      w.S(s, "chMDFe", m.infMDFeTransp[j].chMDFe);
      w.S(s, "indReentrega", m.infMDFeTransp[j].indReentrega);
      EscreverCarga(w, kMDFe, pos, m.infMDFeTransp[j].peri, m.infMDFeTransp[j].infUnidTransp, nullptr);
    }
  }
}

// Serves loading and unloading alike, told apart by the section name the caller gives.
void EscreverLocal(f::Escritor& w, const std::string& s, const TinfLocal& l) {
  w.I(s, "CEP", l.CEP);
  w.D(s, "latitude", l.latitude);
  w.D(s, "longitude", l.longitude);
}

void EscreverFechamento(f::Escritor& w, const TMDFe& m) {
  for (int i = 0; i < m.seg.Count(); ++i) {
    const std::string n = Num(i + 1, 3), s = "seg" + n;
    const TSegCollectionItem& g = m.seg[i];
    w.S(s, "respSeg", RspSegMDFeToStr(g.respSeg));
    w.S(s, "CNPJCPF", g.CNPJCPF);
    w.S(s, "xSeg", g.xSeg);
    w.S(s, "CNPJ", g.CNPJ);
    w.S(s, "nApol", g.nApol);
    // The endorsement number joins the insurance and its own position: the second one of seg001 is
    // aver001002. LerFechamento relies on this name, since aver001001 alone is enough for it to
    // accept seg001.
    for (int j = 0; j < g.aver.Count(); ++j) w.S("aver" + n + Num(j + 1, 3), "nAver", g.aver[j].nAver);
  }
  w.S("prodPred", "tpCarga", TCargaToStr(m.prodPred.tpCarga));
  w.S("prodPred", "xProd", m.prodPred.xProd);
  w.S("prodPred", "cEAN", m.prodPred.cEAN);
  w.S("prodPred", "NCM", m.prodPred.NCM);
  EscreverLocal(w, "infLocalCarrega", m.prodPred.infLocalCarrega);
  EscreverLocal(w, "infLocalDescarrega", m.prodPred.infLocalDescarrega);
  w.I("tot", "qCTe", m.tot.qCTe);
  w.I("tot", "qNFe", m.tot.qNFe);
  w.I("tot", "qMDFe", m.tot.qMDFe);
  w.C("tot", "vCarga", m.tot.vCarga);
  w.D("tot", "qCarga", m.tot.qCarga);
  w.S("tot", "cUnid", UnidMedToStr(m.tot.cUnid));
  for (int i = 0; i < m.lacres.Count(); ++i) w.S("lacres" + Num(i + 1, 3), "nLacre", m.lacres[i].nLacre);
  // Two digits here, while the seals above have three. The reader tries this width first and then
  // three digits.
  for (int i = 0; i < m.autXML.Count(); ++i) w.S("autXML" + Num(i + 1, 2), "CNPJCPF", m.autXML[i].CNPJCPF);
  w.S("infAdic", "infAdFisco", m.infAdic.infAdFisco);
  w.S("infAdic", "infCpl", m.infAdic.infCpl);
  w.S("infRespTec", "CNPJ", m.infRespTec.CNPJ);
  w.S("infRespTec", "xContato", m.infRespTec.xContato);
  w.S("infRespTec", "email", m.infRespTec.email);
  w.S("infRespTec", "fone", m.infRespTec.fone);
  // The authority's answer goes out but is not read back: LerIni has no step for this section, so
  // a manifest loaded from INI keeps the procMDFe it had before.
  const mdfe::TProcMDFe& p = m.procMDFe;
  w.S("procMDFe", "tpAmb", TpAmbToStr(p.tpAmb));
  w.S("procMDFe", "verAplic", p.verAplic);
  w.S("procMDFe", "chMDFe", p.chMDFe);
  w.Dt("procMDFe", "dhRecbto", p.dhRecbto, true);
  w.S("procMDFe", "nProt", p.nProt);
  w.S("procMDFe", "digVal", p.digVal);
  w.I("procMDFe", "cStat", p.cStat);
  w.S("procMDFe", "xMotivo", p.xMotivo);
}

// ---- Reading --------------------------------------------------------------------------------

// The trigger of a list item: its key present and not "FIM" (`vazioPara`: nor empty).
bool Gatilho(const f::Leitor& r, const std::string& s, const char* k, bool vazioPara = false) {
  // "FIM" is the default for a missing key, so absence and a literal "FIM" both end the list. A
  // key that is present but empty still starts an item, unless vazioPara is true: "chCTe=" creates
  // an empty CT-e, while "UFPer=" stops the route.
  const std::string v = r.S(s, k, "FIM");
  return v != "FIM" && !(vazioPara && v.empty());
}

void LerIde(const f::Leitor& r, TMDFe& m, TConfiguracoesMDFe& conf) {
  // GerarIni writes no infMDFe section, so text it produced takes the version from the
  // configuration passed to LerIni, not from the manifest it was made of.
  m.infMDFe.versao =
      r.D("infMDFe", {"versao"}, VersaoMDFeToDbl(conf.Geral().VersaoDF));
  TIde& i = m.Ide;
  i.tpEmit = Cod(StrToTpEmitente, r.S("ide", "tpEmit", "1"));
  i.modelo = r.S("ide", "mod", "58");
  i.serie = r.I("ide", {"serie"}, 1);
  i.nMDF = r.I("ide", {"nMDF"}, 0);
  i.cMDF = r.I("ide", {"cMDF"}, 0);
  i.modal = Cod(StrToModal, r.S("ide", "modal", "1"));
  i.dhEmi = r.Dt("ide", {"dhEmi"});
  // The configured emission form is turned into its code to serve as the default text, so a given
  // key and a missing one go through the same conversion.
  i.tpEmis = Cod(StrToTpEmis, r.S("ide", "tpEmis", TpEmisToStr(conf.Geral().FormaEmissao)));
  i.procEmi = Cod(StrToprocEmi, r.S("ide", "procEmi", "0"));
  i.verProc = r.S("ide", "verProc", "MotorMDFe");
  i.UFIni = r.S("ide", "UFIni");
  i.UFFim = r.S("ide", "UFFim");
  i.tpTransp = Cod(StrToTransportador, r.S("ide", "tpTransp", "1"));
  for (int k = 1; k <= f::Maximo(3); ++k) {
    const std::string s = "CARR" + Num(k, 3);
    // The name starts the item, not the code: a section with cMunCarrega but no xMunCarrega ends
    // the list. The loop also ends at the first gap, so with CARR001 and CARR003 present and
    // CARR002 absent, only the first is loaded.
    if (!Gatilho(r, s, "xMunCarrega", true)) break;
    auto& c = i.infMunCarrega.New();
    c.cMunCarrega = r.I(s, {"cMunCarrega"}, 0);
    c.xMunCarrega = r.S(s, "xMunCarrega");
  }
  for (int k = 1; k <= f::Maximo(3); ++k) {
    const std::string s = "PERC" + Num(k, 3);
    if (!Gatilho(r, s, "UFPer", true)) break;
    i.infPercurso.New().UFPer = r.S(s, "UFPer");
  }
  i.dhIniViagem = r.Dt("ide", {"dhIniViagem"});
  i.indCanalVerde = Cod(StrToTIndicador, r.S("ide", "indCanalVerde", "0"));
  i.indCarregaPosterior = Cod(StrToTIndicador, r.S("ide", "indCarregaPosterior", "0"));
  Temit& e = m.emit;
  // The inner read supplies the default of the outer one, so CNPJCPF wins when present and CNPJ is
  // used otherwise.
  e.CNPJCPF = r.S("emit", "CNPJCPF", r.S("emit", "CNPJ"));
  e.IE = r.S("emit", "IE");
  e.xNome = r.S("emit", "xNome");
  e.xFant = r.S("emit", "xFant");
  e.enderEmit.xLgr = r.S("emit", "xLgr");
  e.enderEmit.nro = r.S("emit", "nro");
  e.enderEmit.xCpl = r.S("emit", "xCpl");
  e.enderEmit.xBairro = r.S("emit", "xBairro");
  e.enderEmit.cMun = r.I("emit", {"cMun"}, 0);
  e.enderEmit.xMun = r.S("emit", "xMun");
  e.enderEmit.CEP = r.I("emit", {"CEP"}, 0);
  e.enderEmit.UF = r.S("emit", "UF");
  e.enderEmit.fone = r.S("emit", "fone");
  e.enderEmit.email = r.S("emit", "email");
  // This comes last because the default for cUF depends on the issuer's state, read just above. An
  // explicit cUF key wins over it, and a negative result, which marks a state without a code,
  // becomes 0.
  const int cuf = UFtoCUF(e.enderEmit.UF);
  i.cUF = r.I("ide", {"cUF"}, cuf < 0 ? 0 : cuf);
}

// Without a CNPJCPF the function returns before touching anything else, so p keeps its defaults.
// padraoIE is the registration to assume when the IE key is missing; it differs between the
// tractor and the trailers.
void LerProprietario(const f::Leitor& r, const std::string& s, Tprop& p, const std::string& padraoIE) {
  p.CNPJCPF = r.S(s, "CNPJCPF");
  if (p.CNPJCPF.empty()) return;
  p.RNTRC = r.S(s, "RNTRC");
  p.xNome = r.S(s, "xNome");
  p.IE = r.S(s, "IE", padraoIE);
  p.UF = r.S(s, "UFProp");
  p.tpProp = Cod(StrToTpProp, r.S(s, "tpProp", "0"));
}

// Called from LerRodo once the ANTT group has been accepted. The first payment section must exist,
// or the function returns at once and the list stays as it was.
void LerPagamentos(const f::Leitor& r, TinfANTT& a) {
  if (!r.Secao("infPag001")) return;
  for (int i = 1; i <= f::Maximo(3); ++i) {
    const std::string n = Num(i, 3), s = "infPag" + n;
    const std::string estrangeiro = r.S(s, "idEstrangeiro");
    // Reading stops only when both keys are missing: the foreign id is the default for CNPJCPF,
    // and "FIM" is the default for the foreign id. Either key alone, even empty, is enough to
    // start a payment.
    if (r.S(s, "CNPJCPF", r.S(s, "idEstrangeiro", "FIM")) == "FIM") break;
    TinfPagCollectionItem& p = a.infPag.New();
    p.xNome = r.S(s, "xNome");
    p.idEstrangeiro = estrangeiro;
    // A foreign id takes precedence: when it is filled, a CNPJCPF in the same section is ignored
    // and the field stays empty.
    if (estrangeiro.empty()) p.CNPJCPF = r.S(s, "CNPJCPF");
    p.vContrato = r.C(s, {"vContrato"});
    p.indAltoDesemp = Cod(StrToIndAltoDesemp, r.S(s, "indAltoDesemp"));
    // The struct starts at tiSim, so a missing indicator has to be set to tiNao explicitly. It
    // must follow the conversion above, which would otherwise overwrite it.
    if (r.S(s, "indAltoDesemp").empty()) p.indAltoDesemp = tiNao;
    p.indPag = Cod(StrToTIndPag, r.S(s, "indPag", "0"));
    p.vAdiant = r.C(s, {"vAdiant"});
    p.indAntecipaAdiant = Cod(StrToTIndicador, r.S(s, "indAntecipaAdiant", "0"));
    p.tpAntecip = r.S(s, "tpAntecip").empty() ? taNenhum : Cod(StrToTpAntecip, r.S(s, "tpAntecip"));
    for (int j = 1; j <= f::Maximo(3); ++j) {
      const std::string c = "Comp" + n + Num(j, 3);
      if (!Gatilho(r, c, "vComp")) break;
      TCompCollectionItem& comp = p.Comp.New();
      comp.tpComp = Cod(StrToTComp, r.S(c, "tpComp", "01"));
      comp.vComp = r.C(c, {"vComp"});
      comp.xComp = r.S(c, "xComp");
    }
    // Depends on indPag having been read already. For a cash payment, infPrazo sections in the
    // text are passed over and the list stays empty.
    if (p.indPag == ipPrazo)
      for (int j = 1; j <= f::Maximo(3); ++j) {
        const std::string c = "infPrazo" + n + Num(j, 3);
        if (!Gatilho(r, c, "vParcela")) break;
        TInfPrazoCollectionItem& prazo = p.infPrazo.New();
        prazo.nParcela = r.I(c, {"nParcela"}, 1);
        prazo.dVenc = r.Dt(c, {"dVenc"});
        prazo.vParcela = r.C(c, {"vParcela"});
      }
    const std::string b = "infBanc" + n;
    if (r.Secao(b)) {
      // One way of naming the account is kept. With PIX filled, CNPJIPEF, codBanco and codAgencia
      // are not read even if present; with PIX empty and CNPJIPEF filled, bank and branch are left
      // out.
      p.infBanc.PIX = r.S(b, "PIX");
      if (p.infBanc.PIX.empty()) p.infBanc.CNPJIPEF = r.S(b, "CNPJIPEF");
      if (p.infBanc.PIX.empty() && p.infBanc.CNPJIPEF.empty()) {
        p.infBanc.codBanco = r.S(b, "codBanco");
        p.infBanc.codAgencia = r.S(b, "codAgencia");
      }
    }
  }
}

void LerRodo(const f::Leitor& r, Trodo& rodo) {
  rodo.codAgPorto = r.S("Rodo", "codAgPorto");
  TinfANTT& a = rodo.infANTT;
  const std::string rntrc = r.S("infANTT", "RNTRC");
  // Any one of these opens the whole ANTT block, which also holds the vouchers and the payments. A
  // text with infPag001 but no RNTRC and none of the three sections loads no payment.
  if (!rntrc.empty() || r.Secao("infCIOT001") || r.Secao("valePed001") || r.Secao("infContratante001")) {
    a.RNTRC = rntrc;
    for (int i = 1; i <= f::Maximo(3); ++i) {
      const std::string s = "infCIOT" + Num(i, 3);
      // The payer's CNPJCPF starts the item, not the CIOT number, so a section carrying CIOT alone
      // ends the list.
      if (!Gatilho(r, s, "CNPJCPF")) break;
      TinfCIOTCollectionItem& c = a.infCIOT.New();
      c.CIOT = r.S(s, "CIOT");
      c.CNPJCPF = r.S(s, "CNPJCPF");
    }
    const std::string categ = r.S("valePed", "categCombVeic");
    a.valePed.categCombVeic = categ.empty() ? tcNenhum : Cod(StrToCategCombVeic, categ);
    for (int i = 1; i <= f::Maximo(3); ++i) {
      // The name is chosen again for each number, so disp001 and valePed002 in the same text give
      // two vouchers.
      const std::string s = r.Nome("disp" + Num(i, 3), "valePed" + Num(i, 3));
      if (!Gatilho(r, s, "CNPJForn")) break;
      TdispCollectionItem& d = a.valePed.disp.New();
      d.CNPJForn = r.S(s, "CNPJForn");
      d.CNPJPg = r.S(s, "CNPJPg");
      d.nCompra = r.S(s, "nCompra");
      d.vValePed = r.C(s, {"vValePed"});
      const std::string tp = r.S(s, "tpValePed");
      d.tpValePed = tp.empty() ? tvpNenhum : Cod(StrToTpValePed, tp);
    }
    for (int i = 1; i <= f::Maximo(3); ++i) {
      const std::string s = "infContratante" + Num(i, 3);
      // The same either-or rule as for payments, but here both identifiers are stored when both
      // are given.
      if (r.S(s, "CNPJCPF", r.S(s, "idEstrangeiro", "FIM")) == "FIM") break;
      TinfContratanteCollectionItem& c = a.infContratante.New();
      c.CNPJCPF = r.S(s, "CNPJCPF");
      c.idEstrangeiro = r.S(s, "idEstrangeiro");
      c.xNome = r.S(s, "xNome");
      c.infContrato.NroContrato = r.S(s, "NroContrato");
      c.infContrato.vContratoGlobal = r.C(s, {"vContratoGlobal"});
    }
    LerPagamentos(r, a);
  }
  TveicTracao& v = rodo.veicTracao;
  // A tractor without a plate is not loaded. v is still used below, since drivers are read whether
  // or not this block ran.
  if (!r.S("veicTracao", "placa").empty()) {
    v.cInt = r.S("veicTracao", "cInt");
    v.placa = r.S("veicTracao", "placa");
    v.RENAVAM = r.S("veicTracao", "RENAVAM");
    v.tara = r.I("veicTracao", {"tara"}, 0);
    v.capKG = r.I("veicTracao", {"capKG"}, 0);
    v.capM3 = r.I("veicTracao", {"capM3"}, 0);
    v.tpRod = Cod(StrToTpRodado, r.S("veicTracao", "tpRod", "01"));
    v.tpCar = Cod(StrToTpCarroceria, r.S("veicTracao", "tpCar", "00"));
    v.UF = r.S("veicTracao", "UF");
    // A tractor owner without an IE key is taken as "ISENTO"; for the trailers further down the
    // default is empty text.
    LerProprietario(r, "veicTracao", v.prop, "ISENTO");
  }
  for (int i = 1; i <= f::Maximo(3); ++i) {
    const std::string s = "moto" + Num(i, 3);
    if (!Gatilho(r, s, "xNome")) break;
    TcondutorCollectionItem& c = v.condutor.New();
    c.CPF = r.S(s, "CPF");
    c.xNome = r.S(s, "xNome");
  }
  for (int i = 1; i <= f::Maximo(2); ++i) {
    const std::string s = "reboque" + Num(i, 2);
    if (!Gatilho(r, s, "placa")) break;
    TveicReboqueCollectionItem& b = rodo.veicReboque.New();
    b.cInt = r.S(s, "cInt");
    b.placa = r.S(s, "placa");
    b.RENAVAM = r.S(s, "RENAVAM");
    b.tara = r.I(s, {"tara"}, 0);
    b.capKG = r.I(s, {"capKG"}, 0);
    b.capM3 = r.I(s, {"capM3"}, 0);
    b.tpCar = Cod(StrToTpCarroceria, r.S(s, "tpCar", "00"));
    b.UF = r.S(s, "UF");
    LerProprietario(r, s, b.prop, "");
  }
  for (int i = 1; i <= f::Maximo(3); ++i) {
    const std::string s = "lacRodo" + Num(i, 3);
    if (!Gatilho(r, s, "nLacre")) break;
    rodo.lacRodo.New().nLacre = r.S(s, "nLacre");
  }
}

// Tries air, water and rail in turn without looking at Ide.modal. Each group opens on its own key,
// so text holding more than one group fills more than one, and a group whose key is empty keeps
// its defaults.
void LerOutrosModais(const f::Leitor& r, TMDFe& m) {
  if (const std::string nac = r.S("aereo", "nac"); !nac.empty()) {
    m.aereo.nac = nac;
    m.aereo.matr = r.S("aereo", "matr");
    m.aereo.nVoo = r.S("aereo", "nVoo");
    m.aereo.cAerEmb = r.S("aereo", "cAerEmb");
    m.aereo.cAerDes = r.S("aereo", "cAerDes");
    m.aereo.dVoo = r.Dt("aereo", {"dVoo"});
  }
  Taquav& a = m.aquav;
  // Either identifier opens the group, so a vessel known by irin alone is still loaded.
  if (!r.S("aquav", "CNPJAgeNav").empty() || !r.S("aquav", "irin").empty()) {
    a.CNPJAgeNav = r.S("aquav", "CNPJAgeNav");
    a.irin = r.S("aquav", "irin");
    a.tpEmb = r.S("aquav", "tpEmb");
    a.cEmbar = r.S("aquav", "cEmbar");
    a.xEmbar = r.S("aquav", "xEmbar");
    a.nViagem = r.S("aquav", "nViag");
    a.cPrtEmb = r.S("aquav", "cPrtEmb");
    a.cPrtDest = r.S("aquav", "cPrtDest");
    a.prtTrans = r.S("aquav", "prtTrans");
    a.tpNav = Cod(StrToTpNavegacao, r.S("aquav", "tpNav", "0"));
    for (int i = 1; i <= f::Maximo(1); ++i) {
      const std::string s = "infTermCarreg" + Num(i, 1);
      if (!Gatilho(r, s, "cTermCarreg")) break;
      // New() adds the item before its fields are read, so the trigger must be tested first;
      // otherwise each list would end with an empty item.
      auto& t = a.infTermCarreg.New();
      t.cTermCarreg = r.S(s, "cTermCarreg");
      t.xTermCarreg = r.S(s, "xTermCarreg");
    }
    for (int i = 1; i <= f::Maximo(1); ++i) {
      const std::string s = "infTermDescarreg" + Num(i, 1);
      if (!Gatilho(r, s, "cTermDescarreg")) break;
      auto& t = a.infTermDescarreg.New();
      t.cTermDescarreg = r.S(s, "cTermDescarreg");
      t.xTermDescarreg = r.S(s, "xTermDescarreg");
    }
    for (int i = 1; i <= f::Maximo(2); ++i) {
      const std::string s = "infEmbComb" + Num(i, 2);
      if (!Gatilho(r, s, "cEmbComb")) break;
      auto& e = a.infEmbComb.New();
      e.cEmbComb = r.S(s, "cEmbComb");
      e.xBalsa = r.S(s, "xBalsa");
    }
    for (int i = 1; i <= f::Maximo(3); ++i) {
      const std::string s = "infUnidCargaVazia" + Num(i, 3);
      if (!Gatilho(r, s, "idUnidCargaVazia")) break;
      auto& u = a.infUnidCargaVazia.New();
      u.idUnidCargaVazia = r.S(s, "idUnidCargaVazia");
      u.tpUnidCargaVazia = Cod(StrToUnidCarga, r.S(s, "tpUnidCargaVazia", "1"));
    }
    for (int i = 1; i <= f::Maximo(3); ++i) {
      const std::string s = "infUnidTranspVazia" + Num(i, 3);
      if (!Gatilho(r, s, "idUnidTranspVazia")) break;
      auto& u = a.infUnidTranspVazia.New();
      u.idUnidTranspVazia = r.S(s, "idUnidTranspVazia");
      u.tpUnidTranspVazia = Cod(StrToUnidTransp, r.S(s, "tpUnidTranspVazia", "1"));
    }
  }
  Tferrov& fe = m.ferrov;
  if (const std::string pref = r.S("ferrov", "xPref"); !pref.empty()) {
    fe.xPref = pref;
    fe.dhTrem = r.Dt("ferrov", {"dhTrem"});
    fe.xOri = r.S("ferrov", "xOri");
    fe.xDest = r.S("ferrov", "xDest");
    fe.qVag = r.I("ferrov", {"qVag"}, 0);
    for (int i = 1; i <= f::Maximo(3); ++i) {
      const std::string s = "vag" + Num(i, 3);
      if (!Gatilho(r, s, "serie")) break;
      TvagCollectionItem& v = fe.vag.New();
      v.serie = r.S(s, "serie");
      v.nVag = r.I(s, {"nVag"}, 0);
      v.nSeq = r.I(s, {"nSeq"}, 0);
      v.TU = r.D(s, {"TU"});
      v.pesoBC = r.D(s, {"pesoBC"});
      v.pesoR = r.D(s, {"pesoR"});
      v.tpVag = r.S(s, "tpVag");
    }
  }
}

// The section of a document's group: the one named after the kind, else the older one without.
std::string Secao(const f::Leitor& r, const std::string& grupo, const char* tipo, const std::string& pos) {
  // Chooses one section at a time. For the first dangerous good of CT-e 001001 it asks for
  // periCTe001001001 and falls back to peri001001001, so both namings can occur in the same text.
  return r.Nome(grupo + tipo + pos, grupo + pos);
}

// Mirror of EscreverCarga for the dangerous goods and the units, appending to the lists of the
// document just created. Partial delivery is not handled here, because LerDocumentos reads it for
// CT-e items itself.
void LerCarga(const f::Leitor& r, const char* tipo, const std::string& pos, TPeriCTeCollection& peri,
              TinfUnidTranspCTeCollection& unidades) {
  for (int k = 1; k <= f::Maximo(3); ++k) {
    const std::string s = Secao(r, "peri", tipo, pos + Num(k, 3));
    if (!Gatilho(r, s, "nONU")) break;
    TPeriCollectionItem& p = peri.New();
    p.nONU = r.S(s, "nONU");
    p.xNomeAE = r.S(s, "xNomeAE");
    p.xClaRisco = r.S(s, "xClaRisco");
    p.grEmb = r.S(s, "grEmb");
    p.qTotProd = r.S(s, "qTotProd");
    p.qVolTipo = r.S(s, "qVolTipo");
  }
  for (int k = 1; k <= f::Maximo(3); ++k) {
    // pu is kept without the prefix and kind because the seals and cargo units below extend it.
    // Building their names from s would put the unit's prefix inside them, and no section would
    // match.
    const std::string pu = pos + Num(k, 3), s = Secao(r, "infUnidTransp", tipo, pu);
    if (!Gatilho(r, s, "idUnidTransp")) break;
    TinfUnidTranspCollectionItem& u = unidades.New();
    u.idUnidTransp = r.S(s, "idUnidTransp");
    u.qtdRat = r.D(s, {"qtdRat"});
    u.tpUnidTransp = Cod(StrToUnidTransp, r.S(s, "tpUnidTransp", "1"));
    for (int q = 1; q <= f::Maximo(3); ++q) {
      const std::string l = Secao(r, "lacUnidTransp", tipo, pu + Num(q, 3));
      if (!Gatilho(r, l, "nLacre")) break;
      u.lacUnidTransp.New().nLacre = r.S(l, "nLacre");
    }
    for (int q = 1; q <= f::Maximo(3); ++q) {
      const std::string pc = pu + Num(q, 3), c = Secao(r, "infUnidCarga", tipo, pc);
      if (!Gatilho(r, c, "idUnidCarga")) break;
      TinfUnidCargaCollectionItem& uc = u.infUnidCarga.New();
      uc.idUnidCarga = r.S(c, "idUnidCarga");
      uc.qtdRat = r.D(c, {"qtdRat"});
      uc.tpUnidCarga = Cod(StrToUnidCarga, r.S(c, "tpUnidCarga", "1"));
      for (int p = 1; p <= f::Maximo(3); ++p) {
        const std::string l = Secao(r, "lacUnidCarga", tipo, pc + Num(p, 3));
        if (!Gatilho(r, l, "nLacre")) break;
        uc.lacUnidCarga.New().nLacre = r.S(l, "nLacre");
      }
    }
  }
}

void LerDocumentos(const f::Leitor& r, TinfDoc& d) {
  for (int i = 1; i <= f::Maximo(3); ++i) {
    const std::string n = Num(i, 3);
    // An empty municipality name ends the list here, and with it the documents of later
    // municipalities: those are reached only through their DESC section.
    if (!Gatilho(r, "DESC" + n, "xMunDescarga", true)) break;
    TinfMunDescargaCollectionItem& m = d.infMunDescarga.New();
    m.cMunDescarga = r.I("DESC" + n, {"cMunDescarga"}, 0);
    m.xMunDescarga = r.S("DESC" + n, "xMunDescarga");
    for (int j = 1; j <= f::Maximo(3); ++j) {
      const std::string pos = n + Num(j, 3), s = "infCTe" + pos;
      if (!Gatilho(r, s, "chCTe")) break;
      TinfCTeCollectionItem& c = m.infCTe.New();
      c.chCTe = r.S(s, "chCTe");
      c.SegCodBarra = r.S(s, "SegCodBarra");
      c.indReentrega = r.S(s, "indReentrega");
      LerCarga(r, kCTe, pos, c.peri, c.infUnidTransp);
      // The section name has no kind, as in the writer. When it is absent both quantities stay at
      // 0.
      if (r.Secao("infEntregaParcial" + pos)) {
        c.infEntregaParcial.qtdTotal = r.D("infEntregaParcial" + pos, {"qtdTotal"});
        c.infEntregaParcial.qtdParcial = r.D("infEntregaParcial" + pos, {"qtdParcial"});
      }
    }
    for (int j = 1; j <= f::Maximo(3); ++j) {
      const std::string pos = n + Num(j, 3), s = "infNFe" + pos;
      if (!Gatilho(r, s, "chNFe")) break;
      TinfNFeCollectionItem& c = m.infNFe.New();
      c.chNFe = r.S(s, "chNFe");
      c.SegCodBarra = r.S(s, "SegCodBarra");
      c.indReentrega = r.S(s, "indReentrega");
      LerCarga(r, kNFe, pos, c.peri, c.infUnidTransp);
    }
    for (int j = 1; j <= f::Maximo(3); ++j) {
      const std::string pos = n + Num(j, 3), s = "infMDFeTransp" + pos;
      if (!Gatilho(r, s, "chMDFe")) break;
      TinfMDFeTranspCollectionItem& c = m.infMDFeTransp.New();
      c.chMDFe = r.S(s, "chMDFe");
      c.indReentrega = r.S(s, "indReentrega");
      LerCarga(r, kMDFe, pos, c.peri, c.infUnidTransp);
    }
  }
}

// An absent section leaves the place as it was, with postal code and coordinates at 0 in a new
// manifest.
void LerLocal(const f::Leitor& r, const std::string& s, TinfLocal& l) {
  if (!r.Secao(s)) return;
  l.CEP = r.I(s, {"CEP"}, 0);
  l.latitude = r.D(s, {"latitude"});
  l.longitude = r.D(s, {"longitude"});
}

void LerFechamento(const f::Leitor& r, TMDFe& m) {
  for (int i = 1; i <= f::Maximo(3); ++i) {
    const std::string n = Num(i, 3), s = "seg" + n;
    // An insurance has no single trigger key. It counts as present when the insurer's name or the
    // policy is filled, or when its first endorsement section exists; respSeg or CNPJCPF alone do
    // not start one. With an empty seg002 but an aver002001, the second item is still created.
    if (r.S(s, "xSeg").empty() && r.S(s, "nApol").empty() && !r.Secao("aver" + n + "001")) break;
    TSegCollectionItem& g = m.seg.New();
    g.respSeg = Cod(StrToRspSegMDFe, r.S(s, "respSeg", "1"));
    g.CNPJCPF = r.S(s, "CNPJCPF");
    g.xSeg = r.S(s, "xSeg");
    g.CNPJ = r.S(s, "CNPJ");
    g.nApol = r.S(s, "nApol");
    for (int j = 1; j <= f::Maximo(3); ++j) {
      const std::string a = "aver" + n + Num(j, 3);
      if (!Gatilho(r, a, "nAver")) break;
      g.aver.New().nAver = r.S(a, "nAver");
    }
  }
  // Tested as a whole, so both places are read only when prodPred exists; an infLocalCarrega
  // section on its own is ignored.
  if (r.Secao("prodPred")) {
    m.prodPred.tpCarga = Cod(StrToTCarga, r.S("prodPred", "tpCarga", "01"));
    m.prodPred.xProd = r.S("prodPred", "xProd");
    m.prodPred.cEAN = r.S("prodPred", "cEAN");
    m.prodPred.NCM = r.S("prodPred", "NCM");
    LerLocal(r, "infLocalCarrega", m.prodPred.infLocalCarrega);
    LerLocal(r, "infLocalDescarrega", m.prodPred.infLocalDescarrega);
  }
  // The totals are taken from the text and not counted from the documents loaded before, so the
  // two can differ.
  m.tot.qCTe = r.I("tot", {"qCTe"}, 0);
  m.tot.qCT = r.I("tot", {"qCT"}, 0);
  m.tot.qNFe = r.I("tot", {"qNFe"}, 0);
  m.tot.qNF = r.I("tot", {"qNF"}, 0);
  m.tot.qMDFe = r.I("tot", {"qMDFe"}, 0);
  m.tot.vCarga = r.C("tot", {"vCarga"});
  m.tot.qCarga = r.D("tot", {"qCarga"});
  m.tot.cUnid = Cod(StrToUnidMed, r.S("tot", "cUnid", "01"));
  for (int i = 1; i <= f::Maximo(3); ++i) {
    const std::string s = "lacres" + Num(i, 3);
    if (!Gatilho(r, s, "nLacre")) break;
    m.lacres.New().nLacre = r.S(s, "nLacre");
  }
  for (int i = 1; i <= f::Maximo(3); ++i) {
    // Accepts autXML01 as written by EscreverFechamento, or else autXML001. The loop is bounded by
    // three digits to cover the longer form too.
    const std::string s = r.Nome("autXML" + Num(i, 2), "autXML" + Num(i, 3));
    if (!Gatilho(r, s, "CNPJCPF", true)) break;
    m.autXML.New().CNPJCPF = r.S(s, "CNPJCPF");
  }
  m.infAdic.infAdFisco = r.S("infAdic", "infAdFisco");
  m.infAdic.infCpl = r.S("infAdic", "infCpl");
  if (r.Secao("infRespTec")) {
    m.infRespTec.CNPJ = r.S("infRespTec", "CNPJ");
    m.infRespTec.xContato = r.S("infRespTec", "xContato");
    m.infRespTec.email = r.S("infRespTec", "email");
    m.infRespTec.fone = r.S("infRespTec", "fone");
  }
}

}  // namespace detail_inimdfe

using namespace detail_inimdfe;

// The key is checked before anything is written, so a manifest without a valid one raises
// EMDFeException and yields no partial text. The manifest itself is not changed.
std::string GerarIni(const pmdfeMDFe::TMDFe& MDFe) {
  if (!DFeUtil::ValidarChave(qv::text::CaracteresChave(MDFe.infMDFe.Id)))
    throw EMDFeException("MDFe Inconsistente para gerar INI. Chave Inválida.");
  f::Escritor w;
  EscreverIde(w, MDFe);
  // Only the group that matches modal goes out; data left in the other three is not written. An
  // unlisted value writes no transport group, and the rest of the text still follows.
  switch (MDFe.Ide.modal) {
    case moRodoviario: EscreverRodo(w, MDFe.rodo); break;
    case moAereo: EscreverAereo(w, MDFe.aereo); break;
    case moAquaviario: EscreverAquav(w, MDFe.aquav); break;
    case moFerroviario: EscreverFerrov(w, MDFe.ferrov); break;
    default: break;
  }
  EscreverDocumentos(w, MDFe.infDoc);
  EscreverFechamento(w, MDFe);
  // The shared INI class separates sections with a blank line; this format has none.
  std::string texto;
  // Empty lines are dropped and the others end in CR LF, the last one included, so sections follow
  // each other directly and the text closes with a line break.
  for (const std::string& linha : w.ini.GetStrings())
    if (!linha.empty()) texto += linha + "\r\n";
  return texto;
}

// Fills the caller's manifest in place. conf supplies the layout version and emission form when
// the text omits them. The access key is not restored: none of the steps sets infMDFe.Id, so
// GerarIni cannot be called on the result until a key has been assigned.
void LerIni(pmdfeMDFe::TMDFe& MDFe, const std::string& AIniString, TConfiguracoesMDFe& conf) {
  TMemIniFile ini;
  ini.SetText(f::TextoOuArquivo(AIniString));
  const f::Leitor r(ini);
  LerIde(r, MDFe, conf);
  LerRodo(r, MDFe.rodo);
  LerOutrosModais(r, MDFe);
  LerDocumentos(r, MDFe.infDoc);
  LerFechamento(r, MDFe);
}

}  // namespace mdfe::iniMDFe
