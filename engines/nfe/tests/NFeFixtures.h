/*
 * Fills a TNFe in memory with fixed values, so what is written from it can be compared byte for
 * byte between runs. PreencherDocumento sets the header, parties, totals and payments and ends by
 * signing, but adds no items; the caller appends those and fills each with PreencherItem.
 * Totalizar and IbsCbsDoAno read the amounts the items hold, so they come after the items and
 * after any change to their taxes. PreencherTransporteCobrancaReferencias appends to collections,
 * so a second call on the same note would double the volumes, installments and references.
 */
#pragma once

// Documents built in code for the writer's tests and benchmark.
#include "engines/core/DFeDateTime.h"
#include "engines/core/DFeUtil.h"
#include "engines/nfe/NFe.h"
#include "engines/core/ssl/Signature.h"

#include <string>

namespace nfe::teste {

// Both numbers carry the check digits their first digits give: 112223330001 gives 81 and 123456789
// gives 09. Changing one digit alone makes them invalid.
inline constexpr const char* kCNPJEmit = "11222333000181";
inline constexpr const char* kCPFDest = "12345678909";
inline constexpr int kMunicipioSP = 3550308;

// A fixed signature, so an unsigned test document is still complete for the schema.
inline void Assinar(TNFe& n) {
  n.signature().DigestValue = "AAECAwQFBgcICQoLDA0ODxAREhM=";
  n.signature().SignatureValue = "U2lnbmF0dXJlVmFsdWU=";
  n.signature().X509Certificate = "Q2VydGlmaWNhZG8=";
}

// Amounts are the same for each nItem; only the number, the code, the description and the barcode
// vary. The ICMS group is left untouched for the caller to fill. Three such items sum to a vProd
// of 300.75, which no longer matches the one-item totals of PreencherDocumento until Totalizar
// runs.
inline void PreencherItem(TDetCollectionItem& d, int nItem) {
  TProd& p = d.Prod;
  p.nItem = nItem;
  p.cProd = "P" + std::to_string(nItem);
  // Only item 1 has a barcode, so a note of two or more items covers both the filled and the empty
  // form. It must be set before cEANTrib, which copies it below.
  p.cEAN = nItem == 1 ? "7891234567895" : "";
  // The ampersand and angle brackets are reserved in XML, so this text comes out right only if the
  // writer escapes it.
  p.xProd = "PRODUTO DE TESTE " + std::to_string(nItem) + " & CIA <A>";
  p.NCM = "84713012";
  p.CFOP = "5.102";
  p.uCom = "UN";
  p.qCom = Currency::FromInt(2);
  // Ten decimal places, held as a double: 2 x 50.1234567891 is 100.2469..., which rounds to the
  // vProd of 100.25. The taxable price of 50.125 gives 100.25 exactly.
  p.vUnCom = 50.1234567891;
  p.vProd = Currency::FromDouble(100.25);
  p.cEANTrib = p.cEAN;
  p.uTrib = "UN";
  p.qTrib = Currency::FromInt(2);
  p.vUnTrib = 50.125;
  d.Imposto.vTotTrib = Currency::FromDouble(12.34);
  d.Imposto.PIS.CST = TpcnCstPis::pis01;
  d.Imposto.PIS.vBC = Currency::FromDouble(100.25);
  d.Imposto.PIS.pPIS = Currency::FromDouble(1.65);
  d.Imposto.PIS.vPIS = Currency::FromDouble(1.65);
  d.Imposto.COFINS.CST = TpcnCstCofins::cof01;
  d.Imposto.COFINS.vBC = Currency::FromDouble(100.25);
  d.Imposto.COFINS.pCOFINS = Currency::FromDouble(7.6);
  // Consistent with base and rate: 7.6 % of 100.25 is 7.619, rounded to 7.62, as 1.65 % gives
  // 1.654, rounded to 1.65 for PIS.
  d.Imposto.COFINS.vCOFINS = Currency::FromDouble(7.62);
}

// An NF-e (55) or NFC-e (65) of layout 4.00 with one item of each given kind left to the caller.
inline void PreencherDocumento(TNFe& n, int modelo) {
  n.infNFe.Versao = 4.00;
  TIde& ide = n.Ide;
  ide.cUF = 35;
  // A fixed code keeps the access key repeatable. State 35, month 2405, the issuer's CNPJ, model
  // 55, series 001, number 000004321, emission type 1 and this code, plus a check digit, give
  // 35240511222333000181550010000043211401370578.
  ide.cNF = 40137057;
  ide.natOp = "VENDA DE MERCADORIA";
  ide.modelo = modelo;
  ide.serie = 1;
  ide.nNF = 4321;
  ide.dEmi = dfe::EncodeDateTime(2024, 5, 17, 10, 30, 15);
  ide.dSaiEnt = dfe::EncodeDateTime(2024, 5, 17, 11, 0, 0);
  ide.tpNF = TpcnTipoNFe::tnSaida;
  ide.idDest = TpcnDestinoOperacao::doInterna;
  ide.cMunFG = kMunicipioSP;
  ide.tpImp = modelo == 65 ? TpcnTipoImpressao::tiNFCe : TpcnTipoImpressao::tiRetrato;
  ide.tpEmis = TpcnTipoEmissao::teNormal;
  ide.tpAmb = TpcnTipoAmbiente::taProducao;
  ide.finNFe = TpcnFinalidadeNFe::fnNormal;
  ide.indFinal = modelo == 65 ? TpcnConsumidorFinal::cfConsumidorFinal : TpcnConsumidorFinal::cfNao;
  ide.indPres = TpcnPresencaComprador::pcPresencial;
  ide.indIntermed = TindIntermed::iiOperacaoSemIntermediador;
  ide.procEmi = TpcnProcessoEmissao::peAplicativoContribuinte;
  ide.verProc = "Quorvane 1.0";

  TEmit& e = n.Emit;
  e.CNPJCPF = kCNPJEmit;
  e.xNome = "EMPRESA DE TESTE LTDA";
  e.xFant = "TESTE";
  e.EnderEmit.xLgr = "RUA DAS FLORES";
  e.EnderEmit.nro = "100";
  e.EnderEmit.xBairro = "CENTRO";
  e.EnderEmit.cMun = kMunicipioSP;
  e.EnderEmit.xMun = "SAO PAULO";
  e.EnderEmit.UF = "SP";
  // CEP is a number here, so the leading zero of 01001000 is not held.
  e.EnderEmit.CEP = 1001000;
  e.EnderEmit.fone = "(11) 3333-4444";
  e.IE = "110.042.490.114";
  e.CRT = TpcnCRT::crtRegimeNormal;

  // Only the model-55 note names a recipient; with model 65 Dest keeps whatever it held before the
  // call.
  if (modelo == 55) {
    TDest& d = n.Dest;
    d.CNPJCPF = kCPFDest;
    d.xNome = "JOSE DA SILVA";
    d.EnderDest.xLgr = "AVENIDA PAULISTA";
    d.EnderDest.nro = "1000";
    d.EnderDest.xCpl = "APTO 12";
    d.EnderDest.xBairro = "BELA VISTA";
    d.EnderDest.cMun = kMunicipioSP;
    d.EnderDest.xMun = "SAO PAULO";
    d.EnderDest.UF = "SP";
    d.EnderDest.CEP = 1310100;
    d.indIEDest = TpcnindIEDest::inNaoContribuinte;
    d.Email = "jose@example.com";
  }

  // These totals fit exactly one item from PreencherItem. With more items, or other taxes,
  // Totalizar has to replace them.
  n.Total.ICMSTot.vProd = Currency::FromDouble(100.25);
  n.Total.ICMSTot.vNF = Currency::FromDouble(100.25);
  n.Total.ICMSTot.vPIS = Currency::FromDouble(1.65);
  n.Total.ICMSTot.vCOFINS = Currency::FromDouble(7.62);
  n.Total.ICMSTot.vTotTrib = Currency::FromDouble(12.34);
  n.Transp.modFrete = modelo == 65 ? TpcnModalidadeFrete::mfSemFrete : TpcnModalidadeFrete::mfContaEmitente;

  TpagCollectionItem& dinheiro = n.pag.New();
  dinheiro.indPag = TpcnIndicadorPagamento::ipVista;
  dinheiro.tPag = TpcnFormaPagamento::fpDinheiro;
  // The payments exceed the note by the change: 60 + 50 - 9.75 = 100.25, the vNF above.
  dinheiro.vPag = Currency::FromInt(60);
  TpagCollectionItem& cartao = n.pag.New();
  cartao.tPag = TpcnFormaPagamento::fpCartaoCredito;
  cartao.vPag = Currency::FromInt(50);
  cartao.tpIntegra = TtpIntegra::tiPagNaoIntegrado;
  cartao.tBand = TpcnBandeiraCartao::bcMasterCard;
  cartao.cAut = "AUT123";
  n.pag.vTroco = Currency::FromDouble(9.75);

  n.InfAdic.infCpl = "PEDIDO 123";
  n.infRespTec.CNPJ = kCNPJEmit;
  n.infRespTec.xContato = "SUPORTE QUORVANE";
  n.infRespTec.email = "suporte@example.com";
  n.infRespTec.fone = "1133334444";
  Assinar(n);
}

// The totals as the authority sums the items (the values the layout's rules compare), and the payments
// made to cover them with the same change: a document of any items the authority would take.
inline void Totalizar(TNFe& n) {
  TICMSTot& t = n.Total.ICMSTot;
  // Starting from a fresh total makes the call repeatable and drops what PreencherDocumento set by
  // hand.
  t = TICMSTot();
  for (int i = 0; i < n.Det.Count(); ++i) {
    const TDetCollectionItem& d = n.Det[i];
    const TICMS& icms = d.Imposto.ICMS;
    t.vProd = t.vProd + d.Prod.vProd;
    t.vPIS = t.vPIS + d.Imposto.PIS.vPIS;
    t.vCOFINS = t.vCOFINS + d.Imposto.COFINS.vCOFINS;
    t.vTotTrib = t.vTotTrib + d.Imposto.vTotTrib;
    t.vBC = t.vBC + icms.vBC;
    t.vICMS = t.vICMS + icms.vICMS;
    t.vICMSDeson = t.vICMSDeson + icms.vICMSDeson;
    t.vBCST = t.vBCST + icms.vBCST;
    t.vST = t.vST + icms.vICMSST;
    t.vFCP = t.vFCP + icms.vFCP;
    t.vFCPST = t.vFCPST + icms.vFCPST;
    t.vFCPSTRet = t.vFCPSTRet + icms.vFCPSTRet;
  }
  t.vNF = t.vProd + t.vST + t.vFCPST - t.vICMSDeson;
  if (n.pag.Count() > 0) {
    Currency outros;
    // Payment 0 is the one solved for, so the sum of the others starts at 1. With three plain
    // items and the default payments, it becomes 300.75 + 9.75 - 50 = 260.50.
    for (int i = 1; i < n.pag.Count(); ++i) outros = outros + n.pag[i].vPag;
    n.pag[0].vPag = t.vNF + n.pag.vTroco - outros;
  }
}

// The IBS and the CBS each item of a note of the normal regime (CRT 3) carries from 2026 (NT
// 2025.002-RTC, UB12-10), at the year's rates: 2026's test rates (state IBS 0.1 %, CBS 0.9 %: LC
// 214/2025, arts. 343 and 346), the state's and the municipality's 0.05 % of 2027 and 2028 (art. 344)
// with the suite's CBS of 8.8 %; over the item less its ICMS, PIS and COFINS (UB16-10); CST 000,
// classification 000001, and the note's IBSCBSTot. A note of before 2026 is left as it is.
inline void IbsCbsDoAno(TNFe& n) {
  const int ano = dfe::DecodeDateTime(n.Ide.dEmi).ano;
  if (ano < 2026) return;
  // The result of Parse is dereferenced without a test, so this takes well-formed literals only.
  const auto pct = [](const char* v) { return *Currency::Parse(v); };
  const Currency pUF = pct(ano == 2026 ? "0.10" : "0.05"), pMun = pct(ano == 2026 ? "0" : "0.05"),
                 pCBS = pct(ano == 2026 ? "0.90" : "8.80");
  // Each share is rounded to cents on its own. A plain item has a base of 100.25 - 1.65 - 7.62 =
  // 90.98, so in 2026 the state IBS is 0.09 and the CBS 0.82.
  const auto parte = [](Currency base, Currency p) { return (base * p / std::int64_t{100}).Arredonda(2); };
  auto& tot = n.Total.IBSCBSTot;
  tot = {};
  n.Total.temIBSCBSTot = true;
  tot.temIBS = tot.temCBS = true;
  for (int i = 0; i < n.Det.Count(); ++i) {
    auto& d = n.Det[i];
    auto& t = d.Imposto.IBSCBS;
    t = {};
    t.CST = "000";
    t.cClassTrib = "000001";
    t.grupo = TGrupoIBSCBS::IBSCBS;
    auto& g = t.gIBSCBS;
    g.vBC = d.Prod.vProd - d.Imposto.ICMS.vICMS - d.Imposto.PIS.vPIS - d.Imposto.COFINS.vCOFINS;
    g.gIBSUF.p = pUF;
    g.gIBSUF.v = parte(g.vBC, pUF);
    g.gIBSMun.p = pMun;
    g.gIBSMun.v = parte(g.vBC, pMun);
    // Summing the rounded shares keeps vIBS equal to its two parts. From 2027 a base of 90.98
    // gives 0.05 + 0.05 = 0.10, while 0.1 % taken at once would give 0.09.
    g.vIBS = g.gIBSUF.v + g.gIBSMun.v;
    g.gCBS.p = pCBS;
    g.gCBS.v = parte(g.vBC, pCBS);
    tot.vBCIBSCBS = tot.vBCIBSCBS + g.vBC;
    tot.vIBSUF = tot.vIBSUF + g.gIBSUF.v;
    tot.vIBSMun = tot.vIBSMun + g.gIBSMun.v;
    tot.vIBS = tot.vIBS + g.vIBS;
    tot.vCBS = tot.vCBS + g.gCBS.v;
  }
}

// Volumes, installments and one reference of each kind, for the model-55 documents.
inline void PreencherTransporteCobrancaReferencias(TNFe& n) {
  TTransp& t = n.Transp;
  t.Transporta.CNPJCPF = kCNPJEmit;
  t.Transporta.xNome = "TRANSPORTADORA TESTE";
  t.Transporta.IE = "ISENTO";
  t.Transporta.xEnder = "RODOVIA 1 KM 2";
  t.Transporta.xMun = "SAO PAULO";
  t.Transporta.UF = "SP";
  t.veicTransp.placa = "ABC1D23";
  t.veicTransp.UF = "SP";
  TVolCollectionItem& v1 = t.Vol.New();
  v1.qVol = 2;
  v1.esp = "CAIXA";
  v1.marca = "TESTE";
  v1.nVol = "1-2";
  v1.pesoL = Currency::FromDouble(10.5);
  v1.pesoB = Currency::FromDouble(11.25);
  v1.Lacres.New().nLacre = "L001";
  v1.Lacres.New().nLacre = "L002";
  // The second volume sets just a quantity and a kind, so a volume without weights, brand or seals
  // is covered too.
  TVolCollectionItem& v2 = t.Vol.New();
  v2.qVol = 1;
  v2.esp = "PALETE";

  n.Cobr.Fat.nFat = "4321";
  n.Cobr.Fat.vOrig = Currency::FromDouble(100.25);
  n.Cobr.Fat.vLiq = Currency::FromDouble(100.25);
  for (int i = 1; i <= 2; ++i) {
    TDupCollectionItem& d = n.Cobr.Dup.New();
    d.nDup = "00" + std::to_string(i);
    d.dVenc = dfe::EncodeDate(2024, 5 + i, 17);
    // The cents are split unevenly so that the installments add up to the invoice: 50.13 + 50.12 =
    // 100.25. They fall due in June and July.
    d.vDup = Currency::FromDouble(i == 1 ? 50.13 : 50.12);
  }

  const std::string chaveNFe = DFeUtil::GerarChaveAcesso(35, dfe::EncodeDate(2024, 4, 1), kCNPJEmit, 1, 99, 1, 11223344, 55);
  const std::string chaveCTe = DFeUtil::GerarChaveAcesso(35, dfe::EncodeDate(2024, 4, 1), kCNPJEmit, 1, 77, 1, 55667788, 57);
  // The order of these six references matters to the INI tests, which expect the ECF one to be the
  // sixth: section NFRef006, index 5.
  n.Ide.NFref.New().refNFe = chaveNFe;
  n.Ide.NFref.New().refNFeSig = chaveNFe;
  TRefNF& nf = n.Ide.NFref.New().RefNF;
  nf.cUF = 35;
  nf.AAMM = "2404";
  nf.CNPJ = kCNPJEmit;
  nf.modelo = 1;
  nf.serie = 1;
  nf.nNF = 10;
  TRefNFP& nfp = n.Ide.NFref.New().RefNFP;
  nfp.cUF = 35;
  nfp.AAMM = "2404";
  nfp.CNPJCPF = kCPFDest;
  nfp.IE = "ISENTO";
  nfp.modelo = "04";
  nfp.serie = 0;
  nfp.nNF = 11;
  n.Ide.NFref.New().refCTe = chaveCTe;
  TRefECF& ecf = n.Ide.NFref.New().RefECF;
  ecf.modelo = TpcnECFModRef::ECFModRef2D;
  ecf.nECF = "1";
  ecf.nCOO = "123";
}

}  // namespace nfe::teste
