/*
 * Holds the data of one service note as nested value structs, with TNFSe at the root and the
 * provider, taker, service, payment and cancellation groups beneath it. Text starts empty, and
 * dates, whole numbers, doubles and code lists start at the defaults written here, so a field that
 * nobody fills keeps its default. Several facts live in more than one place, such as the
 * provider's name and address or the tax values, and nothing here keeps the copies in step. Code
 * that fills a note must therefore set every copy that its readers look at.
 */
#pragma once
// TNFSe: one RPS or NFS-e of the classic engine in memory, as its writers write it and its reader fills it.
// Every group is a member, so none is ever missing while the note lives; lists own their items. Money is
// the tree's fixed-point Currency; dates are day counts (0: none given). The model has no behaviour beyond
// its defaults.

#include "engines/core/DFeDateTime.h"
#include "engines/core/dfe/OwningList.h"
#include "nfse/classic/pnfsConversao.h"
#include "nfse/common/DadosServico.h"
#include "platform/data/Currency.h"

#include <cstdint>
#include <string>

namespace nfse::classic {

using qv::data::Currency;
using dfe::TDateTime;

// The owning lists of the model. Items(i) outside 0..Count-1 raises std::out_of_range; SetItems frees the
// item it replaces.
template <class T>
class TColecaoNFSe : public dfe::OwningList<T> {
 public:
  // The reference points into the list's own item, so it must not be used after SetItems has
  // replaced that index.
  T& Items(int i) { return this->GetItem(i); }
  const T& Items(int i) const { return this->GetItem(i); }
  void SetItems(int i, const T& item) { this->SetItem(i, item); }
};

struct TInfID {
  std::string ID;
};

// Used twice in a note, for its own RPS and for the one it replaces. Tipo starts at trRPS even
// when nothing was read, so only Numero and Serie can tell whether an RPS was given.
struct TIdentificacaoRps {
  std::string Numero;
  std::string Serie;
  TnfseTipoRPS Tipo = trRPS;
};

struct TIdentificacaoNfse {
  std::string Numero;
  std::string Cnpj;
  std::string InscricaoMunicipal;
  std::string CodigoMunicipio;
};

struct TEndereco {
  // No other member sets this flag. Code that fills the address has to raise it itself, because a
  // filled street leaves it false.
  bool EnderecoInformado = false;
  std::string TipoLogradouro;
  std::string Endereco;
  std::string Numero;
  std::string Complemento;
  std::string TipoBairro;
  std::string Bairro;
  // The code and the name in xMunicipio are independent fields. NomearMunicipio, among the reading
  // rules, takes the whole address in order to fill the name from the code.
  std::string CodigoMunicipio;
  std::string UF;
  std::string CEP;
  std::string xMunicipio;
  int CodigoPais = 0;
  std::string xPais;
};

struct TContato {
  std::string Telefone;
  std::string Email;
  std::string DDD;
  std::string TipoTelefone;
};

// Besides the identity this carries the credentials, an address and contact data. In a note it
// appears both directly as Prestador and inside PrestadorServico, and the two are separate
// objects: writing one leaves the other as it was.
struct TIdentificacaoPrestador {
  std::string Cnpj;
  std::string InscricaoMunicipal;
  std::string Token;
  std::string Senha;
  std::string FraseSecreta;
  int cUF = 0;
  std::string InscricaoEstadual;
  std::string ChaveAcesso;
  int Usuario = 0;
  std::string CNPJ_Prefeitura;
  Currency ValorReceitaBruta;
  TDateTime DataInicioAtividade = 0;
  std::string crc;
  std::string crc_estado;
  std::string RazaoSocial;
  std::string Fantasia;
  TEndereco Endereco;
  std::string Telefone;
  std::string Email;
  std::string Key;
  std::string Auth;
  std::string RequestId;
  int Resposta = 0;
};

// The name and address here stand beside those inside IdentificacaoPrestador, so a note has three
// places for the provider's RazaoSocial. GetNumID looks for the CNPJ in this group first and in
// TNFSe::Prestador second.
struct TDadosPrestador {
  TIdentificacaoPrestador IdentificacaoPrestador;
  std::string RazaoSocial;
  std::string NomeFantasia;
  TEndereco Endereco;
  TContato Contato;
};

struct TIdentificacaoTomador {
  std::string CpfCnpj;
  std::string InscricaoMunicipal;
  std::string InscricaoEstadual;
  std::string DocTomadorEstrangeiro;
  std::string Tipo;
};

struct TDadosTomador {
  TIdentificacaoTomador IdentificacaoTomador;
  std::string RazaoSocial;
  TEndereco Endereco;
  TContato Contato;
  TnfseSimNao AtualizaTomador = snSim;
  TnfseSimNao TomadorExterior = snSim;
  std::string NifTomador;
};

struct TIdentificacaoIntermediarioServico {
  std::string RazaoSocial;
  std::string CpfCnpj;
  std::string InscricaoMunicipal;
  // Starts at stRetencao, while TValores::IssRetido starts at stNormal. The two are independent,
  // so setting one says nothing about the other.
  TnfseSituacaoTributaria IssRetido = stRetencao;
  std::string EMail;
};

struct TIdentificacaoOrgaoGerador {
  std::string CodigoMunicipio;
  std::string Uf;
};

struct TDadosConstrucaoCivil {
  std::string CodigoObra;
  std::string Art;
  std::string LogradouroObra;
  std::string ComplementoObra;
  std::string NumeroObra;
  std::string BairroObra;
  std::string CEPObra;
  std::string CodigoMunicipioObra;
  std::string UFObra;
  int CodigoPaisObra = 0;
  std::string xPaisObra;
  std::string nCei;
  std::string nProj;
  std::string nMatri;
  std::string nNumeroEncapsulamento;
};

struct TParcelasCollectionItem {
  TnfseCondicaoPagamento Condicao = cpAVista;
  int Parcela = 0;
  TDateTime DataVencimento = 0;
  Currency Valor;
};
using TParcelasCollection = TColecaoNFSe<TParcelasCollectionItem>;

// QtdParcela is a plain number, not the size of Parcelas. Adding an item does not raise it, so the
// code that fills the group must keep both in agreement.
struct TCondicaoPagamento {
  TnfseCondicaoPagamento Condicao = cpAVista;
  int QtdParcela = 0;
  TParcelasCollection Parcelas;
};

struct TDadosTransportadora {
  std::string xNomeTrans;
  std::string xCpfCnpjTrans;
  std::string xInscEstTrans;
  std::string xPlacaTrans;
  std::string xEndTrans;
  // A number here, whereas the other municipality codes of the model are text. Moving a code
  // between them needs a conversion, and 0 stands where those would be empty.
  int cMunTrans = 0;
  std::string xMunTrans;
  std::string xUFTrans;
  int cPaisTrans = 0;
  std::string xPaisTrans;
  TnfseFrete vTipoFreteTrans = tfPrestador;
};

struct TemailCollectionItem {
  std::string emailCC;
};
using TemailCollection = TColecaoNFSe<TemailCollectionItem>;

struct TDespesaCollectionItem {
  std::string nItemDesp;
  std::string xDesp;
  TDateTime dDesp = 0;
  Currency vDesp;
};
using TDespesaCollection = TColecaoNFSe<TDespesaCollectionItem>;

struct TAssinaComChaveParamsCollectionItem {
  std::string Param;
  std::string Conteudo;
};
using TAssinaComChaveParamsCollection = TColecaoNFSe<TAssinaComChaveParamsCollectionItem>;

struct TQuartoCollectionItem {
  int CodigoInternoQuarto = 0;
  int QtdHospedes = 0;
  TDateTime CheckIn = 0;
  int QtdDiarias = 0;
  Currency ValorDiaria;
};
// The room list appends only through New.
class TQuartoCollection : public TColecaoNFSe<TQuartoCollectionItem> {
 public:
  // A deleted declaration still hides the base's functions of that name, so a call to Add on this
  // type does not compile, whatever its arguments. A call through a reference to the base class is
  // not stopped by it.
  void Add() = delete;
};

struct TPedidoCancelamento {
  TInfID InfID;
  TIdentificacaoNfse IdentificacaoNfse;
  std::string CodigoCancelamento;
};

// Keeps the whole request beside the moment of confirmation. The request and the confirmation each
// have their own InfID, so two ids travel with one cancellation.
struct TConfirmacaoCancelamento {
  TInfID InfID;
  TPedidoCancelamento Pedido;
  TDateTime DataHora = 0;
};

struct TSubstituicaoNfse {
  TInfID InfID;
  std::string NfseSubstituidora;
};

// ---- Service ----------------------------------------------------------------------------------

struct TValores {
  Currency ValorServicos;
  Currency ValorDeducoes;
  Currency ValorPis;
  Currency ValorCofins;
  Currency ValorInss;
  Currency ValorIr;
  Currency ValorCsll;
  TnfseSituacaoTributaria IssRetido = stNormal;
  Currency ValorIss;
  // A different field from valorOutrasRetencoes below, which differs only by its prefix and is
  // stored on its own. Check which of the two a writer or reader uses before changing either.
  Currency OutrasRetencoes;
  Currency BaseCalculo;
  // A binary double, unlike the other rates of this struct, which are Currency. Comparing it with
  // them needs a conversion, and exact equality may fail for a rate such as 2.01.
  double Aliquota = 0;
  Currency AliquotaSN;
  Currency AliquotaPis;
  Currency AliquotaCofins;
  Currency AliquotaInss;
  Currency AliquotaIr;
  Currency AliquotaCsll;
  Currency OutrosDescontos;
  // A stored amount, not one worked out on reading. It goes stale when a value, discount or
  // withholding changes, unless a rule such as DerivarLiquidoEBase is run for a note that lacks
  // it.
  Currency ValorLiquidoNfse;
  // The amount withheld, while IssRetido above says only how the tax is treated. Neither field
  // follows the other.
  Currency ValorIssRetido;
  Currency DescontoCondicionado;
  Currency DescontoIncondicionado;
  std::string JustificativaDeducao;
  Currency valorOutrasRetencoes;
  std::string DescricaoOutrasRetencoes;
  Currency ValorRepasse;
  Currency ValorDespesasNaoTributaveis;
  Currency ValorTotalRecebido;
  Currency ValorTotalTributos;
};

// Four values that TValores also has, kept a second time at the level of the note. Filling
// Servico.Valores does not fill these.
struct TValoresNfse {
  Currency BaseCalculo;
  double Aliquota = 0;
  Currency ValorIss;
  Currency ValorLiquidoNfse;
};

struct TItemServicoCollectionItem {
  std::string Codigo;
  std::string Descricao;
  Currency Quantidade;
  Currency ValorUnitario;
  // Not derived from Quantidade and ValorUnitario: 3 units at 10.00 leave it unchanged until the
  // filling code stores 30.00.
  Currency ValorTotal;
  Currency ValorServicos;
  Currency ValorDeducoes;
  Currency ValorIss;
  double Aliquota = 0;
  Currency BaseCalculo;
  Currency DescontoCondicionado;
  Currency DescontoIncondicionado;
  std::string Discriminacao;
  TnfseSimNao Tributavel = snSim;
  Currency ValorPis;
  Currency ValorCofins;
  Currency ValorInss;
  Currency ValorIr;
  Currency ValorCsll;
  Currency QuantidadeDiaria;
  Currency ValorTaxaTurismo;
  std::string CodServ;
  std::string CodLCServ;
  std::string Unidade = "UN";
  Currency AlicotaISSST;
  Currency ValorISSST;
  Currency vDed;
  Currency vBCINSS;
  Currency pRetINSS;
  Currency vRed;
  Currency vBCRetIR;
  Currency pRetIR;
  Currency vBCCOFINS;
  Currency pRetCOFINS;
  Currency vBCCSLL;
  Currency pRetCSLL;
  Currency vBCPISPASEP;
  Currency pRetPISPASEP;
  // Independent of the text in Unidade. An untouched item has "UN" there and tuHora here, so a
  // writer must know which of the two its layout takes.
  TUnidade TipoUnidade = tuHora;
  std::string ItemListaServico;
};
using TItemServicoCollection = TColecaoNFSe<TItemServicoCollectionItem>;

struct TDeducaoCollectionItem {
  TnfseDeducaoPor DeducaoPor = dpNenhum;
  TnfseTipoDeducao TipoDeducao = tdNenhum;
  std::string CpfCnpjReferencia;
  std::string NumeroNFReferencia;
  Currency ValorTotalReferencia;
  Currency PercentualDeduzir;
  Currency ValorDeduzir;
};
using TDeducaoCollection = TColecaoNFSe<TDeducaoCollectionItem>;

// Adds the classic engine's own groups to the service fields inherited from the common base, so a
// field not found here may be one of TDadosServicoComum. Amounts for the whole service sit in
// Valores and those of single lines in ItemServico, with no summing between them.
struct TDadosServico : nfse::common::TDadosServicoComum {
  TValores Valores;
  TnfseExigibilidadeISS ExigibilidadeISS = exiExigivel;
  TItemServicoCollection ItemServico;
  TnfseResponsavelRetencao ResponsavelRetencao = ptTomador;
  TDeducaoCollection Deducao;
  TOperacao Operacao = toSemDeducao;
  TTributacao Tributacao = ttIsentaISS;
  // Currency here, whereas the note's own field of the same name is a double. They are two values,
  // not two views of one.
  Currency PercentualCargaTributaria;
};

// ---- The note ---------------------------------------------------------------------------------

struct TNFSe {
  std::string NomeArq;
  TInfID InfID;
  // Numbers the RPS, while Numero further down numbers the NFS-e. GetNumID takes this one only
  // when Numero is empty.
  TIdentificacaoRps IdentificacaoRps;
  TDateTime DataEmissao = 0;
  TDateTime DataEmissaoRps = 0;
  TDateTime HoraEmissaoRps = 0;
  TnfseNaturezaOperacao NaturezaOperacao = no1;
  TnfseRegimeEspecialTributacao RegimeEspecialTributacao = retNenhum;
  TnfseSimNao OptanteSimplesNacional = snNao;
  TnfseSimNao OptanteMEISimei = snNao;
  TDateTime DataOptanteSimplesNacional = 0;
  TnfseLogradouroLocalPrestacaoServico LogradouLocalPrestacaoServico = llpTomador;
  TnfseSimNao IncentivadorCultural = snNao;
  TnfseSimNao Producao = snSim;
  TnfseStatusRPS Status = srNormal;
  TIdentificacaoRps RpsSubstituido;
  std::string SeriePrestacao;
  TDadosServico Servico;
  TQuartoCollection Quartos;
  TIdentificacaoPrestador Prestador;
  TDadosTomador Tomador;
  TIdentificacaoIntermediarioServico IntermediarioServico;
  TDadosConstrucaoCivil ConstrucaoCivil;
  TnfseSimNao DeducaoMateriais = snSim;
  TCondicaoPagamento CondicaoPagamento;
  std::string Numero;
  std::string CodigoVerificacao;
  std::string Competencia;
  std::string NfseSubstituida;
  std::string OutrasInformacoes;
  std::string InformacoesComplementares;
  Currency ValorCredito;
  TDadosPrestador PrestadorServico;
  TIdentificacaoOrgaoGerador OrgaoGerador;
  TValoresNfse ValoresNfse;
  std::string Autenticador;
  std::string Link;
  std::string NumeroLote;
  std::string Protocolo;
  TDateTime dhRecebimento = 0;
  std::string Situacao;
  std::string XML;
  TConfirmacaoCancelamento NfseCancelamento;
  std::string NfseSubstituidora;
  std::string MotivoCancelamento;
  std::string ChaveNFSe;
  TnfseTEmissao TipoEmissao = teNormalNFSe;
  TnfseTEmpreitadaGlobal EmpreitadaGlobal = EgOutros;
  std::string ModeloNFSe = "55";
  // A flag apart from NfseCancelamento. Filling the confirmation does not set it, so code that
  // records a cancellation has to write both.
  TnfseSimNao Cancelada = snNao;
  TnfseCanhoto Canhoto = tcNenhum;
  TDadosTransportadora Transportadora;
  TDespesaCollection Despesa;
  std::string TipoRecolhimento;
  TemailCollection email;
  TnfseTTributacaoRPS TipoTributacaoRPS = ttTribnoMun;
  TAssinaComChaveParamsCollection AssinaComChaveParams;
  int id_sis_legado = 0;
  std::string Assinatura;
  TnfseRegRec RegRec = regNenhum;
  TnfseFrmRec FrmRec = frmNenhum;
  double PercentualCargaTributaria = 0;
  double ValorCargaTributaria = 0;
  double PercentualCargaTributariaMunicipal = 0;
  double ValorCargaTributariaMunicipal = 0;
  double PercentualCargaTributariaEstadual = 0;
  double ValorCargaTributariaEstadual = 0;
};

// Records the reply readers keep apart from any note.
struct TChaveNFeRPS {
  std::string InscricaoPrestador;
  std::string Numero;
  std::string CodigoVerificacao;
  std::string Link;
  std::string SerieRPS;
  std::string NumeroRPS;
};

struct TInformacoesLote {
  std::string NumeroLote;
  std::string InscricaoPrestador;
  std::string CPFCNPJRemetente;
  TDateTime DataEnvioLote = 0;
  int QtdNotasProcessadas = 0;
  int TempoProcessamento = 0;
  Currency ValorTotalServico;
};

// Has the same three fields as TIdentificacaoRps but is an unrelated type, so one cannot be
// assigned to the other and a copy goes field by field.
struct TMsgRetornoIdentificacaoRps {
  std::string Numero;
  std::string Serie;
  TnfseTipoRPS Tipo = trRPS;
};

}  // namespace nfse::classic
