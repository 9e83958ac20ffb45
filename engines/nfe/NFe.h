/*
 * Models a whole note as a tree of plain value groups, with lists for the parts that repeat, and
 * TNFe as the root that owns them. The groups hold values and do no arithmetic: whoever changes a
 * base, a rate or a quantity must also set the amounts and totals that depend on it. Groups exist
 * even when unused, so presence is told by an empty text, a selector or a flag whose name starts
 * with tem, because a zero amount can be a real value. Copying goes through Assign, from the root
 * down.
 */
#pragma once
// TNFe: the NF-e and NFC-e document model.

#include <memory>
#include <string>

#include "engines/core/DFeDateTime.h"
#include "engines/core/dfe/OwningList.h"
#include "engines/nfe/NFeTipos.h"




namespace dfe {
// A declaration is enough here because TNFe holds the signature by pointer; code that uses its
// members needs the full type.
class TSignature;
}  // namespace dfe
using dfe::TSignature;

namespace nfe {

using dfe::TDateTime;

class TProcNFe;

// ---------------------------------------------------------------------------------------------
// Document, identification and parties

struct TInfNFe {
  // In the NF-e layout this is the access key of 44 characters with the letters NFe before it, so
  // the bare key starts at the fourth character.
  std::string ID;
  double Versao = 0;
  // The Assign methods of this form copy member by member through the compiler's operator, so a
  // field added to the struct is copied without a change here.
  void Assign(const TInfNFe& s) { *this = s; }
};

struct TRefNF {
  int cUF = 0;
  // Year and month of issue in two digits each, as 2405 for May 2024; text keeps the leading zero
  // of years and months.
  std::string AAMM;
  std::string CNPJ;
  int modelo = 0;
  int serie = 0;
  int nNF = 0;
  void Assign(const TRefNF& s) { *this = s; }
};

struct TRefNFP {
  int cUF = 0;
  std::string AAMM;
  std::string CNPJCPF;
  std::string IE;
  std::string modelo;
  int serie = 0;
  int nNF = 0;
  void Assign(const TRefNFP& s) { *this = s; }
};

struct TRefECF {
  // The empty model marks that no coupon is referenced, as this group exists in each reference
  // entry.
  TpcnECFModRef modelo = TpcnECFModRef::ECFModRefVazio;
  std::string nECF;
  std::string nCOO;
  void Assign(const TRefECF& s) { *this = s; }
};

// One referenced document in one of several forms: an access key as text, or the fields of a paper
// note, a producer's note or a coupon. No selector says which form is in use, so an entry should
// fill a single one and leave the others at their defaults.
struct TNFrefCollectionItem {
  std::string refNFe;
  std::string refNFeSig;
  std::string refCTe;
  TRefNF RefNF;
  TRefNFP RefNFP;
  TRefECF RefECF;
  void Assign(const TNFrefCollectionItem& s) { *this = s; }
};
using TNFrefCollection = dfe::OwningList<TNFrefCollectionItem>;

// The access key is built from these fields and the issuer's document: cUF 2, year and month of
// dEmi 4, CNPJ 14, modelo 2, serie 3, nNF 9, tpEmis 1, cNF 8 and cDV 1, in all 44 positions.
// Changing one of them after the key was made leaves infNFe.ID out of step.
struct TIde {
  int cUF = 0;
  int cNF = 0;
  std::string natOp;
  TpcnIndicadorPagamento indPag = TpcnIndicadorPagamento::ipVista;
  // GerarChaveContingencia uses the NFC-e rules for 65 and the NF-e rules for other values, the
  // initial 0 included.
  int modelo = 0;
  int serie = 0;
  int nNF = 0;
  TDateTime dEmi = 0;
  TDateTime dSaiEnt = 0;
  TDateTime hSaiEnt = 0;
  // Also decides whose municipality enters the contingency key: the recipient's for tnSaida, the
  // issuer's otherwise.
  TpcnTipoNFe tpNF = TpcnTipoNFe::tnEntrada;
  TpcnDestinoOperacao idDest = TpcnDestinoOperacao::doInterna;
  int cMunFG = 0;
  TNFrefCollection NFref;
  TpcnTipoImpressao tpImp = TpcnTipoImpressao::tiSemGeracao;
  TpcnTipoEmissao tpEmis = TpcnTipoEmissao::teNormal;
  int cDV = 0;
  // A new document starts in the production environment; a test note must have this set
  // explicitly.
  TpcnTipoAmbiente tpAmb = TpcnTipoAmbiente::taProducao;
  TpcnFinalidadeNFe finNFe = TpcnFinalidadeNFe::fnNormal;
  TpcnConsumidorFinal indFinal = TpcnConsumidorFinal::cfNao;
  TpcnPresencaComprador indPres = TpcnPresencaComprador::pcNao;
  TindIntermed indIntermed = TindIntermed::iiSemOperacao;
  TpcnProcessoEmissao procEmi = TpcnProcessoEmissao::peAplicativoContribuinte;
  std::string verProc;
  TDateTime dhCont = 0;
  std::string xJust;
  // The kinds of a debit note (finalidade 6) and of a credit note (5): 0 none.
  int tpNFDebito = 0;
  int tpNFCredito = 0;
  // A government purchase (gCompraGov): the sphere (1 Union, 2 state, 3 Federal District, 4
  // municipality; 0 none), the rates' reducer and the operation (1 supply, 2 payment received).
  int tpEnteGov = 0;
  Currency pRedutor;
  int tpOperGov = 0;
  void Assign(const TIde& s) { *this = s; }
};

// Address of the issuer and of the recipient (same fields).
struct TEndereco {
  std::string xLgr;
  std::string nro;
  std::string xCpl;
  std::string xBairro;
  int cMun = 0;
  std::string xMun;
  // The value EX in the recipient's address marks a recipient abroad for GerarChaveContingencia.
  std::string UF;
  // A number drops leading zeros: 01310-100 is held as 1310100 and needs padding to eight digits
  // when written as text.
  int CEP = 0;
  // Starts at 0 here, but the constructor of TNFe sets Brazil for the issuer and the recipient. An
  // address created on its own lacks that default.
  int cPais = 0;
  std::string xPais;
  std::string fone;
};
// Distinct types for the issuer's and the recipient's address keep Assign from accepting one for
// the other, although the fields are the same.
struct TenderEmit : TEndereco {
  void Assign(const TenderEmit& s) { *this = s; }
};
struct TenderDest : TEndereco {
  void Assign(const TenderDest& s) { *this = s; }
};

struct TEmit {
  // One field for either document, told apart by length: 14 characters for a CNPJ, 11 for a CPF.
  // As text it keeps leading zeros.
  std::string CNPJCPF;
  std::string xNome;
  std::string xFant;
  TenderEmit EnderEmit;
  std::string IE;
  std::string IEST;
  std::string IM;
  std::string CNAE;
  TpcnCRT CRT = TpcnCRT::crtRegimeNormal;
  // A Simples Nacional issuer's regime of the IBS and the CBS (Nota Técnica 2026.005): 1 inside the DAS,
  // 2 the IBS by the regular regime and the CBS inside the DAS, 3 the option for the regular regime;
  // 0 absent.
  int tpRegimeIBSCBS = 0;
  void Assign(const TEmit& s) { *this = s; }
};

struct TAvulsa {
  std::string CNPJ;
  std::string xOrgao;
  std::string matr;
  std::string xAgente;
  std::string fone;
  std::string UF;
  std::string nDAR;
  TDateTime dEmi = 0;
  Currency vDAR;
  std::string repEmi;
  TDateTime dPag = 0;
  void Assign(const TAvulsa& s) { *this = s; }
};

struct TDest {
  // The contingency key is made from this document, and GerarChaveContingencia raises
  // ENFeException, quoting it, when no key results.
  std::string CNPJCPF;
  std::string idEstrangeiro;
  std::string xNome;
  TenderDest EnderDest;
  TpcnindIEDest indIEDest = TpcnindIEDest::inContribuinte;
  std::string IE;
  std::string ISUF;
  std::string IM;
  std::string Email;
  void Assign(const TDest& s) { *this = s; }
};

// Withdrawal and delivery places (same fields).
struct TLocal {
  std::string CNPJCPF;
  std::string xNome;
  std::string xLgr;
  std::string nro;
  std::string xCpl;
  std::string xBairro;
  int cMun = 0;
  std::string xMun;
  std::string UF;
  int CEP = 0;
  // Stays 0 in a new note: the constructor of TNFe gives no default country to the withdrawal and
  // delivery places.
  int cPais = 0;
  std::string xPais;
  std::string fone;
  std::string Email;
  std::string IE;
};
struct TRetirada : TLocal {
  void Assign(const TRetirada& s) { *this = s; }
};
struct TEntrega : TLocal {
  void Assign(const TEntrega& s) { *this = s; }
};

struct TautXMLCollectionItem {
  std::string CNPJCPF;
  void Assign(const TautXMLCollectionItem& s) { *this = s; }
};
using TautXMLCollection = dfe::OwningList<TautXMLCollectionItem>;

// ---------------------------------------------------------------------------------------------
// Items, product details and taxes

struct TNVECollectionItem {
  std::string NVE;
};
using TNVECollection = dfe::OwningList<TNVECollectionItem>;

struct TAdiCollectionItem {
  int nAdicao = 0;
  int nSeqAdi = 0;
  std::string cFabricante;
  Currency vDescDI;
  std::string nDraw;
  void Assign(const TAdiCollectionItem& s) { *this = s; }
};
using TAdiCollection = dfe::OwningList<TAdiCollectionItem>;

struct TDICollectionItem {
  std::string nDi;
  TDateTime dDi = 0;
  std::string xLocDesemb;
  std::string UFDesemb;
  TDateTime dDesemb = 0;
  TpcnTipoViaTransp tpViaTransp = TpcnTipoViaTransp::tvMaritima;
  Currency vAFRMM;
  TpcnTipoIntermedio tpIntermedio = TpcnTipoIntermedio::tiContaPropria;
  std::string CNPJ;
  std::string UFTerceiro;
  std::string cExportador;
  // The additions belong to their declaration, and a product can list several declarations, so the
  // data nests two levels below the item.
  TAdiCollection adi;
  void Assign(const TDICollectionItem& s) { *this = s; }
};
using TDICollection = dfe::OwningList<TDICollectionItem>;

struct TdetExportCollectionItem {
  std::string nDraw;
  std::string nRE;
  std::string chNFe;
  Currency qExport;
  void Assign(const TdetExportCollectionItem& s) { *this = s; }
};
using TdetExportCollection = dfe::OwningList<TdetExportCollectionItem>;

struct TRastroCollectionItem {
  std::string nLote;
  Currency qLote;
  TDateTime dFab = 0;
  TDateTime dVal = 0;
  std::string cAgreg;
  void Assign(const TRastroCollectionItem& s) { *this = s; }
};
using TRastroCollection = dfe::OwningList<TRastroCollectionItem>;

struct TmedCollectionItem {
  std::string cProdANVISA;
  std::string xMotivoIsencao;
  std::string nLote;
  Currency qLote;
  TDateTime dFab = 0;
  TDateTime dVal = 0;
  Currency vPMC;
  void Assign(const TmedCollectionItem& s) { *this = s; }
};
using TmedCollection = dfe::OwningList<TmedCollectionItem>;

struct TarmaCollectionItem {
  TpcnTipoArma tpArma = TpcnTipoArma::taUsoPermitido;
  std::string nSerie;
  std::string nCano;
  std::string descr;
  void Assign(const TarmaCollectionItem& s) { *this = s; }
};
using TarmaCollection = dfe::OwningList<TarmaCollectionItem>;

struct TCredPresumidoCollectionItem {
  std::string cCredPresumido;
  double pCredPresumido = 0;
  double vCredPresumido = 0;
  void Assign(const TCredPresumidoCollectionItem& s) { *this = s; }
};
using TCredPresumidoCollection = dfe::OwningList<TCredPresumidoCollectionItem>;

struct TveicProd {
  TpcnTipoOperacao tpOP = TpcnTipoOperacao::toVendaConcessionaria;
  std::string chassi;
  std::string cCor;
  std::string xCor;
  std::string pot;
  std::string Cilin;
  std::string pesoL;
  std::string pesoB;
  std::string nSerie;
  // Text rather than a number, so that CombDescricao can hand back a code it does not know exactly
  // as it was read.
  std::string tpComb;
  std::string nMotor;
  std::string CMT;
  std::string dist;
  int anoMod = 0;
  int anoFab = 0;
  std::string tpPint;
  int tpVeic = 0;
  int espVeic = 0;
  std::string VIN;
  TpcnCondicaoVeiculo condVeic = TpcnCondicaoVeiculo::cvAcabado;
  std::string cMod;
  std::string cCorDENATRAN;
  int lota = 0;
  int tpRest = 0;

  std::string CombDescricao() const;
  void Assign(const TveicProd& s) { *this = s; }
};

struct TCIDE {
  Currency qBCProd;
  Currency vAliqProd;
  Currency vCIDE;
};
struct TICMSComb {
  Currency vBCICMS;
  Currency vICMS;
  Currency vBCICMSST;
  Currency vICMSST;
};
struct TICMSInter {
  Currency vBCICMSSTDest;
  Currency vICMSSTDest;
};
struct TICMSCons {
  Currency vBCICMSSTCons;
  Currency vICMSSTCons;
  std::string UFcons;
};
// Meter readings of a fuel pump, not money, in spite of the type: an opening reading of 1200 and a
// closing one of 1250 stand for 50 units sold.
struct Tencerrante {
  int nBico = 0;
  int nBomba = 0;
  int nTanque = 0;
  Currency vEncIni;
  Currency vEncFin;
};
// One origin of the fuel with its percentage; a blend that is 70 percent national and 30 percent
// imported takes two entries.
struct TorigCombCollectionItem {
  TindImport indImport = TindImport::iiNacional;
  int cUFOrig = 0;
  Currency pOrig;
};
using TorigCombCollection = dfe::OwningList<TorigCombCollectionItem>;

struct TComb {
  int cProdANP = 0;
  Currency pMixGN;
  std::string descANP;
  Currency pGLP;
  Currency pGNn;
  Currency pGNi;
  Currency vPart;
  std::string CODIF;
  Currency qTemp;
  std::string UFcons;
  TCIDE CIDE;
  TICMSComb ICMS;
  TICMSInter ICMSInter;
  TICMSCons ICMSCons;
  Tencerrante encerrante;
  Currency pBio;
  TorigCombCollection origComb;
  void Assign(const TComb& s) { *this = s; }
};

struct TProd {
  std::string cProd;
  // The layout numbers items from 1, whereas lists are indexed from 0, so the first item has
  // number 1 at index 0. The initial 0 is no valid item number.
  int nItem = 0;
  std::string cEAN;
  std::string cBarra;
  std::string xProd;
  std::string NCM;
  TNVECollection NVE;
  std::string EXTIPI;
  std::string CFOP;
  std::string uCom;
  // Quantity in the unit of sale; qTrib is the same goods in the unit of taxation. Ten boxes of 12
  // pieces at 24.00 a box give qCom 10 and vUnCom 24, qTrib 120 and vUnTrib 2, and both products
  // equal the vProd of 240.00.
  Currency qCom;
  // A double, unlike the amounts around it, because the layout lets a unit price have up to ten
  // decimals.
  double vUnCom = 0;
  Currency vProd;
  std::string cEANTrib;
  std::string cBarraTrib;
  std::string uTrib;
  Currency qTrib;
  double vUnTrib = 0;
  Currency vFrete;
  Currency vSeg;
  Currency vDesc;
  Currency vOutro;
  // By default the item's value counts towards the note's total.
  TpcnIndicadorTotal IndTot = TpcnIndicadorTotal::itSomaTotalNFe;
  TDICollection DI;
  std::string xPed;
  std::string nItemPed;
  TdetExportCollection detExport;
  TRastroCollection rastro;
  TveicProd veicProd;
  TmedCollection med;
  TarmaCollection arma;
  TComb comb;
  std::string nRECOPI;
  std::string nFCI;
  std::string CEST;
  TpcnIndEscala indEscala = TpcnIndEscala::ieNenhum;
  std::string CNPJFab;
  std::string cBenef;
  TCredPresumidoCollection CredPresumido;
  // The item's activity in the Simples Nacional's annexes (cAtivSN: "01" to "04", "90"); empty: absent.
  std::string cAtivSN;

  void SetCFOP(const std::string& value) { CFOP = value; }
  void Assign(const TProd& s) { *this = s; }
};

struct TICMS {
  TpcnOrigemMercadoria orig = TpcnOrigemMercadoria::oeNacional;
  // A fresh group already reads as CST 00, while CSOSN starts empty. An issuer that uses CSOSN
  // therefore cannot be recognised by CST alone.
  TpcnCSTIcms CST = TpcnCSTIcms::cst00;
  TpcnCSOSNIcms CSOSN = TpcnCSOSNIcms::csosnVazio;
  TpcnDeterminacaoBaseIcms modBC = TpcnDeterminacaoBaseIcms::dbiMargemValorAgregado;
  // The reduction is a percentage taken off the base: goods of 100.00 with pRedBC 10 give vBC
  // 90.00, and pICMS 18 then gives vICMS 16.20.
  Currency pRedBC, vBC, pICMS, vICMS;
  TpcnDeterminacaoBaseIcmsST modBCST = TpcnDeterminacaoBaseIcmsST::dbisPrecoTabelado;
  // Tax substitution adds a margin and deducts the own tax: 100.00 with pMVAST 40 gives vBCST
  // 140.00; 18 percent of it is 25.20, and less an own ICMS of 18.00 leaves vICMSST 7.20.
  Currency pMVAST, pRedBCST, vBCST, pICMSST, vICMSST;
  std::string UFST;
  Currency pBCOp, vBCSTRet, vICMSSTRet;
  // The default is a real reason, not an empty one, so it means nothing unless an exempted amount
  // goes with it.
  TpcnMotivoDesoneracaoICMS motDesICMS = TpcnMotivoDesoneracaoICMS::mdiTaxi;
  // In a deferral vICMSOp is the tax before it: 18.00 with pDif 50 gives vICMSDif 9.00 and leaves
  // vICMS 9.00.
  Currency pCredSN, vCredICMSSN, vBCSTDest, vICMSSTDest, vICMSDeson, vICMSOp, pDif, vICMSDif, vBCFCP,
      pFCP, vFCP, vBCFCPST, pFCPST, vFCPST, vBCFCPSTRet, pFCPSTRet, vFCPSTRet, pST, pRedBCEfet, vBCEfet,
      pICMSEfet, vICMSEfet, vICMSSubstituto, vICMSSTDeson;
  TpcnMotivoDesoneracaoICMS motDesICMSST = TpcnMotivoDesoneracaoICMS::mdiTaxi;
  Currency pFCPDif, vFCPDif, vFCPEfet;
  // Single-phase tax is charged by quantity, so adRemICMS is an amount per unit and not a
  // percentage: qBCMono 100 at 1.50 gives vICMSMono 150.00.
  Currency adRemICMS, vICMSMono, qBCMono, adRemICMSReten, vICMSMonoReten, qBCMonoReten, pRedAdRem;
  TmotRedAdRem motRedAdRem = TmotRedAdRem::motTranspColetivo;
  Currency vICMSMonoOp, vICMSMonoDif, adRemICMSRet, vICMSMonoRet, qBCMonoRet;
  TIndicadorEx indDeduzDeson = TIndicadorEx::tieNenhum;
  std::string cBenefRBC;
  void Assign(const TICMS& s) { *this = s; }
};

struct TIPI {
  std::string clEnq;
  std::string CNPJProd;
  std::string cSelo;
  int qSelo = 0;
  std::string cEnq;
  TpcnCstIpi CST = TpcnCstIpi::ipi00;
  // Two ways to reach vIPI: a percentage pIPI on vBC, or an amount vUnid for each of qUnid units.
  Currency vBC, qUnid, vUnid, pIPI, vIPI;
  void Assign(const TIPI& s) { *this = s; }
};

struct TII {
  Currency vBc, vDespAdu, vII, vIOF;
  void Assign(const TII& s) { *this = s; }
};

struct TPIS {
  TpcnCstPis CST = TpcnCstPis::pis01;
  // Either vBC with the percentage pPIS, or the quantity qBCProd with the amount vAliqProd per
  // unit: 200.00 at 1.65 percent gives vPIS 3.30.
  Currency vBC, pPIS, vPIS, qBCProd, vAliqProd;
  void Assign(const TPIS& s) { *this = s; }
};

struct TPISST {
  Currency vBc, pPis, qBCProd, vAliqProd, vPIS;
  TIndSomaPISST indSomaPISST = TIndSomaPISST::ispNenhum;
  void Assign(const TPISST& s) { *this = s; }
};

struct TCOFINS {
  TpcnCstCofins CST = TpcnCstCofins::cof01;
  Currency vBC, pCOFINS, vCOFINS;
  Currency vBCProd;  // carried only; no tag of its own
  Currency vAliqProd, qBCProd;
  void Assign(const TCOFINS& s) { *this = s; }
};

struct TCOFINSST {
  Currency vBC, pCOFINS, qBCProd, vAliqProd, vCOFINS;
  TIndSomaCOFINSST indSomaCOFINSST = TIndSomaCOFINSST::iscNenhum;
  void Assign(const TCOFINSST& s) { *this = s; }
};

struct TISSQN {
  // vAliq is the percentage and vISSQN the tax, despite the shared prefix: 500.00 at 5 gives
  // 25.00.
  Currency vBC, vAliq, vISSQN;
  int cMunFG = 0;
  std::string cListServ;
  TpcnISSQNcSitTrib cSitTrib = TpcnISSQNcSitTrib::ISSQNcSitTribVazio;
  Currency vDeducao, vOutro, vDescIncond, vDescCond;
  // Starts as tax withheld, so a service without withholding must set this field.
  TpcnindISSRet indISSRet = TpcnindISSRet::iirSim;
  Currency vISSRet;
  TpcnindISS indISS = TpcnindISS::iiExigivel;
  std::string cServico;
  int cMun = 0;
  int cPais = 0;
  std::string nProcesso;
  TpcnindIncentivo indIncentivo = TpcnindIncentivo::iiSim;
  void Assign(const TISSQN& s) { *this = s; }
};

struct TICMSUFDest {
  // The interstate difference goes to the destination state by its share: on 1000.00 with
  // pICMSUFDest 18 and pICMSInter 12, 6 percent is 60.00; pICMSInterPart 100 puts it all in
  // vICMSUFDest and leaves vICMSUFRemet 0.
  Currency vBCUFDest, vBCFCPUFDest, pFCPUFDest, pICMSUFDest, pICMSInter, pICMSInterPart, vFCPUFDest,
      vICMSUFDest, vICMSUFRemet;
  void Assign(const TICMSUFDest& s) { *this = s; }
};

// ---- IBS, CBS and IS (Nota Técnica 2025.002-RTC; DFeTiposBasicos_v1.00.xsd) ----------------------

// One sphere's part of the IBS/CBS (gIBSUF, gIBSMun, gCBS): its rate, deferral, tax given back,
// reduction and value; a group whose flag is off is absent.
struct TIBSCBSParte {
  Currency p;
  // Covers the two fields on the next line; switching it off does not clear them, so readers must
  // test the flag first.
  bool temDif = false;
  Currency pDif, vDif;
  bool temDevTrib = false;
  Currency vDevTrib;
  bool temRed = false;
  Currency pRedAliq, pAliqEfet;
  Currency v;
};

struct TgTribRegular {
  std::string CSTReg, cClassTribReg;
  Currency pAliqEfetRegIBSUF, vTribRegIBSUF, pAliqEfetRegIBSMun, vTribRegIBSMun, pAliqEfetRegCBS, vTribRegCBS;
};

struct TgTribCompraGov {
  Currency pAliqIBSUF, vTribIBSUF, pAliqIBSMun, vTribIBSMun, pAliqCBS, vTribCBS;
};

struct TgIBSCBS {
  Currency vBC;
  TIBSCBSParte gIBSUF, gIBSMun;
  // The sum of the state and the municipal part, stored apart from them: gIBSUF.v 1.00 and
  // gIBSMun.v 0.50 call for 1.50 here.
  Currency vIBS;
  // Absent where the DAS pays the CBS (a Simples Nacional company past its sub-limit).
  bool temCBS = true;
  TIBSCBSParte gCBS;
  bool temTribRegular = false;
  TgTribRegular gTribRegular;
  bool temTribCompraGov = false;
  TgTribCompraGov gTribCompraGov;
};

// The single-phase fuels' group: one of its kinds (the producer's, with retention, retained before).
enum class TMonofasia { Padrao, Retencao, Retida };
struct TgIBSCBSMono {
  // The three kinds share the quantity, rate and value fields below, so those amounts cannot be
  // interpreted without this selector.
  TMonofasia tipo = TMonofasia::Padrao;
  Currency qBC, adRemIBS, adRemCBS, vIBS, vCBS;
  Currency vTotIBSMonoItem, vTotCBSMonoItem;
};

struct TgTransfCred {
  Currency vIBS, vCBS;
};
struct TgAjusteCompet {
  std::string competApur;  // AAAA-MM
  Currency vIBS, vCBS;
};
struct TgEstornoCred {
  Currency vIBSEstCred, vCBSEstCred;
};
// A sphere's presumed credit is given as vCredPres, or as vCredPresCondSus where the code's credit
// waits on a suspensive condition (the choice of TCredPres): the flag says which the value is.
struct TgCredPresOper {
  // One base serves both taxes, each with its own rate: 1000.00 with pCredPresIBS 2 gives
  // vCredPresIBS 20.00.
  Currency vBCCredPres;
  std::string cCredPres;
  bool temIBS = false;
  Currency pCredPresIBS, vCredPresIBS;
  bool condSusIBS = false;
  bool temCBS = false;
  Currency pCredPresCBS, vCredPresCBS;
  bool condSusCBS = false;
};

// Which of the choice's groups a line carries after its CST and classification.
enum class TGrupoIBSCBS { Nenhum, IBSCBS, Mono, TransfCred, AjusteCompet };

// The line's IBSCBS group; none when CST is empty.
struct TIBSCBS {
  std::string CST, cClassTrib;
  bool indDoacao = false;
  // Selects which one of the four groups below counts. They all exist at once, and changing the
  // selector leaves old values in the others.
  TGrupoIBSCBS grupo = TGrupoIBSCBS::Nenhum;
  TgIBSCBS gIBSCBS;
  TgIBSCBSMono gIBSCBSMono;
  TgTransfCred gTransfCred;
  TgAjusteCompet gAjusteCompet;
  // This flag and temCredPresOper are independent of grupo, so either group can accompany the one
  // selected there.
  bool temEstornoCred = false;
  TgEstornoCred gEstornoCred;
  bool temCredPresOper = false;
  TgCredPresOper gCredPresOper;
  // A Simples Nacional company's taxes inside the DAS (gTribSN): the IBS's and the CBS's shares of the
  // effective DAS rate and their values, each group present where the DAS pays that tax.
  bool temTribSN = false;
  bool temIBSSN = false;
  Currency pIBSSN, vIBSSN;
  bool temCBSSN = false;
  Currency pCBSSN, vCBSSN;
};

// The line's selective tax; none when CSTIS is empty.
struct TISNFe {
  std::string CSTIS, cClassTribIS;
  // When false, the line has a code and a classification but no amounts.
  bool temValores = false;
  Currency vBCIS, pIS, vIS;
};

// All taxes of a line exist side by side, goods and services alike. Since several enums start at a
// real code, an untouched tax group can look filled in: judge it by its amounts and codes
// together.
struct TImposto {
  Currency vTotTrib;
  TICMS ICMS;
  TIPI IPI;
  TII II;
  TPIS PIS;
  TPISST PISST;
  TCOFINS COFINS;
  TCOFINSST COFINSST;
  TISSQN ISSQN;
  TICMSUFDest ICMSUFDest;
  TISNFe IS;
  TIBSCBS IBSCBS;
  void Assign(const TImposto& s) { *this = s; }
};

struct TobsItem {
  std::string xCampo;
  std::string xTexto;
  void Assign(const TobsItem& s) { *this = s; }
};

struct TDetCollectionItem {
  TProd Prod;
  TImposto Imposto;
  // Percentage of the goods returned, with the matching share of IPI in vIPIDevol: half of the
  // goods and an original IPI of 20.00 give 50 and 10.00.
  Currency pDevol;
  Currency vIPIDevol;
  std::string infAdProd;
  TobsItem obsCont;
  TobsItem obsFisco;
  // The item's share of the note's total (vItem), when written, and the document it refers to.
  bool temVItem = false;
  Currency vItem;
  std::string DFeReferenciadoChave;
  int DFeReferenciadoItem = 0;
  void Assign(const TDetCollectionItem& s) { *this = s; }
};
using TDetCollection = dfe::OwningList<TDetCollectionItem>;

// ---------------------------------------------------------------------------------------------
// Totals, transport, billing, payment and closing groups

struct TICMSTot {
  // GerarChaveContingencia reads vNF and tests vICMS and vST against zero, so the totals must be
  // up to date before it is called.
  Currency vBC, vICMS, vICMSDeson, vFCPUFDest, vICMSUFDest, vICMSUFRemet, vFCP, vBCST, vST, vFCPST,
      vFCPSTRet, vProd, vFrete, vSeg, vDesc, vII, vIPI, vIPIDevol, vPIS, vCOFINS, vOutro, vNF, vTotTrib,
      vICMSMono, vICMSMonoReten, vICMSMonoRet, qBCMono, qBCMonoReten, qBCMonoRet;
  void Assign(const TICMSTot& s) { *this = s; }
};

struct TISSQNtot {
  Currency vServ, vBC, vISS, vPIS, vCOFINS;
  TDateTime dCompet = 0;
  Currency vDeducao, vOutro, vDescIncond, vDescCond, vISSRet;
  TpcnRegTribISSQN cRegTrib = TpcnRegTribISSQN::RTISSMicroempresaMunicipal;
  void Assign(const TISSQNtot& s) { *this = s; }
};

struct TretTrib {
  Currency vRetPIS, vRetCOFINS, vRetCSLL, vBCIRRF, vIRRF, vBCRetPrev, vRetPrev;
  void Assign(const TretTrib& s) { *this = s; }
};

// The note's IBS/CBS totals (IBSCBSTot); a group whose flag is off is absent.
struct TIBSCBSTot {
  Currency vBCIBSCBS;
  bool temIBS = false;
  // vIBS holds the state and municipal amounts together; the two credit fields keep a credit in
  // force apart from one waiting on a condition.
  Currency vDifUF, vDevTribUF, vIBSUF, vDifMun, vDevTribMun, vIBSMun, vIBS, vCredPresIBS, vCredPresCondSusIBS;
  bool temCBS = false;
  Currency vDifCBS, vDevTribCBS, vCBS, vCredPresCBS, vCredPresCondSusCBS;
  bool temMono = false;
  Currency vIBSMono, vCBSMono, vIBSMonoReten, vCBSMonoReten, vIBSMonoRet, vCBSMonoRet;
  bool temEstornoCred = false;
  Currency vIBSEstCred, vCBSEstCred;
  // The items' taxes inside the DAS (gTribSN).
  bool temTribSN = false;
  Currency vIBSSN, vCBSSN;
};

struct TTotal {
  TICMSTot ICMSTot;
  TISSQNtot ISSQNtot;
  TretTrib retTrib;
  bool temISTot = false;
  Currency vIS;
  bool temIBSCBSTot = false;
  TIBSCBSTot IBSCBSTot;
  // Separates a second total that was given from one left out; vNF in ICMSTot is held
  // independently and does not follow vNFTot.
  bool temVNFTot = false;
  Currency vNFTot;
  void Assign(const TTotal& s) { *this = s; }
};

struct TTransporta {
  std::string CNPJCPF, xNome, IE, xEnder, xMun, UF;
};
struct TretTransp {
  Currency vServ, vBCRet, pICMSRet, vICMSRet;
  std::string CFOP;
  int cMunFG = 0;
};
struct TveicTransp {
  std::string placa, UF, RNTC;
};
struct TreboqueCollectionItem {
  std::string placa, UF, RNTC;
};
using TreboqueCollection = dfe::OwningList<TreboqueCollectionItem>;

struct TLacresCollectionItem {
  std::string nLacre;
};
using TLacresCollection = dfe::OwningList<TLacresCollectionItem>;

struct TVolCollectionItem {
  int qVol = 0;
  std::string esp, marca, nVol;
  Currency pesoL, pesoB;
  // Seals belong to their volume, so copying or removing a volume takes them along.
  TLacresCollection Lacres;
  void Assign(const TVolCollectionItem& s) { *this = s; }
};
using TVolCollection = dfe::OwningList<TVolCollectionItem>;

struct TTransp {
  TpcnModalidadeFrete modFrete = TpcnModalidadeFrete::mfContaEmitente;
  TTransporta Transporta;
  TretTransp retTransp;
  TveicTransp veicTransp;
  TVolCollection Vol;
  TreboqueCollection Reboque;
  std::string vagao;
  std::string balsa;
  void Assign(const TTransp& s) { *this = s; }
};

struct TFat {
  std::string nFat;
  // vLiq is what remains after the discount: 1000.00 less 50.00 is 950.00, the amount the
  // instalments in Dup divide.
  Currency vOrig, vDesc, vLiq;
};
struct TDupCollectionItem {
  std::string nDup;
  TDateTime dVenc = 0;
  Currency vDup;
};
using TDupCollection = dfe::OwningList<TDupCollectionItem>;

struct TCobr {
  TFat Fat;
  TDupCollection Dup;
  void Assign(const TCobr& s) { *this = s; }
};

struct TpagCollectionItem {
  // Unlike the field of the same name in TIde, which starts as a cash payment, this one starts
  // with no indicator.
  TpcnIndicadorPagamento indPag = TpcnIndicadorPagamento::ipNenhum;
  TpcnFormaPagamento tPag = TpcnFormaPagamento::fpDinheiro;
  std::string xPag;
  Currency vPag;
  TtpIntegra tpIntegra = TtpIntegra::tiNaoInformado;
  std::string CNPJ;
  // No brand informed: 255, which is none of the brands.
  TpcnBandeiraCartao tBand = static_cast<TpcnBandeiraCartao>(255);
  std::string cAut;
  TDateTime dPag = 0;
  std::string CNPJPag;
  std::string UFPag;
  std::string CNPJReceb;
  std::string idTermPag;
  void Assign(const TpagCollectionItem& s) { *this = s; }
};

// A list with one amount of its own: the change is given once for all payments. Its Assign hides
// that of the list, which knows nothing of vTroco.
class TpagCollection : public dfe::OwningList<TpagCollectionItem> {
 public:
  Currency vTroco;
  void Assign(const TpagCollection& s) { *this = s; }
};

struct TinfIntermed {
  std::string CNPJ;
  std::string idCadIntTran;
  void Assign(const TinfIntermed& s) { *this = s; }
};

struct TobsContCollectionItem {
  std::string xCampo, xTexto;
};
using TobsContCollection = dfe::OwningList<TobsContCollectionItem>;
struct TobsFiscoCollectionItem {
  std::string xCampo, xTexto;
};
using TobsFiscoCollection = dfe::OwningList<TobsFiscoCollectionItem>;
struct TprocRefCollectionItem {
  std::string nProc;
  // Starts at a real origin, so an entry that comes from elsewhere must set it.
  TpcnIndicadorProcesso indProc = TpcnIndicadorProcesso::ipSEFAZ;
  TtpAto tpAto = TtpAto::taNenhum;
};
using TprocRefCollection = dfe::OwningList<TprocRefCollectionItem>;

struct TInfAdic {
  std::string infAdFisco;
  std::string infCpl;
  TobsContCollection obsCont;
  TobsFiscoCollection obsFisco;
  TprocRefCollection procRef;
  void Assign(const TInfAdic& s) { *this = s; }
};

struct TExporta {
  std::string UFembarq, xLocEmbarq, UFSaidaPais, xLocExporta, xLocDespacho;
  void Assign(const TExporta& s) { *this = s; }
};

struct TCompra {
  std::string xNEmp, xPed, xCont;
  void Assign(const TCompra& s) { *this = s; }
};

struct TForDiaCollectionItem {
  int dia = 0;
  Currency qtde;
};
using TForDiaCollection = dfe::OwningList<TForDiaCollectionItem>;
struct TDeducCollectionItem {
  std::string xDed;
  Currency vDed;
};
using TDeducCollection = dfe::OwningList<TDeducCollectionItem>;

struct TCana {
  std::string safra, ref;
  TForDiaCollection fordia;
  // Quantities of the month, of earlier months and of both: 300 and 1200 give qTotGer 1500.
  double qTotMes = 0, qTotAnt = 0, qTotGer = 0;
  TDeducCollection deduc;
  // The net value is vFor less the deductions: 5000.00 with vTotDed 400.00 gives vLiqFor 4600.00.
  Currency vFor, vTotDed, vLiqFor;
  void Assign(const TCana& s) { *this = s; }
};

struct TinfRespTec {
  std::string CNPJ, xContato, email, fone;
  int idCSRT = 0;
  // Holds the hash derived from the responsible party's code, not the code itself; idCSRT tells
  // which code was used.
  std::string hashCSRT;
  void Assign(const TinfRespTec& s) { *this = s; }
};

struct TinfNFeSupl {
  std::string qrCode;  // without any CDATA wrapper
  // The address printed for looking the note up by its key, kept apart from the QR-code text.
  std::string urlChave;
  void Assign(const TinfNFeSupl& s) { *this = s; }
};

// ---------------------------------------------------------------------------------------------

// One NF-e (model 55) or NFC-e (model 65). Every group exists for the document's whole life;
// an empty group stands for an absent XML group.
class TNFe {
 public:
  TNFe();
  TNFe(const TNFe&) = delete;
  // With copying deleted there is no implicit move either, so a TNFe cannot be placed by value in
  // a container that relocates its elements. Use Assign on an existing document instead.
  TNFe& operator=(const TNFe&) = delete;
  // Defined in the source file because destroying the two pointers needs the complete types, which
  // are only declared here.
  ~TNFe();

  // Deep copy: afterwards no object is shared with source.
  void Assign(const TNFe& source);

  // Reads an NF-e XML text (bare NFe or nfeProc) into this document through TNFeR; the
  // reader's exceptions pass through and leave the document partly filled.
  void SetXMLString(const std::string& AValue);

  TInfNFe infNFe;
  TIde Ide;
  TEmit Emit;
  TAvulsa Avulsa;
  TDest Dest;
  TRetirada Retirada;
  TEntrega Entrega;
  TautXMLCollection autXML;
  TDetCollection Det;
  TTotal Total;
  TTransp Transp;
  TCobr Cobr;
  TpagCollection pag;
  TinfIntermed infIntermed;
  TInfAdic InfAdic;
  TExporta exporta;
  TCompra compra;
  TCana cana;
  TinfNFeSupl infNFeSupl;
  TinfRespTec infRespTec;

  TSignature& signature() { return *signature_; }
  // A unique_ptr does not pass constness on to its object; this overload adds it, so a const note
  // gives read access alone.
  const TSignature& signature() const { return *signature_; }
  TProcNFe& procNFe() { return *procNFe_; }
  const TProcNFe& procNFe() const { return *procNFe_; }

 private:
  // Never null after construction, and the document is the sole owner: references from the
  // accessors end with it.
  std::unique_ptr<TSignature> signature_;
  std::unique_ptr<TProcNFe> procNFe_;
};

}  // namespace nfe
