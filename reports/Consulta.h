#pragma once
// TConsulta: the catalogue of named queries. Its field list is the whole mapping table, so it can
// rewrite SQL written over class and property names into tables and columns; it keeps view
// filters (over the columns of a view, a server function or a physical table) beside the property
// filters of the base class, and pours the answer of a finished SELECT into a dataset.

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/data/ClasseBase.h"
#include "core/data/PaginaPesquisa.h"

namespace qv::data {
class DataSet;
}

namespace qv::reports {

using qv::core::TCampos;
using qv::core::TComparacao;
using qv::core::TFieldType;
using qv::core::TListaIn;
using qv::core::Variant;
using qv::data::Date;
using qv::data::DateTime;

// [series, number], or [series, number, RPS series, RPS number] for the NFS-e.
using TResultArrayInteger = std::vector<int>;
using TResultArrayString = std::vector<std::string>;

// The fiscal document kinds whose environment (1 production, 2 homologation) restricts numbering.
enum class TAmbienteDocumento { adNFe, adCTe, adCTeOS, adMDFe, adNFSe, adNFCe };
using enum TAmbienteDocumento;

// How much of a statement is upper-cased before it is converted and sent. Upper-casing never
// touches the quoted literals: text comparisons of upper-cased statements are made without regard
// to case on the server instead, so accented values still match.
enum class TCaixaAlta {
  caNenhuma,       // sent as composed
  caTextoClasse,   // the class-level text before its filters
  caComFiltros,    // the head and its view filters, when there are filters
  caTudo,          // the whole statement
};
using enum TCaixaAlta;

// The financial settings of an offering type: chart entry, cost centre, receiving account.
struct TDadosFinanceirosTipoOferta {
  std::int64_t planoContas = 0, centroCusto = 0, conta = 0;
  bool Completos() const { return planoContas > 0 && centroCusto > 0 && conta > 0; }
};

class TConsulta : public qv::core::TClasseBase {
 public:
  TConsulta();
  ~TConsulta() override;

  // ---- session values the members need beyond the core session ----
  // The environment of each document kind, from the company configuration; the session registers
  // it at login. Without a source the numbering members raise.
  using FonteAmbiente = std::function<int(TAmbienteDocumento)>;
  static void SetFonteAmbiente(FonteAmbiente fonte);
  static int Ambiente(TAmbienteDocumento documento);
  // The one tax-number substitution of the login's company query (configuration; both empty: none).
  static void SetTrocaCNPJ(std::string de, std::string para);

  // ---- the query object ----
  // Word-by-word rewrite of class and property names (only a blank ends a word; the text after
  // the last blank is kept as it is). Descriptors met before the first FROM are collected into
  // CamposDaConsulta.
  std::string ConverteClasseToSQL(std::string_view pSqlClasse) const override;

  // A filter over a column of the statement's source, written as the statement can use it.
  // Comparisons that have no condition here are refused; tcIn / tcNotIn take the text
  // TFiltro::GeraArrayFiltro writes (or use SetFiltroViewLista).
  void SetFiltroView(std::string_view nomeClasse, TFieldType tipocampo, TComparacao tipo, Variant valor,
                     Variant valorFinal = {}, bool pFixo = false, bool pCondicional = false);
  void SetFiltroViewLista(std::string_view nomeClasse, TFieldType tipocampo, TComparacao tipo, TListaIn lista,
                          bool pFixo = false);
  // A "contains" search on one of the columns the database indexes by its trigrams (persons:
  // "NOMES", "TELEFONES"; products: "DESCRICAO", "CODBARRAS", "REFERENCIA"): the key column
  // `chave` among the keys the search function `funcao` finds for `texto`, matched as typed in
  // upper case without accents. A text of fewer than kMinimoContem characters has no trigram
  // to look up: it is matched on the view's column `coluna` itself, row by row, where the window
  // does not ask for more first.
  static constexpr int kMinimoContem = 3;
  // How far a page's count goes over a contains search read in the list's order (a word many of the
  // list's first rows hold): "mais de 1.000" costs ten thousand rows at most for a word of one row in
  // ten, where ten thousand matches would cost the rows of a whole network.
  static constexpr std::int64_t kContagemContem = 1000;
  void SetFiltroContem(std::string_view chave, std::string_view funcao, std::string_view coluna,
                       std::string_view texto);
  // Property filters: as the base class, but a comparison that renders nothing is refused here.
  void SetFiltro(std::string_view nome, TComparacao tipo, Variant valor, Variant valorFinal = {}, bool pFixo = false);
  void SetFiltro(const Filtro& f) { SetFiltro(f.prop, f.tipo, f.valor, f.valorFinal, f.fixo); }

  // Appends every filter, each in its own parentheses, joined by "AND".
  void MontaFiltroView(std::string& texto) const { MontaFiltroView(texto, false); }
  // Replaces the text with the property filters joined by " AND ".
  void MontaFiltroClasse(std::string& texto) const;

  // Runs a finished SELECT into the dataset (emptied first; fields defined from CamposDaConsulta
  // when it has none); true when a row came back. Inside the read batch it only queues: false.
  bool ExecutaRelatorio(qv::data::DataSet& pcds, const std::string& sql);
  // How many rows a search read a page at a time finds. Counting stops past kContagemMaxima rows (or
  // past the rows read, when more): `parcial` says there are more than `quantidade`, and a long
  // search costs no whole count.
  static constexpr std::int64_t kContagemMaxima = 10000;
  struct TTotalPesquisa {
    std::int64_t quantidade = 0;
    bool parcial = false;
  };
  // One page of a search: `sql` (a finished SELECT without its ordering) in `ordem` (its column
  // names, the last one unique), the rows after `pPosicao` into the dataset, which `pPosicao` then
  // passes; then its rows are counted, unless the page came back short and so tells the count itself.
  TTotalPesquisa ExecutaPagina(qv::data::DataSet& pcds, const std::string& sql, const std::vector<std::string>& ordem,
                               int pLimite, qv::core::PosicaoPagina& pPosicao);
  // The first column of the first row becomes the descriptor's value.
  bool ExecutaRelatorio(TCampos& pCampos, const std::string& sql);
  void CriaCamposDaConsulta(qv::data::DataSet& cds) const;
  const std::vector<TCampos>& CamposDaConsulta() const { return camposDaConsulta_; }
  void SetCamposDaConsulta(std::vector<TCampos> campos) { camposDaConsulta_ = std::move(campos); }

  // Upper-cases a to z outside quoted literals.
  static std::string Maiusculas(std::string_view sql);

  // ---- documents an NF-e references (filters set by the caller) ----
  // Inbound-invoice items grouped by product, unit and taxes (view filter CODIGONF), with what NF-e
  // still standing have already returned taken off: quantities and values of a group shrink in
  // proportion, and a group returned whole is left out.
  bool pesquisaNotaEntradaItens(qv::data::DataSet& pCds);
  // Receipt items grouped alike (view filter CODIGONFCE).
  bool pesquisaNFCeItens(qv::data::DataSet& pCds);
  // Receipt items for the adjusting NF-e, under its own column names (view filter CODNFCE).
  bool PesquisaItensNfceNfeAjuste(qv::data::DataSet& pCds);
  // " ( k1 , k2 )": the person's NFC-e (of the NFC-e environment) that an authorised NF-e already
  // references; empty when none.
  std::string GetNFeNFCe(std::int64_t pCodPessoa);
  // True when a CT-e other than `pCodCTe` already carries the NF-e of that access key.
  bool NFeExisteEmOutroCTe(const std::string& pChaveNFe, std::int64_t pCodCTe);
  // The logged company's FCP percentage of the destination state; 0 when the state has none.
  double PegaPercentualFcpDestinatario(int pCodUfDestinatario);

  // ---- consumer receipts the point-of-sale program stored (view filters set by the caller) ----
  // The logged company's NFC-e, by series and number; XMLNOTA holds the XML as text.
  bool pesquisaNFCE(qv::data::DataSet& pCds);
  // The logged company's CF-e, in the order the server stores them.
  bool pesquisaCFE(qv::data::DataSet& pCds);

  // ---- numbering and stored XML ----
  // pSerie -1: any series (the highest series, then its highest number).
  TResultArrayInteger GetNumeroNFe(int pSerie);
  // The same in parts, so the read can join another request of the action: its text (made before
  // the batch: the environment may come from the company's configuration), the read queued into
  // `ds` (inside an open read batch it is answered with the batch), then the pair from what it read.
  std::string SqlNumeroNFe(int pSerie);
  void LeNumeroNFe(const std::string& sql, qv::data::DataSet& ds);
  static TResultArrayInteger NumeroNFeLido(qv::data::DataSet& ds, int pSerie);
  TResultArrayInteger GetNumeroCte(int pSerie);
  TResultArrayInteger GetNumeroCTeOS(int pSerie);
  TResultArrayInteger GetNumeroSerieMDFe(int pSerie);
  // The manifest window's list over PESQUISAMDFE under the view filters, by number: CODIGO, NUMERO,
  // CHAVEACESSO, DATAHORAEMISSAO, SERIE, STATUS, NOMEMOTORISTA, PLACAPRINCIPAL, NOMEEMBARCACAO,
  // TIPOEMBARCACAO, NUMEROVIAGEM, FORMAEMISSAO.
  bool pesquisaMDFE(qv::data::DataSet& pCds);
  // One page of that list, in the same order, with the count of the whole search.
  TTotalPesquisa PaginaMDFe(qv::data::DataSet& pCds, int pLimite, qv::core::PosicaoPagina& pPosicao);
  // The NF-e picker of a manifest over PESQUISA_INCLUSAO_VARIAS_NFE_MDFE under the view filters:
  // CODIGO, NUMERONFE, CODEMPRESA, DESTINATARIO, DATAEMISSAO, CHAVEACESSO.
  bool PesquisaInclusaoVariasNFes_MDFe(qv::data::DataSet& pCds);
  // " ( a , b )": the CT-e (NF-e) codes carried by the logged company's manifests of the current
  // environment that are not cancelled, by code; empty when there is none.
  std::string GetMDFECTE();
  std::string GetMDFENFE();
  TResultArrayInteger GetNumeroNFSe(int pSerie);
  int GetNumeroCartaDeCorrecaoCte(std::int64_t pCTE);
  int GetNumeroCartaDeCorrecaoCteOs(std::int64_t pCTEOs);
  // The highest sequence in use (callers add one).
  int GetProximaSequenciaCCe(std::int64_t pCodigoNfe);
  // The next number, reserved on the server: two workstations never receive the same one.
  int GetNumeroPedido();
  int GetNumeroOrcamento();
  int GetNumeroRomaneio();
  // 14 digits, zero-padded.
  std::string GetUltimoNSU();
  bool Busca20UltimosNSUFaltantes(qv::data::DataSet& pCds);
  std::unique_ptr<TCampos> GetXMLNFe(std::int64_t pCodigo, bool pEncode);
  std::unique_ptr<TCampos> GetXMLNFeEvento(std::int64_t pCodigo, bool pEncode);
  std::unique_ptr<TCampos> GetXMLNFCe(std::int64_t pCodigo, bool pEncode);
  std::unique_ptr<TCampos> GetXMLNFSe(std::int64_t pCodigo, bool pEncode);
  std::unique_ptr<TCampos> GetXMLCTe(std::int64_t pCodigo, bool pEncode);
  std::unique_ptr<TCampos> GetXMLCTeEvento(std::int64_t pCodigo, bool pEncode);
  std::unique_ptr<TCampos> GetXMLCTeOS(std::int64_t pCodigo, bool pEncode);
  std::unique_ptr<TCampos> GetXMLCTeOSEvento(std::int64_t pCodigo, bool pEncode);
  std::unique_ptr<TCampos> GetXMLMDFe(std::int64_t pCodigo, bool pEncode);
  std::unique_ptr<TCampos> GetXMLMDFeEvento(std::int64_t pCodigo, bool pEncode);
  std::unique_ptr<TCampos> GetXMLCFe(const std::string& pCodigo, bool pEncode);
  std::unique_ptr<TCampos> GetXMLNotaManifesto(std::int64_t pCodigo);

  // ---- checks ----
  int VerificaNFeNaoEnviadas(int pCodEmpresa, Date pDataInicio, Date pDataFim);
  int verificaNFCENaoEnviadas(int pCodEmpresa, Date pDataInicio, Date pDataFim);
  int VerificaCTeNaoEnviados(int pCodEmpresa, Date pDataInicio, Date pDataFim);
  int VerificaPedidosNFCeObrigadoria(Date pDataInicio, Date pDataFim);
  // The company's NF-e, NFC-e, CT-e and CT-e OS of the period processed (authorised, cancelled, denied
  // or voided) in homologation, which the tax files, made of production documents, leave out.
  int ContaDocumentosHomologacao(int pCodEmpresa, Date pDataInicio, Date pDataFim);
  void VerificaMDe(Date pDatainicio, Date pDataFim, Date& pDataUltima, int& pQuantidadeNotaSemEntrada);
  bool VerificaEstoqueProdutoOrcamento(qv::data::DataSet& pCds);
  bool VerificaExisteContagemEstoqueComEstoqueInicialGerado();
  bool VerificaExisteFechamento();
  // True when the month of pData has no inventory closing.
  bool VerificaFechamentoInventario(Date pData);
  bool VerificaExisteContaParaEmpresaComMesmoNome(const std::string& pNomeConta, std::int64_t pConta);
  // True when no such note exists (it may be entered).
  bool Verificanotajaincluida(int pNumero, int pSerie, std::int64_t pFornecedor);
  bool VerificanotajaincluidaNFSe(int pNumero, int pSerie, std::int64_t pFornecedor);
  // True when the person has at least one overdue open receivable.
  bool VerificaPessoaPossuiTituloVencido(std::int64_t pCodigoPessoa);
  // True when another rental of the logged company, neither finished nor cancelled, holds the product
  // for a period that overlaps pick-up..return; `pCodConsignacao` is the document being edited (0: new).
  bool VerificaRetiradaRetornoAntesConfirmarItem(std::int64_t pCodProduto, Date pDataRetirada, Date pDataRetorno,
                                                 std::int64_t pCodConsignacao);
  // True when another person of the network has one of the numbers; pPessoa receives its name.
  bool VerificaTelefone(const std::string& pTelefone, const std::string& pCelular, const std::string& pTelefone2,
                        const std::string& pCelular2, std::string& pPessoa, std::int64_t pCodigo);

  // ---- registers ----
  // The payer data of persons (filter TPessoa.CODIGO set by the caller): CODIGO, CEP, NUMERO, BAIRRO,
  // CODMUNICIPIO, UF, CODPAIS, NOMEPAIS, LOGRADOURO, TELEFONE1, NOME, EMAIL, DOCUMENTO (CNPJ of a legal
  // person, else CPF), INSCRICAOESTADUAL, INSCRICAOMUNICIPAL, MUNICIPIO, ordered by the postal code.
  bool GetTomador(qv::data::DataSet& pCds);
  // The person search over PESQUISAPESSOA: CODIGO, CODIGOEXTERNO, NOME, CNPJ, CPF, TELEFONE, CELULAR,
  // EMAIL, REDE, ATIVA, TIPOCLIENTE, poured in this order.
  bool PesquisaPessoa(qv::data::DataSet& pCds);
  // The logged company's clients with their monthly fee and annuity data.
  bool PesquisaAlteracaoMensalidadeAnuidade(qv::data::DataSet& pCds);
  // The logged company's CFOP list: the national rows merged with its overrides.
  bool ComboGridCfop(qv::data::DataSet& pCds);
  // The CFOP list of a picker: the rows of ComboGridCfop poured into `pLista` (whose fields are
  // kept), with CFOPDESCRICAO as "cfop - description", and the direction (TIPO) and destination
  // (IDDESTINO) of rows that lack them taken from the code's first digit.
  void ListaCfop(qv::data::DataSet& pLista);
  // The same from rows of the list already at hand (the company's cached CFOP list).
  static void ListaCfop(qv::data::DataSet& pLista, qv::data::DataSet& linhas);

  // ---- sales orders ----
  // The order search over PESQUISAPEDIDO with the view filters set: CODIGOPEDIDO, CODEMPRESA,
  // NUMEROPEDIDO, NOMEDESTINATARIO, DATAEMISSAO, DATAENTREGA, STATUSPEDIDO, STATUSFINANCEIRO, VALORBRUTO,
  // DESCONTO, VALORLIQUIDO, TIPODOCUMENTO, CODPDV, NOMEPDV, CODIGOEXTERNODESTINATARIO, TIPOPEDIDO,
  // GERARESTOQUESALVAR, STATUSANDAMENTO, LOCALIZADOR, poured in this order.
  bool pesquisaPedido(qv::data::DataSet& pCds);
  // The items (query order: order, then item) and the payment totals per payment-means code of the
  // orders of the CODIGOPEDIDO filter, for one NF-e of several orders.
  bool PegaDadosProdutosVariosPedidosNfe(qv::data::DataSet& pCds);
  // The select of the product of the first of those rows (in their order), under the same filters.
  std::string SqlPrimeiroProdutoVariosPedidosNfe() const;
  bool PegaDadosFormasPagamentosVariosPedidosNfe(qv::data::DataSet& pCds);
  // The consignments under the view filters set (CODEMPRESA, NUMEROCONSIGNACAO, STATUS, ...), by number;
  // the page form reads the newest first.
  bool pesquisaconsignacao(qv::data::DataSet& pCds);
  TTotalPesquisa PaginaConsignacao(qv::data::DataSet& pCds, int pLimite, qv::core::PosicaoPagina& pPosicao);
  // The price tables listing the product: CODIGO, DESCRICAO, VALORAVISTA, VALORAPRAZO.
  bool PesquisaTabelPrecoConsignacao(qv::data::DataSet& pCds, std::int64_t pCodProduto);
  // The quotation search over PESQUISAORCAMENTO with the view filters set: CODIGOORCAMENTO, CODEMPRESA,
  // NUMEROORCAMENTO, NOMEDESTINATARIO, DATAEMISSAO, STATUSORCAMENTO, VALORBRUTO, DESCONTO, VALORLIQUIDO,
  // NUMEROPEDIDO, EMAILDESTINATARIO.
  bool pesquisaOrcamento(qv::data::DataSet& pCds);
  // One page of the same search, newest number first, with its count.
  TTotalPesquisa PaginaOrcamento(qv::data::DataSet& pCds, int pLimite, qv::core::PosicaoPagina& pPosicao);
  // The quotation's print rows over IMPRESSAO_ORCAMENTO for the logged company, one per item in item
  // order; false when none (a key that no longer exists).
  bool ImprimirOrcamento(qv::data::DataSet& pCds, std::int64_t pCodigo);
  // A grade's stock per location of the logged company, in the shape of `EstoqueProduto`: only the
  // fiscal quantity is kept per grade, the other three kinds are 0.
  bool EstoqueProdutoGrade(std::int64_t pCodGrade, qv::data::DataSet& pCds);
  // The same as EstoqueProduto for the product the program's own `selectDoProduto` gives.
  bool EstoqueProdutoDe(const std::string& selectDoProduto, qv::data::DataSet& pCds);
  // The checkout terminals under the view filters: CODIGO, CODEXTERNO, NOMEPDV, PDVCAIXA,
  // ULTIMAALTERACAO, CONFIGPDV.
  bool PesquisaPdvConfiguracao(qv::data::DataSet& pCds);
  // The serviced assets over PESQUISABEM, with the customer, in code order.
  bool PesquisaBem(qv::data::DataSet& pCds);
  // ---- CIAP (view filters set by the caller) ----
  // The CIAP list over PESQUISACIAP (filters CODEMPRESA, TIPOATIVOIMOB, DATAMOVIMENTOATIVOIMOB,
  // CODPROATIVOIMOB): CODIGO, CODIGOEXCIAP, CODEXPRODATIVOIMOB, DESCRICAOPROATIVOIMOB, TIPOATIVOIMOB,
  // FUNCAOATIVOIMOB, DATAMOVIMENTOATIVOIMOB, DATACONCLUSAOATIVOIMOB, VALORTOTAL, by user code, movement
  // and conclusion.
  bool PesquisaCiap(qv::data::DataSet& pCds);
  // The inbound note items a CIAP entry may take, over PESQUISAATIVOIMOBILIZADOCIAPNOTAENTRADA (filters
  // CODEMPRESA, CODPRODUTO, NUMERODOCUMENTO, CODFORNECEDOR, CODNOTA): CODNOTA, DATAENTRADA,
  // CODPRODUTO, CONTROLEDOCITEM, CODEXPRODUTO, DESCRICAO, VALORICMSITEM, by item.
  bool PesquisaAtivoImobilizadoNotaEntrada(qv::data::DataSet& pCds);
  // ---- the church (view filters set by the caller) ----
  // The member window's list over PESQUISAMEMBRO, by code.
  bool PesquisaMembro(qv::data::DataSet& pCds);
  // The contributions window's list over PESQUISACONTRIBUICAO, by date and code.
  bool PesquisaContribuicao(qv::data::DataSet& pCds);
  // The contribution report's rows over IMPRESSAOCONTRIBUICAO: the header's columns, and with
  // `pComLinhas` one row per gift line with its member, offering type and value.
  bool ImprimirContribuicao(qv::data::DataSet& pCds, bool pComLinhas);
  // The logged company's offering type's settings; zeros when it is not found.
  TDadosFinanceirosTipoOferta PegaDadosFinanceirosTipoOferta(std::int64_t pCodTipoOferta);
  // What sales orders received under the view filters: the sum per payment form, or each order's
  // payment lines by form, date and recipient.
  bool Rel_RelacaoFormaPagamentoPedidoSintetico(qv::data::DataSet& pCds);
  bool Rel_RelacaoFormaPagamentoPedidoAnalitico(qv::data::DataSet& pCds);
  // What each seller's orders of a company and period received per payment form, credit used apart.
  bool Rel_RelacaoFormaPagamentoPorFuncionario(qv::data::DataSet& pCds, int pCodEmpresa, Date pDataInicio,
                                               Date pDataFinal);
  // The grid products' order lines under the view filters, summed per order, product, group, unit
  // value and status; per product, issue day, unit value and status; or per product and group.
  bool Rel_ProdutoGradePorPedidoGrupo(qv::data::DataSet& pCds);
  bool Rel_ProdutoGradePorPedidoData(qv::data::DataSet& pCds);
  bool Rel_ProdutoGradePorPedidoGrupoSimplificado(qv::data::DataSet& pCds);
  // The products of the company's normal orders of a period ranked by their share of the period's
  // net sales, or of its profit, plain or split by group, issue day, recipient, brand or tag list.
  // pTipoVinculo -1 takes every order, 0 or more orders of that fiscal document kind; a code of 0
  // filters nothing; pTag is a comma-separated tag list (empty: none). Pagrupa does not enter the
  // statement.
  bool Rel_CurvaAbcProdutoPedidoReceitaTotal(qv::data::DataSet& pCds, Date pDataInicio, Date pDataFim,
                                             int pTipoVinculo, std::int64_t pCodEmpresa, std::int64_t pcodproduto,
                                             std::int64_t pcodgrupo, std::int64_t pcodvendedor,
                                             std::int64_t pcoddestinatario, const std::string& pTag,
                                             std::int64_t pCodMarca);
  bool Rel_CurvaAbcProdutoPedidoMargemLucro(qv::data::DataSet& pCds, Date pDataInicio, Date pDataFim,
                                            int pTipoVinculo, std::int64_t pCodEmpresa, std::int64_t pcodproduto,
                                            std::int64_t pcodgrupo, std::int64_t pcodvendedor,
                                            std::int64_t pcoddestinatario, const std::string& pTag,
                                            std::int64_t pCodMarca);
  bool Rel_AgrupadoPorGrupo(qv::data::DataSet& pCds, Date pDataInicio, Date pDataFim, int pTipoVinculo,
                            std::int64_t pCodEmpresa, std::int64_t pcodproduto, std::int64_t pcodgrupo,
                            std::int64_t pcodvendedor, std::int64_t pcoddestinatario, const std::string& pTag,
                            int Pagrupa, std::int64_t pcodMarca);
  bool Rel_AgrupadoPorData(qv::data::DataSet& pCds, Date pDataInicio, Date pDataFim, int pTipoVinculo,
                           std::int64_t pCodEmpresa, std::int64_t pcodproduto, std::int64_t pcodgrupo,
                           std::int64_t pcodvendedor, std::int64_t pcoddestinatario, const std::string& pTag,
                           int Pagrupa, std::int64_t pCodMarca);
  bool Rel_AgrupadoPorDestinatario(qv::data::DataSet& pCds, Date pDataInicio, Date pDataFim, int pTipoVinculo,
                                   std::int64_t pCodEmpresa, std::int64_t pcodproduto, std::int64_t pcodgrupo,
                                   std::int64_t pcodvendedor, std::int64_t pcoddestinatario, const std::string& pTag,
                                   int Pagrupa, std::int64_t pCodMarca);
  bool Rel_AgrupadoPorMarca(qv::data::DataSet& pCds, Date pDataInicio, Date pDataFim, int pTipoVinculo,
                            std::int64_t pCodEmpresa, std::int64_t pcodproduto, std::int64_t pcodgrupo,
                            std::int64_t pcodvendedor, std::int64_t pcoddestinatario, const std::string& pTag,
                            int Pagrupa, std::int64_t pCodMarca);
  // The order lines under the view filters with their cost and profit (net less cost), and the
  // order's status and financial status as words; in order, issue date and product order.
  bool Rel_RelacaoPedidosCustoLucroSimplificado(qv::data::DataSet& pCds);
  bool Rel_RelacaoPedidosCustoLucroDetalhado(qv::data::DataSet& pCds);
  // The quotation lines under the view filters with their cost and profit and the status in
  // words: summed per quotation, product and status, or line by line.
  bool Rel_RelacaoOrcamentoCustoLucroSimplificado(qv::data::DataSet& pCds);
  bool Rel_RelacaoOrcamentoCustoLucroDetalhado(qv::data::DataSet& pCds);
  // Each product's cost and profitability of a period under the view filters (product and group by
  // the codes users see), by group name and product code; at gross values, or net of returns,
  // discounts and surcharges.
  bool Rel_CustoLucratividade(qv::data::DataSet& pCds, Date pDataInicio, Date pDataFim);
  bool Rel_CustoLucratividadeComDevolucaoDescontoAcrescimo(qv::data::DataSet& pCds, Date pDataInicio, Date pDataFim);
  // What was sold under the view filters per product, PIS/COFINS situation, unit and unit value,
  // by situation and product code.
  bool Rel_RelacaoVendasPisCofins(qv::data::DataSet& pCds);
  // The restaurant tables of the company's normal orders of a period ranked by their share of the
  // table orders' net value (NFC-e items net of the order discount, in the share and its base alike);
  // pTipoVinculo 0 or more keeps orders of that fiscal document kind.
  bool Rel_CurvaAbcPedidoPorMesa(qv::data::DataSet& pCds, Date pDataInicio, Date pDataFim, int pTipoVinculo,
                                 std::int64_t pCodEmpresa);
  // The received orders' lines under the view filters, in order and item order; when there are any,
  // the orders' payment lines, and when there are any of those, the totals per payment form.
  bool Rel_Pedido_Recebido_Completo(qv::data::DataSet& pCds, qv::data::DataSet& pCdsFormas,
                                    qv::data::DataSet& pCdsTotais);
  bool Rel_AgrupadoPorTags(qv::data::DataSet& pCds, Date pDataInicio, Date pDataFim, int pTipoVinculo,
                           std::int64_t pCodEmpresa, std::int64_t pcodproduto, std::int64_t pcodgrupo,
                           std::int64_t pcodvendedor, std::int64_t pcoddestinatario, const std::string& pTag,
                           int Pagrupa, std::int64_t pCodMarca);
  // What was sold per manufacturer under the view filters: per product and unit value, or per
  // order, product, group and unit value.
  bool Rel_RelacaoVendasPorFabricanteSintetico(qv::data::DataSet& pCds);
  bool Rel_RelacaoVendasPorFabricanteAnalitico(qv::data::DataSet& pCds);
  // The card instalments of the sales orders under the view filters, by administrator and issue date.
  bool Rel_RelacaoCartaoPorPedido(qv::data::DataSet& pCds);
  // The orders' net value per issue day under the view filters, in day order.
  bool Rel_TotalPedidoPorDia(qv::data::DataSet& pCds);
  // The order lines under the view filters, summed per order, product, group, unit value, status
  // and reference; per product and issue day; per product and group; per order and recipient; per
  // order and brand; or per product, order and tag (an item once under each of its tags).
  bool Rel_ProdutoPorPedidoGrupo(qv::data::DataSet& pCds);
  bool Rel_ProdutoPorPedidoData(qv::data::DataSet& pCds);
  bool Rel_ProdutoPorPedidoGrupoSimplificado(qv::data::DataSet& pCds);
  bool Rel_ProdutoPorPedidoDestinatario(qv::data::DataSet& pCds);
  bool Rel_ProdutoPorMarca(qv::data::DataSet& pCds);
  bool Rel_ProdutoPorTag(qv::data::DataSet& pCds);
  // The orders of a period under the view filters, one row each, their linked document's kind
  // first and then by the ordering chosen (0 recipient and issue date, 1 number, 2 gross value,
  // 3 issue date, 4 net value; any other none); with their items in number and recipient order; and
  // the complements sold with them, summed per complement.
  bool Rel_PedidoPorPeriodoSintetico(qv::data::DataSet& pCds, int VOrdenacao);
  bool Rel_PedidoPorPeriodoAnalitico(qv::data::DataSet& pCds);
  bool Rel_PedidoPorPeriodoComplemento(qv::data::DataSet& pCds);
  // The quotations' net value under the view filters, summed per payment term, by its description.
  bool Rel_Relacao_Orcamento_Prazo(qv::data::DataSet& pCds);
  // The quotation items under the view filters, their gross as quantity times unit value, by
  // quotation number and product code.
  bool Rel_Relacao_Orcamento_Analitico(qv::data::DataSet& pCds);
  // The pre-sales under the view filters: summed per launch day, number and recipient, in day and
  // number order; or item by item, in number order.
  bool Rel_PreVenda_Sintetico(qv::data::DataSet& pCds);
  bool Rel_PreVenda_Analitico(qv::data::DataSet& pCds);
  // The cancelled order items under the view filters, their quantities summed per issue day,
  // product and cancelling user, by day and description; and those of the tables, per table,
  // product, employee and second of the day, by table and product name.
  bool Rel_ItensCanceladosPedido(qv::data::DataSet& pCds);
  bool Rel_ItemCanceladoMesa(qv::data::DataSet& pCds);
  // Per restaurant table of the company's normal orders of a period, by table: the net value of its
  // lines not cancelled, their count and the value per line.
  bool Rel_Pedido_Mesa_Ticket_Medio(qv::data::DataSet& pCds, Date pDataInicio, Date pDataFim,
                                    std::int64_t pCodEmpresa);
  // The outbound NF-e and NFC-e items of a company, environment (1 production, 2 homologation) and
  // period under the view filters: each item line, or summed per day and CFOP, or per CFOP.
  bool Rel_RelacaoSaidaNotasInformacaoCfopDetalhado(qv::data::DataSet& pCds, int pCodEmpresa, Date pDataInicio,
                                                    Date pDataFim, int pAmbiente);
  bool Rel_RelacaoSaidaNotasInformacaoCfopDataCfop(qv::data::DataSet& pCds, int pCodEmpresa, Date pDataInicio,
                                                   Date pDataFim, int pAmbiente);
  bool Rel_RelacaoSaidaNotasInformacaoCfopCfop(qv::data::DataSet& pCds, int pCodEmpresa, Date pDataInicio,
                                               Date pDataFim, int pAmbiente);
  // The entry notes' items under the view filters, summed per entry day and CFOP, or per CFOP.
  bool Rel_RelacaoEntradaNotasInformacaoCfopPorDataCfop(qv::data::DataSet& pCds);
  bool Rel_RelacaoEntradaNotasInformacaoCfopPorCfop(qv::data::DataSet& pCds);
  // The payment forms of the company's entry notes entered in a period, under the view filters, by
  // note number and payment code.
  bool Rel_RelacaoFormaPagamentoPorNotaEntrada(qv::data::DataSet& pCds, int pCodEmpresa, Date pDataInicio,
                                               Date pDataFinal);
  // What the company's NF-e and NFC-e of a period received per payment form, under the view filters:
  // summed per document kind, one row per document, or summed per kind and day. The _NFCe and _NFe
  // members keep one kind; `pOrdem` is the daily member's ordering (the per-document member orders
  // itself by kind and number).
  // Their sixteen payment-form columns, in the order the members return them (credit card before
  // debit card).
  static const std::vector<std::string>& ColunasFormasPagamentoDocumentoFiscal();
  bool Rel_Relacao_FormaPagamento_DocumentoFiscal_Sintetico(qv::data::DataSet& pCds, int pCodEmpresa,
                                                            Date pDataInicio, Date pDataFim);
  bool Rel_Relacao_FormaPagamento_DocumentoFiscal_Analitico(qv::data::DataSet& pCds, int pCodEmpresa,
                                                            Date pDataInicio, Date pDataFim,
                                                            const std::string& pOrdem = {});
  bool Rel_Relacao_FormaPagamento_DocumentoFiscal_Analitico_NFCe(qv::data::DataSet& pCds, int pCodEmpresa,
                                                                 Date pDataInicio, Date pDataFim);
  bool Rel_Relacao_FormaPagamento_DocumentoFiscal_Analitico_NFe(qv::data::DataSet& pCds, int pCodEmpresa,
                                                                Date pDataInicio, Date pDataFim);
  bool Rel_Relacao_FormaPagamento_DocumentoFiscal_Analitico_Diario(qv::data::DataSet& pCds, int pCodEmpresa,
                                                                   Date pDataInicio, Date pDataFim,
                                                                   const std::string& pOrdem);
  bool Rel_Relacao_FormaPagamento_DocumentoFiscal_Analitico_Diario_NFCe(qv::data::DataSet& pCds, int pCodEmpresa,
                                                                        Date pDataInicio, Date pDataFim);
  bool Rel_Relacao_FormaPagamento_DocumentoFiscal_Analitico_Diario_NFe(qv::data::DataSet& pCds, int pCodEmpresa,
                                                                       Date pDataInicio, Date pDataFim);
  // The service orders over PESQUISAORDEMSERVICO, in number order.
  bool pesquisaOrdemServico(qv::data::DataSet& pCds);
  // The order's print rows over IMPRESSAO_PEDIDO for the logged company, one per item in item order,
  // with CODIGOENOMEDESTINATARIO (external code, " - ", name) after CODEXDESTINATARIO; false when none.
  bool ImprimirPedido(qv::data::DataSet& pCds, std::int64_t pCodPedido);
  // A service order's print rows: its header into pCdsDados and, only when the header is found, its
  // product and service lines by technician, in line order; false when the order is not found (the line datasets
  // are then left as they were).
  bool ImprimirOrdemServico(qv::data::DataSet& pCdsDados, qv::data::DataSet& pCdsProdutosOS,
                            qv::data::DataSet& pCdsSericosOS, std::int64_t pCodigoOrdemServico);
  // A consignment's print rows over IMPRESSAOCONSIGNACAO (one per item, in item order); the receipt's
  // over IMPRESSAOCONSIGNACAORECIBO with VALORRECEBIDO; the contract's over
  // IMPRESSAOCONSIGNACAOCONTRATO. False when none.
  // The rental statements under the view filters (CODEMPRESA, CODEXTERNO, DESCRICAO): CODIGO,
  // CODEXTERNO, CODEMPRESA, DESCRICAO, by number.
  bool PesquisaDemonstrativoLocacao(qv::data::DataSet& pCds);
  // Consignments under the view filters (CODEMPRESA, CODIGO, DATAEMISSAO) with their amounts by
  // payment form, in the picking list's order: CODCONSIGNACAO, CODDESTINATARIO, NUMEROCONSIGNACAO,
  // NOMEDESTINATARIO, CPFDESTINATARIO, VALORDINHEIRO, VALORCARTAO, VALORNOTAS, VALORCHEQUE and
  // VALORCARTEIRADIGITAL (wallets and Pix together), by number.
  bool PesquisaExportacaoContribuicao(qv::data::DataSet& pCds);
  // A statement's print rows under the view filter CODIGO, one per item by consignment number.
  bool ImprimirDemonstrativoLocacao(qv::data::DataSet& pCds);
  bool imprimirconsignacao(qv::data::DataSet& pCds, std::int64_t pCodigo);
  bool imprimirconsignacaorecibo(qv::data::DataSet& pCds, std::int64_t pCodigo);
  bool imprimirconsignacaocontrato(qv::data::DataSet& pCds, std::int64_t pCodigo);

  // ---- products and their small registers ----
  // The company's product list for the search window (ordered by code, then description); with a
  // supplier's product code only the products linked to it.
  bool PesquisaProdutoNfe(qv::data::DataSet& pCds, const std::string& pCodigoFornecedor = {});
  // One page of that list (pLimite products after pPosicao) and how many products the
  // whole list has (see ExecutaPagina).
  TTotalPesquisa PaginaProdutoNfe(qv::data::DataSet& pCds, int pLimite, qv::core::PosicaoPagina& pPosicao,
                                  const std::string& pCodigoFornecedor = {});
  // The service-order product search: the product list's CODIGO, CODIGOEXTERNO, DESCRICAO, PRECO,
  // QUANTIDADEATUAL, CODBARRAS, REFERENCIA, filterable by APLICACAO and CODMARCA too.
  bool PesquisaProdutoOrdemServico(qv::data::DataSet& pCds, const std::string& pCodigoFornecedor = {});
  // Every CFOP of the company: the national rows with the company's override where it has one.
  bool pesquisaCFOP(qv::data::DataSet& pCds);
  bool pesquisaGrade(qv::data::DataSet& pCds);
  // The items (CODIGO, DESCRICAO, SIGLA, CODGRADE) of the given grids, grid by grid.
  void ConsultaGradeItem(qv::data::DataSet& pCds, const std::vector<std::int64_t>& pCodigos);
  bool PesquisaServico(qv::data::DataSet& pCds);
  // Every NCM with the network's MVA (CODIGO 0 where the network has none yet).
  bool pesquisaNcmMVA(qv::data::DataSet& pCds);
  bool PesquisaProdutoPreco(qv::data::DataSet& pCds);
  // The active products of a group: CODIGO, CODEXPRODUTO, NOMEPRODUTO, VALOR, CUSTO.
  bool PesquisaProdutosInclusaoPorGrupo(qv::data::DataSet& pCds, std::int64_t pCodigoGrupo);
  bool PesquisaProdutoPrecoPromocional(qv::data::DataSet& pCds);
  bool PesquisaProdutoPrecoPromocionalValidacao(qv::data::DataSet& pCds);
  // The active scale products with a sector of the logged company, once per sector, by external
  // code: CODIGOSETOR, NOMESETOR, UNIDADE, CODIGOPRODUTO, REFERENCIA, VALORVENDA (the promotion in
  // force today, else the price), NOMEPRODUTO, OBSERVACAO, RECEITA, INGREDIENTES, DIASVALIDADE.
  bool FiltraProdutoBalanca(qv::data::DataSet& pCds);
  // The product register's list; an absent supplier product code (empty) or supplier (below 1)
  // is passed as NULL. PaginaProduto reads a page of it as PaginaProdutoNfe does.
  bool PesquisaProduto(qv::data::DataSet& pCds, const std::string& pCodigoFornecedor, std::int64_t pCodFornecedor);
  TTotalPesquisa PaginaProduto(qv::data::DataSet& pCds, const std::string& pCodigoFornecedor,
                               std::int64_t pCodFornecedor, int pLimite, qv::core::PosicaoPagina& pPosicao);
  // The network's products for the register's bulk data page, their keys as the page edits them,
  // under the view filters set (CODIGO, ...).
  bool PesquisaProdutoAlteracao(qv::data::DataSet& pCds);
  // The highest product code of the network; 0 when it has none.
  std::int64_t MaxProduto();
  // The product's stock per location of the logged company: codigoproduto, codigolocalestoque,
  // nomelocalestoque, quantidadefiscal, quantidadereserva, quantidadeusoconsumo,
  // quantidadeconsignacao, principal (locations without any quantity left out).
  bool EstoqueProduto(std::int64_t pCodigo, qv::data::DataSet& pCds);
  // `EstoqueProduto` of the product the order look-up finds by the code typed: it needs nothing of that
  // look-up's answer, so both can share a request.
  bool EstoqueProdutoCodigoExterno(std::int64_t pCodigoExterno, qv::data::DataSet& pCds);
  // The product's use-and-consumption stock per location of the logged company where it is not 0:
  // CODIGOPRODUTO, CODIGOLOCALESTOQUE, QUANTIDADEUSOCONSUMO, PRINCIPAL.
  bool EstoqueProdutoUsoConsumo(std::int64_t pCodigo, qv::data::DataSet& pCds);
  // The logged company's current stock quantity of each product (its places summed), in one
  // request for all of them; a product without stock is not in the answer.
  std::map<std::int64_t, double> PegaQuantidadeAtualProduto(const std::vector<std::int64_t>& pProdutos);
  // The product's stock over the locations of the company (0 with none).
  double PegaTotalEstoqueInsumo(std::int64_t pCodigoProduto, std::int64_t pCodEmpresa);
  // Each product in each location of the logged company with its fiscal quantity (twice: the
  // current and the one the user edits). The keys are integers, so the list cannot carry SQL.
  bool PesquisaProdutoAlteracaoEstoque(qv::data::DataSet& pCds, const std::vector<std::int64_t>& pCodigos);
  // The product's purchases under the view filters set (company, dates, supplier, product); with
  // `pQuantidadeRegistro` 1 or more only the latest that many by entry date. Oldest first.
  bool Relacao_Ultimas_Compras_Produto(qv::data::DataSet& pCds, int pQuantidadeRegistro);
  // The product's last purchase in the company (the item of the latest entry date with the highest
  // unit value) with the product's rates; no row when it was never bought there.
  bool PegaDadosUltimoLancamentoProduto(qv::data::DataSet& pCds, std::int64_t pCodEmpresa, std::int64_t pCodProduto);

  // ---- start-up, login, permissions, server ----
  bool ConsultaEmpresasLogin(int pCodigoEmpresa, qv::data::DataSet& pDataSet);
  bool CarregaPermissoesUsuario(qv::data::DataSet& pCds);
  int QuantidadeUsuarioEmpresa();
  bool VerificaSenha(qv::data::DataSet& pCds);
  Date GetDataServidor();
  DateTime GetDateTimeServidor();
  TResultArrayString GetIpServidor();
  int GetQuantidadeNCM();

  // ---- accounting export (Alterdata) ----
  // ---- accounts and movements ----
  // The company's account whose bank clearing code and number with check digit equal the texts
  // of a bank statement file, compared as integers: CODIGO, DESCRICAO.
  bool PesquisaCodigoConta(const std::string& pNumConta, const std::string& pCodBanco, qv::data::DataSet& pCds);
  // Movements with the descriptions of the titles they settled, under this query's property filters.
  bool ContaMovimento(qv::data::DataSet& pCds);
  // One column: the sum of the filtered movements' values.
  bool SaldoConta(qv::data::DataSet& pCds);
  // The chart with its group (first character) and subgroup (first four); for the DRE without the
  // groups "1.01" (and "2.01" unless pCustoVariavel).
  bool PlanoDeConta(qv::data::DataSet& pCds, bool pDre, bool pCustoVariavel);
  // Rows of relatorio.movimento_caixa under the view filters; by account, date and document.
  bool Rel_MovimentoCaixa(qv::data::DataSet& pCds);
  bool Rel_MovimentoCaixaPorData(qv::data::DataSet& pCds);
  // Per account of the company: entries, expenses and balances of the period.
  bool Rel_ResumoMovimentoCaixa(Date pDataInicio, Date pDataFim, qv::data::DataSet& pCds);
  // The income statement of the logged company for a period: one line per kind and account, the
  // same with the revenue of billed orders grouped, and one line per movement.
  bool Rel_Demonstrativo_Resultado_Dre(qv::data::DataSet& pCds, Date pDataInicio, Date pDataFim);
  bool Rel_Demonstrativo_Resultado_Dre_valoragrupado(qv::data::DataSet& pCds, Date pDataInicio, Date pDataFim);
  bool Rel_Demonstrativo_Resultado_Dre_Analitico(qv::data::DataSet& pCds, Date pDataInicio, Date pDataFim);
  // Monthly amounts per economic-result line, parent and account; filtered by the caller's view
  // filters (company, months, year).
  bool Rel_Resultado_Economico(qv::data::DataSet& pCds);
  // Movements by chart entry (credits positive, debits negative), transfers (group 3) left out.
  bool Rel_MovimentoPlanoConta(qv::data::DataSet& pCds);
  // One row of sums of the consolidated cash closings under the view filters, each 0 when none
  // match.
  bool Rel_FechamentoCaixa(qv::data::DataSet& pCds);
  // Net value sold per group name under the view filters.
  bool Rel_GrupoPorPedido(qv::data::DataSet& pCds);
  // Reserved stock per product and location under the view filters, by product name.
  bool Rel_Estoque_Reserva(qv::data::DataSet& pCds);
  // The company's reserved products order by order.
  bool Rel_Relacao_EstoqueReservaPorPedido(qv::data::DataSet& pCds, int pCodEmpresa);

  // Payable titles under the view filters: grouped by supplier (pAgrupamento not 0) or by due date,
  // title date or payment (pTipoMovimento 0, 1, 2; the analytic list by chart entry for 2).
  bool Rel_TitulosPagarSintetico(int pAgrupamento, int pTipoMovimento, qv::data::DataSet& pCds);
  bool Rel_TitulosPagarAnalitico(int pAgrupamento, int pTipoMovimento, qv::data::DataSet& pCds);
  bool Rel_TitulosPagarEmpresas(int pAgrupamento, int pTipoMovimento, qv::data::DataSet& pCds);
  bool Rel_Relacao_Cheque_Pagar(qv::data::DataSet& pCds);
  // The network's employees with their natural-person data and main address, when they have them.
  bool Rel_RelacaoFuncionario(qv::data::DataSet& pCds, int pAgrupamento);
  // What fiscal documents need of each person; `pOrdenacao` is the dialog's ORDER BY text.
  bool Relacao_DadosPessoa_DocumentoFiscal(qv::data::DataSet& pCds, const std::string& pOrdenacao);
  // Received cheques under the property filters, which are required.
  bool Rel_ChequesReceber(int pTipoMovimento, qv::data::DataSet& pCds);
  // Per date of the period: open payables, receivables, cheques and cards (net of the card
  // administrator's commission when DesconsideraTaxaCartao).
  bool Rel_RendimentosFuturos(Date pDataInicial, Date pDataFinal, bool DesconsideraTaxaCartao, qv::data::DataSet& pCds);

  // ---- receivables: cards, monthly fees, annuities ----
  // Cards with their administrator under this query's property filters: status captions
  // RECEBIDOS / BAIXADOS / A RECEBER, the fee and net value as received or as expected.
  bool Rel_CartoesAReceber(qv::data::DataSet& pCds);
  // The payment booklet's lines of the titles the view filters select (CODINTERNO in a list), by
  // customer and due date; `pCodigosTitulos` is kept for its callers and not read.
  bool ImprimirCarneTituloReceber(qv::data::DataSet& pDataset, const std::string& pCodigosTitulos = {});
  // Monthly-fee titles (document type 5) with their customer's name, under the property filters.
  bool Rel_MensalidadeGerada(qv::data::DataSet& pCds);
  // Clients of company `pCodEmpresa` with annuities generated; pOrdem 0 by code, 1 by name.
  bool Rel_Anuidade(qv::data::DataSet& pCds, std::int64_t pCodEmpresa, int pOrdem);
  // The receivable titles window's list under the view filters, by due date; a title number and a
  // document text, when given, are matched anywhere with their own "%" and "_" taken literally.
  // With pLimite > 0, that many titles after pPosicao, when given (one page of the list), in
  // kOrdemTitulosReceber.
  static inline const std::vector<std::string> kOrdemTitulosReceber{"VENCIMENTO", "CODIGO"};
  bool pesquisaTitulosReceber(qv::data::DataSet& pCds, std::string_view pNumeroTitulo = {},
                              std::string_view pDocumento = {}, int pLimite = 0,
                              const qv::core::PosicaoPagina* pPosicao = nullptr);
  // How many titles that search finds, and their total value.
  struct TotaisTitulosReceber {
    std::int64_t quantidade = 0;
    qv::data::Currency valor;
  };
  TotaisTitulosReceber pesquisaTitulosReceberTotais(std::string_view pNumeroTitulo = {},
                                                    std::string_view pDocumento = {});
  // The same figures read into `pCds`, so that they may go in a read batch; TotaisTitulosReceberDe reads them.
  void pesquisaTitulosReceberTotais(qv::data::DataSet& pCds, std::string_view pNumeroTitulo,
                                    std::string_view pDocumento);
  static TotaisTitulosReceber TotaisTitulosReceberDe(qv::data::DataSet& pCds);
  // Receivable titles by employees / others, then name (pOrdenacao 1), then title (0), due (1) or
  // receipt (2) date; their totals per customer; received titles with each payment form's part.
  bool Rel_TitulosAReceber(qv::data::DataSet& pCds, int pAgrupamento, int pOrdenacao);
  bool Rel_TituloReceberTotalCliente(qv::data::DataSet& pCds);
  bool Rel_TituloReceberPagosDetalhado(qv::data::DataSet& pCds);
  // Titles generated by sales orders with the order's seller and recipient, by seller name then due
  // date; the filters name the columns of pedido and titulo_receber.
  bool Rel_RelacaoTitulosReceberPorVendedor(qv::data::DataSet& pCds);
  // Titles per client charged, with the originating order's recipient.
  bool Rel_Cliente_Cobranca(qv::data::DataSet& pCds);
  // The titles replaced by the renegotiation that generated the titles given ("12" or "12,13").
  bool PesquisaTitulosRenegociados(qv::data::DataSet& pDataset, const std::string& pCodigosTitulos);
  // The customer's usable credit.
  qv::data::Currency PegaCreditoUsoPessoa(std::int64_t pCodPessoa);
  // The same read into `pCds`, so that it may go in a read batch; CreditoUsoDe reads it.
  void PegaCreditoUsoPessoa(qv::data::DataSet& pCds, std::int64_t pCodPessoa);
  static qv::data::Currency CreditoUsoDe(qv::data::DataSet& pCds);

  // ---- monthly expense closing ----
  // The company's saved closings under the view filters, by month.
  bool PesquisaFechamentoDespesa(qv::data::DataSet& pCds);
  // TOTALRECEBIMENTO and TOTALPAGAMENTO summed over the view filters, which are required.
  bool GerarDadosFechamentoDespesa(qv::data::DataSet& pCds);

  // ---- search lists of the money windows ----
  // Issued cheques, card administrators and manual customer credits under the view filters;
  // accounts under filters naming the physical columns of `conta`, with their situation as text.
  bool PesquisaChequePagar(qv::data::DataSet& pCds);
  bool PesquisaAdministradora(qv::data::DataSet& pCds);
  bool PesquisaCreditoPessoa(qv::data::DataSet& pCds);
  bool PesquisaConta(qv::data::DataSet& pCds);

  // ---- cash closing of point-of-sale shifts ----
  // One row of the shift's computed totals (CODCAIXA, CARTAO, CHEQUE, NOTAS, SANGRIA, SUPRIMENTO,
  // DESPESA, DINHEIRO, ESPECIE, VALEFUNCIONARIO, CREDITOUSO, CARTEIRADIGITAL, TRANSFERENCIABANCARIA)
  // for the logged company.
  bool MontaFechamento(qv::data::DataSet& pCds, std::int64_t pCodCaixa);
  // The shift's records of one kind, in the column order the closing's datasets take them by
  // position. Inside the read batch they only queue.
  bool GetRelacaoCartao(std::int64_t pCodCaixa, qv::data::DataSet& pCds);
  bool GetRelacaoCheque(std::int64_t pCodCaixa, qv::data::DataSet& pCds);
  bool GetRelacaoTitulo(std::int64_t pCodCaixa, qv::data::DataSet& pCds);
  bool GetRelacaoCarteiraDigital(std::int64_t pCodCaixa, qv::data::DataSet& pCds);
  bool GetRelacaoTransferenciaBancaria(std::int64_t pCodCaixa, qv::data::DataSet& pCds);
  bool GetRelacaoCreditoUso(std::int64_t pCodCaixa, qv::data::DataSet& pCds);
  bool GetRelacaoDespesa(std::int64_t pCodCaixa, qv::data::DataSet& pCds);
  bool GetRelacaoSangria(std::int64_t pCodCaixa, qv::data::DataSet& pCds);
  bool GetRelacaoSuprimento(std::int64_t pCodCaixa, qv::data::DataSet& pCds);
  // Products sold in the shift's orders (items and orders not cancelled), by description.
  bool PegaProdutosVendidosCaixaImpressao(std::int64_t pCodCaixa, qv::data::DataSet& pCds);
  // Employee expenses under the view filters, by employee code then movement date, with MARCADO 'N'.
  bool PesquisaFuncionarioDespesa(qv::data::DataSet& pCds);
  // The shifts' withdrawals, supplies and expenses, and the employee expenses, under the view filters.
  bool Rel_RelacaoSangriaSuprimentoDespesa(qv::data::DataSet& pCds);
  bool Rel_Relacao_FuncionarioDespesa(qv::data::DataSet& pCds);
  // The church's contributions under the view filters, summed per day and offering type with their
  // cash and card parts, in that order.
  bool Rel_Relacao_Contribuicao(qv::data::DataSet& pCds);

  // ---- commissions ----
  // The recorded commission entries under the view filters, by document number.
  bool pesquisaComissaoPagamento(qv::data::DataSet& pCds);
  // The commissions the orders of the view filters would earn, by seller and order.
  bool PagamentoComissao(qv::data::DataSet& pCds);
  // Records the commissions of the company's orders issued in the period (of the seller, or of every
  // seller for 0) as one write, refused by the server for a period generated already.
  bool InsereComissaoPagamento(std::int64_t pCodEmpresa, std::int64_t pCodUsuario, Date pDataInicial,
                               Date pDataFinal, std::int64_t pCodVendedor);
  // The same two for rentals and consignments: what their billed documents would earn, and the
  // record of a period (entries of kind 1).
  bool PagamentoComissaoAluguel(qv::data::DataSet& pCds);
  bool InsereComissaoPagamentoAluguel(std::int64_t pCodEmpresa, std::int64_t pCodUsuario, Date pDataInicial,
                                      Date pDataFinal, std::int64_t pCodVendedor);
  // The receipts of earlier commission payments under the view filters.
  bool pesquisaComissaoRecibo(qv::data::DataSet& pCds);
  // The commission report: every recorded entry, or their sums per seller, inclusion and payment
  // date and status, under the view filters.
  bool Rel_Relacao_Comissao_Analitico(qv::data::DataSet& pCds);
  bool Rel_Relacao_Comissao_Sintetico(qv::data::DataSet& pCds);
  // The commission tables under the view filters, by code: CODIGO, CODEXTERNO, DESCRICAO,
  // TIPOCOMISSAO, CODEMPRESA.
  bool pesquisaComissaoDados(qv::data::DataSet& pCds);
  // A table's product rows and the products without one (table 0: those only) under the view
  // filters: CODIGO, CODCOMISSAODADOS, CODPRODUTOCOMISSAODADOS, CODIGOEXTERNOPRODUTO, NOMEPRODUTO,
  // PERCENTCOMISSAOAVISTA, PERCENTCOMISSAOAPRAZO, CODGRUPO.
  bool pesquisaComissaoDadosProduto(qv::data::DataSet& pCds, std::int64_t pCodigoEmpresa,
                                    std::int64_t pCodigoComissaoDados);

  // ---- NF-e ----
  // The NF-e window's list over PESQUISANFE under the view filters, by number: CODIGO, NUMERO,
  // SERIE, NOMEDESTINATARIO, DATAHORAEMISAO, VALORTOTAL, STATUS, TIPONFE, CODEMPRESA, AMBIENTE,
  // CHAVEACESSO, CHAVENFEREFERENCIADA, then the five origin marks, poured in this order.
  bool pesquisaNFE(qv::data::DataSet& pCds);
  // One page of that list, in the same order, with the count of the whole search.
  TTotalPesquisa PaginaNFe(qv::data::DataSet& pCds, int pLimite, qv::core::PosicaoPagina& pPosicao);
  // The CT-e window's list over PESQUISACTE under the view filters, by series and number: CODIGO,
  // SERIE, NUMERO, NOMEREMETENTE, NOMEDESTINATARIO, DATAHORAEMISAO, VALORFRETE, TIPOCTE, STATUS,
  // FATURADO, CODEMPRESA, AMBIENTE, CHAVE, CHAVECTEANULACAO, CHAVECTEVINCULADO, NUMEROCTESUBSTITUTO,
  // poured in this order.
  bool pesquisaCTE(qv::data::DataSet& pCds);
  // One page of that list, in the same order, with the count of the whole search.
  TTotalPesquisa PaginaCTe(qv::data::DataSet& pCds, int pLimite, qv::core::PosicaoPagina& pPosicao);
  // One page of the person search (PesquisaPessoa's columns), by external code then key, with the
  // count of the whole search.
  TTotalPesquisa PaginaPessoa(qv::data::DataSet& pCds, int pLimite, qv::core::PosicaoPagina& pPosicao);
  // The last stock closing of the logged company; a zero date when there is none.
  Date GetUltimoFechamento();
  // Raises "Nota não pode ser emitida, pois estoque ficará negativo" with one line per product and
  // location the NF-e would leave negative (five at most, then "..."); nothing when none.
  void ProdutoEstoqueNfe(std::int64_t pCodigoNfe);
  // The same in two halves, so the read can join another request of the action: the rows into `ds`
  // (queued inside an open read batch), then the refusal from them once they are in.
  void LeProdutoEstoqueNfe(std::int64_t pCodigoNfe, qv::data::DataSet& ds);
  static void RecusaProdutoEstoqueNfe(qv::data::DataSet& ds);
  // The receipt-stub data (RECEBEMOSRAZAO, RECEBEMOSFANTASIA, DADOSNFE, NUMERONFE, SERIENFE) of
  // the logged company's NF-e selected by the added view filter CODNFE; true when rows came back.
  bool ImprimeVariosCanhotoNFe(qv::data::DataSet& pCds);
  // The latest inbound-invoice item of the product that carries a withheld ST base, for the NF-e
  // item's "Calc Ult. Nota": CODIGO, DATAENTRADA, CODNF, VALORBCICMSSTRETIDO, PERCENTUALST,
  // VALORICMSSUBSTITUTO, VALORICMSSTRETIDO, VALORBCICMSSTRETIDODEST, VALORICMSSTRETIDODEST,
  // QUANTIDADEENTRADA, poured in this order; at most one row, true when there is one.
  bool PesquisarDadosNotaEntradaCalculaIcmsStRetido(std::int64_t pCodProduto, qv::data::DataSet& pCds);

  // ---- losses, returns and transfers ----
  // Available stock per product of the logged company, valued at its cost: codigoproduto, quantidade,
  // custo; with pCodigoInicio below 1 every product, else the external codes of the range.
  bool EstoqueProduto(std::int64_t pCodigoInicio, std::int64_t pCodigoFim, qv::data::DataSet& pCds);
  // Search lists under the view filters, poured in the order the window declares.
  bool PesquisaProdutoPerda(qv::data::DataSet& pCds);
  bool PesquisaProdutoDevolucao(qv::data::DataSet& pCds);
  bool PesquisaProdutoDevolucaoRecibo(qv::data::DataSet& pCds);
  bool PesquisaDocumentoProdutoDevolucao(qv::data::DataSet& pCds, std::int64_t IdEmpresa);
  bool PesquisaDocumentoProdutoDevolucaoMEI(qv::data::DataSet& pCds);
  bool PesquisaTransferenciaEstoque(qv::data::DataSet& pCds);
  // Every location of the logged company with the product's quantity there (0 without stock):
  // CODIGO, DESCRICAO, QUANTIDADEATUAL, ATIVO, by description.
  bool LocalEstoqueProdutoTransferencia(qv::data::DataSet& pCds, std::int64_t pCodProduto);
  // The supplier's inbound remittance notes of the product that still hold stock, per location.
  bool EstoqueProdutoDeposito(std::int64_t pCodigoProduto, std::int64_t pCodigoFornecedor, qv::data::DataSet& pCds);
  // NF-e item data of the listed losses / returns (keys only, so the list cannot carry SQL).
  bool PegaDadosProdutosPerdaNFe(qv::data::DataSet& pCds, const std::vector<std::int64_t>& pCodigoPerda,
                                 std::int64_t pEmpresa);
  bool PegaDadosProdutosDevolucaoNFe(qv::data::DataSet& pCds, const std::vector<std::int64_t>& pCodigoDevolucao,
                                     std::int64_t pEmpresa);
  // NF-e item data of a count's lines whose product has an exit CFOP and is of the session's network:
  // pTipo "E" the lines counted above the stock, "S" those below it, empty every line.
  bool PegaDadosProdutosAjusteEstoque(qv::data::DataSet& pCds, std::int64_t pCodigoContagem, std::string_view pTipo);

  // ---- purchases: orders and transfers of received products ----
  // The purchase-order list over PESQUISAPEDIDOCOMPRA under the view filters, by number.
  bool PesquisaPedidoCompra(qv::data::DataSet& pCds);
  // The companies an order may be placed for: CODIGO, RAZAO, FANTASIA, CNPJ of those whose CNPJ has
  // the root (first 8 characters, mask left out, letters kept) of `pCnpj`, or of network `pRede`.
  bool PesquisaEmpresaPedidoCompra(qv::data::DataSet& pCds, const std::string& pCnpj, std::int64_t pRede);
  // CODIGO, CODIGOEXTERNO, DESCRICAO, VALORCUSTO, CODIGOBARRAS of PESQUISA_PRODUTO_SIMPLIFICADA under
  // the view filters.
  bool PesquisaProdutoSimplificado(qv::data::DataSet& pCds);
  // The printout rows of the order selected by the view filter CODIGO, by item.
  bool ImpressaoPedidoCompra(qv::data::DataSet& pCds);
  // The transfer records over PESQUISAPRODUTOTRANSFERENCIANOTAENTRADA under the view filters.
  bool PesquisaProdutoTransferenciaNotaEntrada(qv::data::DataSet& pCds);
  // The inbound-invoice items with what is left to transfer, under the view filters.
  bool PesquisaNotaProdutoTransferencia(qv::data::DataSet& pCds);
  // NF-e item data of the listed transfer records of the company, by their date.
  bool PegaDadosProdutosTransfNotaEntradaNFe(qv::data::DataSet& pCds, const std::vector<std::int64_t>& pCodigos,
                                             std::int64_t pEmpresa);

  // ---- stock counts, pre-counts and closings ----
  // The counts over PESQUISA_CONTAGEM_ESTOQUE under the view filters, by code.
  bool PesquisaContagemEstoque(qv::data::DataSet& pCds);
  // CODIGOPRODUTO, QUANTIDADEESTOQUE: the ledger sum of each product in the logged company's location.
  bool EstoqueProdutoAjusteContagem(qv::data::DataSet& pCds, std::int64_t pCodLocalEstoque,
                                    const std::vector<std::int64_t>& pProdutos);
  bool PesquisaPreContagem(qv::data::DataSet& pCds);
  // One row per product of the pre-counts under the view filter CODPRECONTAGEM: CODPRODUTO,
  // CODIGOEXPRODUTO, NOMEPRODUTO, QUANTIDADE (summed), QUANTIDADEAJUSTE, CODUNIDADESAIDA,
  // IDPRECONTAGENS, QUANTIDADEESTOQUE.
  bool PesquisaDadosConversaoPreContagemParaContagem(qv::data::DataSet& pCds);
  // The lines of a month's stock closing of the logged company (CONSULTAFECHAMENTOESTOQUE).
  bool GetEstoqueFechamento(qv::data::DataSet& pCds, Date pInicio, Date pFim);
  bool PesquisaControleUsoConsumo(qv::data::DataSet& pCds);
  // The lines of one use-and-consumption document, for its printout (IMPRESSAOCONTROLEUSOCONSUMO).
  bool ImprimirControleUsoConsumo(qv::data::DataSet& pCds, std::int64_t pCodigo);
  bool PesquisaProducao(qv::data::DataSet& pCds);
  // The month's inventory lines from the ledger (pCodFechamento 0) or from a stock closing.
  bool GetEstoqueFechamentoInventario(qv::data::DataSet& pCds, Date pData, std::int64_t pCodFechamento);
  // A stored inventory's lines with the current quantity up to its month's end.
  bool GetFechamentoInventarioTotal(qv::data::DataSet& pCds, Date pData, std::int64_t pCodInventario);
  // The inventory book P7 under the view filters (CODEMPRESA, CODINVENTARIO), by product code.
  bool Relacao_Estoque_Inventario_P7(qv::data::DataSet& pCds);
  // Cost, sale price and markup per product under the view filters; rows in no order.
  bool Rel_Relacao_Produtos_Markup(qv::data::DataSet& pCds);
  // Each product's latest sale-price change between the two days, as the server orders them.
  bool Rel_Relacao_Ultima_Alteracao_Preco_Produto(qv::data::DataSet& pCds, Date pDataInicio, Date pDataFim);
  // The unit entry cost per product and month under the view filters, by product and month.
  bool Rel_Relacao_Variacao_Custo_Entrada(qv::data::DataSet& pCds);
  // Purchase orders under the view filters, by destination company, number, issue day and supplier.
  bool Rel_PedidoCompra_Sintetico(qv::data::DataSet& pCds);
  // The product's ledger lines in the period with the running balance from the last closing on or
  // before the closing date; only when lines came, their quantities per document kind into
  // `pCdsTotais`. The interval bounds are dates as text, or "Null".
  bool Rel_PosicaoEstoque(qv::data::DataSet& pCds, qv::data::DataSet& pCdsTotais, std::int64_t pCodigoProduto,
                          int pCodigoEmpresa, Date pDataFechamentoEstoque, Date pDataInicio, Date pDataFim,
                          const std::string& pDataIntervaloEstoqueInicio, const std::string& pDataIntervaloEstoqueFim,
                          std::int64_t pLocalEstoque);
  // The quantities of the view's ledger lines per product, under the view filters.
  bool Rel_PosicaoEstoque_Conversao(qv::data::DataSet& pCds);
  // The logged company's stock locations (ESTOQUE, CODESTOQUE).
  bool FiltroLocalEstoque(qv::data::DataSet& pCds);
  // The company's fiscal stock at sale prices under the view filters; 0 by product, 1 by group.
  bool Rel_Relacao_Valor_Mercadoria_Preco_Venda(qv::data::DataSet& pCds, int pOrdemPorAgrupamento);
  // The product lists of the network under the view filters, ordered by the dialog's "Ordenar por"
  // (0 code, 1 description, 2 registration day, 3 active, 4 cost, 5 price; other values: none).
  bool Rel_Relacao_Produto_Cadastro(qv::data::DataSet& pCds, int pCodEmpresa, int pIdOrdenacao);
  bool Rel_Relacao_Produto_Cadastro_Detalhado(qv::data::DataSet& pCds, int pCodEmpresa, int pIdOrdenacao);
  bool Rel_Relacao_Produtos_Inativados(qv::data::DataSet& pCds, int pCodEmpresa, int pIdOrdenacao);
  bool Rel_Relacao_Produto_Tributacao(qv::data::DataSet& pCds, int pCodEmpresa, int pIdOrdenacao);
  bool Rel_Relacao_Produto_Tributacao_Detalhado(qv::data::DataSet& pCds, int pCodEmpresa, int pIdOrdenacao);
  // Products sharing a barcode, description or reference within the network, by the shared value;
  // pAtivo "S" takes the active products only, "NULL" active and inactive.
  bool Rel_Relacao_Produto_Duplicado_CodigoBarras(qv::data::DataSet& pCds, const std::string& pAtivo);
  bool Rel_Relacao_Produto_Duplicado_Descricao(qv::data::DataSet& pCds, const std::string& pAtivo);
  bool Rel_Relacao_Produto_Duplicado_Referencia(qv::data::DataSet& pCds, const std::string& pAtivo);
  // Composite products with their inputs under the view filters, by composite and input code.
  bool Rel_RelacaoProdutoCompostoInsumo(qv::data::DataSet& pCds);
  // Every input of the network's composites that use pCodInsumo (of pCodComposto alone when it is
  // 1 or more); the network is the session's, pRede is kept for the callers.
  bool Rel_RelacaoProdutoCompostoInsumoFiltros(qv::data::DataSet& pCds, std::int64_t pRede, std::int64_t pCodComposto,
                                               std::int64_t pCodInsumo);
  // The orderings of the unsold-products list.
  enum class TOrdemNaoVendidos { Codigo, Descricao, Quantidade, UltimaEntrada, UltimaVenda, DiasNaoVendido, Custo, Preco };
  // The network's products without a sale in the period, under the view filters.
  bool Rel_ProdutosNaoVendidos(qv::data::DataSet& pCds, int pCodEmpresa, Date pDataInicio, Date pDataFim,
                               TOrdemNaoVendidos pOrder);
  // The replenishment dialog's orders: by product code, or the largest shortfall first.
  enum class TOrdemReposicao { CodigoProduto, NecessidadeReposicao };
  // Products of the logged company against their minimum, under the view filters, in that order.
  bool Rel_RelacaoReposicaoEstoque(qv::data::DataSet& pCds, TOrdemReposicao pOrdem);
  // The cash-desk stock check sheet of the company under the view filters: ordered by group name,
  // then quantity, when `pOrdem` is not 0; `pFiltraQuantidade` leaves the statement as it is.
  bool ContagemEstoqueCaixa(qv::data::DataSet& pCds, int pOrdem, int pFiltraQuantidade);
  // The company's counted quantities per product under the view filters, beside the current stock.
  bool Rel_RelacaoContagemEstoque(qv::data::DataSet& pCds);
  // Per inbound invoice of origin, the events that moved a product received on remittance and what
  // the origin still holds, under the view filters, in the server's order.
  bool Rel_Movimentacao_Remessa(qv::data::DataSet& pCds);
  // A product's batch movements of the company in the interval (texts as dates, or "Null" for no
  // bound), under the view filters, by batch and movement time.
  bool Rel_Movimentacao_Lote(qv::data::DataSet& pCds, int pCodEmpresa, std::int64_t pCodigoProduto,
                             const std::string& pDataIntervaloEstoqueInicio,
                             const std::string& pDataIntervaloEstoqueFim);
  // Each product's current stock of the logged company and its quantity on open purchase orders,
  // with their sum, under the view filters, by product code.
  bool Rel_SaldoProduto_PedidoCompra(qv::data::DataSet& pCds);
  // The production and stock control book (model P3) of the logged company in the period: each
  // product's entries and exits with its stock after each, under the view filters, in the server's
  // order (product, then date).
  bool Rel_RegistroModeloP(qv::data::DataSet& pCds, Date pDataInicio, Date pDataFim);
  // Output and input values of the company per PIS/COFINS situation and ICMS classification in the
  // period, under the view filters (upper-cased with them).
  bool Rel_RelacaoCompraVendaPisCofinsIcms(qv::data::DataSet& pCds, int pCodEmpresa, Date pDataInicio, Date pDataFim);
  // Authorised outbound NF-e and NFC-e item values per operation, monophasic or not, and
  // classification, under the view filters, by operation and classification descending.
  bool Rel_Relacao_Venda_MonofasicoNaoMonofasico(qv::data::DataSet& pCds);
  // The company's purchases of products per supplier and product (synthetic) or per invoice and
  // product (analytic), under the view filters: at the average cost of the row's purchases, or at
  // each purchase's unit cost (rows of different unit costs apart).
  bool Rel_CompraProdutoFornecedorCustoMedioSintetico(qv::data::DataSet& pCds);
  bool Rel_CompraProdutoFornecedorCustoUnitarioSintetico(qv::data::DataSet& pCds);
  bool Rel_CompraProdutoFornecedorCustoMedioAnalitico(qv::data::DataSet& pCds);
  bool Rel_CompraProdutoFornecedorCustoUnitarioAnalitico(qv::data::DataSet& pCds);
  // The quantity of each product the company bought and its average cost, under the view filters,
  // by product code.
  bool Rel_Compra_Produto_Periodo(qv::data::DataSet& pCds);
  // The company's authorised outbound NF-e of the period per recipient's state and recipient: the
  // count, the sum of their totals and the latest issue, by state and name.
  bool Rel_RelacaoNfePorEstado(qv::data::DataSet& pCds, int pCodEmpresa, Date pDataInicio, Date pDataFim);
  // The IBS and CBS of the company's documents from pDataInicio to pDataFim (relatorio.ibscbs_documentos),
  // one row per state and municipality: each sphere's debits, credits and balance (debits less
  // credits). A document of the company counts in the environment its kind is configured for.
  bool Rel_ApuracaoIbsCbs(qv::data::DataSet& pCds, Date pDataInicio, Date pDataFim);
  // The products customers brought back of the company's NF-e and NFC-e, per document, date, product
  // and seller, under the view filters: the quantity, the unit value and their product, by seller.
  bool Rel_Relacao_Produto_Devolvido_Vendedor(qv::data::DataSet& pCds);
  // Each order of the view filters beside the NFC-e issued for it, with both dates; the second only
  // where the dates differ. By order date, then order number.
  bool Rel_RelacaoComparaDataPeidoComNfce(qv::data::DataSet& pCds);
  bool Rel_RelacaoComparaDataPeidoComNfceDiferencaEntreDatas(qv::data::DataSet& pCds);
  // Transport and service documents under the view filters. The CT-e list by status, number, series
  // and recipient; the CT-e with their linked documents by number, freight and document kind; the
  // CT-e by the states of origin and destination.
  bool Rel_RelacaoCte(qv::data::DataSet& pCds);
  bool Rel_RelacaoCteDetalhado(qv::data::DataSet& pCds);
  bool Rel_Relacao_Cte_Uf_Origem_Destino(qv::data::DataSet& pCds);
  // The logged company's MDF-e, one row each; and per MDF-e its vehicles before its drivers, in the
  // period of days, under the given status letter (empty: any) and driver and vehicle keys (negative:
  // any). The second reads no view filter.
  bool Rel_MDFE_Simplificado(qv::data::DataSet& pCds);
  bool Rel_MDFE_Analitico(qv::data::DataSet& pCds, Date pDataInicio, Date pDataFim, const std::string& pStatus,
                          std::int64_t pCodMotorista, std::int64_t pCodVeiculo);
  // One row per MDF-e, driver, vehicle, CT-e and NF-e of that CT-e.
  bool Rel_Rastreabilidade_Documento_MDfe(qv::data::DataSet& pCds);
  // The service invoices received and issued.
  bool Rel_RelacaoNFSEntrada(qv::data::DataSet& pCds);
  bool Rel_RelacaoNFSEmissao(qv::data::DataSet& pCds);
  // The received service notes item by item in the given ordering, per CFOP and CST, one row per
  // note, and summed per CFOP.
  bool NotaServicoEntradaDetalhado(qv::data::DataSet& pCds, const std::string& pOrdem);
  bool NotaServicoEntradaCFOPCST(qv::data::DataSet& pCds);
  bool NotaServicoEntradaSintetico(qv::data::DataSet& pCds);
  bool NotaServicoEntradaSinteticoDetCFOP(qv::data::DataSet& pCds);
  // Goods transferred by NF-e per recipient, products by code (0) or by name (any other value).
  bool Relacao_Transferencia_Mercadoria_NFe(qv::data::DataSet& pCds, int pOrdem);
  // Sales of products during their promotions, per group and promotion.
  bool Rel_VendasProdutoPromocional(qv::data::DataSet& pCds);
  // NFC-e (1) and NF-e (2) counted and summed per status; and the two checks for duplicate numbering.
  bool Relacao_DocumentoFiscal_Status(qv::data::DataSet& pCds);
  bool Rel_Duplicidade_Nfce(qv::data::DataSet& pCds, int pCodEmpresa, Date pDataInicio, Date pDataFim);
  bool Rel_Duplicidade_Nfe(qv::data::DataSet& pCds, int pCodEmpresa, Date pDataInicio, Date pDataFim);
  // ---- consignments, rentals and service orders ----
  // The company's consignments of the period (pCodProduto 0: of every product) under the view filters:
  // one line per consignment with its summed value, or one per item, the items by consignment and
  // product so that each consignment prints as one block.
  bool Rel_Relacao_Consignacao(Date pDataInicial, Date pDataFinal, std::int64_t pCodProduto, qv::data::DataSet& pCds);
  bool Rel_Relacao_Consignacao_Analitico(Date pDataInicial, Date pDataFinal, std::int64_t pCodProduto, qv::data::DataSet& pCds);
  // The payments received per consignment under the view filters, by consignment.
  bool Rel_Relacao_Consignacao_FormaPagamento(qv::data::DataSet& pCds);
  // The reservations of each product under the view filters, by product.
  bool Rel_Relacao_Consignacao_Reserva(qv::data::DataSet& pCds);
  // Every item of the clothes rentals over the physical tables under the view filters, by event; the
  // filters are required (the fixed condition begins with "and").
  bool Rel_Relacao_Consignacao_AluguelRoupa_PorEvento(qv::data::DataSet& pCds);
  // Rented quantity, average value and net total per product, the largest quantity first.
  bool Rel_Relacao_PecasPorLocacao(qv::data::DataSet& pCds);
  // The products of the logged company without a consignment of kind pTipoLocacao in the period.
  bool Rel_Relacao_Produtos_Nao_Locados(Date pDataInicial, Date pDataFinal, const std::string& pTipoLocacao,
                                        qv::data::DataSet& pCds);
  // Service orders of the period or of one client's history, per order or per item, or per
  // responsible technician, under the view filters.
  bool Rel_Relacao_OrdemServicoSintetico(qv::data::DataSet& pCds, Date pDataInicio, Date pDataFim, int pCodEmpresa);
  bool Rel_Relacao_OrdemServicoAnalitico(qv::data::DataSet& pCds, Date pDataInicio, Date pDataFim, int pCodEmpresa);
  bool Rel_Relacao_OrdemServicoSinteticoHistorico(qv::data::DataSet& pCds, std::int64_t pCodPessoa, int pCodEmpresa);
  bool Rel_Relacao_OrdemServicoAnaliticoHistorico(qv::data::DataSet& pCds, std::int64_t pCodPessoa, int pCodEmpresa);
  bool Rel_Relacao_OrdemServicoSinteticoPorResponsavel(qv::data::DataSet& pCds, Date pDataInicio, Date pDataFim,
                                                       int pCodEmpresa);
  // Service-order payments under the view filters: one total per payment type, or each payment.
  bool Rel_RelacaoFormaPagamentoOrdemServicoSintetico(qv::data::DataSet& pCds);
  bool Rel_RelacaoFormaPagamentoOrdemServicoAnalitico(qv::data::DataSet& pCds);
  // Products used by the service orders under the view filters: summed per product, group and unit
  // price, or line by line.
  bool Rel_RelacaoProdutosOrdemServicoSintetico(qv::data::DataSet& pCds);
  bool Rel_RelacaoProdutosOrdemServicoAnalitico(qv::data::DataSet& pCds);
  // Services performed by the service orders under the view filters, per grouping.
  bool Rel_RelacaoServicosOrdemServicoTipoServico(qv::data::DataSet& pCds);
  bool Rel_RelacaoServicosOrdemServicoData(qv::data::DataSet& pCds);
  bool Rel_RelacaoServicosOrdemServicoTipoServicoSimplificado(qv::data::DataSet& pCds);
  bool Rel_RelacaoServicosOrdemServicoCliente(qv::data::DataSet& pCds);
  // Cost against net value of the service orders' products under the view filters: summed per order
  // and product, or line by line.
  bool Rel_RelacaoOrdemServicoCustoLucroSimplificado(qv::data::DataSet& pCds);
  bool Rel_RelacaoOrdemServicoCustoLucroDetalhado(qv::data::DataSet& pCds);
  // The service-order items whose next exchange falls in the period, by order, kind and item order.
  bool Rel_Relacao_Proxima_Troca(qv::data::DataSet& pCds, Date pDataInicio, Date pDataFim, int pCodEmpresa);

  bool GeraArquivoAlterdataLancamentoAutomatico(Date pDataInicio, Date pDataFim, std::int64_t pConta, qv::data::DataSet& pCDS);
  bool GeraArquivoAlterdataLancamentoDuplicatas(Date pDataInicio, Date pDataFim, std::int64_t pConta, qv::data::DataSet& pCDS);
  bool GeraArquivoAlterdataPlanoContas(Date pDataInicio, Date pDataFim, std::int64_t pConta, qv::data::DataSet& pCDS);
  // The company's table orders of the period per waiter (summary) or per item (detail), under the
  // view filters and, with `aFiltraDataHora`, between the two date-time texts ("dd/mm/yyyy hh:mm"):
  // each item's value, discounts, surcharges and its share of its order's tip and cover charge. The
  // waiter is the item's attendant, else the operator where the seller is the operator or none.
  bool Rel_VendasPorGarcom(qv::data::DataSet& aCds, Date aDataInicio, Date aDataFim, bool aSintetico, bool aGorjeta,
                           bool aCouvert, bool aFiltraDataHora, const std::string& aDataHoraInicio,
                           const std::string& aDataHoraFim);
  // The products of the logged company's NF-e and NFC-e under the view filters, of one supplier
  // (`pCodFornecedor` 1 or more) or all: per document and group, per issue day, per group name (all
  // prices of a product on one line) or per recipient.
  bool Rel_Relacao_Produto_DocumentoFiscalGrupo(qv::data::DataSet& pCds, std::int64_t pCodFornecedor);
  bool Rel_Relacao_Produto_DocumentoFiscalData(qv::data::DataSet& pCds, std::int64_t pCodFornecedor);
  bool Rel_Relacao_Produto_DocumentoFiscalGrupoSimplificado(qv::data::DataSet& pCds, std::int64_t pCodFornecedor);
  bool Rel_Relacao_Produto_DocumentoFiscalDestinatario(qv::data::DataSet& pCds, std::int64_t pCodFornecedor);
  // The graded items of NF-e under the view filters, summed per document, product, grade and unit
  // price, by NF-e number and product code.
  bool Rel_RelacaoProdutosGradeNfe(qv::data::DataSet& pCds);
  // The input products that the logged company's sales of composite products consumed, under the
  // view filters, per input, group and composite; `pOrdem` is the window's own ORDER BY clause.
  bool Rel_Relacao_Vendas_Insumo(qv::data::DataSet& pCds, const std::string& pOrdem);

  // ---- the fleet ----
  // The company's trips (the class-level filters the dialog set, never none) with sender and
  // recipient names, by the "Ordenar por" choice: 0 code, 1 sender, 2 recipient, 3 date, 4 freight.
  bool Rel_RelacaoControleViagensSintetico(qv::data::DataSet& pCds, int pAgrupamento);
  // Each trip's driver, vehicle, km, fuel, tolls and balance under the view filters, in the server's order.
  bool Rel_RelacaoControleViagensAnalitico(qv::data::DataSet& pCds);
  // Trips per driver and vehicle with their quantity over the vehicle's capacity, under the view filters.
  bool Rel_RelacaoControleViagensMotorista(qv::data::DataSet& pCds);
  // The loads' groupings: by driver (name, unit, product, date) or by vehicle (description, unit
  // description, product, date).
  enum class TOrdemCarga { PorMotorista, PorVeiculo };
  // Quantities per product, unit, driver, date and vehicle under the view filters; when rows came,
  // the totals per unit (code and description in capitals) into pCdsQuantTotaisPorUniMed.
  bool Rel_QuantidadeCargaPorMotorista(qv::data::DataSet& pCds, TOrdemCarga pOrdem,
                                       qv::data::DataSet& pCdsQuantTotaisPorUniMed);
  // The same without the vehicle, by date and driver; each unit's total named "DESCRIPTION (code)".
  bool Rel_QuantidadeCargaPorMotoristaSemGrupo(qv::data::DataSet& pCds, qv::data::DataSet& pCdsQuantTotaisPorUniMed);
  // The company's vehicles (class-level filters, never none) by the n-th printed column (0 to 5).
  bool Rel_RelacaoVeiculos(qv::data::DataSet& pCds, int pAgrupamento);
  // Vehicle expenses (class-level filters, never none), with or without a supplier, by the n-th
  // printed column (0 to 5).
  bool Rel_ManutencaoVeiculo(qv::data::DataSet& pCds, int pAgrupamento);
  // The company's fuellings of the period with each vehicle's km driven and km per litre, under the
  // view filters.
  bool Rel_RelacaoAbastecimento(qv::data::DataSet& pCds, Date pDataInicio, Date pDataFim, int pCodEmpresa);
  // The tyre list's orders: by acquisition date and code, or by supplier first.
  enum class TOrdemPneus { DataAquisicao, Fornecedor };
  // The company's tyres under the view filters, their codes as texts.
  bool Rel_RelacaoPneus(qv::data::DataSet& pCds, TOrdemPneus pOrdem);
  // Tyre lines of the fitting documents under the view filters, by document and line.
  bool Rel_Relacao_Manutencao_Pneu_Veiculo(qv::data::DataSet& pCds);
  // Whether any movement names the tyre (maintenance movements included).
  bool GetHaMovimentacao(std::int64_t pCodPneu);
  // The vehicle's km at the tyre's latest fitting on it by the vehicle window ("N" movement); none
  // when it was never fitted there that way.
  std::optional<double> GetKmUltimoMovimento(std::int64_t pCodVeiculo, std::int64_t pCodPneu);
  // The highest km at which an entry fitted the tyre on the vehicle; none without such an entry.
  std::optional<double> PesquisaUltimoRegistroPneuParaRemocao(std::int64_t pCodVeiculo, std::int64_t pCodPneu);
  // Whether an entry of the company later than the given one names its vehicle or any of its tyres.
  bool GetHaManutencaoPneuVeiculoPosterior(std::int64_t pCodManutencao);
  // The per-vehicle tyre entries under the view filters (CODEMPRESA, DATALANCAMENTO, DATAMOVIMENTO,
  // CODVEICULO, CODMOTORISTA): CODIGO, CODEXTERNO, DATALANCAMENTO, DATAMOVIMENTO, PLACAVEICULO,
  // DESCRICAOVEICULO, KMVEICULO, VALORTOTAL, by CODEXTERNO.
  bool PesquisaManutencaoPneuVeiculo(qv::data::DataSet& pCds);
  // The company's load lists under the view filters (CODEMPRESA, NUMEROROMANEIO, DESCRICAOROMANEIO,
  // DATAEMISSAO, CODROTA, STATUS): CODIGOROMANEIO, CODEMPRESA, NUMEROROMANEIO, DESCRICAOROMANEIO,
  // DATAEMISSAO, CODROTA, NOMEROTA, TOTALPESOROMANEIO, STATUS, by number.
  bool pesquisaRomaneio(qv::data::DataSet& pCds);
  // Normal orders with a route that no load list carries, under the view filters: CODIGOPEDIDO,
  // CODEMPRESA, NUMEROPEDIDO, NOMEDESTINATARIO, DATAEMISSAO, CODROTA, NOMEROTA, VALORBRUTO, DESCONTO,
  // VALORLIQUIDO, STATUS, STATUSFINANCEIRO, TIPODOCUMENTO, by order number.
  bool pesquisaPedidoRomaneio(qv::data::DataSet& pCds);
  // The company's freight bills (DOCCOB) under the view filters (CODEMPRESA, CODEXTERNO, DESCRICAO,
  // DATAEMISSAO, NOMEREMETENTE, NOMEDESTINATARIO): CODIGO, CODEXTERNO, DESCRICAO, DATAEMISSAO,
  // NOMEREMETENTE, NOMEDESTINATARIO, QUANTTOTALCTE, VALORTOTALCTE, by number.
  bool pesquisaDoccob(qv::data::DataSet& pCds);
  // " ( a , b )": the CT-e codes the logged company's freight bills hold; empty when there is none.
  std::string GetCteUsadosDoccob();
  // The orders of a load list under the view filters (CODIGOROMANEIO, CODEMPRESA): CODIGOROMANEIO,
  // CODIGOPEDIDO, CODEMPRESA, NUMEROPEDIDO, NOMEDESTINATARIO, by order number.
  bool pesquisaRemovePedidoRomaneio(qv::data::DataSet& pCds);
  // One row per product line of the load list of the property filters (at least the list's), with
  // the list's header, the company, the clients, the orders with their NF-e and the driver.
  bool ImprimirRomaneio(qv::data::DataSet& pCds);
  // One row per order of the load list of the view filters (CODIGOROMANEIO), by client, order
  // number and date.
  bool ImprimirRomaneioConferencia(qv::data::DataSet& pCds);
  // One row per order of load list `pRomaneio`, by order number: CODIGOPEDIDO, NUMEROPEDIDO and, when
  // the order's document is an NF-e (kind 1), its CODNFE, NUMERONFE, CHAVEACESSO and STATUS (null
  // otherwise).
  bool NFeDosPedidosRomaneio(qv::data::DataSet& pCds, std::int64_t pRomaneio);
  // The company's sales of the period per hour of the day ('DE hh:00 ÀS hh:59'), hours without sales
  // left out, under the view filters; `pAgrupaHorario` is a slot size in minutes or empty for none,
  // and anything but digits is refused.
  bool Rel_VendasPorHorario(qv::data::DataSet& pCds, Date pDataInicio, Date pDataFinal,
                            const std::string& pAgrupaHorario);
  // The same orders one by one inside their hour and slot, by hour, slot, time and order.
  bool Rel_VendasPorHorarioAnalitico(qv::data::DataSet& pCds, Date pDataInicio, Date pDataFinal,
                                     const std::string& pAgrupaHorario);
  // The complements sold in the period per slot of `pMinutos` minutes and name, under the view filters.
  bool Rel_Venda_Por_Horario_Complemento(qv::data::DataSet& pCds, Date pDataInicio, Date pDataFim, int pMinutos);
  // The orders under the view filters: their values summed per seller, by the seller's name; or one
  // by one, by seller and order number.
  bool Rel_PedidoPorVendedorSintetico(qv::data::DataSet& pCds);
  bool Rel_PedidoPorVendedorAnalitico(qv::data::DataSet& pCds);

 private:
  // The product lists under the view filters, without their ordering.
  std::string SqlProdutoNfe(const std::string& pCodigoFornecedor) const;
  std::string SqlProduto(const std::string& pCodigoFornecedor, std::int64_t pCodFornecedor) const;
  std::string SqlCompraProdutoFornecedor(bool analitico, bool custoMedio) const;
  std::string SqlFormaPagamentoDocumento(int pCodEmpresa, Date pDataInicio, Date pDataFim, int tipo) const;
  std::string SqlFormaPagamentoDiario(int pCodEmpresa, Date pDataInicio, Date pDataFim, int tipo) const;
  void MontaFiltroView(std::string& texto, bool semCaixa) const;
  // The head joined with the view filters ("WHERE " or " AND "), upper-cased by the variant.
  std::string ComFiltrosView(std::string cabeca, bool cabecaTemWhere, TCaixaAlta caixa) const;
  TResultArrayInteger UltimoNumero(const std::string& sql, int pSerie, int vazioSerie, bool rps);
  static void DefineUltimoNumero(qv::data::DataSet& ds, bool rps);
  static TResultArrayInteger UltimoNumeroLido(qv::data::DataSet& ds, int pSerie, int vazioSerie, bool rps);
  std::unique_ptr<TCampos> GetXML(std::string_view classe, std::string_view coluna, std::string_view marcador,
                                  const Variant& codigo, bool pEncode);
  int ContaDocumentosNaoEnviados(std::string_view classe, std::string_view propEmissao, int pCodEmpresa,
                                 Date pDataInicio, Date pDataFim);
  int ProximoNumero(std::string_view documento);

  mutable std::vector<TCampos> camposDaConsulta_;
  // A contains search read in the list's order, each row tested: its count stops at
  // kContagemContem matches, the rows it reads to find more being the cost of the whole list.
  // The condition's column as SetFiltroContem wrote it; it counts while the filter stands.
  std::string contemNaOrdem_;
};

}  // namespace qv::reports
