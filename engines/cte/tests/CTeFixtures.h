/*
 * Fills a TCTe in layers: PreencherComum writes identification, issuer and technical contact, the
 * model functions add route, parties, values and modal data, and a test then overwrites the fields
 * its case is about. Scalars are assigned and collection items appended with New(), while little
 * is cleared first, so start from a fresh document; a second call would duplicate components, keys
 * and units. Later layers replace earlier ones, which makes the order of calls matter.
 * PreencherIbsCbs goes on top of a document already filled, because its literals are derived from
 * the amounts of PreencherValores.
 */
#pragma once
// Documents of the fixture issuer (CNPJ 11222333000181, São Paulo) for the CT-e tests: one per
// model and modal, complete enough to validate against the official package.

#include "engines/cte/CTe.h"

#include <tuple>

namespace cte::teste {

namespace dc = dfeConversao;

inline Currency Cur(double v) { return Currency::FromDouble(v); }

// Number, district, CEP and country are the same for every address, so the Curitiba one carries
// the São Paulo CEP too. A caller that needs another country overwrites cPais afterwards, as the
// alerts case does. CEP is a number, so 01001000 is written without its leading zero, which would
// also turn the literal into octal.
inline void PreencherEndereco(TEndereco& e, std::string xLgr, int cMun, std::string xMun, std::string UF) {
  e.xLgr = std::move(xLgr);
  e.nro = "100";
  e.xBairro = "CENTRO";
  e.cMun = cMun;
  e.xMun = std::move(xMun);
  e.CEP = 1001000;
  e.UF = std::move(UF);
  e.cPais = 1058;
  e.xPais = "BRASIL";
}

// TEnderEmit is a type of its own, hence a separate function from PreencherEndereco. PreencherGTVe
// reuses it for the places of collection and delivery, so a change here reaches those as well as
// the issuer.
inline void PreencherEnderEmit(TEnderEmit& e) {
  e.xLgr = "RUA DAS FLORES";
  e.nro = "10";
  e.xBairro = "CENTRO";
  e.cMun = 3550308;
  e.xMun = "SAO PAULO";
  e.CEP = 1001000;
  e.UF = "SP";
  e.fone = "(11) 3333-4444";
}

// The identification and issuer every model shares: model `modelo`, layout `versao`, number 1.
inline void PreencherComum(TCTe& c, int modelo, double versao) {
  c.infCTe.versao = versao;
  TIde& i = c.ide;
  // The state code has to agree with cMunEnv, whose first two digits are also 35, and with UFEnv.
  i.cUF = 35;
  // A fixed code, together with the fixed issue date, series and number, keeps the access key
  // built from them identical from run to run.
  i.cCT = 40137057;
  // São Paulo to Curitiba: a service between states.
  i.CFOP = 6353;
  i.natOp = "PRESTACAO DE SERVICO DE TRANSPORTE";
  i.modelo = modelo;
  i.serie = 1;
  i.nCT = 1;
  i.dhEmi = dfe::EncodeDateTime(2024, 4, 10, 10, 30, 0);
  i.tpImp = dc::tiRetrato;
  i.tpEmis = dc::teNormal;
  i.tpAmb = dc::taHomologacao;
  // Normal type and road modal are defaults: PreencherGTVe and several cases replace tpCTe later,
  // and PreencherCTe replaces modal.
  i.tpCTe = tcNormal;
  i.procEmi = dc::peAplicativoContribuinte;
  i.verProc = "Quorvane 1.0";
  i.cMunEnv = 3550308;
  i.xMunEnv = "SAO PAULO";
  i.UFEnv = "SP";
  i.modal = dc::mdRodoviario;
  i.indIEToma = dc::inContribuinte;
  c.emit.CNPJ = "11222333000181";
  c.emit.IE = "111.222.333.444";
  c.emit.xNome = "EMPRESA TESTE LTDA";
  c.emit.xFant = "TESTE";
  c.emit.CRT = crtRegimeNormal;
  PreencherEnderEmit(c.emit.enderEmit);
  c.infRespTec.CNPJ = "11222333000181";
  c.infRespTec.xContato = "SUPORTE";
  c.infRespTec.email = "suporte@teste.com.br";
  c.infRespTec.fone = "1133334444";
}

// The amounts are tied together: components 1000.00 + 234.56 give vTPrest and vRec of 1234.56.
// Changing one means changing the rest, the ICMS below and the figures of PreencherIbsCbs.
inline void PreencherValores(TCTe& c) {
  c.vPrest.vTPrest = Cur(1234.56);
  c.vPrest.vRec = Cur(1234.56);
  TCompCollectionItem& f = c.vPrest.Comp.New();
  f.xNome = "FRETE PESO";
  f.vComp = Cur(1000);
  TCompCollectionItem& p = c.vPrest.Comp.New();
  p.xNome = "PEDAGIO";
  p.vComp = Cur(234.56);
  TCompCollectionItem& vazio = c.vPrest.Comp.New();  // left out: no value
  vazio.xNome = "SEGURO";
  c.imp.ICMS.SituTrib = dc::cst00;
  c.imp.ICMS.ICMS00.vBC = Cur(1234.56);
  c.imp.ICMS.ICMS00.pICMS = Cur(12);
  // 12 % of 1234.56 is 148.1472, rounded to 148.15.
  c.imp.ICMS.ICMS00.vICMS = Cur(148.15);
}

// The tax numbers are punctuated here and bare digits elsewhere, so the fixtures carry both forms.
// The sender is in SP and the recipient in PR, which matches the interstate CFOP of
// PreencherComum.
inline void PreencherPartes(TCTe& c) {
  c.rem.CNPJCPF = "04.252.011/0001-10";
  c.rem.IE = "ISENTO";
  c.rem.xNome = "REMETENTE LTDA";
  PreencherEndereco(c.rem.enderReme, "AV PAULISTA", 3550308, "SAO PAULO", "SP");
  c.dest.CNPJCPF = "123.456.789-09";
  c.dest.xNome = "DESTINATARIO DA SILVA";
  c.dest.email = "dest@exemplo.com.br";
  PreencherEndereco(c.dest.enderDest, "RUA XV DE NOVEMBRO", 4106902, "CURITIBA", "PR");
}

// A road CT-e of one NF-e with a transport unit, seals and a cargo unit.
inline void PreencherCTe(TCTe& c, double versao = 4.00, dc::TpcteModal modal = dc::mdRodoviario) {
  PreencherComum(c, 57, versao);
  TIde& i = c.ide;
  // Has to come after PreencherComum, which sets the road modal and would otherwise overwrite the
  // argument.
  i.modal = modal;
  i.tpServ = tsNormal;
  i.cMunIni = 3550308;
  i.xMunIni = "SAO PAULO";
  i.UFIni = "SP";
  i.cMunFim = 4106902;
  i.xMunFim = "CURITIBA";
  i.UFFim = "PR";
  i.retira = rtNao;
  i.toma03.Toma = tmRemetente;
  c.Compl.Entrega.TipoData = tdNaoInformado;
  c.Compl.Entrega.TipoHora = thNaoInformado;
  // Holds the characters XML must escape, so the written text differs from the value in memory.
  c.Compl.xObs = "a < b <BR> & c";
  TObsContCollectionItem& o = c.Compl.ObsCont.New();
  o.xCampo = "PEDIDO";
  o.xTexto = "4711";
  PreencherPartes(c);
  PreencherValores(c);
  TInfCTeNorm& n = c.infCTeNorm;
  n.infCarga.vCarga = Cur(5000);
  n.infCarga.proPred = "ELETRONICOS";
  TInfQCollectionItem& q = n.infCarga.infQ.New();
  q.cUnid = dc::uKG;
  q.tpMed = "PESO BRUTO";
  q.qCarga = 150.5;
  TInfNFeCollectionItem& nf = n.infDoc.infNFe.New();
  // The key reads 35, 2404, CNPJ 11222333000181, model 55, series 001, number 000000001, emission
  // type 1, code 12345678, check digit 9.
  nf.chave = "35240411222333000181550010000000011123456789";
  // Units nest: the NF-e holds a transport unit, which holds a cargo unit, and both levels have
  // their own apportioned quantity (2.25 and 1.5).
  TinfUnidTranspCollectionItem& ut = nf.infUnidTransp.New();
  ut.tpUnidTransp = dc::utRodoTracao;
  ut.idUnidTransp = "ABC1D23";
  ut.lacUnidTransp.New().nLacre = "L123";
  TinfUnidCargaCollectionItem& uc = ut.infUnidCarga.New();
  uc.tpUnidCarga = dc::ucPallet;
  uc.idUnidCarga = "PALETE01";
  uc.qtdRat = 1.5;
  ut.qtdRat = 2.25;
  // Fills the one group that matches the modal. There is no default, so a modal without a case
  // here yields a document with no modal group and no error.
  switch (modal) {
    case dc::mdRodoviario:
      n.rodo.RNTRC = "12345678";
      n.rodo.dPrev = dfe::EncodeDate(2024, 4, 12);  // layout 2.00 only
      n.rodo.lota = ltSim;
      break;
    // The braces are required: a later case label may not jump past the initialization of a
    // reference declared in this one.
    case dc::mdAereo: {
      n.aereo.nMinu = "123456789";
      n.aereo.dPrevAereo = dfe::EncodeDate(2024, 4, 12);
      n.aereo.natCarga.cinfManu.New().nInfManu = imPI968;
      n.aereo.tarifa.CL = "G";
      n.aereo.tarifa.vTar = Cur(321.5);
      TPeriCollectionItem& p = n.aereo.peri.New();
      p.nONU = "1203";
      p.qTotEmb = "2 CAIXAS";
      p.qTotProd = Cur(12.5);
      p.uniAP = umLitros;
      break;
    }
    case dc::mdAquaviario: {
      n.aquav.vPrest = Cur(1000);
      n.aquav.vAFRMM = Cur(250);
      n.aquav.xNavio = "NAVIO ESCOLA";
      n.aquav.direc = drSul;
      n.aquav.irin = "PP1234";
      TDetContCollectionItem& d = n.aquav.detCont.New();
      d.nCont = "MSKU1234565";
      d.Lacre.New().nLacre = "LAC1";
      // One container with paper invoices (one apportioned), another with an NF-e.
      TInfNFAquavCollectionItem& nf = d.infDoc.infNF.New();
      nf.serie = "1";
      nf.nDoc = "4711";
      nf.unidRat = 1.5;
      TInfNFAquavCollectionItem& nf2 = d.infDoc.infNF.New();
      nf2.serie = "2";
      nf2.nDoc = "4712";
      TDetContCollectionItem& d2 = n.aquav.detCont.New();
      d2.nCont = "TGHU7654321";
      TInfNFeAquavCollectionItem& nfe = d2.infDoc.infNFe.New();
      nfe.chave = "35240411222333000181570010000000021123456783";
      nfe.unidRat = 2;
      n.aquav.tpNav = dc::tnCabotagem;
      break;
    }
    case dc::mdFerroviario:
      // Mutual traffic is what gives the trafMut fields below their meaning, so change them
      // together.
      n.ferrov.tpTraf = ttMutuo;
      n.ferrov.trafMut.respFat = tmOrigem;
      n.ferrov.trafMut.ferrEmi = tmOrigem;
      n.ferrov.vFrete = Cur(800);
      {
        TFerroEnvCollectionItem& e = n.ferrov.ferroEnv.New();
        e.CNPJ = "33000167000101";
        e.IE = "123456789";
        e.xNome = "FERROVIA PARCEIRA SA";
        e.enderFerro.xLgr = "RUA DOS TRILHOS";
        e.enderFerro.cMun = 3550308;
        e.enderFerro.xMun = "SAO PAULO";
        e.enderFerro.CEP = 1001000;
        e.enderFerro.UF = "SP";
      }
      n.ferrov.fluxo = "FLX01";
      break;
    case dc::mdDutoviario:
      // Assigned as a plain number with six decimal places, unlike the air tariff, which goes
      // through Cur.
      n.duto.vTar = 1.123456;
      n.duto.dIni = dfe::EncodeDate(2024, 4, 10);
      n.duto.dFim = dfe::EncodeDate(2024, 4, 11);
      break;
    case dc::mdMultimodal:
      n.multimodal.COTM = "COTM123";
      n.multimodal.indNegociavel = inNegociavel;
      n.multimodal.seg.infSeg.xSeg = "SEGURADORA X";
      n.multimodal.seg.infSeg.CNPJ = "04252011000110";
      n.multimodal.seg.nApol = "AP1";
      n.multimodal.seg.nAver = "AV1";
      break;
  }
}

// A CT-e OS of passengers with its road group and the federal taxes.
inline void PreencherCTeOS(TCTe& c) {
  // The road modal set by PreencherComum is kept, and it is the one that goes with the rodoOS
  // group filled below.
  PreencherComum(c, 67, 4.00);
  c.ide.tpServ = tsTranspPessoas;
  c.ide.cMunIni = 3550308;
  c.ide.xMunIni = "SAO PAULO";
  c.ide.UFIni = "SP";
  c.ide.cMunFim = 4106902;
  c.ide.xMunFim = "CURITIBA";
  c.ide.UFFim = "PR";
  c.ide.infPercurso.New().UFPer = "PR";
  c.toma.CNPJCPF = "04252011000110";
  c.toma.IE = "ISENTO";
  c.toma.xNome = "TOMADOR DE SERVICOS LTDA";
  PreencherEndereco(c.toma.enderToma, "AV BRASIL", 3550308, "SAO PAULO", "SP");
  PreencherValores(c);
  c.imp.infTribFed.vPIS = Cur(8.02);
  c.imp.infTribFed.vINSS = Cur(20);
  c.infCTeNorm.infServico.xDescServ = "TRANSPORTE DE PASSAGEIROS";
  c.infCTeNorm.infServico.qCarga = 40;
  c.infCTeNorm.rodoOS.TAF = "123456789012";
  c.infCTeNorm.rodoOS.veic.placa = "ABC1D23";
  c.infCTeNorm.rodoOS.veic.UF = "SP";
  TPropOS& prop = c.infCTeNorm.rodoOS.veic.prop;
  prop.CNPJCPF = "04252011000110";
  prop.TAF = "210987654321";
  prop.xNome = "LOCADORA DE ONIBUS LTDA";
  prop.IE = "ISENTO";
  prop.UF = "SP";
  prop.tpProp = dfeConversao::tpOutros;
  c.infCTeNorm.rodoOS.infFretamento.tpFretamento = tfEventual;
  c.infCTeNorm.rodoOS.infFretamento.dhViagem = dfe::EncodeDateTime(2024, 4, 11, 8, 0, 0);
}

// PreencherValores is not called, so the document has no price components or ICMS; its amounts are
// those of detGTV.
inline void PreencherGTVe(TCTe& c) {
  PreencherComum(c, 64, 4.00);
  // Replaces the interstate 6353: origem and destino are both in São Paulo, and a CFOP starting
  // with 5 is for services within the state.
  c.ide.CFOP = 5353;
  c.ide.tpCTe = tcGTVe;
  c.ide.tpServ = tsGTV;
  c.ide.dhSaidaOrig = dfe::EncodeDateTime(2024, 4, 10, 11, 0, 0);
  c.ide.dhChegadaDest = dfe::EncodeDateTime(2024, 4, 10, 15, 0, 0);
  c.ide.toma03.Toma = tmRemetente;
  PreencherPartes(c);
  c.detGTV.qCarga = 3;
  TinfEspecieCollectionItem& e = c.detGTV.infEspecie.New();
  e.tpEspecie = teNumerario;
  e.vEspecie = Cur(100000);
  e.tpNumerario = tnNacional;
  TinfVeiculoCollectionItem& v = c.detGTV.infVeiculo.New();
  v.placa = "ABC1D23";
  v.UF = "SP";
  PreencherEnderEmit(c.origem);
  // The destination begins as the same address as the origin, then gets another street and loses
  // its phone, so one place is written with a phone and the other without.
  PreencherEnderEmit(c.destino);
  c.destino.xLgr = "AV DO COFRE";
  c.destino.fone.clear();
}

// A CT-e OS of valuables: referenced documents, insurance, the cancelled CT-e it replaces and the
// GTV-e it carries; no modal group for valuables.
inline void PreencherCTeOSValores(TCTe& c) {
  // Starts from the passenger document and takes away what does not belong to valuables. What is
  // not reset stays, such as the route, the taker, the values and qCarga 40.
  PreencherCTeOS(c);
  c.ide.tpServ = tsTranspValores;
  // Resets the whole group; otherwise the PIS of 8.02 and the INSS of 20 from PreencherCTeOS would
  // remain.
  c.imp.infTribFed = {};
  TInfCTeNorm& n = c.infCTeNorm;
  n.rodoOS = {};
  n.infServico.xDescServ = "TRANSPORTE DE VALORES";
  TinfDocRefCollectionItem& r = n.infDocRef.New();
  r.nDoc = "123";
  r.serie = "1";
  r.dEmi = dfe::EncodeDate(2024, 4, 9);
  r.vDoc = Cur(500);
  TSegCollectionItem& s = n.seg.New();
  s.respSeg = rsEmitenteCTe;
  s.xSeg = "SEGURADORA X";
  s.nApol = "AP1";
  // Digits 21 and 22 of a key are the model: 67 here for a CT-e OS, 64 in the GTV-e key below.
  n.refCTeCanc = "35240411222333000181670010000000021123456786";
  TinfGTVeCollectionItem& g = n.infGTVe.New();
  g.chCTe = "35240411222333000181640010000000011123456788";
  TinfGTVeCompCollectionItem& comp = g.Comp.New();
  comp.tpComp = tcCustodia;
  comp.vComp = Cur(100);
}

// The IBS and CBS of a service of the document's values (vTPrest 1234.56, ICMS 148.15), worked by hand
// from Lei Complementar 214/2025: base 1234.56 - 148.15 = 1086.41. Dated 10 March 2026 at the test
// rates (IBS UF 0.10 %, IBS Mun 0, CBS 0.90 %) under CST 000 / 000001: IBS UF 1.09, CBS 9.78 and the
// document's total the service's value (in 2026 the new taxes stay out of it). With `reducao` the
// classification 200050 (regional air transport, art. 287: 40 % off each rate) at the rates of 2027
// (IBS UF and Mun 0.05 %, CBS 8.80 %, the development installation's): effective 0.03, 0.03 and 5.28 %,
// IBS UF 0.33, IBS Mun 0.33, CBS 57.36, total 1234.56 + 0.66 + 57.36 = 1292.58.
inline void PreencherIbsCbs(TCTe& c, bool reducao = false) {
  // Call it after the function that fills the document: it overwrites dhEmi, and PreencherComum
  // would put the 2024 date back. Nothing is computed from c, so the literals hold just for the
  // amounts of PreencherValores.
  dfe::ibscbs::Tributacao& t = c.imp.IBSCBS;
  dfe::ibscbs::Grupo& g = t.gIBSCBS;
  t.temGrupo = true;
  g.vBC = Cur(1086.41);
  c.imp.temVTotDFe = true;
  if (!reducao) {
    c.ide.dhEmi = dfe::EncodeDateTime(2026, 3, 10, 10, 30, 0);
    t.CST = "000";
    t.cClassTrib = "000001";
    g.gIBSUF.p = Cur(0.1);
    // 0.10 % of 1086.41 is 1.08641, rounded to 1.09; the CBS is 9.77769, rounded to 9.78. gIBSMun
    // is left untouched, so vIBS equals the state part.
    g.gIBSUF.v = Cur(1.09);
    g.gCBS.p = Cur(0.9);
    g.gCBS.v = Cur(9.78);
    g.vIBS = Cur(1.09);
    c.imp.vTotDFe = Cur(1234.56);
    return;
  }
  c.ide.dhEmi = dfe::EncodeDateTime(2027, 1, 10, 10, 30, 0);
  t.CST = "200";
  t.cClassTrib = "200050";
  // The tuples hold pointers because the elements of a braced list are const copies; through the
  // pointer the loop writes into g itself. All three tuples must have the same type for the list
  // to be deduced.
  for (auto [parte, p, efetiva, v] : {std::tuple{&g.gIBSUF, 0.05, 0.03, 0.33}, std::tuple{&g.gIBSMun, 0.05, 0.03, 0.33},
                                      std::tuple{&g.gCBS, 8.8, 5.28, 57.36}}) {
    parte->p = Cur(p);
    parte->temRed = true;
    parte->pRedAliq = Cur(40);
    // The rate left after the 40 % cut: 0.05 × 0.6 = 0.03 and 8.80 × 0.6 = 5.28. The tax uses this
    // rate, not p: 5.28 % of 1086.41 is 57.36.
    parte->pAliqEfet = Cur(efetiva);
    parte->v = Cur(v);
  }
  // Sum of the two rounded parts, 0.33 + 0.33; rounding 0.06 % of the base once would give 0.65.
  g.vIBS = Cur(0.66);
  c.imp.vTotDFe = Cur(1292.58);
}

}  // namespace cte::teste
