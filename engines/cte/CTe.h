/*
 * Gathers plain structures, defined leaves first because groups are held by value, into TCTe, the
 * root that carries a whole document. Repeated groups sit in OwningList members and the others are
 * direct members, so code reaches a field without testing a pointer. Where a group has variants,
 * such as the ICMS or the delivery date, they exist side by side and a selector field says which
 * one counts. Nothing here validates or derives a value: code that fills the tree, such as
 * Conhecimento::LerArqIni, must keep selectors and groups in step, and GerarCTeIni goes by the
 * selectors.
 */
#pragma once
// TCTe: one freight document in memory (a CT-e, CT-e OS or GTV-e of layout 2.00, 3.00 or 4.00).
// The tree holds the union of the groups of the three models; every group and list exists from
// construction, so an absent value is an empty or zero one. Only `ide.indGlobalizado` and
// `infCTeNorm.infCteSub.indAlteraToma` start at another value (`tiNao`). The writer decides what
// each model and layout writes.

#include "engines/cte/ConversaoCTe.h"
#include "engines/cte/ProcCTe.h"
#include "engines/core/DFeConversao.h"
#include "engines/core/DFeDateTime.h"
#include "engines/core/dfe/DfeIbsCbs.h"
#include "engines/core/dfe/OwningList.h"
#include "engines/core/ssl/Signature.h"
#include "platform/data/Currency.h"

#include <string>

namespace cte {

using namespace pcteConversaoCTe;
using dfe::OwningList;
using dfe::TDateTime;
using dfeConversao::TpcteModeloNF;
using qv::data::Currency;

struct TInfCTe {
  std::string Id;
  double versao = 0;
};

// A code of 0 stands for an absent one. The INI reader puts country 1058 and BRASIL where those
// keys are missing, so a filled cPais does not prove that an address was given.
struct TEndereco {
  std::string xLgr, nro, xCpl, xBairro;
  int cMun = 0;
  std::string xMun;
  int CEP = 0;
  std::string UF;
  int cPais = 0;
  std::string xPais;
};

// Has a phone and no country, unlike TEndereco. It serves the issuer and also the origin and
// destination of a GTV-e, so a change here touches all three.
struct TEnderEmit {
  std::string xLgr, nro, xCpl, xBairro;
  int cMun = 0;
  std::string xMun;
  int CEP = 0;
  std::string UF, fone;
};

// The taker given only by its role in the document, without data of its own.
struct TToma03 {
  TpcteTomador Toma = tmRemetente;
};

// The taker spelled out with its own registration and address. It stands beside toma03 in TIde and
// the INI writer writes both; the INI reader fills this one only when its section has an xNome.
struct TToma4 {
  TpcteTomador toma = tmRemetente;
  std::string CNPJCPF, IE, xNome, xFant, fone;
  TEndereco enderToma;
  std::string email;
};

struct TinfPercursoCollectionItem {
  std::string UFPer;
};

// Date fields use 0 for not given, which the INI writer turns into an empty text. Some fields go
// with one model: GerarCTeIni writes dhSaidaOrig and dhChegadaDest for a GTV-e alone, and
// infPercurso for a CT-e OS alone.
struct TIde {
  int cUF = 0, cCT = 0, CFOP = 0;
  std::string natOp;
  TpcteFormaPagamento forPag = fpPago;
  int modelo = 0, serie = 0, nCT = 0;
  TDateTime dhEmi = 0;
  dfeConversao::TpcnTipoImpressao tpImp = dfeConversao::tiSemGeracao;
  dfeConversao::TpcnTipoEmissao tpEmis = dfeConversao::teNormal;
  int cDV = 0;
  dfeConversao::TpcnTipoAmbiente tpAmb = dfeConversao::taProducao;
  TpcteTipoCTe tpCTe = tcNormal;
  dfeConversao::TpcnProcessoEmissao procEmi = dfeConversao::peAplicativoContribuinte;
  std::string verProc;
  dfeConversao::TIndicador indGlobalizado = dfeConversao::tiNao;
  std::string refCTe;
  int cMunEnv = 0;
  std::string xMunEnv, UFEnv;
  dfeConversao::TpcteModal modal = dfeConversao::mdRodoviario;
  TpcteTipoServico tpServ = tsNormal;
  int cMunIni = 0;
  std::string xMunIni, UFIni;
  int cMunFim = 0;
  std::string xMunFim, UFFim;
  TpcteRetira retira = rtSim;
  std::string xDetRetira;
  dfeConversao::TpcnindIEDest indIEToma = dfeConversao::inContribuinte;
  TDateTime dhSaidaOrig = 0, dhChegadaDest = 0;
  TToma03 toma03;
  TToma4 toma4;
  OwningList<TinfPercursoCollectionItem> infPercurso;
  TDateTime dhCont = 0;
  std::string xJust;
};

struct TPassCollectionItem {
  std::string xPass;
};

// The INI reader fills this route, with the passes in list order, but the INI writer does not
// write it.
struct TFluxo {
  std::string xOrig;
  OwningList<TPassCollectionItem> pass;
  std::string xDest, xRota;
};

// Variants of the delivery date and hour. Each repeats its own tpPer or tpHor, which starts as
// without date or without hour, so code that picks a variant in TEntrega must also set the code
// inside it.
struct TSemData { TpcteTipoDataPeriodo tpPer = tdSemData; };
struct TComData { TpcteTipoDataPeriodo tpPer = tdSemData; TDateTime dProg = 0; };
struct TNoPeriodo { TpcteTipoDataPeriodo tpPer = tdSemData; TDateTime dIni = 0, dFim = 0; };
struct TSemHora { TpcteTipoHorarioIntervalo tpHor = thSemHorario; };
struct TComHora { TpcteTipoHorarioIntervalo tpHor = thSemHorario; TDateTime hProg = 0; };
struct TNoInter { TpcteTipoHorarioIntervalo tpHor = thSemHorario; TDateTime hIni = 0, hFim = 0; };

struct TEntrega {
  TpcteTipoDataPeriodo TipoData = tdSemData;
  TpcteTipoHorarioIntervalo TipoHora = thSemHorario;
  TSemData semData;
  TComData comData;
  TNoPeriodo noPeriodo;
  TSemHora semHora;
  TComHora comHora;
  TNoInter noInter;
};

// One item type for ObsCont and ObsFisco, which lets the INI reader fill both lists with one loop.
struct TObsContCollectionItem {
  std::string xCampo, xTexto;
};

struct TCompl {
  std::string xCaracAd, xCaracSer, xEmi;
  TFluxo fluxo;
  TEntrega Entrega;
  std::string origCalc, destCalc, xObs;
  OwningList<TObsContCollectionItem> ObsCont;
  OwningList<TObsContCollectionItem> ObsFisco;
};

struct TEmit {
  std::string CNPJ, IE, IEST, xNome, xFant;
  TEnderEmit enderEmit;
  TCRT CRT = crtNenhum;
};

// What every party of the document has besides its address.
struct TParte {
  // The address is left to the derived types because each names it differently, as in enderReme
  // and enderDest. Shared code therefore takes the TParte and the TEndereco as two arguments.
  std::string CNPJCPF, IE, xNome, xFant, fone, email;
};

struct TToma : TParte {
  TEndereco enderToma;
};

// A flat address with no CEP, country or IE, used for the collection place of TRem and the
// delivery place of TDest.
struct TLocal {
  std::string CNPJCPF, xNome, xLgr, nro, xCpl, xBairro;
  int cMun = 0;
  std::string xMun, UF;
};

struct TRem : TParte {
  TEndereco enderReme;
  TLocal locColeta;
};
struct TExped : TParte {
  TEndereco enderExped;
};
struct TReceb : TParte {
  TEndereco enderReceb;
};
struct TDest : TParte {
  std::string ISUF;
  TEndereco enderDest;
  TLocal locEnt;
};

struct TCompCollectionItem {
  std::string xNome;
  Currency vComp;
};

// vTPrest and vRec are stored as given: nothing here adds up Comp, so whoever changes a component
// must set the totals too.
struct TVPrest {
  Currency vTPrest, vRec;
  OwningList<TCompCollectionItem> Comp;
};

struct TCST00 { dfeConversao::TpcnCSTIcms CST = dfeConversao::cst00; Currency vBC, pICMS, vICMS; };
struct TCST20 {
  dfeConversao::TpcnCSTIcms CST = dfeConversao::cst20;
  Currency pRedBC, vBC, pICMS, vICMS, vICMSDeson;
  std::string cBenef;
};
// Shared by the situations 40, 41 and 51. The INI writer takes the code from TICMS::SituTrib and
// not from this field, so the two must agree.
struct TCST45 { dfeConversao::TpcnCSTIcms CST = dfeConversao::cst40; };
struct TCST60 {
  dfeConversao::TpcnCSTIcms CST = dfeConversao::cst60;
  Currency vBCSTRet, vICMSSTRet, pICMSSTRet, vCred, vICMSDeson;
  std::string cBenef;
};
struct TCST90 {
  dfeConversao::TpcnCSTIcms CST = dfeConversao::cst90;
  Currency pRedBC, vBC, pICMS, vICMS, vCred, vICMSDeson;
  std::string cBenef;
};
// CST is an ordinary code, 90 from the start, so it cannot tell this group from ICMS90; SituTrib
// at cstICMSOutraUF does.
struct TICMSOutraUF {
  dfeConversao::TpcnCSTIcms CST = dfeConversao::cst90;
  Currency pRedBCOutraUF, vBCOutraUF, pICMSOutraUF, vICMSOutraUF, vICMSDeson;
  std::string cBenef;
};
// SituTrib is what selects this group, since its CST also starts at 90. The INI writer writes it
// only while indSN is 1.
struct TICMSSN {
  dfeConversao::TpcnCSTIcms CST = dfeConversao::cst90;
  int indSN = 1;
};

// Which of its groups is written follows `SituTrib`: 00, 20, 40/41/51 (the relief group 45), 60,
// 90, the other state's ICMS and the Simples Nacional.
struct TICMS {
  // Starts at cst00, so a document whose tax was never set counts as ICMS00 with zero amounts.
  dfeConversao::TpcnCSTIcms SituTrib = dfeConversao::cst00;
  TCST00 ICMS00;
  TCST20 ICMS20;
  TCST45 ICMS45;
  TCST60 ICMS60;
  TCST90 ICMS90;
  TICMSOutraUF ICMSOutraUF;
  TICMSSN ICMSSN;
};

struct TICMSUFFim {
  Currency vBCUFFim, pFCPUFFim, pICMSUFFim, pICMSInter, pICMSInterPart, vFCPUFFim, vICMSUFFim, vICMSUFIni;
};

struct TinfTribFed {
  Currency vPIS, vCOFINS, vIR, vINSS, vCSLL;
};

struct TImp {
  TICMS ICMS;
  Currency vTotTrib;
  std::string infAdFisco;
  TICMSUFFim ICMSUFFim;
  TinfTribFed infTribFed;
  // The IBS and the CBS of the consumption-tax reform (layout 4.00 of the reform's package): the
  // group, absent while its CST is empty, and the document's total with them (vTotDFe).
  dfe::ibscbs::Tributacao IBSCBS;
  // Tells a total of zero from one that was not given, which the amount alone cannot do.
  bool temVTotDFe = false;
  Currency vTotDFe;
};

// ---- Normal document (infCTeNorm) ----

struct TInfQCollectionItem {
  dfeConversao::TUnidMed cUnid = dfeConversao::uM3;
  std::string tpMed;
  double qCarga = 0;
};

struct TInfCarga {
  Currency vCarga;
  std::string proPred, xOutCat;
  OwningList<TInfQCollectionItem> infQ;
  Currency vCargaAverb;
};

struct TLacreCollectionItem {
  std::string nLacre;
};

struct TinfUnidCargaCollectionItem {
  dfeConversao::TpcnUnidCarga tpUnidCarga = dfeConversao::ucContainer;
  std::string idUnidCarga;
  OwningList<TLacreCollectionItem> lacUnidCarga;
  double qtdRat = 0;
};

// A transport unit holds its own cargo units, while a document may also hold cargo units directly.
// The INI sections keep the nesting in their numbers: document 1, transport unit 2, cargo unit 3
// gives infUnidCarga001002003.
struct TinfUnidTranspCollectionItem {
  dfeConversao::TpcnUnidTransp tpUnidTransp = dfeConversao::utRodoTracao;
  std::string idUnidTransp;
  OwningList<TLacreCollectionItem> lacUnidTransp;
  OwningList<TinfUnidCargaCollectionItem> infUnidCarga;
  double qtdRat = 0;
};

struct TInfNFeCollectionItem {
  std::string chave, PIN;
  TDateTime dPrev = 0;
  OwningList<TinfUnidTranspCollectionItem> infUnidTransp;
  OwningList<TinfUnidCargaCollectionItem> infUnidCarga;
};

struct TInfOutrosCollectionItem {
  TpcteTipoDocumento tpDoc = tdDeclaracao;
  std::string descOutros, nDoc;
  TDateTime dEmi = 0;
  Currency vDocFisc;
  TDateTime dPrev = 0;
  OwningList<TinfUnidTranspCollectionItem> infUnidTransp;
  OwningList<TinfUnidCargaCollectionItem> infUnidCarga;
};

// A paper invoice (models 01 and 04) carried.
struct TInfNFCollectionItem {
  std::string nRoma, nPed;
  TpcteModeloNF modelo = dfeConversao::moNF011AAvulsa;
  std::string serie, nDoc;
  TDateTime dEmi = 0;
  Currency vBC, vICMS, vBCST, vST, vProd, vNF;
  int nCFOP = 0;
  double nPeso = 0;
  std::string PIN;
  TDateTime dPrev = 0;
  OwningList<TinfUnidTranspCollectionItem> infUnidTransp;
  OwningList<TinfUnidCargaCollectionItem> infUnidCarga;
};

struct TInfDoc {
  OwningList<TInfNFCollectionItem> infNF;
  OwningList<TInfNFeCollectionItem> infNFe;
  OwningList<TInfOutrosCollectionItem> infOutros;
};

struct TIdDocAntEleCollectionItem {
  std::string chCTe;
};

struct TIdDocAntPapCollectionItem {
  TpcteTipoDocumentoAnterior tpDoc = daCTRC;
  std::string serie, subser, nDoc;
  TDateTime dEmi = 0;
};

// Can hold both kinds of earlier document, on paper and electronic. The INI reader puts them in
// separate groups, one with the paper list filled and one with the electronic list.
struct TIdDocAntCollectionItem {
  OwningList<TIdDocAntPapCollectionItem> idDocAntPap;
  OwningList<TIdDocAntEleCollectionItem> idDocAntEle;
};

struct TEmiDocAntCollectionItem {
  std::string CNPJCPF, IE, UF, xNome;
  OwningList<TIdDocAntCollectionItem> idDocAnt;
};

struct TDocAnt {
  OwningList<TEmiDocAntCollectionItem> emiDocAnt;
};

struct TSegCollectionItem {
  TpcteRspSeg respSeg = rsRemetente;
  std::string xSeg, nApol, nAver;
  Currency vCarga;
};

struct TEmiOcc {
  std::string CNPJ, cInt, IE, UF, fone;
};

struct TOccCollectionItem {
  std::string serie;
  int nOcc = 0;
  TDateTime dEmi = 0;
  TEmiOcc emiOcc;
};

struct TRodo {
  std::string RNTRC;
  TDateTime dPrev = 0;        // layout 2.00
  TpcteLotacao lota = ltNao;  // layout 2.00
  std::string CIOT;           // layout 2.00
  OwningList<TOccCollectionItem> occ;
};

struct TPropOS {
  std::string CNPJCPF, TAF, NroRegEstadual, xNome, IE, UF;
  dfeConversao::TpcteProp tpProp = dfeConversao::tpTACAgregado;
};

struct TVeicOS {
  std::string placa, RENAVAM;
  TPropOS prop;
  std::string UF;
};

struct TinfFretamento {
  TtpFretamento tpFretamento = tfNenhum;
  TDateTime dhViagem = 0;
};

// Road data of the CT-e OS, kept apart from TRodo. It holds one vehicle, not a list, and the INI
// reader takes the group when TAF or NroRegEstadual is filled.
struct TRodoOS {
  std::string TAF, NroRegEstadual;
  TVeicOS veic;
  TinfFretamento infFretamento;
};

struct TcInfManuCollectionItem {
  TpInfManu nInfManu = imCEEAV;
};

struct TNatCarga {
  std::string xDime;
  OwningList<TcInfManuCollectionItem> cinfManu;
};

struct TTarifa {
  std::string CL, cTar;
  Currency vTar;
};

struct TPeriCollectionItem {
  std::string nONU, qTotEmb;
  Currency qTotProd;
  TpUniMed uniAP = umKG;
};

// The INI reader fills peri from its own sections even when the rest of the air group is not
// given.
struct TAereo {
  std::string nMinu, nOCA;
  TDateTime dPrevAereo = 0;
  TNatCarga natCarga;
  TTarifa tarifa;
  OwningList<TPeriCollectionItem> peri;
};

struct TBalsaCollectionItem {
  std::string xBalsa;
};

// A container's documents: paper invoices or NF-e, never both in one container.
struct TInfNFAquavCollectionItem {
  std::string serie, nDoc;
  double unidRat = 0;
};

struct TInfNFeAquavCollectionItem {
  std::string chave;
  double unidRat = 0;
};

struct TInfDocAquav {
  OwningList<TInfNFAquavCollectionItem> infNF;
  OwningList<TInfNFeAquavCollectionItem> infNFe;
};

struct TDetContCollectionItem {
  std::string nCont;
  OwningList<TLacreCollectionItem> Lacre;
  TInfDocAquav infDoc;
};

struct TAquav {
  Currency vPrest, vAFRMM;
  std::string xNavio;
  OwningList<TBalsaCollectionItem> balsa;
  std::string nViag;
  TpcteDirecao direc = drNorte;
  std::string irin;
  OwningList<TDetContCollectionItem> detCont;
  dfeConversao::TTipoNavegacao tpNav = dfeConversao::tnInterior;
};

struct TEnderFerro {
  std::string xLgr, nro, xCpl, xBairro;
  int cMun = 0;
  std::string xMun;
  int CEP = 0;
  std::string UF;
};

// A railway the mutual traffic involves.
struct TFerroEnvCollectionItem {
  std::string CNPJ, cInt, IE, xNome;
  TEnderFerro enderFerro;
};

struct TTrafMut {
  TpcteTrafegoMutuo respFat = tmOrigem, ferrEmi = tmOrigem;
  std::string chCTeFerroOrigem;
};

struct TFerrov {
  TpcteTipoTrafego tpTraf = ttProprio;
  TTrafMut trafMut;
  Currency vFrete;
  OwningList<TFerroEnvCollectionItem> ferroEnv;
  std::string fluxo;
};

struct TDuto {
  // Six places, as the layout gives the pipeline's rate: more than a money amount holds.
  double vTar = 0;
  TDateTime dIni = 0, dFim = 0;
};

struct TInfSeg {
  std::string xSeg, CNPJ;
};

struct TSegMultimodal {
  TInfSeg infSeg;
  std::string nApol, nAver;
};

struct TMultimodal {
  std::string COTM;
  TpcnindNegociavel indNegociavel = inNaoNegociavel;
  TSegMultimodal seg;
};

// The net vLiq is a stored value and is not worked out from vOrig and vDesc.
struct TFat {
  std::string nFat;
  Currency vOrig, vDesc, vLiq;
};

struct TDupCollectionItem {
  std::string nDup;
  TDateTime dVenc = 0;
  Currency vDup;
};

struct TCobr {
  TFat fat;
  OwningList<TDupCollectionItem> dup;
};

struct TVeicNovosCollectionItem {
  std::string chassi, cCor, xCor, cMod;
  Currency vUnit, vFrete;
};

struct TinfCTeMultimodalCollectionItem {
  std::string chCTeMultimodal;
};

// The taker's tax situation of a substitute CT-e, before layout 4.00.
struct TTomaICMS {
  std::string refNFe, refCte;
};
struct TTomaNaoICMS {
  std::string refCteAnu;  // layout 2.00
};

// refCteAnu appears both here and in tomaNaoICMS because the layouts place it differently; the INI
// reader puts the value of one key in both.
struct TInfCteSub {
  std::string chCte;
  std::string refCteAnu;  // layout 3.00: the taker is not an ICMS taker
  TTomaICMS tomaICMS;
  TTomaNaoICMS tomaNaoICMS;
  dfeConversao::TIndicador indAlteraToma = dfeConversao::tiNao;
};

struct TInfGlobalizado {
  std::string xObs;
};

struct TinfServico {
  std::string xDescServ;
  double qCarga = 0;
};

struct TinfDocRefCollectionItem {
  std::string nDoc, serie, subserie;
  TDateTime dEmi = 0;
  Currency vDoc;
  std::string chBPe;
};

struct TinfGTVeCompCollectionItem {
  TtpComp tpComp = tcCustodia;
  Currency vComp;
  std::string xComp;
};

struct TinfGTVeCollectionItem {
  std::string chCTe;
  OwningList<TinfGTVeCompCollectionItem> Comp;
};

// The modal groups from rodo to multimodal exist at the same time, and ide.modal is the field that
// names the modal in use. Filling a group does not change ide.modal, so the code that fills one
// must set the other.
struct TInfCTeNorm {
  TInfCarga infCarga;
  TinfServico infServico;
  OwningList<TinfDocRefCollectionItem> infDocRef;
  TInfDoc infDoc;
  TDocAnt docAnt;
  OwningList<TSegCollectionItem> seg;
  TRodo rodo;
  TRodoOS rodoOS;
  TAereo aereo;
  TAquav aquav;
  TFerrov ferrov;
  TDuto duto;
  TMultimodal multimodal;
  OwningList<TVeicNovosCollectionItem> veicNovos;
  TCobr cobr;
  TInfCteSub infCteSub;
  std::string refCTeCanc;
  TInfGlobalizado infGlobalizado;
  OwningList<TinfCTeMultimodalCollectionItem> infServVinc;
  OwningList<TinfGTVeCollectionItem> infGTVe;
};

// ---- Other groups ----

struct TInfCteCompCollectionItem {
  std::string chCTe;
};

struct TInfCteAnu {
  std::string chCte;
  TDateTime dEmi = 0;
};

struct TautXMLCollectionItem {
  std::string CNPJCPF;
};

struct TinfRespTec {
  std::string CNPJ, xContato, email, fone;
  int idCSRT = 0;
  std::string hashCSRT;
};

struct TinfCTeSupl {
  std::string qrCodCTe;
};

struct TinfEspecieCollectionItem {
  TEspecie tpEspecie = teNumerario;
  Currency vEspecie;
  TtpNumerario tpNumerario = tnNacional;
  std::string xMoedaEstr;
};

struct TinfVeiculoCollectionItem {
  std::string placa, UF, RNTRC;
};

struct TdetGTV {
  OwningList<TinfEspecieCollectionItem> infEspecie;
  double qCarga = 0;
  OwningList<TinfVeiculoCollectionItem> infVeiculo;
};

// A taker can stand in three places: ide.toma03 by role, ide.toma4 in full, and toma, which the
// INI writer writes for the CT-e OS.
class TCTe {
 public:
  TInfCTe infCTe;
  TIde ide;
  TCompl Compl;  // `compl` is a C++ alternative token
  TEmit emit;
  TToma toma;
  TRem rem;
  TExped exped;
  TReceb receb;
  TDest dest;
  TVPrest vPrest;
  TImp imp;
  TInfCTeNorm infCTeNorm;
  // Holds one complemented key, while infCteComp10 has the whole list. The INI reader puts the
  // first key in both.
  TInfCteCompCollectionItem infCteComp;
  OwningList<TInfCteCompCollectionItem> infCteComp10;
  TInfCteAnu infCteAnu;
  OwningList<TautXMLCollectionItem> autXML;
  TinfRespTec infRespTec;
  TinfCTeSupl infCTeSupl;
  // Where a GTV-e starts and ends; the INI writer writes these two for that model alone.
  TEnderEmit origem;
  TEnderEmit destino;
  TdetGTV detGTV;
  // The authority's answer. The INI writer takes a cStat of 0 as no answer and leaves the group
  // out.
  TProcCTe procCTe;
  dfe::TSignature signature;
};

}  // namespace cte
