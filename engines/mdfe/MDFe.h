/*
 * Models one electronic manifest as a tree of value structs, with TMDFe at the root and the other
 * types nested inside it as members or list items. Scalar numbers, dates and enums start from the
 * initializers given here, so code that fills a manifest can skip a field and still leave a
 * defined value. Repeated elements sit in OwningList members, which the INI code grows with New()
 * and walks with Count() and an index. Seals, dangerous goods and transport units are shared
 * types, so one routine can serve several kinds of document.
 */
#pragma once
// pmdfeMDFe::TMDFe: one MDF-e in memory, as its XML carries it. Plain data: the writer and the
// reader hold every rule on sizes, codes and occurrences. Every group exists from construction
// (a road manifest still has an empty air group); every list owns its items.

#include "engines/core/DFeConversao.h"
#include "engines/core/DFeDateTime.h"
#include "engines/core/dfe/OwningList.h"
#include "engines/core/ssl/Signature.h"
#include "engines/mdfe/ConversaoMDFe.h"
#include "engines/mdfe/ProcMDFe.h"
#include "platform/data/Currency.h"

#include <string>

namespace pmdfeMDFe {

using dfe::OwningList;
using dfe::TDateTime;
using qv::data::Currency;

// Id is the text the access key is taken from: GerarIni passes it through CaracteresChave and
// refuses the manifest when the result is not a valid key. versao is a plain number; LerIde fills
// it from the INI or, failing that, from the configured layout version.
struct TinfMDFe {
  std::string Id;
  double versao = 0;
};

struct TinfMunCarregaCollectionItem {
  int cMunCarrega = 0;
  std::string xMunCarrega;
};
struct TinfPercursoCollectionItem {
  std::string UFPer;
};

// A freshly built TIde already reads as a road manifest issued in production with normal emission.
// Code that fills it has to overwrite tpAmb, modal and tpEmis when they differ, since nothing
// marks them as unset; tpTransp differs, because ttNenhum stands for no choice.
struct TIde {
  int cUF = 0;
  dfeConversao::TpcnTipoAmbiente tpAmb = dfeConversao::taProducao;
  mdfe::TTpEmitenteMDFe tpEmit = mdfe::teTransportadora;
  mdfe::TTransportadorMDFe tpTransp = mdfe::ttNenhum;
  std::string modelo;
  int serie = 0;
  int nMDF = 0;
  int cMDF = 0;
  int cDV = 0;
  mdfe::TModalMDFe modal = mdfe::moRodoviario;
  TDateTime dhEmi = 0;
  dfeConversao::TpcnTipoEmissao tpEmis = dfeConversao::teNormal;
  dfeConversao::TpcnProcessoEmissao procEmi = dfeConversao::peAplicativoContribuinte;
  std::string verProc;
  std::string UFIni;
  std::string UFFim;
  OwningList<TinfMunCarregaCollectionItem> infMunCarrega;
  OwningList<TinfPercursoCollectionItem> infPercurso;
  TDateTime dhIniViagem = 0;
  dfeConversao::TIndicador indCanalVerde = dfeConversao::tiNao;
  dfeConversao::TIndicador indCarregaPosterior = dfeConversao::tiNao;
};

// CEP is an integer, so leading zeros are not kept: 01001-000 is held as 1001000, and code that
// prints it has to pad it back to eight digits.
struct TenderEmit {
  std::string xLgr, nro, xCpl, xBairro;
  int cMun = 0;
  std::string xMun;
  int CEP = 0;
  std::string UF, fone, email;
};

struct Temit {
  std::string CNPJCPF, IE, xNome, xFant;
  TenderEmit enderEmit;
};

struct TinfCIOTCollectionItem {
  std::string CIOT, CNPJCPF;
};

// The number and the value belong together: the INI writer puts them out only when the number is
// filled and the value is not zero.
struct TinfContrato {
  std::string NroContrato;
  Currency vContratoGlobal;
};
struct TinfContratanteCollectionItem {
  std::string xNome, CNPJCPF, idEstrangeiro;
  TinfContrato infContrato;
};

// tvpNenhum stands for a type that was not given; the INI reader stores it when the key is empty
// instead of converting the text.
struct TdispCollectionItem {
  std::string CNPJForn, CNPJPg, nCompra;
  Currency vValePed;
  mdfe::TtpValePed tpValePed = mdfe::tvpNenhum;
};
struct TvalePed {
  OwningList<TdispCollectionItem> disp;
  mdfe::TcategCombVeic categCombVeic = mdfe::tcNenhum;
};

struct TCompCollectionItem {
  mdfe::TComp tpComp = mdfe::tcValePedagio;
  Currency vComp;
  std::string xComp;
};
struct TInfPrazoCollectionItem {
  int nParcela = 0;
  TDateTime dVenc = 0;
  Currency vParcela;
};
struct TinfBanc {
  std::string codBanco, codAgencia, CNPJIPEF, PIX;
};
// A new item starts with indAltoDesemp at tiSim, while the INI reader sets tiNao when the key is
// empty, so the two ways of building a payment give different defaults. infPrazo goes with indPag
// equal to ipPrazo: the INI reader leaves the list empty for other values.
struct TinfPagCollectionItem {
  std::string xNome, CNPJCPF, idEstrangeiro;
  OwningList<TCompCollectionItem> Comp;
  Currency vContrato;
  dfeConversao::TIndicador indAltoDesemp = dfeConversao::tiSim;
  mdfe::TIndPag indPag = mdfe::ipVista;
  Currency vAdiant;
  dfeConversao::TIndicador indAntecipaAdiant = dfeConversao::tiNao;
  OwningList<TInfPrazoCollectionItem> infPrazo;
  mdfe::TtpAntecip tpAntecip = mdfe::taNenhum;
  TinfBanc infBanc;
};

struct TinfANTT {
  std::string RNTRC;
  OwningList<TinfCIOTCollectionItem> infCIOT;
  OwningList<TinfContratanteCollectionItem> infContratante;
  TvalePed valePed;
  OwningList<TinfPagCollectionItem> infPag;
};

struct Tprop {
  std::string CNPJCPF, RNTRC, xNome, IE, UF;
  dfeConversao::TpcteProp tpProp = dfeConversao::tpTACAgregado;
};
struct TcondutorCollectionItem {
  std::string xNome, CPF;
};
// prop describes the owner and is told apart by its CNPJCPF: the INI reader leaves the whole group
// at its defaults when that is empty. condutor does not depend on placa there, so drivers can
// exist beside an otherwise empty vehicle.
struct TveicTracao {
  std::string cInt, placa, RENAVAM;
  int tara = 0, capKG = 0, capM3 = 0;
  Tprop prop;
  OwningList<TcondutorCollectionItem> condutor;
  dfeConversao::TpcteTipoRodado tpRod = dfeConversao::trNaoAplicavel;
  dfeConversao::TpcteTipoCarroceria tpCar = dfeConversao::tcNaoAplicavel;
  std::string UF;
};
struct TveicReboqueCollectionItem {
  std::string cInt, placa, RENAVAM;
  int tara = 0, capKG = 0, capM3 = 0;
  Tprop prop;
  dfeConversao::TpcteTipoCarroceria tpCar = dfeConversao::tcNaoAplicavel;
  std::string UF;
};
struct TlacresCollectionItem {
  std::string nLacre;
};
using TlacresCollection = OwningList<TlacresCollectionItem>;

// RNTRC and valePed exist both here and inside infANTT. The INI code works with the infANTT pair
// alone, so a value set on the outer fields does not reach the INI text.
struct Trodo {
  std::string RNTRC;  // layout 1.00; 3.00 carries infANTT.RNTRC
  std::string CIOT;   // layout 1.00
  TinfANTT infANTT;   // layout 3.00
  TveicTracao veicTracao;
  OwningList<TveicReboqueCollectionItem> veicReboque;
  TvalePed valePed;  // layout 1.00
  std::string codAgPorto;
  TlacresCollection lacRodo;
};

struct Taereo {
  std::string nac, matr, nVoo, cAerEmb, cAerDes;
  TDateTime dVoo = 0;
};

struct TinfTermCarregCollectionItem {
  std::string cTermCarreg, xTermCarreg;
};
struct TinfTermDescarregCollectionItem {
  std::string cTermDescarreg, xTermDescarreg;
};
struct TinfEmbCombCollectionItem {
  std::string cEmbComb, xBalsa;
};
struct TinfUnidCargaVaziaCollectionItem {
  std::string idUnidCargaVazia;
  dfeConversao::TpcnUnidCarga tpUnidCargaVazia = dfeConversao::ucContainer;
};
struct TinfUnidTranspVaziaCollectionItem {
  std::string idUnidTranspVazia;
  dfeConversao::TpcnUnidTransp tpUnidTranspVazia = dfeConversao::utRodoTracao;
};
struct Taquav {
  std::string CNPJAgeNav, irin, tpEmb, cEmbar, xEmbar, nViagem, cPrtEmb, cPrtDest, prtTrans;
  dfeConversao::TTipoNavegacao tpNav = dfeConversao::tnInterior;
  OwningList<TinfTermCarregCollectionItem> infTermCarreg;
  OwningList<TinfTermDescarregCollectionItem> infTermDescarreg;
  OwningList<TinfEmbCombCollectionItem> infEmbComb;
  OwningList<TinfUnidCargaVaziaCollectionItem> infUnidCargaVazia;
  OwningList<TinfUnidTranspVaziaCollectionItem> infUnidTranspVazia;
};

struct TvagCollectionItem {
  double pesoBC = 0, pesoR = 0;
  std::string tpVag, serie;
  int nVag = 0, nSeq = 0;
  double TU = 0;
};
struct Tferrov {
  std::string xPref;
  TDateTime dhTrem = 0;
  std::string xOri, xDest;
  int qVag = 0;
  OwningList<TvagCollectionItem> vag;
};

struct TinfUnidCargaCollectionItem {
  dfeConversao::TpcnUnidCarga tpUnidCarga = dfeConversao::ucContainer;
  std::string idUnidCarga;
  TlacresCollection lacUnidCarga;
  double qtdRat = 0;
};
// Units nest two levels deep: a transport unit holds its own seals and its cargo units, and each
// cargo unit holds seals again. The INI section numbers follow this same nesting.
struct TinfUnidTranspCollectionItem {
  dfeConversao::TpcnUnidTransp tpUnidTransp = dfeConversao::utRodoTracao;
  std::string idUnidTransp;
  TlacresCollection lacUnidTransp;
  OwningList<TinfUnidCargaCollectionItem> infUnidCarga;
  double qtdRat = 0;
};
using TinfUnidTranspCTeCollection = OwningList<TinfUnidTranspCollectionItem>;

// The quantities are text, not numbers, so they travel exactly as given, with no rounding or
// reformatting.
struct TPeriCollectionItem {
  std::string nONU, xNomeAE, xClaRisco, grEmb, qTotProd, qVolTipo;
};
using TPeriCTeCollection = OwningList<TPeriCollectionItem>;

struct TinfEntregaParcial {
  double qtdTotal = 0, qtdParcial = 0;
};

// Differs from the NF-e and MDF-e items by infEntregaParcial, which is why the INI writer takes
// that group as an optional pointer.
struct TinfCTeCollectionItem {
  std::string chCTe, SegCodBarra, indReentrega;
  TinfUnidTranspCTeCollection infUnidTransp;
  TPeriCTeCollection peri;
  TinfEntregaParcial infEntregaParcial;
};
struct TinfNFeCollectionItem {
  std::string chNFe, SegCodBarra, indReentrega;
  TinfUnidTranspCTeCollection infUnidTransp;
  TPeriCTeCollection peri;
};
struct TinfMDFeTranspCollectionItem {
  std::string chMDFe, indReentrega;
  TinfUnidTranspCTeCollection infUnidTransp;
  TPeriCTeCollection peri;
};
struct TinfCTCollectionItem {
  std::string nCT;
  int serie = 0, subser = 0;
  TDateTime dEmi = 0;
  Currency vCarga;
  TinfUnidTranspCTeCollection infUnidTransp;
};
struct TinfNFCollectionItem {
  std::string CNPJ, UF;
  int nNF = 0, serie = 0;
  TDateTime dEmi = 0;
  Currency vNF;
  int PIN = 0;
  TinfUnidTranspCTeCollection infUnidTransp;
};

struct TinfMunDescargaCollectionItem {
  int cMunDescarga = 0;
  std::string xMunDescarga;
  OwningList<TinfCTeCollectionItem> infCTe;
  OwningList<TinfCTCollectionItem> infCT;
  OwningList<TinfNFeCollectionItem> infNFe;
  OwningList<TinfNFCollectionItem> infNF;
  OwningList<TinfMDFeTranspCollectionItem> infMDFeTransp;
};
struct TinfDoc {
  OwningList<TinfMunDescargaCollectionItem> infMunDescarga;
};

struct TAverCollectionItem {
  std::string nAver;
};
struct TSegCollectionItem {
  mdfe::TRspSegMDFe respSeg = mdfe::rsEmitente;
  std::string CNPJCPF, xSeg, CNPJ, nApol;
  OwningList<TAverCollectionItem> aver;
};

struct TinfLocal {
  int CEP = 0;
  double latitude = 0, longitude = 0;
};
struct TprodPred {
  mdfe::TCarga tpCarga = mdfe::tcGranelSolido;
  std::string xProd, cEAN, NCM;
  TinfLocal infLocalCarrega, infLocalDescarrega;
};

// These totals are stored values. Adding a document to infDoc does not change them, so whoever
// fills the lists must also set the counts.
struct Ttot {
  int qCTe = 0, qCT = 0, qNFe = 0, qNF = 0, qMDFe = 0;
  Currency vCarga;
  dfeConversao::TUnidMed cUnid = dfeConversao::uM3;
  double qCarga = 0;
};

struct TautXMLCollectionItem {
  std::string CNPJCPF;
};
struct TinfAdic {
  std::string infAdFisco, infCpl;
};
struct TinfRespTec {
  std::string CNPJ, xContato, email, fone;
  int idCSRT = 0;
  std::string hashCSRT;
};
struct TinfMDFeSupl {
  std::string qrCodMDFe;
};

// The four transport groups stand side by side, and Ide.modal tells which one applies; nothing
// here clears the others when it changes. GerarIni follows modal and writes one group, while
// LerIni fills whichever groups the text contains.
class TMDFe {
 public:
  TinfMDFe infMDFe;
  TIde Ide;
  Temit emit;
  Trodo rodo;
  Taereo aereo;
  Taquav aquav;
  Tferrov ferrov;
  TinfDoc infDoc;
  OwningList<TSegCollectionItem> seg;
  Ttot tot;
  TlacresCollection lacres;
  OwningList<TautXMLCollectionItem> autXML;
  TinfAdic infAdic;
  TinfRespTec infRespTec;
  TinfMDFeSupl infMDFeSupl;
  TprodPred prodPred;
  mdfe::TProcMDFe procMDFe;
  TSignature signature;
};

}  // namespace pmdfeMDFe
