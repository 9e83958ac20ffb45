/*
 * Holds one service invoice as a tree of plain records, with TNFSe at the root, the service with
 * its amounts and items under Servico, and the parties beside it. The setters here are bare
 * assignments: a total, rate or count does not follow when a related field changes, so the code
 * that fills the note must keep them consistent. Many enum fields start at a definite choice
 * instead of an unknown one, so a default alone does not show that a group was given. Building a
 * TNFSe runs the member initializers first and Clear afterwards.
 */
#pragma once
// TNFSe: one service invoice of the provider NFS-e engine, the RPS before it is sent and the NFS-e the
// municipality returns. One model for every layout (ABRASF 1 and 2, the national standard, the municipal
// ones): each writer and reader uses the subset it knows. Groups are owned members and never missing;
// lists own their items. Amounts are money (Currency); rates and quantities are doubles as the layouts
// carry them; dates are day counts, 0 for none.

#include "engines/core/DFeDateTime.h"
#include "engines/core/dfe/OwningList.h"
#include "nfse/common/DadosServico.h"
#include "nfse/provider/core/NFSeXConversao.h"
#include "platform/data/Currency.h"

#include <cstdint>
#include <string>
#include <vector>

namespace nfse::provider {

using Currency = qv::data::Currency;
using dfe::TDateTime;

// Wrapped in a record because the note, the cancellation request and its confirmation each carry
// an identifier of their own.
struct TInfID {
  std::string ID;
};

// Serves both the note's own RPS and the one it replaces. Tipo is set from the start, so it does
// not tell whether a replaced RPS was given; Numero does.
struct TIdentificacaoRps {
  std::string Numero;
  std::string Serie;
  TTipoRPS Tipo = trRPS;
};

// Names the note that a cancellation request refers to. The codes are text, which keeps leading
// zeros.
struct TIdentificacaoNfse {
  std::string Numero;
  std::string Cnpj;
  std::string InscricaoMunicipal;
  std::string CodigoMunicipio;
};

// The amounts of the NFS-e as the municipality computed them.
struct TValoresNfse {
  Currency BaseCalculo;
  double Aliquota = 0;
  Currency ValorIss;
  Currency ValorLiquidoNfse;
  Currency vCalcDR;
  // Text here, while TtribMun keeps the field of the same name as the enum TtpBM; copying between
  // them needs a conversion.
  std::string tpBM;
  Currency vCalcBM;
  Currency vTotalRet;
};

// Used inside a deduction document to point at a municipal note; all three parts are text and
// empty when not given.
struct TNFSeMun {
  std::string cMunNFSeMun;
  std::string nNFSeMun;
  std::string cVerifNFSeMun;
};

struct TNFNFS {
  std::string nNFS;
  std::string modNFS;
  std::string serieNFS;
};

// Shared by the issuer, provider, taker, intermediary, partner and supplier records, so a change
// here reaches every party of the note.
struct TIdentificacao {
  std::string CpfCnpj;
  std::string InscricaoMunicipal;
  std::string InscricaoEstadual;
  std::string DocEstrangeiro;
  // Starts as not identified; storing a document in CpfCnpj does not update it, so the person type
  // must be set separately.
  TTipoPessoa Tipo = tpPFNaoIdentificada;
  std::string Nif;
  std::string CAEPF;
  TNaoNIF cNaoNIF = tnnNaoInformado;

  // A second name for CpfCnpj: the same text.
  const std::string& Cnpj() const { return CpfCnpj; }
  // Overwrites CpfCnpj, so a CPF held there is replaced. One field serves both documents and
  // nothing is checked or stripped.
  void SetCnpj(std::string valor) { CpfCnpj = std::move(valor); }
};

struct TContato {
  std::string Telefone;
  std::string Email;
  std::string DDD;
  std::string TipoTelefone;
  std::string xSite;
};

// EnderecoInformado is the address as typed; CodigoMunicipio the IBGE code, CodigoPais the central bank's.
struct TEndereco {
  std::string EnderecoInformado;
  std::string TipoLogradouro;
  std::string Endereco;
  std::string Numero;
  std::string Complemento;
  std::string TipoBairro;
  std::string Bairro;
  // Text, unlike CodigoPais, so it can be cut and padded digit by digit, as
  // TNFSeRClass::CompletarCodigoMunicipio does.
  std::string CodigoMunicipio;
  std::string UF;
  std::string CEP;
  std::string xMunicipio;
  // 0 until a country is given; xPais is separate text and is not looked up from this code.
  int CodigoPais = 0;
  std::string xPais;
};

struct TInfoPessoa {
  TIdentificacao Identificacao;
  std::string RazaoSocial;
  TEndereco Endereco;
  TContato Contato;
};

// One document that supports a deduction, with several ways to reference it side by side. No field
// records which reference was filled, so a writer has to test them for content.
struct TDocDeducaoCollectionItem {
  std::string chNFSe;
  std::string chNFe;
  TNFSeMun NFSeMun;
  TNFNFS NFNFS;
  std::string nDocFisc;
  std::string nDoc;
  // A fresh item already carries a definite kind; set it for every item, or the deduction goes out
  // as drAlimentacao.
  TtpDedRed tpDedRed = drAlimentacao;
  std::string xDescOutDed;
  TDateTime dtEmiDoc = 0;
  // The deductible amount and the amount deducted are stored apart, and nothing here stops the
  // second from exceeding the first.
  Currency vDedutivelRedutivel;
  Currency vDeducaoReducao;
  TInfoPessoa fornec;
};
using TDocDeducaoCollection = dfe::OwningList<TDocDeducaoCollectionItem>;

// Starts as a taxable operation with no suspension, no immunity and no withholding, so only
// departures from that need setting.
struct TtribMun {
  TtribISSQN tribISSQN = tiOperacaoTributavel;
  int cPaisResult = 0;
  TtpBM tpBM = tbAliquota;
  std::string nBM;
  // The reduction can be held as an amount or as a percentage. Neither is derived from the other,
  // so filling vRedBCBM leaves pRedBCBM at 0.
  Currency vRedBCBM;
  double pRedBCBM = 0;
  TtpSusp tpSusp = tsNenhum;
  std::string nProcesso;
  TtpImunidade tpImunidade = timNenhum;
  double pAliq = 0;
  TtpRetISSQN tpRetISSQN = trNaoRetido;
};

struct TtribFed {
  TCST CST = cst00;
  Currency vBCPisCofins;
  double pAliqPis = 0;
  double pAliqCofins = 0;
  Currency vPis;
  Currency vCofins;
  // Starts as withheld, the opposite of the municipal tpRetISSQN above; a note without this
  // withholding must change it.
  TtpRetPisCofins tpRetPisCofins = trpcRetido;
  Currency vRetCP;
  Currency vRetIRRF;
  Currency vRetCSLL;
};

// Holds the approximate tax burden in alternative forms: amounts, percentages, an indicator and a
// single Simples Nacional rate. Filling one form does not clear the others.
struct TtotTrib {
  Currency vTotTribFed;
  Currency vTotTribEst;
  Currency vTotTribMun;
  double pTotTribFed = 0;
  double pTotTribEst = 0;
  double pTotTribMun = 0;
  TindTotTrib indTotTrib = indNao;
  double pTotTribSN = 0;
};

// The retention flags say which tax is withheld; DocDeducao, tribMun, tribFed and totTrib are the national
// standard's groups.
struct TValores {
  Currency ValorServicos;
  Currency ValorDeducoes;
  Currency ValorPis;
  Currency ValorCofins;
  Currency ValorInss;
  Currency ValorIr;
  Currency ValorCsll;
  Currency ValorCpp;
  // A bare TValores starts as withheld, but the TDadosServico constructor changes its own copy to
  // stNormal. Code that builds a TValores elsewhere gets stRetencao.
  TnfseSituacaoTributaria IssRetido = stRetencao;
  Currency ValorIss;
  Currency OutrasRetencoes;
  Currency BaseCalculo;
  // Percentages held as plain numbers; TNFSeRClass::AjustarAliquota brings a rate read as a
  // fraction to this scale, so 0.05 is stored as 5.
  double Aliquota = 0;
  double AliquotaSN = 0;
  double AliquotaPis = 0;
  double AliquotaCofins = 0;
  double AliquotaInss = 0;
  double AliquotaIr = 0;
  double AliquotaCsll = 0;
  double AliquotaCpp = 0;
  Currency OutrosDescontos;
  Currency ValorLiquidoNfse;
  Currency ValorIssRetido;
  Currency DescontoCondicionado;
  Currency DescontoIncondicionado;
  std::string JustificativaDeducao;
  // A different field from OutrasRetencoes above, despite the similar name; setting one leaves the
  // other unchanged.
  Currency valorOutrasRetencoes;
  std::string DescricaoOutrasRetencoes;
  Currency ValorRepasse;
  Currency ValorDespesasNaoTributaveis;
  Currency ValorTotalRecebido;
  Currency ValorTotalTributos;
  Currency IrrfIndenizacao;
  // These flags start at yes. A tax that is not withheld needs an explicit snNao, even when its
  // amount is zero.
  TnfseSimNao RetidoPis = snSim;
  TnfseSimNao RetidoCofins = snSim;
  TnfseSimNao RetidoInss = snSim;
  TnfseSimNao RetidoIr = snSim;
  TnfseSimNao RetidoCsll = snSim;
  TnfseSimNao RetidoCpp = snSim;
  double QtdeDiaria = 0;
  Currency ValorTaxaTurismo;
  Currency ValorRecebido;
  double AliquotaDeducoes = 0;
  // The documents of the national layout. TDadosServico::Deducao and the DadosDeducao of each item
  // hold deductions too, and the three are not synchronised.
  TDocDeducaoCollection DocDeducao;
  TtribMun tribMun;
  TtribFed tribFed;
  TtotTrib totTrib;
  TTipoDeducao TipoDeducao = tdNenhum;
  Currency RetencoesFederais;
  Currency ValorTotalNotaFiscal;
};

// The deduction of a single service item, given by percentage or by amount; neither is computed
// from the other.
struct TDadosDeducao {
  TTipoDeducao TipoDeducao = tdNenhum;
  std::string CpfCnpj;
  std::string NumeroNotaFiscalReferencia;
  Currency ValorTotalNotaFiscal;
  double PercentualADeduzir = 0;
  Currency ValorADeduzir;
};

struct TDadosProfissionalParceiro {
  TIdentificacao IdentificacaoParceiro;
  std::string RazaoSocial;
  double PercentualProfissionalParceiro = 0;
};

// One line of the service. TNFSeRClass appends these when it finds an item list in the description
// text, and fills only the fields that list carries.
struct TItemServicoCollectionItem {
  // The three codes are independent texts. The bracketed item list fills ItemListaServico only.
  std::string CodServ;
  std::string CodLCServ;
  std::string ItemListaServico;
  std::string xItemListaServico;
  std::string Descricao;
  // The unit text and TipoUnidade start at unrelated values and do not follow each other; a layout
  // that uses the enum ignores a change made only to the text.
  std::string Unidade = "UN";
  TUnidade TipoUnidade = tuHora;
  double Quantidade = 0;
  Currency ValorUnitario;
  // Stored as given, not computed: with Quantidade 2 and ValorUnitario 50.00 it stays at zero
  // until someone writes 100.00.
  Currency ValorTotal;
  Currency BaseCalculo;
  Currency ValorDeducoes;
  std::string xJustDeducao;
  Currency DescontoCondicionado;
  Currency DescontoIncondicionado;
  double QtdeDiaria = 0;
  Currency ValorTaxaTurismo;
  double AliqReducao = 0;
  Currency ValorReducao;
  double Aliquota = 0;
  Currency ValorISS;
  Currency ValorISSRetido;
  Currency ValorPisRetido;
  Currency ValorCofinsRetido;
  Currency ValorInssRetido;
  Currency ValorIrRetido;
  Currency ValorCsllRetido;
  Currency ValorCppRetido;
  double AliqISSST = 0;
  Currency ValorISSST;
  Currency ValorBCCSLL;
  double AliqRetCSLL = 0;
  Currency ValorCSLL;
  Currency ValorBCPIS;
  double AliqRetPIS = 0;
  Currency ValorPIS;
  Currency ValorBCCOFINS;
  double AliqRetCOFINS = 0;
  Currency ValorCOFINS;
  // The bracketed item list copies BaseCalculo here as well, since it carries a single base.
  Currency ValorBCINSS;
  double AliqRetINSS = 0;
  Currency ValorINSS;
  Currency ValorBCRetIRRF;
  double AliqRetIRRF = 0;
  Currency ValorIRRF;
  TnfseSimNao Tributavel = snSim;
  std::string CodigoCnae;
  TDadosDeducao DadosDeducao;
  TnfseSimNao TribMunPrestador = snSim;
  std::string CodMunPrestacao;
  int SituacaoTributaria = 0;
  std::string CodCNO;
  Currency ValorTributavel;
  TDadosProfissionalParceiro DadosProfissionalParceiro;
};
using TItemServicoCollection = dfe::OwningList<TItemServicoCollectionItem>;

// A deduction of the whole service, as opposed to DadosDeducao, which belongs to one item.
struct TDeducaoCollectionItem {
  TDeducaoPor DeducaoPor = dpNenhum;
  TTipoDeducao TipoDeducao = tdNenhum;
  std::string CpfCnpjReferencia;
  std::string NumeroNFReferencia;
  Currency ValorTotalReferencia;
  double PercentualDeduzir = 0;
  Currency ValorDeduzir;
};
using TDeducaoCollection = dfe::OwningList<TDeducaoCollectionItem>;

// Most codes start as unknown, but vincPrest starts as no relationship, so that field alone does
// not show that the group was filled.
struct TComExterior {
  TmdPrestacao mdPrestacao = mpDesconhecido;
  TvincPrest vincPrest = vpSemVinculo;
  int tpMoeda = 0;
  Currency vServMoeda;
  TmecAFComexP mecAFComexP = mapsDesconhecido;
  TmecAFComexT mecAFComexT = matsDesconhecido;
  TMovTempBens movTempBens = mtDesconhecido;
  std::string nDI;
  std::string nRE;
  int mdic = 0;
};

// Both enums start at definite values; an unused group is recognised by the empty extensao and the
// zero nPostes.
struct TLocacao {
  Tcateg categ = cLocacao;
  Tobjeto objeto = oFerrovia;
  std::string extensao;
  int nPostes = 0;
};

struct TEvento {
  std::string xNome;
  // 0 means no date, so a period test has to check both ends before comparing them.
  TDateTime dtIni = 0;
  TDateTime dtFim = 0;
  std::string idAtvEvt;
  TEndereco Endereco;
};

struct TExplRod {
  TcategVeic categVeic = cvDesconhecido;
  int nEixos = 0;
  Trodagem rodagem = trSimples;
  std::string sentido;
  std::string placa;
  std::string codAcessoPed;
  std::string codContrato;
};

struct TinfoCompl {
  std::string idDocTec;
  std::string docRef;
  std::string xInfComp;
};

// A generic tax entry for layouts that list taxes by code instead of using named fields.
struct TImpostoCollectionItem {
  int Codigo = 0;
  std::string Descricao;
  double Aliquota = 0;
  Currency Valor;
};
using TImpostoCollection = dfe::OwningList<TImpostoCollectionItem>;

// The service itself, adding to the fields inherited from TDadosServicoComum. The amounts sit in
// Valores and the detailed lines in ItemServico, and no total here is summed from the lines.
struct TDadosServico : nfse::common::TDadosServicoComum {
  // TValores starts as withheld, while a new service must start with ISS not withheld. Without
  // this line every fresh note would declare a withholding.
  TDadosServico() { Valores.IssRetido = stNormal; }

  TValores Valores;
  std::string MunicipioPrestacaoServico;
  TnfseExigibilidadeISS ExigibilidadeISS = exiExigivel;
  TItemServicoCollection ItemServico;
  TnfseResponsavelRetencao ResponsavelRetencao = rtTomador;
  TDeducaoCollection Deducao;
  TOperacao Operacao = toSemDeducao;
  TTributacao Tributacao = ttIsentaISS;
  double PercentualCargaTributaria = 0;
  // Not the same storage as Valores.ValorTotalRecebido; a reader that fills one leaves the other
  // at zero.
  Currency ValorTotalRecebido;
  bool PrestadoEmViasPublicas = false;
  TTipoLancamento TipoLancamento = tlDevidoNoMunicPrestador;
  std::string CodigoNBS;
  std::string CodigoInterContr;
  TComExterior comExt;
  TLocacao Locacao;
  TEvento Evento;
  TExplRod ExplRod;
  TinfoCompl infoCompl;
  TImpostoCollection Imposto;
  std::string IdentifNaoExigibilidade;
  std::string xMunicipioIncidencia;
  std::string CFPS;
  // Belongs to the service, separate from the addresses of the provider and the taker.
  TEndereco Endereco;
  std::string InfAdicional;
};

// A person of the national-standard NFS-e (the issuer emit).
struct TDadosPessoa {
  TIdentificacao Identificacao;
  std::string RazaoSocial;
  std::string NomeFantasia;
  TEndereco Endereco;
  TContato Contato;
};

// Same shape as the other parties, but its identification member has its own name, so code shared
// between parties must take the TIdentificacao, not the whole record.
struct TDadosPrestador {
  TIdentificacao IdentificacaoPrestador;
  std::string RazaoSocial;
  std::string NomeFantasia;
  TEndereco Endereco;
  TContato Contato;
  int cUF = 0;
  std::string crc;
  std::string crc_estado;
  Currency ValorReceitaBruta;
  std::string Anexo;
  TDateTime DataInicioAtividade = 0;
};

struct TDadosTomador {
  TIdentificacao IdentificacaoTomador;
  std::string RazaoSocial;
  std::string NomeFantasia;
  TEndereco Endereco;
  TContato Contato;
  // Both flags start at yes. Code that reads TomadorExterior sees a foreign taker until snNao is
  // set.
  TnfseSimNao AtualizaTomador = snSim;
  TnfseSimNao TomadorExterior = snSim;
};

struct TDadosIntermediario {
  TIdentificacao Identificacao;
  std::string RazaoSocial;
  // Starts as withheld and, unlike the service's own flag, no constructor here changes it to
  // stNormal.
  TnfseSituacaoTributaria IssRetido = stRetencao;
  TEndereco Endereco;
  TContato Contato;
  // Kept apart from Endereco.CodigoMunicipio; filling the address does not fill this.
  std::string CodigoMunicipio;
};

struct TIdentificacaoOrgaoGerador {
  std::string CodigoMunicipio;
  std::string Uf;
};

struct TDadosConstrucaoCivil {
  std::string CodigoObra;
  std::string Art;
  TEndereco Endereco;
  std::string nCei;
  std::string nProj;
  std::string nMatri;
  std::string nNumeroEncapsulamento;
  std::string inscImobFisc;
};

struct TParcelasCollectionItem {
  // Each instalment has its own condition, which does not follow the one in TCondicaoPagamento.
  TnfseCondicaoPagamento Condicao = cpAVista;
  std::string Parcela;
  TDateTime DataVencimento = 0;
  Currency Valor;
};
using TParcelasCollection = dfe::OwningList<TParcelasCollectionItem>;

struct TCondicaoPagamento {
  TnfseCondicaoPagamento Condicao = cpAVista;
  // Not tied to the Parcelas list: adding three instalments leaves this at 0 until it is set to 3.
  int QtdParcela = 0;
  TParcelasCollection Parcelas;
};

struct TemailCollectionItem {
  std::string emailCC;
};
using TemailCollection = dfe::OwningList<TemailCollectionItem>;

struct TDadosTransportadora {
  std::string xNomeTrans;
  std::string xCpfCnpjTrans;
  std::string xInscEstTrans;
  std::string xPlacaTrans;
  std::string xEndTrans;
  // A number here, while TEndereco keeps the municipality code as text; 0 means none.
  int cMunTrans = 0;
  std::string xMunTrans;
  std::string xUFTrans;
  int cPaisTrans = 0;
  std::string xPaisTrans;
  TnfseFrete vTipoFreteTrans = tfPrestador;
};

struct TDespesaCollectionItem {
  std::string nItemDesp;
  std::string xDesp;
  TDateTime dDesp = 0;
  Currency vDesp;
};
using TDespesaCollection = dfe::OwningList<TDespesaCollectionItem>;

struct TPedidoCancelamento {
  TInfID InfID;
  TIdentificacaoNfse IdentificacaoNfse;
  std::string CodigoCancelamento;
};

// Repeats the request it answers, so there are two identifiers: InfID is the confirmation's and
// Pedido.InfID the request's.
struct TConfirmacaoCancelamento {
  TInfID InfID;
  TPedidoCancelamento Pedido;
  // False until a reader records a success, so an unread confirmation never passes for a cancelled
  // note.
  bool Sucesso = false;
  TDateTime DataHora = 0;
};

struct TQuartoCollectionItem {
  int CodigoInternoQuarto = 0;
  int QtdHospedes = 0;
  TDateTime CheckIn = 0;
  int QtdDiarias = 0;
  Currency ValorDiaria;
};
// Rooms are only added (New) and read (Items).
using TQuartoCollection = dfe::OwningList<TQuartoCollectionItem>;

struct TGenericosCollectionItem {
  std::string Titulo;
  std::string Descricao;
};
using TGenericosCollection = dfe::OwningList<TGenericosCollectionItem>;

struct TSubstituicao {
  std::string chSubstda;
  // Starts at a definite reason, so an empty chSubstda is the sign that no note is replaced.
  TcMotivo cMotivo = cmDesenquadramento;
  std::string xMotivo;
};

// The national standard's IBS and CBS (Lei Complementar 214/2025): what the DPS declares (infDPS/IBSCBS)
// and what the platform computes into the NFS-e (infNFSe/IBSCBS). Codes are the layout's texts ("050102",
// "000001"); an empty cIndOp writes no group. Rates are in percent.
struct TDocReeRepRes {
  // One of: a document of the national repository (tipoChaveDFe 1 NFS-e, 2 NF-e, 3 CT-e, 9 another, with
  // xTipoChaveDFe), another fiscal document (cMunDocFiscal), a document that is not fiscal (nDoc).
  int tipoChaveDFe = 0;
  // Needed only with code 9, where the number alone does not name the document.
  std::string xTipoChaveDFe;
  std::string chaveDFe;
  std::string cMunDocFiscal;
  std::string nDocFiscal;
  std::string xDocFiscal;
  std::string nDoc;
  std::string xDoc;
  TInfoPessoa fornec;
  // Two dates are kept per document, and 0 in either means it was not given.
  TDateTime dtEmiDoc = 0;
  TDateTime dtCompDoc = 0;
  int tpReeRepRes = 0;
  std::string xTpReeRepRes;
  Currency vlrReeRepRes;
};
using TDocReeRepResCollection = dfe::OwningList<TDocReeRepRes>;

// One reduction of the IBS and CBS base: a numeric code, a text beside it and the amount.
struct TDedRedIBSCBS {
  int tpDedRedIBSCBS = 0;
  std::string xTpDedRedIBSCBS;
  Currency vlrDedRedIBSCBS;
};
using TDedRedIBSCBSCollection = dfe::OwningList<TDedRedIBSCBS>;

struct TImovelIBSCBS {
  std::string inscImobFisc;
  std::string cCIB;
  TEndereco Endereco;
};

// The declared side, sent with the DPS; the computed side is TIBSCBSNFSe. A fresh record has an
// empty cIndOp and so writes nothing.
struct TIBSCBSDPS {
  int finNFSe = 0;
  int indFinal = 0;
  std::string cIndOp;
  int tpOper = 0;  // 0: not given
  std::vector<std::string> refNFSe;
  int tpEnteGov = 0;  // 0: not a government purchase
  int tpNFCredito = 0;
  int tpNFDebito = 0;
  bool indDoacao = false;
  int indDest = 0;
  TInfoPessoa dest;
  TImovelIBSCBS imovel;
  TDocReeRepResCollection ReeRepRes;
  TDedRedIBSCBSCollection DedRed;
  std::string CST;
  std::string cClassTrib;
  std::string cCredPres;
  std::string CSTReg;
  std::string cClassTribReg;
  bool diferimento = false;
  // These percentages use the money type, unlike the double rates elsewhere in the note, so a copy
  // between the two needs a conversion.
  Currency pDifUF, pDifMun, pDifCBS;
  bool estornoCredito = false;
  Currency vIBSEstCred, vCBSEstCred;
  std::vector<std::string> refPagAntecipado;
};

// One shape for the state IBS, the municipal IBS and the CBS, so one routine can read all three.
// The values are the platform's results and are not recalculated here.
struct TParteIBSCBS {
  Currency aliquota;  // pIBSUF, pIBSMun, pCBS
  bool reduz = false;
  Currency reducao;   // pRedAliq
  Currency efetiva;   // pAliqEfet
  Currency valor;     // vIBSUF, vIBSMun, vCBS
  bool diferido = false;
  Currency vDif;
  Currency aliquotaRegular, valorRegular;
  Currency aliquotaCompraGov, valorCompraGov;
};

struct TIBSCBSNFSe {
  // Tells a missing group from one whose amounts are all zero; test it before using the other
  // fields.
  bool Lido = false;  // the NFS-e carries the group
  int cLocalidadeIncid = 0;
  std::string xLocalidadeIncid;
  bool compraGov = false;
  Currency pRedutor;
  Currency vBC;
  Currency vCalcReeRepRes;
  Currency vCalcDedRedIBSCBS;
  TParteIBSCBS uf, mun, cbs;
  Currency vTotNF;
  Currency vIBSTot;
  bool regular = false;
};

// The part of the note that the national platform adds on return. Some fields also exist in TNFSe
// under the same name and are stored twice, verAplic among them.
struct TinfNFSe {
  std::string ID;
  std::string xLocEmi;
  std::string xLocPrestacao;
  std::string nNFSe;
  int cLocIncid = 0;
  std::string xLocIncid;
  std::string xTribNac;
  std::string xTribMun;
  std::string xNBS;
  std::string verAplic;
  TambGer ambGer = agPrefeitura;
  TtpEmis tpEmis = tePadraoNacional;
  TprocEmi procEmi = peWebService;
  int cStat = 0;
  TDateTime dhProc = 0;
  std::string nDFSe;
  TDadosPessoa emit;
  TValoresNfse valores;
  // Same name as TNFSe::IBSCBS but another type: this one holds computed results, that one the
  // declaration.
  TIBSCBSNFSe IBSCBS;
};

// The parameters of a note's public link: Ambiente 0 is production (ProLinkURL), any other test (HomLinkURL).
struct TLinkNFSeParam {
  int Ambiente = 0;
  std::string ProLinkURL;
  std::string HomLinkURL;
  // Left empty by TNFSeRClass::LerCampoLink, as are the fields below except xMunicipio, so that
  // the note's own data is used.
  std::string NumNFSe;
  std::string CodVerificacao;
  std::string ChaveAcesso;
  std::string ValorServico;
  std::string CNPJ;
  std::string InscMun;
  std::string xMunicipio;
  std::string ID;
};

class TNFSe {
 public:
  // Clear runs after the initializers below, so for a field that it sets its value is the one a
  // new note has. Change a default in both places.
  TNFSe() { Clear(); }

  // Back to a fresh note's identification, options and lists; parties, service amounts and the national
  // standard's groups stay as they are.
  void Clear();
  // The public link of the note from the template of the environment; the parameter's own fields win over
  // the note's. Empty without a parameter record.
  std::string LinkNFSe(const TLinkNFSeParam* param) const;

  int Situacao = 0;
  TStatusNFSe SituacaoNfse = snNormal;
  std::string NomeArq;
  TInfID InfID;
  TIdentificacaoRps IdentificacaoRps;
  TDateTime DataEmissao = 0;
  TnfseNaturezaOperacao NaturezaOperacao = no1;
  TnfseRegimeEspecialTributacao RegimeEspecialTributacao = retNenhum;
  TnfseSimNao OptanteSimplesNacional = snNao;
  TnfseSimNao OptanteMEISimei = snNao;
  TDateTime DataEmissaoRps = 0;
  TDateTime DataOptanteSimplesNacional = 0;
  // LogradouLocalPrestacaoServico is spelled so in the layouts' vocabulary.
  TLogradouroLocalPrestacaoServico LogradouLocalPrestacaoServico = llpTomador;
  TnfseSimNao IncentivadorCultural = snNao;
  TnfseSimNao Producao = snSim;
  TStatusRPS StatusRps = srNormal;
  // Always present as a record; its empty Numero means that no RPS is replaced.
  TIdentificacaoRps RpsSubstituido;
  std::string SeriePrestacao;
  TDadosServico Servico;
  TQuartoCollection Quartos;
  TDadosPrestador Prestador;
  TDadosTomador Tomador;
  TDadosIntermediario Intermediario;
  TDadosConstrucaoCivil ConstrucaoCivil;
  TnfseSimNao DeducaoMateriais = snSim;
  TCondicaoPagamento CondicaoPagamento;
  TDateTime DataPagamento = 0;
  std::string Numero;
  std::string CodigoVerificacao;
  TDateTime Competencia = 0;
  std::string NfseSubstituida;
  // Free text from the municipality. TNFSeRClass::LerCampoLink searches it for a web address when
  // Link is empty.
  std::string OutrasInformacoes;
  Currency ValorCredito;
  TIdentificacaoOrgaoGerador OrgaoGerador;
  TValoresNfse ValoresNfse;
  std::string ChaveAcesso;
  // A value read from the reply wins: LerCampoLink fills this only while it is empty.
  std::string Link;
  TDespesaCollection Despesa;
  std::string NumeroLote;
  TDateTime dhRecebimento = 0;
  TConfirmacaoCancelamento NfseCancelamento;
  std::string NfseSubstituidora;
  std::string MotivoCancelamento;
  std::string JustificativaCancelamento;
  std::string CodigoCancelamento;
  std::string IdentificacaoRemessa;
  int cNFSe = 0;
  TTipoEmissao TipoEmissao = teNormalNFSe;
  TEmpreitadaGlobal EmpreitadaGlobal = EgOutros;
  std::string ModeloNFSe;
  TDadosTransportadora Transportadora;
  TnfseCanhoto Canhoto = tcNenhum;
  TemailCollection email;
  std::string TipoRecolhimento;
  TRegRec RegRec = regNenhum;
  TFrmRec FrmRec = frmNenhum;
  TTipoTributacaoRPS TipoTributacaoRPS = ttTribnoMun;
  std::string Assinatura;
  std::string InformacoesComplementares;
  // Separate from Servico.PercentualCargaTributaria; a layout reads one or the other, and they are
  // not kept equal.
  double PercentualCargaTributaria = 0;
  Currency ValorCargaTributaria;
  double PercentualCargaTributariaMunicipal = 0;
  Currency ValorCargaTributariaMunicipal;
  double PercentualCargaTributariaEstadual = 0;
  Currency ValorCargaTributariaEstadual;
  int TipoNota = 0;
  int EspecieDocumento = 0;
  int SerieTalonario = 0;
  int FormaPagamento = 0;
  int NumeroParcelas = 0;
  int id_sis_legado = 0;
  std::string SiglaUF;
  TSituacaoTrib SituacaoTrib = tsTributadaNoPrestador;
  std::string refNF;
  TGenericosCollection Genericos;
  std::string verAplic;
  TtpEmit tpEmit = tePrestador;
  // A separate code from OptanteSimplesNacional above. Setting one leaves the other at its
  // non-opting default.
  TOptanteSN OptanteSN = osnNaoOptante;
  TRegimeApuracaoSN RegimeApuracaoSN = raFederaisMunicipalpeloSN;
  TSubstituicao subst;
  // What the note declares; infNFSe.IBSCBS below holds what came back.
  TIBSCBSDPS IBSCBS;
  TinfNFSe infNFSe;
  std::string DescricaoCodigoTributacaoMunicipio;
  std::string EqptoRecibo;
  TDateTime Vencimento = 0;
};

}  // namespace nfse::provider
