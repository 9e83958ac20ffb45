/*
 * Fills TMDFe models with fixed data, one filler for each of four modals and one for the road
 * modal in layout 1.00, so that generated text can be compared with stored goldens. Each filler
 * starts with Cabecalho, which sets identification, issuer and totals, and then adds its modal
 * group, unloading places and documents through the smaller helpers. Items are appended with New,
 * so a filler expects an empty manifest; on one that already has items it adds to them. The
 * fillers change only the manifest passed in, while FusoPorEstado changes a configuration outside
 * it and has to run before reading or writing.
 */
#pragma once

// Manifests built in code for the writer's, reader's and container's tests and for the benchmark.
#include "engines/core/DFeAuxiliar.h"
#include "engines/core/DFeDateTime.h"
#include "engines/core/DFeUtil.h"
#include "engines/core/Gerador.h"
#include "engines/mdfe/MDFe.h"
#include "engines/mdfe/MDFeW.h"

#include <fstream>
#include <sstream>
#include <string>

namespace mdfe::teste {

using namespace pmdfeMDFe;
using namespace dfeConversao;

// The check digits of these two CNPJs and of the CPF are correct. kCNPJEmit is also part of the
// access keys, so a change here changes the keys ChaveDe builds.
inline constexpr const char* kCNPJEmit = "11222333000181";
inline constexpr const char* kCNPJOutro = "11444777000161";
inline constexpr const char* kCPF = "12345678909";
// IBGE municipality codes have seven digits and begin with the state's code, here 35, the same
// value Cabecalho puts in cUF.
inline constexpr int kSaoPaulo = 3550308;
inline constexpr int kCampinas = 3509502;

// A constant, not the clock: its year and month enter the access keys as 2404, and the reader test
// compares dhEmi with it exactly.
inline dfe::TDateTime Emissao() { return dfe::EncodeDateTime(2024, 4, 10, 10, 20, 30); }

// A key of another document of the same issuer: model 57 (CT-e), 55 (NF-e) or 58 (MDF-e).
inline std::string ChaveDe(int modelo, int numero) {
  // The sum gives the key an eight-digit code that differs with numero: 1 gives 10000001 and 2
  // gives 10000002. Equal arguments give equal keys, so two documents of one model need different
  // numbers.
  return DFeUtil::GerarChaveAcesso(35, Emissao(), kCNPJEmit, 1, numero, 1, 10000000 + numero, modelo);
}

// The offsets the goldens carry: each state's standard offset, never the machine's zone.
inline void FusoPorEstado() { dfeAuxiliar::ObterTimeZoneConf().SetModoDeteccao(dfeAuxiliar::tzPCN); }

// A fixed signature, so an unsigned document is still complete for the schema.
inline void AssinaturaFixa(TMDFe& m) {
  // The reader test expects exactly this text back from the road golden, so the two have to change
  // together.
  m.signature.DigestValue = "AAECAwQFBgcICQoLDA0ODxAREhM=";
  m.signature.SignatureValue = "U2lnbmF0dXJlVmFsdWU=";
  m.signature.X509Certificate = "Q2VydGlmaWNhZG8=";
}

// tpEmit decides which documents the writer keeps: CT-e for teTransportadora, NF-e for
// teTranspCargaPropria. A filler may list both kinds to show that one is left out. versao defaults
// to layout 3.00; Rodoviario100 passes 1.0.
inline void Cabecalho(TMDFe& m, TTpEmitenteMDFe tpEmit, TModalMDFe modal, double versao = 3.0) {
  m.infMDFe.versao = versao;
  TIde& ide = m.Ide;
  ide.cUF = 35;
  ide.tpAmb = taHomologacao;
  ide.tpEmit = tpEmit;
  ide.modelo = "58";
  // Series, number and code are part of the access key: 1, 123 and 87654321 appear in the Id the
  // reader test expects as 001, 000000123 and 87654321. That test also searches the golden for the
  // nMDF and cMDF elements with these values.
  ide.serie = 1;
  ide.nMDF = 123;
  ide.cMDF = 87654321;
  ide.modal = modal;
  ide.dhEmi = Emissao();
  ide.tpEmis = teNormal;
  ide.procEmi = peAplicativoContribuinte;
  ide.verProc = "Quorvane 1.0";
  ide.UFIni = "SP";
  ide.UFFim = "RJ";
  auto& carrega = ide.infMunCarrega.New();
  carrega.cMunCarrega = kSaoPaulo;
  carrega.xMunCarrega = "SAO PAULO";
  ide.infPercurso.New().UFPer = "MG";
  Temit& e = m.emit;
  e.CNPJCPF = kCNPJEmit;
  e.IE = "111.222.333.119";
  // The ampersand must be escaped in XML, so this name also exercises escaping on writing and
  // unescaping on reading.
  e.xNome = "TRANSPORTES TESTE & FILHOS LTDA";
  e.xFant = "TESTE";
  e.enderEmit.xLgr = "RUA DAS FLORES";
  e.enderEmit.nro = "100";
  e.enderEmit.xBairro = "CENTRO";
  e.enderEmit.cMun = kSaoPaulo;
  e.enderEmit.xMun = "SAO PAULO";
  // The CEP 01001-000 is held as a number, without its leading zero; typed with the zero, the C++
  // literal would be octal.
  e.enderEmit.CEP = 1001000;
  e.enderEmit.UF = "SP";
  e.enderEmit.fone = "(11) 3333-4444";
  e.enderEmit.email = "fiscal@teste.com.br";
  m.tot.vCarga = Currency::FromDouble(15432.10);
  m.tot.cUnid = uKG;
  m.tot.qCarga = 1234.5;
}

// The returned reference points into the manifest's own collection, so documents added through it
// belong to m, and it must not be used after m is gone.
inline TinfMunDescargaCollectionItem& Descarga(TMDFe& m, int cMun, const char* nome) {
  auto& d = m.infDoc.infMunDescarga.New();
  d.cMunDescarga = cMun;
  d.xMunDescarga = nome;
  return d;
}

// Serves the CT-e of the road fixture and the NF-e of the waterway one, whose lists share this
// type. The rates differ, 1.5 for the transport unit and 2.5 for the cargo unit inside it, so a
// reader that confuses the two levels fails the test.
inline void UnidadeComCarga(TinfUnidTranspCTeCollection& lista) {
  auto& u = lista.New();
  u.tpUnidTransp = utRodoReboque;
  u.idUnidTransp = "ABC1D23";
  u.lacUnidTransp.New().nLacre = "L-001";
  auto& c = u.infUnidCarga.New();
  c.tpUnidCarga = ucContainer;
  c.idUnidCarga = "CONT001";
  c.lacUnidCarga.New().nLacre = "LC-01";
  c.qtdRat = 2.5;
  u.qtdRat = 1.5;
}

// One item under the first CT-e of the first municipality gives the INI section periCTe001001001,
// which the INI test looks for by name.
inline void Perigoso(TPeriCTeCollection& lista) {
  auto& p = lista.New();
  p.nONU = "1203";
  p.xNomeAE = "GASOLINA";
  p.xClaRisco = "3";
  p.grEmb = "II";
  p.qTotProd = "1000 L";
  p.qVolTipo = "5 TAMBORES";
}

// Two endorsements under one policy make the list of aver longer than one item. The INI reader
// drops the whole group only when insurer, policy and endorsements are all missing.
inline void Seguro(TMDFe& m) {
  auto& s = m.seg.New();
  s.respSeg = rsTomadorServico;
  s.CNPJCPF = kCNPJOutro;
  s.xSeg = "SEGURADORA TESTE";
  s.CNPJ = kCNPJOutro;
  s.nApol = "APOL-123";
  s.aver.New().nAver = "AVER-1";
  s.aver.New().nAver = "AVER-2";
}

// A road manifest of layout 3.00 with every road group: CIOT, toll vouchers with the vehicle
// category, contracting party, freight payment in instalments paid by PIX, a traction vehicle
// with owner and drivers, a trailer, seals.
inline void Rodoviario(TMDFe& m) {
  Cabecalho(m, teTransportadora, moRodoviario);
  m.Ide.tpTransp = ttETC;
  m.Ide.dhIniViagem = dfe::EncodeDateTime(2024, 4, 10, 12, 0, 0);
  m.Ide.indCanalVerde = tiSim;
  Trodo& r = m.rodo;
  TinfANTT& a = r.infANTT;
  a.RNTRC = "1234.567-8";
  auto& ciot = a.infCIOT.New();
  ciot.CIOT = "123456789012";
  ciot.CNPJCPF = kCNPJEmit;
  // The payer's field CNPJPg takes a CPF here, so it has to accept eleven digits as well as
  // fourteen.
  auto& disp = a.valePed.disp.New();
  disp.CNPJForn = kCNPJOutro;
  disp.CNPJPg = kCPF;
  disp.nCompra = "20240001";
  disp.vValePed = Currency::FromDouble(85.4);
  disp.tpValePed = tvpTAG;
  a.valePed.categCombVeic = tcVeicCom3Eixos;
  auto& contratante = a.infContratante.New();
  contratante.xNome = "CONTRATANTE TESTE";
  contratante.CNPJCPF = kCNPJOutro;
  contratante.infContrato.NroContrato = "CT-2024-01";
  contratante.infContrato.vContratoGlobal = Currency::FromDouble(50000);
  auto& pag = a.infPag.New();
  pag.xNome = "CONTRATADO TESTE";
  pag.CNPJCPF = kCPF;
  auto& comp = pag.Comp.New();
  comp.tpComp = tcValePedagio;
  comp.vComp = Currency::FromDouble(85.4);
  // tcOutros is the component that carries a description in xComp; the toll component before it
  // has none and repeats the voucher's 85.40.
  auto& outros = pag.Comp.New();
  outros.tpComp = tcOutros;
  outros.vComp = Currency::FromDouble(100);
  outros.xComp = "DIARIAS";
  pag.vContrato = Currency::FromDouble(3000);
  pag.indAltoDesemp = tiNao;
  pag.indPag = ipPrazo;
  pag.vAdiant = Currency::FromDouble(500);
  // The advance and the instalments add up to the contract: 500 + 2 x 1250 = 3000. Due dates are
  // 10 May and 10 June, from month 4 + i, which stays a valid month only while i is at most 8.
  for (int i = 1; i <= 2; ++i) {
    auto& parcela = pag.infPrazo.New();
    parcela.nParcela = i;
    parcela.dVenc = dfe::EncodeDate(2024, 4 + i, 10);
    parcela.vParcela = Currency::FromDouble(1250);
  }
  pag.tpAntecip = taPermiteAntecipar;
  // Only PIX is filled in infBanc, and the tests expect codBanco to come back empty.
  pag.infBanc.PIX = "fiscal@teste.com.br";

  TveicTracao& v = r.veicTracao;
  v.cInt = "V01";
  v.placa = "ABC1D23";
  v.RENAVAM = "12345678901";
  v.tara = 8000;
  v.capKG = 25000;
  v.capM3 = 90;
  v.prop.CNPJCPF = kCPF;
  v.prop.RNTRC = "87654321";
  v.prop.xNome = "PROPRIETARIO TESTE";
  v.prop.IE = "ISENTO";
  // The owner's MG differs from the vehicle's own SP below, so a reader that takes one UF for the
  // other is caught.
  v.prop.UF = "MG";
  v.prop.tpProp = tpTACIndependente;
  auto& condutor = v.condutor.New();
  condutor.xNome = "JOAO DA SILVA";
  condutor.CPF = kCPF;
  v.tpRod = trCavaloMecanico;
  v.tpCar = tcFechada;
  v.UF = "SP";
  auto& reboque = r.veicReboque.New();
  reboque.placa = "XYZ9A87";
  reboque.tara = 5000;
  reboque.capKG = 30000;
  reboque.prop.CNPJCPF = kCNPJOutro;
  reboque.prop.RNTRC = "11223344";
  reboque.prop.xNome = "LOCADORA DE REBOQUES";
  reboque.prop.IE = "111.222.333.119";
  reboque.prop.UF = "PR";
  reboque.prop.tpProp = tpOutros;
  reboque.tpCar = tcGraneleira;
  reboque.UF = "PR";
  // The reader test expects two seals with LR-101 second; the INI test expects four after reading
  // the file into a manifest already filled by this function.
  r.lacRodo.New().nLacre = "LR-100";
  r.lacRodo.New().nLacre = "LR-101";

  auto& d = Descarga(m, 3304557, "RIO DE JANEIRO");
  auto& cte = d.infCTe.New();
  cte.chCTe = ChaveDe(57, 1);
  UnidadeComCarga(cte.infUnidTransp);
  Perigoso(cte.peri);
  cte.infEntregaParcial.qtdTotal = 10;  // a road manifest has no partial delivery
  // Listed for a carrier, so not written: a carrier's documents are CT-e.
  d.infNFe.New().chNFe = ChaveDe(55, 2);
  // Counts the CT-e alone: the NF-e listed above is not written, so qNFe stays unset.
  m.tot.qCTe = 1;
  Seguro(m);
  m.prodPred.tpCarga = tcCargaGeral;
  m.prodPred.xProd = "PECAS AUTOMOTIVAS";
  m.prodPred.NCM = "87089990";
  // Loading is located by CEP and unloading by coordinates, so both ways of giving a place are
  // covered.
  m.prodPred.infLocalCarrega.CEP = 1001000;
  m.prodPred.infLocalDescarrega.latitude = -22.906847;
  m.prodPred.infLocalDescarrega.longitude = -43.172897;
  m.lacres.New().nLacre = "LACRE-9";
  m.autXML.New().CNPJCPF = kCNPJOutro;
  m.infAdic.infCpl = "ENTREGA EM HORARIO COMERCIAL";
  m.infRespTec.CNPJ = kCNPJOutro;
  m.infRespTec.xContato = "SUPORTE QUORVANE";
  m.infRespTec.email = "suporte@quorvane.com.br";
  m.infRespTec.fone = "1133334444";
}

// A waterway manifest of an own-cargo issuer: NF-e and the MDF-e carried by another manifest.
inline void Aquaviario(TMDFe& m) {
  Cabecalho(m, teTranspCargaPropria, moAquaviario);
  Taquav& a = m.aquav;
  a.irin = "IRIN001";
  a.tpEmb = "01";
  a.cEmbar = "EMB01";
  a.xEmbar = "NAVIO TESTE";
  a.nViagem = "1";
  a.cPrtEmb = "BRSSZ";
  a.cPrtDest = "BRRIO";
  a.tpNav = tnCabotagem;
  auto& tc = a.infTermCarreg.New();
  tc.cTermCarreg = "T001";
  tc.xTermCarreg = "TERMINAL SANTOS";
  auto& td = a.infTermDescarreg.New();
  td.cTermDescarreg = "T002";
  td.xTermDescarreg = "TERMINAL RIO";
  auto& comb = a.infEmbComb.New();
  comb.cEmbComb = "BAL01";
  comb.xBalsa = "BALSA 1";
  auto& vazia = a.infUnidCargaVazia.New();
  vazia.idUnidCargaVazia = "CONTV01";
  vazia.tpUnidCargaVazia = ucContainer;
  auto& transpVazia = a.infUnidTranspVazia.New();
  transpVazia.idUnidTranspVazia = "BAL02";
  transpVazia.tpUnidTranspVazia = utRodoReboque;
  auto& d = Descarga(m, 3304557, "RIO DE JANEIRO");
  auto& nfe = d.infNFe.New();
  nfe.chNFe = ChaveDe(55, 2);
  UnidadeComCarga(nfe.infUnidTransp);
  // Replaces the utRodoReboque that UnidadeComCarga has just set, so it must come after that call.
  // Index 0 is the unit it added, because nfe is new and its list was empty.
  nfe.infUnidTransp[0].tpUnidTransp = utNavio;
  d.infMDFeTransp.New().chMDFe = ChaveDe(58, 3);
  d.infMDFeTransp[0].indReentrega = "1";
  // An own-cargo issuer carries NF-e: its CT-e are not written.
  d.infCTe.New().chCTe = ChaveDe(57, 1);
  // One NF-e and one carried MDF-e are counted; the CT-e above is not written and so not counted.
  m.tot.qNFe = 1;
  m.tot.qMDFe = 1;
  m.prodPred.tpCarga = tcConteinerizada;
  m.prodPred.xProd = "CONTEINERES";
}

// An air manifest: a CT-e delivered in part.
inline void Aereo(TMDFe& m) {
  Cabecalho(m, teTransportadora, moAereo);
  Taereo& a = m.aereo;
  a.nac = "PR";
  a.matr = "ABC1";
  a.nVoo = "AB1234";
  a.cAerEmb = "GRU";
  a.cAerDes = "GIG";
  a.dVoo = dfe::EncodeDate(2024, 4, 11);
  auto& d = Descarga(m, 3304557, "RIO DE JANEIRO");
  auto& cte = d.infCTe.New();
  cte.chCTe = ChaveDe(57, 1);
  // In the air modal the partial delivery is written, unlike in Rodoviario, and the reader test
  // expects 4.5 back.
  cte.infEntregaParcial.qtdTotal = 10;
  cte.infEntregaParcial.qtdParcial = 4.5;
  m.tot.qCTe = 1;
}

// A rail manifest: the train and two wagons.
inline void Ferroviario(TMDFe& m) {
  Cabecalho(m, teTransportadora, moFerroviario);
  Tferrov& f = m.ferrov;
  f.xPref = "TREM01";
  f.dhTrem = dfe::EncodeDateTime(2024, 4, 10, 8, 0, 0);
  f.xOri = "SPO";
  f.xDest = "RJO";
  // Must equal the number of wagons the loop below adds. They get nVag 1001 and 1002 with nSeq 1
  // and 2.
  f.qVag = 2;
  for (int i = 1; i <= 2; ++i) {
    auto& v = f.vag.New();
    v.pesoBC = 60.5;
    v.pesoR = 61.25;
    v.tpVag = "HFE";
    v.serie = "ABC";
    v.nVag = 1000 + i;
    v.nSeq = i;
    v.TU = 80;
  }
  auto& d = Descarga(m, kCampinas, "CAMPINAS");
  d.infCTe.New().chCTe = ChaveDe(57, 1);
  d.infCTe[0].indReentrega = "1";
  m.tot.qCTe = 1;
}

// A road manifest of the older layout 1.00: RNTRC, CIOT and toll vouchers under rodo.
inline void Rodoviario100(TMDFe& m) {
  Cabecalho(m, teTranspCargaPropria, moRodoviario, 1.0);
  m.Ide.tpTransp = ttTAC;  // not in this layout
  Trodo& r = m.rodo;
  // In layout 1.00 these fields sit directly under rodo; in 3.00 Rodoviario fills them under
  // infANTT.
  r.RNTRC = "12345678";
  r.CIOT = "123456789012";
  auto& disp = r.valePed.disp.New();
  disp.CNPJForn = kCNPJOutro;
  disp.CNPJPg = kCNPJEmit;
  disp.nCompra = "C1";
  r.veicTracao.placa = "ABC1234";
  r.veicTracao.tara = 9000;
  r.veicTracao.tpRod = trTruck;
  r.veicTracao.tpCar = tcAberta;
  r.veicTracao.UF = "SP";
  // The braces give the name first and the CPF second, so this depends on the order of the driver
  // type's members.
  r.veicTracao.condutor.New() = {"MARIA SOUZA", kCPF};
  // Two breaches the golden's alert lines keep.
  r.veicTracao.condutor.New() = {"JOSE", "1234567890"};
  r.veicTracao.capM3 = 1000;
  // Road seals are not written in layout 1.00; the text would make one easy to spot in the output.
  r.lacRodo.New().nLacre = "NAO-ESCRITO";
  auto& d = Descarga(m, 3304557, "RIO DE JANEIRO");
  auto& nf = d.infNF.New();
  nf.CNPJ = kCNPJOutro;
  nf.UF = "SP";
  nf.nNF = 4567;
  nf.serie = 1;
  nf.dEmi = dfe::EncodeDate(2024, 4, 9);
  nf.vNF = Currency::FromDouble(1500);
  nf.PIN = 12345;
  m.tot.qNF = 1;
  Seguro(m);  // layout 3.00 only
}

inline std::string LerArquivo(const std::string& caminho) {
  // Binary mode keeps the line ends as stored, which matters because goldens are compared
  // character by character and hold CRLF. A file that cannot be opened gives an empty string, not
  // an error.
  std::ifstream f(caminho, std::ios::binary);
  std::stringstream s;
  s << f.rdbuf();
  return s.str();
}

}  // namespace mdfe::teste
